#pragma once

#include "budget/Orcamento.h"

#include <QString>

#include <vector>

// The saved budgets: one file per budget in the folder "orcamentos" of the
// data folder, marked "QuarvelZelvarOrcamento". Nothing is kept in memory;
// a listed budget is a copy that changes on disk only through a save.
namespace Zelvar {

// Every saved budget, newest identifier first; none when the folder holds
// no budget file. Files of another kind or damaged ones are left out.
std::vector<Orcamento> orcamentos();

// The saved budget of that identifier, read from its own file; a default
// budget (no identifier) when none is stored under it.
Orcamento orcamentoGuardado(const QString& id);

// Saves the budget and returns true once its file is in place. A budget
// without an identifier first receives one, written into orcamento even
// when the save fails, so the next save replaces the same file. On failure,
// or when a damaged file was kept aside, erro receives the text to show.
bool gravarOrcamento(Orcamento& orcamento, QString* erro = nullptr);

// Deletes the budget's file; false, with erro, when there is no budget file
// of that identifier or it cannot be removed. Does not ask: the caller does.
bool apagarOrcamento(const QString& id, QString* erro = nullptr);

} // namespace Zelvar
