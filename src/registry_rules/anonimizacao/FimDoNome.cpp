#include "registry_rules/anonimizacao/AnonimizarInterno.h"

#include <utility>

#include "records/Textos.h"
#include "registry_rules/anonimizacao/VocabularioInterno.h"

// Where a name ends: over its surnames, its nickname, its own piece after a
// hyphen and its writing in another script.
namespace Zelvar::anonimizacao {

// A word in capitals in parentheses right after a name not in capitals
// ("Joana Ribeiro (SEAGRO)", "[nome] (SEAGRO)"), no one's word: an agency's
// acronym, which stays; "JOSÉ (ZECA) MOURA" names the nickname.
bool siglaDepoisDoNome(const QString& texto, qsizetype inicio, const QString& palavra)
{
    static const QRegularExpression antes(QStringLiteral("(?:\\p{Ll}|\\[nome\\])\\s*\\(\\s*$"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    return palavra.size() >= 2 && palavra == palavra.toUpper() && !deGente(palavra)
           && antes.match(texto.left(inicio).right(kAntesDoNome)).hasMatch();
}

namespace {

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
    if (!entreAspas && siglaDepoisDoNome(texto, m.capturedStart(2), m.captured(2)))
        return fim;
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
} // namespace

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
    // A name's own piece after a hyphen ("PARK Ji-hoon"), and the name
    // written in another script in parentheses after it ("(박지훈)", "(Иван
    // Петров)"): the same person's.
    static const QRegularExpression colado(QStringLiteral("\\G-\\p{Ll}+(?![\\w-])"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression outraEscrita(
        QStringLiteral("\\G\\s*\\(\\s*[\\p{Han}\\p{Hangul}\\p{Hiragana}\\p{Katakana}\\p{Cyrillic}\\p{Arabic}\\p{Hebrew}"
                       "\\p{Greek}\\p{Thai}\\p{Devanagari}\\p{Armenian}\\p{Georgian}][^()\\n]{0,60}\\)"),
        QRegularExpression::UseUnicodePropertiesOption);
    bool depoisDoApelido = false; // whether a nickname was read last
    for (;;) {
        if (const QRegularExpressionMatch m = colado.match(texto, fim); m.hasMatch()) {
            fim = m.capturedEnd();
            continue;
        }
        if (const QRegularExpressionMatch m = outraEscrita.match(texto, fim); m.hasMatch()) {
            fim = m.capturedEnd();
            continue;
        }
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

} // namespace Zelvar::anonimizacao
