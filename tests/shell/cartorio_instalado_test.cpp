/*
 * Follows one path through the installed module in a simulated host: a stored note with one
 * requirement, the CONFERIR window, its button for the office's requirements, and the table that
 * must show that requirement. The fixture sets the drawing and installs the module before each
 * test. The note carries the sample drawing's office, so the window that opens has something to
 * list.
 */
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "ApoioArquivosTeste.h"
#include "ApoioDialogosAbertos.h"
#include "ApoioTela.h"
#include "HostSimulado.h"
#include "shell/ZelvarModule.h"
#include "storage/Notas.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

class CartorioInstalado : public DadosNovos
{
protected:
    void SetUp() override
    {
        host.definirDesenho(DesenhoSimulado::amostra());
        // The module object is a temporary that dies at the end of this statement, so the command
        // run later has to work without it.
        ZelvarModule().install(&host);
    }
    // The host outlives this call, since the fixture's members are destroyed only after TearDown.
    void TearDown() override { fecharJanelas(); }

    HostSimulado host;
};

// What the office asked before is one click away from the check: its
// "Exigências..." button goes through the module's own menu entry.
TEST_F(CartorioInstalado, irParaDaConferenciaChegaAsExigenciasDoCartorio)
{
    Zelvar::NotaDevolutiva nota;
    nota.cns = "025478";
    nota.comarca = "Silvânia";
    nota.uf = "GO";
    Zelvar::Exigencia e;
    e.categoria = Zelvar::CategoriaExig::Anuencia;
    e.texto = "Apresentar carta de anuência do confrontante.";
    nota.exigencias.push_back(e);
    ASSERT_TRUE(Zelvar::gravarNota(nota));

    ASSERT_TRUE(host.executarComando("CONFERIR"));
    QDialog* conferir = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (conferir = janelaAberta("zelConferirDialog")) != nullptr; }, 2000));
    QPushButton* exigencias = nullptr;
    // Several buttons may share this object name, so the tooltip picks the one wanted; without a
    // match the pointer stays null and the assertion stops the test before the click.
    for (QPushButton* b : conferir->findChildren<QPushButton*>("zelConferirIrPara"))
        if (b->toolTip() == "Zelvar \u203A Exigências por Cartório")
            exigencias = b;
    ASSERT_NE(exigencias, nullptr);
    QTest::mouseClick(exigencias, Qt::LeftButton);
    QDialog* janela = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (janela = janelaAberta("zelExigenciasDialog")) != nullptr; }, 2000));
    auto* tabela = janela->findChild<QTableWidget*>("zelExigTabela");
    ASSERT_NE(tabela, nullptr);
    ASSERT_EQ(tabela->rowCount(), 1);
    EXPECT_EQ(tabela->item(0, 0)->text(), "Anuência ou assinatura");
    EXPECT_EQ(tabela->item(0, 2)->text(), "cartório");
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
