// Two moments of the "Zelvar +" window the engineer waits on.
//
// 1. Five scans of 5 MB dropped on a list that already holds 75 documents:
//    adicionarDocs (fingerprints, page counts, placing) and the rebuild that
//    follows, against the system's sha256sum of the five new files. The
//    listed files are not read again (the window remembers each file's
//    fingerprint by path, size and time), so the drop should stay within 3
//    times sha256sum. Run once with scanned images and once with PDFs (each
//    PDF is opened by the PDF reader as well, which judges it and counts its
//    pages).
// 2. One rebuild (montar) of an owners card of 20 married holders (61 slot
//    boxes) with 80 listed documents: within 50 ms, with nothing changed
//    and with one box's files changed. Rebuilds asked for in one pass of
//    the event loop run once. Beside them the rebuild that makes every
//    frame anew, as the first one does.
//
// At the end the ratios and budgets are printed.

#include "wizard/ZelvarMaisJanelaInterno.h"

#include "HostSimulado.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "DocumentosDeBench.h"
#include "EsperaDoAssistente.h"
#include "ProgramaDeJanelas.h"

namespace {

const int kListados = medida(75, 6);
constexpr int kNovos = 5;
const int kTamanhoNovo = medida(5 * 1024 * 1024, 20 * 1024);
const int kTamanhoListado = medida(1024 * 1024, 10 * 1024);
// The rebuild's card: married holders, each with three slot boxes (identity,
// spouse's identity, marriage certificate) beside the deed's one, and the
// documents listed.
const int kCasados = medida(20, 2);
const int kMontados = medida(80, 8);

QTemporaryDir& pasta()
{
    static QTemporaryDir p;
    return p;
}

// A scan, as a photo or as a PDF of three pages.
bool gravar(const QString& caminho, int tamanho, quint64 semente, bool pdf)
{
    return gravarDocumento(caminho, pdf ? pdfDeBench(tamanho, 3, semente) : fotoDeBench(tamanho, semente));
}

QStringList listados()
{
    static QStringList lista;
    if (lista.isEmpty())
        for (int n = 0; n < kListados; ++n) {
            const QString c = pasta().filePath(QStringLiteral("listado %1.png").arg(n, 2, 10, QLatin1Char('0')));
            if (!gravar(c, kTamanhoListado, 1000 + n, false))
                return {};
            lista << c;
        }
    return lista;
}

QJsonArray casados()
{
    QJsonArray linhas;
    for (int i = 0; i < kCasados; ++i)
        linhas.append(QJsonObject{{"titular", QJsonObject{{"nome", QStringLiteral("Titular Número %1").arg(i)}}},
                                  {"estadoCivil", "casado"},
                                  {"conjuge", QJsonObject{{"nome", QStringLiteral("Cônjuge Número %1").arg(i)}}}});
    return linhas;
}

void soltarCinco(benchmark::State& estado, bool pdf)
{
    HostSimulado host;
    Zelvar::ZelvarMaisJanela janela(&host, nullptr, {{"detentores", casados()}}, true, false);
    janela.adicionarDocs(listados());
    esperarVerificacao(janela);
    QApplication::processEvents();
    if (janela.vista().docs.size() != size_t(kListados)) {
        estado.SkipWithError("a lista não tem todos os documentos");
        return;
    }
    int rodada = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        QStringList novos;
        for (int n = 0; n < kNovos; ++n) {
            const QString c = pasta().filePath(QStringLiteral("novo %1-%2.%3")
                                                   .arg(rodada)
                                                   .arg(n)
                                                   .arg(pdf ? QStringLiteral("pdf") : QStringLiteral("png")));
            gravar(c, kTamanhoNovo, quint64(rodada) * 100 + n, pdf);
            novos << c;
        }
        ++rodada;
        estado.ResumeTiming();
        janela.adicionarDocs(novos);
        esperarVerificacao(janela);
        QApplication::processEvents();
        estado.PauseTiming();
        if (janela.vista().docs.size() != size_t(kListados + kNovos))
            estado.SkipWithError("os cinco não entraram");
        Zelvar::RegistrosDoAssistente registros = janela.registros();
        registros.docs.resize(kListados);
        janela.trocarRegistros(std::move(registros));
        for (const QString& c : novos)
            QFile::remove(c);
        estado.ResumeTiming();
    }
}

void sha256sum(benchmark::State& estado)
{
    QStringList novos;
    for (int n = 0; n < kNovos; ++n) {
        const QString c = pasta().filePath(QStringLiteral("referencia %1.pdf").arg(n));
        gravar(c, kTamanhoNovo, 9000 + n, true);
        novos << c;
    }
    for (auto _ : estado) {
        QProcess p;
        p.start(QStringLiteral("sha256sum"), novos);
        if (!p.waitForFinished(-1) || p.exitCode() != 0) {
            estado.SkipWithError("sha256sum falhou");
            break;
        }
        benchmark::DoNotOptimize(p.readAllStandardOutput().constData());
    }
}

// What each rebuild of the bench does before it runs.
enum class Mudanca { nenhuma, umaCaixa, tudoDeNovo };

void montar(benchmark::State& estado, Mudanca mudanca)
{
    HostSimulado host;
    Zelvar::ZelvarMaisJanela janela(&host, nullptr, {{"detentores", casados()}}, true, false);
    QStringList montados;
    for (int n = 0; n < kMontados; ++n) {
        const QString c = pasta().filePath(QStringLiteral("rg titular numero %1.png").arg(n));
        gravar(c, 20000, 5000 + n, false);
        montados << c;
    }
    janela.adicionarDocs(montados);
    esperarVerificacao(janela);
    janela.show();
    QApplication::processEvents();
    if (janela.vista().docs.size() != size_t(kMontados)
        || Zelvar::vagasTotais(janela.vista().cartoes) != 3 * kCasados + 1) {
        estado.SkipWithError("a janela não tem todos os documentos e todas as caixas");
        return;
    }
    for (auto _ : estado) {
        if (mudanca == Mudanca::umaCaixa) {
            estado.PauseTiming();
            Zelvar::RegistrosDoAssistente registros = janela.registros();
            Zelvar::Vaga& ultima = registros.cartoes[0].vagas.back();
            ultima.arquivos = ultima.arquivos.isEmpty() ? QStringList{montados.constFirst()} : QStringList{};
            estado.ResumeTiming();
            janela.trocarRegistros(std::move(registros));
        }
        if (mudanca == Mudanca::tudoDeNovo) {
            janela.montarTudoDeNovo();
        } else {
            // Three changes in one pass of the event loop: one rebuild.
            janela.pedirMontagem();
            janela.pedirMontagem();
            janela.pedirMontagem();
        }
        QApplication::processEvents();
        estado.PauseTiming();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        estado.ResumeTiming();
    }
}

} // namespace

int main(int argc, char** argv)
{
    ProgramaDeJanelas programa(argc, argv);
    if (!programa.pronta() || !pasta().isValid() || listados().size() != kListados) {
        std::fprintf(stderr, "não foi possível criar os arquivos de teste\n");
        return 1;
    }
    benchmark::RegisterBenchmark("zelvarMais/soltarCincoFotos", soltarCinco, false)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("zelvarMais/soltarCincoPdfs", soltarCinco, true)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    registrarEmMs("sha256sum", sha256sum);
    registrarEmMs("zelvarMais/montar", [](benchmark::State& e) { montar(e, Mudanca::nenhuma); });
    registrarEmMs("zelvarMais/montarUmaCaixa", [](benchmark::State& e) { montar(e, Mudanca::umaCaixa); });
    registrarEmMs("zelvarMais/montarTudoDeNovo", [](benchmark::State& e) { montar(e, Mudanca::tudoDeNovo); });
    return rodarBenchmarks(argc, argv, [](const Relator& relator) {
        for (const char* nome : {"zelvarMais/soltarCincoFotos", "zelvarMais/soltarCincoPdfs"})
            relator.vereditoDaRazao(nome, nome, "sha256sum", 3.0);
        relator.veredito("zelvarMais/montar", "zelvarMais/montar", 50);
        relator.veredito("zelvarMais/montarUmaCaixa", "zelvarMais/montarUmaCaixa", 50);
        relator.vereditoDaRazao("zelvarMais/montar", "zelvarMais/montar", "zelvarMais/montarTudoDeNovo", 1.0);
    });
}
