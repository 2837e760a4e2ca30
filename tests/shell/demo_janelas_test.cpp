#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ApoioTela.h"

namespace {

// The demo, run as a person runs it without a screen, pictures the window a
// typed command of the service opens, in either theme of the host.
TEST(DemoJanelasDoServico, comandoComCapturaGravaAJanelaQueAbriu)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const struct
    {
        const char* comando;
        const char* tema;
        QSize minimo; // the window's least size; the picture is never smaller
        bool exato;   // opened at exactly that size
    } casos[] = {
        {"ZELCONFIG", "claro", QSize(620, 300), false},    {"PENDENTES", "escuro", QSize(820, 480), true},
        {"EXPLICARSIGEF", "claro", QSize(860, 720), true}, {"DOCPROP", "escuro", QSize(1100, 720), true},
        {"DOCCONF", "claro", QSize(1100, 720), true},      {"CADASTRO", "escuro", QSize(1040, 640), false},
        {"DOCUMENTOS", "claro", QSize(980, 600), false},
    };
    for (const auto& c : casos) {
        const QString imagem = pasta.filePath(QString("%1.png").arg(c.comando));
        QProcess demo;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("QT_QPA_PLATFORM", plataformaDosTestes());
        demo.setProcessEnvironment(ambiente);
        demo.start(QStringLiteral(QUARVEL_DEMO), {"--tema", c.tema, "--comando", c.comando, "--captura", imagem});
        ASSERT_TRUE(demo.waitForFinished(60000)) << c.comando;
        EXPECT_EQ(demo.exitCode(), 0) << c.comando << demo.readAllStandardError().toStdString();
        const QImage lida(imagem);
        ASSERT_FALSE(lida.isNull()) << c.comando;
        const QSize tamanho = lida.size() / lida.devicePixelRatio();
        if (c.exato) {
            EXPECT_EQ(tamanho, c.minimo) << c.comando;
        }
        EXPECT_GE(tamanho.width(), c.minimo.width()) << c.comando;
        EXPECT_GE(tamanho.height(), c.minimo.height()) << c.comando;
    }
}

// Rows clicked by NOME:LINHA, then a button that opens a question: the
// picture is of the question, taken inside its own event loop; a row that
// is not there ends the demo with its name.
TEST(DemoJanelasDoServico, perguntaAbertaPorUmBotaoSaiNaCaptura)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString imagem = pasta.filePath("digitar.png");
    QProcess demo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("QT_QPA_PLATFORM", plataformaDosTestes());
    demo.setProcessEnvironment(ambiente);
    // The first owner's address.
    demo.start(QStringLiteral(QUARVEL_DEMO), {"--comando", "DOCPROP", "--clicar", "zelDocFichas:1", "--clicar",
                                              "zelDocDados:14", "--clicar", "zelDocDigitar", "--captura", imagem});
    ASSERT_TRUE(demo.waitForFinished(60000));
    EXPECT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();
    const QImage lida(imagem);
    ASSERT_FALSE(lida.isNull());
    EXPECT_LT(lida.height(), 200); // the question, not the 1100 x 720 window
    EXPECT_GT(lida.width(), 300);  // as wide as the address

    demo.start(QStringLiteral(QUARVEL_DEMO),
               {"--comando", "DOCPROP", "--clicar", "zelDocFichas:40", "--captura", imagem});
    ASSERT_TRUE(demo.waitForFinished(60000));
    EXPECT_EQ(demo.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(demo.readAllStandardError()).contains("zelDocFichas:40"));
}

// Run as the README runs it (QT_QPA_PLATFORM=offscreen and nothing more),
// the demo opens on a laptop's screen, 1366 × 728 once its task bar is
// taken: the host's window is cut to it. ZELVAR_TELA names another screen.
TEST(DemoJanelasDoServico, semTelaAbreNaTelaDoNotebook)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const struct
    {
        const char* tela;
        QSize janela; // the host's main window
    } casos[] = {{"", QSize(1280, 728)}, {"1920x1080", QSize(1280, 800)}, {"1024x600", QSize(1024, 600)}};
    for (const auto& c : casos) {
        const QString imagem = pasta.filePath(QString("principal-%1.png").arg(c.tela));
        QProcess demo;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("QT_QPA_PLATFORM", "offscreen");
        ambiente.insert("ZELVAR_TELA", c.tela);
        demo.setProcessEnvironment(ambiente);
        demo.start(QStringLiteral(QUARVEL_DEMO), {"--captura", imagem});
        ASSERT_TRUE(demo.waitForFinished(60000)) << c.tela;
        EXPECT_EQ(demo.exitCode(), 0) << c.tela << demo.readAllStandardError().toStdString();
        const QImage lida(imagem);
        ASSERT_FALSE(lida.isNull()) << c.tela;
        EXPECT_EQ(lida.size() / lida.devicePixelRatio(), c.janela) << c.tela;
    }
}

TEST(DemoJanelasDoServico, temaDesconhecidoEncerraComAviso)
{
    QProcess demo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("QT_QPA_PLATFORM", plataformaDosTestes());
    demo.setProcessEnvironment(ambiente);
    demo.start(QStringLiteral(QUARVEL_DEMO), {"--tema", "azul", "--captura", "/nao/existe.png"});
    ASSERT_TRUE(demo.waitForFinished(60000));
    EXPECT_EQ(demo.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(demo.readAllStandardError()).contains("azul"));
}

} // namespace

namespace {

// The stand-in service keeps the account the data folder's settings last
// heard of: a query of the balance reports what the settings say, not a
// fresh allowance, so the wizard's balance before a reading and after it
// belong to one account.
TEST(DemoJanelasDoServico, servicoSimuladoSegueOSaldoGuardado)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    QFile config(pasta.filePath("config.json"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(R"({"creditosRestantes": 2500, "creditosPlano": 5000})");
    config.close();
    QProcess demo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("QT_QPA_PLATFORM", plataformaDosTestes());
    ambiente.insert("QUARVEL_ZELVAR_DIR", pasta.path());
    demo.setProcessEnvironment(ambiente);
    demo.start(QStringLiteral(QUARVEL_DEMO), {"--comando", "ZELCONFIG", "--clicar", "Consultar QuarvelTokens",
                                              "--captura", pasta.filePath("config.png")});
    ASSERT_TRUE(demo.waitForFinished(60000));
    EXPECT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();
    ASSERT_TRUE(config.open(QIODevice::ReadOnly));
    const QJsonObject lida = QJsonDocument::fromJson(config.readAll()).object();
    EXPECT_EQ(lida.value("creditosRestantes").toInt(), 2500);
    EXPECT_EQ(lida.value("creditosPlano").toInt(), 5000);
}

} // namespace
