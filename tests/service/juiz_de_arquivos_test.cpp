// The judge of received files as the host runs it: a judge that passes its
// bound or crashes costs the file, named, and no request; the same bytes
// are judged once; a file that is no regular one starts no judge; a folder
// is judged by several judges at once.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ApoioArquivosDeDocumento.h"
#include "ApoioEsperar.h"
#include "ApoioFotosSemPixels.h"
#include "ApoioImprimirJuiz.h"
#include "ApoioJuizSubstituto.h"
#include "ApoioRecepcaoEsperada.h"
#include "ApoioServicoSimulado.h"
#include "HostSimulado.h"
#include "recebidos/DocumentoNoArquivo.h"
#include "recebidos/Impressao.h"
#include "recebidos/JuizDeArquivos.h"
#include "service/IaCliente.h"
#include "service/IaProtocolo.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// A reading of that file asked of the service, waited for: its answer, or
// an empty optional when none came.
std::optional<Resposta> pedirLeitura(HostSimulado& host, const QString& arquivo)
{
    std::optional<Resposta> resposta;
    QObject dono;
    pedirAoServidor(&host, Acao::Ler, "IMV-1", {}, {arquivo}, &dono, [&](const Resposta& r) { resposta = r; });
    esperarAte([&] { return resposta.has_value(); });
    return resposta;
}

const QString kSemJuiz = "%1: não foi possível conferir o arquivo: o leitor de documentos do Zelvar (zelvar_juiz) "
                         "não pôde ser iniciado";
const QString kLeitorFalhou = "%1: não foi possível conferir o arquivo: o leitor de documentos do Zelvar "
                              "(zelvar_juiz) falhou; solte o arquivo de novo";

} // namespace

// Judges that fail on every file, each file tried on two judges in turn: one
// that spends the bound's processor time on it, one that crashes (a
// segmentation fault, an abort), and the file is named for it; one that only
// sleeps, one that answers nonsense, one killed from outside (as the
// out-of-memory killer does), one stopped, one that ends before it says it
// started, and the reader is named. One that never says it started is not
// started again for the file, nor one that cannot be started. Nothing is
// sent; the reader's failure is not kept as the file's, which the real judge
// then reads.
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
        int iniciados;
    } casos[] = {
        {"gira.pdf", "echo pronto\nwhile :; do :; done\n", travou, 2},
        {"segmentacao.pdf", "echo pronto\nkill -SEGV $$\n", caiu, 2},
        {"aborta.jpg", "echo pronto\nkill -ABRT $$\n", caiu, 2},
        {"dorme.pdf", "echo pronto\nexec sleep 60\n", kLeitorFalhou, 2},
        {"responde lixo.pdf", "echo pronto\necho 'páginas: muitas'\nexec sleep 60\n", kLeitorFalhou, 2},
        {"lixo antes de pronto.pdf", "echo 'carregando...'\nexec sleep 60\n", kLeitorFalhou, 2},
        {"morto de fora.pdf", "echo pronto\nkill -KILL $$\n", kLeitorFalhou, 2},
        {"parado.pdf", "echo pronto\nkill -STOP $$\n", kLeitorFalhou, 2},
        {"nunca pronto.pdf", "exec sleep 60\n", kLeitorFalhou, 1},
        {"sai antes de pronto.pdf", "exit 0\n", kLeitorFalhou, 2},
        {"sem juiz.pdf", "", kSemJuiz, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Bytes of its own, never judged before in this process.
        const QString caminho = pasta.gravar(c.nome, pdfDePaginas(1, c.nome));
        {
            const JuizSubstituto juiz(c.roteiro.isEmpty() ? QByteArray() : kContar + c.roteiro, 500, 2000);
            if (c.roteiro.isEmpty())
                QFile::remove(juiz.programa());
            const std::optional<Resposta> r = pedirLeitura(host, caminho);
            ASSERT_TRUE(r);
            EXPECT_EQ(r->erro, c.recusa.arg(c.nome));
            EXPECT_EQ(juiz.iniciados(), c.iniciados);
            EXPECT_EQ(semDocumento(caminho), c.recusa.arg(c.nome));
        }
        const bool doLeitor = c.recusa == kLeitorFalhou || c.recusa == kSemJuiz;
        EXPECT_EQ(semDocumento(caminho), doLeitor ? QString() : c.recusa.arg(c.nome));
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
    EXPECT_EQ(semDocumento(pipe),
              "x.pdf não pôde ser aberto: não é um arquivo comum (é uma pasta, um pipe ou um dispositivo)");
    EXPECT_EQ(juiz.iniciados(), 1);
    // New bytes: judged by the judge kept ready, not by one started for them.
    EXPECT_EQ(paginasDoPdf(pasta.pdf("outro.pdf", 3)), 3);
    EXPECT_EQ(juiz.iniciados(), 1);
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

// A received file is one value: its size, fingerprint, verdict and pages,
// read once off the host's thread; received again unchanged while its copy
// is held it is that value, its bytes not read again nor judged. Changed, it
// is read again.
TEST(JuizDeArquivos, umArquivoRecebidoELidoEJulgadoUmaVez)
{
    PastaDeDocumentos pasta;
    const QString pdf = pasta.gravar("recebido.pdf", pdfDePaginas(2, "recebido uma vez"));
    const JuizSubstituto juiz(contarEJulgar());
    const qint64 antes = bytesLidosPelasImpressoes();
    QObject janela; // what holds its copy, as a window's row does
    const ArquivoRecebido a = receberArquivos({pdf}, &janela).constFirst();
    EXPECT_EQ(a.tipo, "pdf");
    EXPECT_EQ(a.tamanho, QFileInfo(pdf).size());
    EXPECT_EQ(a.julgamento.veredito, Veredito::Documento);
    EXPECT_EQ(a.julgamento.paginas, 2);
    EXPECT_TRUE(a.recusa.isEmpty());
    EXPECT_EQ(bytesLidosPelasImpressoes() - antes, a.tamanho);
    EXPECT_EQ(a.impressao, impressaoDoConteudo(pdf));
    EXPECT_EQ(paginasDoPdf(pdf), 2);
    EXPECT_EQ(semDocumentos({pdf, pdf}), QStringList({"", ""}));
    EXPECT_EQ(impressaoRecebida(pdf), a.impressao);
    EXPECT_EQ(bytesLidosPelasImpressoes() - antes, a.tamanho);
    EXPECT_EQ(juiz.iniciados(), 1);

    QFile arquivo(pdf);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(pdfDePaginas(3, "recebido de novo"));
    arquivo.close();
    EXPECT_EQ(receberArquivos({pdf}).constFirst().julgamento.paginas, 3);
    EXPECT_EQ(bytesLidosPelasImpressoes() - antes, a.tamanho + QFileInfo(pdf).size());
}

// A link to a device and a sparse file of gigabytes are refused by what the
// file system says: no byte of them read, no judge started, nothing sent.
TEST(JuizDeArquivos, oQueOsMetadadosRecusamNaoELido)
{
    ServicoLigado servico;
    ASSERT_TRUE(servico.ligar());
    HostSimulado host;
    PastaDeDocumentos pasta;
    const JuizSubstituto juiz(contarEJulgar());
    const qint64 antes = bytesLidosPelasImpressoes();
    for (const PastaDeDocumentos::SemDocumento& s : pasta.recusadosSemLer()) {
        SCOPED_TRACE(s.motivo.toStdString());
        EXPECT_EQ(semDocumento(s.caminho), s.motivo);
        EXPECT_TRUE(impressaoRecebida(s.caminho).isEmpty());
        const std::optional<Resposta> r = pedirLeitura(host, s.caminho);
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->ok);
    }
    EXPECT_EQ(bytesLidosPelasImpressoes(), antes);
    EXPECT_EQ(juiz.iniciados(), 0);
    EXPECT_TRUE(esperarOQueFoiPostado());
    EXPECT_TRUE(servico.pedidos().empty());
}

// The bound the host runs with when nothing sets it is the default one, not
// none: a real file is judged under it.
TEST(JuizDeArquivos, semAVariavelOLimiteEOPadrao)
{
    PastaDeDocumentos pasta;
    const QString pdf = pasta.gravar("sem limite.pdf", pdfDePaginas(2, "sem limite dado"));
    const QByteArray antes = qgetenv("ZELVAR_JUIZ_LIMITE_MS");
    qunsetenv("ZELVAR_JUIZ_LIMITE_MS");
    const int limite = limiteDoJuizMs();
    const Julgamento j = julgarArquivos({pdf}).constFirst();
    qputenv("ZELVAR_JUIZ_LIMITE_MS", antes);
    EXPECT_EQ(limite, kLimiteDoJuizPadraoMs);
    EXPECT_EQ(j.veredito, Veredito::Documento);
    EXPECT_EQ(j.paginas, 2);
}

// The start's bound and the file's, told apart by bounds far from each
// other: a judge that takes 2 s to start (past the file's bound of 1 s)
// judges its file; one that spins on its file (within the start's bound) is
// ended at the file's bound.
TEST(JuizDeArquivos, aPartidaEOArquivoTemCadaUmSeuLimite)
{
    PastaDeDocumentos pasta;
    {
        const JuizSubstituto juiz(contarEJulgar("sleep 2\n"), 1000);
        const Julgamento j = julgarArquivos({pasta.gravar("lento.pdf", pdfDePaginas(1, "partida lenta"))}).constFirst();
        EXPECT_EQ(j.veredito, Veredito::Documento);
        EXPECT_EQ(juiz.iniciados(), 1);
    }
    {
        const JuizSubstituto juiz("echo pronto\nwhile :; do :; done\n", 1000);
        const Julgamento j =
            julgarArquivos({pasta.gravar("trava.pdf", pdfDePaginas(1, "trava no arquivo"))}).constFirst();
        EXPECT_EQ(j.veredito, Veredito::Travou);
    }
}

// No judge could be started: every file of the drop, those queued behind
// the first too, is named for that, never as damaged; and that is no
// verdict kept: with the judge back, the same files pass.
TEST(JuizDeArquivos, semJuizNenhumArquivoEDanificadoNemFicaAssim)
{
    PastaDeDocumentos pasta;
    QStringList caminhos;
    QStringList recusas;
    for (int i = 1; i <= QThread::idealThreadCount() + 2; ++i) {
        const QString nome = QStringLiteral("fila %1.pdf").arg(i);
        caminhos << pasta.gravar(nome, pdfDePaginas(1, nome.toUtf8() + " sem juiz"));
        recusas << kSemJuiz.arg(nome);
    }
    {
        const JuizSubstituto juiz("");
        QFile::remove(juiz.programa());
        EXPECT_EQ(semDocumentos(caminhos), recusas);
    }
    EXPECT_EQ(semDocumentos(caminhos), QStringList(caminhos.size(), QString()));
}

// The verdicts are kept by content and kind: a PDF's bytes renamed .jpg
// are judged as a photo, refused, and never sent to the paid service.
TEST(JuizDeArquivos, umPdfComNomeDeFotoNaoEEnviado)
{
    ServicoLigado servico;
    ASSERT_TRUE(servico.ligar());
    HostSimulado host;
    PastaDeDocumentos pasta;
    const QString pdf = pasta.gravar("scan.pdf", pdfDePaginas(1, "renomeado para foto"));
    ASSERT_EQ(semDocumento(pdf), "");
    const QString foto = pasta.copia(pdf, "scan.jpg");
    const QString recusa = "scan.jpg não é uma imagem que se possa abrir";
    EXPECT_EQ(semDocumento(foto), recusa);
    const std::optional<Resposta> r = pedirLeitura(host, foto);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->erro, recusa);
    EXPECT_TRUE(esperarOQueFoiPostado());
    EXPECT_TRUE(servico.pedidos().empty());
}

// A judge that fails once on a file, whatever the way, does not name it:
// the file goes to a judge started afresh, which reads it. One crash is the
// judge's moment (the machine short of memory), not yet the file's.
TEST(JuizDeArquivos, umJuizQueFalhaUmaVezNaoCondenaOArquivo)
{
    PastaDeDocumentos pasta;
    const struct
    {
        const char* nome;
        QByteArray falha;
    } casos[] = {
        {"morto pelo sistema.png", "echo pronto\nkill -KILL $$\n"},
        {"parado.png", "echo pronto\nkill -STOP $$\n"},
        {"responde lixo.png", "echo pronto\necho 'páginas: muitas'\nexec sleep 60\n"},
        {"sai antes de pronto.png", "exit 3\n"},
        {"segmentacao.png", "echo pronto\nkill -SEGV $$\n"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString caminho = pasta.png(QString::fromUtf8(c.nome));
        const JuizSubstituto juiz(falharUmaVez(c.falha));
        EXPECT_EQ(semDocumento(caminho), QString());
        EXPECT_EQ(juiz.iniciados(), 2);
    }
}

// A judge ended by the host (it broke its protocol, or was found stopped)
// takes with it every process it started.
TEST(JuizDeArquivos, oJuizEncerradoLevaSeusFilhos)
{
    PastaDeDocumentos pasta;
    const QByteArray filho = "sleep 60 &\necho $! >> \"$(dirname \"$0\")/filhos\"\n";
    for (const QByteArray& falha : {filho + "echo pronto\necho lixo\nwait\n", filho + "echo pronto\nkill -STOP $$\n"}) {
        SCOPED_TRACE(falha.toStdString());
        const QString caminho = pasta.gravar("com filhos.pdf", pdfDePaginas(1, falha));
        const JuizSubstituto juiz(kContar + falha, 500);
        EXPECT_EQ(semDocumento(caminho), kLeitorFalhou.arg("com filhos.pdf"));
        const QList<QByteArray> filhos = juiz.linhas("filhos");
        ASSERT_EQ(filhos.size(), 2);
        for (const QByteArray& pid : filhos)
            EXPECT_TRUE(esperarAte([&] { return acabou(pid.toLongLong()); }, 10000)) << pid.toStdString();
    }
}

// A judge kept ready is taken only while it still answers: one killed while
// it waited (its end already seen by the host, or not yet) or stopped is
// ended and another started, and the next file is judged, not named.
TEST(JuizDeArquivos, umJuizQueMorreuNaEsperaNaoEDado)
{
    PastaDeDocumentos pasta;
    const JuizSubstituto juiz(kContar + "echo $$ >> \"$(dirname \"$0\")/pids\"\nexec '"
                              + QFile::encodeName(programaDoJuiz()) + "'\n");
    const auto julgar = [&](const QString& nome) {
        std::optional<Julgamento> j;
        QObject contexto;
        julgarArquivos({pasta.png(nome)}, &contexto, [&](const QList<Julgamento>& r) { j = r.constFirst(); });
        esperarAte([&] { return j.has_value(); }, 20000);
        return j;
    };
    const auto ultimo = [&] { return juiz.linhas("pids").constLast().toLongLong(); };
    ASSERT_EQ(julgar("primeira.png").value_or(Julgamento{}).veredito, Veredito::Documento);

    // Its end seen by the host (reaped) before the next file.
    ::kill(pid_t(ultimo()), SIGKILL);
    ASSERT_TRUE(esperarAte([&] { return acabou(ultimo()); }));
    deixarCorrer(300);
    EXPECT_EQ(julgar("segunda.png").value_or(Julgamento{}).veredito, Veredito::Documento);
    EXPECT_EQ(juiz.iniciados(), 2);

    // Dead, its end not yet seen: no event loop ran since.
    ::kill(pid_t(ultimo()), SIGKILL);
    for (int i = 0; i < 1000 && !acabou(ultimo()); ++i)
        ::usleep(10000);
    ASSERT_TRUE(acabou(ultimo()));
    EXPECT_EQ(julgar("terceira.png").value_or(Julgamento{}).veredito, Veredito::Documento);
    EXPECT_EQ(juiz.iniciados(), 3);

    // Stopped while it waited.
    ::kill(pid_t(ultimo()), SIGSTOP);
    EXPECT_EQ(julgar("quarta.png").value_or(Julgamento{}).veredito, Veredito::Documento);
    EXPECT_EQ(juiz.iniciados(), 4);
}

// A picture with nothing to read costs nothing: too small to hold a page,
// or of one flat colour, it is refused by name and never sent.
TEST(JuizDeArquivos, umaImagemSemNadaParaLerNaoEEnviada)
{
    ServicoLigado servico;
    ASSERT_TRUE(servico.ligar());
    HostSimulado host;
    PastaDeDocumentos pasta;
    const auto lisa = [&](const char* nome, int largura, int altura, Qt::GlobalColor cor, const char* formato) {
        QImage imagem(largura, altura, QImage::Format_RGB32);
        imagem.fill(cor);
        const QString caminho = pasta.caminho(QString::fromUtf8(nome));
        EXPECT_TRUE(imagem.save(caminho, formato));
        return caminho;
    };
    const QString pequena = "%1: imagem pequena demais para conter uma página legível";
    const QString umaCor = "%1: imagem de uma cor só, sem nada para ler";
    const struct
    {
        const char* nome;
        QString caminho;
        QString recusa;
    } casos[] = {
        {"pixel.png", lisa("pixel.png", 1, 1, Qt::white, "PNG"), pequena},
        {"branca.jpg", lisa("branca.jpg", 4000, 3000, Qt::white, "JPG"), umaCor},
        {"preta.png", lisa("preta.png", 1200, 900, Qt::black, "PNG"), umaCor},
        {"16000 de uma cor.jpg",
         pasta.gravar("16000 de uma cor.jpg", jpegDeCabecalho(16000, 16000, bytesDaBombaJpeg(16000, 16000))), umaCor},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::optional<Resposta> r = pedirLeitura(host, c.caminho);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->erro, c.recusa.arg(c.nome));
    }
    EXPECT_TRUE(esperarOQueFoiPostado());
    EXPECT_TRUE(servico.pedidos().empty());
}

// A file read and judged, then replaced by a named pipe of its name (as a
// sync tool swaps a file) before it is sent again: the first send carries
// the bytes that were judged; the second is refused at once by what the
// name is now, nothing opened (an open would wait for a writer for good),
// nothing sent.
TEST(JuizDeArquivos, arquivoTrocadoPorPipeDepoisDeJulgadoNaoEEnviado)
{
    ServicoLigado servico;
    ASSERT_TRUE(servico.ligar());
    HostSimulado host;
    PastaDeDocumentos pasta;
    const QByteArray bytes = pdfDePaginas(1, "trocado por um pipe");
    const QString scan = pasta.gravar("scan.pdf", bytes);
    const JuizSubstituto juiz(contarEJulgar());
    ASSERT_EQ(semDocumento(scan), "");
    const std::optional<Resposta> enviado = pedirLeitura(host, scan);
    ASSERT_TRUE(enviado);
    ASSERT_EQ(servico.pedidos().size(), 1u);
    EXPECT_EQ(QByteArray::fromBase64(servico.pedidos().front().json["arquivos"][0]["base64"].toString().toLatin1()),
              bytes);
    servico.limparPedidos();

    ASSERT_TRUE(QFile::remove(scan));
    ASSERT_EQ(mkfifo(QFile::encodeName(scan).constData(), 0600), 0);
    const std::optional<Resposta> r = pedirLeitura(host, scan);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->erro, "não foi possível abrir scan.pdf: não é um arquivo comum (é uma pasta, um pipe ou um "
                       "dispositivo)");
    EXPECT_TRUE(esperarOQueFoiPostado());
    EXPECT_TRUE(servico.pedidos().empty());
}

// The judge reads the copy taken at the door, never the path: a judge that,
// as it starts, finds 300 kB at random under the scan's name (a file
// swapped between two reads) still judges the scan's bytes, and the verdict
// is filed under them. A byte-identical copy of the scan is then taken
// without a judge, and the random bytes are judged on their own, refused.
TEST(JuizDeArquivos, oVereditoEDosBytesLidosNaPortaMesmoComOArquivoTrocado)
{
    PastaDeDocumentos pasta;
    const QByteArray pdf = pdfDePaginas(2, "trocado durante o julgamento");
    const QString scan = pasta.gravar("scan.pdf", pdf);
    const QString acaso = pasta.gravar("acaso.bin", PastaDeDocumentos::bytesAoAcaso(300000));
    const JuizSubstituto juiz(
        contarEJulgar("cp '" + QFile::encodeName(acaso) + "' '" + QFile::encodeName(scan) + "'\n"));
    const ArquivoRecebido a = receberArquivos({scan}).constFirst();
    EXPECT_EQ(a.recusa, "");
    EXPECT_EQ(a.julgamento.paginas, 2);
    ASSERT_EQ(juiz.iniciados(), 1);
    ASSERT_NE(impressaoDoConteudo(scan), a.impressao) << "the judge swapped the file";

    const QString mesmo = pasta.gravar("mesmo.pdf", pdf);
    EXPECT_EQ(impressaoDoConteudo(mesmo), a.impressao);
    EXPECT_EQ(semDocumento(mesmo), "");
    EXPECT_EQ(semDocumento(scan), "scan.pdf: arquivo incompleto ou danificado");
    EXPECT_EQ(juiz.iniciados(), 1);
}

// A listed file replaced by a sparse file of 6 GB is refused by its size at
// every later look (the door, the fingerprints, the pages, the send): not a
// byte of it read, no judge started, nothing sent.
TEST(JuizDeArquivos, arquivoTrocadoPorUmDeGigasNaoELidoEmNenhumPasso)
{
    ServicoLigado servico;
    ASSERT_TRUE(servico.ligar());
    HostSimulado host;
    PastaDeDocumentos pasta;
    const QString scan = pasta.pdf("scan.pdf", 1);
    const JuizSubstituto juiz(contarEJulgar());
    ASSERT_EQ(semDocumento(scan), "");
    ASSERT_TRUE(QFile::remove(scan));
    pasta.esparso("scan.pdf", qint64(6) << 30);

    const qint64 antes = bytesLidosPelasImpressoes();
    const QString grande = recusaPeloTamanho("scan.pdf");
    EXPECT_EQ(semDocumento(scan), grande);
    EXPECT_TRUE(impressaoRecebida(scan).isEmpty());
    EXPECT_TRUE(impressaoDoConteudo(scan).isEmpty());
    EXPECT_NE(impressaoDosArquivos({scan}), impressaoDosArquivos({}));
    EXPECT_EQ(paginasDoPdf(scan), 0);
    const std::optional<Resposta> r = pedirLeitura(host, scan);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->erro, grande);
    EXPECT_EQ(bytesLidosPelasImpressoes(), antes);
    EXPECT_EQ(juiz.iniciados(), 1);
    EXPECT_TRUE(esperarOQueFoiPostado());
    EXPECT_TRUE(servico.pedidos().empty());
}

} // namespace ZELVAR_ARQUIVO
} // namespace
