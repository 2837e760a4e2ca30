#pragma once

#include <QString>

// The file "contribuicoes.json" of the data folder, the collective bank's
// part that is not a note's: the secret its keys are made with ("sal"), and
// the notes answered before requirements had keys ("notas": {id: digest of
// what the note would then give}), of which only the ids still count. What
// each requirement gave the bank is kept in its note.
namespace Zelvar {

// The secret of this data folder that the bank's keys are made with,
// created (random) and stored the first time it is asked for; empty, with
// erro, when it cannot be stored, since a secret not kept would give the
// same requirement another key the next time. Never shown.
QString salDoBancoColetivo(QString* erro = nullptr);

// Whether the note was put to the engineer before requirements had keys.
bool respondidaSemChaves(const QString& idNota);

} // namespace Zelvar
