#include <QFileInfo>
#include <QImage>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ApoioDemo.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

// The demo runs as a person runs it without a screen: "Tipos de serviço..."
// of the settings, then "Restaurar padrões", whose yes/no question comes from
// the host; --clicar then presses the question's button of that text.
SaidaDaDemo perguntarNaDemo(const QString& botao, const QString& imagem)
{
    return rodarDemo({"--comando", "ZELCONFIG", "--clicar", "zelCfgTipos", "--clicar", "zelTiposPadrao", "--clicar",
                      botao, "--captura", imagem});
}

// A Brazilian host speaks the toolkit's Portuguese: the demo loads the
// toolkit's own translation, so the question's Yes button reads "Sim".
TEST(DemoEmPortugues, botaoSimDaPerguntaDoHost)
{
    const QString traducao = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_pt_BR.qm";
    ASSERT_TRUE(QFileInfo::exists(traducao))
        << "falta " << traducao.toStdString() << " (pacote qt6-translations-l10n, scripts/dependencias.sh)";
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());

    const SaidaDaDemo sim = perguntarNaDemo("Sim", pasta.filePath("sim.png"));
    EXPECT_EQ(sim.codigo, 0) << sim.erros.toStdString();
    EXPECT_FALSE(QImage(pasta.filePath("sim.png")).isNull());

    // The English button is not there: the demo ends with its error.
    const SaidaDaDemo yes = perguntarNaDemo("Yes", pasta.filePath("yes.png"));
    EXPECT_EQ(yes.codigo, 1);
    EXPECT_TRUE(yes.erros.contains("não tem o botão Yes")) << yes.erros.toStdString();
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
