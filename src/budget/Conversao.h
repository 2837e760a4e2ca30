#pragma once

#include "budget/Orcamento.h"
#include "records/Documentos.h"

#include "QuarvelDesenho.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <vector>

// Where a budget ends: the field list of the neighbours whose documents the
// team collects, and the start of the project once the client accepted.
// No window and no drawing here: the editor writes what these give.
namespace Zelvar {

// The neighbours' field list as the bytes of a CSV file for spreadsheets:
// UTF-8 with its byte-order mark, ";" between fields, CR LF after every
// line, the header, then for each section with a non-certified neighbour
// (numbered by its place among all sections) one line per neighbour the
// drawing puts along it, or one with the section's own name when the
// drawing puts none. Each neighbour is asked what its record card asks
// (dadosDaFicha): a person the personal data and the deed or possession, a
// company its CNPJ, articles of association and legal representative, a
// possession no deed, a public neighbour (a way, a river) only its name.
// A field holding
// ";", a double quote or a line break is quoted with its quotes doubled
// (RFC 4180); one starting with "=", "+", "-" or "@" is kept as text by a
// leading apostrophe, so a spreadsheet never runs a name as a formula.
QByteArray listaDeCampoCsv(const Orcamento& o);

// The guide layer of the planned sections.
inline const QString kCamadaPrevista = QStringLiteral("ZELVAR - PERÍMETRO PREVISTO");

// What converting a closed budget writes into the drawing.
struct ConversaoEmProjeto
{
    // The drawing's "zelvarProjeto" block: its keys kept, "orcamento" the
    // whole budget, "imovel" the budget's id only when the drawing had no
    // project id (notes and bank records already point to one).
    QJsonObject projeto;
    // One dashed line per section of 2 or more points, in its colour, on
    // kCamadaPrevista.
    std::vector<QuarvelLinha> guias;
    // The cards with one new neighbour card per named, non-public
    // neighbour not already carded (names compared in normal form), and the
    // property's name and municipality where the card had none.
    FichasDoDesenho fichas;
    int fichasNovas = 0;
};
ConversaoEmProjeto conversaoEmProjeto(const Orcamento& o, QJsonObject projeto, FichasDoDesenho fichas);

} // namespace Zelvar
