// One call of the checklist hook on the stand-in host's drawing, with 1,000
// return notes of the drawing's own office stored in the data folder (three
// requirements each, over all the categories). Every call reads the cards,
// the settings, every note file and the checklist again, as the hook does
// in the host; the checklist has already converged, so nothing is written.
// Budget: 100 ms per call.

#include "registry_rules/Checklist.h"

#include "HostSimulado.h"
#include "records/FichasDesenho.h"
#include "storage/Notas.h"

#include <QApplication>
#include <QJsonArray>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Relator.h"

namespace {

constexpr int kNotas = 1000;
constexpr double kOrcamentoMs = 100.0;

bool guardarNotas()
{
    const char* textos[] = {
        "Apresentar a certidão de ônus reais atualizada da matrícula nº 23.456, expedida há menos de 30 dias.",
        "A área do memorial descritivo diverge da área constante da matrícula; retificar ou justificar.",
        "Falta a anuência do confrontante JOÃO DA SILVA PEREIRA, CPF 123.456.789-09, com firma reconhecida.",
    };
    for (int n = 0; n < kNotas; ++n) {
        Zelvar::NotaDevolutiva nota;
        nota.cns = QStringLiteral("02.547-8");
        nota.comarca = QStringLiteral("Silvânia");
        nota.uf = QStringLiteral("GO");
        nota.cartorio = QStringLiteral("Cartório de Registro de Imóveis de Silvânia");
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

// The sample rural property, with documents on the property card.
void prepararDesenho(HostSimulado& host)
{
    host.definirDesenho(DesenhoSimulado::amostra());
    DesenhoSimulado* desenho = host.desenho();
    Zelvar::FichasDoDesenho fichas = Zelvar::lerFichas(desenho);
    for (Zelvar::TipoDoc tipo : {Zelvar::TipoDoc::Matricula, Zelvar::TipoDoc::Itr, Zelvar::TipoDoc::Ccir}) {
        Zelvar::Documento d;
        d.tipo = tipo;
        d.data = QDate::currentDate();
        fichas.imovel.documentos.push_back(d);
    }
    Zelvar::gravarFichas(desenho, fichas);
    desenho->definirDados(QStringLiteral("zelvarReconstituicao"), QJsonObject{{"estudoGerado", true}});
}

void ganchoDoChecklist(benchmark::State& estado)
{
    HostSimulado host;
    prepararDesenho(host);
    host.registrarGanchoDoChecklist([&host] { Zelvar::sincronizarChecklist(&host); });
    host.dispararGanchoDoChecklist(); // the first call adds the office's items
    const int gravacoes = host.desenho()->gravacoesDoChecklist();
    for (auto _ : estado)
        host.dispararGanchoDoChecklist();
    if (host.desenho()->gravacoesDoChecklist() != gravacoes)
        estado.SkipWithError("o checklist não convergiu");
    estado.counters["itens"] = double(host.desenho()->lerChecklist().size());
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
    benchmark::RegisterBenchmark("zelvar/ganchoDoChecklist", ganchoDoChecklist)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();

    benchmark::Initialize(&argc, argv);
    Relator relator;
    benchmark::RunSpecifiedBenchmarks(&relator);

    const auto tempo = relator.tempos.find("zelvar/ganchoDoChecklist/real_time");
    if (tempo != relator.tempos.end())
        std::printf("\n%d notas do cartório do desenho: %.1f ms por chamada (orçamento %.0f ms: %s)\n", kNotas,
                    tempo->second, kOrcamentoMs, tempo->second <= kOrcamentoMs ? "dentro" : "fora");
    benchmark::Shutdown();
    return 0;
}
