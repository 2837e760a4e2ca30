/*
 * Checks values typed into form fields and words the refusal. A check returns an empty string when
 * the value may stand, else the field's label and the reason, ready to show. A blank value passes,
 * except for a name and for the date of a deed certificate, which are required. The number checks
 * first reject foreign characters, then count digits, and for CPF and CNPJ also test the check
 * digits; the values themselves are never rewritten.
 */
#include "ValoresDigitados.h"

#include "Documentos.h"
#include "Textos.h"

#include <QRegularExpression>

namespace Zelvar {
namespace {

QString recusa(const QString& rotulo, const QString& porque)
{
    // Both arguments go into one call of arg, which replaces them in a single pass: a "%2" typed
    // by the user and quoted in the reason or label stays as text.
    return QStringLiteral("%1: %2").arg(rotulo, porque);
}

// Digits and the marks that group them, nothing else: a letter or another
// sign typed among them is a slip, not a part of the number.
bool soDigitosESinais(const QString& valor, const QString& sinais)
{
    // Only ASCII digits pass, whereas soDigitos also keeps other digits; callers that pair the two
    // therefore count ASCII digits alone. An empty text gives true, so a caller must deal with it
    // separately.
    for (const QChar c : valor) {
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && !sinais.contains(c))
            return false;
    }
    return true;
}

// The council a registration names, in capitals ("CREA", "CAU", "CFTA"),
// or empty: one of the councils whose professionals sign a
// georeferencing, as a word of its own or joined to its state ("CREA-GO",
// "CAU/SP", "CREASP", "Crea/DF"). Joined letters count only when they are a
// state, so a name that begins like a council ("Cauby") names none.
QString conselhoDoRegistro(const QString& registro)
{
    static const QRegularExpression conselho(
        QStringLiteral("(?<!\\p{L})(CREA|CONFEA|CAU|CFTA|CFT|CRT)(\\p{L}{2})?(?!\\p{L})"),
        QRegularExpression::CaseInsensitiveOption);
    // Goes on past a match whose two joined letters are no state, so that "Cauby, CREA-GO" still
    // gives "CREA". In "CREA-GO" the hyphen ends the word and the second group is empty.
    for (QRegularExpressionMatchIterator it = conselho.globalMatch(registro); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(2).isEmpty() || !siglaDaUf(m.captured(2)).isEmpty())
            return m.captured(1).toUpper();
    }
    return {};
}

// The most digits a registration's number has: a technician's national
// registration (CFT, CFTA, CRT) has 11, every other one at most 10.
qsizetype digitosDoRegistro(const QString& registro)
{
    static const QStringList tecnicos = {QStringLiteral("CFT"), QStringLiteral("CFTA"), QStringLiteral("CRT")};
    // A registration that names no council gives an empty string, which is not in the list, and so
    // falls under the limit of 10.
    return tecnicos.contains(conselhoDoRegistro(registro)) ? 11 : 10;
}

} // namespace

QString recusaDoCpf(const QString& rotulo, const QString& valor)
{
    const QString v = valor.trimmed();
    if (v.isEmpty())
        return {};
    // The count comes before the check digits so that the message fits the slip: "123.456.789-0"
    // has 10 digits and is told about the length, not about digits that do not match.
    if (!soDigitosESinais(v, QStringLiteral(".- ")) || soDigitos(v).size() != 11)
        return recusa(rotulo, QStringLiteral("o CPF tem 11 dígitos."));
    if (!cpfValido(v))
        return recusa(rotulo, QStringLiteral("os dígitos verificadores do CPF não conferem."));
    return {};
}

QString recusaDoCpfOuCnpj(const QString& rotulo, const QString& valor)
{
    const QString v = valor.trimmed();
    if (v.isEmpty())
        return {};
    const int digitos = soDigitos(v).size();
    if (!soDigitosESinais(v, QStringLiteral("./- ")) || (digitos != 11 && digitos != 14))
        return recusa(rotulo, QStringLiteral("informe um CPF (11 dígitos) ou um CNPJ (14 dígitos)."));
    // Only 11 or 14 digits get this far, so whatever is not a CPF is tested as a CNPJ.
    if (digitos == 11 ? !cpfValido(v) : !cnpjValido(v))
        return recusa(rotulo, digitos == 11 ? QStringLiteral("os dígitos verificadores do CPF não conferem.")
                                            : QStringLiteral("os dígitos verificadores do CNPJ não conferem."));
    return {};
}

QString recusaDaDataDoDocumento(TipoDoc tipo, const QString& rotulo, const QString& valor, const QDate& hoje)
{
    // Only the deed certificate needs its date; for the other kinds a blank one falls through to
    // recusaDaData, which accepts it.
    if (tipo == TipoDoc::Matricula && valor.trimmed().isEmpty())
        return recusa(rotulo, QStringLiteral("informe a data da certidão; a validade conta dela."));
    return recusaDaData(rotulo, valor, hoje);
}

QDate dataDigitada(const QString& valor)
{
    // Day and month may have one digit, the year needs four: "5/3/2024" is 5 March 2024, "5/3/24"
    // gives an invalid date. "31/02/2024" fits the pattern, but QDate makes it invalid, so callers
    // need only test isValid.
    static const QRegularExpression forma(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const QRegularExpressionMatch m = forma.match(valor.trimmed());
    if (!m.hasMatch())
        return {};
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

QString recusaDaData(const QString& rotulo, const QString& valor, const QDate& hoje)
{
    if (valor.trimmed().isEmpty())
        return {};
    // A wrong form and a day missing from the calendar both arrive as an invalid date and share
    // one message.
    const QDate data = dataDigitada(valor);
    if (!data.isValid())
        return recusa(rotulo, QStringLiteral("a data \"%1\" não existe; escreva dd/mm/aaaa.").arg(valor.trimmed()));
    return recusaDaDataFutura(rotulo, data, hoje);
}

QString recusaDaDataFutura(const QString& rotulo, const QDate& data, const QDate& hoje)
{
    // Today itself is accepted. An invalid date passes, because this function judges only the
    // future; recusaDaData has refused it before calling.
    if (!data.isValid() || data <= hoje)
        return {};
    return recusa(
        rotulo,
        QStringLiteral("%1 é depois de hoje (%2); confira o ano.").arg(dataDiaMesAno(data), dataDiaMesAno(hoje)));
}

QString recusaDaUf(const QString& rotulo, const QString& valor)
{
    if (valor.trimmed().isEmpty() || !siglaDaUf(valor).isEmpty())
        return {};
    return recusa(rotulo, QStringLiteral("\"%1\" não é uma UF do Brasil.").arg(valor.trimmed()));
}

QString recusaDoCns(const QString& rotulo, const QString& valor)
{
    const QString v = valor.trimmed();
    // Dots and hyphens are allowed but not blanks, unlike in a CPF: "12.345-6" and "123456" pass,
    // "12 345 6" does not.
    if (v.isEmpty() || (soDigitosESinais(v, QStringLiteral(".-")) && soDigitos(v).size() == 6))
        return {};
    return recusa(rotulo, QStringLiteral("o CNS do cartório tem 6 dígitos."));
}

QString recusaDoNumero(const QString& rotulo, const QString& valor)
{
    const QString v = valor.trimmed();
    // The second test is needed because signs alone, such as "-/-", satisfy the first one.
    if (v.isEmpty() || (soDigitosESinais(v, QStringLiteral("./-")) && !soDigitos(v).isEmpty()))
        return {};
    return recusa(rotulo, QStringLiteral("escreva só algarismos (\"%1\" não é um número).").arg(v));
}

QString recusaDoRg(const QString& rotulo, const QString& valor)
{
    // The issuer follows the number as every card writes it ("SSP/GO",
    // "SSP-SP", "DETRAN"); Minas puts its state before it ("MG-12.345.678").
    static const QRegularExpression forma(QStringLiteral(
        "^(?:[A-Za-z]{2}-?)?[0-9][0-9. -]*[0-9Xx]?(?:\\s*-?\\s*[A-Za-z]{2,6}(?:\\s*[/-]\\s*[A-Za-z]{2})?)?$"));
    // The pattern wants a digit first, after at most a two-letter state. "12.345.678-X" passes
    // through the optional last X, and "1234567 SSP/GO" through the issuer; "1234567A" fails, as a
    // single letter is neither. The length of the number is not checked.
    const QString v = valor.trimmed();
    if (v.isEmpty() || forma.match(v).hasMatch())
        return {};
    return recusa(rotulo, QStringLiteral("o número do RG tem algarismos (e no fim, quando há, um X)."));
}

QString recusaDoTelefone(const QString& rotulo, const QString& valor)
{
    const QString v = valor.trimmed();
    if (v.isEmpty())
        return {};
    QString d = soDigitos(v);
    // The country code is dropped only after a "+", since 55 is also an area code in Brazil. "+55
    // (62) 98765-4321" has 13 digits and comes down to 11; the same number without the "+" keeps
    // 13 and is refused.
    if (d.startsWith(QLatin1String("55")) && v.startsWith(QLatin1Char('+')))
        d.remove(0, 2);
    if (soDigitosESinais(v, QStringLiteral("()+-. ")) && d.size() >= 8 && d.size() <= 11)
        return {};
    return recusa(rotulo, QStringLiteral("o telefone tem de 8 a 11 algarismos, como (62) 98765-4321."));
}

QString recusaDoNome(const QString& rotulo, const QString& valor)
{
    // One letter anywhere is enough, so blanks, digits or punctuation alone are refused, and no
    // trimming is needed.
    for (const QChar c : valor) {
        if (c.isLetter())
            return {};
    }
    return recusa(rotulo, QStringLiteral("informe o nome."));
}

QString recusaDoEmail(const QString& rotulo, const QString& valor)
{
    // Exactly one "@", no blanks, and a domain of at least two parts with none empty:
    // "nome@escritorio" and "nome@a..br" are refused.
    static const QRegularExpression forma(QStringLiteral("^[^@\\s]+@[^@\\s.]+(?:\\.[^@\\s.]+)+$"));
    const QString v = valor.trimmed();
    if (v.isEmpty() || forma.match(v).hasMatch())
        return {};
    return recusa(rotulo, QStringLiteral("\"%1\" não é um endereço de e-mail (como nome@escritorio.com.br).").arg(v));
}

QString recusaDoCrea(const QString& rotulo, const QString& valor)
{
    // A number grouped by dots, whatever words, state and "/D" surround it.
    static const QRegularExpression numero(QStringLiteral("[0-9]+(?:\\.[0-9]+)*"));
    // Two letters joined to the rest by "-" or "/", as a state is written
    // ("CREA-GO", "Crea/DF", "/D-GO", "sc-123456").
    static const QRegularExpression sigla(QStringLiteral("(?<![\\p{L}])\\p{L}{2}(?![\\p{L}])"));
    const QString v = valor.trimmed();
    if (v.isEmpty())
        return {};
    for (QRegularExpressionMatchIterator it = sigla.globalMatch(v); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // At either end of the text the neighbour is a null QChar, which is not found in "-/" and
        // so does not count as a join.
        const QChar antes = m.capturedStart() > 0 ? v.at(m.capturedStart() - 1) : QChar();
        const QChar depois = m.capturedEnd() < v.size() ? v.at(m.capturedEnd()) : QChar();
        const bool junta = QStringLiteral("-/").contains(antes) || QStringLiteral("-/").contains(depois);
        // Two letters standing free, like the "de" in "registro de 12345", are ordinary words and
        // pass; in "CREA-XX 12345" the hyphen makes XX a claimed state, and it is refused.
        if (junta && siglaDaUf(m.captured()).isEmpty())
            return recusa(rotulo, QStringLiteral("\"%1\" não é a sigla de um estado.").arg(m.captured()));
    }
    // Each dotted group counts as one number, and the first of fitting length settles it:
    // "12.345/D-GO" has 5 digits and passes. Eleven digits pass only when the text names CFT, CFTA
    // or CRT.
    const qsizetype maximo = digitosDoRegistro(v);
    for (QRegularExpressionMatchIterator it = numero.globalMatch(v); it.hasNext();) {
        const qsizetype digitos = soDigitos(it.next().captured()).size();
        if (digitos >= 4 && digitos <= maximo)
            return {};
    }
    return recusa(rotulo, QStringLiteral("escreva o número do registro, como 1412345678 ou 12.345/D-GO."));
}

QString creaImpresso(const QString& crea)
{
    // An empty registration stays empty, so that no bare "CREA " is printed; "CAU/SP" keeps its
    // own council, while "12.345/D-GO" becomes "CREA 12.345/D-GO".
    if (crea.isEmpty() || !conselhoDoRegistro(crea).isEmpty())
        return crea;
    return QStringLiteral("CREA ") + crea;
}

QString recusaDoCredenciado(const QString& rotulo, const QString& valor)
{
    // Anchored at both ends, so it takes the code alone: "ABCD" passes, the full "ABCD-M-0001"
    // does not, nor does an accented letter.
    static const QRegularExpression forma(QStringLiteral("^[A-Za-z0-9]{3,4}$"));
    const QString v = valor.trimmed();
    if (v.isEmpty() || forma.match(v).hasMatch())
        return {};
    return recusa(rotulo, QStringLiteral("o código do credenciado tem 3 ou 4 letras ou algarismos, como ABCD em "
                                         "ABCD-M-0001."));
}

} // namespace Zelvar
