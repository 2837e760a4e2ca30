/*
 * Runs the wall check over one sample drawing in two ways: inside the test process, through the
 * window and the simulated drawing, and as a separate demo program driven by command-line
 * arguments alone. The first test reads the results back from the drawing's stored data, highlight
 * and inserted table. The second has just the exit code, the standard error text and the captured
 * image to go by.
 */
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "ApoioParede.h"
#include "ApoioTela.h"

namespace {

const QString kAmostra = QStringLiteral(QUARVEL_AMOSTRAS "/sitio-recanto-parede.json");

// The sample wall, as the engineer opens it: the layers pre-ticked as they
// come, the default precisions, no trusted professional.
TEST_F(JanelaParede, amostraDaDivisaTemTodasAsSituacoes)
{
    QString erro;
    std::unique_ptr<DesenhoSimulado> desenho = DesenhoSimulado::carregar(kAmostra, &erro);
    ASSERT_TRUE(desenho) << erro.toStdString();
    host.definirDesenho(std::move(desenho));
    ASSERT_TRUE(host.executarComando("CONFPAREDE"));
    QDialog* j = janela();
    clicar(j, "zelParedeConferir");
    // The four counts add up to 5 + 2 + 2 + 1 = 10, the number of rows expected of the inserted
    // table at the end, so a change to the sample has to keep both in step.
    EXPECT_EQ(host.desenho()->lerDados("zelvarParede").value("confere"), 5);
    EXPECT_EQ(host.desenho()->lerDados("zelvarParede").value("atencao"), 2);
    EXPECT_EQ(host.desenho()->lerDados("zelvarParede").value("fora"), 2);
    EXPECT_EQ(host.desenho()->lerDados("zelvarParede").value("semCampo"), 1);
    EXPECT_EQ(em<QTableWidget>(j, "zelParedeResumo")->rowCount(), 2);

    clicar(j, "zelParedeDestacar");
    EXPECT_EQ(host.desenho()->destaque().contornos.size(), 4u);
    host.desenho()->roteirizarPonto({QPointF(755600, 8155900)});
    clicar(j, "zelParedeQuadro");
    ASSERT_TRUE(esperarAte([&] { return host.desenho()->quadros().size() == 1; }));
    EXPECT_EQ(host.desenho()->quadros()[0].linhas.size(), 10u);
}

TEST(DemoDaParede, comandoEConferirNaAmostraDaoAImagemDaJanela)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString imagem = pasta.filePath("parede.png");
    QProcess demo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("QT_QPA_PLATFORM", plataformaDosTestes());
    // The child process gets a data folder inside pasta, which is deleted with it when the test
    // ends.
    ambiente.insert("QUARVEL_ZELVAR_DIR", pasta.filePath("zelvar"));
    demo.setProcessEnvironment(ambiente);
    demo.start(QStringLiteral(QUARVEL_DEMO),
               {"--desenho", kAmostra, "--comando", "CONFPAREDE", "--clicar", "zelParedeConferir", "--clicar",
                "zelParedeDestacar", "--captura", imagem});
    ASSERT_TRUE(demo.waitForFinished(60000));
    EXPECT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();
    const QImage lida(imagem);
    ASSERT_FALSE(lida.isNull());
    EXPECT_EQ(lida.size() / lida.devicePixelRatio(), QSize(1060, 720));

    // The same QProcess can be started again because the first run has finished, and it keeps the
    // environment set above. A widget name that doesn't exist must end the demo with code 1 and be
    // named in the error text.
    demo.start(QStringLiteral(QUARVEL_DEMO),
               {"--desenho", kAmostra, "--comando", "CONFPAREDE", "--clicar", "naoExiste", "--captura", imagem});
    ASSERT_TRUE(demo.waitForFinished(60000));
    EXPECT_EQ(demo.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(demo.readAllStandardError()).contains("naoExiste"));
}

} // namespace
