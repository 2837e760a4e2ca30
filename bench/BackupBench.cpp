// The backup of a large data folder: 5,000 files, 1.2 GB in all, most of
// them the bank's copies of scanned documents (incompressible bytes), under
// /tmp. Export is timed against Info-ZIP's `zip -0 -r` on the same files
// (which must be on the PATH), both with the files in the page cache; the
// goal is a ratio of at most 1.2. The import of that backup into an empty
// folder is timed too (it is past the 1 GiB the ZIP reader once capped).
// Each run happens in a child process, whose peak resident memory is
// reported: the export's goal is well under twice the folder. Every file
// made here is deleted at the end.
//
//   build-bench/bench/bench_backup [repetitions, default 3]

#include "storage/Backup.h"
#include "storage/Banco.h"
#include "storage/pasta/Armazem.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kArquivos = 5000;
constexpr qint64 kTotal = 1200LL * 1000 * 1000;

struct Medida
{
    double segundos = 0;
    long picoMiB = 0;
    bool ok = false;
};

// Runs corpo in a child process: wall time, peak resident memory, success.
Medida medir(const std::function<bool()>& corpo)
{
    std::fflush(nullptr);
    QElapsedTimer relogio;
    relogio.start();
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(corpo() ? 0 : 1);
    int estado = 0;
    rusage uso{};
    ::wait4(pid, &estado, 0, &uso);
    Medida m;
    m.segundos = relogio.nsecsElapsed() / 1e9;
    m.picoMiB = uso.ru_maxrss / 1024;
    m.ok = WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
    return m;
}

Medida mediana(std::vector<Medida> medidas)
{
    std::sort(medidas.begin(), medidas.end(), [](const Medida& a, const Medida& b) { return a.segundos < b.segundos; });
    Medida m = medidas[medidas.size() / 2];
    for (const Medida& x : medidas) {
        m.ok = m.ok && x.ok;
        m.picoMiB = std::max(m.picoMiB, x.picoMiB);
    }
    return m;
}

bool gravar(const QString& caminho, const char* dados, qint64 n)
{
    QDir().mkpath(caminho.left(caminho.lastIndexOf(QLatin1Char('/'))));
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(dados, n) == n;
}

// 4,400 bank copies, 300 budgets and 300 return notes, sizes spread
// around the mean, and the bank index naming the copies. Returns the bytes
// written, 0 on failure.
qint64 montarPasta(const QString& pasta)
{
    std::mt19937_64 gerador(2025);
    const qint64 media = kTotal / kArquivos;
    std::uniform_int_distribution<qint64> tamanho(media / 6, 2 * media - media / 6);
    std::vector<char> bytes(size_t(2 * media) + 8);
    std::vector<Zelvar::EntradaBanco> entradas;
    qint64 soma = 0;
    for (int i = 0; i < kArquivos; ++i) {
        // The last file brings the sum close to kTotal, within what one file can take.
        const qint64 n =
            i + 1 == kArquivos ? std::clamp<qint64>(kTotal - soma, 1, 2 * media - media / 6) : tamanho(gerador);
        for (size_t k = 0; k < size_t(n); k += 8) { // bytes has room for the last word
            const quint64 v = gerador();
            std::memcpy(bytes.data() + k, &v, 8);
        }
        QString nome;
        if (i < 4400) {
            nome = QStringLiteral("banco/arquivos/20240101-000000-%1.pdf").arg(0x1000 + i, 4, 16);
            Zelvar::EntradaBanco e;
            e.id = QStringLiteral("20240101-000000-%1").arg(0x1000 + i, 4, 16);
            e.uf = QStringLiteral("MG");
            e.numero = QString::number(i);
            e.arquivo = pasta + QLatin1Char('/') + nome;
            entradas.push_back(e);
        } else if (i < 4700) {
            nome = QStringLiteral("orcamentos/20240101-000000-%1.json").arg(0x1000 + i, 4, 16);
        } else {
            nome = QStringLiteral("devolutivas/20240101-000000-%1.json").arg(0x1000 + i, 4, 16);
        }
        if (!gravar(pasta + QLatin1Char('/') + nome, bytes.data(), n))
            return 0;
        soma += n;
    }
    qputenv("QUARVEL_ZELVAR_DIR", pasta.toUtf8());
    return Zelvar::gravarBanco(entradas) ? soma : 0;
}

// Reads every file once, so both tools start from the page cache.
void aquecer(const QString& pasta)
{
    QProcess::execute(QStringLiteral("sh"),
                      {QStringLiteral("-c"), QStringLiteral("cat $(find '%1' -type f) > /dev/null").arg(pasta)});
}

qint64 tamanhoDe(const QString& caminho)
{
    return QFileInfo(caminho).size();
}

} // namespace

int main(int argc, char** argv)
{
    const int vezes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    QTemporaryDir base(QDir::tempPath() + QStringLiteral("/zelvar-bench-XXXXXX"));
    const QString origem = base.filePath(QStringLiteral("dados"));
    std::printf("montando %d arquivos, %.2f GB, em %s...\n", kArquivos, kTotal / 1e9, qPrintable(origem));
    const qint64 bytesDaPasta = base.isValid() ? montarPasta(origem) : 0;
    if (bytesDaPasta == 0) {
        std::fprintf(stderr, "não foi possível montar a pasta\n");
        return 1;
    }
    aquecer(origem);

    const QString nossoZip = base.filePath(QStringLiteral("zelvar.zip"));
    const QString zipDoZip = base.filePath(QStringLiteral("zip.zip"));
    std::vector<Medida> exportacoes, zips, importacoes;
    for (int i = 0; i < vezes; ++i) {
        QFile::remove(nossoZip);
        qputenv("QUARVEL_ZELVAR_DIR", origem.toUtf8());
        exportacoes.push_back(medir([&] { return Zelvar::exportarZelvar(nossoZip); }));
        QFile::remove(zipDoZip); // zip would update an existing archive
        zips.push_back(medir([&] {
            const QByteArray destino = QFile::encodeName(zipDoZip);
            if (::chdir(QFile::encodeName(origem).constData()) != 0)
                return false;
            ::execlp("zip", "zip", "-0", "-r", "-q", destino.constData(), ".", static_cast<char*>(nullptr));
            return false; // zip is not on the PATH
        }));
    }
    for (int i = 0; i < vezes; ++i) {
        const QString destino = base.filePath(QStringLiteral("importada%1").arg(i));
        qputenv("QUARVEL_ZELVAR_DIR", destino.toUtf8());
        importacoes.push_back(medir([&] {
            Zelvar::ResumoImportacao r;
            QString erro;
            const bool ok = Zelvar::importarZelvar(nossoZip, &erro, &r);
            if (!ok)
                std::fprintf(stderr, "importação: %s\n", qPrintable(erro));
            return ok && r.arquivos == kArquivos && r.documentos == 4400;
        }));
        QDir(destino).removeRecursively();
    }

    const Medida e = mediana(exportacoes), z = mediana(zips), im = mediana(importacoes);
    const double pastaMiB = bytesDaPasta / 1048576.0;
    std::printf("pasta: %d arquivos, %.0f MiB\n", kArquivos, pastaMiB);
    std::printf("exportarZelvar: %.2f s, pico %ld MiB (%.2f x a pasta), arquivo %.0f MiB%s\n", e.segundos, e.picoMiB,
                e.picoMiB / pastaMiB, tamanhoDe(nossoZip) / 1048576.0, e.ok ? "" : " FALHOU");
    std::printf("zip -0 -r:      %.2f s, pico %ld MiB, arquivo %.0f MiB%s\n", z.segundos, z.picoMiB,
                tamanhoDe(zipDoZip) / 1048576.0, z.ok ? "" : " FALHOU");
    std::printf("razão exportarZelvar / zip: %.2f (meta: até 1,2)\n", e.segundos / z.segundos);
    std::printf("importarZelvar numa pasta vazia: %.2f s, pico %ld MiB (%.2f x a pasta)%s\n", im.segundos, im.picoMiB,
                im.picoMiB / pastaMiB, im.ok ? "" : " FALHOU");
    std::printf("(mediana de %d; pico: o maior das repetições)\n", vezes);
    return e.ok && z.ok && im.ok ? 0 : 1;
}
