#pragma once

#include <QLocale>
#include <QString>

// A number written in a text is read in several ways in the module, each
// where its writer writes numbers that way; they part most on "1.500",
// which one writer means as 1.5 and another as 1500. The readers side by
// side (0 stands for "does not read"):
//
//   reader                         "1.500"  "1,5"  "1.234,56"  "12.345.678"
//   numeroPeloUltimoSeparador        1.5     1.5    1234.56     12345678
//   numeroDe                         1.5     1.5    1234.56     12345678
//   numeroComVirgulaOuPonto          1.5     1.5    0           0
//   numeroBrasileiroOuComPonto       1500    1.5    1234.56     12345678
//   numeroBrasileiro                 1500    1.5    1234.56     12345678
//   numeroBrasileiroAteOBranco       1500    1.5    1234.56     12345678
//
// numeroDe, the first number inside a document's field ("Área: 12,5 ha"), is
// private to the documents unit (records/DocumentosInterno.h) and gives NaN
// where no number is written.
//
// "inf", "nan" and "1e999", which the C conversion and the locale take for
// numbers, give 0 in every reader above (numeroDe: NaN, NaN and 1): none of
// them hands on an infinity or a NaN.
namespace Zelvar {

// Every number, amount and duration the module shows goes through this one
// locale: comma as decimal mark, dot between groups of thousands.
const QLocale& localeBr();

// A number written in a free text (the service's answers, a deed's area)
// the Brazilian or the plain way, the last separator deciding which one is
// the decimal mark: with both "." and "," the later of the two is the
// decimal mark and the other one groups thousands ("1.234,56" and
// "1,234.56" are 1234.56); several "." without a "," group thousands
// ("12.345.678"); a single "." stays the decimal point ("1.500" is 1.5);
// commas alone are decimal commas, so that several of them do not read.
// Then the C conversion (blanks around the number are ignored); 0 when the
// text does not read or does not give a finite number.
double numeroPeloUltimoSeparador(const QString& texto);

// A coordinate typed in decimal degrees or in parts of degrees: "," and "."
// both mark the decimals and nothing groups thousands ("1.500" is 1.5); 0
// when the text does not read.
double numeroComVirgulaOuPonto(const QString& texto);

// A figure typed by the engineer, read back as typed: the Brazilian way
// first ("1.500" is 1500, "3,5" is 3.5, "1.234,50" is 1234.5), else the
// plain way with a decimal point ("12.5"); blanks around it are ignored.
// 0 with ok false when neither reads or the figure is not finite.
double numeroBrasileiroOuComPonto(const QString& texto, bool* ok = nullptr);

// The Brazilian way only, as the module shows numbers ("1.500" is 1500):
// what a table cell the engineer edits holds; blanks around it are
// ignored, 0 when it does not read.
double numeroBrasileiro(const QString& texto);

// A number the online service wrote in a reading, as the cards keep it:
// rounded to four decimals (a hectare's ten-thousandth, one square metre),
// trailing zeros and a bare decimal mark dropped, a decimal comma and no
// grouping ("182,4", "12", "0,1235", "1234567,5"); what is left of a
// negative number below the last decimal is "0". Every reader of a reading
// writes its numbers through this one.
QString textoDoNumeroLido(double numero);

// The Brazilian number before the first blank ("12,3456 ha" is 12.3456), as
// a card's area is written; 0 when that is no number.
double numeroBrasileiroAteOBranco(const QString& texto);

} // namespace Zelvar
