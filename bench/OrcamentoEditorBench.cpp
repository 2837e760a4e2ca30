// The budget editor at the sizes a large job brings:
// - a keystroke in a budget of 200 boundary sections: one length changed
//   with the arrow key, the posted recalculation (every widget collected,
//   the budget priced, the costs table and every label rebuilt) and the
//   window repainted, offscreen. Budget: 16 ms, one frame.
// - the client's outline as a 50 MB KML of one polygon: the file opened
//   and its content taken as the editor does (contornoDoArquivo, which
//   streams it) and every point converted to UTM with the largest ring
//   kept (importacaoDoKml).
//   Budget: 1.5 s.

#include "HostSimulado.h"
#include "budget/Contorno.h"
#include "budget/Divisas.h"
#include "budget/Orcamento.h"
#include "budget_windows/OrcamentoJanelas.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "Relator.h"

namespace {

const int kTrechos = medida(200, 20);
const qint64 kBytesKml = medida(50LL * 1024 * 1024, 512LL * 1024);
constexpr int kFuso = 22;

// A property of 200 vertices on a ring of about 2 km radius, cut at every
// vertex: 200 fence sections, every fifth on a stream, every seventh with a
// certified neighbour, each with its name and geometry.
Zelvar::Orcamento orcamentoDe200Trechos()
{
    Zelvar::Orcamento o;
    o.aplicarPerfil(Zelvar::PerfilRegiao());
    o.aplicarTipo(Zelvar::tiposPadrao().front());
    o.cliente = QStringLiteral("Agropecuária Serra Dourada");
    o.imovel = QStringLiteral("Fazenda Grande");
    for (int i = 0; i < kTrechos; ++i) {
        const double angulo = 2 * M_PI * i / kTrechos;
        const double raio = 2000 + 150 * std::sin(7 * angulo);
        o.poligono.emplace_back(755000 + raio * std::cos(angulo), 8156000 + raio * std::sin(angulo));
    }
    std::vector<int> cortes(kTrechos);
    std::iota(cortes.begin(), cortes.end(), 0);
    o.trechos = Zelvar::trechosDosCortes(o.poligono, cortes, o.perfil.marcosPorKmCerca);
    for (int i = 0; i < int(o.trechos.size()); ++i) {
        Zelvar::Trecho& t = o.trechos[size_t(i)];
        if (i % 5 == 0)
            t.tipo = Zelvar::TipoTrecho::Corrego;
        if (i % 7 == 0)
            t.vizinho = Zelvar::TipoVizinho::Certificado;
        t.nomeVizinho = QStringLiteral("Confrontante %1").arg(i);
    }
    return o;
}

void tecla(QWidget* alvo, int tecla)
{
    QKeyEvent aperto(QEvent::KeyPress, tecla, Qt::NoModifier);
    QKeyEvent soltura(QEvent::KeyRelease, tecla, Qt::NoModifier);
    QApplication::sendEvent(alvo, &aperto);
    QApplication::sendEvent(alvo, &soltura);
}

void teclaEm200Trechos(benchmark::State& estado)
{
    HostSimulado host;
    host.definirDesenho(DesenhoSimulado::amostra());
    Zelvar::abrirOrcamento(&host, orcamentoDe200Trechos());
    auto* janela = qobject_cast<QDialog*>(host.janelasMostradas().last().data());
    auto* tabela = janela->findChild<QTableWidget*>(QStringLiteral("zelOrcTrechos"));
    auto* custos = janela->findChild<QTableWidget*>(QStringLiteral("zelOrcCustos"));
    auto* total = janela->findChild<QLabel*>(QStringLiteral("zelOrcTotalTrechos"));
    // The sections' tab in front, as while the engineer types in it.
    janela->findChild<QTabWidget*>(QStringLiteral("zelOrcAbas"))->setCurrentIndex(1);
    auto* comprimento = qobject_cast<QDoubleSpinBox*>(tabela->cellWidget(kTrechos / 2, 1));
    QCoreApplication::processEvents();
    int recalculos = 0;
    QObject::connect(custos->model(), &QAbstractItemModel::rowsRemoved, janela, [&] { ++recalculos; });
    const QString totalAntes = total->text();
    bool sobe = false;
    for (auto _ : estado) {
        sobe = !sobe;
        tecla(comprimento, sobe ? Qt::Key_Up : Qt::Key_Down);
        QCoreApplication::processEvents(); // the recalculation, then the paint
    }
    if (tabela->rowCount() != kTrechos || recalculos != int(estado.iterations()) || totalAntes.isEmpty())
        estado.SkipWithError("cada tecla deveria recalcular uma vez sobre todos os trechos");
    janela->close();
}

// One polygon of as many vertices as fill kBytesKml, around the sample's
// place in Goiás (zone 22).
QString kmlDe50MB(const QString& pasta)
{
    const QString caminho = pasta + QStringLiteral("/contorno.kml");
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        return QString();
    arquivo.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document><Placemark><name>Fazenda Grande</name>"
                  "<Polygon><outerBoundaryIs><LinearRing><coordinates>\n");
    QByteArray bloco;
    qint64 escritos = 0;
    for (qint64 i = 0; escritos < kBytesKml; ++i) {
        const double angulo = 2 * M_PI * double(i % 1000000) / 1000000;
        bloco += QByteArray::number(-48.4 + 0.02 * std::cos(angulo), 'f', 9) + ','
                 + QByteArray::number(-16.6 + 0.02 * std::sin(angulo), 'f', 9) + ",0 ";
        if (bloco.size() > (1 << 20)) {
            escritos += arquivo.write(bloco);
            bloco.clear();
        }
    }
    arquivo.write(bloco);
    arquivo.write("\n</coordinates></LinearRing></outerBoundaryIs></Polygon></Placemark></Document></kml>\n");
    return caminho;
}

void kmlDe50MBImportado(benchmark::State& estado, const QString& caminho)
{
    HostSimulado host;
    size_t vertices = 0;
    double msLeitura = 0;
    double msConversao = 0;
    for (auto _ : estado) {
        QElapsedTimer relogio;
        relogio.start();
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::ReadOnly)) {
            estado.SkipWithError("o KML gerado não abre");
            return;
        }
        QString erro;
        Zelvar::ConteudoKml conteudo = Zelvar::contornoDoArquivo(&arquivo, caminho, &erro);
        const int fuso = Zelvar::fusoSugerido(conteudo);
        msLeitura += relogio.nsecsElapsed() / 1e6;
        relogio.restart();
        const Zelvar::ImportacaoKml importacao =
            Zelvar::importacaoDoKml(std::move(conteudo), [&](QPointF p) { return host.geograficasParaUtm(p, fuso); });
        msConversao += relogio.nsecsElapsed() / 1e6;
        vertices = importacao.anel.size();
        if (!erro.isEmpty() || fuso != kFuso) {
            estado.SkipWithError("o KML gerado foi recusado ou caiu em outro fuso");
            return;
        }
    }
    // Where the time goes: the file read and taken apart, and the points
    // converted by the host with the ring's area.
    estado.counters["vertices"] = double(vertices);
    estado.counters["leitura_ms"] = benchmark::Counter(msLeitura, benchmark::Counter::kAvgIterations);
    estado.counters["conversao_ms"] = benchmark::Counter(msConversao, benchmark::Counter::kAvgIterations);
    // Every vertex takes 30 bytes of the file; the ring closes after a million.
    if (vertices < size_t(std::min<qint64>(1000000, kBytesKml / 32)))
        estado.SkipWithError("o polígono do KML não foi lido inteiro");
}

void relatar(const Relator& relator, const char* nome, const char* oQue, double limiteMs)
{
    const auto tempo = relator.tempos.find(nome);
    if (tempo != relator.tempos.end())
        std::printf("%s: %.2f ms (orçamento %.0f ms, %.2f do orçamento: %s)\n", oQue, tempo->second, limiteMs,
                    tempo->second / limiteMs, tempo->second <= limiteMs ? "dentro" : "fora");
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
    const QString kml = kmlDe50MB(pasta.path());
    if (kml.isEmpty())
        return 1;
    benchmark::RegisterBenchmark("zelvar/teclaEm200Trechos", teclaEm200Trechos)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("zelvar/kmlDe50MB",
                                 [kml](benchmark::State& estado) { kmlDe50MBImportado(estado, kml); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    return rodarBenchmarks(argc, argv, [](const Relator& relator) {
        std::printf("\n");
        relatar(relator, "zelvar/teclaEm200Trechos/real_time", "200 trechos, uma tecla no comprimento", 16);
        relatar(relator, "zelvar/kmlDe50MB/real_time", "KML de 50 MB com um polígono, importado", 1500);
    });
}
