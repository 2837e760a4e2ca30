#pragma once

#include <QJsonObject>
#include <QString>

// What each note last gave the collective bank of requirements. A note is
// saved many times while its requirements are answered; the bank counts
// what each office asks, so it must receive each version of a note once.
// The file "contribuicoes.json" of the data folder keeps, per note id, the
// SHA-256 of the data last sent ({"notas": {id: hex digest}}).
namespace Zelvar {

// Whether dados (the "contribuir" data) is what was last sent for the note.
bool contribuicaoJaEnviada(const QString& idNota, const QJsonObject& dados);

// Remembers dados as sent for the note; false, with erro, when the file
// cannot be written.
bool registrarContribuicao(const QString& idNota, const QJsonObject& dados, QString* erro = nullptr);

// Forgets the note's contribution when it is still dados (its sending
// failed), so that the next save sends it again. A later version already
// remembered stays.
void esquecerContribuicao(const QString& idNota, const QJsonObject& dados);

} // namespace Zelvar
