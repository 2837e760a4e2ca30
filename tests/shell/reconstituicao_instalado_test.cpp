// The deed reconstitution as the installed module offers it: its typed
// command opens the window on the host's main window; what the window holds
// is the reconstitution window's own tests'.

#include <QDialog>
#include <QMainWindow>
#include <gtest/gtest.h>

#include "ApoioArquivosTeste.h"
#include "ApoioDialogosAbertos.h"
#include "HostSimulado.h"
#include "shell/ZelvarModule.h"

namespace {

class ReconstituicaoInstalada : public DadosNovos
{
protected:
    void SetUp() override
    {
        host.definirDesenho(std::make_unique<DesenhoSimulado>());
        ZelvarModule().install(&host);
    }
    void TearDown() override { fecharJanelas(); }

    HostSimulado host;
};

TEST_F(ReconstituicaoInstalada, comandoDigitadoAbreAJanela)
{
    ASSERT_TRUE(host.executarComando(QStringLiteral("RECONSTITUIR")));
    ASSERT_FALSE(host.janelasMostradas().isEmpty());
    auto* janela = qobject_cast<QDialog*>(host.janelasMostradas().last().data());
    ASSERT_TRUE(janela);
    EXPECT_EQ(janela->objectName(), QStringLiteral("zelReconstituicaoDialog"));
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Reconstituição da Matrícula — Quarvel Zelvar"));
    EXPECT_EQ(janela->parentWidget(), static_cast<QWidget*>(host.janelaPrincipal()));
}

} // namespace
