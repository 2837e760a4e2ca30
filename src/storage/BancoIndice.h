#pragma once

#include "storage/Banco.h"

#include <QByteArray>

#include <vector>

// The document bank's index read straight into its entries, without a JSON
// document in between: the bank window reads the whole index when it opens
// and again whenever the file changed, and thousands of entries through a
// generic document cost it most of a frame. Only for the store's own files.
namespace Zelvar {

// The entries of the index's text (a JSON object with "documentos"), as
// EntradaBanco::deJson reads each one, in file order and with no path
// repaired; a repeated "documentos" keeps its last value. False, with
// entradas in any state, when the text holds anything the JSON reader
// (LeitorJson) or this one leaves to the JSON parser: malformed JSON,
// invalid UTF-8, a raw U+FEFF or control character, an escaped surrogate,
// a number that is not whole or has more than 18 digits, deep nesting, a
// "campos" value that is not a string. The caller then reads the text
// generically.
bool lerIndiceDoBanco(const QByteArray& texto, std::vector<EntradaBanco>* entradas);

} // namespace Zelvar
