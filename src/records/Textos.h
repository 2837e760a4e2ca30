#pragma once

#include <QString>

// The text helpers of the record cards: digits, CPF and CNPJ check digits,
// the normal form of a text and the comparison of two values of one field.
namespace Zelvar {

// The decimal digits of the text, as they are (non-ASCII digits kept).
QString soDigitos(const QString& texto);
bool cpfValido(const QString& texto);
bool cnpjValido(const QString& texto);
// Accents dropped, upper case, blanks simplified, ".,;:" removed.
QString normalizarTexto(const QString& texto);
// Whether two values of the field chave say the same thing.
bool mesmoValor(const QString& chave, const QString& a, const QString& b);

} // namespace Zelvar
