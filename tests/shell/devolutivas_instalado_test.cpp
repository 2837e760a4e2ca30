/*
 * Drives the returned-notes window through the installed module on a simulated host, from typed
 * commands to the written reply. One test reaches the window from the pending items' button; the
 * other works through a whole note. There the order of steps matters: the host's drawing and file
 * answers are set before the command, the reading fills the table that the shortcuts and edits
 * use, and saving comes before the reply is written.
 */
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "ApoioArquivosTeste.h"
#include "ApoioDialogosAbertos.h"
#include "ApoioEsperar.h"
#include "ApoioGestos.h"
#include "ApoioServicoSimulado.h"
#include "ApoioTela.h"
#include "HostSimulado.h"
#include "shell/ZelvarModule.h"
#include "storage/Notas.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

QDialog* janelaDasNotas()
{
    return janelaAberta(QStringLiteral("zelDevolutivasDialog"));
}

// Finds a shortcut by its text, since the buttons in a row's column 4 share one object name. The
// row must already have its cell widget, so call this only once the table is filled. A miss
// records a failure and returns null without ending the test.
QPushButton* atalho(QTableWidget* tabela, int linha, const QString& texto)
{
    for (QPushButton* b : tabela->cellWidget(linha, 4)->findChildren<QPushButton*>("zelDevIrPara"))
        if (b->text() == texto)
            return b;
    ADD_FAILURE() << linha << " " << texto.toStdString();
    return nullptr;
}

class DevolutivasInstalado : public DadosNovos
{
protected:
    // Runs after the test body's locals, the host included, are destroyed, and also when an ASSERT
    // left the body early.
    void TearDown() override { fecharJanelas(); }
};

TEST_F(DevolutivasInstalado, botaoDasPendenciasAbreAsNotas)
{
    HostSimulado host;
    ZelvarModule().install(&host);
    ASSERT_TRUE(host.executarComando("PENDENTES"));
    // A guarded pointer, because the click below is expected to destroy this dialog; a plain
    // pointer would be left dangling and could not show that it went.
    QPointer<QDialog> pendentes;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == "zelPendentesDialog")
            pendentes = qobject_cast<QDialog*>(w);
    ASSERT_NE(pendentes, nullptr);
    QPushButton* notas = nullptr;
    for (QPushButton* b : pendentes->findChildren<QPushButton*>())
        if (b->text() == "Notas Devolutivas...")
            notas = b;
    ASSERT_NE(notas, nullptr);
    ASSERT_TRUE(notas->isEnabled());
    QTest::mouseClick(notas, Qt::LeftButton);
    // Null means the dialog was deleted, not merely hidden.
    EXPECT_TRUE(esperarAte([&] { return pendentes.isNull(); }));
    EXPECT_NE(janelaDasNotas(), nullptr);
}

// What a person does in the demo: reads the sample note's PDF with the
// service, follows its shortcuts, saves it and writes the reply.
TEST_F(DevolutivasInstalado, notaDeAmostraLidaSeguidaSalvaERespondida)
{
    ServicoLigado servico; // its own samples folder: the sample note's reading is there
    ASSERT_TRUE(servico.ligar());
    QTemporaryDir saida;
    HostSimulado host;
    host.definirDesenho(DesenhoSimulado::amostra());
    host.responderArquivoParaAbrir = [](const QString&, const QString&) {
        return QStringLiteral(QUARVEL_AMOSTRAS "/nota-devolutiva.pdf");
    };
    const QString resposta = saida.filePath("resposta.docx");
    // Captured by reference, so resposta must stay alive for as long as the host may ask for a
    // save path.
    host.responderArquivoParaSalvar = [&](const QString&, const QString&, const QString&) { return resposta; };
    ZelvarModule().install(&host);

    ASSERT_TRUE(host.executarComando("DEVOLUTIVA"));
    QDialog* janela = janelaDasNotas();
    ASSERT_NE(janela, nullptr);
    // The installed window is the whole one: its requirements table is there.
    auto* tabela = janela->findChild<QTableWidget*>("zelDevExig");
    ASSERT_NE(tabela, nullptr);
    EXPECT_EQ(tabela->rowCount(), 0);
    // Checked before the read button is pressed, so the district must already be filled in when
    // the window opens.
    EXPECT_EQ(janela->findChild<QLineEdit*>("zelDevComarca")->text(), "Silvânia");
    auto* ler = janela->findChild<QPushButton*>("zelDevLerIa");
    QTest::mouseClick(ler, Qt::LeftButton);
    // The button being enabled again is taken as the end of the reading; the rows are counted only
    // after that.
    ASSERT_TRUE(esperarAte([&] { return ler->isEnabled(); }));
    ASSERT_EQ(tabela->rowCount(), 5);
    EXPECT_EQ(janela->findChild<QLineEdit*>("zelDevUf")->text(), "GO");
    // For a look at the window as the reading left it.
    if (const QString captura = qEnvironmentVariable("ZELVAR_CAPTURA_DEVOLUTIVAS"); !captura.isEmpty())
        janela->grab().save(captura, "PNG");

    // The module's own menu holds the document bank: the shortcut opens it.
    QTest::mouseClick(atalho(tabela, 0, "Banco de Documentos..."), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return host.janelaPrincipal()->findChild<QDialog*>("zelBancoDialog") != nullptr; }, 2000));
    QTest::mouseClick(atalho(tabela, 1, "Cartas de anuência..."), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !host.chamadasDe("menu").isEmpty(); }, 2000));
    // Entry 0 is the consent letters' path, so opening the document bank just before must not have
    // been recorded as a host menu call.
    EXPECT_EQ(host.chamadasDe("menu").value(0).argumentos, QStringList{"Georreferenciamento › Gerar Anuências"});
    QTest::mouseClick(atalho(tabela, 3, "Mostrar ABCD-M-0002"), Qt::LeftButton);
    EXPECT_EQ(host.mensagens().last(), "Zelvar — vértice ABCD-M-0002 destacado no desenho.");

    // Column 6 takes the reply text and column 7 the done mark. With one of the five rows ticked,
    // the saved note must count 5 - 1 = 4 pending.
    tabela->item(0, 6)->setText("CCIR 2024 quitado e certidão do ITR anexos.");
    tabela->item(0, 7)->setCheckState(Qt::Checked);
    Gestos::clicarNoBotao<QPushButton>(janela, "zelDevSalvar");
    ASSERT_EQ(Zelvar::notas().size(), 1u);
    EXPECT_EQ(Zelvar::notas()[0].pendentes(), 4);
    EXPECT_EQ(janela->findChild<QLabel*>("zelDevEstado")->text(), "Nota salva (4 pendente(s)).");

    Gestos::clicarNoBotao<QPushButton>(janela, "zelDevWord");
    EXPECT_EQ(janela->findChild<QLabel*>("zelDevEstado")->text(), "Resposta gravada: resposta.docx");
    EXPECT_GT(QFileInfo(resposta).size(), 0);
    // The text typed into the table's first row must come out in the draft reply.
    EXPECT_TRUE(janela->findChild<QPlainTextEdit*>("zelDevMinutaTexto")
                    ->toPlainText()
                    .contains("CCIR 2024 quitado e certidão do ITR anexos."));
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
