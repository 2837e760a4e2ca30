#include "storage/pasta/Impressao.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

#include "formats/Sha256.h"
#include "storage/pasta/IdentidadeDeArquivo.h"

namespace Zelvar {

namespace {

std::atomic<qint64> bytesLidos{0};

// One file read: the digest of its bytes (a list's piece) and its
// fingerprint alone, both from one reading.
struct Lida
{
    QByteArray resumo;
    QString sozinha;
};

QByteArray chaveDaIdentidade(const IdentidadeDeArquivo& id)
{
    QByteArray k;
    for (const qint64 parte : {id.tamanho, id.modificado, id.alterado, qint64(id.dispositivo), qint64(id.inode)})
        k += QByteArray::number(parte) + ' ';
    return k;
}

// The files read, by identity; beyond kLembradas the oldest are simply
// forgotten all at once (a drop holds at most a few hundred files).
constexpr qsizetype kLembradas = 4096;
QMutex travaDasLidas;
QHash<QByteArray, Lida>& lembradas()
{
    static QHash<QByteArray, Lida> h;
    return h;
}

QString hexadecimal(Sha256& sha)
{
    return QString::fromLatin1(sha.resultado().toHex().left(kDigitosDaImpressao));
}

// Adds the bytes of the regular file open under descritor to sha, in
// pieces: documents run to tens of megabytes, never held whole, each piece
// small enough to be digested while it is still in the cache.
bool somarAberto(Sha256& sha, int descritor)
{
    constexpr qint64 kBloco = 256 * 1024;
    QByteArray bloco(kBloco, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(descritor, bloco.data(), size_t(kBloco));
        if (n == 0)
            return true;
        if (n < 0)
            return false;
        bytesLidos += n;
        sha.adicionar(bloco.constData(), n);
    }
}

// Opens a regular file to be read, never blocking on a pipe; its identity
// as opened in *id.
int abrirRegular(const QString& caminho, IdentidadeDeArquivo* id)
{
    if (caminho.isEmpty() || !identidadeDe(caminho).regular)
        return -1;
    const int d = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (d < 0)
        return -1;
    *id = identidadeDoAberto(d);
    if (!id->regular) {
        ::close(d);
        return -1;
    }
    return d;
}

// The file's reading, remembered by its identity; nothing when it is no
// regular file or cannot be read.
std::optional<Lida> lerArquivo(const QString& caminho)
{
    const IdentidadeDeArquivo antes = identidadeDe(caminho);
    if (!antes.regular)
        return std::nullopt;
    {
        const QMutexLocker travado(&travaDasLidas);
        const auto it = lembradas().constFind(chaveDaIdentidade(antes));
        if (it != lembradas().constEnd())
            return it.value();
    }
    IdentidadeDeArquivo aberto;
    const int d = abrirRegular(caminho, &aberto);
    if (d < 0)
        return std::nullopt;
    Sha256 sha;
    const bool leu = somarAberto(sha, d);
    const IdentidadeDeArquivo depois = identidadeDoAberto(d);
    ::close(d);
    if (!leu)
        return std::nullopt;
    Sha256 comBarra(sha);
    comBarra.adicionar("|", 1);
    const Lida lida{sha.resultado(), hexadecimal(comBarra)};
    // A file written while it was read is not remembered: its times tell.
    if (depois == aberto) {
        const QMutexLocker travado(&travaDasLidas);
        if (lembradas().size() >= kLembradas)
            lembradas().clear();
        lembradas().insert(chaveDaIdentidade(aberto), lida);
    }
    return lida;
}

} // namespace

QString impressaoDosArquivos(const QStringList& arquivos)
{
    if (arquivos.size() == 1)
        if (const std::optional<Lida> lida = lerArquivo(arquivos[0]))
            return lida->sozinha;
    // Each file framed by its own digest, or by a mark when it cannot be
    // read; the closing mark is never the "|" that closes a single file.
    Sha256 lista;
    for (const QString& caminho : arquivos) {
        if (const std::optional<Lida> lida = lerArquivo(caminho)) {
            lista.adicionar("A", 1);
            lista.adicionar(lida->resumo.constData(), lida->resumo.size());
        } else {
            lista.adicionar("X", 1);
        }
    }
    lista.adicionar("#", 1);
    return hexadecimal(lista);
}

QString impressaoDoConteudo(const QString& arquivo)
{
    const std::optional<Lida> lida = lerArquivo(arquivo);
    return lida ? lida->sozinha : QString();
}

QString impressaoDosArquivosDeAntes(const QStringList& arquivos)
{
    Sha256 sha;
    for (const QString& caminho : arquivos) {
        IdentidadeDeArquivo id;
        if (const int d = abrirRegular(caminho, &id); d >= 0) {
            somarAberto(sha, d);
            ::close(d);
        }
        sha.adicionar("|", 1);
    }
    return hexadecimal(sha);
}

qint64 bytesLidosPelasImpressoes()
{
    return bytesLidos;
}

} // namespace Zelvar
