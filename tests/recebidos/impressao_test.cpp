#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <chrono>
#include <thread>

#include "recebidos/Impressao.h"
#include "recebidos/porta/IdentidadeDeArquivo.h"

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

// What a drawing kept of a listed file's content answers, in a later
// process, for the fingerprint of the file alone and of a list it is in,
// without a byte read or a file opened, as long as the file keeps the
// identity it was kept with: rewritten with the same size and its
// modification time put back, it is read again. What is not a content of
// its form is never taken for one.
TEST(ImpressaoLembrada, conteudoGuardadoValeSemLerEnquantoOArquivoNaoMuda)
{
    QTemporaryDir pasta;
    const QString a = QDir(pasta.path()).filePath(QStringLiteral("rg.png"));
    const QString b = QDir(pasta.path()).filePath(QStringLiteral("cpf.png"));
    ASSERT_TRUE(escrever(a, QByteArray(4096, 'a'), QIODevice::WriteOnly));
    ASSERT_TRUE(escrever(b, QByteArray(3000, 'b'), QIODevice::WriteOnly));
    const QString lista = impressaoDosArquivos({a, b});
    const ConteudoDoArquivo deA = conteudoConhecido(identidadeDe(a));
    const ConteudoDoArquivo deB = conteudoConhecido(identidadeDe(b));
    ASSERT_TRUE(deA.valido());
    ASSERT_EQ(deA.impressao, impressaoDoConteudo(a));

    // The next process, told what the drawing kept.
    esquecerImpressoes();
    EXPECT_FALSE(conteudoConhecido(identidadeDe(a)).valido());
    lembrarConteudo(identidadeDe(a), deA);
    lembrarConteudo(identidadeDe(b), deB);
    const qint64 bytes = bytesLidosPelasImpressoes();
    const qint64 abertos = arquivosLidosPeloCaminho();
    EXPECT_EQ(impressaoDoConteudo(a), deA.impressao);
    EXPECT_EQ(impressaoDosArquivos({a, b}), lista);
    EXPECT_EQ(bytesLidosPelasImpressoes(), bytes);
    EXPECT_EQ(arquivosLidosPeloCaminho(), abertos);

    const struct
    {
        const char* caso;
        ConteudoDoArquivo conteudo;
    } invalidos[] = {
        {"vazio", {}},
        {"sem o resumo", {deA.impressao, QString()}},
        {"resumo curto", {deA.impressao, deA.resumo.left(63)}},
        {"maiúsculas", {deA.impressao.toUpper(), deA.resumo.toUpper()}},
        {"caminho", {QStringLiteral("../../etc/passwd"), deA.resumo}},
    };
    for (const auto& c : invalidos) {
        esquecerImpressoes();
        lembrarConteudo(identidadeDe(a), c.conteudo);
        const qint64 antes = arquivosLidosPeloCaminho();
        EXPECT_EQ(impressaoDoConteudo(a), deA.impressao) << c.caso;
        EXPECT_EQ(arquivosLidosPeloCaminho() - antes, 1) << c.caso;
    }

    esquecerImpressoes();
    const IdentidadeDeArquivo comoGuardado = identidadeDe(a);
    QByteArray novo(4096, 'a');
    novo[10] = 'z';
    ASSERT_TRUE(reescrever(a, novo, true));
    lembrarConteudo(comoGuardado, deA);
    const qint64 antes = arquivosLidosPeloCaminho();
    EXPECT_EQ(impressaoDoConteudo(a), impressaoDosBytes(novo));
    EXPECT_EQ(arquivosLidosPeloCaminho() - antes, 1);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
