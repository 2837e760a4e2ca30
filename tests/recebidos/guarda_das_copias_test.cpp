// Two hosts on one data folder: a copy a window of one holds outlives the
// other's clean-up of copies older than two days; a hold of a process gone
// or of a host silent for days lets its copy go; and a copy no one holds
// any more leaves the folder.

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>

#include "ApoioArquivosDeDocumento.h"
#include "ApoioEsperar.h"
#include "ApoioProcessoFilho.h"
#include "recebidos/DocumentoNoArquivo.h"
#include "recebidos/GuardaDasCopias.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

// The folder the other host shares, as the child process is told it.
constexpr char kPastaDoOutro[] = "ZELVAR_TESTE_PASTA_DO_OUTRO";

// Puts the file's modification time that many days back.
bool envelhecer(const QString& caminho, int dias)
{
    const qint64 quando = QDateTime::currentSecsSinceEpoch() - qint64(dias) * 24 * 60 * 60;
    const struct timespec tempos[2] = {{time_t(quando), 0}, {time_t(quando), 0}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(caminho).constData(), tempos, 0) == 0;
}

// A hold as another host's process left it (QLockFile's lines: process,
// program, host).
QString usoDeOutroHost(const QString& copia, const QString& host)
{
    const QString uso = copia + QStringLiteral(".uso-%1-4242").arg(host);
    QFile arquivo(uso);
    EXPECT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("4242\nteste_recebidos\n" + host.toUtf8() + "\n");
    return uso;
}

QString copiaRecebida(const QString& caminho, QObject* dono)
{
    std::optional<ArquivoRecebido> recebido;
    receberArquivos({caminho}, dono, [&](const QList<ArquivoRecebido>& r) { recebido = r.constFirst(); });
    EXPECT_TRUE(esperarAte([&] { return recebido.has_value(); }));
    EXPECT_TRUE(recebido && recebido->recusa.isEmpty());
    return recebido ? recebido->copia : QString();
}

// The other host: its first clean-up, on the data folder it is told.
TEST(GuardaDasCopias, DISABLED_limpezaDoOutroHost)
{
    qputenv("QUARVEL_ZELVAR_DIR", qgetenv(kPastaDoOutro));
    limparCopiasAntigas();
}

void limparNoOutroHost()
{
    const TestesNoFilho filho = rodarTestesNoFilho("GuardaDasCopias.DISABLED_limpezaDoOutroHost",
                                                   {{kPastaDoOutro, qEnvironmentVariable("QUARVEL_ZELVAR_DIR")}});
    EXPECT_TRUE(filho.terminou && !filho.caiu && filho.codigo == 0) << filho.desfecho().toStdString();
}

TEST(GuardaDasCopias, aLimpezaDeOutroHostNaoLevaACopiaQueUmaJanelaSegura)
{
    PastaDeDocumentos pasta;
    auto janela = std::make_unique<QObject>();
    const QString copia = copiaRecebida(pasta.pdf("matricula 77.pdf", 2), janela.get());
    ASSERT_TRUE(QFileInfo::exists(copia));
    ASSERT_TRUE(envelhecer(copia, kDiasDasCopias + 1));

    limparNoOutroHost();
    EXPECT_TRUE(QFileInfo::exists(copia));
}

// A window that goes (a wizard cancelled) takes its copies with it, at
// once, not when the host ends; the same file received again, unchanged,
// is read again at its door into a copy the new window holds; received with
// other bytes, it leaves no copy of what it held before.
TEST(GuardaDasCopias, aJanelaQueSeVaiLevaSuasCopias)
{
    PastaDeDocumentos pasta;
    const QString caminho = pasta.pdf("rg da ana.pdf", 1);
    auto janela = std::make_unique<QObject>();
    const QString antes = copiaRecebida(caminho, janela.get());
    ASSERT_TRUE(QFileInfo::exists(antes));
    janela.reset();
    EXPECT_FALSE(QFileInfo::exists(antes));

    auto reaberta = std::make_unique<QObject>();
    EXPECT_EQ(copiaRecebida(caminho, reaberta.get()), antes);
    EXPECT_TRUE(QFileInfo::exists(antes));
    EXPECT_EQ(arquivoParaGuardar(caminho), antes);

    pasta.gravar("rg da ana.pdf", pdfDePaginas(2, "outro rg"));
    QObject outra;
    const QString depois = copiaRecebida(caminho, &outra);
    reaberta.reset();
    EXPECT_NE(depois, antes);
    EXPECT_TRUE(QFileInfo::exists(depois));
    EXPECT_FALSE(QFileInfo::exists(antes));
}

TEST(GuardaDasCopias, oUsoDeUmProcessoOuDeUmHostQueSeFoiLargaACopia)
{
    const QString pasta = pastaDasCopias();
    const struct
    {
        const char* nome;
        QString host;
        int diasDoUso;
        bool fica;
    } casos[] = {
        {"outro host que renova seu uso", "outro-host", 0, true},
        {"outro host calado ha dias", "outro-host", kDiasDasCopias + 1, false},
        {"processo que acabou neste host", QSysInfo::machineHostName(), 0, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString copia = pasta + QStringLiteral("/%1.pdf").arg(QString::fromUtf8(c.nome).replace(' ', '-'));
        QFile arquivo(copia);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("%PDF antiga");
        arquivo.close();
        ASSERT_TRUE(envelhecer(copia, kDiasDasCopias + 1));
        const QString uso = usoDeOutroHost(copia, c.host);
        ASSERT_TRUE(envelhecer(uso, c.diasDoUso));

        limparNoOutroHost();
        EXPECT_EQ(QFileInfo::exists(copia), c.fica);
        EXPECT_EQ(QFileInfo::exists(uso), c.fica);
        QFile::remove(uso);
        QFile::remove(copia);
    }
}

// A copy held twice in this process (a window and a copy to the bank on
// its way) stays until both let go; a file outside the copies' folder is
// never held nor taken.
TEST(GuardaDasCopias, aCopiaFicaAteOUltimoLargar)
{
    const QString copia = pastaDasCopias() + "/ate-o-ultimo.pdf";
    QFile arquivo(copia);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    {
        QObject janela;
        segurarCopia(copia, &janela);
        std::shared_ptr<const void> aCaminho = seguroDaCopia(copia);
        largarCopia(copia, &janela);
        EXPECT_TRUE(QFileInfo::exists(copia));
        EXPECT_TRUE(copiaSegura(copia));
        aCaminho.reset();
        EXPECT_FALSE(QFileInfo::exists(copia));
        EXPECT_FALSE(copiaSegura(copia));
    }
    PastaDeDocumentos pasta;
    const QString doEngenheiro = pasta.pdf("fora.pdf", 1);
    EXPECT_EQ(seguroDaCopia(doEngenheiro), nullptr);
    EXPECT_TRUE(QDir(pasta.caminho("")).entryList({"*.uso-*"}, QDir::Files).isEmpty());
}

} // namespace ZELVAR_ARQUIVO
} // namespace
