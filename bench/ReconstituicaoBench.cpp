// The reconstitution as the window runs it: the whole run of 200 deed
// courses fitted (rotation, shift and scale) onto a surveyed ring of 20,000
// vertices, which the window repeats silently whenever it opens (budget
// 0.5 s); the nearest-point search of that fit through the ring index and
// through the plain scan of every edge; and the parsing of 200 course texts,
// which the course table repeats on every edit (budget 5 ms).

#include "reconstitution/ReconstituicaoInterno.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "Relator.h"

namespace {

const int kPontosDoAnel = medida(20000, 2000);

using namespace Zelvar;

constexpr double kPi = 3.14159265358979323846;
const QPointF kCentro(652340.25, 8201877.5);

// A surveyed perimeter: a wavy closed outline of about 10 km, one vertex
// every half metre, in UTM-sized coordinates.
std::vector<QPointF> anelLevantado(size_t n)
{
    std::vector<QPointF> anel;
    for (size_t i = 0; i < n; ++i) {
        const double a = 2 * kPi * double(i) / double(n);
        const double r = 1500 + 120 * std::sin(5 * a) + 40 * std::cos(17 * a) + 3 * std::sin(401 * a);
        anel.push_back(kCentro + QPointF(r * std::sin(a), r * std::cos(a)));
    }
    return anel;
}

// The quadrant angle of an azimuth, whole seconds, and its letters.
struct Quadrante
{
    long long graus, minutos, segundos;
    QString ns, ew;
};

Quadrante quadranteDe(double azimute)
{
    double q;
    Quadrante r;
    if (azimute <= 90)
        q = azimute, r.ns = "N", r.ew = "E";
    else if (azimute <= 180)
        q = 180 - azimute, r.ns = "S", r.ew = "E";
    else if (azimute <= 270)
        q = azimute - 180, r.ns = "S", r.ew = "W";
    else
        q = 360 - azimute, r.ns = "N", r.ew = "W";
    const long long s = std::llround(q * 3600);
    r.graus = s / 3600;
    r.minutos = (s / 60) % 60;
    r.segundos = s % 60;
    return r;
}

QString palavraDoQuadrante(const Quadrante& q)
{
    if (q.ns == "N")
        return q.ew == "E" ? QStringLiteral("nordeste") : QStringLiteral("noroeste");
    return q.ew == "E" ? QStringLiteral("sudeste") : QStringLiteral("sudoeste");
}

// The deed's courses between every hundredth ring vertex, as an old deed
// gets them wrong: turned 1.5°, 1 % long, each course a little off, and
// written in the many ways deeds write them.
std::vector<Lance> lancesDaMatricula(const std::vector<QPointF>& anel, size_t quantos)
{
    std::mt19937 g(5);
    std::normal_distribution<double> erroAngulo(0, 0.2), erroDistancia(0, 0.5);
    const double braca = 2.2;
    std::vector<Lance> lances;
    const size_t passo = anel.size() / quantos;
    for (size_t k = 0; k < quantos; ++k) {
        const QPointF a = anel[k * passo];
        const QPointF b = anel[((k + 1) * passo) % anel.size()];
        double azimute = std::atan2(b.x() - a.x(), b.y() - a.y()) * 180 / kPi + 1.5 + erroAngulo(g);
        azimute = std::fmod(azimute + 360, 360);
        const double metros = std::hypot(b.x() - a.x(), b.y() - a.y()) * 1.01 + erroDistancia(g);
        Lance l;
        const Quadrante q = quadranteDe(azimute);
        switch (k % 4) {
        case 0:
            l.rumo = QStringLiteral("%1 %2°%3'%4\" %5").arg(q.ns).arg(q.graus).arg(q.minutos).arg(q.segundos).arg(q.ew);
            break;
        case 1:
            l.rumo = QStringLiteral("Az %1°%2'").arg(int(azimute)).arg(int(std::fmod(azimute, 1) * 60));
            break;
        case 2:
            l.rumo =
                QStringLiteral("rumo %1 %2 graus e %3 minutos").arg(palavraDoQuadrante(q)).arg(q.graus).arg(q.minutos);
            break;
        default:
            l.rumo = QStringLiteral("%1-%2-%3 %4%5").arg(q.graus).arg(q.minutos).arg(q.segundos).arg(q.ns, q.ew);
            break;
        }
        if (k % 3 == 0) {
            l.distancia = metros / braca;
            l.unidade = QStringLiteral("braças");
        } else {
            l.distancia = metros;
        }
        l.confrontante = QStringLiteral("Confrontante %1").arg(k);
        lances.push_back(l);
    }
    return lances;
}

ParametrosReconstituicao comEscala()
{
    ParametrosReconstituicao p;
    p.encaixe = 2;
    p.escala = true;
    return p;
}

void BM_ReconstituirEncaixeComEscala(benchmark::State& state)
{
    const std::vector<QPointF> anel = anelLevantado(kPontosDoAnel);
    const std::vector<Lance> lances = lancesDaMatricula(anel, 200);
    const ParametrosReconstituicao p = comEscala();
    ResultadoReconstituicao r;
    for (auto _ : state) {
        r = reconstituir(lances, p, anel, anel.front());
        benchmark::DoNotOptimize(r);
    }
    state.counters["tracados"] = double(r.lances.size()) - r.semMedida;
    state.counters["giro"] = r.giroEncaixe;
    state.counters["escala"] = r.escala;
    state.counters["desvioMedio"] = r.desvioMedio;
    state.counters["ok"] = r.ok;
}
BENCHMARK(BM_ReconstituirEncaixeComEscala)->Unit(benchmark::kMillisecond);

// The 201 traverse vertices against the ring, as one fitting iteration
// pairs them (the run makes up to 80 such iterations).
std::vector<QPointF> verticesDaPoligonal(const std::vector<QPointF>& anel)
{
    const ResultadoReconstituicao r = reconstituir(lancesDaMatricula(anel, 200), comEscala(), anel, anel.front());
    return r.poligono;
}

void BM_ParesDeUmaIteracao_Indice(benchmark::State& state)
{
    const std::vector<QPointF> anel = anelLevantado(kPontosDoAnel);
    const std::vector<QPointF> vertices = verticesDaPoligonal(anel);
    for (auto _ : state) {
        const IndiceAnel indice(anel); // built once per run, counted here in full
        for (const QPointF& v : vertices) {
            QPointF q;
            benchmark::DoNotOptimize(indice.distancia(v, &q));
        }
    }
}
BENCHMARK(BM_ParesDeUmaIteracao_Indice)->Unit(benchmark::kMillisecond);

void BM_ParesDeUmaIteracao_VarreduraSimples(benchmark::State& state)
{
    const std::vector<QPointF> anel = anelLevantado(kPontosDoAnel);
    const std::vector<QPointF> vertices = verticesDaPoligonal(anel);
    for (auto _ : state) {
        for (const QPointF& v : vertices) {
            QPointF q;
            benchmark::DoNotOptimize(distanciaAoAnel(v, anel, &q));
        }
    }
}
BENCHMARK(BM_ParesDeUmaIteracao_VarreduraSimples)->Unit(benchmark::kMillisecond);

void BM_LerDuzentosLances(benchmark::State& state)
{
    const std::vector<Lance> lances = lancesDaMatricula(anelLevantado(kPontosDoAnel), 200);
    for (auto _ : state) {
        for (const Lance& l : lances) {
            QString conversao;
            benchmark::DoNotOptimize(azimuteDoRumo(l.rumo));
            benchmark::DoNotOptimize(metrosDe(l.distancia, l.unidade, 2.2, &conversao));
        }
    }
}
BENCHMARK(BM_LerDuzentosLances)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return rodarBenchmarks(argc, argv);
}
