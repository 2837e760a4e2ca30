#include <QProcess>

#include <gtest/gtest.h>

namespace {
namespace ZELVAR_ARQUIVO {

// The help needs no screen: with no display and no platform named, each way
// of asking for it prints every option of the demo and ends with 0, before
// the toolkit looks for a screen it would not find.
TEST(DemoAjuda, ajudaSemTelaListaAsOpcoesESaiComZero)
{
    QProcessEnvironment semTela = QProcessEnvironment::systemEnvironment();
    for (const char* variavel : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        semTela.remove(variavel);
    for (const char* pedido : {"--help", "-h"}) {
        SCOPED_TRACE(pedido);
        QProcess demo;
        demo.setProcessEnvironment(semTela);
        demo.start(QStringLiteral(QUARVEL_DEMO), {pedido});
        ASSERT_TRUE(demo.waitForFinished(60000));
        EXPECT_EQ(demo.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();
        const QString ajuda = QString::fromUtf8(demo.readAllStandardOutput());
        for (const char* opcao :
             {"--desenho", "--modulo", "--captura", "--comando", "--clicar", "--tema", "--ferramenta", "--botao",
              "--escolher", "--salvar-em", "--soltar", "--salvar-desenho"})
            EXPECT_TRUE(ajuda.contains(QLatin1String(opcao))) << opcao << "\n" << ajuda.toStdString();
    }
}

} // namespace ZELVAR_ARQUIVO
} // namespace
