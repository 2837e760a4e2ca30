#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The text helpers of the record cards: digits, CPF and CNPJ check digits,
// the normal form of a text and the comparison of two values of one field:
// records/Textos.cpp.
namespace Zelvar {

// The decimal digits of the text, as they are (non-ASCII digits kept).
QString soDigitos(const QString& texto);
bool cpfValido(const QString& texto);
bool cnpjValido(const QString& texto);
// The text without its accents: decomposed (Unicode canonical
// decomposition) and every UTF-16 unit of category non-spacing mark
// dropped; case, blanks and punctuation stay as they are. "Ç" becomes "C",
// "º" stays (it has no canonical decomposition).
QString semAcento(const QString& texto);
// Accents dropped, upper case, blanks simplified, ".,;:" removed.
QString normalizarTexto(const QString& texto);
// The same form written into *forma, whose storage is used again: a search
// that normalises thousands of names in a row then allocates once.
void normalizarTextoEm(const QString& texto, QString* forma);
// The date as "dd/MM/yyyy", as QDate::toString writes it; empty when invalid.
// Written by hand for the years of four digits: the toolkit's format parser
// costs microseconds a date, and the windows date thousands of rows at once.
QString dataDiaMesAno(const QDate& data);
// Whether two values of the field chave say the same thing.
bool mesmoValor(const QString& chave, const QString& a, const QString& b);
// Two names written alike: the same after normalizarTexto, and not blank.
// The match where a name keys a record (a card, a holder's entry, the files
// of one document), so that two people of one family are never one; whether
// a document may be a person's is podeSerAPessoa (records/assistente/Triagem.h).
bool mesmoNome(const QString& a, const QString& b);
// The parts that say something, trimmed, joined by separador: no separator
// stands before, after or between empty parts.
QString juntarPreenchidos(const QStringList& partes, const QString& separador);
// A deed number as the module writes it: its digits grouped by thousands
// with dots ("8910" and "8.910" give "8.910"); empty when it has no digit.
QString matriculaEscrita(const QString& numero);

} // namespace Zelvar
