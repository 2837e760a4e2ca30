#include "budget/Divisas.h"

#include "budget/TextosBr.h"

#include <cmath>

namespace Zelvar {

QColor corDoOrcamento()
{
    return QColor(200, 60, 160);
}

QColor corDoTrecho(TipoTrecho tipo)
{
    switch (tipo) {
    case TipoTrecho::Corrego:
        return QColor(42, 120, 214);
    case TipoTrecho::Cerca:
        return QColor(160, 100, 40);
    case TipoTrecho::Estrada:
        return QColor(120, 120, 120);
    case TipoTrecho::ParedeSigef:
        return QColor(46, 140, 80);
    default:
        return corDoOrcamento();
    }
}

int marcosDaCerca(double comprimento, double marcosPorKm)
{
    const double marcos = std::round(comprimento / 1000 * marcosPorKm);
    return std::isfinite(marcos) ? int(marcos) : 0;
}

std::vector<QPointF> anelEscolhido(const std::vector<QPointF>& pontos)
{
    if (pontos.size() < 3)
        return {};
    std::vector<QPointF> anel = pontos;
    if (anel.size() >= 4 && anel.back() == anel.front())
        anel.pop_back();
    return anel;
}

int verticeMaisProximo(const std::vector<QPointF>& anel, const QPointF& p)
{
    double melhor = 1e300;
    int indice = -1;
    for (size_t i = 0; i < anel.size(); ++i) {
        const double d = std::hypot(anel[i].x() - p.x(), anel[i].y() - p.y());
        if (d < melhor) {
            melhor = d;
            indice = int(i);
        }
    }
    return indice;
}

std::vector<std::vector<QPointF>> contornosDaDivisao(const std::vector<QPointF>& anel, const std::vector<int>& cortes)
{
    std::vector<std::vector<QPointF>> contornos{anel};
    const double s = std::max(comprimentoDe(anel) / 300, 2.0);
    for (int i : cortes) {
        if (i < 0 || i >= int(anel.size()))
            continue;
        const double x = anel[size_t(i)].x();
        const double y = anel[size_t(i)].y();
        contornos.push_back({{x - s, y - s}, {x + s, y - s}, {x + s, y + s}, {x - s, y + s}});
    }
    return contornos;
}

Trecho trechoDoDesenho(const std::vector<QPointF>& pontos, double marcosPorKm)
{
    Trecho t;
    t.comprimento = comprimentoDe(pontos);
    t.marcos = marcosDaCerca(t.comprimento, marcosPorKm);
    t.origem = QStringLiteral("desenho");
    t.geometria = pontos;
    return t;
}

std::vector<Trecho> trechosDosCortes(const std::vector<QPointF>& anel, const std::vector<int>& cortes,
                                     double marcosPorKm)
{
    std::vector<Trecho> trechos;
    for (const std::vector<QPointF>& peca : dividirAnel(anel, cortes)) {
        Trecho t = trechoDoDesenho(peca, marcosPorKm);
        t.origem = QStringLiteral("polígono");
        trechos.push_back(std::move(t));
    }
    return trechos;
}

QString textoDoImovel(const std::vector<QPointF>& anel)
{
    double perimetro = comprimentoDe(anel);
    if (anel.size() > 1)
        perimetro += std::hypot(anel.front().x() - anel.back().x(), anel.front().y() - anel.back().y());
    return QStringLiteral("Imóvel: %1 ha, perímetro %2 m. Use \"Dividir em trechos\" para separar as divisas.")
        .arg(numero(areaDe(anel) / 10000, 2), numero(perimetro, 0));
}

std::vector<QPointF> quadradoDaCoordenada(const QPointF& utm)
{
    const double e = utm.x();
    const double n = utm.y();
    return {{e - 60, n - 60}, {e + 60, n - 60}, {e + 60, n + 60}, {e - 60, n + 60}};
}

} // namespace Zelvar
