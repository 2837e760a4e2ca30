// Two moments of the "Zelvar +" window the engineer waits on.
//
// 1. Five scans of 5 MB dropped on a list that already holds 75 documents:
//    adicionarDocs (fingerprints, page counts, placing) and the rebuild that
//    follows, against the system's sha256sum of the five new files. The
//    listed files are not read again (the window remembers each file's
//    fingerprint by path, size and time), so the drop should stay within 3
//    times sha256sum. Run once with scanned images and once with PDFs (a
//    PDF's pages are counted from its bytes as well).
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
#include <cstring>
#include <map>
#include <random>
#include <string>

#include "ProgramaDeJanelas.h"

namespace {

constexpr int kListados = 75;
constexpr int kNovos = 5;
constexpr int kTamanhoNovo = 5 * 1024 * 1024;
constexpr int kTamanhoListado = 1024 * 1024;

QTemporaryDir& pasta()
{
    static QTemporaryDir p;
    return p;
}

// Incompressible bytes, as scanned documents are; a PDF gets a header and a
// page tree at its end, as a scanner writes it.
bool gravar(const QString& caminho, int tamanho, quint64 semente, bool pdf)
{
    std::mt19937_64 gerador(semente);
    QByteArray bytes(tamanho, Qt::Uninitialized);
    for (int i = 0; i + 8 <= bytes.size(); i += 8) {
        const quint64 v = gerador();
        std::memcpy(bytes.data() + i, &v, 8);
    }
    if (pdf) {
        const QByteArray inicio = "%PDF-1.5\n";
        const QByteArray fim = "\n2 0 obj\n<< /Type /Pages /Kids [3 0 R] /Count 3 >>\nendobj\n%%EOF\n";
        bytes.replace(0, inicio.size(), inicio);
        bytes.replace(bytes.size() - fim.size(), fim.size(), fim);
    }
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QStringList listados()
{
    static QStringList lista;
    if (lista.isEmpty())
        for (int n = 0; n < kListados; ++n) {
            const QString c = pasta().filePath(QStringLiteral("listado %1.jpg").arg(n, 2, 10, QLatin1Char('0')));
            if (!gravar(c, kTamanhoListado, 1000 + n, false))
                return {};
            lista << c;
        }
    return lista;
}

QJsonArray vinteCasados()
{
    QJsonArray linhas;
    for (int i = 0; i < 20; ++i)
        linhas.append(QJsonObject{{"titular", QJsonObject{{"nome", QStringLiteral("Titular Número %1").arg(i)}}},
                                  {"estadoCivil", "casado"},
                                  {"conjuge", QJsonObject{{"nome", QStringLiteral("Cônjuge Número %1").arg(i)}}}});
    return linhas;
}

void soltarCinco(benchmark::State& estado, bool pdf)
{
    HostSimulado host;
    Zelvar::ZelvarMaisJanela janela(&host, nullptr, {{"detentores", vinteCasados()}}, true, false);
    janela.adicionarDocs(listados());
    QApplication::processEvents();
    if (janela.vista().docs.size() != size_t(kListados)) {
        estado.SkipWithError("a lista não tem os 75 documentos");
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
                                                   .arg(pdf ? QStringLiteral("pdf") : QStringLiteral("jpg")));
            gravar(c, kTamanhoNovo, quint64(rodada) * 100 + n, pdf);
            novos << c;
        }
        ++rodada;
        estado.ResumeTiming();
        janela.adicionarDocs(novos);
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
    Zelvar::ZelvarMaisJanela janela(&host, nullptr, {{"detentores", vinteCasados()}}, true, false);
    QStringList oitenta;
    for (int n = 0; n < 80; ++n) {
        const QString c = pasta().filePath(QStringLiteral("rg titular numero %1.png").arg(n));
        gravar(c, 20000, 5000 + n, false);
        oitenta << c;
    }
    janela.adicionarDocs(oitenta);
    janela.show();
    QApplication::processEvents();
    if (janela.vista().docs.size() != 80u || Zelvar::vagasTotais(janela.vista().cartoes) != 61) {
        estado.SkipWithError("a janela não tem 80 documentos e 61 caixas");
        return;
    }
    for (auto _ : estado) {
        if (mudanca == Mudanca::umaCaixa) {
            estado.PauseTiming();
            Zelvar::RegistrosDoAssistente registros = janela.registros();
            Zelvar::Vaga& ultima = registros.cartoes[0].vagas.back();
            ultima.arquivos = ultima.arquivos.isEmpty() ? QStringList{oitenta.constFirst()} : QStringList{};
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
