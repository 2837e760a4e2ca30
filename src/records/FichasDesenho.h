#pragma once

#include <QString>

#include "records/Documentos.h"

class QuarvelDesenho;

// What the module keeps about one project lives in the drawing, so it travels
// with the drawing file: the project identifier in the block "zelvarProjeto"
// and the record cards in the block "zelvarDocumentos". Every function takes
// a drawing that may be null and then does nothing or returns the empty result.
namespace Zelvar {

// The drawing's project identifier, created and stored on first use.
QString imovelDoDesenho(QuarvelDesenho* desenho);
// The identifier already stored, without creating one: empty when none is
// stored yet or without a drawing. It tells one open drawing from another.
QString imovelGuardado(const QuarvelDesenho* desenho);

// Replaces the block "zelvarDocumentos" with the cards.
void gravarFichas(QuarvelDesenho* desenho, const FichasDoDesenho& fichas);

// The cards stored in the drawing; the property card always has papel 0 and
// the title "Imóvel".
FichasDoDesenho lerFichas(QuarvelDesenho* desenho);

// Brings a stored card up to date with one just built from a host row: the
// host's values win, and a changed value is no longer accepted.
void juntar(Ficha& guardada, const Ficha& nova);

// The stored cards merged with the host's identification block, owner rows
// and neighbour segments: one card per row, in row order, then the stored
// cards no row took, detached (indiceGeo -1). No card is ever lost or
// repeated. Nothing is written to the drawing.
FichasDoDesenho fichasAtualizadas(QuarvelDesenho* desenho);

} // namespace Zelvar
