#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "ApoioArquivosTeste.h"
#include "ApoioDialogosAbertos.h"
#include "ApoioTela.h"
#include "HostSimulado.h"
#include "shell/ZelvarModule.h"
#include "storage/Escritorio.h"
#include "storage/Orcamentos.h"

namespace {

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

// The budget's road in the demo as scripts/demo_orcamento.sh plays it: a
// new budget on the sample, its polygon picked in the drawing and cut at four
// vertices, the proposal written where the script asked, the editor pictured.
TEST(OrcamentoInstalado, demoDoOrcamentoNaAmostra)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    PastaDoModulo modulo(pasta.filePath("zelvar").toUtf8());
    Zelvar::Escritorio e;
    e.empresa = QStringLiteral("Terra Firme Agrimensura");
    e.responsavel = QStringLiteral("Maria Souza");
    e.prefixo = QStringLiteral("TF");
    ASSERT_TRUE(Zelvar::gravarEscritorio(e));

    const QString imagem = pasta.filePath("orcamento.png");
    QProcess demo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("QT_QPA_PLATFORM", plataformaDosTestes());
    demo.setProcessEnvironment(ambiente);
    demo.start(QStringLiteral(QUARVEL_DEMO),
               {"--comando", "ORCAMENTO", "--escolher",
                "ABCD-M-0001,ABCD-M-0002,ABCD-P-0003,ABCD-P-0004,ABCD-V-0005,ABCD-M-0006,ABCD-P-0007,ABCD-V-0008",
                "--clicar", "zelOrcPoligono", "--escolher", "ABCD-M-0001,ABCD-P-0003,ABCD-V-0005,ABCD-P-0007",
                "--clicar", "zelOrcDividir", "--clicar", "zelOrcPdf", "--salvar-em", pasta.path(), "--captura",
                imagem});
    ASSERT_TRUE(demo.waitForFinished(60000));
    EXPECT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();
    const QImage lida(imagem);
    ASSERT_FALSE(lida.isNull());
    EXPECT_EQ(lida.size() / lida.devicePixelRatio(), QSize(1040, 740));

    const int ano = QDate::currentDate().year();
    const QString pdf = pasta.filePath(QStringLiteral("Proposta TF-%1-001 - Fazenda Boa Esperança.pdf").arg(ano));
    EXPECT_TRUE(lerBytes(pdf).startsWith("%PDF-")) << pdf.toStdString();
    const std::vector<Zelvar::Orcamento> guardados = Zelvar::orcamentos();
    ASSERT_EQ(guardados.size(), 1u);
    EXPECT_EQ(guardados[0].numero, QStringLiteral("TF-%1/001").arg(ano));
    EXPECT_EQ(guardados[0].municipio, QStringLiteral("Silvânia"));
    EXPECT_EQ(guardados[0].poligono.size(), 8u);
    ASSERT_EQ(guardados[0].trechos.size(), 4u);
    for (const Zelvar::Trecho& t : guardados[0].trechos)
        EXPECT_EQ(t.origem, QStringLiteral("polígono"));
}

} // namespace
