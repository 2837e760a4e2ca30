// A backup entry whose name is a path thousands of folders deep: refused by
// its name before any work on it, within a bounded memory.

#include "ApoioArquivosTeste.h"
#include "ApoioFormatos.h"
#include "storage/Backup.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace ApoioFormatos;

using BackupNomeFundo = DadosNovos;

long picoResidenteKiB()
{
    rusage uso{};
    ::getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

// A 65,535-byte name of 32,768 levels in an archive of 0.1 MB. Each of its
// folders taken as a path of its own would hold some 2 GB of names. In a
// child process, whose peak resident memory is its own: the import may add
// no more than 64 MiB to it.
TEST_F(BackupNomeFundo, recusadoPeloNomeSemPicoDeMemoria)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QByteArray fundo = QByteArray("a/").repeated(32767) + "x";
    ASSERT_EQ(fundo.size(), 65535);
    const QString zip = raiz.filePath("fundo.zip");
    escreverBytes(zip, montarZip({EntradaZip("quarvel-zelvar.json", "{}"), EntradaZip(fundo, "fundo"),
                                  EntradaZip("notas/depois.txt", "depois")}));
    ASSERT_LT(QFileInfo(zip).size(), 200 * 1024);
    EXPECT_EXIT(
        {
            const long antes = picoResidenteKiB();
            QString aviso;
            const bool ok = Zelvar::importarZelvar(zip, &aviso);
            const long acrescimoMiB = (picoResidenteKiB() - antes) / 1024;
            const bool recusado = ok && aviso.startsWith("1 arquivo do backup não foi importado: a")
                                  && !QFileInfo::exists(arquivo("a"))
                                  && lerBytes(arquivo("notas/depois.txt")) == "depois";
            std::fprintf(stderr, "importado: %d, recusado pelo nome: %d, memória a mais: %ld MiB\n", ok, recusado,
                         acrescimoMiB);
            std::fflush(stderr);
            std::_Exit(recusado && acrescimoMiB < 64 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
