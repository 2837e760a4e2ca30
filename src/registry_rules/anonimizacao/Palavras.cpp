#include "registry_rules/anonimizacao/AnonimizarInterno.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <algorithm>

#include "records/Textos.h"

namespace Zelvar::anonimizacao {

namespace {

// "nº", "n.º", "n°", "no", "n.", "número", with what may stand around them.
constexpr const char* kNumeroAbreviado = "(?:n\\.?\\s?[º°o]\\.?|n\\.|n[úu]mero)";

// The lists of anonimizar-palavras.txt, by name: read once, from the
// resource compiled into this library.
const QHash<QString, QStringList>& listas()
{
    static const QHash<QString, QStringList> lidas = [] {
        QHash<QString, QStringList> l;
        QFile arquivo(QStringLiteral(":/registry_rules/anonimizacao/anonimizar-palavras.txt"));
        if (!arquivo.open(QIODevice::ReadOnly))
            qFatal("anonimizar-palavras.txt não está nos recursos da biblioteca");
        QString atual;
        for (const QString& linha : QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n'))) {
            const QString t = linha.trimmed();
            if (t.startsWith(QLatin1Char('#')) || t.isEmpty())
                continue;
            if (t.startsWith(QLatin1Char('['))) {
                atual = t.mid(1, t.size() - 2);
                continue;
            }
            for (QString p : t.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                l[atual] << p.replace(QLatin1Char('_'), QLatin1Char(' '));
        }
        return l;
    }();
    return lidas;
}

QSet<QString> conjunto(const QStringList& palavras)
{
    return QSet<QString>(palavras.begin(), palavras.end());
}

// The kinds of street, as a return note writes them; a final dot marks an
// abbreviation, met with or without its dot ("Av. Brasil", "Av Brasil"),
// save one of a single letter, which is a street only with it ("R. Treze
// de Maio"). The address rule, the terms and the words that place what
// follows all read this list.
const QStringList& tiposDeLogradouro()
{
    static const QStringList tipos =
        QStringLiteral("rua r. avenida av. travessa trav. tv. alameda al. estrada estr. rodovia rod. praça pça. pç. "
                       "largo lgo. via viela beco quadra qd.")
            .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return tipos;
}

// Any street kind, in any case, with or without accents.
const QString& padraoDeLogradouro()
{
    static const QString padrao = [] {
        QStringList alternativas;
        for (const QString& tipo : tiposDeLogradouro()) {
            const QString forma = normalizarTexto(tipo);
            const QString ponto = !tipo.endsWith(QLatin1Char('.')) ? QString()
                                  : forma.size() == 1              ? QStringLiteral("\\.")
                                                                   : QStringLiteral("\\.?");
            alternativas << padraoDaPalavra(forma) + ponto;
        }
        return QStringLiteral("(?i:") + alternativas.join(QLatin1Char('|')) + QStringLiteral(")");
    }();
    return padrao;
}

// A Roman numeral: "Tabela III", "Cap. XIV".
bool romano(const QString& forma)
{
    static const QRegularExpression r(
        QStringLiteral("^(?=[IVXLCDM]{2})M{0,3}(?:CM|CD|D?C{0,3})(?:XC|XL|L?X{0,3})(?:IX|IV|V?I{0,3})$"));
    return r.match(forma).hasMatch();
}

} // namespace

const QStringList& palavrasDe(const char* lista)
{
    static const QStringList nenhuma;
    const auto achada = listas().constFind(QString::fromUtf8(lista));
    Q_ASSERT(achada != listas().cend());
    return achada != listas().cend() ? *achada : nenhuma;
}

bool naLista(const char* lista, const QString& forma)
{
    thread_local QHash<const char*, QSet<QString>> conjuntos;
    auto achado = conjuntos.find(lista);
    if (achado == conjuntos.end())
        achado = conjuntos.insert(lista, conjunto(palavrasDe(lista)));
    return achado->contains(forma);
}

QString padraoDaPalavra(const QString& forma)
{
    static const std::pair<QChar, const char*> letras[] = {
        {QLatin1Char('A'), "[aáàâãä]"}, {QLatin1Char('E'), "[eéèêë]"}, {QLatin1Char('I'), "[iíìîï]"},
        {QLatin1Char('O'), "[oóòôõö]"}, {QLatin1Char('U'), "[uúùûü]"}, {QLatin1Char('C'), "[cç]"},
        {QLatin1Char('N'), "[nñ]"}};
    QString p;
    for (const QChar c : forma) {
        const auto* troca =
            std::find_if(std::begin(letras), std::end(letras), [c](const auto& l) { return l.first == c; });
        p += troca != std::end(letras) ? QString::fromUtf8(troca->second) : QRegularExpression::escape(QString(c));
    }
    return p;
}

// Longest first, so that no word is taken for its beginning ("senhor" of
// "senhora").
QString alternativa(QStringList palavras)
{
    std::stable_sort(palavras.begin(), palavras.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });
    QStringList padroes;
    for (const QString& p : palavras)
        padroes << padraoDaPalavra(p).replace(QStringLiteral("\\ "), QStringLiteral("\\s+"));
    return QStringLiteral("(?i:") + padroes.join(QLatin1Char('|')) + QStringLiteral(")");
}

QString montar(QString molde)
{
    static const std::vector<std::pair<QString, QString>> lugares = [] {
        // "Dª" ("Dona") keeps its ordinal sign, which no list's form holds.
        const QString tratamentos = QStringLiteral("(?:D\\.?ª|")
                                    + alternativa(palavrasDe("tratamentos-curtos") + palavrasDe("tratamentos-longos"))
                                    + QStringLiteral(")");
        return std::vector<std::pair<QString, QString>>{
            {QStringLiteral("{nº}"), QString::fromUtf8(kNumeroAbreviado)},
            {QStringLiteral("{UF}"), palavrasDe("ufs").join(QLatin1Char('|'))},
            {QStringLiteral("{tratamento}"), tratamentos},
            {QStringLiteral("{titulo}"), alternativa(palavrasDe("titulos"))},
            {QStringLiteral("{papel}"), alternativa(palavrasDe("papeis") + palavrasDe("parentes"))
                                            + QStringLiteral("(?:\\s+d[aeo]s?(?!\\w))?\\s*[:,]?")},
            {QStringLiteral("{ato}"), alternativa(palavrasDe("atos")) + QStringLiteral("\\s+d[aeo]s?(?!\\w)")},
            {QStringLiteral("{com}"), alternativa(palavrasDe("com-quem") + palavrasDe("qualificacao"))
                                          + QStringLiteral("\\s+com(?:\\s+[oa])?(?!\\w)")},
            {QStringLiteral("{lugar}"), QStringLiteral("(?:") + alternativa(palavrasDe("antes-de-lugar"))
                                            + QStringLiteral("(?:\\s+(?i:municipal))?|") + padraoDeLogradouro()
                                            + QStringLiteral(")")},
            {QStringLiteral("{rua}"), padraoDeLogradouro()},
        };
    }();
    for (const auto& [lugar, padrao] : lugares)
        molde.replace(lugar, padrao);
    return molde;
}

QRegularExpression compilar(const QString& molde, QRegularExpression::PatternOptions opcoes)
{
    return QRegularExpression(montar(molde), opcoes | QRegularExpression::UseUnicodePropertiesOption);
}

// The terms, the roles and acts, a person's qualification, titles, numbers
// in words, the states, the kinds of documents (those with a name of their own
// too) and of streets (what follows a
// street kind is a street, which the address rule took when it had a
// number), Roman numerals.
bool termo(const QString& forma)
{
    static const QSet<QString> termos = [] {
        QStringList lista;
        for (const char* l : {"papeis", "atos", "qualificacao", "com-quem", "numerais", "ufs", "termos",
                              "termos-do-cartorio", "instituicoes", "documentos-com-nome", "acordos-com-lugar"})
            lista += palavrasDe(l);
        for (const char* l : {"tratamentos-curtos", "tratamentos-longos", "titulos"})
            lista += normalizarTexto(palavrasDe(l).join(QLatin1Char(' '))).split(QLatin1Char(' '));
        return conjunto(lista);
    }();
    return termos.contains(forma) || tipoDeDocumento(forma) || tipoDeLogradouro(forma) || romano(forma);
}

bool particula(const QString& palavra)
{
    static const QSet<QString> particulas = [] {
        QStringList lista = palavrasDe("particulas");
        for (const QString& composta : palavrasDe("particulas-compostas"))
            lista += composta.split(QLatin1Char(' '));
        return conjunto(lista);
    }();
    return particulas.contains(palavra.toUpper());
}

bool comecoDeLugar(const QString& forma)
{
    return naLista("comecos-de-lugar", forma) || naLista("comecos-de-regiao", forma);
}

bool titulo(const QString& forma)
{
    return naLista("titulos", forma);
}

bool tipoDeDocumento(const QString& forma)
{
    return naLista("tipos-de-documento", forma);
}

// A single letter ("R.") is no street kind here: it is as likely a name's
// initial.
bool tipoDeLogradouro(const QString& forma)
{
    static const QSet<QString> formas = [] {
        QSet<QString> f;
        for (const QString& tipo : tiposDeLogradouro()) {
            if (normalizarTexto(tipo).size() > 1)
                f.insert(normalizarTexto(tipo));
        }
        return f;
    }();
    return formas.contains(forma);
}

bool prenome(const QString& forma)
{
    return naLista("prenomes", forma) || naLista("apelidos", forma);
}

bool prenomeQueEPalavra(const QString& forma)
{
    return naLista("prenomes-que-sao-palavras", forma);
}

bool sobrenome(const QString& forma)
{
    return naLista("sobrenomes", forma);
}

bool deGente(const QString& palavra)
{
    const QString forma = normalizarTexto(palavra);
    return palavra == u"[nome]" || prenome(forma) || prenomeQueEPalavra(forma) || sobrenome(forma);
}

} // namespace Zelvar::anonimizacao
