#pragma once

#include <QByteArray>
#include <QString>

// Whether a file holds a document the online service can read, asked by
// every place that takes a file before it lists, prices or sends it, and by
// the client before any request carries one (pedirAoServidor): a file that
// holds none is never paid for. Code in service/DocumentoNoArquivo.cpp.
namespace Zelvar {

// How far an image's bytes reach against the end its own structure
// announces, judged with no decoding: a photo cut short (half downloaded, a
// transfer broken) still decodes, the toolkit filling the rows that never
// came and reporting success.
// - JPEG: its segments, walked by their lengths from the start marker FF D8
//   to the first scan (FF DA), then the end marker FF D9 after that scan's
//   header (inside a scan an FF byte is always followed by 00 or a restart
//   marker, so FF D9 is the end; before it, in a thumbnail or a comment,
//   it proves nothing). What follows it is not judged: a phone's motion
//   photo appends its video there.
// - PNG: its chunks, walked by their lengths from the signature, up to the
//   IEND chunk, whole to its checksum.
// - WEBP: the RIFF container, "RIFF", its size, "WEBP", with all the bytes
//   its size announces after the 8 of "RIFF" and the size.
// Desconhecida for bytes of any other format.
enum class EstruturaDaImagem { Inteira, Cortada, Desconhecida };
EstruturaDaImagem estruturaDaImagem(const QByteArray& bytes);

// Why the file holds no document, naming it ("vazio.pdf: arquivo vazio",
// "documento.pdf não é um PDF que se possa abrir"); empty when it holds one.
// Refused: a format the service does not read (extensaoAceita), a file that
// cannot be opened, an empty one, a PDF without the PDF signature in its
// first 1024 bytes or in which no page is found, neither in the open
// (paginasDoPdf) nor in an object stream that decodes, and an image cut
// short (a JPEG without its end marker after the scan, a PNG without its
// whole IEND chunk, a WEBP shorter than its RIFF size) or that the toolkit cannot
// decode. An encrypted PDF is taken when its pages are not in the open, as
// its streams cannot be decoded here; an image of a format the toolkit has
// no reader for (WEBP without its plug-in), when its structure is whole.
// Taken unread: a file larger than a request carries (its size refuses it
// where it would be listed or sent).
QString semDocumento(const QString& caminho);

} // namespace Zelvar
