#include "formats/GravacaoAoLado.h"

#include "formats/Falha.h"
#include "formats/MotivoDoSistema.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace Zelvar {

namespace {

const QString kMarca = QStringLiteral(".zelvar-");
constexpr int kLetras = 6;

// The failure a test asked for in every save.
struct FalhaSimulada
{
    EtapaDaGravacao etapa = EtapaDaGravacao::Nenhuma;
    int numero = 0;
};
FalhaSimulada falhaSimulada;

bool letraOuDigito(QChar c)
{
    return c.unicode() < 0x80 && c.isLetterOrNumber();
}

QString letrasAoAcaso()
{
    static const char kAlfabeto[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString letras;
    for (int i = 0; i < kLetras; ++i)
        letras += QLatin1Char(kAlfabeto[QRandomGenerator::global()->bounded(int(sizeof kAlfabeto) - 1)]);
    return letras;
}

// The file a link names, followed to its end; the path itself when it is
// no link. A link whose file is missing gives the path it names.
QString destinoFinal(const QString& caminho)
{
    const QFileInfo info(caminho);
    if (!info.isSymLink())
        return caminho;
    const QString real = info.canonicalFilePath();
    return real.isEmpty() ? info.symLinkTarget() : real;
}

#ifdef Q_OS_WIN
std::filesystem::path caminhoDoSistema(const QString& caminho)
{
    return std::filesystem::path(caminho.toStdWString());
}
#else
std::filesystem::path caminhoDoSistema(const QString& caminho)
{
    return std::filesystem::path(QFile::encodeName(caminho).toStdString());
}
#endif

// Whether the user may write the file: a file made read-only is not
// replaced behind the user's back (the folder alone would allow it). On
// POSIX systems the process's effective identity counts, as at an open.
#ifdef Q_OS_WIN
bool podeGravar(const QString& caminho)
{
    return QFileInfo(caminho).isWritable();
}
#else
bool podeGravar(const QString& caminho)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(caminho).constData(), W_OK, AT_EACCESS) == 0;
}
#endif

// Empty for no error, else the system's reason.
QString motivoDoErro(const std::error_code& erro)
{
    if (!erro)
        return QString();
    const QString texto = motivoDoSistema(erro.value());
    return texto.isEmpty() ? QString::fromLocal8Bit(erro.message()) : texto;
}

// Gives the save file para the mode of the file de it replaces: a backup
// or a registry the user keeps unreadable to others stays so. Empty when
// done, else why not. A new file needs nothing: created as any file the
// user makes, it has what the process's umask leaves.
QString copiarModo(const QString& de, const QString& para)
{
    if (falhaSimulada.etapa == EtapaDaGravacao::CopiarModo)
        return motivoDoNumero(falhaSimulada.numero);
    std::error_code erro;
    const std::filesystem::perms modo = std::filesystem::status(caminhoDoSistema(de), erro).permissions();
    if (!erro)
        std::filesystem::permissions(caminhoDoSistema(para), modo, erro);
    return motivoDoErro(erro);
}

// Empty when the disk holds the file's bytes, else why not.
QString gravarNoDisco(QFile& arquivo)
{
    if (falhaSimulada.etapa == EtapaDaGravacao::Sincronizar)
        return motivoDoNumero(falhaSimulada.numero);
#ifdef Q_OS_WIN
    const bool gravou = ::_commit(arquivo.handle()) == 0;
#else
    const bool gravou = ::fsync(arquivo.handle()) == 0;
#endif
    return gravou ? QString() : motivoDoNumero(errno);
}

// Empty when the file closed without error, else why not.
QString fecharNoDisco(QFile& arquivo)
{
    arquivo.close();
    if (falhaSimulada.etapa == EtapaDaGravacao::Fechar)
        return motivoDoNumero(falhaSimulada.numero);
    return arquivo.error() == QFileDevice::NoError ? QString() : motivoDoArquivo(arquivo);
}

// Empty when the file at de took the name para, else why not.
QString renomear(const QString& de, const QString& para)
{
    std::error_code erro;
    std::filesystem::rename(caminhoDoSistema(de), caminhoDoSistema(para), erro);
    return motivoDoErro(erro);
}

// The folder's names on the disk, so that a renamed file keeps its new name
// through a power cut. Its failure is not the save's: the whole new file is
// already in its place, and some folders (a network folder, one the user
// may write but not read) cannot be opened or synced at all.
#ifdef Q_OS_WIN
void gravarPastaNoDisco(const QString&)
{
    // A folder cannot be synced here; the file system journals the rename.
}
#else
void gravarPastaNoDisco(const QString& arquivo)
{
    const int pasta =
        ::open(QFile::encodeName(QFileInfo(arquivo).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (pasta < 0)
        return;
    ::fsync(pasta);
    ::close(pasta);
}
#endif

} // namespace

GravacaoAoLado::~GravacaoAoLado()
{
    if (!noLugar && !arquivo_.fileName().isEmpty() && !concluida)
        arquivo_.remove();
}

bool GravacaoAoLado::abrir(const QString& destino, QString* motivo)
{
    alvo = destinoFinal(destino);
    const QFileInfo antigo(alvo);
    if (antigo.exists() && !antigo.isFile() && !antigo.isDir()) {
        // A device or a pipe: nothing to rename over, nothing to lose.
        noLugar = true;
        arquivo_.setFileName(alvo);
        if (arquivo_.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return true;
        const QString falha = motivoDoArquivo(arquivo_);
        arquivo_.setFileName(QString());
        return falhar(motivo, falha);
    }
    if (antigo.isFile() && !podeGravar(alvo))
        return falhar(motivo, motivoDoSistema(EACCES));
    const QString molde = antigo.absolutePath() + QStringLiteral("/.") + antigo.fileName() + kMarca;
    for (int tentativa = 0; tentativa < 16; ++tentativa) {
        arquivo_.setFileName(molde + letrasAoAcaso());
        if (arquivo_.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
            const QString falha = antigo.exists() ? copiarModo(alvo, arquivo_.fileName()) : QString();
            if (falha.isEmpty())
                return true;
            arquivo_.remove();
            arquivo_.setFileName(QString());
            return falhar(motivo, falha);
        }
        if (!QFileInfo(arquivo_.fileName()).exists() && !QFileInfo(arquivo_.fileName()).isSymLink())
            break; // not a name taken: the folder refuses
    }
    const QString falha = motivoDoArquivo(arquivo_);
    arquivo_.setFileName(QString());
    return falhar(motivo, falha);
}

bool GravacaoAoLado::concluir(QString* motivo)
{
    if (noLugar) {
        const QString falha = fecharNoDisco(arquivo_);
        concluida = falha.isEmpty();
        return concluida || falhar(motivo, falha);
    }
    // Closed whatever the sync said; the first refusal is the one told. A
    // save file the disk did not take whole never takes the earlier one's
    // place.
    QString falha = gravarNoDisco(arquivo_);
    const QString fechamento = fecharNoDisco(arquivo_);
    if (falha.isEmpty())
        falha = fechamento.isEmpty() ? renomear(arquivo_.fileName(), alvo) : fechamento;
    if (!falha.isEmpty()) {
        arquivo_.remove();
        arquivo_.setFileName(QString());
        return falhar(motivo, falha);
    }
    gravarPastaNoDisco(alvo);
    concluida = true;
    return true;
}

bool gravarInteiro(const QString& caminho, const QByteArray& bytes, QString* motivo)
{
    GravacaoAoLado arquivo;
    if (!arquivo.abrir(caminho, motivo))
        return false;
    if (!arquivo.gravar(bytes.constData(), bytes.size()))
        return falhar(motivo, QStringLiteral("o disco não aceitou todos os dados (disco cheio?)"));
    return arquivo.concluir(motivo);
}

void simularFalhaNaGravacao(EtapaDaGravacao etapa, int numero)
{
    falhaSimulada = {etapa, numero};
}

bool nomeDeGravacaoAoLado(const QString& nome, const QString& arquivo)
{
    const qsizetype marca = nome.lastIndexOf(kMarca);
    if (!nome.startsWith(QLatin1Char('.')) || marca < 2 || nome.size() != marca + kMarca.size() + kLetras)
        return false;
    if (!arquivo.isEmpty() && QStringView(nome).mid(1, marca - 1) != arquivo)
        return false;
    const QStringView letras = QStringView(nome).right(kLetras);
    return std::all_of(letras.begin(), letras.end(), letraOuDigito);
}

void removerGravacoesAbandonadas(const QString& caminho)
{
    const QFileInfo destino(destinoFinal(caminho));
    const QDir pasta = destino.absoluteDir();
    const QString prefixo = QLatin1Char('.') + destino.fileName() + kMarca;
    for (const QString& nome : pasta.entryList({prefixo + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System))
        if (nomeDeGravacaoAoLado(nome, destino.fileName()))
            QFile::remove(pasta.filePath(nome));
}

} // namespace Zelvar
