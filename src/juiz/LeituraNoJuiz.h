#pragma once

#include <QByteArray>
#include <QString>

#include "juiz/Julgamento.h"

// The reading of a received file, done only inside the judge program
// (zelvar_juiz): Qt's PDF module has hung for good on some PDFs and any
// decoder may crash on a hostile file, so the host never calls these; it
// asks the judge (service/JuizDeArquivos.h). Code in juiz/LeituraNoJuiz.cpp.
namespace Zelvar {

// What the file at caminho holds, judged by its name: a PDF (suffix "pdf",
// any case) opened with Qt's PDF module, whatever its bytes; anything else
// as a photo, by its structure (estruturaDaImagem) and the toolkit's image
// reader. Only a regular file is read (a pipe named x.pdf would never end).
// A password that guards only editing or printing (an owner password, as
// registry offices' certificates often carry) opens a PDF, and so do a few
// bytes of junk before its "%PDF-" signature. An image of a format the
// toolkit has no reader for (WEBP without its plug-in) is taken when its
// structure is whole; one whose pixels would pass the toolkit's allocation
// limit is judged by its header and structure.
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

} // namespace Zelvar
