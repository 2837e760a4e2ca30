// The backup of large data folders of 250 MB, 1 GB and 2 GB: about 200 kB a
// file, most of them the bank's copies of scanned documents (incompressible
// bytes), 88 % bank copies, 6 % budgets, 6 % return notes. Export is timed
// against Info-ZIP's `zip -0 -r` on the same files, import into an empty
// folder against `unzip` of the same archive (both must be on the PATH), all
// with the files in the page cache; the goals are ratios of at most 0.8 and
// 1.0. Each run happens in a child process whose peak resident memory is
// reported beyond what loading the registry and the bank index takes (the
// goal: at most 256 MiB, whatever the folder's size). The folders go under
// ZELVAR_BENCH_PASTA (else the temporary folder) and are deleted at the end.
//
//   ZELVAR_BENCH_PASTA=/work/tmp-bench build-bench/bench/bench_backup [repetitions, default 3] [MB ...]
//
// The short run (ZELVAR_BENCH_CURTO=1) is one repetition of 2 MB.

#include "storage/Backup.h"
#include "storage/Banco.h"
#include "storage/Cadastro.h"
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

#include "Curto.h"

namespace {

constexpr qint64 kMedia = 200 * 1000; // bytes a file, on average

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

// Bank copies, budgets and return notes, sizes spread around the mean
// (arquivos of them, total bytes in all), and the bank index naming the
// copies. Returns the bytes written, 0 on failure.
qint64 montarPasta(const QString& pasta, int arquivos, qint64 total)
{
    std::mt19937_64 gerador(2025);
    const qint64 media = kMedia;
    const int copias = arquivos * 88 / 100, orcamentos = arquivos * 94 / 100;
    std::uniform_int_distribution<qint64> tamanho(media / 6, 2 * media - media / 6);
    std::vector<char> bytes(size_t(2 * media) + 8);
    std::vector<Zelvar::EntradaBanco> entradas;
    qint64 soma = 0;
    for (int i = 0; i < arquivos; ++i) {
        // The last file brings the sum close to total, within what one file can take.
        const qint64 n =
            i + 1 == arquivos ? std::clamp<qint64>(total - soma, 1, 2 * media - media / 6) : tamanho(gerador);
        for (size_t k = 0; k < size_t(n); k += 8) { // bytes has room for the last word
            const quint64 v = gerador();
            std::memcpy(bytes.data() + k, &v, 8);
        }
        QString nome;
        if (i < copias) {
            nome = QStringLiteral("banco/arquivos/20240101-000000-%1.pdf").arg(0x1000 + i, 4, 16);
            Zelvar::EntradaBanco e;
            e.id = QStringLiteral("20240101-000000-%1").arg(0x1000 + i, 4, 16);
            e.uf = QStringLiteral("MG");
            e.numero = QString::number(i);
            e.arquivo = pasta + QLatin1Char('/') + nome;
            entradas.push_back(e);
        } else if (i < orcamentos) {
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

struct Resultado
{
    Medida exportacao, zip, importacao, unzip, base;
};

// Runs each tool vezes times on a folder of that many bytes.
Resultado medirPasta(const QString& base, qint64 total, int vezes)
{
    const int arquivos = int(std::max<qint64>(1, total / kMedia));
    const QString origem = base + QStringLiteral("/dados");
    Resultado r;
    std::printf("montando %d arquivos, %.2f GB, em %s...\n", arquivos, total / 1e9, qPrintable(origem));
    std::fflush(stdout);
    const qint64 bytesDaPasta = montarPasta(origem, arquivos, total);
    if (bytesDaPasta == 0) {
        std::fprintf(stderr, "não foi possível montar a pasta\n");
        return r;
    }
    aquecer(origem);
    const QString nossoZip = base + QStringLiteral("/zelvar.zip");
    const QString zipDoZip = base + QStringLiteral("/zip.zip");
    const int copias = arquivos * 88 / 100;
    std::vector<Medida> exportacoes, zips, importacoes, unzips, bases;
    for (int i = 0; i < vezes; ++i) {
        QFile::remove(nossoZip);
        qputenv("QUARVEL_ZELVAR_DIR", origem.toUtf8());
        exportacoes.push_back(medir([&] { return Zelvar::exportarZelvar(nossoZip); }));
        // What loading the registry and the bank index takes, in the same
        // kind of child: the memory the goal does not count.
        bases.push_back(medir([&] { return !Zelvar::cadastro().pessoas.empty() || Zelvar::banco().size() > 0; }));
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
        const QString destino = base + QStringLiteral("/importada%1").arg(i);
        qputenv("QUARVEL_ZELVAR_DIR", destino.toUtf8());
        importacoes.push_back(medir([&] {
            Zelvar::ResumoImportacao resumo;
            QString erro;
            const bool ok = Zelvar::importarZelvar(nossoZip, &erro, &resumo);
            if (!ok)
                std::fprintf(stderr, "importação: %s\n", qPrintable(erro));
            return ok && resumo.arquivos == arquivos && resumo.documentos == copias;
        }));
        QDir(destino).removeRecursively();
        const QString destinoUnzip = base + QStringLiteral("/unzip%1").arg(i);
        unzips.push_back(medir([&] {
            const QByteArray arquivo = QFile::encodeName(nossoZip), pasta = QFile::encodeName(destinoUnzip);
            ::execlp("unzip", "unzip", "-q", arquivo.constData(), "-d", pasta.constData(), static_cast<char*>(nullptr));
            return false; // unzip is not on the PATH
        }));
        QDir(destinoUnzip).removeRecursively();
    }
    r = {mediana(exportacoes), mediana(zips), mediana(importacoes), mediana(unzips), mediana(bases)};
    const double pastaMiB = bytesDaPasta / 1048576.0;
    std::printf("pasta: %d arquivos, %.0f MiB; arquivo ZIP %.0f MiB\n", arquivos, pastaMiB,
                tamanhoDe(nossoZip) / 1048576.0);
    std::printf("  base (carregar cadastro e índice do banco): pico %ld MiB\n", r.base.picoMiB);
    std::printf("  exportarZelvar: %.2f s, pico %ld MiB (%ld acima da base)%s\n", r.exportacao.segundos,
                r.exportacao.picoMiB, r.exportacao.picoMiB - r.base.picoMiB, r.exportacao.ok ? "" : " FALHOU");
    std::printf("  zip -0 -r:      %.2f s, pico %ld MiB%s\n", r.zip.segundos, r.zip.picoMiB, r.zip.ok ? "" : " FALHOU");
    std::printf("  importarZelvar: %.2f s, pico %ld MiB (%ld acima da base)%s\n", r.importacao.segundos,
                r.importacao.picoMiB, r.importacao.picoMiB - r.base.picoMiB, r.importacao.ok ? "" : " FALHOU");
    std::printf("  unzip:          %.2f s, pico %ld MiB%s\n", r.unzip.segundos, r.unzip.picoMiB,
                r.unzip.ok ? "" : " FALHOU");
    std::printf("  razão exportarZelvar / zip -0 -r: %.2f (meta: até 0,8)\n", r.exportacao.segundos / r.zip.segundos);
    std::printf("  razão importarZelvar / unzip:     %.2f (meta: até 1,0)\n", r.importacao.segundos / r.unzip.segundos);
    std::printf("  memória acima da base: exportação %ld MiB, importação %ld MiB (meta: até 256 MiB)\n",
                r.exportacao.picoMiB - r.base.picoMiB, r.importacao.picoMiB - r.base.picoMiB);
    std::fflush(stdout);
    QDir(origem).removeRecursively();
    QFile::remove(nossoZip);
    QFile::remove(zipDoZip);
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    const int vezes = argc > 1 ? std::max(1, std::atoi(argv[1])) : medida(3, 1);
    std::vector<qint64> tamanhos;
    for (int i = 2; i < argc; ++i)
        tamanhos.push_back(std::atoll(argv[i]) * 1000 * 1000);
    if (tamanhos.empty())
        tamanhos = medida<std::vector<qint64>>({250LL * 1000 * 1000, 1000LL * 1000 * 1000, 2000LL * 1000 * 1000},
                                               {2LL * 1000 * 1000});
    const QString lugar = qEnvironmentVariableIsEmpty("ZELVAR_BENCH_PASTA")
                              ? QDir::tempPath()
                              : qEnvironmentVariable("ZELVAR_BENCH_PASTA");
    QDir().mkpath(lugar);
    bool ok = true;
    for (qint64 total : tamanhos) {
        QTemporaryDir base(lugar + QStringLiteral("/zelvar-bench-XXXXXX"));
        const Resultado r = medirPasta(base.path(), total, vezes);
        ok = ok && r.exportacao.ok && r.zip.ok && r.importacao.ok && r.unzip.ok;
    }
    std::printf("(mediana de %d; pico: o maior das repetições)\n", vezes);
    return ok ? 0 : 1;
}
