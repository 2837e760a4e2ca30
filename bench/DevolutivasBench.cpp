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

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Relator.h"

namespace {

constexpr int kPontos = 50000;
constexpr int kExigencias = 30;
constexpr int kNotas = 1000;
constexpr double kOrcamentoEncherMs = 50.0;
constexpr double kOrcamentoAbrirMs = 500.0;

// A drawing that counts how often its points are read.
class DesenhoContado : public DesenhoSimulado
{
public:
    std::vector<QuarvelPonto> lerPontos() const override
    {
        ++leituras;
        return DesenhoSimulado::lerPontos();
    }
    mutable int leituras = 0;
};

DesenhoContado* desenhoGrande(HostSimulado& host)
{
    auto desenho = std::make_unique<DesenhoContado>();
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
    DesenhoContado* d = desenho.get();
    host.definirDesenho(std::move(desenho));
    return d;
}

void encherExigencias(benchmark::State& estado)
{
    HostSimulado host;
    DesenhoContado* desenho = desenhoGrande(host);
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
    desenho->leituras = 0;
    int preenchimentos = 0;
    for (auto _ : estado) {
        janela.encherExig();
        // What the event loop does next belongs to the fill: the new cells'
        // layout and style, and the old ones' deletion.
        QCoreApplication::processEvents();
        ++preenchimentos;
    }
    if (desenho->leituras != preenchimentos)
        estado.SkipWithError("os pontos do desenho foram lidos mais de uma vez por preenchimento");
    estado.counters["leiturasPorPreenchimento"] = double(desenho->leituras) / std::max(1, preenchimentos);
}

bool guardarNotas()
{
    for (int n = 0; n < kNotas; ++n) {
        Zelvar::NotaDevolutiva nota;
        nota.cns = QStringLiteral("02.547-8");
        nota.comarca = QStringLiteral("Silvânia");
        nota.uf = QStringLiteral("GO");
        nota.cartorio = QStringLiteral("Cartório de Registro de Imóveis de Silvânia");
        nota.prenotacao = QString::number(40000 + n);
        nota.texto = QStringLiteral("Nota devolutiva %1").arg(n);
        for (int i = 0; i < 3; ++i) {
            Zelvar::Exigencia e;
            e.texto = QStringLiteral("Apresentar a certidão de ônus reais atualizada da matrícula nº 23.%1.").arg(n);
            e.categoria = Zelvar::CategoriaExig((n + i) % 8);
            nota.exigencias.push_back(e);
        }
        if (!Zelvar::gravarNota(nota))
            return false;
    }
    return true;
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

void relatar(const Relator& relator, const char* nome, const char* oque, double orcamento)
{
    const auto tempo = relator.tempos.find(nome);
    if (tempo != relator.tempos.end())
        std::printf("%s: %.1f ms (orçamento %.0f ms: %s)\n", oque, tempo->second, orcamento,
                    tempo->second <= orcamento ? "dentro" : "fora");
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir pasta;
    if (!pasta.isValid())
        return 1;
    qputenv("QUARVEL_ZELVAR_DIR", pasta.filePath(QStringLiteral("zelvar")).toUtf8());
    QApplication app(argc, argv);
    if (!guardarNotas()) {
        std::fprintf(stderr, "não foi possível gravar as notas\n");
        return 1;
    }
    benchmark::RegisterBenchmark("zelvar/encherExigencias", encherExigencias)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("zelvar/abrirComMilNotas", abrirComMilNotas)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();

    benchmark::Initialize(&argc, argv);
    Relator relator;
    benchmark::RunSpecifiedBenchmarks(&relator);
    std::printf("\n");
    relatar(relator, "zelvar/encherExigencias/real_time", "30 exigências citando vértices, 50.000 pontos",
            kOrcamentoEncherMs);
    relatar(relator, "zelvar/abrirComMilNotas/real_time", "janela aberta com 1.000 notas guardadas", kOrcamentoAbrirMs);
    benchmark::Shutdown();
    return 0;
}
