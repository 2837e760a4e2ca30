#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>

#include <chrono>
#include <thread>

#include "storage/pasta/IdentidadeDeArquivo.h"
#include "storage/pasta/Impressao.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

bool escrever(const QString& caminho, const QByteArray& bytes, QIODevice::OpenMode modo)
{
    QFile f(caminho);
    return f.open(modo) && f.write(bytes) == bytes.size();
}

// Puts the file's modification time back, as `cp -p` and `rsync -t` do.
bool devolverModificacao(const QString& caminho, const IdentidadeDeArquivo& antes)
{
    const struct timespec tempos[2] = {{0, UTIME_OMIT},
                                       {time_t(antes.modificado / 1000000000), long(antes.modificado % 1000000000)}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(caminho).constData(), tempos, 0) == 0;
}

// The other content, of the same size and modification time: written in
// place on the same inode ("cp -p") or beside and renamed over ("rsync -t").
// The system's clock for status changes is coarse, so the times are put back
// again until the status-change time moved, as it does for any later copy.
bool reescrever(const QString& caminho, const QByteArray& bytes, bool noLugar)
{
    const IdentidadeDeArquivo antes = identidadeDe(caminho);
    if (noLugar) {
        if (!escrever(caminho, bytes, QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
    } else {
        const QString ao = caminho + QStringLiteral(".tmp");
        if (!escrever(ao, bytes, QIODevice::WriteOnly) || ::rename(QFile::encodeName(ao), QFile::encodeName(caminho)))
            return false;
    }
    for (int vez = 0; vez < 200; ++vez) {
        if (!devolverModificacao(caminho, antes))
            return false;
        if (identidadeDe(caminho).alterado != antes.alterado)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// A file rewritten with another content of the same size and its
// modification time put back is another file: only its status-change time
// (and, renamed over, its inode) tells, and the remembered fingerprint of
// the old content must not answer for it. The new bytes are read again.
TEST(ImpressaoLembrada, arquivoReescritoComAMesmaHoraNaoGuardaAImpressaoAntiga)
{
    const QByteArray antigo(4096, 'a');
    QByteArray novo = antigo;
    novo[2000] = 'b';
    const struct
    {
        const char* caso;
        bool noLugar;
    } casos[] = {{"cp -p: no mesmo inode", true}, {"rsync -t: ao lado e renomeado", false}};
    for (const auto& c : casos) {
        QTemporaryDir pasta;
        const QString caminho = QDir(pasta.path()).filePath(QStringLiteral("scan.pdf"));
        ASSERT_TRUE(escrever(caminho, antigo, QIODevice::WriteOnly)) << c.caso;
        const QString daAntiga = impressaoDoConteudo(caminho);
        ASSERT_FALSE(daAntiga.isEmpty()) << c.caso;
        ASSERT_EQ(impressaoDosBytes(antigo), daAntiga) << c.caso;

        const IdentidadeDeArquivo antes = identidadeDe(caminho);
        ASSERT_TRUE(reescrever(caminho, novo, c.noLugar)) << c.caso;
        const IdentidadeDeArquivo depois = identidadeDe(caminho);
        ASSERT_EQ(depois.tamanho, antes.tamanho) << c.caso;
        ASSERT_EQ(depois.modificado, antes.modificado) << c.caso;

        const QString daNova = impressaoDosBytes(novo);
        const qint64 lidos = bytesLidosPelasImpressoes();
        EXPECT_EQ(impressaoDoConteudo(caminho), daNova) << c.caso;
        EXPECT_NE(impressaoDosArquivos({caminho}), daAntiga) << c.caso;
        EXPECT_GE(bytesLidosPelasImpressoes() - lidos, novo.size()) << c.caso;
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
