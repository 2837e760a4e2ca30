// The fingerprint of a slot's files against `openssl dgst -sha256` and the
// system's sha256sum, on the same files in the same run: 60 files of 5 MB
// (the most a dropped folder gives), already in the page cache for all.
// The tools digest each file on its own, and so do we before we digest the
// 60 digests; the bytes read and digested are the same but for those. Each
// of our rounds finds the files touched (their times moved), so that every
// byte is read again, as a new drop's; and the same files untouched, which
// are not read again (the fingerprint keeps them by their metadata).
// The wizard waits on the fingerprint when files are dropped, so it should
// stay within 1.2 times OpenSSL's time. At the end the ratios are printed.

#include "recebidos/Impressao.h"

#include <QDateTime>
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
const int kTamanho = medida(5 * 1024 * 1024, 16 * 1024);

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

// Every file's modification time moved: another identity, read again.
void tocar()
{
    static qint64 segundos = 0;
    const QDateTime quando = QDateTime::currentDateTime().addSecs(++segundos);
    for (const QString& caminho : arquivos()) {
        QFile f(caminho);
        if (f.open(QIODevice::ReadWrite))
            f.setFileTime(quando, QFileDevice::FileModificationTime);
    }
}

void zelvar(benchmark::State& estado)
{
    for (auto _ : estado) {
        estado.PauseTiming();
        tocar();
        estado.ResumeTiming();
        const QString impressao = Zelvar::impressaoDosArquivos(arquivos());
        benchmark::DoNotOptimize(impressao.constData());
    }
    estado.SetBytesProcessed(int64_t(estado.iterations()) * kArquivos * kTamanho);
}

void zelvarDeNovo(benchmark::State& estado)
{
    Zelvar::impressaoDosArquivos(arquivos());
    for (auto _ : estado) {
        const QString impressao = Zelvar::impressaoDosArquivos(arquivos());
        benchmark::DoNotOptimize(impressao.constData());
    }
}

void programa(benchmark::State& estado, const QString& nome, const QStringList& argumentos)
{
    for (auto _ : estado) {
        QProcess p;
        p.start(nome, argumentos + arquivos());
        if (!p.waitForFinished(-1) || p.exitCode() != 0) {
            estado.SkipWithError("o programa falhou");
            break;
        }
        benchmark::DoNotOptimize(p.readAllStandardOutput().constData());
    }
    estado.SetBytesProcessed(int64_t(estado.iterations()) * kArquivos * kTamanho);
}

void sha256sum(benchmark::State& estado)
{
    programa(estado, QStringLiteral("sha256sum"), {});
}

void openssl(benchmark::State& estado)
{
    programa(estado, QStringLiteral("openssl"), {QStringLiteral("dgst"), QStringLiteral("-sha256")});
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir pasta;
    if (!pasta.isValid() || !criarArquivos(pasta)) {
        std::fprintf(stderr, "não foi possível criar os arquivos de teste\n");
        return 1;
    }
    registrarEmMs("zelvar/impressaoDosArquivos", zelvar);
    registrarEmMs("zelvar/impressaoDosArquivos de novo", zelvarDeNovo);
    registrarEmMs("openssl", openssl);
    registrarEmMs("sha256sum", sha256sum);
    return rodarBenchmarks(argc, argv, [](const Relator& relator) {
        const std::string arquivos =
            std::to_string(kArquivos) + " arquivos de " + std::to_string(kTamanho / (1024 * 1024)) + " MB";
        relator.vereditoDaRazao(arquivos, "zelvar/impressaoDosArquivos", "openssl", 1.2);
        relator.vereditoDaRazao(arquivos, "zelvar/impressaoDosArquivos", "sha256sum", 2.5);
    });
}
