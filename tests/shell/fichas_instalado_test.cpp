// The record-card windows and the document bank as the installed module
// opens them: typed commands, the Zelvar menu and the pending items' buttons.

#include <QCoreApplication>
#include <QDialog>
#include <QMainWindow>
#include <QPointer>

#include "ApoioFichas.h"
#include "ApoioGestos.h"
#include "shell/ZelvarModule.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// Installs the module's own connections on the base fixture's host, so the commands and buttons
// open the real record-card windows.
class FichasInstaladas : public JanelaDeFichas
{
protected:
    void SetUp() override
    {
        // The base setup has to be called by hand, as this override replaces it, and it comes
        // before the install that uses the host.
        JanelaDeFichas::SetUp();
        instalar(&host, ligacoesDoModulo());
    }
};

TEST_F(FichasInstaladas, botoesDosPendentesAbremAsJanelasDeFichas)
{
    const struct
    {
        const char* botao;
        const char* titulo;
    } casos[] = {{"Documentos dos Proprietários...", "Documentos dos Proprietários — Quarvel Zelvar"},
                 {"Documentos dos Confrontantes...", "Documentos dos Confrontantes — Quarvel Zelvar"}};
    for (const auto& c : casos) {
        // Opened anew for each case, because following a button closes the pending items' window.
        ASSERT_TRUE(host.executarComando("PENDENTES"));
        QPointer<QWidget> pendentes = host.janelasMostradas().last();
        ASSERT_TRUE(pendentes);
        EXPECT_EQ(pendentes->objectName(), "zelPendentesDialog");
        QPushButton* b = Gestos::botaoDeTexto<QPushButton>(pendentes, QString::fromUtf8(c.botao));
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->isEnabled());
        clicarEm(b);
        // Either deleted or just hidden counts as closed; the guarded pointer makes the visibility
        // check possible only while the window exists.
        EXPECT_TRUE(esperarAte([&] { return pendentes.isNull() || !pendentes->isVisible(); }, 5000));
        QDialog* janela = ultimaJanela();
        ASSERT_NE(janela, nullptr);
        EXPECT_EQ(janela->windowTitle(), QString::fromUtf8(c.titulo));
    }
}

class DocumentosInstalados : public DadosNovos
{
protected:
    void SetUp() override { ZelvarModule().install(&host); }
    // The host is a member, so it still exists here and can list its windows. A window already
    // destroyed gives a null pointer, which delete accepts.
    void TearDown() override
    {
        for (const QPointer<QWidget>& janela : host.janelasMostradas())
            delete janela.data();
    }

    HostSimulado host;
};

TEST_F(DocumentosInstalados, caminhoDoMenuDoZelvarAbreOBanco)
{
    EXPECT_TRUE(existeMenuDoQuarvel(&host, "Zelvar \u203A Banco de Documentos"));
    EXPECT_TRUE(abrirMenuDoQuarvel(&host, "Zelvar \u203A Banco de Documentos"));
    // Lets queued events run before the window is looked up.
    QCoreApplication::processEvents();
    EXPECT_NE(host.janelaPrincipal()->findChild<QDialog*>("zelBancoDialog"), nullptr);
    EXPECT_TRUE(host.executarComando("DOCUMENTOS"));
    // The typed command must open a second bank window beside the one from the menu, not reuse it.
    EXPECT_EQ(host.janelaPrincipal()->findChildren<QDialog*>("zelBancoDialog").size(), 2);
    EXPECT_TRUE(host.executarComando("CADASTRO"));
    EXPECT_NE(host.janelaPrincipal()->findChild<QDialog*>("zelCadastroDialog"), nullptr);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
