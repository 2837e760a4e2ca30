#pragma once

#include "reconstitution/Reconstituicao.h"

// What the reconstitution does inside, declared so that its tests can hold
// it against the plain definitions and against outside programs. Bearings,
// angles and old units are in reconstitution/Rumos.cpp, the ring and its
// index in reconstitution/Anel.cpp, the traverse and its fit in
// reconstitution/Encaixe.cpp.
namespace Zelvar {

// The angle in degrees brought into 0 up to below 360.
double reduzir360(double graus);

// The surveyed ring's edges in a tree of boxes, for the nearest point of
// many points: the fit asks it for every traverse vertex in every
// iteration. distancia gives exactly what distanciaAoAnel gives, nearest
// point included (the first edge among equally near ones).
class IndiceAnel
{
public:
    explicit IndiceAnel(const std::vector<QPointF>& anel);
    double distancia(const QPointF& p, QPointF* maisProximo = nullptr) const;

private:
    struct Caixa
    {
        double x0, y0, x1, y1;
    };
    static constexpr size_t kArestasPorFolha = 8;

    double distanciaSemIndice(const QPointF& p, QPointF* maisProximo) const;

    std::vector<QPointF> anel;
    // niveis[0] holds one box per leaf of kArestasPorFolha consecutive edges;
    // each next level one box per pair of the level below; the last level
    // one box for the whole ring.
    std::vector<std::vector<Caixa>> niveis;
    double grandeza = 0; // largest coordinate magnitude of the ring
    bool finito = true;  // a ring with a coordinate not finite is scanned plainly
};

// One step of the fit: the rotation theta (counter-clockwise, radians) and
// the scale s that bring the points origem onto their pairs destino in the
// least-squares sense, v -> pivoDestino + s R(theta) (v - pivoOrigem). With
// pivoFixo the pivot is that point on both sides (a turn about the start
// vertex); without it the pivots are the centroids of each side. The scale
// stays 1 unless comEscala. valido is false with no pair or when the origin
// points all lie on their pivot.
struct PassoEncaixe
{
    bool valido = false;
    double giro = 0;
    double escala = 1;
    QPointF pivoOrigem;
    QPointF pivoDestino;
};
PassoEncaixe passoEncaixe(const std::vector<QPointF>& origem, const std::vector<QPointF>& destino,
                          const QPointF* pivoFixo, bool comEscala);

} // namespace Zelvar
