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

// Without a platform named, a picture asked, or no display at all, opens
// offscreen: the toolkit would look for a display and abort. Only the run
// with no display and no picture asked saves one of its own.
TEST(TelaDaDemo, semPlataformaNomeadaAbreForaDaTelaParaAImagemOuSemTela)
{
    const struct
    {
        const char* plataforma;
        bool captura;
        bool temTela;
        const char* escolhida;
        bool imagemSemTela;
    } casos[] = {
        {"", true, true, "offscreen", false},
        {"", true, false, "offscreen", false},
        {"", false, false, "offscreen", true},
        {"", false, true, "", false},
        {"xcb", true, false, "xcb", false},
        {"xcb", false, false, "xcb", false},
        {"offscreen", false, true, "offscreen", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.plataforma << " captura " << c.captura << " tela " << c.temTela);
        const PartidaDaDemo p = partidaDaDemo(c.plataforma, c.captura, c.temTela);
        EXPECT_EQ(p.plataforma, QByteArray(c.escolhida));
        EXPECT_EQ(p.imagemSemTela, c.imagemSemTela);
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
