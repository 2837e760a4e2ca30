#include "registry_rules/AnonimizarInterno.h"

#include <QHash>

#include <algorithm>
#include <utility>

#include "records/Textos.h"
#include "registry_rules/CartorioInterno.h"

namespace Zelvar::anonimizacao {

namespace {

// How far around a name the words that place it are read: a role or a
// treatment before it, a state or a qualification after it.
constexpr qsizetype kAntesDoNome = 40;
constexpr qsizetype kDepoisDoNome = 40;
constexpr qsizetype kAteAUf = 12;
// The longest abbreviation a capitalised word with a dot may be ("Cap.",
// "Agrim.").
constexpr qsizetype kAbreviatura = 5;
// How many words in small letters after a role or an act are a name
// whatever the dictionary says of them.
constexpr size_t kPalavrasDeUmNome = 3;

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

// The word before a name places a town, a river or a street ("comarca
// de", "Rio", "Rua"): the name is the place's. "via" is as often a
// preposition ("Notificar via Maria Souza Lima, procuradora"): after it, a
// name stays a name.
bool depoisDePalavraDeLugar(const QString& antes)
{
    static const QRegularExpression via(QStringLiteral("\\bvia\\s+(?:(?:d[aeo]s?|em)\\s+)?$"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression lugar =
        compilar(QStringLiteral("\\b{lugar}\\s+(?:(?:d[aeo]s?|em)\\s+)?$"), QRegularExpression::CaseInsensitiveOption);
    const QString fim = antes.right(kAntesDoNome);
    return lugar.match(fim).hasMatch() && !via.match(fim).hasMatch();
}

// What comes before a name places a town, a river or a street: a word that
// places it, or "em" before capitals ("situado em Itapecerica da Serra",
// "residente em Teófilo Otoni"), for a person is "em nome de".
bool depoisDeLugar(const QString& antes)
{
    static const QRegularExpression em(
        QStringLiteral("(?<!\\w)(?-i:em|no\\s+munic[íi]pio\\s+de|na\\s+cidade\\s+de)\\s+$"));
    return depoisDePalavraDeLugar(antes) || em.match(antes.right(kAntesDoNome)).hasMatch();
}

// The word before a name begins a place's name or says its kind ("São
// Sebastião", "Bairro de Fátima", "Assentamento Padre Josimo").
bool depoisDeComecoDeLugar(const QString& antes)
{
    static const QRegularExpression comeco = compilar(
        QStringLiteral("(?<!\\w)") + alternativa(palavrasDe("comecos-de-lugar") + palavrasDe("comecos-de-regiao"))
            + QStringLiteral("\\s+(?:d[aeo]s?\\s+)?$"),
        QRegularExpression::CaseInsensitiveOption);
    return comeco.match(antes.right(kAntesDoNome)).hasMatch();
}

// A town followed by its state: "Ribeirão Preto/SP", "- SP", "(SP)".
bool antesDaUf(const QString& depois)
{
    static const QRegularExpression uf = compilar(QStringLiteral("^\\s*(?:[/–-]|\\()\\s*(?:{UF})(?!\\w)"));
    return uf.match(depois.left(kAteAUf)).hasMatch();
}

// Inside an institution's name: after its kind in the same run of
// capitalised words ("Paróquia São Sebastião", "Escola Estadual Rui
// Barbosa", "Secretaria Municipal de Meio Ambiente").
bool depoisDeInstituicao(const QString& antes)
{
    static const QRegularExpression instituicao =
        compilar(QStringLiteral("(?<!\\w)") + alternativa(palavrasDe("instituicoes"))
                     + QStringLiteral("(?:\\s+(?:\\p{Lu}[\\p{L}'-]*|d[aeo]s?|e))*\\s+$"),
                 QRegularExpression::CaseInsensitiveOption);
    return instituicao.match(antes.right(2 * kAntesDoNome)).hasMatch();
}

// A town whose name is a person's ("Teófilo Otoni", "João Pessoa") begins
// here.
bool cidadeComNomeDeGente(const QString& depois)
{
    static const QRegularExpression cidade = compilar(
        QStringLiteral("^(?:") + alternativa(palavrasDe("cidades-com-nome-de-gente")) + QStringLiteral(")(?![\\w'])"));
    return cidade.match(depois).hasMatch();
}

// A town followed by its state past the rest of its name: "de Cândido
// Mota/SP", "Bento Gonçalves - RS".
bool antesDaUfDepoisDoNome(const QString& depois)
{
    static const QRegularExpression uf = compilar(
        QStringLiteral("^(?:\\s+(?:d[aeo]s?\\s+)?\\p{Lu}[\\p{L}'-]*){0,4}\\s*(?:[/–-]|\\()\\s*(?:{UF})(?!\\w)"));
    return uf.match(depois.left(kAntesDoNome)).hasMatch();
}

// The town of the note's heading: at the start of a line or of a sentence,
// followed by the date with its month in words ("Silvânia, 20 de março de
// 2025").
bool cabecalhoDaNota(const QString& texto, qsizetype inicio, qsizetype fim)
{
    static const QRegularExpression antes(QStringLiteral("(?:^|[\\n.;]\\s*)$"));
    static const QRegularExpression data(QStringLiteral("^\\s*,\\s*\\d{1,2}º?\\s+de\\s+\\p{L}+\\s+de\\s+\\d{4}(?!\\d)"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    return nomeDeMunicipio(normalizarTexto(texto.mid(inicio, fim - inicio)))
           && antes.match(texto.left(inicio).right(kAntesDoNome)).hasMatch()
           && data.match(texto.mid(fim, kDepoisDoNome)).hasMatch();
}

bool deGente(const QString& palavra);

// Where a town whose name begins with a title stands, antes the text before
// it and depois the text after it: after a word that places it ("em",
// "comarca de", "município de") or before its state; or else, in a sentence
// that names no role, act or treatment, at its start, after a colon, a
// comma, "e", "ou", "de", "para", "até" or "com" ("Coronel Fabriciano,
// Padre Bernardo e Senador Canedo", "Transferido de Governador Celso
// Ramos", "Divisa com Professor Jamil"). After an article ("o Padre
// Bernardo", "procuração do Professor Jamil") or a role ("Requerente:
// Governador Celso Ramos") the title is a person's.
bool lugarDoTitulo(const QString& antes, const QString& depois)
{
    if (depoisDeLugar(antes) || antesDaUf(depois))
        return true;
    static const QRegularExpression frase(QStringLiteral("[^.;!?\\n]*$"));
    static const QRegularExpression pessoa = compilar(
        QStringLiteral("(?<!\\w)(?:") + alternativa(palavrasDe("tratamentos-curtos") + palavrasDe("tratamentos-longos"))
            + QStringLiteral("|{papel}|{ato}|{com})(?!\\w)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression lugar(QStringLiteral("(?:^|[:,]|(?<!\\w)(?:e|ou|de|para|at[ée]|com))\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::UseUnicodePropertiesOption);
    const QString daFrase = frase.match(antes.right(2 * kAntesDoNome)).captured();
    return !pessoa.match(daFrase).hasMatch() && lugar.match(daFrase).hasMatch();
}

// Where the whole name of a municipality written from inicio with its
// capital, or from a title in any case, ends ("Aparecida de Goiânia",
// "Santa Rita d'Oeste", "Embu-Guaçu", "senador canedo"): the longest the
// list knows there; inicio when none, when each of its words is a person's
// ("Maria Helena", "Pedro de Toledo"), a name in doubt, or when it begins
// with a title where no town stands (lugarDoTitulo: "o Padre Bernardo").
qsizetype fimDoMunicipio(const QString& texto, qsizetype inicio)
{
    // A word, after a blank or the hyphen that joins a compound name.
    static const QRegularExpression palavra(QStringLiteral("\\G(\\s+|-)?(\\p{L}(?:[\\p{L}']*\\p{L})?)(?![\\p{L}'])"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    if (inicio >= texto.size() || !texto.at(inicio).isLetter())
        return inicio;
    QString forma;          // the words read, in comparison form
    bool soDeGente = true;  // and whether each was a person's
    bool comTitulo = false; // whether the first was a title
    qsizetype fim = inicio;
    for (auto m = palavra.match(texto, inicio); m.hasMatch(); m = palavra.match(texto, m.capturedEnd())) {
        if (m.capturedLength(1) == 0) { // the first word
            comTitulo = titulo(normalizarTexto(m.captured(2)));
            if (!comTitulo && !texto.at(inicio).isUpper())
                return inicio;
        } else
            forma += m.captured(1) == u"-" ? QLatin1Char('-') : QLatin1Char(' ');
        forma += normalizarTexto(m.captured(2));
        soDeGente = soDeGente && (particula(m.captured(2)) || deGente(m.captured(2)));
        if (nomeDeMunicipio(forma))
            fim = soDeGente ? inicio : m.capturedEnd();
        if (!comecoDeMunicipio(forma))
            break;
    }
    if (comTitulo && fim > inicio && !lugarDoTitulo(texto.left(inicio), texto.mid(fim)))
        return inicio;
    return fim;
}

// Where the title right before the word at inicio begins ("Senador" of
// "Senador Guiomard"), or -1 when the word before is none.
qsizetype inicioDoTitulo(const QString& texto, qsizetype inicio)
{
    static const QRegularExpression ultima(QStringLiteral("(?<![\\p{L}'])(\\p{L}+)\\s+$"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch m = ultima.match(texto.left(inicio), std::max<qsizetype>(0, inicio - kAntesDoNome));
    return m.hasMatch() && titulo(normalizarTexto(m.captured(1))) ? m.capturedStart(1) : -1;
}

// The words from inicio to fim right after a title ("Guiomard" of "em
// Senador Guiomard", "Pompeu" of "Rua Senador Pompeu") are a place's name,
// not a person's: with the title, a municipality's whole name where a town
// stands, or any name after the word that places a street, a river or a
// district, or after a place's kind ("Assentamento Padre Josimo"). An
// article before the title makes it a person's ("terras do Coronel
// Osmundo").
bool lugarDepoisDoTitulo(const QString& texto, qsizetype inicio, qsizetype fim)
{
    static const QRegularExpression artigo(QStringLiteral("(?<!\\w)(?:[dn]?[oa]s?|pel[oa]s?|à|às|aos?)\\s+$"),
                                           QRegularExpression::CaseInsensitiveOption
                                               | QRegularExpression::UseUnicodePropertiesOption);
    const qsizetype titulo = inicioDoTitulo(texto, inicio);
    if (titulo < 0)
        return false;
    const QString antes = texto.left(titulo);
    if (artigo.match(antes.right(kAntesDoNome)).hasMatch())
        return false;
    return depoisDePalavraDeLugar(antes) || depoisDeComecoDeLugar(antes) || fimDoMunicipio(texto, titulo) >= fim;
}

// The words from inicio to fim end the whole name of a municipality that
// capitalised words right before them begin, after a word that places a
// town ("em Governador Celso Ramos", "para Presidente Juscelino", "não em
// Senador Guiomard"): the town's, whatever a person shares of its name.
bool fimDeMunicipioDepoisDeEm(const QString& texto, qsizetype inicio, qsizetype fim)
{
    static const QRegularExpression corrida(QStringLiteral("(?:(?<!\\w)\\p{Lu}[\\p{L}'-]*\\s+(?:d[aeo]s?\\s+)?)+$"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression palavra(QStringLiteral("(?<!\\w)\\p{Lu}"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression antes(
        QStringLiteral("(?<!\\w)(?:em|de|da|do|para|at[ée]|comarca\\s+de|munic[íi]pio\\s+de)\\s+$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch m = corrida.match(texto.left(inicio), std::max<qsizetype>(0, inicio - kAntesDoNome));
    if (!m.hasMatch())
        return false;
    for (auto it = palavra.globalMatch(texto.left(inicio), m.capturedStart()); it.hasNext();) {
        const qsizetype i = it.next().capturedStart();
        if (antes.match(texto.left(i).right(kAntesDoNome)).hasMatch() && fimDoMunicipio(texto, i) >= fim)
            return true;
    }
    return false;
}

// The word from inicio to fim begins or stands in a place's name, not a
// person's: after a place's first word ("São Sebastião", "Bairro de
// Fátima", "região de Teófilo Otoni") or a word that places it ("em",
// "comarca de"), inside an institution's name, in a town named after a
// person, in a municipality's whole name ("Aparecida de Goiânia"), or in a
// name followed by its state ("de Cândido Mota/SP").
bool nomeDeLugar(const QString& texto, qsizetype inicio, qsizetype fim)
{
    const auto lugarDesde = [&](qsizetype i) {
        const QString antes = texto.left(i);
        return depoisDeComecoDeLugar(antes) || depoisDeLugar(antes) || depoisDeInstituicao(antes)
               || cidadeComNomeDeGente(texto.mid(i)) || fimDoMunicipio(texto, i) >= fim;
    };
    // Or from a capitalised word before it in the same name: "Leopoldo" of
    // "comarca de Pedro Leopoldo" is placed by what places "Pedro".
    static const QRegularExpression corrida(QStringLiteral("(?:(?<!\\w)\\p{Lu}[\\p{L}'-]*\\s+(?:d[aeo]s?\\s+)?)+$"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression palavra(QStringLiteral("(?<!\\w)\\p{Lu}"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    const qsizetype desde = std::max<qsizetype>(0, inicio - kAntesDoNome);
    const QRegularExpressionMatch m = corrida.match(texto.left(inicio), desde);
    if (m.hasMatch()) {
        for (auto it = palavra.globalMatch(texto.left(inicio), m.capturedStart()); it.hasNext();) {
            if (lugarDesde(it.next().capturedStart()))
                return true;
        }
    }
    return lugarDesde(inicio) || antesDaUfDepoisDoNome(texto.mid(fim)) || cabecalhoDaNota(texto, inicio, fim);
}

// A word in capitals that is an acronym's, or a term written with a hyphen:
// no vowel ("RFB", "CND"), or a part of it a term ("ICP-Brasil",
// "ENCONTRA-SE").
bool siglaOuTermoComposto(const QString& palavra)
{
    static const QRegularExpression vogal(QStringLiteral("[AEIOUY]"));
    const QString forma = normalizarTexto(palavra);
    if (palavra == palavra.toUpper() && !forma.contains(vogal) && forma.size() >= 2)
        return true;
    if (!forma.contains(QLatin1Char('-')))
        return false;
    const QStringList partes = forma.split(QLatin1Char('-'), Qt::SkipEmptyParts);
    return std::any_of(partes.begin(), partes.end(), [](const QString& p) { return termo(p); });
}

// Whether what comes before a name places it in a person's place: after a
// treatment or a role, ordinary words ("o Sr. Rocha") and a single word are
// a name too; after a title, a single word that is a first name or a
// surname ("o Padre Bento", "o Coronel Rocha"), but no word of an office's
// name ("Engenheiro Agrimensor", "Conselheiro Tutelar").
enum class Posicao { Outra, Papel, Tratamento, Titulo };

Posicao posicaoAntes(const QString& antes)
{
    static const QRegularExpression tratamento =
        compilar(QStringLiteral("(?<!\\w){tratamento}\\s*$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression papel =
        compilar(QStringLiteral("(?<!\\w)(?:{papel}|{ato}|{com})\\s*$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression titulo =
        compilar(QStringLiteral("(?<!\\w){titulo}\\s*$"), QRegularExpression::CaseInsensitiveOption);
    // The next of a list of people: "de [nome] e de Socorro", "[nome],
    // Paulo".
    static const QRegularExpression lista(QStringLiteral("\\[nome\\]\\s*(?:,|\\be\\b|\\bou\\b)\\s*(?:d[aeo]s?\\s+)?$"));
    const QString fim = antes.right(kAntesDoNome);
    if (lista.match(fim).hasMatch())
        return Posicao::Papel;
    return tratamento.match(fim).hasMatch() ? Posicao::Tratamento
           : papel.match(fim).hasMatch()    ? Posicao::Papel
           : titulo.match(fim).hasMatch()   ? Posicao::Titulo
                                            : Posicao::Outra;
}

struct Trecho
{
    qsizetype inicio = 0;
    qsizetype fim = 0;
};

// A verb's form ending as a noun does ("ribeiro", "silva" of "ribeirar",
// "silvar"), which may be a surname: a name goes on through it.
bool nominal(const QString& forma)
{
    return forma.endsWith(QLatin1Char('O')) || forma.endsWith(QLatin1Char('A'));
}

// A verb's participle ("NOTIFICADO", "ASSINADAS"), which ends as a noun
// does yet is no surname unless a list says so.
bool participio(const QString& forma)
{
    static const QRegularExpression fim(QStringLiteral("[AI]D[OA]S?$"));
    return fim.match(forma).hasMatch();
}

// A person's qualification after a name: "JOÃO PAULO SOUZA, BRASILEIRO,
// CASADO" names someone, whatever its words.
bool antesDaQualificacao(const QString& depois)
{
    static const QRegularExpression qualificacao =
        compilar(QStringLiteral("^\\s*,?\\s*(?:") + alternativa(palavrasDe("qualificacao") + palavrasDe("papeis"))
                     + QStringLiteral("(?!\\w)|natural\\s+de|filh[oa]\\s+de|maior\\b|menor\\b|CPF|RG\\b)"),
                 QRegularExpression::CaseInsensitiveOption);
    return qualificacao.match(depois.left(kDepoisDoNome)).hasMatch();
}

// A run in capitals whose words are all ordinary words of the language
// ("DEVERÁ SER APRESENTADA NO ORIGINAL"): many offices write whole notes so.
// Where a name stands (after a role, before a qualification) ordinary words
// are a name ("O CONFRONTANTE ROCHA PEREIRA") unless a verb is among them
// ("A PROPRIETÁRIA APRESENTOU CÓPIA AUTENTICADA").
bool comunsEmMaiusculas(const QString& texto, const std::vector<Trecho>& palavras, bool ondeHaNome);

// A run of capitalised words, not in capitals, each in a municipality's
// whole name (fimDoMunicipio), or else a word of the language and no
// person's ("Vianópolis e Goiânia", "Embu das Artes e Aparecida de
// Goiânia", "Vara de Família de Goiânia"): places and the note's words,
// where no person stands or after a title.
bool lugaresEPalavras(const QString& texto, const std::vector<Trecho>& palavras);

// The next of a list of people after a name found already: "de Graça e
// de Socorro", "Pedro, Paulo".
bool depoisDeOutroNome(const QString& texto, qsizetype inicio, const std::vector<Trecho>& nomes)
{
    static const QRegularExpression entre(QStringLiteral("^\\s*(?:,|e|ou)\\s*(?:d[aeo]s?\\s+)?$"));
    return std::any_of(nomes.begin(), nomes.end(), [&](const Trecho& n) {
        return n.fim <= inicio && entre.match(QStringView(texto).mid(n.fim, inicio - n.fim)).hasMatch();
    });
}

// A word alone is a name after a treatment, a role or an act ("o Sr.
// Rocha", "o vizinho Dito", "a assinatura de Maria"), or in parentheses
// after a name it restates ("Dito (Benedito)"); after a title, when it is a
// first name or a surname ("o Padre Bento") or a word the dictionary does
// not know, in any case ("o Professor Jamil", "O SENADOR TAVEIRA");
// elsewhere, in doubt, when no list knows it: not the dictionary's words,
// not a municipality's ("em Goiânia", ", Vianópolis"), not where a place
// stands ("em", "na", after an address: "[endereço], Ceilândia"), and no
// abbreviation ("Cap."): "tratar com Zuleide", "recebido por Thiago",
// "Zuleide assinou". A word in capitals alone is an acronym.
bool palavraSoENome(const QString& texto, const Trecho& p, Posicao posicao, const std::vector<Trecho>& nomes)
{
    if ((posicao != Posicao::Outra && posicao != Posicao::Titulo) || depoisDeOutroNome(texto, p.inicio, nomes))
        return true;
    static const QRegularExpression depoisDeNome(QStringLiteral("\\[nome\\]\\s*\\(\\s*$"));
    const QString antes = texto.left(p.inicio);
    if (depoisDeNome.match(antes).hasMatch()
        || (!nomes.empty() && QStringView(texto).mid(nomes.back().fim, p.inicio - nomes.back().fim).trimmed() == u"("))
        return true;
    const QString palavra = texto.mid(p.inicio, p.fim - p.inicio);
    const QString forma = normalizarTexto(palavra);
    const bool conhecida = classeDaPalavra(palavra) != ClasseDaPalavra::Desconhecida || nomeDeMunicipio(forma);
    if (posicao == Posicao::Titulo)
        return deGente(palavra) || !conhecida;
    if (conhecida || palavra == palavra.toUpper() || (palavra.size() <= kAbreviatura && texto.mid(p.fim, 1) == u"."))
        return false;
    static const QRegularExpression ondeEstaUmLugar =
        compilar(QStringLiteral("(?:\\b(?:em|no|na|nos|nas)|\\[endereço\\]\\s*[,–-])\\s*$"),
                 QRegularExpression::CaseInsensitiveOption);
    return !ondeEstaUmLugar.match(antes.right(kAntesDoNome)).hasMatch();
}

// A verb's form that opens a sentence ("Assinou S. P. de Almeida",
// "Notificar Maria Rosa"): the capital is the sentence's, not a name's.
bool verboQueAbreAFrase(const QString& texto, const Trecho& p)
{
    static const QRegularExpression fimDeFrase(QStringLiteral("[.!?;:]\\s*$"));
    const QString antes = texto.left(p.inicio);
    const QString palavra = texto.mid(p.inicio, p.fim - p.inicio);
    return (antes.trimmed().isEmpty() || fimDeFrase.match(antes).hasMatch())
           && classeDaPalavra(palavra) == ClasseDaPalavra::Verbal && !nominal(normalizarTexto(palavra));
}

// A first name, a nickname or a surname, in any case, in comparison form
// (the tag of a name masked already counts as one).
bool deGente(const QString& palavra)
{
    const QString forma = normalizarTexto(palavra);
    return palavra == u"[nome]" || prenome(forma) || prenomeQueEPalavra(forma) || sobrenome(forma);
}

// Whether one of the words is a first name, a nickname or a surname: a run
// in capitals inside a text in small letters is then a name ("Notificar
// MARIA ROSA FERREIRA"), not the clerk's emphasis ("ENCONTRA-SE GRAVADO").
bool temGente(const QString& texto, const std::vector<Trecho>& palavras)
{
    return std::any_of(palavras.begin(), palavras.end(),
                       [&](const Trecho& p) { return deGente(texto.mid(p.inicio, p.fim - p.inicio)); });
}

// The name of a document or a law after its kind ("Carteira de Trabalho",
// "Estatuto da Criança e do Adolescente", "Lei de Terras") is its ordinary
// words of the language, none a person's, taken off the front of the
// words; from the first word the dictionary does not know, or a first name
// or a surname, they are its holder's ("Carteira de Trabalho de Joana
// Flores"). After a certificate's kind any words are ("Certidão de Marta
// Flores").
void semNomeDoDocumento(const QString& texto, const QString& tipo, std::vector<Trecho>* palavras)
{
    if (!naLista("documentos-com-nome", tipo) && !naLista("citacoes", tipo))
        return;
    const auto titular = std::find_if(palavras->begin(), palavras->end(), [&](const Trecho& p) {
        const QString palavra = texto.mid(p.inicio, p.fim - p.inicio);
        return deGente(palavra) || classeDaPalavra(palavra) == ClasseDaPalavra::Desconhecida;
    });
    palavras->erase(palavras->begin(), titular);
}

// A company named as the proof it gives ("conta de luz da Enel", "fatura
// da Equatorial", "boleto do Sicredi"): the bill comes right before it, and
// the company's name is one word no list gives a person (two are as often
// the holder's: "conta de luz da Rosa Pedroso").
bool depoisDeConta(const QString& antes)
{
    static const QRegularExpression conta(
        QStringLiteral("(?<!\\w)(?:contas?|faturas?|boletos?|tal[ãa]o|tal[õo]es)(?:\\s+de\\s+(?:luz|[áa]gua|"
                       "energia(?:\\s+el[ée]trica)?|telefone|g[áa]s|internet|celular|esgoto))?\\s+d[aeo]s?\\s+$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return conta.match(antes.right(kAntesDoNome)).hasMatch();
}

// A traditional land's or people's own name in parentheses after it
// ("aldeia (Tekoha Guasu)", "Terra Indígena Mãe Maria (Akrãtikatêjê)").
bool nomeNativoEntreParenteses(const QString& antes)
{
    static const QRegularExpression terra(
        QStringLiteral("(?<!\\w)(?:terras?\\s+ind[íi]genas?|aldeias?|comunidades?|quilombos?|territ[óo]rios?|povos?|"
                       "etnias?)(?!\\w)[^.;()\\n]{0,60}\\(\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return terra.match(antes.right(2 * kAntesDoNome)).hasMatch();
}

// The part of a run of capitalised words that names a person: from its
// first word that is no term to the last one before a term, particles
// between; two words of a name at least, or one where palavraSoENome says
// so, and no place, no institution's name. In capitals, ordinary words are
// a name where one stands, or inside a text in small letters (misto) or
// after a title when one of them is a person's word (temGente): "O CORONEL
// ROCHA PEREIRA" is a name, "Engenheiro Agrimensor e Cartógrafo" an
// office.
void nomesDaCorrida(const QString& texto, qsizetype inicio, qsizetype fim, bool misto, std::vector<Trecho>* nomes)
{
    static const QRegularExpression palavra(QStringLiteral("\\S+"), QRegularExpression::UseUnicodePropertiesOption);
    std::vector<Trecho> nomeAtual; // the words of the name being read
    QString termoAntes;            // the term right before them in the run
    auto fechar = [&] {
        semNomeDoDocumento(texto, termoAntes, &nomeAtual);
        const Posicao posicao = nomeAtual.empty() ? Posicao::Outra : posicaoAntes(texto.left(nomeAtual.front().inicio));
        // Tags alone ("[nome] e [nome]") are two names already.
        const bool soEtiquetas = std::all_of(nomeAtual.begin(), nomeAtual.end(),
                                             [&](const Trecho& p) { return texto.at(p.inicio) == QLatin1Char('['); });
        if (!soEtiquetas
            && (nomeAtual.size() >= 2
                || (nomeAtual.size() == 1 && palavraSoENome(texto, nomeAtual.front(), posicao, *nomes)))) {
            const Trecho t{nomeAtual.front().inicio, nomeAtual.back().fim};
            const bool depoisDeTitulo = posicao == Posicao::Titulo;
            const bool ondeHaNome = depoisDeTitulo ? temGente(texto, nomeAtual) : posicao != Posicao::Outra;
            if (!comecoDeLugar(normalizarTexto(texto.mid(t.inicio, nomeAtual.front().fim - t.inicio)))
                && !depoisDeLugar(texto.left(t.inicio)) && !antesDaUf(texto.mid(t.fim))
                && !depoisDeInstituicao(texto.left(t.inicio)) && !cidadeComNomeDeGente(texto.mid(t.inicio))
                && !comunsEmMaiusculas(texto, nomeAtual,
                                       (misto && temGente(texto, nomeAtual)) || ondeHaNome
                                           || antesDaQualificacao(texto.mid(t.fim)))
                && !((posicao == Posicao::Outra || depoisDeTitulo) && lugaresEPalavras(texto, nomeAtual))
                && !lugarDepoisDoTitulo(texto, t.inicio, t.fim)
                && !(depoisDeConta(texto.left(t.inicio)) && nomeAtual.size() == 1 && !temGente(texto, nomeAtual))
                && !(nomeNativoEntreParenteses(texto.left(t.inicio)) && !temGente(texto, nomeAtual))
                && !fimDeMunicipioDepoisDeEm(texto, t.inicio, t.fim))
                nomes->push_back(t);
        }
        nomeAtual.clear();
    };
    for (auto it = palavra.globalMatch(texto.mid(inicio, fim - inicio)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString p = m.captured();
        if (particula(p))
            continue; // joins the name's words, or stands between terms
        const Trecho trecho{inicio + m.capturedStart(), inicio + m.capturedEnd()};
        const QString forma = normalizarTexto(p);
        if (termo(forma) || siglaOuTermoComposto(p) || (nomeAtual.empty() && verboQueAbreAFrase(texto, trecho))) {
            fechar();
            termoAntes = forma;
        } else
            nomeAtual.push_back(trecho);
    }
    fechar();
}

bool comunsEmMaiusculas(const QString& texto, const std::vector<Trecho>& palavras, bool ondeHaNome)
{
    bool verbo = false;
    for (const Trecho& p : palavras) {
        const QString palavra = texto.mid(p.inicio, p.fim - p.inicio);
        const QString forma = normalizarTexto(palavra);
        const ClasseDaPalavra classe = classeDaPalavra(palavra);
        if (palavra != palavra.toUpper() || classe == ClasseDaPalavra::Desconhecida)
            return false;
        // A sentence after a role begins with its verb ("A PROPRIETÁRIA
        // APRESENTOU"); further on, a verb's letters are a surname's as
        // often ("FRANCISCO DAS CHAGAS"), save a participle's anywhere ("O
        // REQUERENTE NOTIFICADO", "DEVIDAMENTE ASSINADA").
        verbo = verbo || (classe == ClasseDaPalavra::Verbal && participio(forma) && !deGente(palavra))
                || (&p == &palavras.front() && classe == ClasseDaPalavra::Verbal && !nominal(forma));
    }
    return !ondeHaNome || verbo;
}

bool lugaresEPalavras(const QString& texto, const std::vector<Trecho>& palavras)
{
    // The end of the municipality's name read last, a title's right before
    // the words included ("Divisa com Professor Jamil e Piracanjuba").
    const qsizetype titulo = inicioDoTitulo(texto, palavras.front().inicio);
    qsizetype municipioAte = titulo < 0 ? 0 : fimDoMunicipio(texto, titulo);
    for (const Trecho& p : palavras) {
        const QString palavra = texto.mid(p.inicio, p.fim - p.inicio);
        if (palavra == palavra.toUpper())
            return false;
        municipioAte = std::max(municipioAte, fimDoMunicipio(texto, p.inicio));
        if (p.fim <= municipioAte)
            continue;
        if (deGente(palavra) || classeDaPalavra(palavra) == ClasseDaPalavra::Desconhecida)
            return false;
    }
    return true;
}

qsizetype fimDoNome(const QString& texto, qsizetype fim);

// A name typed without capitals after a treatment, a title, a role or an act
// ("sra. joana ferreira lopes", "o senador osmundo taveira", "o
// confrontante pedro henrique alves", "assinatura de josé carlos
// oliveira"): the words up to a term or a verb's form after the first
// ("pedro" is one of "pedrar"), particles between. Three words are a name
// whatever the dictionary says, for it lists many names and surnames as
// ordinary words ("maria aparecida souza"); fewer, when one of them is a
// word it does not know, in doubt a name, after a role too ("o confrontante
// kethlen"), or after a title when the first is a first name or a surname
// ("o coronel rocha"); two after a role and a comma; then the next ones of
// a list. A title and the words after it that are a town's name where a
// town stands are the town's ("residente em senador canedo"). The
// treatment, the role or the act is a whole word: "senhorio" and
// "donatária" begin as "senhor" and "dona" do, and are words of their own.
void nomesEmMinusculas(const QString& texto, std::vector<Trecho>* nomes)
{
    static const QRegularExpression antes =
        compilar(QStringLiteral("(?<!\\w)(?:({tratamento})|({titulo})|{ato}|{com}|{papel})(?:(?<=[.:,])|(?!\\w))\\s*"),
                 QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression palavra(QStringLiteral("\\G(\\p{Ll}[\\p{Ll}'-]*)(?![\\w'\\[])\\s*"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    // The next of a list of people: "herdeiros: hideki morimoto, yumi
    // morimoto e kenji morimoto".
    static const QRegularExpression outro(QStringLiteral("\\G\\s*(?:,|\\be\\b|\\bou\\b)\\s*"));
    static const QStringList curtos = palavrasDe("tratamentos-curtos");
    // The words of a name from inicio, and whether one of them is unknown
    // to the dictionary.
    const auto ler = [&texto](qsizetype inicio, bool* desconhecida) {
        std::vector<Trecho> nome;
        qsizetype particulas = 0; // particles read since the name's last word
        QString particulaAntes;   // the last of them, which may begin a compound ("van der")
        for (auto p = palavra.match(texto, inicio); p.hasMatch(); p = palavra.match(texto, p.capturedEnd())) {
            const QString forma = normalizarTexto(p.captured(1));
            if (particula(p.captured(1)) && !nome.empty()) {
                if (!naLista("particulas-compostas", particulaAntes + QLatin1Char(' ') + forma))
                    ++particulas;
                particulaAntes = forma;
                continue;
            }
            const ClasseDaPalavra classe = classeDaPalavra(p.captured(1));
            if (particulas > 1 || termo(forma) || (nome.empty() && particula(p.captured(1)))
                || (classe == ClasseDaPalavra::Verbal && !nominal(forma)))
                break;
            particulas = 0;
            particulaAntes.clear();
            *desconhecida = *desconhecida || classe == ClasseDaPalavra::Desconhecida;
            nome.push_back({p.capturedStart(1), p.capturedEnd(1)});
        }
        return nome;
    };
    for (auto it = antes.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        bool desconhecida = false;
        std::vector<Trecho> nome = ler(m.capturedEnd(), &desconhecida);
        // After a short treatment the words are a name even when the
        // dictionary knows them all ("tratamentos-curtos").
        const bool tratamentoCurto = curtos.contains(semAcento(m.captured(1)).toUpper());
        // After a role and its comma the words are as often the person's
        // qualification ("viúvo, lavrador"): two at least.
        const size_t minimo = m.captured().contains(QLatin1Char(',')) ? 2 : 1;
        if (nome.empty())
            continue;
        const bool depoisDeTitulo = m.capturedLength(2) > 0;
        if (!(nome.size() >= kPalavrasDeUmNome || tratamentoCurto || (desconhecida && nome.size() >= minimo)
              || (depoisDeTitulo && deGente(texto.mid(nome.front().inicio, nome.front().fim - nome.front().inicio))))
            || lugarDepoisDoTitulo(texto, nome.front().inicio, nome.back().fim))
            continue;
        nomes->push_back({nome.front().inicio, nome.back().fim});
        // Each next one of a list, with a word the dictionary does not know
        // or a person's; after a comma, of two words at least, for one alone
        // is as often the person's qualification ("lavrador").
        for (auto e = outro.match(texto, fimDoNome(texto, nome.back().fim)); e.hasMatch();
             e = outro.match(texto, fimDoNome(texto, nome.back().fim))) {
            desconhecida = false;
            nome = ler(e.capturedEnd(), &desconhecida);
            const size_t palavras = e.captured().contains(QLatin1Char(',')) ? 2 : 1;
            if (nome.size() < palavras
                || !(desconhecida || deGente(texto.mid(nome.front().inicio, nome.front().fim - nome.front().inicio))))
                break;
            nomes->push_back({nome.front().inicio, nome.back().fim});
        }
    }
}

// First names wherever they stand, in any case ("joão da silva", "Pedro,
// Paulo", "Escrevente: Juliana", "zé do carmo"), each with the surnames
// after it: the commonest first names and nicknames are names alone; one
// that is also a word of the language ("rosa", "graça") only where a person
// stands or before a surname. Not the first word of a place ("São José"),
// a street or a town of that name ("Rua João Pessoa", "em Teófilo Otoni"),
// nor inside an institution's name.
void prenomesSoltos(const QString& texto, std::vector<Trecho>* nomes)
{
    static const QRegularExpression palavra(
        QStringLiteral("(?<![\\w\\[-])(?<!\\w')\\p{L}[\\p{L}']*(?<!')(?![\\w-]|'\\w)"),
        QRegularExpression::UseUnicodePropertiesOption);
    for (auto it = palavra.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString forma = normalizarTexto(m.captured());
        const bool ambiguo = prenomeQueEPalavra(forma);
        if ((!prenome(forma) && !ambiguo) || nomeDeLugar(texto, m.capturedStart(), m.capturedEnd()))
            continue;
        const QString antes = texto.left(m.capturedStart());
        const Trecho nome{m.capturedStart(), fimDoNome(texto, m.capturedEnd())};
        if (ambiguo && nome.fim == m.capturedEnd() && posicaoAntes(antes) == Posicao::Outra
            && !depoisDeOutroNome(texto, nome.inicio, *nomes))
            continue;
        // "conta de luz": the bill's word, not a name.
        static const QRegularExpression conta(QStringLiteral("(?<!\\w)(?:contas?|faturas?)\\s+de\\s+$"),
                                              QRegularExpression::CaseInsensitiveOption);
        if (ambiguo && conta.match(antes.right(kAntesDoNome)).hasMatch())
            continue;
        nomes->push_back(nome);
    }
}

// Initials before a surname, in any case: "s. p. de almeida", "J. C.
// Ribeiro", each name to its last surname.
void iniciaisESobrenome(const QString& texto, std::vector<Trecho>* nomes)
{
    static const QRegularExpression iniciais(
        QStringLiteral("(?<![\\w.])(?:\\p{L}\\.\\s?){1,3}(?:d[aeo]s?\\s+)?(\\p{L}+)(?![\\w-])"),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::CaseInsensitiveOption);
    for (auto it = iniciais.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (sobrenome(normalizarTexto(m.captured(1))))
            nomes->push_back({m.capturedStart(), fimDoNome(texto, m.capturedEnd())});
    }
}

// A firm named after a person ("Zuleide Modas EIRELI", "Pereira & Souza
// Ltda.", "a empresa Transportes Oliveira ME"), wherever it stands, an
// institution's kind before it included: its words from the first that is
// a person's to its kind, which stays ("[nome] EIRELI"). A firm of no
// one's name ("Agropecuária Vale Verde Ltda.") stays whole.
void empresasComNomeDeGente(const QString& texto, std::vector<Trecho>* nomes)
{
    static const QString palavra = QStringLiteral("(?:\\p{Lu}[\\p{L}'-]*|\\p{Lu}\\.|&)");
    static const QRegularExpression empresa(
        QStringLiteral("(?<![\\w\\[])(") + palavra + QStringLiteral("(?:\\s+(?:(?:d[aeo]s?|e|&)\\s+)?") + palavra
            + QStringLiteral(")*)\\s*(?:-\\s*)?(?:ME|MEI|EPP|EIRELI|LTDA|Ltda|S/A|S\\.A)(?!\\w)"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression palavras(QStringLiteral("[^\\s&]+"),
                                             QRegularExpression::UseUnicodePropertiesOption);
    for (auto it = empresa.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        for (auto p = palavras.globalMatch(m.captured(1)); p.hasNext();) {
            const QRegularExpressionMatch w = p.next();
            if (!particula(w.captured()) && deGente(w.captured())) {
                nomes->push_back({m.capturedStart(1) + w.capturedStart(), m.capturedEnd(1)});
                break;
            }
        }
    }
}

// A nickname in quotes or in parentheses right after a name, before its
// surnames or not ('Luiz "Tuca" Brandini', "josé (zeca) moura"): where it
// ends, or fim when none stands there. In quotes any word but a term is
// one; in parentheses a word the dictionary knows ("(menor)") or a term
// ("(espólio)") says something of the person, and is none.
qsizetype fimDoApelido(const QString& texto, qsizetype fim)
{
    static const QRegularExpression apelido(
        QStringLiteral(
            "\\G\\s*(?:(\\()|\"|“|«|(?<=\\s)')\\s*(\\p{L}(?:[\\p{L}']*\\p{L})?)\\s*(?(1)\\)|[\"”»'])(?!\\w)"),
        QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch m = apelido.match(texto, fim);
    if (!m.hasMatch())
        return fim;
    const QString forma = normalizarTexto(m.captured(2));
    const bool entreAspas = m.capturedLength(1) == 0;
    const bool deAlguem =
        deGente(m.captured(2))
        || (!termo(forma) && (entreAspas || classeDaPalavra(m.captured(2)) == ClasseDaPalavra::Desconhecida));
    return deAlguem ? m.capturedEnd() : fim;
}

// A word the dictionary does not know right after a first name is its
// surname, of any origin ("thiago nakamura"), unless the two are a town's
// name ("pedro canário").
bool sobrenomeDoPrenome(const QString& texto, qsizetype fim, const QString& palavra)
{
    static const QRegularExpression ultima(QStringLiteral("(?<![\\p{L}'])\\p{L}+$"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    const QString antes = normalizarTexto(ultima.match(texto.left(fim)).captured());
    return prenome(antes) && classeDaPalavra(palavra) == ClasseDaPalavra::Desconhecida
           && !nomeDeMunicipio(antes + QLatin1Char(' ') + normalizarTexto(palavra));
}

// Where a name that ends at fim really ends: over the surnames, first names,
// capitalised words and, after a particle, words unknown to the dictionary
// that follow it, a particle allowed before each
// ("[nome] mendes da costa", "joão da silva"); never half a name.
qsizetype fimDoNome(const QString& texto, qsizetype fim)
{
    static const QRegularExpression seguinte(QStringLiteral("\\G[\"”»']?(\\s+(?:(d[aeo]s?)|van\\s+de[nr]?|von\\s+der|"
                                                            "de\\s+l[ao]s?|d[iu]|del|della|van|von)(?!\\w))?\\s+(\\["
                                                            "nome\\]|\\p{L}(?:[\\p{L}']*\\p{L})?)(?![\\w-]|'\\w)"),
                                             QRegularExpression::UseUnicodePropertiesOption
                                                 | QRegularExpression::CaseInsensitiveOption);
    // A particle elided before its word is a particle all the same:
    // "d'ávila", "dell'agnolo".
    static const QRegularExpression elidida(QStringLiteral("^(?:d|dell|dall)'(?=\\p{L})"),
                                            QRegularExpression::CaseInsensitiveOption);
    bool depoisDoApelido = false; // whether a nickname was read last
    for (;;) {
        if (const qsizetype depois = fimDoApelido(texto, fim); depois > fim) {
            fim = depois;
            depoisDoApelido = true;
            continue;
        }
        const bool aposApelido = std::exchange(depoisDoApelido, false);
        const QRegularExpressionMatch m = seguinte.match(texto, fim);
        if (!m.hasMatch())
            break;
        const QRegularExpressionMatch particulaElidida = elidida.match(m.captured(3));
        const QString p = m.captured(3).mid(particulaElidida.capturedLength());
        const QString forma = normalizarTexto(p);
        // An initial, in any case, before a surname or a capitalised word:
        // "joaquim m. bezerra".
        if (p.size() == 1 && texto.mid(m.capturedEnd(), 1) == u".") {
            const QRegularExpressionMatch depois = seguinte.match(texto, m.capturedEnd() + 1);
            if (!depois.hasMatch() || m.capturedLength(1) > 0
                || !(deGente(depois.captured(3)) || depois.captured(3).front().isUpper()))
                break;
            fim = m.capturedEnd() + 1;
            continue;
        }
        if (termo(forma) && !sobrenome(forma))
            break;
        // A capitalised word, or after a particle or a nickname one the
        // dictionary does not know: a surname the list lacks ("Mendes
        // Bastião", "de almeidas", "josé (zeca) taveira"). After a particle
        // of another language, elided or not, any word is ("van der meer",
        // "d'ávila").
        const bool capital = p.front().isUpper() && p != p.toUpper() && !comecoDeLugar(forma);
        const bool desconhecida =
            (m.capturedLength(1) > 0 || aposApelido) && classeDaPalavra(p) == ClasseDaPalavra::Desconhecida;
        const bool estrangeira = (m.capturedLength(1) > 0 && m.capturedLength(2) == 0) || particulaElidida.hasMatch();
        if (!deGente(p) && !capital && !desconhecida && !estrangeira && !sobrenomeDoPrenome(texto, fim, p))
            break;
        fim = m.capturedEnd();
    }
    return fim;
}

// Every match of a known name as "[nome]", save one that ends a town's name
// ("em Governador Celso Ramos" when the drawing knows "Celso Ramos").
QString semOsQueTerminamMunicipio(const QString& texto, const QRegularExpression& nome)
{
    QString t;
    qsizetype copiado = 0;
    for (auto it = nome.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (fimDeMunicipioDepoisDeEm(texto, m.capturedStart(), m.capturedEnd()))
            continue;
        t += QStringView(texto).mid(copiado, m.capturedStart() - copiado);
        t += QStringLiteral("[nome]");
        copiado = m.capturedEnd();
    }
    t += QStringView(texto).mid(copiado);
    return t;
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
// Sebastião Pereira de"), as the copy of an old deed carries it: masked as
// the known one is, unless its words are a town's.
QString semParecidos(const QString& texto, const QString& nome)
{
    QStringList conhecidas;
    for (const QString& palavra : normalizarTexto(formaComum(nome)).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!particula(palavra))
            conhecidas << palavra;
    }
    if (conhecidas.size() < 2 || naLista("tipos-de-imovel", conhecidas.front()))
        return texto;
    const std::vector<PalavraDoTexto> palavras = palavrasDoTexto(texto);
    std::vector<std::pair<qsizetype, qsizetype>> trechos;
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
    QString t = texto;
    for (auto trecho = trechos.rbegin(); trecho != trechos.rend(); ++trecho)
        t.replace(trecho->first, trecho->second - trecho->first, QStringLiteral("[nome]"));
    return t;
}

} // namespace

QString semConhecidos(QString texto, const QStringList& nomes)
{
    for (const QString& nome : nomes) {
        const PadroesDoNome& padroes = padroesDoNome(nome);
        if (!padroes.imovel.pattern().isEmpty())
            texto.replace(padroes.imovel, QStringLiteral("[imóvel]"));
        if (!padroes.nome.pattern().isEmpty())
            texto = semOsQueTerminamMunicipio(texto, padroes.nome);
    }
    for (const QString& nome : nomes)
        texto = semParecidos(texto, nome);
    // The first name alone where it begins with a capital ("rosa" is a
    // colour) and stands in no place's name.
    for (const QString& nome : nomes) {
        const QRegularExpression& padrao = padroesDoNome(nome).prenome;
        if (padrao.pattern().isEmpty())
            continue;
        QString t;
        qsizetype copiado = 0;
        for (auto it = padrao.globalMatch(texto); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (!m.captured().front().isUpper() || nomeDeLugar(texto, m.capturedStart(), m.capturedEnd()))
                continue;
            t += QStringView(texto).mid(copiado, m.capturedStart() - copiado);
            t += QStringLiteral("[nome]");
            copiado = m.capturedEnd();
        }
        t += QStringView(texto).mid(copiado);
        texto = t;
    }
    return texto;
}

// Every person's name the rule sees replaced by "[nome]": runs of words
// that begin with a capital (or are an initial, "J."), joined by blanks and
// one particle of Brazilian or foreign names ("da", "de", "do", "das",
// "dos", "e"; "de la", "van", "von", "di"; "d'Ávila" and "Jean-Luc" are
// words; a name an earlier pass tagged is a word too, so that what is left
// of it goes with it: "MARCOS [nome] PEREIRA"), read by nomesDaCorrida; names in small letters after a role
// (nomesEmMinusculas); first names anywhere (prenomesSoltos); each name to
// its last surname (fimDoNome). Two
// particles in a row part two names: "de Maria Souza e de José Lima".
QString semNomes(const QString& texto)
{
    // A state after a hyphen ends the word: "Toledo-SP" is a town's last
    // word and its state, which antesDaUf reads.
    static const QString capital = montar(QStringLiteral("(?:\\p{Lu}[\\p{Lu}\\p{Ll}']*[\\p{Lu}\\p{Ll}](?:-(?!(?:{UF})(?"
                                                         "!\\p{L}))\\p{Lu}[\\p{Lu}\\p{Ll}']*[\\p{Lu}\\p{Ll}])*|"
                                                         "\\p{Lu}\\.|[dD]'[\\p{Lu}\\p{Ll}]+|\\[nome\\])"));
    static const QRegularExpression corrida(
        QStringLiteral("(?<![\\w\\[])(?<!\\w')") + capital + QStringLiteral("(?:(?:\\s+")
            + alternativa(palavrasDe("particulas-compostas") + palavrasDe("particulas")) + QStringLiteral(")?\\s+")
            + capital + QStringLiteral(")*(?!\\w|'\\w)"),
        QRegularExpression::UseUnicodePropertiesOption);
    // Small letters outside the tags: a text not written in capitals.
    static const QRegularExpression minusculas(QStringLiteral("(?<!\\[)\\p{Ll}{2,}(?![\\p{L}]*\\])"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    const bool misto = minusculas.match(texto).hasMatch();
    std::vector<Trecho> nomes;
    for (auto it = corrida.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        nomesDaCorrida(texto, m.capturedStart(), m.capturedEnd(), misto, &nomes);
    }
    nomesEmMinusculas(texto, &nomes);
    prenomesSoltos(texto, &nomes);
    iniciaisESobrenome(texto, &nomes);
    empresasComNomeDeGente(texto, &nomes);
    // A name an earlier pass masked goes on to its last surname too.
    static const QRegularExpression etiqueta(QStringLiteral("\\[nome\\]"));
    for (auto it = etiqueta.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        nomes.push_back({m.capturedStart(), m.capturedEnd()});
    }
    for (Trecho& n : nomes)
        n.fim = fimDoNome(texto, n.fim);
    std::sort(nomes.begin(), nomes.end(), [](const Trecho& a, const Trecho& b) { return a.inicio < b.inicio; });
    // A name read twice ("o confrontante dona maria…" after the role and
    // after the treatment) is one.
    std::vector<Trecho> unidos;
    for (const Trecho& n : nomes) {
        if (!unidos.empty() && n.inicio <= unidos.back().fim)
            unidos.back().fim = std::max(unidos.back().fim, n.fim);
        else
            unidos.push_back(n);
    }
    QString t = texto;
    for (auto n = unidos.rbegin(); n != unidos.rend(); ++n)
        t.replace(n->inicio, n->fim - n->inicio, QStringLiteral("[nome]"));
    return t;
}

} // namespace Zelvar::anonimizacao
