// The client against a server that misbehaves: a reply that never ends, one
// far too large, one cut off in the middle, and a good one trickled a byte
// at a time. Each ends in one call of the callback with a Portuguese text,
// while the client's memory stays bounded and the host's thread stays free.

#include <QJsonDocument>
#include <QMap>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer's run-time (its header does not come with GCC).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include "ApoioCertificado.h"
#include "ApoioEsperar.h"
#include "HostSimulado.h"
#include "ServicoSimulado.h"
#include "service/IaCliente.h"
#include "service/IaProtocolo.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;
using R = ServicoSimulado::Roteiro;

constexpr qint64 kMiB = 1024 * 1024;

// The heap in use by the whole process (the network thread's too): under
// AddressSanitizer what its allocator holds for live blocks, else malloc's.
size_t memoriaEmUso()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#endif
}

// The largest growth of the heap over what it held at the start, sampled
// every millisecond on a thread of its own while this lives.
class PicoDeMemoria
{
public:
    PicoDeMemoria() : inicio_(memoriaEmUso())
    {
        amostrador_ = std::thread([this] {
            while (!parar_) {
                const size_t agora = memoriaEmUso();
                const size_t acima = agora > inicio_ ? agora - inicio_ : 0;
                if (acima > pico_)
                    pico_ = acima;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    ~PicoDeMemoria()
    {
        parar_ = true;
        amostrador_.join();
    }
    size_t pico() const { return pico_; }

private:
    const size_t inicio_;
    std::atomic<bool> parar_{false};
    std::atomic<size_t> pico_{0};
    std::thread amostrador_;
};

struct Desfecho
{
    int chamadas = 0;
    Resposta resposta;
};

class RespostaHostil : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(servico.iniciar());
        qputenv("QUARVEL_ZELVAR_SERVIDOR", servico.endereco().toUtf8());
        ConfigZelvar cfg = config();
        cfg.creditosRestantes = 1234;
        cfg.creditosPlano = 5000;
        ASSERT_TRUE(gravarConfig(cfg));
    }
    void TearDown() override { qunsetenv("QUARVEL_ZELVAR_SERVIDOR"); }

    // Sends one request under the script and waits for its callback, with the
    // heap's peak growth meanwhile. A client that holds whatever comes would
    // take the machine's memory: past 1 GiB its owner goes, which ends the
    // transfer, and the test fails. The server answers from this same
    // thread, a piece at a time as the client takes them: a client that held
    // the host's thread would get no reply at all.
    Desfecho pedir(const R& roteiro, size_t* pico) { return pedir(roteiro, pico, servico); }
    Desfecho pedir(const R& roteiro, size_t* pico, ServicoSimulado& alvo)
    {
        alvo.roteirizar(roteiro);
        auto d = std::make_shared<Desfecho>();
        auto dono = std::make_unique<QObject>();
        PicoDeMemoria memoria;
        pedirAoServidor(&host, Acao::Ler, "IMV-1", {}, {}, dono.get(), [d](const Resposta& r) {
            ++d->chamadas;
            d->resposta = r;
        });
        const bool veio = esperarAte([&] { return d->chamadas > 0 || memoria.pico() > 1024 * kMiB; }, 120000);
        EXPECT_TRUE(veio && d->chamadas > 0) << "sem resposta; memória " << memoria.pico() / kMiB << " MiB";
        // What the callback posted has run, the deletion of the request's
        // network objects among it: no second answer can come from them.
        EXPECT_TRUE(esperarOQueFoiPostado());
        *pico = memoria.pico();
        dono.reset();
        alvo.limparRoteiros();
        return *d;
    }

    ServicoSimulado servico;
    HostSimulado host;
};

// A reply that reads as whole JSON, credit block included, and announces
// more bytes than that.
QByteArray respostaBoa()
{
    return QJsonDocument(QJsonObject{{"ok", true},
                                     {"resultado", QJsonObject{{"texto", "pronto"}}},
                                     {"creditos", QJsonObject{{"restantes", 10}, {"plano", 20}}}})
        .toJson(QJsonDocument::Compact);
}

// How every hostile reply must end: one call back, a failure whose message
// begins as given, and the balance the settings held before (1234 of 5000).
testing::AssertionResult terminouUmaVezSemCobrar(const Desfecho& d, const QString& inicioDoErro)
{
    if (d.chamadas != 1)
        return testing::AssertionFailure() << d.chamadas << " respostas";
    if (d.resposta.ok)
        return testing::AssertionFailure() << "terminou com sucesso";
    if (!d.resposta.erro.startsWith(inicioDoErro))
        return testing::AssertionFailure() << "mensagem: " << d.resposta.erro.toStdString();
    if (config().creditosRestantes != 1234 || config().creditosPlano != 5000)
        return testing::AssertionFailure()
               << "créditos guardados: " << config().creditosRestantes << " de " << config().creditosPlano;
    return testing::AssertionSuccess();
}

TEST_F(RespostaHostil, servidorQueNaoParaOuMandaDemaisOuCaiTerminaComUmaMensagem)
{
    const QString grande = "resposta do servidor grande demais (mais de 16 MB)";
    const QString caiu = "a conexão com o servidor do Zelvar caiu antes do fim da resposta: ";
    const struct
    {
        const char* nome;
        R roteiro;
        QString erro; // the whole text, or its beginning when it ends in a blank
    } casos[] = {
        {"jorra para sempre", R::jorrar(-1, false), grande},
        {"200 MB anunciados", R::jorrar(200 * kMiB, true), grande},
        {"200 MB sem anunciar", R::jorrar(200 * kMiB, false), grande},
        {"um byte além do limite, sem anunciar", R::jorrar(kTamanhoMaximoDaResposta + 1, false), grande},
        // The JSON is whole, but the connection is reset before the length
        // announced: it is not the reply, and its credits are not stored.
        {"cortada no meio", R::cortarNoMeio(respostaBoa() + QByteArray(1000, ' '), respostaBoa().size()), caiu},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        size_t pico = 0;
        const Desfecho d = pedir(c.roteiro, &pico);
        EXPECT_TRUE(terminouUmaVezSemCobrar(d, c.erro));
        if (!c.erro.endsWith(' ')) {
            EXPECT_EQ(d.resposta.erro, c.erro);
        }
        EXPECT_LT(pico, size_t(48 * kMiB)) << pico / kMiB << " MiB";
        std::cout << "[ medida ] " << c.nome << ": pico de memória " << pico / 1024 << " KiB; \""
                  << d.resposta.erro.toStdString() << "\"\n";
    }
}

// A chunked reply whose chunk head is garbled, and then the server closes:
// the request ends at the close, long before the time without data (left at
// 180 s, past the test's own wait), as a reply cut off; a body whole before
// the bad head is not the reply either, and its credits are not stored.
// Over TLS, as every address but this computer's is: over plain HTTP, Qt 6.4
// reads the connection unbuffered and can meet its end inside the chunk
// parser, which then says nothing until the time without data runs out.
TEST_F(RespostaHostil, cabecaDePedacoIlegivelEConexaoFechadaTerminaNoFechamento)
{
    QTemporaryDir pasta;
    QSslCertificate certificado;
    QSslKey chave;
    ASSERT_TRUE(criarCertificado(pasta.path(), &certificado, &chave)) << "openssl";
    ServicoSimulado seguro;
    ASSERT_TRUE(seguro.iniciarComTls(certificado, chave));
    qputenv("QUARVEL_ZELVAR_SERVIDOR", seguro.endereco().toUtf8());
    const QSslConfiguration antes = QSslConfiguration::defaultConfiguration();
    QSslConfiguration confiando = antes;
    confiando.addCaCertificate(certificado);
    QSslConfiguration::setDefaultConfiguration(confiando);
    definirTempoSemDados(kTempoSemDadosPadraoMs);

    const QByteArray cabecalho = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                 "Transfer-Encoding: chunked\r\n\r\n";
    const QByteArray inteira = QByteArray::number(respostaBoa().size(), 16) + "\r\n" + respostaBoa() + "\r\n";
    const struct
    {
        const char* nome;
        QByteArray pedacos;
    } casos[] = {
        {"tamanho -1", "-1\r\n"},
        {"tamanho que não é hexadecimal", "zz\r\n"},
        {"tamanho longo demais", "ffffffffffffffffffff\r\n"},
        {"cabeça sem fim de linha", "-1"},
        {"tamanho -1 depois de um JSON inteiro", inteira + "-1\r\n"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        seguro.limparPedidos();
        size_t pico = 0;
        const Desfecho d = pedir(R::cru(cabecalho + c.pedacos), &pico, seguro);
        EXPECT_TRUE(terminouUmaVezSemCobrar(d, "a conexão com o servidor do Zelvar caiu antes do fim da resposta: o "
                                               "servidor fechou a conexão ("));
        EXPECT_EQ(seguro.pedidos().size(), 1u);
    }
    QSslConfiguration::setDefaultConfiguration(antes);
}

// The service may have read the documents and charged for them before the
// connection closed: the request goes out once, and the user decides.
TEST_F(RespostaHostil, conexaoFechadaSemRespostaNaoRepeteOPedido)
{
    size_t pico = 0;
    const Desfecho d = pedir(R::fecharConexao(4), &pico);
    EXPECT_TRUE(terminouUmaVezSemCobrar(d, "sem conexão com o servidor do Zelvar: o servidor fechou a conexão sem "
                                           "responder, e o pedido não foi repetido para não ser cobrado duas vezes ("));
    EXPECT_EQ(servico.pedidos().size(), 1u);
}

// A paid request is never posted twice to one address: a service whose
// addresses send it round in a loop of 307 and 308 gets the body once at
// each, and the redirect back to one already tried ends the request.
TEST_F(RespostaHostil, redirecionamentoEmCirculoNaoRepostaOPedido)
{
    const QString base = servico.endereco();
    const struct
    {
        const char* nome;
        QStringList circulo; // the first is the configured address
    } casos[] = {
        {"entre dois endereços", {base, base + "/outro"}},
        {"entre três endereços",
         {base, base + "/outro", "http://127.0.0.1:" + QString::number(servico.porta()) + "/zelvar/v2/terceiro"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        servico.limparPedidos();
        // More hops than the toolkit follows: the loop never ends by itself.
        for (int i = 0; i < 60; ++i)
            servico.roteirizar(R::redirecionar(i % 2 == 0 ? 307 : 308, c.circulo[(i + 1) % c.circulo.size()]));
        size_t pico = 0;
        const Desfecho d = pedir(R::redirecionar(307, c.circulo[0]), &pico);
        EXPECT_TRUE(terminouUmaVezSemCobrar(d, "o servidor do Zelvar redirecionou o pedido de volta a um endereço já "
                                               "tentado, e o pedido não foi repetido para não ser cobrado duas vezes"));
        QMap<QByteArray, int> postados; // path: POSTs received with a body
        for (const ServicoSimulado::Pedido& p : servico.pedidos()) {
            if (p.metodo == "POST" && p.tamanhoDoCorpo > 0)
                ++postados[p.caminho];
        }
        EXPECT_EQ(postados.size(), c.circulo.size());
        for (auto it = postados.cbegin(); it != postados.cend(); ++it)
            EXPECT_EQ(it.value(), 1) << it.key().toStdString();
        EXPECT_EQ(servico.pedidos().size(), size_t(c.circulo.size()));
    }
}

// Once a redirect is followed, the connection to the new address closing
// without a reply does not post the documents there a second time.
TEST_F(RespostaHostil, conexaoFechadaDepoisDeUmRedirecionamentoNaoRepeteOPedido)
{
    servico.roteirizar(R::redirecionar(307, servico.endereco() + "/outro"));
    size_t pico = 0;
    const Desfecho d = pedir(R::fecharConexao(4), &pico);
    EXPECT_TRUE(terminouUmaVezSemCobrar(d, "sem conexão com o servidor do Zelvar: o servidor fechou a conexão sem "
                                           "responder, e o pedido não foi repetido para não ser cobrado duas vezes ("));
    ASSERT_EQ(servico.pedidos().size(), 2u);
    EXPECT_EQ(servico.pedidos()[1].caminho, "/zelvar/v1/outro");
}

TEST_F(RespostaHostil, respostaBoaGotejadaByteAByteChegaInteira)
{
    size_t pico = 0;
    const Desfecho d = pedir(R::gotejar(respostaBoa(), 2), &pico);
    EXPECT_EQ(d.chamadas, 1);
    ASSERT_TRUE(d.resposta.ok) << d.resposta.erro.toStdString();
    EXPECT_EQ(d.resposta.resultado, (QJsonObject{{"texto", "pronto"}}));
    EXPECT_EQ(config().creditosRestantes, 10);
    EXPECT_EQ(config().creditosPlano, 20);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
