#pragma once

#include <QDate>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1String>
#include <QString>

// The values of a stored or received JSON record, read tolerantly: a key is
// taken only when present and of its type, so an old or hand-edited file, or
// a garbled reply, never fails to load. Beside the pull reader (LeitorJson.h),
// for what is read through the toolkit's JSON tree.
namespace Zelvar {

// The number under chave when present; a value of another type keeps *alvo.
void numeroSeHouver(const QJsonObject& o, const char* chave, double* alvo);
// The text under chave when present; a value of another type empties *alvo.
void textoSeHouver(const QJsonObject& o, const char* chave, QString* alvo);
// The flag under chave when present; a value of another type makes *alvo false.
void flagSeHouver(const QJsonObject& o, const char* chave, bool* alvo);
// The text under chave; padrao when absent or not a string.
QString textoDe(const QJsonObject& o, const QString& chave, const QString& padrao = QString());
// A whole number that fits an int, else padrao (NaN too: there Qt 6.4's toInt gives INT_MIN).
int inteiroDe(const QJsonValue& valor, int padrao);

// A date stored or read as "yyyy-MM-dd", exactly: any other layout, an
// impossible day or a value that is not a string gives an invalid date.
QDate dataIsoDe(const QJsonValue& valor);
QDate dataIsoDe(const QString& texto);
QDate dataIsoDe(QLatin1String texto);

} // namespace Zelvar
