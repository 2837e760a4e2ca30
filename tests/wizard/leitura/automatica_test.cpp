// The automatic face's runs without a window, over real HTTP to the
// stand-in service: after an action of the user, run after run while
// something is left, at most six, then ready; with what they spent and set
// aside.

#include <QTest>

#include "ApoioMotor.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

class Automatica : public Motor
{
protected:
    // The runs started again, as after a drop, with something left to
    // send, and waited for until ready.
    void recomecarEsperando()
    {
        const size_t antes = servico.pedidos().size();
        motor->recomecarAutomatica();
        // Queued: nothing runs before the event loop does.
        EXPECT_EQ(servico.pedidos().size(), antes);
        EXPECT_EQ(registros.lendo, false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return registros.lendo; }, 10000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return registros.pronto && !registros.lendo; }, 30000));
    }
};

TEST_F(Automatica, lePrimeiroEDepoisFicaPronta)
{
    abrir(true, true);
    listar({pasta.pdf("matricula 23456.pdf", 3)});
    int comecos = 0;
    QObject::connect(motor.get(), &MotorDeLeitura::rodadaAutomaticaComecou, [&] { ++comecos; });
    servico.roteirizar(ServicoSimulado::Roteiro::json(
        200, lido(1500, {{"tipo", "matricula"}, {"campos", QJsonObject{{"matricula", "23.456"}}}})));
    recomecarEsperando();
    ASSERT_EQ(servico.pedidos().size(), 1u);
    EXPECT_EQ(servico.pedidos()[0].dados()["vaga"].toString(), "prop:mat");
    EXPECT_EQ(motor->rodadas(), 1);
    EXPECT_EQ(comecos, 1);
    EXPECT_EQ(motor->gastoTotal(), 1500);
    EXPECT_TRUE(motor->alertasTotais().isEmpty());
    EXPECT_TRUE(vaga("prop:mat")->lida);
    EXPECT_EQ(eventos.last(), "mudou");
}

// What always fails is tried six times per action and no more; each run's
// alert is kept, and another action tries six times again.
TEST_F(Automatica, oQueSempreFalhaSeisRodadasPorAcao)
{
    const struct
    {
        const char* nome;
        bool identificar;
    } casos[] = {{"a matrícula numa caixa", false}, {"uma foto a identificar", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        abrir(true, true);
        servico.limparPedidos();
        servico.limparRoteiros();
        ServicoSimulado::Roteiro recusa = ServicoSimulado::Roteiro::json(200, {{"ok", false}, {"erro", "recusado"}});
        recusa.vezes = 20;
        servico.roteirizar(recusa);
        listar({c.identificar ? pasta.jpg(QStringLiteral("foto %1.jpg").arg(c.nome))
                              : pasta.pdf(QStringLiteral("matricula %1.pdf").arg(c.nome), 3)});
        recomecarEsperando();
        EXPECT_EQ(servico.pedidos().size(), 6u);
        EXPECT_EQ(motor->rodadas(), 6);
        EXPECT_EQ(motor->alertasTotais().size(), 6);
        EXPECT_EQ(motor->gastoTotal(), 0);

        recomecarEsperando();
        EXPECT_EQ(servico.pedidos().size(), 12u);
        EXPECT_EQ(motor->rodadas(), 6);
    }
}

// Closed before the queued restart runs: when it runs, no run starts and
// nothing is sent.
TEST_F(Automatica, encerradaNaoRecomeca)
{
    abrir(true, true);
    listar({pasta.pdf("matricula 23456.pdf", 3)});
    int comecos = 0;
    QObject::connect(motor.get(), &MotorDeLeitura::rodadaAutomaticaComecou, [&] { ++comecos; });
    motor->recomecarAutomatica();
    motor->encerrar();
    ASSERT_TRUE(esperarOQueFoiPostado());
    EXPECT_EQ(comecos, 0);
    EXPECT_FALSE(registros.lendo);
    EXPECT_TRUE(eventos.isEmpty()) << eventos.join(" | ").toStdString();
    EXPECT_TRUE(servico.pedidos().empty());
    EXPECT_FALSE(registros.pronto);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
