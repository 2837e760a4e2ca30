// One call of the checklist hook on the stand-in host's drawing, with 1,000
// return notes of the drawing's own office stored in the data folder (three
// requirements each, over all the categories). Every call reads the cards,
// the settings, every note file and the checklist again, as the hook does
// in the host; the checklist has already converged, so nothing is written.
// Budget: 100 ms per call.

#include "registry_rules/checklist/Checklist.h"

#include "HostSimulado.h"
#include "records/FichasDesenho.h"
#include "storage/Notas.h"

#include <QJsonArray>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "NotasDeBench.h"
#include "ProgramaDeJanelas.h"

namespace {

const int kNotas = medida(1000, 20);
constexpr double kOrcamentoMs = 100.0;

// The notes of the drawing's own office.
bool guardarNotasDoCartorio()
{
    return guardarNotas(kNotas, [](Zelvar::NotaDevolutiva& nota, int) {
        nota.cns = QStringLiteral("02.547-8");
        nota.comarca = QStringLiteral("Silvânia");
        nota.uf = QStringLiteral("GO");
        nota.cartorio = QStringLiteral("Cartório de Registro de Imóveis de Silvânia");
    });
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
    ProgramaDeJanelas programa(argc, argv);
    if (!programa.pronta() || !guardarNotasDoCartorio()) {
        std::fprintf(stderr, "não foi possível gravar as notas\n");
        return 1;
    }
    registrarEmMs("zelvar/ganchoDoChecklist", ganchoDoChecklist);
    return rodarBenchmarks(argc, argv, [](const Relator& relator) {
        relator.veredito("zelvar/ganchoDoChecklist", std::to_string(kNotas) + " notas do cartório do desenho",
                         kOrcamentoMs, 1, " por chamada");
    });
}
