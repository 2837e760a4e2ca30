// The system's and the toolkit's English failure texts reach the engineer
// in Portuguese, the English kept in parentheses after it.

#include "formats/MotivoDoSistema.h"
#include "formats/OdsWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

TEST(MotivoDoSistema, cadaFalhaDeArquivoEmPortuguesComOInglesDepois)
{
    QTemporaryDir raiz;
    ASSERT_TRUE(raiz.isValid());
    const struct
    {
        const char* caso;
        std::function<void(QFile&)> falhar;
        const char* esperado;
    } casos[] = {
        {"arquivo que não existe",
         [&](QFile& f) {
             f.setFileName(raiz.filePath("não existe.pdf"));
             f.open(QIODevice::ReadOnly);
         },
         "arquivo ou pasta inexistente (No such file or directory)"},
        {"pasta que não existe",
         [&](QFile& f) {
             f.setFileName(raiz.filePath("sem pasta/novo.zip"));
             f.open(QIODevice::WriteOnly);
         },
         "arquivo ou pasta inexistente (No such file or directory)"},
        {"nome longo demais",
         [&](QFile& f) {
             f.setFileName(raiz.filePath(QString(300, 'a')));
             f.open(QIODevice::WriteOnly);
         },
         "nome de arquivo longo demais (File name too long)"},
        {"uma pasta no lugar do arquivo",
         [&](QFile& f) {
             f.setFileName(raiz.path());
             f.open(QIODevice::WriteOnly);
         },
         "é uma pasta, não um arquivo (Is a directory)"},
    };
    for (const auto& c : casos) {
        QFile f;
        c.falhar(f);
        EXPECT_EQ(motivoDoArquivo(f), QString::fromUtf8(c.esperado)) << c.caso;
    }
}

// A text of the toolkit's own is said by the kind of failure.
TEST(MotivoDoSistema, textoDoProprioToolkitPeloTipoDaFalha)
{
    QTemporaryDir raiz;
    QFile f(raiz.path());
    EXPECT_FALSE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(motivoDoArquivo(f), "o arquivo não pôde ser aberto (file to open is a directory)");
    EXPECT_EQ(motivoDoSistema(ENOSPC), "o disco está cheio");
    EXPECT_EQ(motivoDoSistema(0), "");
}

// A failure known only by its number (a sync or a close refused) reads as
// a file's failure does.
TEST(MotivoDoSistema, numeroDoSistemaComoOMotivoDeUmArquivo)
{
    EXPECT_EQ(motivoDoNumero(EDQUOT), "a cota de disco acabou (Disk quota exceeded)");
    EXPECT_EQ(motivoDoNumero(EIO), "erro de leitura ou gravação no disco (Input/output error)");
    EXPECT_EQ(motivoDoNumero(EBADF), "erro desconhecido (Bad file descriptor)");
}

// The ZIP writer's failure, as the export of the data folder shows it.
TEST(MotivoDoSistema, zipNumaPastaQueNaoExisteDizEmPortugues)
{
    QTemporaryDir raiz;
    QString erro;
    EXPECT_FALSE(OdsWriter::writeZip(raiz.filePath("sem pasta/backup.zip"), {}, &erro));
    EXPECT_EQ(erro, "Não foi possível criar o arquivo: arquivo ou pasta inexistente (No such file or directory)");
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
