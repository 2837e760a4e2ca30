// The fingerprint of a slot's files against the system's sha256sum, on the
// same files in the same run: 60 files of 5 MB (the most a dropped folder
// gives), already in the page cache for both. sha256sum hashes each file on
// its own, we hash them as one stream with "|" between; the bytes read and
// hashed are the same but for 60 separators. The wizard waits on the
// fingerprint when files are dropped, so it should stay within 2.5 times the
// tool's time. At the end the ratio ours / sha256sum is printed.

#include "records/Vagas.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>

#include "Relator.h"

namespace {

constexpr int kArquivos = 60;
constexpr int kTamanho = 5 * 1024 * 1024;

QStringList& arquivos()
{
    static QStringList lista;
    return lista;
}

// Incompressible bytes, as scanned documents are.
bool criarArquivos(const QTemporaryDir& pasta)
{
    std::mt19937_64 gerador(2024);
    QByteArray bytes(kTamanho, Qt::Uninitialized);
    for (int n = 0; n < kArquivos; ++n) {
        for (int i = 0; i + 8 <= bytes.size(); i += 8) {
            const quint64 v = gerador();
            std::memcpy(bytes.data() + i, &v, 8);
        }
        const QString caminho = pasta.filePath(QStringLiteral("documento %1.pdf").arg(n, 2, 10, QLatin1Char('0')));
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return false;
        arquivos().append(caminho);
    }
    return true;
}

void zelvar(benchmark::State& estado)
{
    for (auto _ : estado) {
        const QString hash = Zelvar::hashDosArquivos(arquivos());
        benchmark::DoNotOptimize(hash.constData());
    }
    estado.SetBytesProcessed(int64_t(estado.iterations()) * kArquivos * kTamanho);
}

void sha256sum(benchmark::State& estado)
{
    for (auto _ : estado) {
        QProcess p;
        p.start(QStringLiteral("sha256sum"), arquivos());
        if (!p.waitForFinished(-1) || p.exitCode() != 0) {
            estado.SkipWithError("sha256sum falhou");
            break;
        }
        benchmark::DoNotOptimize(p.readAllStandardOutput().constData());
    }
    estado.SetBytesProcessed(int64_t(estado.iterations()) * kArquivos * kTamanho);
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir pasta;
    if (!pasta.isValid() || !criarArquivos(pasta)) {
        std::fprintf(stderr, "não foi possível criar os arquivos de teste\n");
        return 1;
    }
    benchmark::RegisterBenchmark("zelvar/hashDosArquivos", zelvar)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("sha256sum", sha256sum)->Unit(benchmark::kMillisecond)->UseRealTime();

    benchmark::Initialize(&argc, argv);
    Relator relator;
    benchmark::RunSpecifiedBenchmarks(&relator);

    const auto nosso = relator.tempos.find("zelvar/hashDosArquivos/real_time");
    const auto deles = relator.tempos.find("sha256sum/real_time");
    if (nosso != relator.tempos.end() && deles != relator.tempos.end()) {
        const double razao = nosso->second / deles->second;
        std::printf("\n%d arquivos de %d MB: nosso/sha256sum %.2f (orçamento 2,50: %s)\n", kArquivos,
                    kTamanho / (1024 * 1024), razao, razao <= 2.5 ? "dentro" : "fora");
    }
    benchmark::Shutdown();
    return 0;
}
