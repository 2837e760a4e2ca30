#pragma once

#include <QString>

// Whether a file holds a document the online service can read, asked by
// every place that takes a file before it lists, prices or sends it: a file
// that holds none is never paid for. Code in service/DocumentoNoArquivo.cpp.
namespace Zelvar {

// Why the file holds no document, naming it ("vazio.pdf: arquivo vazio",
// "documento.pdf não é um PDF que se possa abrir"); empty when it holds one.
// Refused: a format the service does not read (extensaoAceita), a file that
// cannot be opened, an empty one, a PDF without the PDF signature near its
// start or in which no page is found (paginasDoPdf) while none can hide in
// compressed object streams, and an image the toolkit cannot decode.
// Taken unread: a file larger than a request carries (its size refuses it
// where it would be listed or sent), and an image of a format the toolkit
// has no reader for (WEBP without its plug-in).
QString semDocumento(const QString& caminho);

} // namespace Zelvar
