#pragma once

#include <QJsonObject>
#include <QString>

// Readings of return-note files already paid for. A note read from its PDF
// or photo and then let go unsaved, or read again for another note, would
// pay the same reading twice: the reading is kept by the file's own
// fingerprint, the SHA-256 of its bytes, so that the same file, under any
// name and in any folder, takes its reading again for nothing. The file
// "leiturasDasNotas.json" of the data folder: {"leituras": {hex digest:
// the service's "resultado"}}.
namespace Zelvar {

// The lower-case hexadecimal SHA-256 of the file's bytes; empty when it
// cannot be read (a file that cannot be read has no reading to keep).
QString impressaoDaNota(const QString& caminho);

// The reading kept for that fingerprint; empty when there is none.
QJsonObject leituraGuardadaDaNota(const QString& impressao);

// Keeps the reading under the fingerprint, replacing an older one; false,
// with erro, when the file cannot be written. An empty fingerprint or
// reading keeps nothing and is no failure.
bool guardarLeituraDaNota(const QString& impressao, const QJsonObject& resultado, QString* erro = nullptr);

} // namespace Zelvar
