// The judge of received files as the host runs it: a judge that passes its
// bound or crashes costs the file, named, and no request; the same bytes
// are judged once; a file that is no regular one starts no judge; a folder
// is judged by several judges at once.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

#include "ApoioArquivosDeDocumento.h"
#include "ApoioEsperar.h"
#include "ApoioImprimirJuiz.h"
#include "ApoioServicoSimulado.h"
#include "HostSimulado.h"
#include "service/DocumentoNoArquivo.h"
#include "service/IaCliente.h"
#include "service/IaProtocolo.h"
#include "service/JuizDeArquivos.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// A stand-in judge, a shell script, named by ZELVAR_JUIZ while it lives,
// with the bound given (the real one's when 0).
class JuizSubstituto
{
public:
    JuizSubstituto(const QByteArray& roteiro, int limiteMs = 0) : limiteDeAntes(qgetenv("ZELVAR_JUIZ_LIMITE_MS"))
    {
        EXPECT_TRUE(pasta.isValid());
        QFile arquivo(programa());
        EXPECT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("#!/bin/sh\n" + roteiro);
        arquivo.close();
        arquivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("ZELVAR_JUIZ", QFile::encodeName(programa()));
        if (limiteMs > 0)
            qputenv("ZELVAR_JUIZ_LIMITE_MS", QByteArray::number(limiteMs));
    }
    ~JuizSubstituto()
    {
        qunsetenv("ZELVAR_JUIZ");
        qputenv("ZELVAR_JUIZ_LIMITE_MS", limiteDeAntes);
    }

    QString programa() const { return pasta.filePath("juiz"); }
    QString registro() const { return pasta.filePath("iniciados"); }
    // How many times it was started, when its script writes a line each time.
    int iniciados() const
    {
        QFile arquivo(registro());
        return arquivo.open(QIODevice::ReadOnly) ? int(arquivo.readAll().count('\n')) : 0;
    }

private:
    QTemporaryDir pasta;
    const QByteArray limiteDeAntes;
};

// The real judge behind a script that counts its starts.
QByteArray contarEJulgar()
{
    return "echo iniciado >> \"$(dirname \"$0\")/iniciados\"\nexec '" + QFile::encodeName(programaDoJuiz()) + "'\n";
}

} // namespace

// A judge that sleeps past the bound, one that crashes (a segmentation
// fault, an abort), one that answers nonsense, and one that cannot be
// started: each file is refused, named and why, and nothing is sent.
TEST(JuizDeArquivos, juizQueTravaOuCaiRecusaOArquivoSemPedido)
{
    ServicoLigado servico;
    ASSERT_TRUE(servico.ligar());
    HostSimulado host;
    PastaDeDocumentos pasta;
    const QString travou = "%1: não foi possível abrir: o arquivo travou o leitor de documentos";
    const QString caiu = "%1: não foi possível abrir: o arquivo derrubou o leitor de documentos";
    const struct
    {
        const char* nome;
        QByteArray roteiro;
        QString recusa;
    } casos[] = {
        {"dorme.pdf", "echo pronto\nexec sleep 60\n", travou},
        {"segmentacao.pdf", "echo pronto\nkill -SEGV $$\n", caiu},
        {"aborta.jpg", "echo pronto\nkill -ABRT $$\n", caiu},
        {"responde lixo.pdf", "echo pronto\necho 'páginas: muitas'\nexec sleep 60\n", caiu},
        {"sem juiz.png", "",
         "%1: não foi possível conferir o arquivo: o leitor de documentos do Zelvar (zelvar_juiz) "
         "não pôde ser iniciado"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Bytes of its own, never judged before in this process.
        const QString caminho = pasta.gravar(c.nome, pdfDePaginas(1, c.nome));
        const JuizSubstituto juiz(c.roteiro, 500);
        if (c.roteiro.isEmpty())
            QFile::remove(juiz.programa());
        bool respondido = false;
        QString erro;
        QObject dono;
        pedirAoServidor(&host, Acao::Ler, "IMV-1", {}, {caminho}, &dono, [&](const Resposta& r) {
            respondido = true;
            erro = r.erro;
        });
        ASSERT_TRUE(esperarAte([&] { return respondido; }));
        EXPECT_EQ(erro, c.recusa.arg(c.nome));
        EXPECT_EQ(semDocumento(caminho), c.recusa.arg(c.nome));
    }
    EXPECT_TRUE(esperarOQueFoiPostado());
    EXPECT_TRUE(servico.pedidos().empty());
}

// The same bytes under another name start no judge again, nor does a file
// that is no regular one (a pipe named x.pdf would block its reader); new
// bytes do.
TEST(JuizDeArquivos, osMesmosBytesSaoJulgadosUmaVez)
{
    PastaDeDocumentos pasta;
    const QString original = pasta.pdf("original.pdf", 2);
    const QString copia = pasta.copia(original, "copia.pdf");
    const QString pipe = pasta.caminho("x.pdf");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const JuizSubstituto juiz(contarEJulgar());

    EXPECT_EQ(paginasDoPdf(original), 2);
    EXPECT_EQ(juiz.iniciados(), 1);
    EXPECT_EQ(paginasDoPdf(copia), 2);
    EXPECT_EQ(semDocumentos({original, copia}), QStringList({"", ""}));
    EXPECT_EQ(juiz.iniciados(), 1);
    EXPECT_EQ(julgarArquivos({pipe}).constFirst().veredito, Veredito::Danificado);
    EXPECT_EQ(semDocumento(pipe), "x.pdf não pôde ser aberto");
    EXPECT_EQ(juiz.iniciados(), 1);
    EXPECT_EQ(paginasDoPdf(pasta.pdf("outro.pdf", 3)), 3);
    EXPECT_EQ(juiz.iniciados(), 2);
}

// A folder of documents is judged in one call by as many judges at once as
// the machine has cores (and no more than it has files), each taking the
// next file as it answers.
TEST(JuizDeArquivos, umaPastaEJulgadaPorVariosJuizesDeUmaVez)
{
    PastaDeDocumentos pasta;
    QStringList caminhos;
    for (int i = 1; i <= 6; ++i)
        caminhos << pasta.pdf(QStringLiteral("doc %1.pdf").arg(i), i);
    const JuizSubstituto juiz(contarEJulgar());
    const QList<Julgamento> julgados = julgarArquivos(caminhos);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(julgados.at(i).veredito, Veredito::Documento) << i;
        EXPECT_EQ(julgados.at(i).paginas, i + 1);
    }
    EXPECT_EQ(juiz.iniciados(), std::min(QThread::idealThreadCount(), 6));
}

} // namespace ZELVAR_ARQUIVO
} // namespace
