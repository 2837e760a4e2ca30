#pragma once

#include "registry_rules/Cartorio.h"

#include <QString>

#include <vector>

// The saved return notes: one file per note in the folder "devolutivas" of
// the data folder, marked "QuarvelZelvarDevolutiva". Nothing is kept in
// memory; a listed note is a copy that changes on disk only through a save.
namespace Zelvar {

// Every saved note, newest identifier first; files of another kind or
// damaged ones are left out.
std::vector<NotaDevolutiva> notas();

// The requirements not yet resolved over every saved note: the sum of
// pendentes() over notas(), read from the same files without building the
// notes.
int exigenciasAbertas();

// Saves the note and returns true once its file is in place. A note without
// an identifier first receives one, kept even when the save fails. On
// failure, or when a damaged file was kept aside, erro receives the text.
bool gravarNota(NotaDevolutiva& nota, QString* erro = nullptr);

// Deletes the note's file; false, with erro, when there is no note file of
// that identifier or it cannot be removed. Does not ask: the caller does.
bool apagarNota(const QString& id, QString* erro = nullptr);

} // namespace Zelvar
