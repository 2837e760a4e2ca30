#include "registry_rules/anonimizacao/AnonimizarInterno.h"

#include <QHash>

#include <utility>

#include "records/Textos.h"
#include "registry_rules/anonimizacao/VocabularioInterno.h"

namespace Zelvar::anonimizacao {

namespace {

// ---------------------------------------------------------- known names

// A known name of two words or more in any spelling an office writes it:
// any case, with or without its accents and its particles, any blanks
// between its words; a word before the last as its initial ("S. P. de
// Almeida"); the surnames first, with or without a comma ("ALMEIDA,
// Sebastião Pereira de", "Pereira de Almeida, Sebastião"). Whole words
// only; empty for a shorter name.
QRegularExpression padraoDoNome(const QString& nome)
{
    QStringList palavras;
    for (const QString& palavra : normalizarTexto(formaComum(nome)).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!particula(palavra))
            palavras << palavra;
    }
    if (palavras.size() < 2) // one word alone ("Rio", "Maria") is no name to be sure of
        return {};
    static const QString separa =
        QStringLiteral("\\s*(?:(?<=\\s)") + alternativa(palavrasDe("particulas")) + QStringLiteral("\\s+)?");
    const auto inteira = [](const QString& p) { return padraoDaPalavra(p); };
    const auto ouInicial = [](const QString& p) {
        return QStringLiteral("(?:") + padraoDaPalavra(p) + QStringLiteral("|") + padraoDaPalavra(p.left(1))
               + QStringLiteral("\\.)");
    };
    // The words from..to, joined as a name joins them.
    const auto trecho = [&](qsizetype de, qsizetype ate, auto forma) {
        QStringList partes;
        for (qsizetype i = de; i < ate; ++i)
            partes << forma(palavras.at(i));
        return partes.join(separa);
    };
    QStringList formas;
    formas << trecho(0, palavras.size() - 1, ouInicial) + separa + inteira(palavras.back());
    for (qsizetype k = 1; k < palavras.size(); ++k)
        formas << trecho(k, palavras.size(), inteira) + QStringLiteral("\\s*,?\\s*") + trecho(0, k, ouInicial)
                      + QStringLiteral("(?:\\s+") + alternativa(palavrasDe("particulas")) + QStringLiteral(")?");
    return QRegularExpression(
        QStringLiteral("(?<!\\w)(?:") + formas.join(QLatin1Char('|')) + QStringLiteral(")(?!\\w|'\\w)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
}

// The first name alone of a known name of two words or more ("os herdeiros
// de Sebastião"), whose whole name is masked: empty when it is short, a
// term, a place's first word, or a company's ("a Agropecuária" of
// "Agropecuária Vale do Corumbá Ltda." is the word). Where it stands in a
// place's name ("São Sebastião", "em Cândido Mota/SP") is nomeDeLugar's.
QRegularExpression padraoDoPrenome(const QString& nome)
{
    const QStringList palavras = normalizarTexto(formaComum(nome)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    static const QRegularExpression empresa(QStringLiteral("^(?:LTDA\\.?|S\\.?/?A\\.?|EIRELI|EPP|ME|CIA\\.?)$"));
    if (palavras.size() < 2 || palavras.front().size() < 3 || termo(palavras.front()) || comecoDeLugar(palavras.front())
        || empresa.match(palavras.back()).hasMatch())
        return {};
    return QRegularExpression(
        QStringLiteral("(?<![\\w\\[])(?<!\\w')") + padraoDaPalavra(palavras.front()) + QStringLiteral("(?!\\w|'\\w)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
}

// A known name that is a property's ("Fazenda Boa Esperança", "Sítio
// Três Marias"): in any case, with or without its accents, its kind or
// another kind before it ("imóvel Boa Esperança"); its name alone only when
// of two words or more, for "Paraíso" alone may be a town. Empty for a
// person's name.
QRegularExpression padraoDoImovel(const QString& nome)
{
    QStringList palavras = normalizarTexto(formaComum(nome)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (palavras.size() < 2 || !naLista("tipos-de-imovel", palavras.front()))
        return {};
    palavras.removeFirst();
    QStringList partes;
    qsizetype proprias = 0;
    for (const QString& p : palavras) {
        partes << padraoDaPalavra(p);
        proprias += particula(p) ? 0 : 1;
    }
    static const QString tipo = alternativa(palavrasDe("tipos-de-imovel")) + QStringLiteral("\\s+(?:d[aeo]s?\\s+)?");
    return QRegularExpression(QStringLiteral("(?<![\\w\\[])") + QStringLiteral("(?:") + tipo + QStringLiteral(")")
                                  + (proprias >= 2 ? QStringLiteral("?") : QString())
                                  + partes.join(QStringLiteral("\\s+")) + QStringLiteral("(?![\\w'])"),
                              QRegularExpression::CaseInsensitiveOption
                                  | QRegularExpression::UseUnicodePropertiesOption);
}

struct PadroesDoNome
{
    QRegularExpression imovel;
    QRegularExpression nome;
    QRegularExpression prenome;
};

// The patterns of a known name, built once: the return-notes window passes
// every line through anonimizar with the same names. Kept per thread, and
// for the last names asked only.
const PadroesDoNome& padroesDoNome(const QString& nome)
{
    constexpr qsizetype kNomesGuardados = 256;
    thread_local QHash<QString, PadroesDoNome> guardados;
    const auto achado = guardados.constFind(nome);
    if (achado != guardados.cend())
        return *achado;
    if (guardados.size() >= kNomesGuardados)
        guardados.clear();
    const QRegularExpression imovel = padraoDoImovel(nome);
    if (!imovel.pattern().isEmpty())
        return *guardados.insert(nome, {imovel, {}, {}});
    return *guardados.insert(nome, {{}, padraoDoNome(nome), padraoDoPrenome(nome)});
}

// ------------------------------------------- a known name written another way

// How many letters two words in comparison form are apart: 0, 1 (one
// letter changed, added or dropped) or 2 for more.
int letrasDeDiferenca(const QString& a, const QString& b)
{
    if (a == b)
        return 0;
    const QString& curta = a.size() <= b.size() ? a : b;
    const QString& longa = a.size() <= b.size() ? b : a;
    if (longa.size() - curta.size() > 1)
        return 2;
    qsizetype i = 0;
    while (i < curta.size() && curta.at(i) == longa.at(i))
        ++i;
    const qsizetype depoisNaCurta = longa.size() > curta.size() ? i : i + 1;
    return QStringView(curta).mid(depoisNaCurta) == QStringView(longa).mid(i + 1) ? 1 : 2;
}

// A word of the text, outside the tags, in comparison form.
struct PalavraDoTexto
{
    qsizetype inicio = 0;
    qsizetype fim = 0;
    QString forma;
    bool particula = false;
};

std::vector<PalavraDoTexto> palavrasDoTexto(const QString& texto)
{
    static const QRegularExpression palavra(QStringLiteral("(?<![\\w\\[])\\p{L}(?:[\\p{L}']*\\p{L})?(?![\\w\\]])"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    std::vector<PalavraDoTexto> palavras;
    for (auto it = palavra.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        palavras.push_back(
            {m.capturedStart(), m.capturedEnd(), normalizarTexto(m.captured()), particula(m.captured())});
    }
    return palavras;
}

// Where the words of a known name (conhecidas, particles left out, in the
// order the text may give them: its own, or its surnames first) stand in
// the text from its word de, one letter apart at most in all, a word of
// four letters or more: the last word of the text they take, or -1. Between
// two of them only blanks and particles, and a comma where the surnames
// end (virada, how many words came round).
qsizetype fimDoParecido(const QString& texto, const std::vector<PalavraDoTexto>& palavras, size_t de,
                        const QStringList& conhecidas, qsizetype virada)
{
    static const QRegularExpression branco(QStringLiteral("^\\s+$"));
    static const QRegularExpression virgula(QStringLiteral("^\\s*,\\s*$"));
    const auto separadas = [&](size_t j, bool podeVirgula) {
        const QStringView entre = QStringView(texto).mid(palavras[j - 1].fim, palavras[j].inicio - palavras[j - 1].fim);
        return branco.match(entre).hasMatch() || (podeVirgula && virgula.match(entre).hasMatch());
    };
    int diferenca = 0;
    size_t i = de;
    for (qsizetype k = 0; k < conhecidas.size(); ++k) {
        // The next word past the particles, each gap on the way a blank, or
        // the comma where the surnames end.
        if (k > 0) {
            const bool podeVirgula = virada > 0 && k == conhecidas.size() - virada;
            do {
                if (++i >= palavras.size() || !separadas(i, podeVirgula))
                    return -1;
            } while (palavras[i].particula);
        }
        const int d = letrasDeDiferenca(conhecidas.at(k), palavras[i].forma);
        if (d > 0 && conhecidas.at(k).size() < 4)
            return -1;
        diferenca += d;
        if (diferenca > 1)
            return -1;
    }
    return qsizetype(i);
}

// A known name of two words or more written one letter or one accent
// away from the drawing's ("Sebastiao Pereira de Almeyda", "ALMEYDA,
// Sebastião Pereira de"), as the copy of an old deed carries it: taken as
// the known one is, unless its words are a town's.
std::vector<Trecho> parecidos(const QString& texto, const QString& nome)
{
    QStringList conhecidas;
    for (const QString& palavra : normalizarTexto(formaComum(nome)).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!particula(palavra))
            conhecidas << palavra;
    }
    if (conhecidas.size() < 2 || naLista("tipos-de-imovel", conhecidas.front()))
        return {};
    const std::vector<PalavraDoTexto> palavras = palavrasDoTexto(texto);
    std::vector<Trecho> trechos;
    for (size_t de = 0; de < palavras.size(); ++de) {
        if (palavras[de].particula)
            continue;
        for (qsizetype virada = 0; virada < conhecidas.size(); ++virada) {
            const QStringList ordem = conhecidas.mid(virada) + conhecidas.mid(0, virada);
            qsizetype ate = fimDoParecido(texto, palavras, de, ordem, virada);
            if (ate < 0)
                continue;
            QStringList formas;
            for (qsizetype i = qsizetype(de); i <= ate; ++i)
                formas << palavras[size_t(i)].forma;
            if (nomeDeMunicipio(formas.join(QLatin1Char(' '))))
                continue;
            // The particle that ends the surnames first ("ALMEYDA, Sebastião
            // Pereira de") goes with them.
            const size_t depois = size_t(ate) + 1;
            if (virada > 0 && depois < palavras.size() && palavras[depois].particula
                && (depois + 1 == palavras.size()
                    || !QStringView(texto)
                            .mid(palavras[depois].fim, palavras[depois + 1].inicio - palavras[depois].fim)
                            .trimmed()
                            .isEmpty()))
                ate = qsizetype(depois);
            trechos.push_back({palavras[de].inicio, palavras[size_t(ate)].fim});
            de = size_t(ate);
            break;
        }
    }
    return trechos;
}

// Every match of a pattern, or those aceita accepts, with the text.
template <typename Aceita>
std::vector<Trecho> achados(const QString& texto, const QRegularExpression& padrao, Aceita aceita)
{
    std::vector<Trecho> trechos;
    if (padrao.pattern().isEmpty())
        return trechos;
    for (auto it = padrao.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (aceita(m))
            trechos.push_back({m.capturedStart(), m.capturedEnd()});
    }
    return trechos;
}

// A property the drawing knows, in its spellings (padraoDoImovel).
std::vector<Trecho> imovelConhecido(const QString& texto, const QString& nome)
{
    return achados(texto, padroesDoNome(nome).imovel, [](const QRegularExpressionMatch&) { return true; });
}

// A person the drawing knows, in its spellings (padraoDoNome), save where
// the match ends a town's name ("em Governador Celso Ramos" when the
// drawing knows "Celso Ramos").
std::vector<Trecho> nomeConhecido(const QString& texto, const QString& nome)
{
    return achados(texto, padroesDoNome(nome).nome, [&texto](const QRegularExpressionMatch& m) {
        return !fimDeMunicipioDepoisDeEm(texto, m.capturedStart(), m.capturedEnd());
    });
}

// The first name alone of a person the drawing knows (padraoDoPrenome),
// where it begins with a capital ("rosa" is a colour) and stands in no
// place's name.
std::vector<Trecho> prenomeConhecido(const QString& texto, const QString& nome)
{
    return achados(texto, padroesDoNome(nome).prenome, [&texto](const QRegularExpressionMatch& m) {
        return m.captured().front().isUpper() && !nomeDeLugar(texto, m.capturedStart(), m.capturedEnd());
    });
}

} // namespace

// In this order: the whole names first, then the spellings one letter
// away, and the first names alone last, so that no first name is taken out
// of a whole name that would then go unknown.
const std::vector<Regra>& nomesConhecidos()
{
    static const std::vector<Regra> tabela = {
        {"nome-conhecido",
         {nomeConhecido},
         QStringLiteral("[nome]"),
         "o nome de uma pessoa do desenho, em qualquer grafia que um cartório lhe dê",
         "Assinou ALMEIDA, Sebastião Pereira de, o proprietário.",
         "Assinou [nome], o proprietário."},
        {"imovel-conhecido",
         {imovelConhecido},
         QStringLiteral("[imóvel]"),
         "o nome do imóvel do desenho diz de quem ele é",
         "Divisa com o imóvel boa esperanca ao norte.",
         "Divisa com o [imóvel] ao norte."},
        {"nome-parecido",
         {parecidos},
         QStringLiteral("[nome]"),
         "a cópia de uma escritura antiga traz o nome do desenho com uma letra ou um acento de diferença",
         "Transmitente: Sebastiao Pereira de Almeyda.",
         "Transmitente: [nome]."},
        {"prenome-conhecido",
         {prenomeConhecido},
         QStringLiteral("[nome]"),
         "o prenome sozinho de uma pessoa do desenho ainda a aponta",
         "Os herdeiros de Sebastião assinam.",
         "Os herdeiros de [nome] assinam."},
    };
    return tabela;
}

} // namespace Zelvar::anonimizacao
