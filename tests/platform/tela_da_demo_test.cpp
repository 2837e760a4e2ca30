#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSize>
#include <gtest/gtest.h>

#include "TelaDaDemo.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

// Offscreen, the demo opens on a laptop's screen unless told otherwise:
// the toolkit's own 800 × 600 cuts the windows' texts in every picture.
TEST(TelaDaDemo, offscreenSemTelaPropriaGanhaADoNotebookOuADeZelvarTela)
{
    const struct
    {
        const char* plataforma;
        const char* tela;
        const char* novaPlataforma; // empty: left as it is
        QSize tamanho;
    } casos[] = {
        {"offscreen", "", "offscreen:configfile=/t/tela.json", QSize(1366, 728)},
        {"offscreen", "1920x1080", "offscreen:configfile=/t/tela.json", QSize(1920, 1080)},
        {"offscreen:fontengine=freetype", "", "offscreen:fontengine=freetype:configfile=/t/tela.json",
         QSize(1366, 728)},
        {"offscreen:configfile=/outra.json", "1920x1080", "", {}},
        {"xcb", "", "", {}},
        {"", "1920x1080", "", {}},
        {"offscreenx", "", "", {}},
    };
    for (const auto& c : casos) {
        const TelaDaDemo t = telaDaDemo(c.plataforma, c.tela, "/t/tela.json");
        EXPECT_TRUE(t.erro.isEmpty()) << c.plataforma << t.erro.toStdString();
        EXPECT_EQ(t.plataforma, QByteArray(c.novaPlataforma)) << c.plataforma;
        if (!c.tamanho.isValid()) {
            EXPECT_TRUE(t.configuracao.isEmpty()) << c.plataforma;
            continue;
        }
        const QJsonObject tela =
            QJsonDocument::fromJson(t.configuracao).object().value("screens").toArray().at(0).toObject();
        EXPECT_EQ(QSize(tela.value("width").toInt(), tela.value("height").toInt()), c.tamanho) << c.plataforma;
        EXPECT_EQ(tela.value("dpr").toInt(), 1) << c.plataforma;
    }
}

TEST(TelaDaDemo, tamanhoMalEscritoDizOQueUsar)
{
    for (const char* tela : {"grande", "1366", "1366x", "x728", "1366×728", "0x0", "99x99", "1366x728x24"}) {
        const TelaDaDemo t = telaDaDemo("offscreen", tela, "/t/tela.json");
        EXPECT_TRUE(t.erro.contains("ZELVAR_TELA")) << tela;
        EXPECT_TRUE(t.erro.contains("1366x728")) << tela;
        EXPECT_TRUE(t.plataforma.isEmpty()) << tela;
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
