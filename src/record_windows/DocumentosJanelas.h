#pragma once

#include "records/Documentos.h"

class QuarvelHost;

// The record-card windows: the property's and owners' cards, or the
// neighbours' cards, of the open drawing, each datum green, yellow or red,
// with their documents. Each opener builds its window with the host's main
// window as parent, hands it to QuarvelHost::mostrarJanela and returns at
// once; the window deletes itself when closed. Without an open drawing the
// host's warning box says so and no window opens.
namespace Zelvar {

// The property card and the owner cards.
void abrirDocumentosProprietarios(QuarvelHost* host);
// The neighbour cards.
void abrirDocumentosConfrontantes(QuarvelHost* host);
// The window of that role: Detentor (owners) or Confrontante (neighbours).
void abrirFichas(QuarvelHost* host, Papel papel);

// The office's document bank (DOCUMENTOS): every stored version of a deed
// certificate, CCIR, ITR or CAR by state, comarca, registry office and
// number, with a filter, the details of a version, and adding, opening and
// removing versions. It needs no drawing.
void abrirBancoDocumentos(QuarvelHost* host);

} // namespace Zelvar
