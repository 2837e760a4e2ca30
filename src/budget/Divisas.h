#pragma once

#include "budget/Orcamento.h"

#include "QuarvelDesenho.h"

#include <QColor>
#include <QJsonArray>
#include <QPointF>
#include <QString>

#include <vector>

// The boundary sections of a budget as the editor meets them in the
// drawing: their colours, the monuments a fence gets, the ring the user
// picked, the vertex nearest a click, the markers of a division and the
// sections it cuts. Drawing coordinates in metres.
namespace Zelvar {

// The budget's working layer and the colour it is made with; every
// temporary highlight of the boundaries but a section's uses it too.
inline const QString kCamadaOrcamento = QStringLiteral("ZELVAR - ORÇAMENTO");
QColor corDoOrcamento(); // (200, 60, 160)

// The colour a section of that type is drawn and highlighted in; an unknown
// value takes the colour of "Outro".
QColor corDoTrecho(TipoTrecho tipo);

// Monuments of a fence of that length: length / 1000 × the profile's
// monuments per km, to the nearest whole number, halves away from zero.
int marcosDaCerca(double comprimento, double marcosPorKm);

// The ring of a picked polygon: a closing point that repeats the first
// (within Qt's fuzzy comparison) is dropped when 4 or more points came;
// fewer than 3 points give an empty ring.
std::vector<QPointF> anelEscolhido(const std::vector<QPointF>& pontos);

// The index of the ring's vertex nearest p, the first of equally near ones;
// -1 for an empty ring.
int verticeMaisProximo(const std::vector<QPointF>& anel, const QPointF& p);

// What a division shows after each pick: the ring as stored (not closed),
// then a square around each cut vertex, in the cuts' order, of half side
// max(open chain length / 300, 2 m).
std::vector<std::vector<QPointF>> contornosDaDivisao(const std::vector<QPointF>& anel, const std::vector<int>& cortes);

// A fence section measured or drawn in the drawing ("desenho"), with the
// monument rule applied.
Trecho trechoDoDesenho(const std::vector<QPointF>& pontos, double marcosPorKm);

// One row of the drawing's neighbours table placed on the drawing.
struct DivisaDoDesenho
{
    QPointF de;
    QPointF ate;
    VizinhoDoTrecho vizinho;
};

// The rows of the drawing's neighbours table whose two vertices ("deCodigo",
// "ateCodigo") are among the drawing's points, in the table's order. A row
// of "divisaTipo" 2 is public and named by its "viaNome" when it has one;
// each neighbour keeps the row's "cpf" and whether its "imovelTipo" 2 makes
// it a possession.
std::vector<DivisaDoDesenho> divisasDoDesenho(const QJsonArray& confrontantes, const std::vector<QuarvelPonto>& pontos);

// The sections of the ring cut at the picked vertices ("polígono"): the
// pieces follow the ring, whatever order the cuts came in. Each piece
// learns the neighbours of the rows that run along it: a row runs from the
// ring's vertex at its first point (within 0,1 m) to the one at its second,
// the way round that meets no other row's vertex. A piece whose neighbours
// are all public is a public section.
std::vector<Trecho> trechosDosCortes(const std::vector<QPointF>& anel, const std::vector<int>& cortes,
                                     double marcosPorKm, const std::vector<DivisaDoDesenho>& divisas = {});

// The status line after a polygon became the budget's.
QString textoDoImovel(const std::vector<QPointF>& anel);

// The 120 m square shown around a typed coordinate, in UTM metres.
std::vector<QPointF> quadradoDaCoordenada(const QPointF& utm);

} // namespace Zelvar
