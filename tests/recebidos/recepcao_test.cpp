// The reception's private copies in the data folder: the user's alone, one
// per content, none left by a refused file; and a file rewritten in place
// with its times put back is received again, not taken for what it held.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>

#include "ApoioArquivosDeDocumento.h"
#include "ApoioRecepcaoEsperada.h"
#include "recebidos/DocumentoNoArquivo.h"
#include "recebidos/porta/IdentidadeDeArquivo.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

int modo(const QString& caminho)
{
    struct stat s;
    return ::stat(QFile::encodeName(caminho).constData(), &s) == 0 ? int(s.st_mode & 07777) : -1;
}

QStringList copiasNaPasta()
{
    return QDir(sub(QString::fromLatin1(kPastaDosRecebidos))).entryList(QDir::Files);
}

TEST(Recepcao, aCopiaEDoUsuarioSoEUmaPorConteudo)
{
    PastaDeDocumentos pasta;
    const QByteArray bytes = pdfDePaginas(2, "uma copia por conteudo");
    const QString a = pasta.gravar("matricula.pdf", bytes);
    const QString b = pasta.gravar("matricula (1).pdf", bytes);
    QObject janela; // what holds them, as a window's rows do
    const ArquivoRecebido ra = receberArquivos({a}, &janela).constFirst();
    const ArquivoRecebido rb = receberArquivos({b}, &janela).constFirst();
    ASSERT_TRUE(ra.recusa.isEmpty()) << ra.recusa.toStdString();
    ASSERT_TRUE(rb.recusa.isEmpty()) << rb.recusa.toStdString();
    EXPECT_EQ(ra.copia, rb.copia);
    EXPECT_EQ(copiasNaPasta().count(QFileInfo(ra.copia).fileName()), 1);
    EXPECT_EQ(modo(ra.copia), 0600);
    EXPECT_EQ(modo(QFileInfo(ra.copia).absolutePath()), 0700);
}

TEST(Recepcao, umArquivoRecusadoNaoDeixaCopia)
{
    PastaDeDocumentos pasta;
    const QStringList antes = copiasNaPasta();
    const ArquivoRecebido r = receberArquivos({pasta.gravar("quebrado.pdf", "%PDF-1.4 nada mais")}).constFirst();
    EXPECT_EQ(r.recusa, "quebrado.pdf: arquivo incompleto ou danificado");
    EXPECT_TRUE(r.copia.isEmpty());
    EXPECT_EQ(copiasNaPasta(), antes);
}

// Another content of the same size, written in place (same inode) and its
// modification time put back as `touch -r` does: only the status-change
// time tells, and the reception reads it again.
TEST(Recepcao, reescritoNoLugarComAHoraDevolvidaERecebidoDeNovo)
{
    PastaDeDocumentos pasta;
    const QByteArray antigo = pdfDePaginas(1, "conteudo A");
    QByteArray novo = antigo;
    novo.replace("conteudo A", "conteudo B");
    ASSERT_EQ(novo.size(), antigo.size());
    const QString caminho = pasta.gravar("reescrito.pdf", antigo);
    const ArquivoRecebido primeiro = receberArquivos({caminho}).constFirst();
    ASSERT_TRUE(primeiro.recusa.isEmpty());

    const IdentidadeDeArquivo antes = identidadeDe(caminho);
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadWrite));
    ASSERT_EQ(arquivo.write(novo), novo.size());
    arquivo.close();
    const struct timespec tempos[2] = {{0, UTIME_OMIT},
                                       {time_t(antes.modificado / 1000000000), long(antes.modificado % 1000000000)}};
    IdentidadeDeArquivo depois;
    for (int vez = 0; vez < 200; ++vez) { // the clock of status changes is coarse
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(caminho).constData(), tempos, 0), 0);
        depois = identidadeDe(caminho);
        if (depois.alterado != antes.alterado)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_NE(depois.alterado, antes.alterado);
    ASSERT_EQ(depois.inode, antes.inode);
    ASSERT_EQ(depois.tamanho, antes.tamanho);
    ASSERT_EQ(depois.modificado, antes.modificado);

    const ArquivoRecebido segundo = receberArquivos({caminho}).constFirst();
    EXPECT_EQ(segundo.impressao, impressaoDosBytes(novo));
    EXPECT_NE(segundo.impressao, primeiro.impressao);
}

} // namespace ZELVAR_ARQUIVO
} // namespace
