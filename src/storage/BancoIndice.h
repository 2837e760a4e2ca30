#pragma once

#include "storage/Banco.h"

#include <QByteArray>

#include <vector>

// The document bank's index read straight into its entries, without a JSON
// document in between: the bank window reads the whole index at every
// keystroke of its filter, and thousands of entries through a generic
// document cost it most of a frame. Only for the store's own files.
namespace Zelvar {

// The entries of the index's text (a JSON object with "documentos"), as
// EntradaBanco::deJson reads each one, in file order and with no path
// repaired. False, with entradas in any state, when the text holds anything
// this reader leaves to the JSON parser: malformed JSON, a number, an
// escaped surrogate, invalid UTF-8, a raw U+FEFF, a raw control character, an escaped
// key, a "campos" value that is not a string, "documentos" repeated or not
// an array, or deep nesting. The caller then reads the text generically.
bool lerIndiceDoBanco(const QByteArray& texto, std::vector<EntradaBanco>* entradas);

} // namespace Zelvar
