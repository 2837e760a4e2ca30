// The SIGEF boundary check at the size of a large survey: 2,000 certified
// vertices against 100,000 field points, the nearest point found by a plain
// scan (200 million distances). The boundary-check window calls it once per
// check; it should stay well under a second.

#include "registry_rules/Parede.h"

#include <benchmark/benchmark.h>

#include <random>

#include "Relator.h"

namespace {

using namespace Zelvar;

// Field points scattered over a 5 km square of UTM coordinates; every
// twentieth is placed a few centimetres to a metre from a certified vertex,
// so the results mix every situation.
struct Levantamento
{
    std::vector<VerticeCert> certificados;
    std::vector<PontoCampo> campo;
};

Levantamento levantamento()
{
    std::mt19937 gerador(2024);
    std::uniform_real_distribution<double> area(0, 5000);
    std::uniform_real_distribution<double> erro(-0.8, 0.8);
    const char* tipos = "MPV";
    const char* profissionais[] = {"ABCD", "EFG1", "XY9", "QRST"};
    Levantamento l;
    for (int i = 0; i < medida(2000, 100); ++i) {
        const QString codigo =
            QStringLiteral("%1-%2-%3").arg(profissionais[i % 4]).arg(QChar(tipos[i % 3])).arg(i + 1, 4, 10, QChar('0'));
        l.certificados.push_back({codigo, 500000 + area(gerador), 7400000 + area(gerador)});
    }
    for (int i = 0; i < medida(100000, 2000); ++i) {
        const QString nome = QStringLiteral("P%1").arg(i);
        if (i % 20 == 0) {
            const VerticeCert& c = l.certificados[(i / 20) % l.certificados.size()];
            l.campo.push_back({nome, c.x + erro(gerador), c.y + erro(gerador)});
        } else {
            l.campo.push_back({nome, 500000 + area(gerador), 7400000 + area(gerador)});
        }
    }
    return l;
}

void conferir(benchmark::State& estado)
{
    const Levantamento l = levantamento();
    const ToleranciasParede tol{0.5, 0.5, 1.0, 5.0};
    const QStringList confiaveis = {QStringLiteral("qrst")};
    for (auto _ : estado) {
        ResultadoParede r = conferirParede(l.certificados, l.campo, confiaveis, tol);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(conferir)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return rodarBenchmarks(argc, argv);
}
