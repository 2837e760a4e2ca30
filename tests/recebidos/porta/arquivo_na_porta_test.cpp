// A file from outside opened once at its door: what it refuses before a
// byte is read and why, and a file that grows after it was opened read no
// further than one byte past the cap.

#include "recebidos/porta/ArquivoNaPorta.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

QString gravar(const QTemporaryDir& pasta, const QString& nome, const QByteArray& bytes)
{
    QFile f(pasta.filePath(nome));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
}

// What the door says when asked by an ordinary user: in a child process
// that drops root's rights to nobody's, when the tests run as root (root
// reads every file); in this process otherwise. Leitura when the child did
// not answer within 10 s.
FalhaNaPorta comoUsuario(const std::function<FalhaNaPorta()>& perguntar)
{
    if (::geteuid() != 0)
        return perguntar();
    const pid_t filho = ::fork();
    if (filho == 0) {
        constexpr uid_t kNinguem = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNinguem) != 0 || ::setuid(kNinguem) != 0)
            ::_exit(100);
        ::_exit(int(perguntar()));
    }
    int estado = 0;
    for (int vez = 0; vez < 1000; ++vez) {
        if (::waitpid(filho, &estado, WNOHANG) == filho)
            return WIFEXITED(estado) && WEXITSTATUS(estado) < 100 ? FalhaNaPorta(WEXITSTATUS(estado))
                                                                  : FalhaNaPorta::Leitura;
        ::usleep(10000);
    }
    ::kill(filho, SIGKILL);
    ::waitpid(filho, &estado, 0);
    return FalhaNaPorta::Leitura;
}

} // namespace

// Each refusal said by its own reason, the file unopened or unread: a pipe
// (its open would wait for a writer), a link to a device, a folder, a link
// to nothing, a file the user may not read, and one over the cap (a sparse
// file of 3 GB, none of its bytes read).
TEST(ArquivoNaPorta, cadaRecusaComSeuMotivoSemLerNada)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString pipe = pasta.filePath("x.pdf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", pasta.filePath("zero.pdf")));
    ASSERT_TRUE(QDir(pasta.path()).mkdir("pasta.pdf"));
    ASSERT_TRUE(QFile::link(pasta.filePath("sumiu.pdf"), pasta.filePath("pendurado.pdf")));
    const QString fechado = gravar(pasta, "fechado.pdf", "%PDF");
    ASSERT_TRUE(QFile::setPermissions(fechado, QFileDevice::WriteOwner));
    // Its folder open to the user the check may run as.
    ASSERT_TRUE(QFile::setPermissions(pasta.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                        | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                        | QFileDevice::ExeOther));
    QFile esparso(pasta.filePath("grande.pdf"));
    ASSERT_TRUE(esparso.open(QIODevice::WriteOnly));
    ASSERT_TRUE(esparso.resize(qint64(3) << 30));
    esparso.close();
    const QString comum = gravar(pasta, "comum.pdf", "%PDF-1.4 doze");

    const struct
    {
        const char* nome;
        FalhaNaPorta falha;
    } casos[] = {
        {"x.pdf", FalhaNaPorta::NaoRegular},     {"zero.pdf", FalhaNaPorta::NaoRegular},
        {"pasta.pdf", FalhaNaPorta::NaoRegular}, {"pendurado.pdf", FalhaNaPorta::Sumiu},
        {"nenhum.pdf", FalhaNaPorta::Sumiu},     {"grande.pdf", FalhaNaPorta::Grande},
        {"comum.pdf", FalhaNaPorta::Nenhuma},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QFile arquivo;
        EXPECT_EQ(olharNaPorta(pasta.filePath(c.nome), kTamanhoMaximoRecebido), c.falha);
        EXPECT_EQ(abrirNaPorta(arquivo, pasta.filePath(c.nome), kTamanhoMaximoRecebido), c.falha);
        EXPECT_EQ(arquivo.isOpen(), c.falha == FalhaNaPorta::Nenhuma);
    }
    // Root reads every file: the user's case is asked of a user's process.
    EXPECT_EQ(comoUsuario([&] { return olharNaPorta(fechado, -1); }), FalhaNaPorta::SemLeitura);
    EXPECT_EQ(comoUsuario([&] {
                  QFile arquivo;
                  return abrirDepoisDeOlhar(arquivo, fechado, -1);
              }),
              FalhaNaPorta::SemLeitura);
    FalhaNaPorta falha = FalhaNaPorta::Leitura;
    EXPECT_EQ(lerNaPorta(comum, 13, &falha), "%PDF-1.4 doze");
    EXPECT_EQ(falha, FalhaNaPorta::Nenhuma);
    EXPECT_TRUE(lerNaPorta(comum, 12, &falha).isEmpty());
    EXPECT_EQ(falha, FalhaNaPorta::Grande);

    EXPECT_EQ(motivoNaPorta(FalhaNaPorta::Sumiu), "o arquivo não existe mais");
    EXPECT_EQ(motivoNaPorta(FalhaNaPorta::NaoRegular),
              "não é um arquivo comum (é uma pasta, um pipe ou um dispositivo)");
    EXPECT_EQ(motivoNaPorta(FalhaNaPorta::SemLeitura), "sem permissão de leitura");
}

// The door's own checks, on the open descriptor: a name that the look found
// a regular file within the cap, given to something else before the open
// (a pipe, a link to a device, a larger file), is refused by what was
// opened; the pipe opened without waiting for a writer.
TEST(ArquivoNaPorta, umNomeTrocadoEntreOOlharEAAberturaERecusadoPeloAberto)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const struct
    {
        const char* nome;
        std::function<bool(const QString&)> trocar;
        FalhaNaPorta falha;
    } casos[] = {
        {"por um pipe",
         [](const QString& c) { return QFile::remove(c) && ::mkfifo(QFile::encodeName(c).constData(), 0600) == 0; },
         FalhaNaPorta::NaoRegular},
        {"por um link para um dispositivo",
         [](const QString& c) { return QFile::remove(c) && QFile::link("/dev/zero", c); }, FalhaNaPorta::NaoRegular},
        {"por um arquivo maior que o limite",
         [](const QString& c) {
             QFile f(c);
             return f.open(QIODevice::Append) && f.write(QByteArray(64, 'x')) == 64;
         },
         FalhaNaPorta::Grande},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString caminho = gravar(pasta, QStringLiteral("%1.pdf").arg(c.nome), "%PDF-1.4");
        ASSERT_EQ(olharNaPorta(caminho, 32), FalhaNaPorta::Nenhuma);
        ASSERT_TRUE(c.trocar(caminho));
        QFile arquivo;
        auto aberto = std::async(std::launch::async, [&] { return abrirDepoisDeOlhar(arquivo, caminho, 32); });
        const bool esperou = aberto.wait_for(std::chrono::seconds(10)) != std::future_status::ready;
        EXPECT_FALSE(esperou) << "a abertura esperou por quem escreve no pipe";
        if (esperou) { // a writer lets the open end, so the test does
            QFile escritor(caminho);
            escritor.open(QIODevice::WriteOnly);
        }
        EXPECT_EQ(aberto.get(), c.falha);
        EXPECT_FALSE(arquivo.isOpen());
        QFile::remove(caminho);
    }
}

// A file that grows after its size was looked at (a download, a sync) is
// read to one byte past the cap and no further: 1 GB written after the
// open costs 11 bytes.
TEST(ArquivoNaPorta, arquivoQueCresceDepoisDeAbertoELidoSoAteOLimite)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString caminho = gravar(pasta, "crescendo.pdf", "0123456789");
    QFile arquivo;
    ASSERT_EQ(abrirNaPorta(arquivo, caminho, 10), FalhaNaPorta::Nenhuma);
    QFile crescer(caminho);
    ASSERT_TRUE(crescer.open(QIODevice::ReadWrite));
    ASSERT_TRUE(crescer.resize(qint64(1) << 30));
    qint64 lidos = 0;
    EXPECT_EQ(lerAteOLimite(arquivo, 10,
                            [&lidos](const char*, qint64 n) {
                                lidos += n;
                                return true;
                            }),
              FalhaNaPorta::Grande);
    EXPECT_LE(lidos, 10);
    EXPECT_EQ(arquivo.pos(), 11);
}

} // namespace ZELVAR_ARQUIVO
} // namespace
