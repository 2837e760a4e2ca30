/*
 * Runs the demo program twice as a separate process and judges it by exit code, error output and
 * the picture it saves. The first run clicks two buttons of the window; the second names a button
 * that does not exist and must end with code 1 and that name in the error text.
 */
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ApoioTela.h"

namespace {

const QString kAmostra = QStringLiteral(QUARVEL_AMOSTRAS "/sitio-recanto-parede.json");

// The boundary check's sample wall, as a person runs the demo on it: the
// typed command, two clicks and the picture of the window.
TEST(DemoDaParede, comandoEConferirNaAmostraDaoAImagemDaJanela)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString imagem = pasta.filePath("parede.png");
    QProcess demo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("QT_QPA_PLATFORM", plataformaDosTestes());
    ambiente.insert("QUARVEL_ZELVAR_DIR", pasta.filePath("zelvar"));
    demo.setProcessEnvironment(ambiente);
    demo.start(QStringLiteral(QUARVEL_DEMO),
               {"--desenho", kAmostra, "--comando", "CONFPAREDE", "--clicar", "zelParedeConferir", "--clicar",
                "zelParedeDestacar", "--captura", imagem});
    // False on a timeout of 60 seconds and also when the program could not start.
    ASSERT_TRUE(demo.waitForFinished(60000));
    EXPECT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();
    const QImage lida(imagem);
    ASSERT_FALSE(lida.isNull());
    // The size is compared in logical pixels: at a ratio of 2 a 2120 by 1440 image still counts as
    // 1060 by 720.
    EXPECT_EQ(lida.size() / lida.devicePixelRatio(), QSize(1060, 720));

    // The finished QProcess is started again and keeps the environment set above.
    demo.start(QStringLiteral(QUARVEL_DEMO),
               {"--desenho", kAmostra, "--comando", "CONFPAREDE", "--clicar", "naoExiste", "--captura", imagem});
    ASSERT_TRUE(demo.waitForFinished(60000));
    EXPECT_EQ(demo.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(demo.readAllStandardError()).contains("naoExiste"));
}

} // namespace
