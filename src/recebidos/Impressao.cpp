#include "recebidos/Impressao.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <atomic>
#include <optional>
#include <vector>

#include "formats/Sha256.h"
#include "recebidos/porta/ArquivoNaPorta.h"
#include "recebidos/porta/IdentidadeDeArquivo.h"

namespace Zelvar {

namespace {

std::atomic<qint64> bytesLidos{0};
std::atomic<qint64> lidosPeloCaminho{0};

// A whole SHA-256 digest in hexadecimal.
constexpr int kDigitosDoResumo = 64;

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

// The readings of bytes read elsewhere (impressaoDosBytes), by their
// fingerprint, until the file they were written to is remembered.
QHash<QString, Lida>& dosBytes()
{
    static QHash<QString, Lida> h;
    return h;
}

QString hexadecimal(Sha256& sha)
{
    return QString::fromLatin1(sha.resultado().toHex().left(kDigitosDaImpressao));
}

// Adds the bytes of the file open at its door to sha, in pieces:
// documents run to tens of megabytes, never held whole, each piece small
// enough to be digested while it is still in the cache.
bool somarAberto(Sha256& sha, QFile& arquivo)
{
    return lerAteOLimite(arquivo, kTamanhoMaximoRecebido,
                         [&sha](const char* bytes, qint64 n) {
                             bytesLidos += n;
                             sha.adicionar(bytes, n);
                             return true;
                         })
           == FalhaNaPorta::Nenhuma;
}

Lida lidaDe(const Sha256& sha)
{
    Sha256 comBarra(sha);
    comBarra.adicionar("|", 1);
    return {Sha256(sha).resultado(), hexadecimal(comBarra)};
}

void lembrar(const IdentidadeDeArquivo& id, const Lida& lida)
{
    const QMutexLocker travado(&travaDasLidas);
    if (lembradas().size() >= kLembradas)
        lembradas().clear();
    lembradas().insert(chaveDaIdentidade(id), lida);
}

// The file's reading, remembered by its identity; nothing when it is no
// regular file, larger than any file the module takes, or cannot be read.
std::optional<Lida> lerArquivo(const QString& caminho)
{
    const IdentidadeDeArquivo antes = identidadeDe(caminho);
    if (!antes.regular || antes.tamanho > kTamanhoMaximoRecebido)
        return std::nullopt;
    {
        const QMutexLocker travado(&travaDasLidas);
        const auto it = lembradas().constFind(chaveDaIdentidade(antes));
        if (it != lembradas().constEnd())
            return it.value();
    }
    QFile arquivo;
    if (abrirNaPorta(arquivo, caminho, kTamanhoMaximoRecebido) != FalhaNaPorta::Nenhuma)
        return std::nullopt;
    ++lidosPeloCaminho;
    const IdentidadeDeArquivo aberto = identidadeDoAberto(arquivo.handle());
    Sha256 sha;
    const bool leu = somarAberto(sha, arquivo);
    const IdentidadeDeArquivo depois = identidadeDoAberto(arquivo.handle());
    if (!leu)
        return std::nullopt;
    const Lida lida = lidaDe(sha);
    // A file written while it was read is not remembered: its times tell.
    if (depois == aberto)
        lembrar(aberto, lida);
    return lida;
}

Lida lidaDoConteudo(const ConteudoDoArquivo& conteudo)
{
    return {QByteArray::fromHex(conteudo.resumo.toLatin1()), conteudo.impressao};
}

// A list's fingerprint from each file's reading (none: it could not be read).
QString impressaoDasLidas(const std::vector<std::optional<Lida>>& lidas)
{
    if (lidas.size() == 1 && lidas[0])
        return lidas[0]->sozinha;
    // Each file framed by its own digest, or by a mark when it cannot be
    // read; the closing mark is never the "|" that closes a single file.
    Sha256 lista;
    for (const std::optional<Lida>& lida : lidas) {
        if (lida) {
            lista.adicionar("A", 1);
            lista.adicionar(lida->resumo.constData(), lida->resumo.size());
        } else {
            lista.adicionar("X", 1);
        }
    }
    lista.adicionar("#", 1);
    return hexadecimal(lista);
}

} // namespace

QString impressaoDosArquivos(const QStringList& arquivos)
{
    std::vector<std::optional<Lida>> lidas;
    for (const QString& caminho : arquivos)
        lidas.push_back(lerArquivo(caminho));
    return impressaoDasLidas(lidas);
}

QString impressaoDoConteudo(const QString& arquivo)
{
    const std::optional<Lida> lida = lerArquivo(arquivo);
    return lida ? lida->sozinha : QString();
}

bool mesmoConteudo(const QString& uma, const QString& outra)
{
    static const QString ilegivel = impressaoDasLidas({std::nullopt});
    return !uma.isEmpty() && uma != ilegivel && uma == outra;
}

QString impressaoDosArquivosDeAntes(const QStringList& arquivos)
{
    Sha256 sha;
    for (const QString& caminho : arquivos) {
        QFile arquivo;
        if (abrirNaPorta(arquivo, caminho, kTamanhoMaximoRecebido) == FalhaNaPorta::Nenhuma) {
            ++lidosPeloCaminho;
            somarAberto(sha, arquivo);
        }
        sha.adicionar("|", 1);
    }
    return hexadecimal(sha);
}

QString impressaoDosBytes(const QByteArray& bytes)
{
    return conteudoDosBytes(bytes).impressao;
}

void lembrarImpressao(const IdentidadeDeArquivo& id, const QString& impressao)
{
    std::optional<Lida> lida;
    {
        const QMutexLocker travado(&travaDasLidas);
        if (const auto it = dosBytes().constFind(impressao); it != dosBytes().constEnd())
            lida = it.value();
    }
    if (lida && id.regular)
        lembrar(id, *lida);
}

bool ConteudoDoArquivo::valido() const
{
    const auto hexadecimais = [](const QString& texto, int digitos) {
        return texto.size() == digitos && std::all_of(texto.begin(), texto.end(), [](QChar c) {
                   return (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                          || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
               });
    };
    return hexadecimais(impressao, kDigitosDaImpressao) && hexadecimais(resumo, kDigitosDoResumo);
}

ConteudoDoArquivo conteudoDosBytes(const QByteArray& bytes)
{
    bytesLidos += bytes.size();
    Sha256 sha;
    sha.adicionar(bytes.constData(), bytes.size());
    const Lida lida = lidaDe(sha);
    {
        const QMutexLocker travado(&travaDasLidas);
        if (dosBytes().size() >= kLembradas)
            dosBytes().clear();
        dosBytes().insert(lida.sozinha, lida);
    }
    return {lida.sozinha, QString::fromLatin1(lida.resumo.toHex())};
}

QString impressaoDosConteudos(const QList<ConteudoDoArquivo>& conteudos)
{
    std::vector<std::optional<Lida>> lidas;
    for (const ConteudoDoArquivo& c : conteudos)
        lidas.push_back(c.valido() ? std::optional<Lida>(lidaDoConteudo(c)) : std::nullopt);
    return impressaoDasLidas(lidas);
}

ConteudoDoArquivo conteudoConhecido(const IdentidadeDeArquivo& id)
{
    const QMutexLocker travado(&travaDasLidas);
    const auto it = lembradas().constFind(chaveDaIdentidade(id));
    if (!id.regular || it == lembradas().constEnd())
        return {};
    return {it->sozinha, QString::fromLatin1(it->resumo.toHex())};
}

void lembrarConteudo(const IdentidadeDeArquivo& id, const ConteudoDoArquivo& conteudo)
{
    if (id.regular && conteudo.valido())
        lembrar(id, lidaDoConteudo(conteudo));
}

qint64 bytesLidosPelasImpressoes()
{
    return bytesLidos;
}

qint64 arquivosLidosPeloCaminho()
{
    return lidosPeloCaminho;
}

void esquecerImpressoes()
{
    const QMutexLocker travado(&travaDasLidas);
    lembradas().clear();
    dosBytes().clear();
}

} // namespace Zelvar
