#include "formats/GravacaoAoLado.h"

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

void definir(QString* saida, const QString& texto)
{
    if (saida)
        *saida = texto;
}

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

void gravarNoDisco(QFile& arquivo)
{
#ifdef Q_OS_WIN
    ::_commit(arquivo.handle());
#else
    ::fsync(arquivo.handle());
#endif
}

} // namespace

GravacaoAoLado::~GravacaoAoLado()
{
    if (!noLugar_ && !arquivo_.fileName().isEmpty() && !concluida_)
        arquivo_.remove();
}

bool GravacaoAoLado::abrir(const QString& destino, QString* motivo)
{
    destino_ = destinoFinal(destino);
    const QFileInfo antigo(destino_);
    if (antigo.exists() && !antigo.isFile() && !antigo.isDir()) {
        // A device or a pipe: nothing to rename over, nothing to lose.
        noLugar_ = true;
        arquivo_.setFileName(destino_);
        if (arquivo_.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return true;
        definir(motivo, motivoDoArquivo(arquivo_));
        arquivo_.setFileName(QString());
        return false;
    }
    if (antigo.isFile() && !podeGravar(destino_)) {
        definir(motivo, motivoDoSistema(EACCES));
        return false;
    }
    const QString molde = antigo.absolutePath() + QStringLiteral("/.") + antigo.fileName() + kMarca;
    for (int tentativa = 0; tentativa < 16; ++tentativa) {
        arquivo_.setFileName(molde + letrasAoAcaso());
        if (arquivo_.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
            arquivo_.setPermissions(antigo.exists() ? antigo.permissions()
                                                    : QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                          | QFileDevice::ReadUser | QFileDevice::WriteUser
                                                          | QFileDevice::ReadGroup | QFileDevice::ReadOther);
            return true;
        }
        if (!QFileInfo(arquivo_.fileName()).exists() && !QFileInfo(arquivo_.fileName()).isSymLink())
            break; // not a name taken: the folder refuses
    }
    definir(motivo, motivoDoArquivo(arquivo_));
    arquivo_.setFileName(QString());
    return false;
}

bool GravacaoAoLado::concluir(QString* motivo)
{
    if (noLugar_) {
        arquivo_.close();
        concluida_ = arquivo_.error() == QFileDevice::NoError;
        if (!concluida_)
            definir(motivo, motivoDoArquivo(arquivo_));
        return concluida_;
    }
    gravarNoDisco(arquivo_);
    arquivo_.close();
    std::error_code erro;
    std::filesystem::rename(caminhoDoSistema(arquivo_.fileName()), caminhoDoSistema(destino_), erro);
    if (erro) {
        const QString texto = motivoDoSistema(erro.value());
        definir(motivo, texto.isEmpty() ? QString::fromLocal8Bit(erro.message()) : texto);
        return false;
    }
    concluida_ = true;
    return true;
}

bool gravarInteiro(const QString& caminho, const QByteArray& bytes, QString* motivo)
{
    GravacaoAoLado arquivo;
    if (!arquivo.abrir(caminho, motivo))
        return false;
    if (!arquivo.gravar(bytes.constData(), bytes.size())) {
        definir(motivo, QStringLiteral("o disco não aceitou todos os dados (disco cheio?)"));
        return false;
    }
    return arquivo.concluir(motivo);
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
