#include "service/ui/ZelvarUi.h"

#include <QPointF>

#include <cmath>
#include <vector>

#include "QuarvelDesenho.h"
#include "QuarvelHost.h"
#include "registry_rules/Cartorio.h"

namespace Zelvar {

namespace {

// A circle of radius 6 m in steps of 10°, closed: 37 points, the last on the first.
std::vector<QPointF> anelEm(double x, double y)
{
    constexpr double raio = 6.0;
    constexpr double passo = M_PI / 18.0;
    std::vector<QPointF> anel;
    anel.reserve(37);
    for (int k = 0; k <= 36; ++k)
        anel.emplace_back(x + raio * std::cos(k * passo), y + raio * std::sin(k * passo));
    return anel;
}

} // namespace

bool mostrarVertice(QuarvelHost* host, const QString& codigo)
{
    QuarvelDesenho* desenho = host ? host->desenhoAtual() : nullptr;
    if (!desenho)
        return false;
    const QString alvo = formaDoVertice(codigo);
    // An empty code would pick whichever point happens to have no name.
    if (alvo.isEmpty())
        return false;
    for (const QuarvelPonto& p : desenho->lerPontos()) {
        if (formaDoVertice(p.nome) != alvo)
            continue;
        desenho->destacar({anelEm(p.x, p.y)}, QColor(220, 40, 40), true);
        host->mostrarMensagem(QStringLiteral("Zelvar \u2014 vértice %1 destacado no desenho.").arg(p.nome));
        return true;
    }
    return false;
}

} // namespace Zelvar
