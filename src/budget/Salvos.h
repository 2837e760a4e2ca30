#pragma once

#include "budget/Orcamento.h"

#include <QDate>
#include <QString>

#include <vector>

// What the list of saved budgets shows of each one and how a saved budget
// becomes the start of a new one.
namespace Zelvar {

// "Fechado em dd/MM/yyyy" for a closed budget whatever its validity;
// otherwise "Vencido" once data plus validadeDias days is before hoje,
// else "Em aberto".
QString situacaoOrcamento(const Orcamento& orcamento, const QDate& hoje);

// A fresh open budget from a saved one: no identifier, no number, dated
// hoje, not closed, no real field time and no agreed price; client,
// property, boundaries, criteria, profile, type, team, adjustments and
// proposal texts are kept.
Orcamento duplicarOrcamento(Orcamento orcamento, const QDate& hoje);

} // namespace Zelvar

namespace Zelvar {

// The text of a saved budget in the planned-versus-actual list:
// "<número> <dd/MM/yyyy> — <imóvel, else cliente>", then " · fechado" for a
// closed one. An empty number leaves the leading blank.
QString rotuloRealPrevisto(const Orcamento& orcamento);

// One row of the yields table: the item, the region's value today, the
// proposed one, and whether the proposal stands out (it differs and the
// suggestion holds).
struct LinhaRealPrevisto
{
    QString item;
    QString hoje;
    QString proposto;
    bool destacar = false;
};
// Five rows of hours per km by boundary type, then "Marco (min)", never
// highlighted.
std::vector<LinhaRealPrevisto> linhasRealPrevisto(const AjusteRendimentos& ajuste);

// Every profile named regiao takes the suggested yields; the count of
// profiles changed.
int ajustarPerfisDaRegiao(std::vector<PerfilRegiao>& perfis, const QString& regiao, const AjusteRendimentos& ajuste);

} // namespace Zelvar
