#pragma once

#include <QJsonObject>
#include <QString>

// Readings of return notes already paid for. A note read from its PDF or
// photo, or from its pasted text, and then let go unsaved, or read again for
// another note, would pay the same reading twice: the reading is kept by the
// content's own fingerprint, that of the file's content or of the text,
// so that the same content, under any name and in any folder, takes its
// reading again for nothing. The file "leiturasDasNotas.json" of the data
// folder: {"leituras": {fingerprint: the service's "resultado"}, "gastos":
// {fingerprint: the QuarvelTokens it cost, when the reply said}}. Files
// read by earlier versions were kept under the whole SHA-256 of their bytes:
// those entries stay in the file, found by no file, so such a note is read,
// and paid, once more.
namespace Zelvar {

// A note's file is known by impressaoDosArquivos (records/Vagas.h), the
// one identity of a file's content; its pasted text by this: the
// lower-case hexadecimal SHA-256 of the text, blanks around it aside; empty
// for a text of blanks.
QString impressaoDoTextoDaNota(const QString& texto);

// The reading kept for that fingerprint; empty when there is none.
QJsonObject leituraGuardadaDaNota(const QString& impressao);
// What that reading cost; -1 when not known.
int gastoDaLeituraDaNota(const QString& impressao);

// Keeps the reading under the fingerprint, with what it cost (gasto, -1
// when the reply did not say), replacing an older one; false, with erro,
// when the file cannot be written. An empty fingerprint or reading keeps
// nothing and is no failure.
bool guardarLeituraDaNota(const QString& impressao, const QJsonObject& resultado, QString* erro = nullptr,
                          int gasto = -1);

} // namespace Zelvar
