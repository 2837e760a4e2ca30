#pragma once

#include <QByteArray>
#include <QString>

// Whether a file holds a document the online service can read, asked by
// every place that takes a file before it lists, prices or sends it, and by
// the client before any request carries one (pedirAoServidor): a file that
// holds none is never paid for. Code in service/DocumentoNoArquivo.cpp.
namespace Zelvar {

// What Qt's PDF module makes of a received PDF. It is the one reader of
// such a file: the same verdict refuses a request and counts the pages the
// wizard shows, prices and sorts by (paginasDoPdf).
enum class AberturaDoPdf {
    Aberto,     // loaded without error, with at least one page
    Danificado, // no PDF reader opens it: not a PDF, cut short, broken
    ComSenha,   // it opens only with a password (or a protection the reader cannot undo)
    SemPaginas, // its structure opens, but no page of it can be read
};
struct PdfAberto
{
    AberturaDoPdf abertura = AberturaDoPdf::Danificado;
    int paginas = 0; // above 0 only when Aberto
};
// The file at caminho opened as a PDF, whatever its name. A password that
// guards only editing or printing (an owner password, as registry offices'
// certificates often carry) opens it, and so do a few bytes of junk before
// its "%PDF-" signature. Only a regular file is read (a pipe named x.pdf
// would never end); a file that is not one, or cannot be opened, is
// Danificado.
PdfAberto abrirPdf(const QString& caminho);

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

// Why the file holds no document, naming it once ("vazio.pdf: arquivo
// vazio", "documento.pdf: arquivo incompleto ou danificado"); empty when it
// holds one. Refused: a format the service does not read (extensaoAceita),
// a file that cannot be opened, an empty one, a PDF that abrirPdf does not
// find Aberto (damaged, asking a password, without pages), and an image cut
// short (a JPEG without its end marker after the scan, a PNG without its
// whole IEND chunk, a WEBP shorter than its RIFF size) or that the toolkit
// cannot decode. An image of a format the toolkit has no reader for (WEBP
// without its plug-in) is taken when its structure is whole. Taken unread:
// a file larger than a request carries (its size refuses it where it would
// be listed or sent).
QString semDocumento(const QString& caminho);

} // namespace Zelvar
