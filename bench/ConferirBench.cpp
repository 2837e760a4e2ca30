// One check before protocol as the engineer runs it with "Conferir de novo":
// the window reads the whole drawing (50,000 named points, the sample's
// tables and block), every stored return note (200 of them, 100 of the
// drawing's own office) and the settings again, runs the check and fills
// its table. Budget: 200 ms per check.

#include "registry_windows/SigefCartorioJanelas.h"

#include "HostSimulado.h"
#include "storage/Notas.h"

#include <QDialog>
#include <QMainWindow>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "NotasDeBench.h"
#include "ProgramaDeJanelas.h"

namespace {

const int kPontos = medida(50000, 2000);
const int kNotas = medida(200, 20);
constexpr double kOrcamentoMs = 200.0;

// Half of the notes from the drawing's office, half from offices of their
// own, a quarter of those in another district.
bool guardarNotasMisturadas()
{
    return guardarNotas(kNotas, [](Zelvar::NotaDevolutiva& nota, int n) {
        nota.cns = n % 2 ? QStringLiteral("025478") : QStringLiteral("11.111-%1").arg(n);
        nota.comarca = n % 4 == 0 ? QStringLiteral("Anápolis") : QStringLiteral("Silvânia");
        nota.uf = QStringLiteral("GO");
    });
}

// The sample property with its field survey grown to kPontos points, named
// as SIGEF codes of three kinds.
void prepararDesenho(HostSimulado& host)
{
    host.definirDesenho(DesenhoSimulado::amostra());
    std::vector<QuarvelPonto> pontos = host.desenho()->lerPontos();
    const char tipos[] = {'M', 'P', 'V'};
    for (int i = int(pontos.size()); i < kPontos; ++i)
        pontos.push_back({QStringLiteral("ABCD-%1-%2").arg(QLatin1Char(tipos[i % 3])).arg(i), 100.0 + i, 200.0 + i, 0.0,
                          QStringLiteral("LEVANTAMENTO")});
    host.desenho()->definirPontos(std::move(pontos));
}

void conferirDeNovo(benchmark::State& estado)
{
    HostSimulado host;
    prepararDesenho(host);
    Zelvar::abrirConferirProtocolo(&host);
    auto* janela = host.janelaPrincipal()->findChild<QDialog*>(QStringLiteral("zelConferirDialog"));
    auto* deNovo = janela ? janela->findChild<QPushButton*>(QStringLiteral("zelConferirDeNovo")) : nullptr;
    if (!deNovo) {
        estado.SkipWithError("a janela não abriu");
        return;
    }
    for (auto _ : estado)
        deNovo->click();
    delete janela;
}

} // namespace

int main(int argc, char** argv)
{
    ProgramaDeJanelas programa(argc, argv);
    if (!programa.pronta() || !guardarNotasMisturadas()) {
        std::fprintf(stderr, "não foi possível gravar as notas\n");
        return 1;
    }
    registrarEmMs("zelvar/conferirDeNovo", conferirDeNovo);
    return rodarBenchmarks(argc, argv, [](const Relator& relator) {
        relator.veredito("zelvar/conferirDeNovo",
                         std::to_string(kPontos) + " pontos e " + std::to_string(kNotas) + " notas", kOrcamentoMs, 1,
                         " por conferência");
    });
}
