#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "ApoioArquivosTeste.h"
#include "ApoioDialogosAbertos.h"
#include "ApoioTela.h"
#include "HostSimulado.h"
#include "shell/ZelvarModule.h"
#include "storage/Notas.h"

namespace {

class CartorioInstalado : public DadosNovos
{
protected:
    void SetUp() override
    {
        host.definirDesenho(DesenhoSimulado::amostra());
        ZelvarModule().install(&host);
    }
    void TearDown() override { fecharJanelas(); }

    QAction* acao(const char* nome)
    {
        return host.janelaPrincipal()->findChild<QMenu*>("zelvarMenu")->findChild<QAction*>(nome);
    }

    HostSimulado host;
};

TEST_F(CartorioInstalado, comandoEMenuAbremAsJanelas)
{
    const struct
    {
        const char* comando;
        const char* acao;
        const char* janela;
    } casos[] = {
        {"EXIGENCIAS", "zelExigencias", "zelExigenciasDialog"},
        {"conferir", "zelConferirProtocolo", "zelConferirDialog"},
    };
    for (const auto& c : casos) {
        ASSERT_TRUE(acao(c.acao)->isEnabled()) << c.acao;
        ASSERT_TRUE(host.executarComando(c.comando)) << c.comando;
        EXPECT_TRUE(QTest::qWaitFor([&] { return janelaAberta(c.janela) != nullptr; }, 2000)) << c.comando;
        fecharJanelas();
        acao(c.acao)->trigger();
        EXPECT_TRUE(QTest::qWaitFor([&] { return janelaAberta(c.janela) != nullptr; }, 2000)) << c.acao;
        fecharJanelas();
    }
}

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

// The demo pictures the window a typed command opened.
TEST(DemoDoCartorio, capturaAsJanelasDeConferirEExigencias)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const struct
    {
        const char* comando;
        QSize minimo;
    } casos[] = {{"CONFERIR", QSize(1180, 760)}, {"EXIGENCIAS", QSize(860, 520)}};
    for (const auto& c : casos) {
        const QString imagem = pasta.filePath(QString::fromLatin1(c.comando) + ".png");
        QProcess demo;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("QT_QPA_PLATFORM", plataformaDosTestes());
        demo.setProcessEnvironment(ambiente);
        demo.start(QStringLiteral(QUARVEL_DEMO), {"--comando", c.comando, "--captura", imagem});
        ASSERT_TRUE(demo.waitForFinished(60000));
        EXPECT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();
        const QImage lida(imagem);
        ASSERT_FALSE(lida.isNull()) << c.comando;
        const QSize tamanho = lida.size() / lida.devicePixelRatio();
        EXPECT_GE(tamanho.width(), c.minimo.width()) << c.comando;
        EXPECT_GE(tamanho.height(), c.minimo.height()) << c.comando;
    }
}

} // namespace
