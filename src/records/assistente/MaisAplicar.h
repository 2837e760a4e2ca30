#pragma once

// A reading of the online service folded into a wizard card. Code in
// records/assistente/MaisAplicar.cpp.

#include "records/Vagas.h"
#include "records/assistente/LeituraDoDocumento.h"

// Read values go to the holders' lidos and never replace a given value;
// what the reading lacks, or read mistyped, adds nothing.
namespace Zelvar {

// A whole deed or a neighbour's final excerpt: deed number and CNS when the
// card has none, holders matched by name (appended up to 20 on the owners
// card, 10 on a neighbour card), the deed's facts and its own analysis.
void aplicarMatricula(Cartao& cartao, const LeituraDoDocumento& leitura);
// An identity document of holder titular, or of its spouse (the values go
// under the spouse keys). Missing holders up to titular are appended.
void aplicarIdentidade(Cartao& cartao, int titular, bool conjuge, const LeituraDoDocumento& leitura);
// What aplicarIdentidade gave the holder (or its spouse) of that reading
// taken back: each value still as the reading gave it leaves.
void retirarIdentidade(Cartao& cartao, int titular, bool conjuge, const LeituraDoDocumento& leitura);
// A marriage certificate of holder titular: wedding date, regime (from the
// certificate, else by the wedding date), pact, spouse, annotations.
void aplicarCasamento(Cartao& cartao, int titular, const LeituraDoDocumento& leitura);

} // namespace Zelvar
