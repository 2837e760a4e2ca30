#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "ApoioDialogosAbertos.h"
#include "ApoioTela.h"
#include "HostSimulado.h"
#include "shell/ZelvarModule.h"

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

TEST_F(ImportarInstalado, comandoEMenuAbremATabelaDoHost)
{
    const struct
    {
        const char* comando;
        const char* acao;
        const char* ferramenta;
        const char* caminho;
    } casos[] = {
        {"IMPPROP", "zelImportarProprietarios", "inserirProprietarios",
         "Georreferenciamento \u203A Inserir Proprietários"},
        {"impconf", "zelImportarConfrontantes", "inserirConfrontantes",
         "Georreferenciamento \u203A Inserir Confrontantes"},
    };
    for (const auto& c : casos) {
        for (bool pelaLinha : {true, false}) {
            HostSimulado host;
            host.definirDesenho(DesenhoSimulado::amostra());
            ZelvarModule().install(&host);
            if (pelaLinha)
                ASSERT_TRUE(host.executarComando(c.comando));
            else
                acaoDoModulo(host, c.acao)->trigger();
            EXPECT_TRUE(QTest::qWaitFor([&] { return janelaAberta(c.ferramenta) != nullptr; }, 2000))
                << c.comando << pelaLinha;
            ASSERT_EQ(host.chamadasDe("menu").size(), 1);
            EXPECT_EQ(host.chamadasDe("menu")[0].argumentos, QStringList{QString::fromUtf8(c.caminho)});
            EXPECT_TRUE(host.chamadasDe("informar").isEmpty());
            fecharDialogos();
        }
    }
}

TEST_F(ImportarInstalado, semDesenhoPedeODesenhoENaoAbreNada)
{
    HostSimulado host;
    ZelvarModule().install(&host);
    ASSERT_TRUE(host.executarComando("IMPPROP"));
    acaoDoModulo(host, "zelImportarConfrontantes")->trigger();
    const auto avisos = host.chamadasDe("informar");
    ASSERT_EQ(avisos.size(), 2);
    for (const auto& aviso : avisos)
        EXPECT_EQ(aviso.argumentos, (QStringList{"Importar documentos", "Abra o desenho do imóvel primeiro."}));
    QTest::qWait(50);
    EXPECT_TRUE(host.chamadasDe("menu").isEmpty());
    EXPECT_EQ(janelaAberta("inserirProprietarios"), nullptr);
    EXPECT_EQ(janelaAberta("inserirConfrontantes"), nullptr);
}

// The demo program, run as a person runs it without a screen: the picture is
// of the window the typed command opened, else of the main window.
TEST(DemoComComando, capturaAJanelaQueOComandoAbriu)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const struct
    {
        QStringList argumentos;
        QSize tamanho; // the import wizard is 860 × 640, the reconstitution 1020 × 700, the main window 1280 × 800
    } casos[] = {
        {{"--comando", "IMPPROP"}, QSize(860, 640)}, // the wizard the host's table opens, not the table
        {{"--comando", "RECONSTITUIR"}, QSize(1020, 700)},
        // The region profiles at their own size, which their contents fit.
        {{"--comando", "PERFILREGIAO"}, QSize(860, 560)},
        {{}, QSize(1280, 800)},
    };
    int n = 0;
    for (const auto& c : casos) {
        const QString imagem = pasta.filePath(QString("demo%1.png").arg(n++));
        QProcess demo;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("QT_QPA_PLATFORM", plataformaDosTestes());
        demo.setProcessEnvironment(ambiente);
        demo.start(QStringLiteral(QUARVEL_DEMO), c.argumentos + QStringList{"--captura", imagem});
        ASSERT_TRUE(demo.waitForFinished(60000));
        EXPECT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();
        const QImage lida(imagem);
        ASSERT_FALSE(lida.isNull()) << c.argumentos.join(' ').toStdString();
        EXPECT_EQ(lida.size() / lida.devicePixelRatio(), c.tamanho) << c.argumentos.join(' ').toStdString();
    }
}

TEST(DemoComComando, comandoDesconhecidoEncerraComAviso)
{
    QProcess demo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("QT_QPA_PLATFORM", plataformaDosTestes());
    demo.setProcessEnvironment(ambiente);
    demo.start(QStringLiteral(QUARVEL_DEMO), {"--comando", "NAOEXISTE", "--captura", "/nao/existe.png"});
    ASSERT_TRUE(demo.waitForFinished(60000));
    EXPECT_EQ(demo.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(demo.readAllStandardError()).contains("NAOEXISTE"));
}

} // namespace
