#pragma once

#include <QJsonObject>
#include <QString>

// What the engineer was last shown, for each note, of what would go to the
// collective bank of requirements. A note is saved many times while its
// requirements are answered; the bank counts what each office asks, so it
// must receive each version of a note once, and a version the engineer
// already sent or declined is not put to them again. The file
// "contribuicoes.json" of the data folder keeps, per note id, the SHA-256 of
// the "contribuir" data the note would give as it stands, before any edit
// ({"notas": {id: hex digest}}).
namespace Zelvar {

// Whether dados is what the engineer last answered for the note.
bool contribuicaoJaRespondida(const QString& idNota, const QJsonObject& dados);

// Remembers dados as answered for the note; false, with erro, when the file
// cannot be written.
bool registrarContribuicao(const QString& idNota, const QJsonObject& dados, QString* erro = nullptr);

// Forgets the note's answer when it is still dados (what the engineer let go
// did not arrive), so that the next save puts it again. A later version
// already remembered stays.
void esquecerContribuicao(const QString& idNota, const QJsonObject& dados);

} // namespace Zelvar
