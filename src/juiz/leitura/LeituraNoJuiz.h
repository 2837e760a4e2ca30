#pragma once

#include <QByteArray>
#include <QString>

#include "juiz/Julgamento.h"

// The reading of a received file, done only inside the judge program
// (zelvar_juiz): Qt's PDF module has hung for good on some PDFs and any
// decoder may crash on a hostile file, so the host never calls these; it
// asks the judge (recebidos/JuizDeArquivos.h); the build keeps this library
// out of the plug-in. Code in juiz/leitura/LeituraNoJuiz.cpp.
namespace Zelvar {

// The largest photo the judge decodes, by the pixels its header announces:
// a 200-megapixel phone photo and an A3 page scanned at 600 dpi (70
// megapixels) pass; a header of 65535 x 65535 (4,295 megapixels), which no
// camera or scanner writes, is refused unread.
inline constexpr qint64 kPixelsDaMaiorFoto = 256LL * 1000 * 1000;
// What the toolkit may allocate for one decoded photo, in megabytes (its
// image reader's allocation limit, 256 by default): a 100-megapixel PNG at
// 4 bytes a pixel. A JPEG is decoded at the largest of its decoder's scales
// within kPixelsDaAnalise (juiz/leitura/TextoNaImagem.h), so any JPEG within
// kPixelsDaMaiorFoto takes a small part of it.
inline constexpr int kMegabytesDaFotoDecodificada = 400;

// A picture holds a legible page only from this many pixels on its shorter
// side: a character is legible from some 10 pixels high, and a page (an
// identity card's face too) holds ten lines or more. Below it are
// thumbnails, icons and one-pixel trackers, never a document.
inline constexpr int kMenorLadoLegivel = 100;

// What the file at caminho holds: a PDF (suffix "pdf", any case) opened
// with Qt's PDF module, whatever its bytes; anything else as a picture of
// the format its bytes are in (formatoDaImagem, whatever its name says: a
// TIFF named x.jpg is no JPEG), by its structure (estruturaDaImagem) and
// then by its pixels, decoded whole by the toolkit's image reader within
// the bounds above: bytes of no format the service reads, a header that
// promises more pixels than kPixelsDaMaiorFoto, pixels the toolkit may not
// allocate, a decoder's error or its warning (a scan that ends before its
// rows, which the JPEG decoder fills with grey and reports success) make it
// NaoImagem; a picture under kMenorLadoLegivel on its shorter side is
// Pequena; one where the page-layout analysis finds no region of text
// (temRegiaoDeTexto: a blank sheet, a frame, noise, an empty window) is
// Lisa. Only a regular file is read (a pipe named x.pdf would never end). A password that guards only editing or
// printing (an owner password, as registry offices' certificates often
// carry) opens a PDF, and so do a few bytes of junk before its "%PDF-"
// signature. An image of a format the toolkit has no reader for (WEBP
// without its plug-in) is taken when its structure is whole.
Julgamento julgarConteudo(const QString& caminho);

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

// The format of a picture's bytes by their signature, as the toolkit's
// image reader names it: "jpeg" (FF D8), "png" (its 8-byte signature),
// "webp" ("RIFF", a size, "WEBP"); empty for any other bytes.
QByteArray formatoDaImagem(const QByteArray& bytes);

} // namespace Zelvar
