#include <QAction>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QPluginLoader>
#include <gtest/gtest.h>

#include "ApoioEsperar.h"
#include "ApoioServicoSimulado.h"
#include "HostSimulado.h"
#include "QuarvelModule.h"
#include "service/IaCliente.h"
#include "service/IaProtocolo.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

// The plug-in as the host loads it, the stand-in service on 127.0.0.1, and a
// credit query through the client: the balance the service reports is what
// the menu's credits line shows the next time the menu opens.
TEST(CreditosDoServico, saldoConsultadoApareceNaLinhaDoMenuAoAbrir)
{
    QFile::remove(pastaBase() + "/config.json");
    ServicoLigado servico;
    ASSERT_TRUE(servico.ligar());
    servico.definirSaldo(2500, 3000);

    QPluginLoader carregador(QStringLiteral(ZELVAR_PLUGIN));
    auto* modulo = qobject_cast<QuarvelModule*>(carregador.instance());
    ASSERT_NE(modulo, nullptr) << carregador.errorString().toStdString();
    HostSimulado host;
    modulo->install(&host);
    QMenu* menu = host.janelaPrincipal()->findChild<QMenu*>("zelvarMenu");
    ASSERT_NE(menu, nullptr);
    QAction* linha = menu->findChild<QAction*>("zelCreditos", Qt::FindDirectChildrenOnly);
    ASSERT_NE(linha, nullptr);
    EXPECT_EQ(linha->text(), "QuarvelTokens: \u2014");

    int respostas = 0;
    pedirAoServidor(&host, Acao::Creditos, "", {}, {}, host.janelaPrincipal(), [&](const Resposta& r) {
        ++respostas;
        EXPECT_TRUE(r.ok) << r.erro.toStdString();
        EXPECT_TRUE(r.temCreditos);
    });
    ASSERT_TRUE(esperarAte([&] { return respostas > 0; }));
    ASSERT_EQ(servico.pedidos().size(), 1u);
    EXPECT_EQ(servico.pedidos().front().acao(), "creditos");

    menu->popup(QPoint(10, 10));
    menu->hide();
    EXPECT_EQ(linha->text(), "QuarvelTokens: 2.500 disponíveis (\u2248 10 áreas pequenas)");
    EXPECT_EQ(config().creditosPlano, 3000);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
