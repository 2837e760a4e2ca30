// The course table of the reconstitution window recomputed as the engineer
// edits it: 200 deed courses of every kind (quadrant bearings, azimuths,
// cardinal words, braças, metres, varas, one without measure in ten), and a
// change of the braça, which reads the whole table back, converts and parses
// every course and repaints the metres, colours and tips of every row.
// Budget: 16 ms, one frame.

#include "HostSimulado.h"
#include "reconstitution/Reconstituicao.h"
#include "reconstitution/ui/ReconstituicaoJanela.h"

#include <QDialog>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QTableWidget>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ProgramaDeJanelas.h"

namespace {

const int kLances = medida(200, 20);
constexpr double kOrcamentoMs = 16.0;

QJsonArray lancesVariados()
{
    const char* rumos[] = {"N 45°30' E",  "S 12°15'30\" W", "Az 123°45'10\"", "rumo nordeste 45 graus e 30 minutos",
                           "45-30-15 NE", "NORTE",          "NO 20°",         "xyz"};
    const char* unidades[] = {"metros", "braças", "varas", "m", "cordas"};
    QJsonArray lances;
    for (int i = 0; i < kLances; ++i) {
        Zelvar::Lance l;
        l.rumo = QString::fromUtf8(rumos[i % 8]);
        l.distancia = 10 + i;
        l.unidade = QString::fromUtf8(unidades[i % 5]);
        l.confrontante = QStringLiteral("Confrontante %1").arg(i);
        l.semMedida = i % 10 == 9;
        lances.append(l.paraJson());
    }
    return lances;
}

void trocarABraca(benchmark::State& estado)
{
    HostSimulado host;
    host.definirDesenho(std::make_unique<DesenhoSimulado>());
    host.desenho()->definirDados(QStringLiteral("zelvarReconstituicao"), QJsonObject{{"lances", lancesVariados()}});
    Zelvar::abrirReconstituicao(&host);
    auto* janela = qobject_cast<QDialog*>(host.janelasMostradas().last().data());
    auto* braca = janela->findChild<QDoubleSpinBox*>(QStringLiteral("zelRecBraca"));
    auto* tabela = janela->findChild<QTableWidget*>(QStringLiteral("zelRecLances"));
    bool alterna = false;
    for (auto _ : estado) {
        alterna = !alterna;
        braca->setValue(alterna ? 2.0 : 2.2); // one recomputation of the whole table
        QCoreApplication::processEvents();
    }
    if (tabela->rowCount() != kLances || tabela->item(1, 4)->text().isEmpty())
        estado.SkipWithError("a tabela não foi preenchida");
    janela->close();
}

} // namespace

int main(int argc, char** argv)
{
    ProgramaDeJanelas programa(argc, argv);
    if (!programa.pronta())
        return 1;
    registrarEmMs("zelvar/atualizarMetros200", trocarABraca);
    return rodarBenchmarks(argc, argv, [](const Relator& relator) {
        relator.veredito("zelvar/atualizarMetros200", std::to_string(kLances) + " lances", kOrcamentoMs, 2,
                         " por recálculo da tabela");
    });
}
