#pragma once

#include <QDate>
#include <QString>

// The checks of a value where the engineer types it: each says, in
// Portuguese and naming the field by its label, why the value cannot be what
// the field holds, and is empty when it can. An empty value passes every
// check but the name's: whether a field must be filled is the form's rule.
// records/ValoresDigitados.cpp.
namespace Zelvar {

enum class TipoDoc : int;

// A CPF of eleven digits whose check digits agree ("418.237.650-18" fails).
QString recusaDoCpf(const QString& rotulo, const QString& valor);
// A CPF, or a CNPJ of fourteen digits whose check digits agree.
QString recusaDoCpfOuCnpj(const QString& rotulo, const QString& valor);
// A day of the calendar written "dd/MM/yyyy", not after hoje: a birth, a
// certificate or a document dated in the future is as impossible as
// "31/02/1960".
QString recusaDaData(const QString& rotulo, const QString& valor, const QDate& hoje);
// The same for a date already read as one (a date field's): invalid passes,
// as an empty text does.
QString recusaDaDataFutura(const QString& rotulo, const QDate& data, const QDate& hoje);
// The date of a document of that kind, typed "dd/MM/yyyy": a deed
// certificate's must be given, since its validity counts from it; any
// kind's, when given, is checked by recusaDaData.
QString recusaDaDataDoDocumento(TipoDoc tipo, const QString& rotulo, const QString& valor, const QDate& hoje);
// The typed day of the calendar, or an invalid date when it is empty or is
// no day ("31/02/1960"); a future day is read as written.
QDate dataDigitada(const QString& valor);
// One of the 27 units of the federation, by its two letters or its name.
QString recusaDaUf(const QString& rotulo, const QString& valor);
// A registry office's national code: six digits, with or without a dot or
// hyphen between them ("02.547-7" passes, "02x547" fails).
QString recusaDoCns(const QString& rotulo, const QString& valor);
// A number made of digits, grouped or parted by ".", "-" or "/" as deeds,
// protocols and registrations are written ("12.345", "3-B" fails).
QString recusaDoNumero(const QString& rotulo, const QString& valor);
// An identity card's number: digits, their separators and at most a check
// letter at the end ("12.345.678-X"), with its issuer after it when given
// ("4.321.098 SSP/GO") and Minas's state before it ("MG-12.345.678"); "abc"
// fails.
QString recusaDoRg(const QString& rotulo, const QString& valor);
// A Brazilian telephone, with or without its area code and the country's
// "+55": eight to eleven digits written with any of "()+-. "
// ("(62) 98765-4321", "+55 62 3201-4455", "3201-4455").
QString recusaDoTelefone(const QString& rotulo, const QString& valor);
// A name: at least one letter.
QString recusaDoNome(const QString& rotulo, const QString& valor);
// An e-mail address: one "@" with a name before it and, after it, a domain
// of at least two parts ("escritorio@agrimensura.com.br"); no blanks.
QString recusaDoEmail(const QString& rotulo, const QString& valor);
// A professional registration as engineers and technicians write it, kept
// as they wrote it: what fails is a text holding no registration number, a
// run of four to ten digits that dots may group ("1412345678",
// "12.345/D-GO", "CREA nº 12.345/D-GO", "RNP 1012345678", "5.062-D/GO",
// "CAU A12345-6"; "abc", "123" and "14123456789" fail), eleven when the
// text names a technicians' council, whose national registration has
// eleven ("CFT 12345678901"), and a state joined to it by "-" or "/" that
// is none of the 27 ("ZZ-12345/D").
QString recusaDoCrea(const QString& rotulo, const QString& valor);
// The registration as every document prints it: as typed, after the
// council's word "CREA" only when the text names no council itself. The
// councils are those whose professionals sign a georeferencing (CREA,
// CONFEA, CAU, CFT, CFTA, CRT), as a word of their own or joined to the
// state: "12.345/D-GO" prints "CREA 12.345/D-GO"; "Crea/DF 12345/D",
// "CAU A12345-6", "CFTA 12345" and "CREASP 5061234567" print as they are.
// Empty for an empty text.
QString creaImpresso(const QString& crea);
// A SIGEF-accredited professional's code: the three or four letters or
// digits their vertex codes begin with ("ABCD" of "ABCD-M-0001").
QString recusaDoCredenciado(const QString& rotulo, const QString& valor);

} // namespace Zelvar
