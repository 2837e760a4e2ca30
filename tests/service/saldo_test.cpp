// The balance the module shows is a figure the service gave for this
// account: after a request the service may have charged for and whose reply
// was lost, it is unknown until the service says it again, never the figure
// from before the charge.

#include <QJsonDocument>
#include <QTcpServer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "ApoioEsperar.h"
#include "ApoioServicoSimulado.h"
#include "HostSimulado.h"
#include "service/IaCliente.h"
#include "service/IaProtocolo.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;
using R = ServicoSimulado::Roteiro;

class Saldo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile::remove(pastaBase() + "/config.json");
        ASSERT_TRUE(servico.ligar());
        definirTempoSemDados(kTempoSemDadosPadraoMs);
    }
    void TearDown() override { definirTempoSemDados(kTempoSemDadosPadraoMs); }

    // Sends one request and waits for its callback and what it posted.
    Resposta pedir(const QString& acao)
    {
        auto veio = std::make_shared<std::optional<Resposta>>();
        QObject dono;
        pedirAoServidor(&host, acao, "IMV-1", {}, {}, &dono, [veio](const Resposta& r) { *veio = r; });
        EXPECT_TRUE(esperarAte([&] { return veio->has_value(); })) << "sem resposta";
        EXPECT_TRUE(esperarOQueFoiPostado());
        return veio->value_or(Resposta());
    }

    ServicoLigado servico;
    HostSimulado host;
};

// A whole reply that says the request went well, credits included, but that
// never arrives whole.
QByteArray respostaComSaldo()
{
    return QJsonDocument(QJsonObject{{"ok", true},
                                     {"resultado", QJsonObject{{"texto", "pronto"}}},
                                     {"creditos", QJsonObject{{"restantes", 4927}, {"plano", 5000}}}})
        .toJson(QJsonDocument::Compact);
}

TEST_F(Saldo, depoisDeCadaFalhaOSaldoEOdaContaOuDesconhecido)
{
    const QByteArray cortada = respostaComSaldo() + QByteArray(500, ' ');
    const struct
    {
        const char* caso;
        QString acao;
        std::function<void(ServicoLigado&)> preparar; // scripts the failure
        bool desconhecido;                            // else the stored balance is the account's
    } casos[] = {
        {"connection closed after the service charged", Acao::EstudoReconstituicao,
         [](ServicoLigado& s) { s.roteirizar(R::fecharConexao().depoisDeCobrar()); }, true},
        {"500 with a page of the proxy after the charge", Acao::EstudoReconstituicao,
         [](ServicoLigado& s) { s.roteirizar(R::bruto(500, "<html>erro</html>", "text/html").depoisDeCobrar()); },
         true},
        {"500 in the service's JSON without credits", Acao::EstudoReconstituicao,
         [](ServicoLigado& s) {
             s.roteirizar(R::json(500, {{"ok", false}, {"erro", "falha interna"}}).depoisDeCobrar());
         },
         true},
        {"garbage with status 200", Acao::EstudoReconstituicao,
         [](ServicoLigado& s) { s.roteirizar(R::bruto(200, "{\"ok\": tr", "application/json").depoisDeCobrar()); },
         true},
        {"cut mid-reply, its credit block read whole", Acao::EstudoReconstituicao,
         [&](ServicoLigado& s) { s.roteirizar(R::cortarNoMeio(cortada, respostaComSaldo().size()).depoisDeCobrar()); },
         true},
        {"never answering until the time without data runs out", Acao::EstudoReconstituicao,
         [](ServicoLigado& s) {
             definirTempoSemDados(400);
             s.roteirizar(R::reter().depoisDeCobrar());
         },
         true},
        {"the service's own refusal charges nothing", Acao::EstudoReconstituicao,
         [](ServicoLigado& s) {
             s.roteirizar(R::json(400, {{"ok", false}, {"erro", "pedido inválido"}}));
         },
         false},
        {"too few tokens: the refusal carries the balance", Acao::EstudoReconstituicao,
         [](ServicoLigado& s) { s.definirSaldo(2, 5000); }, false},
        {"a simulation closed unanswered spends nothing", Acao::Simular,
         [](ServicoLigado& s) { s.roteirizar(R::fecharConexao().depoisDeCobrar()); }, false},
        {"a refused connection reached no service", Acao::EstudoReconstituicao,
         [](ServicoLigado&) {
             QTcpServer fechado;
             ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost));
             qputenv("QUARVEL_ZELVAR_SERVIDOR",
                     QString("http://127.0.0.1:%1/zelvar").arg(fechado.serverPort()).toUtf8());
         },
         false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        servico.definirSaldo(4927, 5000);
        qputenv("QUARVEL_ZELVAR_SERVIDOR", servico.endereco().toUtf8());
        ASSERT_TRUE(pedir(Acao::Creditos).ok);
        ASSERT_EQ(config().creditosRestantes, 4927);

        c.preparar(servico);
        const Resposta r = pedir(c.acao);
        EXPECT_FALSE(r.ok);
        definirTempoSemDados(kTempoSemDadosPadraoMs);
        qputenv("QUARVEL_ZELVAR_SERVIDOR", servico.endereco().toUtf8());
        if (c.desconhecido) {
            EXPECT_LT(servico.saldo(), 4927) << "the service did not charge: the case shows nothing";
            EXPECT_EQ(config().creditosRestantes, -1);
            EXPECT_EQ(textoCreditos(), "QuarvelTokens: —");
        } else {
            EXPECT_EQ(config().creditosRestantes, servico.saldo());
        }
        EXPECT_EQ(config().creditosPlano, 5000);

        // The settings' query gives the account's figure again.
        servico.limparRoteiros();
        ASSERT_TRUE(pedir(Acao::Creditos).ok);
        EXPECT_EQ(config().creditosRestantes, servico.saldo());
    }
}

// The caller's window closed while the service still held the request: the
// reply goes with it, and so does the certainty about the balance, unless
// the request could not charge.
TEST_F(Saldo, donoFechadoAntesDaRespostaDeixaOSaldoDesconhecido)
{
    const struct
    {
        QString acao;
        bool desconhecido;
    } casos[] = {{Acao::EstudoReconstituicao, true}, {Acao::Simular, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.acao.toStdString());
        ASSERT_TRUE(pedir(Acao::Creditos).ok);
        const int antes = config().creditosRestantes;
        ASSERT_GE(antes, 0);
        servico.roteirizar(R::reter().depoisDeCobrar());
        auto dono = std::make_unique<QObject>();
        bool chamado = false;
        pedirAoServidor(&host, c.acao, "IMV-1", {}, {}, dono.get(), [&](const Resposta&) { chamado = true; });
        ASSERT_TRUE(esperarAte([&] { return servico.retidos() == 1; }));
        dono.reset();
        EXPECT_TRUE(esperarOQueFoiPostado());
        EXPECT_FALSE(chamado);
        EXPECT_EQ(config().creditosRestantes, c.desconhecido ? -1 : antes);
        servico.liberarRetidos();
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
