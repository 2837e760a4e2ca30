// The return-notes window on large inputs, through the stand-in host:
//   zelvar/encherExigencias: refilling 30 requirements that cite vertices
//     in a drawing of 50,000 named points (the drawing's points must be
//     read once per fill); budget 50 ms;
//   zelvar/abrirComMilNotas: building the window over 1,000 stored notes
//     (list, newest note, recurrence banner) and closing it; budget 500 ms.

#include "registry_windows/SigefCartorioJanelas.h"
#include "registry_windows/SigefCartorioJanelasInterno.h"

#include "HostSimulado.h"
#include "storage/Notas.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "NotasDeBench.h"
#include "ProgramaDeJanelas.h"

namespace {

const int kPontos = medida(50000, 2000);
constexpr int kExigencias = 30;
const int kNotas = medida(1000, 20);
constexpr double kOrcamentoEncherMs = 50.0;
constexpr double kOrcamentoAbrirMs = 500.0;

DesenhoSimulado* desenhoGrande(HostSimulado& host)
{
    auto desenho = std::make_unique<DesenhoSimulado>();
    std::vector<QuarvelPonto> pontos;
    pontos.reserve(kPontos);
    for (int i = 0; i < kPontos; ++i) {
        QuarvelPonto p;
        p.nome = QStringLiteral("ABCD-%1-%2").arg(QLatin1Char("MPV"[i % 3])).arg(i, 4, 10, QLatin1Char('0'));
        p.x = 500000.0 + i;
        p.y = 8200000.0 + i;
        pontos.push_back(p);
    }
    desenho->definirPontos(std::move(pontos));
    DesenhoSimulado* d = desenho.get();
    host.definirDesenho(std::move(desenho));
    return d;
}

void encherExigencias(benchmark::State& estado)
{
    HostSimulado host;
    DesenhoSimulado* desenho = desenhoGrande(host);
    Zelvar::DevolutivasJanela janela(&host);
    Zelvar::NotaDevolutiva nota;
    for (int i = 0; i < kExigencias; ++i) {
        Zelvar::Exigencia e;
        e.texto = QStringLiteral("O vértice ABCD-M-%1 e o ABCD-P-%2 não conferem com a planta.")
                      .arg(i * 3, 4, 10, QLatin1Char('0'))
                      .arg(i * 3 + 1, 4, 10, QLatin1Char('0'));
        e.categoria = Zelvar::CategoriaExig::Outra;
        nota.exigencias.push_back(e);
    }
    janela.carregar(nota);
    desenho->limparOperacoes(); // the stand-in notes every read of the points
    int preenchimentos = 0;
    for (auto _ : estado) {
        janela.encherExig();
        // What the event loop does next belongs to the fill: the new cells'
        // layout and style, and the old ones' deletion.
        QCoreApplication::processEvents();
        ++preenchimentos;
    }
    const int leituras = int(desenho->nomesDasOperacoes().count(QStringLiteral("lerPontos")));
    if (leituras != preenchimentos)
        estado.SkipWithError("os pontos do desenho foram lidos mais de uma vez por preenchimento");
    estado.counters["leiturasPorPreenchimento"] = double(leituras) / std::max(1, preenchimentos);
}

// The notes of the drawing's own office, each requirement citing its own
// deed.
bool guardarMilNotas()
{
    return guardarNotas(
        kNotas,
        [](Zelvar::NotaDevolutiva& nota, int n) {
            nota.cns = QStringLiteral("02.547-8");
            nota.comarca = QStringLiteral("Silvânia");
            nota.uf = QStringLiteral("GO");
            nota.cartorio = QStringLiteral("Cartório de Registro de Imóveis de Silvânia");
            nota.prenotacao = QString::number(40000 + n);
        },
        [](int n, int i) {
            Zelvar::Exigencia e = exigenciaDeAmostra(n, i);
            e.texto = QStringLiteral("Apresentar a certidão de ônus reais atualizada da matrícula nº 23.%1.").arg(n);
            return e;
        });
}

void abrirComMilNotas(benchmark::State& estado)
{
    HostSimulado host;
    host.definirDesenho(std::make_unique<DesenhoSimulado>());
    for (auto _ : estado) {
        auto* janela = new Zelvar::DevolutivasJanela(&host);
        benchmark::DoNotOptimize(janela);
        delete janela;
    }
}

} // namespace

int main(int argc, char** argv)
{
    ProgramaDeJanelas programa(argc, argv);
    if (!programa.pronta() || !guardarMilNotas()) {
        std::fprintf(stderr, "não foi possível gravar as notas\n");
        return 1;
    }
    registrarEmMs("zelvar/encherExigencias", encherExigencias);
    registrarEmMs("zelvar/abrirComMilNotas", abrirComMilNotas);
    return rodarBenchmarks(argc, argv, [](const Relator& relator) {
        relator.veredito("zelvar/encherExigencias", "30 exigências citando vértices, 50.000 pontos",
                         kOrcamentoEncherMs);
        relator.veredito("zelvar/abrirComMilNotas", "janela aberta com 1.000 notas guardadas", kOrcamentoAbrirMs);
    });
}
