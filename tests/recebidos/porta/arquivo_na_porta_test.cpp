// A file from outside opened once at its door: what it refuses before a
// byte is read and why, and a file that grows after it was opened read no
// further than one byte past the cap.

#include "recebidos/porta/ArquivoNaPorta.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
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
    // Root reads every file: the permission is then no refusal.
    if (::geteuid() != 0) {
        QFile arquivo;
        EXPECT_EQ(abrirNaPorta(arquivo, fechado, -1), FalhaNaPorta::SemLeitura);
    }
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
