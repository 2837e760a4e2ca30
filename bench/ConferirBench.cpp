// One check before protocol as the engineer runs it with "Conferir de novo":
// the window reads the whole drawing (50,000 named points, the sample's
// tables and block), every stored return note (200 of them, 100 of the
// drawing's own office) and the settings again, runs the check and fills
// its table. Budget: 200 ms per check.

#include "registry_windows/SigefCartorioJanelas.h"

#include "HostSimulado.h"
#include "storage/Notas.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Relator.h"

namespace {

constexpr int kPontos = 50000;
constexpr int kNotas = 200;
constexpr double kOrcamentoMs = 200.0;

bool guardarNotas()
{
    const char* textos[] = {
        "Apresentar a certidão de ônus reais atualizada da matrícula nº 23.456, expedida há menos de 30 dias.",
        "A área do memorial descritivo diverge da área constante da matrícula; retificar ou justificar.",
        "Falta a anuência do confrontante JOÃO DA SILVA PEREIRA, CPF 123.456.789-09, com firma reconhecida.",
    };
    for (int n = 0; n < kNotas; ++n) {
        Zelvar::NotaDevolutiva nota;
        nota.cns = n % 2 ? QStringLiteral("025478") : QStringLiteral("11.111-%1").arg(n);
        nota.comarca = n % 4 == 0 ? QStringLiteral("Anápolis") : QStringLiteral("Silvânia");
        nota.uf = QStringLiteral("GO");
        nota.texto = QStringLiteral("Nota devolutiva %1").arg(n);
        for (int i = 0; i < 3; ++i) {
            Zelvar::Exigencia e;
            e.texto = QString::fromUtf8(textos[i]);
            e.categoria = Zelvar::CategoriaExig((n + i) % 8);
            nota.exigencias.push_back(e);
        }
        if (!Zelvar::gravarNota(nota))
            return false;
    }
    return true;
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
    benchmark::RegisterBenchmark("zelvar/conferirDeNovo", conferirDeNovo)->Unit(benchmark::kMillisecond)->UseRealTime();

    benchmark::Initialize(&argc, argv);
    Relator relator;
    benchmark::RunSpecifiedBenchmarks(&relator);

    const auto tempo = relator.tempos.find("zelvar/conferirDeNovo/real_time");
    if (tempo != relator.tempos.end())
        std::printf("\n%d pontos e %d notas: %.1f ms por conferência (orçamento %.0f ms: %s)\n", kPontos, kNotas,
                    tempo->second, kOrcamentoMs, tempo->second <= kOrcamentoMs ? "dentro" : "fora");
    benchmark::Shutdown();
    return 0;
}
