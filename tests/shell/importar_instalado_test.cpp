/*
 * Checks that, when the host has been given no drawing, both import tools only ask for one:
 * neither calls the host's menu nor leaves one of the host's table dialogs open.
 */
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "ApoioDialogosAbertos.h"
#include "ApoioEsperar.h"
#include "ApoioTela.h"
#include "HostSimulado.h"
#include "shell/ZelvarModule.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

QAction* acaoDoModulo(HostSimulado& host, const QString& nome)
{
    return host.janelaPrincipal()->findChild<QMenu*>("zelvarMenu")->findChild<QAction*>(nome);
}

class ImportarInstalado : public ::testing::Test
{
protected:
    void TearDown() override { fecharDialogos(); }
};

TEST_F(ImportarInstalado, semDesenhoPedeODesenhoENaoAbreNada)
{
    HostSimulado host;
    ZelvarModule().install(&host);
    ASSERT_TRUE(host.executarComando("IMPPROP"));
    acaoDoModulo(host, "zelImportarConfrontantes")->trigger();
    const auto avisos = host.chamadasDe("informar");
    // One notice comes from the typed command IMPPROP and one from the neighbours' menu entry, so
    // the pair covers both tools and both ways in.
    ASSERT_EQ(avisos.size(), 2);
    for (const auto& aviso : avisos)
        EXPECT_EQ(aviso.argumentos, (QStringList{"Importar documentos", "Abra o desenho do imóvel primeiro."}));
    // A menu entry fires after the call returns, on a later pass of the loop.
    ASSERT_TRUE(esperarOQueFoiPostado());
    // Checked only after the wait above, since a delayed menu call would not have shown up before
    // it.
    EXPECT_TRUE(host.chamadasDe("menu").isEmpty());
    EXPECT_EQ(janelaAberta("inserirProprietarios"), nullptr);
    EXPECT_EQ(janelaAberta("inserirConfrontantes"), nullptr);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
