#pragma once

#include <QDate>
#include <QString>
#include <vector>

#include "records/Documentos.h"
#include "registry_rules/Cartorio.h"

class QuarvelHost;

// What is still open: the data of the open drawing's record cards that are
// yellow or red and count, and the requirements of the stored return notes
// not yet resolved. The module's menu shows their number each time it
// opens; the pending-items window lists them. Nothing is cached: each call
// reads the drawing, the settings and every stored note again.
namespace Zelvar {

// One pending datum and the card it is on: "Imóvel", "Proprietário · "
// or "Confrontante · " followed by the card's title.
struct DadoPendente
{
    QString onde;
    AvaliacaoDado dado;
};

// One requirement not yet resolved and its note: "Nota devolutiva · "
// followed by "prenotação " and the protocol number, or by the office
// when the note has no protocol number.
struct ExigenciaPendente
{
    QString onde;
    Exigencia exigencia;
};

// The pending data of the cards: the property card's (only when it has a
// document or a confirmed value), then every owner's, then every
// neighbour's, each in the evaluation's order; a datum is pending when it is
// not green and counts. A card whose person left the host's table
// (foraDaTabela) has nothing pending: it is nobody of this property.
std::vector<DadoPendente> pendentesDasFichas(const FichasDoDesenho& fichas, const Regras& regras, const QDate& hoje);

// The same for the open drawing's cards brought up to date with the host's
// tables, with the rules of the settings and today's date; empty without a
// drawing.
std::vector<DadoPendente> pendentesDoDesenho(QuarvelHost* host);

// The open requirements of the notes, note by note in the order given and,
// within a note, in its order.
std::vector<ExigenciaPendente> exigenciasPendentes(const std::vector<NotaDevolutiva>& notas);

// The number on the menu entry: the drawing's pending data plus the open
// requirements of every stored note. Without a drawing, only the latter.
int contarPendentes(QuarvelHost* host);

} // namespace Zelvar
