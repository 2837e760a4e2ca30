#pragma once

#include <QByteArray>
#include <QString>

class QPainter;
class QTextDocument;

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

// Paints page pagina (counted from 0) of doc, laid out in pages of its
// pageSize() for the painter's device, at the painter's origin and within
// the page alone, text in black where the document gives no colour. A line
// the layout moved to the next page starts on the very pixel where the page
// before ends, and the toolkit's own printing (print, drawContents) draws
// it on both: clipped out of sight on the first, yet still in its text,
// where a reader, a search or a registry office's system finds it twice.
// Here each line is drawn on its own page only.
void pintarPaginaDoDocumento(QPainter& pintor, QTextDocument& doc, int pagina);

} // namespace Zelvar
