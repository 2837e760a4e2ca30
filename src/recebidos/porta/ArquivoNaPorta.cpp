/*
 * Decides whether a path can be taken as a regular file within a size cap, and reads its bytes
 * without passing that cap. A look by name comes first, then an open whose descriptor is examined
 * again, and only then are bytes read in pieces. Both looks share one test of type and size, and
 * system errors pass through one mapping, so each step answers with the same FalhaNaPorta values.
 * Nenhuma lets the next step run; any other value ends the chain.
 */
#include "recebidos/porta/ArquivoNaPorta.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Zelvar {

namespace {

// Takes errno as the failed call left it, so callers must read it before any other system call. A
// link loop (ELOOP) counts as Sumiu, since the name leads to no file.
FalhaNaPorta falhaDoNumero(int numero)
{
    switch (numero) {
    case ENOENT:
    case ENOTDIR:
    case ELOOP:
        return FalhaNaPorta::Sumiu;
    case EACCES:
    case EPERM:
        return FalhaNaPorta::SemLeitura;
    case EISDIR:
    case ENXIO: // a socket
        return FalhaNaPorta::NaoRegular;
    default:
        return FalhaNaPorta::Leitura;
    }
}

FalhaNaPorta falhaDoStat(const struct stat& s, qint64 limite)
{
    if (!S_ISREG(s.st_mode))
        return FalhaNaPorta::NaoRegular;
    // A file of exactly limite bytes passes; a negative limite skips the size test.
    if (limite >= 0 && qint64(s.st_size) > limite)
        return FalhaNaPorta::Grande;
    return FalhaNaPorta::Nenhuma;
}

} // namespace

QString motivoNaPorta(FalhaNaPorta falha)
{
    switch (falha) {
    case FalhaNaPorta::Nenhuma:
        return QString();
    case FalhaNaPorta::Sumiu:
        return QStringLiteral("o arquivo não existe mais");
    case FalhaNaPorta::NaoRegular:
        return QStringLiteral("não é um arquivo comum (é uma pasta, um pipe ou um dispositivo)");
    case FalhaNaPorta::SemLeitura:
        return QStringLiteral("sem permissão de leitura");
    case FalhaNaPorta::Grande:
        return QStringLiteral("grande demais");
    case FalhaNaPorta::Leitura:
        break;
    }
    return QStringLiteral("a leitura falhou no meio");
}

FalhaNaPorta olharNaPorta(const QString& caminho, qint64 limite)
{
    const QByteArray nome = QFile::encodeName(caminho);
    struct stat s;
    // An empty path is answered without calling stat, so errno holds nothing about it and must not
    // be read.
    if (caminho.isEmpty() || ::stat(nome.constData(), &s) != 0)
        return caminho.isEmpty() ? FalhaNaPorta::Sumiu : falhaDoNumero(errno);
    if (const FalhaNaPorta f = falhaDoStat(s, limite); f != FalhaNaPorta::Nenhuma)
        return f;
    return ::access(nome.constData(), R_OK) == 0 ? FalhaNaPorta::Nenhuma : falhaDoNumero(errno);
}

FalhaNaPorta abrirNaPorta(QFile& arquivo, const QString& caminho, qint64 limite)
{
    // The name's look spares a device even the open (a tape rewinds, a
    // terminal hangs up); the descriptor's look is the one that counts.
    if (const FalhaNaPorta f = olharNaPorta(caminho, limite); f != FalhaNaPorta::Nenhuma)
        return f;
    return abrirDepoisDeOlhar(arquivo, caminho, limite);
}

FalhaNaPorta abrirDepoisDeOlhar(QFile& arquivo, const QString& caminho, qint64 limite)
{
    const QByteArray nome = QFile::encodeName(caminho);
    struct stat s;
    // Without O_NONBLOCK, opening a pipe that has no writer would wait for one. O_NOCTTY keeps a
    // terminal from becoming the process's controlling one, and O_CLOEXEC keeps the descriptor out
    // of programs started later.
    const int d = ::open(nome.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (d < 0)
        return falhaDoNumero(errno);
    FalhaNaPorta f = ::fstat(d, &s) == 0 ? falhaDoStat(s, limite) : falhaDoNumero(errno);
    if (f == FalhaNaPorta::Nenhuma
        && !arquivo.open(d, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle))
        f = FalhaNaPorta::Leitura;
    // Once arquivo has opened d it owns and closes it; on failure d still belongs to this
    // function.
    if (f != FalhaNaPorta::Nenhuma)
        ::close(d);
    return f;
}

FalhaNaPorta lerAteOLimite(QFile& arquivo, qint64 limite, const std::function<bool(const char*, qint64)>& receber)
{
    constexpr qint64 kPedaco = 256 * 1024;
    QByteArray pedaco(kPedaco, Qt::Uninitialized);
    qint64 lidos = 0;
    for (;;) {
        // One byte past the cap tells a file that grew from one that ends there.
        const qint64 pedir = limite < 0 ? kPedaco : std::min(kPedaco, limite + 1 - lidos);
        const qint64 n = arquivo.read(pedaco.data(), pedir);
        if (n == 0)
            return FalhaNaPorta::Nenhuma;
        if (n < 0)
            return FalhaNaPorta::Leitura;
        lidos += n;
        // Tested before receber runs, so the piece that crosses the cap is not handed on, though
        // earlier ones were. With limite 10, an 11-byte file gives lidos 11 and Grande; a 10-byte
        // file gives 10, then a request for 1 byte returns 0 and ends well.
        if (limite >= 0 && lidos > limite)
            return FalhaNaPorta::Grande;
        if (!receber(pedaco.constData(), n))
            return FalhaNaPorta::Leitura;
    }
}

QByteArray lerNaPorta(const QString& caminho, qint64 limite, FalhaNaPorta* falha)
{
    QFile arquivo;
    QByteArray bytes;
    FalhaNaPorta f = abrirNaPorta(arquivo, caminho, limite);
    if (f == FalhaNaPorta::Nenhuma) {
        bytes.reserve(qsizetype(arquivo.size()));
        f = lerAteOLimite(arquivo, limite, [&bytes](const char* p, qint64 n) {
            bytes.append(p, qsizetype(n));
            return true;
        });
    }
    // Pieces gathered before a failure are dropped, so a partial file is never returned.
    if (f != FalhaNaPorta::Nenhuma)
        bytes.clear();
    if (falha)
        *falha = f;
    return bytes;
}

} // namespace Zelvar
