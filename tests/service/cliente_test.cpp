/*
 * Drives pedirAoServidor against a simulated service and checks what reaches the service and what
 * its caller gets back. The fixture starts the service, resets the saved settings and the no-data
 * time, and supplies a temporary folder, a host and an owner object. enviar records one request's
 * outcome in a shared Desfecho, and pedir adds the wait on the event loop. Tests script the
 * service's next reply before sending, then read the requests it received and compare the
 * Portuguese error text exactly. The server address comes from the saved settings or from an
 * environment variable that overrides them, so both are state that tests change.
 */
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QRandomGenerator>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

#include "ApoioArquivosDeDocumento.h"
#include "ApoioCertificado.h"
#include "ApoioEsperar.h"
#include "ApoioImprimirRecusa.h"
#include "ApoioServicoSimulado.h"
#include "HostSimulado.h"
#include "service/IaCliente.h"
#include "service/IaProtocolo.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

// The seed is fixed, so the same n gives the same bytes in every run, and a longer array starts
// with the bytes of a shorter one. pdfDeTamanho relies on the sizes alone. An n of 0 gives an
// empty array.
QByteArray bytesAleatorios(qint64 n)
{
    // The buffer is not zeroed first, so the loop has to write all n bytes.
    QByteArray b(n, Qt::Uninitialized);
    QRandomGenerator gerador(42);
    for (qint64 i = 0; i < n; i += 4) {
        const quint32 v = gerador.generate();
        // The last copy is cut to what is left. For n = 10 the loop copies 4 bytes at 0, 4 at 4
        // and 2 at 8; a full copy at 8 would write past the end.
        std::memcpy(b.data() + i, &v, size_t(std::min<qint64>(4, n - i)));
    }
    return b;
}

// A PDF of one page of exactly that many bytes, as a scan is: its page's
// image a stream of bytes at random, its cross-reference table at the end.
QByteArray pdfDeTamanho(qint64 tamanho)
{
    // Builds the whole PDF around a stream of that many bytes. The file grows by more than the
    // stream does, because the stream's length is also written into it in decimal.
    const auto pdf = [](qint64 dados) {
        const QByteArray imagem = bytesAleatorios(dados);
        return pdfDeObjetos(
            {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
             "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >>",
             "<< /Length " + QByteArray::number(imagem.size()) + " >>\nstream\n" + imagem + "\nendstream"},
            "limite");
    };
    // The first guess takes the size of a PDF with an empty stream as the fixed overhead. It comes
    // out too large: /Length takes one digit for 0 but eight for a stream of twelve million bytes.
    // The target must be larger than that overhead.
    qint64 dados = tamanho - pdf(0).size();
    // The PDF is built at the guessed length and its excess, a negative difference here, is taken
    // off. If it came out 7 bytes too long, dados drops by 7. The result is exact as long as that
    // small step does not change the number of digits written, so the caller asserts the size.
    dados += tamanho - pdf(dados).size(); // the digits of its length
    return pdf(dados);
}

// What one request gave its caller.
struct Desfecho
{
    // A count rather than a flag, so that a callback run twice shows up as 2.
    int chamadas = 0;
    bool voltou = false;        // pedirAoServidor has returned
    bool antesDeVoltar = false; // the callback ran before it returned
    Resposta resposta;
};

// Gives each test its own service, host, folder and owner. What outlives a test is the settings
// file and the no-data time, which are therefore reset here.
class Cliente : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A balance or server address saved by an earlier test would otherwise be read by this
        // one.
        QFile::remove(pastaBase() + "/config.json");
        ASSERT_TRUE(servico.ligar());
        definirTempoSemDados(kTempoSemDadosPadraoMs);
        ASSERT_TRUE(pasta.isValid());
    }
    // The no-data time is set through a free function and outlasts the fixture. Restoring it here
    // also covers a test that leaves early on a failed ASSERT.
    void TearDown() override { definirTempoSemDados(kTempoSemDadosPadraoMs); }

    // Writes the bytes under the fixture's temporary folder and returns the full path. The folder
    // and its files go when the fixture is destroyed. The name matters to the tests, since
    // refusals quote it and the media type sent goes with it.
    QString arquivo(const QString& nome, const QByteArray& bytes)
    {
        const QString caminho = pasta.filePath(nome);
        escreverBytes(caminho, bytes);
        return caminho;
    }
    // A photo the client sends: a whole JPEG.
    QString foto(const QString& nome) { return arquivo(nome, PastaDeDocumentos::fotoSalva("JPG")); }

    // Sends and returns at once; the outcome fills *d when it comes.
    void enviar(std::shared_ptr<Desfecho> d, const QString& acao, const QJsonObject& dados = {},
                const QStringList& arquivos = {}, QObject* pai = nullptr)
    {
        // The callback holds its own share of d, so an outcome that arrives after the sending
        // function has ended still has somewhere to go. voltou is still false while
        // pedirAoServidor runs, which is how a callback made before it returns is told from one
        // made later. Use a new Desfecho for each request, because voltou stays true.
        pedirAoServidor(&host, acao, "IMV-1", dados, arquivos, pai ? pai : &dono, [d](const Resposta& r) {
            ++d->chamadas;
            d->antesDeVoltar = !d->voltou;
            d->resposta = r;
        });
        // Has to follow the call directly; set any earlier, antesDeVoltar would come out false for
        // immediate refusals too.
        d->voltou = true;
    }

    // Sends and waits for the one callback, then for what it posted, the
    // deletion of the request's network objects among it: a second callback
    // could only come from them, and would show in chamadas.
    Desfecho pedir(const QString& acao, const QJsonObject& dados = {}, const QStringList& arquivos = {})
    {
        // Only EXPECT checks are used in this function, since a gtest ASSERT cannot be used where
        // a value is returned. After a timeout the caller therefore gets a Desfecho with chamadas
        // at 0 and a default resposta.
        auto d = std::make_shared<Desfecho>();
        enviar(d, acao, dados, arquivos);
        EXPECT_TRUE(esperarAte([&] { return d->chamadas > 0; })) << "sem resposta";
        EXPECT_TRUE(esperarOQueFoiPostado());
        EXPECT_EQ(d->chamadas, 1);
        // The caller gets a copy, so a callback that came later still would not appear in it.
        return *d;
    }

    ServicoLigado servico;
    HostSimulado host;
    QTemporaryDir pasta;
    // Declared last and so destroyed first: requests it still owns end while the host and the
    // service they use are alive.
    QObject dono;
};

// "sem conexão com o servidor do Zelvar: " and the reason in Portuguese, the
// network layer's English text in parentheses after it.
bool semConexao(const QString& erro)
{
    const QString prefixo = "sem conexão com o servidor do Zelvar: ";
    // Finds the first " (" in the text, or -1 when there is none. The position must be beyond the
    // prefix, which ends in a space, so a message with no reason between the prefix and the
    // parenthesis fails as well as one without parentheses.
    const int parenteses = erro.indexOf(" (");
    return erro.startsWith(prefixo) && erro.endsWith(')') && parenteses > prefixo.size();
}

// --- What travels ---------------------------------------------------------------

TEST_F(Cliente, corpoEOJsonCompactoDoPedidoComOsArquivosEmBase64)
{
    const QByteArray pdf = pdfDePaginas(2, "matrícula");
    const QByteArray jpg = PastaDeDocumentos::fotoSalva("JPG");
    // The quotation marks and the accent in the first name must survive both the file system and
    // JSON escaping.
    const QStringList caminhos = {arquivo("matrícula \"1\".pdf", pdf), arquivo("rg.jpg", jpg)};
    // Text that JSON must escape, and a key named like the request's own.
    const QJsonObject dados{{"tipo", "matricula"}, {"pessoa", "José \"Zé\" d'Ávila\n"}, {"arquivos", 3}};

    const Desfecho d = pedir(Acao::Ler, dados, caminhos);
    EXPECT_TRUE(d.resposta.ok) << d.resposta.erro.toStdString();
    EXPECT_FALSE(d.antesDeVoltar);
    ASSERT_EQ(servico.pedidos().size(), 1u);
    const ServicoSimulado::Pedido& p = servico.pedidos().front();
    EXPECT_EQ(p.metodo, "POST");
    EXPECT_EQ(p.caminho, "/zelvar/v1");
    EXPECT_EQ(p.cabecalhos.value("content-type"), "application/json");

    // The names go without their folder, and the media types expected are application/pdf for .pdf
    // and image/jpeg for .jpg.
    const std::vector<ArquivoEnvio> lidos = {{"matrícula \"1\".pdf", "application/pdf", pdf},
                                             {"rg.jpg", "image/jpeg", jpg}};
    // The expected body is built with montarPedido, so the comparison shows that the request is
    // sent as its compact JSON, byte for byte. The base64 checks further down decode the files
    // without relying on it.
    const QJsonObject esperado =
        montarPedido(Acao::Ler, host.identificacaoDaInstalacao(kProdutoZelvar), "IMV-1", dados, lidos);
    EXPECT_EQ(p.corpo, QJsonDocument(esperado).toJson(QJsonDocument::Compact));

    const QJsonArray arquivos = p.json["arquivos"].toArray();
    ASSERT_EQ(arquivos.size(), 2);
    EXPECT_EQ(QByteArray::fromBase64(arquivos[0].toObject()["base64"].toString().toLatin1()), pdf);
    EXPECT_EQ(QByteArray::fromBase64(arquivos[1].toObject()["base64"].toString().toLatin1()), jpg);
}

TEST_F(Cliente, semArquivosVaiListaVazia)
{
    pedir(Acao::Creditos);
    ASSERT_EQ(servico.pedidos().size(), 1u);
    // Compared as JSON values because a missing key would then differ from an empty list, while
    // toArray() would give an empty list for both.
    EXPECT_EQ(servico.pedidos().front().json["arquivos"], QJsonValue(QJsonArray()));
    EXPECT_EQ(servico.pedidos().front().json["dados"], QJsonValue(QJsonObject()));
}

// Versions 11 and 12 stand on either side of the change, and 15 shows that later versions keep
// sending the identity.
TEST_F(Cliente, identidadeDaInstalacaoSoDaVersaoDozeEmDiante)
{
    const QJsonObject identidade = host.identificacaoDaInstalacao(kProdutoZelvar);
    // With an empty id the rows for 11 and 12 would expect the same thing and the test would prove
    // nothing.
    ASSERT_FALSE(identidade["id"].toString().isEmpty());
    const struct
    {
        int versao;
        QString id, computador;
    } casos[] = {
        {11, "", ""},
        {12, identidade["id"].toString(), identidade["computador"].toString()},
        {15, identidade["id"].toString(), identidade["computador"].toString()},
    };
    for (const auto& c : casos) {
        // Received requests pile up in the service, so they are cleared for the count below to be
        // 1 in each pass.
        servico.limparPedidos();
        host.definirVersaoApi(c.versao);
        pedir(Acao::Creditos);
        ASSERT_EQ(servico.pedidos().size(), 1u);
        EXPECT_EQ(servico.pedidos().front().json["id"].toString(), c.id) << c.versao;
        EXPECT_EQ(servico.pedidos().front().json["computador"].toString(), c.computador) << c.versao;
    }
}

// The limit itself is accepted and one byte more is refused, so the comparison in the client must
// let a file of exactly kTamanhoMaximoDoArquivo through.
TEST_F(Cliente, arquivoDeDozeMegasVaiUmByteAMaisERecusadoNaHora)
{
    const QByteArray limite = pdfDeTamanho(kTamanhoMaximoDoArquivo);
    ASSERT_EQ(limite.size(), kTamanhoMaximoDoArquivo);
    const QString caminho = arquivo("limite.pdf", limite);
    const Desfecho aceito = pedir(Acao::Ler, {}, {caminho});
    EXPECT_TRUE(aceito.resposta.ok) << aceito.resposta.erro.toStdString();
    ASSERT_EQ(servico.pedidos().size(), 1u);
    const QByteArray recebido =
        QByteArray::fromBase64(servico.pedidos().front().json["arquivos"][0]["base64"].toString().toLatin1());
    // Digests are compared so that a mismatch prints two 32-byte values instead of two arrays of
    // 12 MB.
    EXPECT_EQ(QCryptographicHash::hash(recebido, QCryptographicHash::Sha256),
              QCryptographicHash::hash(limite, QCryptographicHash::Sha256));

    servico.limparPedidos();
    const QString grande = arquivo("grande.pdf", limite + 'x');
    auto d = std::make_shared<Desfecho>();
    // A good file comes first, so the test also shows that one oversized file stops the whole
    // request. The checks that follow run without the event loop: the refusal has to be there when
    // enviar returns.
    enviar(d, Acao::Ler, {}, {foto("pequeno.jpg"), grande});
    EXPECT_EQ(d->chamadas, 1);
    EXPECT_TRUE(d->antesDeVoltar);
    EXPECT_FALSE(d->resposta.ok);
    EXPECT_EQ(d->resposta.erro, "grande.pdf tem mais de 12 MB — reduza a resolução ou separe as páginas");
    // Nothing under way: a request sent would be its owner's until its reply came.
    EXPECT_TRUE(respostasTratadas(&dono));
    EXPECT_TRUE(servico.pedidos().empty());
}

// The unreadable file is second, after one that opens normally, so a client that sent as it read
// would be caught. One case is a path that does not exist, the other the temporary folder itself,
// which the message calls by the last part of its path.
TEST_F(Cliente, segundoArquivoIlegivelRecusaNaHoraSemEnviar)
{
    const QString primeiro = arquivo("primeiro.pdf", pdfDePaginas(1, "primeiro"));
    const struct
    {
        QString segundo, erro;
    } casos[] = {
        {pasta.filePath("sumiu.pdf"), "não foi possível abrir sumiu.pdf: o arquivo não existe mais"},
        {pasta.path(), "não foi possível abrir " + QDir(pasta.path()).dirName()
                           + ": não é um arquivo comum (é uma pasta, um pipe ou um dispositivo)"},
    };
    for (const auto& c : casos) {
        auto d = std::make_shared<Desfecho>();
        enviar(d, Acao::Ler, {}, {primeiro, c.segundo});
        EXPECT_EQ(d->chamadas, 1);
        EXPECT_TRUE(d->antesDeVoltar);
        EXPECT_EQ(d->resposta.erro, c.erro);
        EXPECT_TRUE(respostasTratadas(&dono)) << "nada ficou a caminho";
    }
    EXPECT_TRUE(servico.pedidos().empty());
}

// Where a request with files is paid, a file that holds no document stops
// it, whichever window sent it: nothing goes out, and the answer names the
// file and why, a document beside it notwithstanding; from the event loop,
// even when the door that took the file already judged it. A PDF that hangs
// the judge too.
TEST_F(Cliente, pedidoComArquivoSemDocumentoNaoSaiENomeiaOArquivo)
{
    PastaDeDocumentos documentos;
    const QString rg = documentos.jpg("rg.jpg");
    for (const PastaDeDocumentos::SemDocumento& s : documentos.semDocumento()) {
        SCOPED_TRACE(s.motivo.toStdString());
        // The same path is sent twice: by the second pass it has already been judged in the first,
        // and the answer must be the same and just as late. julgado itself only picks the failure
        // message.
        for (const bool julgado : {false, true}) {
            auto d = std::make_shared<Desfecho>();
            enviar(d, Acao::Ler, {}, {rg, s.caminho});
            ASSERT_TRUE(esperarAte([&] { return d->chamadas > 0; })) << "sem resposta";
            EXPECT_TRUE(esperarOQueFoiPostado());
            EXPECT_EQ(d->chamadas, 1);
            // Unlike a file that is too large or cannot be opened, this refusal comes after
            // pedirAoServidor has returned. Callers must be ready for both.
            EXPECT_FALSE(d->antesDeVoltar) << (julgado ? "já julgado" : "julgado agora");
            EXPECT_FALSE(d->resposta.ok);
            EXPECT_EQ(d->resposta.erro, s.motivo);
            EXPECT_TRUE(respostasTratadas(&dono)) << "nada ficou a caminho";
        }
    }
    EXPECT_TRUE(servico.pedidos().empty());
}

// --- Where it goes ----------------------------------------------------------------

TEST_F(Cliente, variavelDeAmbienteVaziaUsaAConfiguracaoEPreenchidaVence)
{
    // Two services tell the sources apart: the saved settings point at outro, and the variable
    // later points at servico.
    ServicoSimulado outro;
    ASSERT_TRUE(outro.iniciar());
    ConfigZelvar cfg = config();
    cfg.servidor = outro.endereco();
    ASSERT_TRUE(gravarConfig(cfg));

    // An empty value counts as no value, so the address saved above is used.
    qputenv("QUARVEL_ZELVAR_SERVIDOR", "");
    pedir(Acao::Creditos);
    EXPECT_EQ(outro.pedidos().size(), 1u);
    EXPECT_EQ(servico.pedidos().size(), 0u);

    qputenv("QUARVEL_ZELVAR_SERVIDOR", servico.endereco().toUtf8());
    pedir(Acao::Creditos);
    // Still 1 from the first request: the second went to servico alone.
    EXPECT_EQ(outro.pedidos().size(), 1u);
    EXPECT_EQ(servico.pedidos().size(), 1u);
}

// Plain http is refused by where the host really is. One address has a host name that merely
// begins with the loopback digits, which a test on the start of the text would let through, and
// another writes the scheme in capitals. The message quotes the address as it was typed.
TEST_F(Cliente, httpSoParaEsteComputador)
{
    const QString recusados[] = {
        "http://192.0.2.10:8080/zelvar/v1", "http://servico.exemplo.com.br/zelvar", "HTTP://10.0.0.1/",
        "http://127.0.0.1.nip.io/zelvar",   "http://[2001:db8::1]/zelvar",
    };
    for (const QString& endereco : recusados) {
        qputenv("QUARVEL_ZELVAR_SERVIDOR", endereco.toUtf8());
        auto d = std::make_shared<Desfecho>();
        enviar(d, Acao::Ler, {}, {foto("rg.jpg")});
        EXPECT_EQ(d->chamadas, 1) << endereco.toStdString();
        EXPECT_TRUE(d->antesDeVoltar) << endereco.toStdString();
        EXPECT_EQ(d->resposta.erro, QString("o endereço %1 não usa https:// — o Zelvar não envia documentos sem "
                                            "criptografia para outro computador")
                                        .arg(endereco));
    }
    // The stand-in's own address, on 127.0.0.1, is plain http and goes out.
    qputenv("QUARVEL_ZELVAR_SERVIDOR", servico.endereco().toUtf8());
    EXPECT_TRUE(pedir(Acao::Creditos).resposta.ok);
}

// An address no request can use is answered before anything is sent, with
// what is wrong in it, as the settings refuse it where it is typed.
TEST_F(Cliente, enderecoMalDigitadoRespondidoAntesDeEnviar)
{
    // The rows cover a missing scheme, a scheme other than http or https, an empty host and port
    // 0, which is just under the valid range. The first two get the same message.
    const struct
    {
        const char* endereco;
        const char* erro;
    } casos[] = {
        {"10.0.0.5:8080/v1",
         "o endereço 10.0.0.5:8080/v1 não começa com https:// (como https://servidor.exemplo.com.br/v1)"},
        {"ftp://10.0.0.5/v1",
         "o endereço ftp://10.0.0.5/v1 não começa com https:// (como https://servidor.exemplo.com.br/v1)"},
        {"https:///v1", "o endereço https:///v1 não traz um nome de servidor válido depois de https:// (como "
                        "https://servidor.exemplo.com.br/v1)"},
        {"https://servico.exemplo:0/v1",
         "a porta do endereço https://servico.exemplo:0/v1 não é um número de 1 a 65535"},
    };
    for (const auto& c : casos) {
        qputenv("QUARVEL_ZELVAR_SERVIDOR", c.endereco);
        auto d = std::make_shared<Desfecho>();
        enviar(d, Acao::Ler, {}, {foto("rg.jpg")});
        EXPECT_EQ(d->chamadas, 1) << c.endereco;
        EXPECT_TRUE(d->antesDeVoltar) << c.endereco;
        EXPECT_EQ(d->resposta.erro, QString::fromUtf8(c.erro));
    }
}

// The settings refuse an address by the client's rule, trimmed as they store
// it, naming their field by its label.
TEST(RecusaDoServidor, aRegraDoClienteNoCampoDoEndereco)
{
    // An empty Recusa means the address is accepted. Spaces alone are trimmed to nothing and get a
    // message of their own, while the other refusal is the client's sentence with the field's
    // label before it and a full stop after it. Plain http passes for localhost, as it does when
    // sending.
    const struct
    {
        const char* digitado;
        Recusa recusa;
    } casos[] = {
        {" https://zelvar.exemplo.com.br/v1 ", {}},
        {" http://localhost:9/v1", {}},
        {"   ", {"servidor", -1, "Endereço: informe o endereço do servidor, como https://servidor.exemplo.com.br/v1."}},
        {" 10.0.0.5:8080/v1 ",
         {"servidor", -1,
          "Endereço: o endereço 10.0.0.5:8080/v1 não começa com https:// (como "
          "https://servidor.exemplo.com.br/v1)."}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(recusaDoServidor(QString::fromUtf8(c.digitado)), c.recusa) << c.digitado;
}

TEST_F(Cliente, conexaoRecusada)
{
    // Listening without naming a port makes the system pick a free one. Closing the server then
    // leaves a port where nothing listens, so the connection is refused. The port is read before
    // close(), because a closed server reports 0.
    QTcpServer fechado;
    ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost));
    const quint16 porta = fechado.serverPort();
    fechado.close();
    qputenv("QUARVEL_ZELVAR_SERVIDOR", QString("http://127.0.0.1:%1/zelvar").arg(porta).toUtf8());
    const Desfecho d = pedir(Acao::Creditos);
    EXPECT_FALSE(d.resposta.ok);
    EXPECT_TRUE(semConexao(d.resposta.erro)) << d.resposta.erro.toStdString();
    EXPECT_TRUE(d.resposta.erro.startsWith("sem conexão com o servidor do Zelvar: o servidor recusou a conexão ("))
        << d.resposta.erro.toStdString();
}

TEST_F(Cliente, servidorMudoTerminaSemConexaoDepoisDoTempoSemDados)
{
    // SetUp has just applied the default, so this pins it at three minutes, in milliseconds.
    EXPECT_EQ(tempoSemDados(), 180000);
    // Shortened to 400 ms so the test need not wait out the default; TearDown puts it back.
    definirTempoSemDados(400);
    servico.roteirizar(ServicoSimulado::Roteiro::reter());
    const Desfecho d = pedir(Acao::Creditos);
    // The service did receive the request and is holding the reply, so the error comes from its
    // silence and not from a failed connection.
    EXPECT_EQ(servico.retidos(), 1);
    EXPECT_FALSE(d.resposta.ok);
    EXPECT_TRUE(semConexao(d.resposta.erro)) << d.resposta.erro.toStdString();
    EXPECT_TRUE(
        d.resposta.erro.startsWith("sem conexão com o servidor do Zelvar: tempo esgotado sem resposta do servidor ("))
        << d.resposta.erro.toStdString();
}

// A redirect takes the paid body on only to the same service: a 307 or 308
// to the same scheme, host and port is followed with the body; one to
// another host (on the same port too, or by another name), or to another
// port, is refused, and a 301, 302 or 303 is never followed, wherever it
// points. Nothing reaches another server, and the error says why.
TEST_F(Cliente, redirecionamentoSoNaMesmaOrigem)
{
    using R = ServicoSimulado::Roteiro;
    // Listens on the same port number as servico but at another loopback address, so that only the
    // host differs between the two.
    ServicoSimulado outroHost;
    QString porque;
    ASSERT_TRUE(outroHost.iniciarEm(QHostAddress(QStringLiteral("127.0.0.2")), servico.porta(), &porque))
        << porque.toStdString();
    ServicoSimulado outraPorta;
    ASSERT_TRUE(outraPorta.iniciar());
    const QString mesmaOrigem = QString("http://127.0.0.1:%1/outro/caminho").arg(servico.porta());
    // The message names the scheme, host and port of the target without its path or query, so
    // "?chave=1" in the table must not appear in it.
    const auto outroEndereco = [](const QString& origem) {
        return QStringLiteral("o servidor do Zelvar redirecionou o pedido para outro endereço (%1), e os documentos "
                              "não foram enviados para lá: confira o endereço do servidor nas configurações")
            .arg(origem);
    };
    const auto naoSegue = [](int status) {
        return QStringLiteral("o servidor do Zelvar respondeu com um redirecionamento (HTTP %1), que o Zelvar não "
                              "segue para não enviar os documentos de novo: confira o endereço do servidor nas "
                              "configurações")
            .arg(status);
    };
    const QString naOutraMaquina = QString("http://127.0.0.2:%1").arg(servico.porta());
    const struct
    {
        int status;
        QString destino;
        QString erro;
    } recusados[] = {
        {307, outroHost.endereco(), outroEndereco(naOutraMaquina)},
        {308, outroHost.endereco() + "?chave=1", outroEndereco(naOutraMaquina)},
        {307, outraPorta.endereco(), outroEndereco(QString("http://127.0.0.1:%1").arg(outraPorta.porta()))},
        {308, QString("http://localhost:%1/zelvar/v1").arg(servico.porta()),
         outroEndereco(QString("http://localhost:%1").arg(servico.porta()))},
        {301, mesmaOrigem, naoSegue(301)},
        {302, mesmaOrigem, naoSegue(302)},
        {303, mesmaOrigem, naoSegue(303)},
        {301, outroHost.endereco(), naoSegue(301)},
        {302, outroHost.endereco(), naoSegue(302)},
        {303, outroHost.endereco(), naoSegue(303)},
    };
    const QString rg = foto("rg.jpg");
    const QJsonObject identidade{{"tipo", "identidade"}};
    for (const auto& c : recusados) {
        SCOPED_TRACE(QString("%1 para %2").arg(c.status).arg(c.destino).toStdString());
        servico.limparPedidos();
        // A scripted reply serves one request. If the client followed the redirect back to this
        // service, it would get an ordinary answer and the error checks would fail.
        servico.roteirizar(R::redirecionar(c.status, c.destino));
        const Desfecho d = pedir(Acao::Ler, identidade, {rg});
        EXPECT_FALSE(d.resposta.ok);
        EXPECT_EQ(d.resposta.erro, c.erro);
        // For targets that lead back to this same service, such as localhost or mesmaOrigem, this
        // count is what shows that nothing was posted again; the other two services would stay
        // empty anyway.
        EXPECT_EQ(servico.pedidos().size(), 1u);
        EXPECT_TRUE(outroHost.pedidos().empty());
        EXPECT_TRUE(outraPorta.pedidos().empty());
    }

    // The same scheme, host and port: followed, the same body posted again.
    for (const int status : {307, 308}) {
        SCOPED_TRACE(status);
        servico.limparPedidos();
        servico.roteirizar(R::redirecionar(status, mesmaOrigem));
        const Desfecho seguido = pedir(Acao::Ler, identidade, {rg});
        EXPECT_TRUE(seguido.resposta.ok) << seguido.resposta.erro.toStdString();
        // The first request is the one answered with the redirect, the second the one that
        // followed it.
        ASSERT_EQ(servico.pedidos().size(), 2u);
        EXPECT_EQ(servico.pedidos()[1].caminho, "/outro/caminho");
        EXPECT_EQ(servico.pedidos()[1].corpo, servico.pedidos()[0].corpo);
    }
}

// --- What comes back --------------------------------------------------------------

TEST_F(Cliente, respostasDoServicoPelaRede)
{
    using R = ServicoSimulado::Roteiro;
    // A JSON reply gives its own error text, or the one for missing credits when a 402 brings
    // none. A body that is not JSON, or is empty, is invalid whatever the status, 200 included,
    // and the message carries that status.
    const struct
    {
        R roteiro;
        bool ok;
        QString erro; // "*" for "sem conexão com o servidor do Zelvar: …"
    } casos[] = {
        {R::json(200, {{"ok", true}, {"resultado", QJsonObject{{"texto", "pronto"}}}}), true, ""},
        {R::json(200, {{"ok", false}, {"erro", "Documento ilegível"}}), false, "Documento ilegível"},
        {R::json(402, {{"ok", false}}), false, "QuarvelTokens insuficientes"},
        {R::bruto(500, "<html><body><h1>500</h1></body></html>", "text/html"), false,
         "resposta inválida do servidor (HTTP 500)"},
        {R::bruto(200, "tudo certo", "text/plain"), false, "resposta inválida do servidor (HTTP 200)"},
        {R::bruto(503, "", "text/plain"), false, "resposta inválida do servidor (HTTP 503)"},
        // Closed before any byte of reply: answered at once, never sent again.
        {R::fecharConexao(), false, "*"},
    };
    for (const auto& c : casos) {
        // Drops any script an earlier row left unused, which would otherwise answer this row's
        // request.
        servico.limparRoteiros();
        servico.roteirizar(c.roteiro);
        const Desfecho d = pedir(Acao::ExplicarSigef);
        EXPECT_EQ(d.resposta.ok, c.ok) << c.roteiro.corpo.constData();
        // A request sent again after the closed connection would meet the service's ordinary reply
        // and come back ok, so this row also fails on a retry.
        if (c.erro == "*")
            EXPECT_TRUE(semConexao(d.resposta.erro)) << d.resposta.erro.toStdString();
        else
            EXPECT_EQ(d.resposta.erro, c.erro) << c.roteiro.corpo.constData();
    }
    servico.limparRoteiros();
    // An ordinary request succeeds afterwards, so the failures above left nothing behind that
    // blocks the client.
    EXPECT_EQ(pedir(Acao::Creditos).resposta.ok, true);
}

TEST_F(Cliente, falhaComCreditosGuardaOSaldoEOResto)
{
    // These fields have nothing to do with credits. They are set so the checks below can show that
    // storing a new balance leaves the rest of the settings as they were.
    ConfigZelvar cfg = config();
    cfg.validadeMatriculaDias = 90;
    cfg.bancoColetivo = true;
    // The requests below still reach servico, since a filled environment variable wins over the
    // saved address.
    cfg.servidor = "https://meu.servico.exemplo/v1";
    ASSERT_TRUE(gravarConfig(cfg));

    servico.roteirizar(ServicoSimulado::Roteiro::json(
        402, {{"ok", false}, {"creditos", QJsonObject{{"restantes", 0}, {"plano", 3000}}}}));
    const Desfecho d = pedir(Acao::Ler);
    EXPECT_EQ(d.resposta.erro, "QuarvelTokens insuficientes");
    // The balance is stored although the request failed, and 0 is stored like any other number.
    EXPECT_EQ(config().creditosRestantes, 0);
    EXPECT_EQ(config().creditosPlano, 3000);
    EXPECT_EQ(config().validadeMatriculaDias, 90);
    EXPECT_TRUE(config().bancoColetivo);
    EXPECT_EQ(config().servidor, "https://meu.servico.exemplo/v1");
    EXPECT_EQ(textoCreditos(), "QuarvelTokens: 0 disponíveis (≈ 0 áreas pequenas)");

    // Without a credit block the stored balance stays.
    servico.roteirizar(ServicoSimulado::Roteiro::json(200, {{"ok", true}}));
    EXPECT_TRUE(pedir(Acao::Ler).resposta.ok);
    EXPECT_EQ(config().creditosRestantes, 0);

    // The stand-in's own balance, counted down by a reading.
    servico.definirSaldo(700, 1000);
    const Desfecho leitura = pedir(Acao::Ler, {{"tipo", "identidade"}}, {foto("rg.jpg")});
    ASSERT_TRUE(leitura.resposta.ok) << leitura.resposta.erro.toStdString();
    // Without a charge the next check would hold even if the balance had never been updated. With
    // a charge of 25, for example, 675 must be stored.
    EXPECT_GT(leitura.resposta.gasto, 0);
    EXPECT_EQ(config().creditosRestantes, 700 - leitura.resposta.gasto);
    EXPECT_EQ(config().creditosPlano, 1000);
}

TEST_F(Cliente, donoDestruidoAntesDaRespostaNaoChamaNada)
{
    // A plain object and a window are both tried as owners.
    const std::function<QObject*()> donos[] = {
        [] { return new QObject; },
        [] { return new QWidget; },
    };
    for (const auto& novoDono : donos) {
        servico.limparPedidos();
        servico.roteirizar(ServicoSimulado::Roteiro::reter());
        QObject* pai = novoDono();
        auto d = std::make_shared<Desfecho>();
        enviar(d, Acao::Creditos, {}, {}, pai);
        // The owner is deleted only once the service holds the reply, so the request is certainly
        // under way at that moment.
        ASSERT_TRUE(esperarAte([&] { return servico.retidos() == 1; }));
        delete pai;
        // The request went with its owner: its connection closed, so the
        // reply released now reaches no one.
        ASSERT_TRUE(esperarAte([&] { return servico.conexoesAbertas() == 0; })) << "o pedido ficou vivo sem o dono";
        servico.liberarRetidos();
        EXPECT_EQ(servico.retidos(), 0);
        EXPECT_EQ(d->chamadas, 0);
    }
}

TEST_F(Cliente, callbackQueFechaODonoNaoDerrubaNada)
{
    // The QPointer turns null when the window is destroyed, which the last check uses. The
    // callback deletes the request's own owner, so the client must not touch that owner once the
    // callback has run.
    QPointer<QWidget> janela = new QWidget;
    int chamadas = 0;
    pedirAoServidor(&host, Acao::Creditos, "", {}, {}, janela, [&](const Resposta& r) {
        ++chamadas;
        EXPECT_TRUE(r.ok);
        delete janela;
    });
    EXPECT_TRUE(esperarAte([&] { return chamadas > 0; }));
    // What the callback posted has run, the network objects gone with it.
    EXPECT_TRUE(esperarOQueFoiPostado());
    EXPECT_EQ(chamadas, 1);
    EXPECT_TRUE(janela.isNull());
}

TEST_F(Cliente, semDonoARespostaAindaChega)
{
    int chamadas = 0;
    // Both the host and the owner are null here: the request still goes out and is answered, with
    // an empty installation id.
    pedirAoServidor(nullptr, Acao::Creditos, "", {}, {}, nullptr, [&](const Resposta& r) {
        ++chamadas;
        EXPECT_TRUE(r.ok) << r.erro.toStdString();
    });
    EXPECT_TRUE(esperarAte([&] { return chamadas > 0; }));
    // What the callback posted has run, the network objects gone with it.
    EXPECT_TRUE(esperarOQueFoiPostado());
    EXPECT_EQ(chamadas, 1);
    ASSERT_EQ(servico.pedidos().size(), 1u);
    EXPECT_EQ(servico.pedidos().front().json["id"].toString(), "");
}

// --- TLS ----------------------------------------------------------------------------

TEST_F(Cliente, httpsComCertificadoDesconhecidoFalhaNoTls)
{
    // The certificate is made on the spot, so nothing on the machine vouches for it and the
    // handshake must fail.
    QSslCertificate certificado;
    QSslKey chave;
    ASSERT_TRUE(criarCertificado(pasta.path(), &certificado, &chave)) << "openssl";
    ServicoSimulado seguro;
    ASSERT_TRUE(seguro.iniciarComTls(certificado, chave));
    ASSERT_TRUE(seguro.endereco().startsWith("https://127.0.0.1:"));
    qputenv("QUARVEL_ZELVAR_SERVIDOR", seguro.endereco().toUtf8());

    const Desfecho d = pedir(Acao::Ler, {}, {foto("rg.jpg")});
    EXPECT_FALSE(d.resposta.ok);
    EXPECT_TRUE(semConexao(d.resposta.erro)) << d.resposta.erro.toStdString();
    // The text in parentheses comes from the network layer, so either name for the protocol is
    // accepted.
    EXPECT_TRUE(d.resposta.erro.contains("SSL") || d.resposta.erro.contains("TLS")) << d.resposta.erro.toStdString();
    // The handshake comes before any HTTP, so neither the body nor its documents reached the
    // service.
    EXPECT_TRUE(seguro.pedidos().empty());

    // The same service once its certificate is trusted: the failure above was
    // the certificate, not the stand-in.
    const QSslConfiguration antes = QSslConfiguration::defaultConfiguration();
    QSslConfiguration confiando = antes;
    confiando.addCaCertificate(certificado);
    // The default configuration belongs to the whole process. It is put back right after the one
    // request that needs it and before the checks, so later tests do not trust this certificate.
    QSslConfiguration::setDefaultConfiguration(confiando);
    const Desfecho confiado = pedir(Acao::Creditos);
    QSslConfiguration::setDefaultConfiguration(antes);
    EXPECT_TRUE(confiado.resposta.ok) << confiado.resposta.erro.toStdString();
    // Only the trusted request is counted; the one that failed in the handshake left no trace.
    EXPECT_EQ(seguro.pedidos().size(), 1u);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
