#pragma once

#include <QString>

// Whether a file holds a document the online service can read, asked by
// every place that takes a file before it lists, prices or sends it, and by
// the client before any request carries one (pedirAoServidor): a file that
// holds none is never paid for. Code in service/DocumentoNoArquivo.cpp.
namespace Zelvar {

// Why the file holds no document, naming it ("vazio.pdf: arquivo vazio",
// "documento.pdf não é um PDF que se possa abrir"); empty when it holds one.
// Refused: a format the service does not read (extensaoAceita), a file that
// cannot be opened, an empty one, a PDF without the PDF signature in its
// first 1024 bytes or in which no page is found, neither in the open
// (paginasDoPdf) nor in an object stream that decodes, and an image cut
// short (a JPEG without its end marker after the scan, a PNG without its
// IEND chunk, a WEBP shorter than its RIFF size) or that the toolkit cannot
// decode. An encrypted PDF is taken when its pages are not in the open, as
// its streams cannot be decoded here; an image of a format the toolkit has
// no reader for (WEBP without its plug-in), when its structure is whole.
// Taken unread: a file larger than a request carries (its size refuses it
// where it would be listed or sent).
QString semDocumento(const QString& caminho);

} // namespace Zelvar
