#include "registry_rules/anonimizacao/AnonimizarInterno.h"

#include <algorithm>

#include "records/Textos.h"
#include "registry_rules/anonimizacao/VocabularioInterno.h"

namespace Zelvar::anonimizacao {

namespace {

// How far after a town its state is read.
constexpr qsizetype kAteAUf = 12;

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

} // namespace

// What comes before a name places a town, a river or a street: a word that
// places it, or "em" before capitals ("situado em Itapecerica da Serra",
// "residente em Teófilo Otoni"), for a person is "em nome de".
bool depoisDeLugar(const QString& antes)
{
    static const QRegularExpression em(
        QStringLiteral("(?<!\\w)(?-i:em|no\\s+munic[íi]pio\\s+de|na\\s+cidade\\s+de)\\s+$"));
    return depoisDePalavraDeLugar(antes) || em.match(antes.right(kAntesDoNome)).hasMatch();
}

// A town followed by its state: "Ribeirão Preto/SP", "- SP", "(SP)".
bool antesDaUf(const QString& depois)
{
    static const QRegularExpression uf = compilar(QStringLiteral("^\\s*(?:[/–-]|\\()\\s*(?:{UF})(?!\\w)"));
    return uf.match(depois.left(kAteAUf)).hasMatch();
}

// Inside an institution's name: after its kind in the same run of
// capitalised words, a title's abbreviation among them ("Paróquia São
// Sebastião", "Escola Estadual Rui Barbosa", "ESCOLA ESTADUAL PROF.
// OTAVIANO MARINHO", "Secretaria Municipal de Meio Ambiente").
bool depoisDeInstituicao(const QString& antes)
{
    static const QRegularExpression instituicao =
        compilar(QStringLiteral("(?<!\\w)") + alternativa(palavrasDe("instituicoes"))
                     + QStringLiteral("(?:\\s+(?:\\p{Lu}[\\p{L}'-]*\\.?|d[aeo]s?|e))*\\s+$"),
                 QRegularExpression::CaseInsensitiveOption);
    return instituicao.match(antes.right(2 * kAntesDoNome)).hasMatch();
}

// Right after the kind of an institution, a landmark or a road, its
// qualifiers and a title, in any case ("escola estadual prof.", "hospital
// dr.", "estrada vicinal"): what follows is the place's name, typed in
// small letters as often.
bool depoisDeMarco(const QString& antes)
{
    static const QRegularExpression marco =
        compilar(QStringLiteral("(?<!\\w)") + alternativa(palavrasDe("instituicoes") + palavrasDe("marcos-com-nome"))
                     + QStringLiteral("(?:\\s+(?:estadual|municipal|federal|vicinal|regional|distrital|rural))*"
                                      "(?:\\s+(?:{titulo}|{tratamento}))?\\s+$"),
                 QRegularExpression::CaseInsensitiveOption);
    return marco.match(antes.right(2 * kAntesDoNome)).hasMatch();
}

// A town whose name is a person's ("Teófilo Otoni", "João Pessoa") begins
// here.
bool cidadeComNomeDeGente(const QString& depois)
{
    static const QRegularExpression cidade = compilar(
        QStringLiteral("^(?:") + alternativa(palavrasDe("cidades-com-nome-de-gente")) + QStringLiteral(")(?![\\w'])"));
    return cidade.match(depois).hasMatch();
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
// "comarca de"), inside an institution's or a landmark's name ("hospital
// dr. benedito arantes"), in a town named after a
// person, in a municipality's whole name ("Aparecida de Goiânia"), or in a
// name followed by its state ("de Cândido Mota/SP").
bool nomeDeLugar(const QString& texto, qsizetype inicio, qsizetype fim)
{
    const auto lugarDesde = [&](qsizetype i) {
        const QString antes = texto.left(i);
        return depoisDeComecoDeLugar(antes) || depoisDeLugar(antes) || depoisDeInstituicao(antes)
               || depoisDeMarco(antes) || cidadeComNomeDeGente(texto.mid(i)) || fimDoMunicipio(texto, i) >= fim;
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

} // namespace Zelvar::anonimizacao
