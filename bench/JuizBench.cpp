// A folder of 20 scanned PDFs (two pages, about 600 kB each) dropped on the
// wizard: judged by the judge program, several judges at once, against
// today's judging in the host's own process (Qt's PDF module opening each
// file in turn, as the gate did before it moved out); and the same folder
// dropped again, whose bytes the judge already knows (only their
// fingerprints are taken). A drop the engineer does not feel: the folder
// within 500 ms, its second drop within 100 ms.

#include "service/JuizDeArquivos.h"

#include <QCoreApplication>
#include <QPdfDocument>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "DocumentosDeBench.h"
#include "Relator.h"

namespace {

const int kArquivos = medida(20, 3);
const qint64 kTamanho = medida<qint64>(600 * 1000, 20 * 1000);

QTemporaryDir& pasta()
{
    static QTemporaryDir p;
    return p;
}

// The folder written anew, its bytes never judged: the seed moves on at
// each call.
QStringList pastaNova()
{
    static quint64 semente = 0;
    QStringList caminhos;
    for (int i = 0; i < kArquivos; ++i) {
        const QString c = pasta().filePath(QStringLiteral("digitalizado %1.pdf").arg(i));
        if (gravarDocumento(c, pdfDeBench(kTamanho, 2, ++semente)))
            caminhos << c;
    }
    return caminhos;
}

bool todosComDuasPaginas(const QList<Zelvar::Julgamento>& julgados)
{
    for (const Zelvar::Julgamento& j : julgados)
        if (j.veredito != Zelvar::Veredito::Documento || j.paginas != 2)
            return false;
    return julgados.size() == kArquivos;
}

void juiz(benchmark::State& estado)
{
    for (auto _ : estado) {
        estado.PauseTiming();
        const QStringList caminhos = pastaNova();
        estado.ResumeTiming();
        if (!todosComDuasPaginas(Zelvar::julgarArquivos(caminhos))) {
            estado.SkipWithError("o juiz não contou as páginas");
            break;
        }
    }
}

void juizDeNovo(benchmark::State& estado)
{
    const QStringList caminhos = pastaNova();
    Zelvar::julgarArquivos(caminhos);
    for (auto _ : estado) {
        if (!todosComDuasPaginas(Zelvar::julgarArquivos(caminhos))) {
            estado.SkipWithError("o juiz não contou as páginas");
            break;
        }
    }
}

void noProcesso(benchmark::State& estado)
{
    for (auto _ : estado) {
        estado.PauseTiming();
        const QStringList caminhos = pastaNova();
        estado.ResumeTiming();
        for (const QString& c : caminhos) {
            QPdfDocument pdf;
            pdf.load(c);
            if (pdf.pageCount() != 2) {
                estado.SkipWithError("o leitor não contou as páginas");
                return;
            }
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!pasta().isValid()) {
        std::fprintf(stderr, "não foi possível criar a pasta dos documentos\n");
        return 1;
    }
    registrarEmMs("juiz/pasta", juiz);
    registrarEmMs("juiz/pasta já julgada", juizDeNovo);
    registrarEmMs("no processo/pasta", noProcesso);
    return rodarBenchmarks(argc, argv, [](const Relator& relator) {
        const std::string pasta = "pasta de " + std::to_string(kArquivos) + " PDFs";
        relator.veredito("juiz/pasta", pasta + " julgada", 500);
        relator.veredito("juiz/pasta já julgada", pasta + " julgada de novo", 100);
        relator.vereditoDaRazao(pasta, "juiz/pasta", "no processo/pasta", 10);
    });
}
