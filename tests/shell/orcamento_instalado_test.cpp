#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "DialogosAbertos.h"
#include "HostSimulado.h"
#include "shell/ZelvarModule.h"

namespace {

void fecharJanelas()
{
    fecharDialogos();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The budget settings, reached as the engineer reaches them once the
// plug-in is installed: typed command and menu entry.
TEST(OrcamentoInstalado, perfisDeRegiaoPeloComandoEPeloMenu)
{
    for (bool pelaLinha : {true, false}) {
        HostSimulado host;
        ZelvarModule().install(&host);
        if (pelaLinha) {
            ASSERT_TRUE(host.executarComando("PERFILREGIAO"));
        } else {
            QAction* acao =
                host.janelaPrincipal()->findChild<QMenu*>("zelvarMenu")->findChild<QAction*>("zelPerfisRegiao");
            ASSERT_NE(acao, nullptr);
            EXPECT_TRUE(acao->isEnabled());
            acao->trigger();
        }
        QDialog* janela = janelaAberta(QStringLiteral("zelPerfisDialog"));
        ASSERT_NE(janela, nullptr) << pelaLinha;
        EXPECT_EQ(janela->parentWidget(), static_cast<QWidget*>(host.janelaPrincipal()));
        EXPECT_EQ(host.chamadasDe("mostrarJanela").size(), 1);
        fecharJanelas();
    }
}

// The settings window's buttons into the budget settings.
TEST(OrcamentoInstalado, configuracoesAbremEscritorioEPerfis)
{
    HostSimulado host;
    ZelvarModule().install(&host);
    ASSERT_TRUE(host.executarComando("ZELCONFIG"));
    QDialog* configuracoes = janelaAberta(QStringLiteral("zelConfigDialog"));
    ASSERT_NE(configuracoes, nullptr);
    const struct
    {
        const char* botao;
        const char* janela;
    } casos[] = {{"zelCfgEscritorio", "zelEscritorioDialog"}, {"zelCfgPerfis", "zelPerfisDialog"}};
    for (const auto& c : casos) {
        auto* botao = configuracoes->findChild<QPushButton*>(c.botao);
        ASSERT_NE(botao, nullptr) << c.botao;
        EXPECT_TRUE(botao->isEnabled()) << c.botao;
        QTest::mouseClick(botao, Qt::LeftButton);
        EXPECT_NE(janelaAberta(QString::fromLatin1(c.janela)), nullptr) << c.botao;
    }
    fecharJanelas();
}

} // namespace
