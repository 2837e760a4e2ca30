#pragma once

#include <QByteArray>
#include <QString>

// What the module's PDF writers share about the files they leave behind.
namespace Zelvar {

// Whether the file at caminho is a whole PDF: its header at the start and
// the end-of-file marker in its last bytes. A write that failed half-way
// leaves one of them missing.
bool pdfCompleto(const QString& caminho);

// The same test on a PDF held in memory, before it is written.
bool pdfCompleto(const QByteArray& bytes);

// What a writer says of a PDF it could not write: "não foi possível gravar
// o PDF", followed by why when the disk said it (": o disco está cheio (No
// space left on device)"), as every other file the user saves says it.
QString pdfNaoGravado(const QString& motivo);

} // namespace Zelvar
