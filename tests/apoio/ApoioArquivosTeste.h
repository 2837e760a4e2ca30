#pragma once

// Helpers of the tests that read and write the module's data folder.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

inline QByteArray lerBytes(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the file's folder when missing.
inline void escreverBytes(const QString& caminho, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << caminho.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Sets the file's modification time segundos from now; its status-change
// time becomes now (later than the modification time when segundos < 0).
inline void mudarHora(const QString& caminho, int segundos)
{
    const timespec horas[2] = {{::time(nullptr) + segundos, 0}, {::time(nullptr) + segundos, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(caminho).constData(), horas, 0), 0);
}

// The wizard's block as a drawing saved before kept its documents: the
// listed document at that index of that list without those keys.
inline QJsonObject semChavesGuardadas(QJsonObject bloco, const QString& lista, int indice, const QStringList& chaves)
{
    QJsonArray docs = bloco.value(lista).toArray();
    QJsonObject doc = docs[indice].toObject();
    for (const QString& chave : chaves) {
        EXPECT_TRUE(doc.contains(chave)) << chave.toStdString();
        doc.remove(chave);
    }
    docs[indice] = doc;
    bloco.insert(lista, docs);
    return bloco;
}

// Without its content ("impressao", "resumo").
inline QJsonObject semConteudoGuardado(const QJsonObject& bloco, const QString& lista, int indice)
{
    return semChavesGuardadas(bloco, lista, indice, {"impressao", "resumo"});
}

// Rewrites the file in place with other bytes of its size and puts its
// modification time back, as `cp -p`, `rsync -t` or `touch -r` leave it:
// only its status-change time tells. The system's clock for that is coarse,
// so the time is put back until it moved. Whether it was done.
inline bool trocarComAMesmaHora(const QString& caminho, const QByteArray& bytes)
{
    const QByteArray nome = QFile::encodeName(caminho);
    struct stat antes;
    if (::stat(nome.constData(), &antes) != 0 || antes.st_size != bytes.size())
        return false;
    {
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            return false;
    }
    for (int vez = 0; vez < 200; ++vez) {
        const timespec horas[2] = {{0, UTIME_OMIT}, antes.st_mtim};
        struct stat agora;
        if (::utimensat(AT_FDCWD, nome.constData(), horas, 0) != 0 || ::stat(nome.constData(), &agora) != 0)
            return false;
        if (agora.st_ctim.tv_sec != antes.st_ctim.tv_sec || agora.st_ctim.tv_nsec != antes.st_ctim.tv_nsec)
            return true;
        ::usleep(5000);
    }
    return false;
}

// Sets QUARVEL_ZELVAR_DIR for one test and puts the previous value back.
class PastaDoModulo
{
public:
    explicit PastaDoModulo(const QByteArray& valor) : antes(qgetenv("QUARVEL_ZELVAR_DIR"))
    {
        qputenv("QUARVEL_ZELVAR_DIR", valor);
    }
    ~PastaDoModulo() { qputenv("QUARVEL_ZELVAR_DIR", antes); }
    PastaDoModulo(const PastaDoModulo&) = delete;
    PastaDoModulo& operator=(const PastaDoModulo&) = delete;

private:
    QByteArray antes;
};

// Files may grow to limite bytes only while this lives; a longer write fails
// the way a full disk fails it, instead of killing the process.
class LimiteDeArquivo
{
public:
    explicit LimiteDeArquivo(rlim_t limite)
    {
        getrlimit(RLIMIT_FSIZE, &antes);
        sinal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit novo = antes;
        novo.rlim_cur = limite;
        setrlimit(RLIMIT_FSIZE, &novo);
    }
    ~LimiteDeArquivo()
    {
        setrlimit(RLIMIT_FSIZE, &antes);
        std::signal(SIGXFSZ, sinal);
    }
    LimiteDeArquivo(const LimiteDeArquivo&) = delete;
    LimiteDeArquivo& operator=(const LimiteDeArquivo&) = delete;

private:
    rlimit antes{};
    void (*sinal)(int) = nullptr;
};

// While this lives the process creates files under the umask mascara. The
// umask is the whole process's; each test runs in a process of its own.
class MascaraDeCriacao
{
public:
    explicit MascaraDeCriacao(mode_t mascara) : antes(::umask(mascara)) {}
    ~MascaraDeCriacao() { ::umask(antes); }
    MascaraDeCriacao(const MascaraDeCriacao&) = delete;
    MascaraDeCriacao& operator=(const MascaraDeCriacao&) = delete;

private:
    mode_t antes;
};

// The file's permission bits (0640), -1 when it is missing.
inline int modoDe(const QString& caminho)
{
    struct stat s
    {
    };
    return ::stat(QFile::encodeName(caminho).constData(), &s) == 0 ? int(s.st_mode & 07777) : -1;
}

// A disk with room for the stores' small files but none for a document: a
// limit of 64 KiB a file, and a "PDF" of 256 KiB made before it applies.
class DiscoSemEspacoParaDocumentos
{
public:
    static constexpr rlim_t kLimite = 64 * 1024;
    static void escreverDocumento(const QString& caminho)
    {
        escreverBytes(caminho, QByteArray("%PDF-1.4\n") + QByteArray(4 * kLimite, 'x'));
    }

private:
    LimiteDeArquivo limite{kLimite};
};

// Each test starts from an empty data folder of its own, "zelvar" inside a
// fresh temporary folder (raiz), so tests run in one process do not see
// each other's files.
class DadosNovos : public ::testing::Test
{
protected:
    QString pasta() const { return raiz.filePath(QStringLiteral("zelvar")); }
    QString arquivo(const QString& nome) const { return pasta() + QLatin1Char('/') + nome; }

    QTemporaryDir raiz;

private:
    PastaDoModulo pastaDoModulo{raiz.filePath(QStringLiteral("zelvar")).toUtf8()};
};

// Every file below pasta with its bytes, hidden ones included.
inline QMap<QString, QByteArray> conteudo(const QString& pasta)
{
    QMap<QString, QByteArray> arquivos;
    QDirIterator it(pasta, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        arquivos.insert(caminho, lerBytes(caminho));
    }
    return arquivos;
}

// The folders cannot be written while this lives. Permission bits alone do
// not stop root, and the tests may well run as root; so a process whose
// effective user is root also takes the effective identity of the
// unprivileged user "nobody" meanwhile (the real and saved user stay root,
// which lets it come back), and the permission check then applies to it.
class SomenteLeitura
{
public:
    explicit SomenteLeitura(const QStringList& pastas) : pastas(pastas)
    {
        for (const QString& p : pastas)
            ::chmod(QFile::encodeName(p).constData(), 0555);
        if (::geteuid() == 0)
            trocou = ::seteuid(kNinguem) == 0;
    }
    ~SomenteLeitura()
    {
        if (trocou)
            (void)::seteuid(0);
        for (const QString& p : pastas)
            ::chmod(QFile::encodeName(p).constData(), 0755);
    }
    SomenteLeitura(const SomenteLeitura&) = delete;
    SomenteLeitura& operator=(const SomenteLeitura&) = delete;

    // Whether the protection really holds for this process: the folders can
    // be read but not written by the effective user (AT_EACCESS: plain
    // access() would ask about the real user, root).
    bool valendo() const
    {
        for (const QString& p : pastas) {
            const QByteArray nome = QFile::encodeName(p);
            if (::faccessat(AT_FDCWD, nome.constData(), W_OK, AT_EACCESS) == 0
                || ::faccessat(AT_FDCWD, nome.constData(), R_OK | X_OK, AT_EACCESS) != 0)
                return false;
        }
        return true;
    }

private:
    static constexpr uid_t kNinguem = 65534;
    QStringList pastas;
    bool trocou = false;
};
