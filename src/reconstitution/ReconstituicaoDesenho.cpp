#include "reconstitution/EstadoReconstituicao.h"

#include <cmath>

#include "budget/TextosBr.h"

// The surveyed ring and start vertex the window is given by the host's
// picks, the metres of its course table, and what a run draws and shows.

namespace Zelvar {

// ---- The surveyed perimeter and the start vertex ----

std::vector<QPointF> anelDoLevantamento(const std::vector<QPointF>& pontos)
{
    return anelEscolhido(pontos); // the budget's picked polygon: the same rule
}

QPointF partidaNoAnel(const std::vector<QPointF>& anel, const QPointF& partida, bool temPartida)
{
    if (anel.empty())
        return partida;
    if (!temPartida)
        return anel.front();
    // The deed starts on a vertex of the survey: a start picked on an
    // earlier perimeter is brought onto the new one.
    return anel[size_t(verticeMaisProximo(anel, partida))];
}

QString textoDoLevantamento(const std::vector<QPointF>& anel, const QPointF& partida)
{
    if (anel.size() < 3)
        return QStringLiteral("perímetro não escolhido");
    return QStringLiteral("perímetro: %1 vértices, %2 ha · partida E %3 N %4")
        .arg(QString::number(anel.size()), numero(areaAnel(anel) / 10000, 4), numero(partida.x(), 2),
             numero(partida.y(), 2));
}

// ---- The course table ----

MetrosDaLinha metrosDaLinha(const Lance& lance, double braca)
{
    MetrosDaLinha m;
    if (lance.semMedida) {
        m.semMedida = true;
        return m;
    }
    const double metros = metrosDe(lance.distancia, lance.unidade, braca);
    const double azimute = azimuteDoRumo(lance.rumo);
    m.metros = std::isnan(metros) ? QStringLiteral("unidade?") : numero(metros, 2);
    m.rumoIlegivel = std::isnan(azimute) && !lance.rumo.isEmpty();
    m.dica = std::isnan(azimute) ? QStringLiteral("rumo não reconhecido")
                                 : QStringLiteral("azimute %1").arg(formatarAzimute(azimute));
    return m;
}

// ---- A run in the drawing and in the window ----

DesenhoDaReconstituicao desenhoDaReconstituicao(const ResultadoReconstituicao& r, const QString& camada,
                                                const QColor& cor, const QString& camadaFechamento,
                                                const QColor& corFechamento)
{
    DesenhoDaReconstituicao d;
    for (const ResultadoLance& l : r.lances) {
        if (!l.tracado)
            continue;
        QuarvelLinha linha;
        linha.pontos = {l.inicio, l.fim};
        linha.camada = camada;
        linha.cor = cor;
        linha.traco = 2; // dashed: a study, not a boundary
        d.linhas.push_back(linha);
    }
    if (r.erroFechamento > 0.01 && !r.poligono.empty()) {
        QuarvelLinha fecho;
        fecho.pontos = {r.poligono.back(), r.poligono.front()};
        fecho.camada = camadaFechamento;
        fecho.cor = corFechamento;
        fecho.traco = 3; // dotted
        d.linhas.push_back(fecho);
    }
    // Vertex i ends course i; every course gets its label, L1 to Ln.
    for (size_t i = 1; i < r.poligono.size(); ++i) {
        QuarvelTexto t;
        t.texto = QStringLiteral("L%1").arg(i);
        t.posicao = r.poligono[i];
        t.camada = camada;
        t.cor = cor;
        d.textos.push_back(t);
    }
    return d;
}

QString resumoDaReconstituicao(const ResultadoReconstituicao& r, bool escalaMarcada, const CoresDasSituacoes& cores)
{
    const QString precisao = r.precisao > 0 ? QStringLiteral("1:") + numero(r.precisao, 0) : QStringLiteral("fecha");
    const QString escala = escalaMarcada ? QStringLiteral(" · escala %1").arg(numero(r.escala, 5)) : QString();
    const QString areaMatricula =
        r.areaMatriculaHa > 0 ? numero(r.areaMatriculaHa, 4) + QStringLiteral(" ha") : QStringLiteral("—");
    return QStringLiteral("Fechamento <b>%1 m</b> (precisão %2) · perímetro %3 m · giro total %4° (encaixe %5°)%6<br>"
                          "Área: matrícula %7 · descrição <b>%8 ha</b> · levantamento <b>%9 ha</b><br>"
                          "Desvio médio %10 m, máximo %11 m · <span style='color:%12'>%13 coincidem</span> · "
                          "<span style='color:%14'>%15 atenção</span> · <span style='color:%16'>%17 divergem</span> · "
                          "%18 sem medida")
        .arg(numero(r.erroFechamento, 2), precisao, numero(r.perimetro, 2), numero(r.giroTotal, 3),
             numero(r.giroEncaixe, 3), escala, areaMatricula, numero(r.areaDescricaoHa, 4),
             numero(r.areaLevantamentoHa, 4))
        .arg(numero(r.desvioMedio, 2), numero(r.desvioMaximo, 2), cores.coincide)
        .arg(r.coincidem)
        .arg(cores.atencao)
        .arg(r.atencao)
        .arg(cores.diverge)
        .arg(r.divergem)
        .arg(r.semMedida);
}

QStringList celulasDoDesvio(const ResultadoLance& l)
{
    return {QStringLiteral("L%1").arg(l.numero),
            l.tracado ? formatarAzimute(l.azimute) : l.observacao,
            l.tracado ? numero(l.metros, 2) : QString(),
            numero(l.desvioInicio, 2),
            numero(l.desvioFim, 2),
            nomeSituacao(l.situacao)};
}

} // namespace Zelvar
