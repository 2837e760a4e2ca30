/*
 * Derives the state and the list text of a saved budget from its own fields, strips a copy down to
 * a new open budget, and turns suggested yields into table rows and new profile values. The
 * current day comes in as a parameter where it is needed, so nothing here reads the clock. Only
 * the last function changes an object of its caller.
 */
#include "budget/Salvos.h"

#include "budget/TextosBr.h"

namespace Zelvar {

QString situacaoOrcamento(const Orcamento& orcamento, const QDate& hoje)
{
    if (orcamento.fechado)
        return QStringLiteral("Fechado em %1").arg(orcamento.dataFechamento.toString(QStringLiteral("dd/MM/yyyy")));
    // The last day still counts: a budget of 01/03 with 15 days is open on 16/03 and expired on
    // 17/03.
    if (orcamento.data.addDays(orcamento.validadeDias) < hoje)
        return QStringLiteral("Vencido");
    return QStringLiteral("Em aberto");
}

Orcamento duplicarOrcamento(Orcamento orcamento, const QDate& hoje)
{
    orcamento.id.clear();
    orcamento.numero.clear();
    orcamento.data = hoje;
    orcamento.fechado = false;
    orcamento.dataFechamento = QDate();
    orcamento.horasRastreioReal = 0;
    orcamento.diasCampoReal = 0;
    orcamento.precoCombinado = 0;
    return orcamento;
}

} // namespace Zelvar

namespace Zelvar {

QString rotuloRealPrevisto(const Orcamento& orcamento)
{
    // One arg call fills the four places together, so a "%1" inside a property's name stays plain
    // text.
    return QStringLiteral("%1 %2 \u2014 %3%4")
        .arg(orcamento.numero, orcamento.data.toString(QStringLiteral("dd/MM/yyyy")),
             orcamento.imovel.isEmpty() ? orcamento.cliente : orcamento.imovel,
             orcamento.fechado ? QStringLiteral(" · fechado") : QString());
}

std::vector<LinhaRealPrevisto> linhasRealPrevisto(const AjusteRendimentos& ajuste)
{
    std::vector<LinhaRealPrevisto> linhas;
    for (int i = 0; i < kTiposTrecho; ++i) {
        const double hoje = ajuste.horasAtuais[i];
        const double proposto = ajuste.horasSugeridas[i];
        linhas.push_back({nomeTipoTrecho(static_cast<TipoTrecho>(i)) + QStringLiteral(" (por km)"), horas(hoje),
                          horas(proposto), ajuste.ok && proposto != hoje});
    }
    linhas.push_back(
        {QStringLiteral("Marco (min)"), numero(ajuste.minutosAtual, 0), numero(ajuste.minutosSugerido, 0), false});
    return linhas;
}

int ajustarPerfisDaRegiao(std::vector<PerfilRegiao>& perfis, const QString& regiao, const AjusteRendimentos& ajuste)
{
    int ajustados = 0;
    for (PerfilRegiao& p : perfis) {
        // The match is exact, and the loop goes on after a hit because several profiles may share
        // the name.
        if (p.nome != regiao)
            continue;
        p.horasPorKm = ajuste.horasSugeridas;
        p.minutosPorMarco = ajuste.minutosSugerido;
        ++ajustados;
    }
    return ajustados;
}

} // namespace Zelvar
