#include "reconstitution/ReconstituicaoInterno.h"

#include "budget/Orcamento.h"

#include <algorithm>
#include <cmath>

namespace Zelvar {

namespace {

constexpr double kLonge = 1e300; // the search starts farther than any point
constexpr size_t kNenhuma = size_t(-1);

// Distance from p to the edge a-b and its nearest point q. Both searches
// below measure through this one function, so that they find the same
// distances to the last bit.
inline double distanciaAoSegmento(const QPointF& p, const QPointF& a, const QPointF& b, QPointF* q)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double d2 = dx * dx + dy * dy;
    double t = 0;
    if (d2 > 0) {
        t = ((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / d2;
        if (t < 0)
            t = 0;
    }
    if (t > 1)
        t = 1;
    *q = QPointF(a.x() + t * dx, a.y() + t * dy);
    const double ex = p.x() - q->x();
    const double ey = p.y() - q->y();
    return std::sqrt(ex * ex + ey * ey);
}

} // namespace

double distanciaAoAnel(const QPointF& p, const std::vector<QPointF>& anel, QPointF* maisProximo)
{
    double melhor = kLonge;
    QPointF ponto(0, 0);
    const size_t n = anel.size();
    for (size_t i = 0; i < n; ++i) {
        QPointF q;
        const double d = distanciaAoSegmento(p, anel[i], anel[(i + 1) % n], &q);
        if (d < melhor) {
            melhor = d;
            ponto = q;
        }
    }
    if (maisProximo)
        *maisProximo = ponto;
    return melhor;
}

double areaAnel(const std::vector<QPointF>& anel)
{
    return areaDe(anel);
}

// ---- The ring in a tree of boxes ----
//
// Edges are grouped in ring order: a surveyed perimeter runs on, so
// consecutive edges lie together and their boxes stay small without any
// sorting. A query descends nearer box first and leaves out every box
// farther than the best distance found so far. Rounding may make a measured
// distance fall a hair below its box's true distance, so a box is left out
// only beyond a margin far above that rounding; equally near edges are then
// all measured and the first of them kept, as the plain scan does.

IndiceAnel::IndiceAnel(const std::vector<QPointF>& anel) : anel(anel)
{
    const size_t n = anel.size();
    for (const QPointF& v : anel) {
        finito = finito && std::isfinite(v.x()) && std::isfinite(v.y());
        grandeza = std::max({grandeza, std::abs(v.x()), std::abs(v.y())});
    }
    if (n == 0 || !finito)
        return;
    std::vector<Caixa> folhas((n + kArestasPorFolha - 1) / kArestasPorFolha);
    for (size_t f = 0; f < folhas.size(); ++f) {
        const QPointF& primeiro = anel[f * kArestasPorFolha];
        Caixa c{primeiro.x(), primeiro.y(), primeiro.x(), primeiro.y()};
        const size_t fim = std::min(n, (f + 1) * kArestasPorFolha);
        for (size_t i = f * kArestasPorFolha; i < fim; ++i) {
            const QPointF& b = anel[(i + 1) % n]; // the edge's start is the previous edge's end
            c = {std::min(c.x0, b.x()), std::min(c.y0, b.y()), std::max(c.x1, b.x()), std::max(c.y1, b.y())};
        }
        folhas[f] = c;
    }
    niveis.push_back(std::move(folhas));
    while (niveis.back().size() > 1) {
        const std::vector<Caixa>& baixo = niveis.back();
        std::vector<Caixa> cima((baixo.size() + 1) / 2);
        for (size_t k = 0; k < cima.size(); ++k) {
            const Caixa& a = baixo[2 * k];
            const Caixa& b = 2 * k + 1 < baixo.size() ? baixo[2 * k + 1] : a;
            cima[k] = {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
        }
        niveis.push_back(std::move(cima));
    }
}

double IndiceAnel::distanciaSemIndice(const QPointF& p, QPointF* maisProximo) const
{
    return distanciaAoAnel(p, anel, maisProximo);
}

double IndiceAnel::distancia(const QPointF& p, QPointF* maisProximo) const
{
    if (niveis.empty())
        return distanciaSemIndice(p, maisProximo);
    const size_t n = anel.size();
    const double px = p.x();
    const double py = p.y();
    const auto distanciaCaixa = [px, py](const Caixa& c) {
        const double dx = px < c.x0 ? c.x0 - px : (px > c.x1 ? px - c.x1 : 0);
        const double dy = py < c.y0 ? c.y0 - py : (py > c.y1 ? py - c.y1 : 0);
        return std::sqrt(dx * dx + dy * dy);
    };
    // Far above the few units in the last place that rounding costs a
    // distance at these coordinates, far below anything a survey measures.
    const double escalaErro = 1e-12 * (grandeza + std::abs(px) + std::abs(py));
    double melhor = kLonge;
    size_t melhorAresta = kNenhuma;
    QPointF ponto(0, 0);
    double limite = melhor + escalaErro + 1e-12 * melhor;

    struct Pendente
    {
        size_t nivel, indice;
        double distancia;
    };
    // Each level halves the one below, so the boxes of a ring of size_t
    // edges stand on at most 65 levels. A pop pushes at most the two boxes
    // under it, the nearer on top and popped next, so the stack holds at most
    // one waiting sibling per level besides the pair just pushed: at most 66
    // entries.
    Pendente pilha[2 * 64];
    size_t topo = 0;
    pilha[topo++] = {niveis.size() - 1, 0, distanciaCaixa(niveis.back()[0])};
    while (topo > 0) {
        const Pendente atual = pilha[--topo];
        if (atual.distancia > limite)
            continue;
        if (atual.nivel == 0) {
            const size_t fim = std::min(n, (atual.indice + 1) * kArestasPorFolha);
            for (size_t i = atual.indice * kArestasPorFolha; i < fim; ++i) {
                QPointF q;
                const double d = distanciaAoSegmento(p, anel[i], anel[(i + 1) % n], &q);
                if (d < melhor || (d == melhor && melhorAresta != kNenhuma && i < melhorAresta)) {
                    melhor = d;
                    melhorAresta = i;
                    ponto = q;
                    limite = melhor + escalaErro + 1e-12 * melhor;
                }
            }
            continue;
        }
        const std::vector<Caixa>& baixo = niveis[atual.nivel - 1];
        const size_t a = 2 * atual.indice;
        const size_t b = a + 1;
        const double da = distanciaCaixa(baixo[a]);
        if (b < baixo.size()) {
            const double db = distanciaCaixa(baixo[b]);
            // the nearer child on top, looked at first
            if (db < da) {
                pilha[topo++] = {atual.nivel - 1, a, da};
                pilha[topo++] = {atual.nivel - 1, b, db};
            } else {
                pilha[topo++] = {atual.nivel - 1, b, db};
                pilha[topo++] = {atual.nivel - 1, a, da};
            }
        } else {
            pilha[topo++] = {atual.nivel - 1, a, da};
        }
    }
    if (maisProximo)
        *maisProximo = ponto;
    return melhor;
}

} // namespace Zelvar
