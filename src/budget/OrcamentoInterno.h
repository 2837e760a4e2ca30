#pragma once

#include "budget/Orcamento.h"

// Helpers that several files of the budget unit share; no other unit
// includes this header.
namespace Zelvar {

// A boundary type's value clamped to the known types, so that a stored or
// hand-edited value never indexes past the per-type arrays.
int tipoDentro(int t);

} // namespace Zelvar
