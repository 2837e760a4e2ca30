/*
 * Fixes how colours and style sheets follow the host's light or dark appearance. The application
 * property quarvelEscuro decides first, then the Aparencia/tema setting, and with neither the
 * theme is dark. Both sources outlive a test, so the fixture clears them before and after each
 * one. The tests go from the choice of theme to the exact sheets, and then to the two functions
 * that adapt a given colour.
 */
#include <QApplication>
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

#include "shell/tema/PluginTema.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

// The host's appearance setting lives in the user's Quarvel settings, which
// the test main points into a temporary home.
class Tema : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An invalid QVariant removes the dynamic property. Setting it to false would not do,
        // since that means the light theme.
        qApp->setProperty("quarvelEscuro", QVariant());
        QSettings host(QSettings::IniFormat, QSettings::UserScope, "Quarvel", "Quarvel");
        host.clear();
        // Written out before the file is removed, so no pending change is left for the destructor
        // to write, which would bring the file back.
        host.sync();
        QFile::remove(host.fileName());
    }
    void TearDown() override { SetUp(); }

    static void definirTemaDoHost(const QString& tema)
    {
        // Same format, scope and names as in SetUp, so the clearing there reaches this very file.
        QSettings host(QSettings::IniFormat, QSettings::UserScope, "Quarvel", "Quarvel");
        host.setValue("Aparencia/tema", tema);
        host.sync();
    }
};

TEST_F(Tema, semPropriedadeNemArquivoOTemaEEscuro)
{
    EXPECT_TRUE(PluginTema::escuro());
    // The dark half of the pair in the table further down, whose light half is #c62828, so the
    // colours follow the default too.
    EXPECT_EQ(PluginTema::erro(), "#ff6b6b");
}

TEST_F(Tema, soClassicExatoEClaro)
{
    const struct
    {
        const char* valor;
        bool escuro;
    } casos[] = {{"classic", false}, {"Classic", true}, {"dark", true}, {"", true}, {"light", true}};
    // The match is case-sensitive and every other word falls back to dark, even "light".
    for (const auto& c : casos) {
        definirTemaDoHost(c.valor);
        EXPECT_EQ(PluginTema::escuro(), c.escuro) << c.valor;
    }
}

TEST_F(Tema, propriedadeDaAplicacaoVenceAConfiguracao)
{
    // Setting and property contradict each other in both halves of the test, so each result can
    // only have come from the property.
    definirTemaDoHost("dark");
    qApp->setProperty("quarvelEscuro", false);
    EXPECT_FALSE(PluginTema::escuro());
    EXPECT_EQ(PluginTema::nota(), "#4f5a63");

    definirTemaDoHost("classic");
    qApp->setProperty("quarvelEscuro", true);
    EXPECT_TRUE(PluginTema::escuro());
    EXPECT_EQ(PluginTema::alerta(), "#ffb84d");
}

TEST_F(Tema, mudancaDoHostValeNaProximaChamada)
{
    definirTemaDoHost("classic");
    // The same process sees both settings in turn, so the theme must not be cached from the first
    // call. The name becomes an #id selector, which keeps the border off the panel's children.
    EXPECT_EQ(PluginTema::estiloPainel("zelPainel"),
              "#zelPainel{background:#e2e2e2;border:1px solid #a3a3a3;border-radius:6px;}");
    definirTemaDoHost("dark");
    EXPECT_EQ(PluginTema::estiloPainel("zelPainel"),
              "#zelPainel{background:#1d2126;border:1px solid #343a41;border-radius:6px;}");
    EXPECT_EQ(
        PluginTema::estiloRolagemTransparente(),
        "QScrollArea{background:transparent;border:none;}QScrollArea > QWidget > QWidget{background:transparent;}");
}

TEST_F(Tema, coresEFolhasDeEstiloDeCadaTema)
{
    const struct
    {
        const char* nome;
        // The functions take no argument and read the theme themselves, so a new one needs only a
        // row here: name, function, dark text, light text. The texts are compared whole, and any
        // change to a sheet has to be repeated in its row.
        QString (*funcao)();
        const char* escuro;
        const char* claro;
    } casos[] = {
        {"nota", PluginTema::nota, "#9aa4ae", "#4f5a63"},
        {"alerta", PluginTema::alerta, "#ffb84d", "#a65300"},
        {"erro", PluginTema::erro, "#ff6b6b", "#c62828"},
        {"estiloTabela", PluginTema::estiloTabela,
         "QTableWidget{gridline-color:#2f353c;background:#1b1f24;color:#e3e8ec;}"
         "QTableWidget::item:selected{background:#0e639c;color:#ffffff;}",
         "QTableWidget{gridline-color:#e0e0e0;background:#ffffff;color:#212121;}"
         "QTableWidget::item:selected{background:#d6e9fb;color:#212121;}"},
        {"estiloAviso", PluginTema::estiloAviso,
         "QLabel{background:#2e2a1c;border:1px solid #7a6526;border-radius:5px;padding:6px 9px;color:#f1e3b5;}",
         "QLabel{background:#fffbe6;border:1px solid #d9b84a;border-radius:5px;padding:6px 9px;color:#3e2f00;}"},
        {"estiloSecao", PluginTema::estiloSecao,
         "QLabel{background:#2a3138;color:#e3e8ec;font-weight:bold;padding:5px 8px;border-radius:3px;}",
         "QLabel{background:#e3e6e8;color:#37474f;font-weight:bold;padding:5px 8px;border-radius:3px;}"},
        {"estiloComboDesativado", PluginTema::estiloComboDesativado,
         "QComboBox:disabled{color:#6f7880;background:#202328;}",
         "QComboBox:disabled{color:#8a8a8a;background:#e6e6e6;}"},
        {"estiloVerdeDesativado", PluginTema::estiloVerdeDesativado,
         "QPushButton:disabled{background:#2d3b32;color:#a3b5a9;border-color:#3f5a48;}",
         "QPushButton:disabled{background:#7d8b82;}"},
    };
    for (const bool escuro : {true, false}) {
        // Chooses the theme through the property, which outranks the setting, so this loop writes
        // no settings file.
        qApp->setProperty("quarvelEscuro", escuro);
        for (const auto& c : casos)
            EXPECT_EQ(c.funcao(), QString::fromUtf8(escuro ? c.escuro : c.claro)) << c.nome << " escuro=" << escuro;
    }
}

TEST_F(Tema, noEscuroCinzaViraCinzaDeLuminosidadeFixaComOMesmoAlfa)
{
    qApp->setProperty("quarvelEscuro", true);
    // A grey has no hue, so the result must stay at saturation 0 and not pick up a tint. Its
    // lightness of about 0.5 is replaced by 0.20 for a background and 0.74 for text, while the
    // alpha of 77 passes through.
    const QColor cinza(128, 128, 128, 77);
    const QColor fundo = PluginTema::fundoSuave(cinza);
    const QColor texto = PluginTema::textoForte(cinza);
    EXPECT_NEAR(fundo.hslSaturationF(), 0.0, 1e-3);
    EXPECT_NEAR(fundo.lightnessF(), 0.20, 1e-3);
    EXPECT_NEAR(texto.lightnessF(), 0.74, 1e-3);
    EXPECT_EQ(fundo.alpha(), 77);
    EXPECT_EQ(texto.alpha(), 77);
}

TEST_F(Tema, noEscuroCorGuardaOMatizComSaturacaoLimitada)
{
    qApp->setProperty("quarvelEscuro", true);
    // Saturation 0.9 is above both limits, so it comes out as 0.45 in the background and 0.75 in
    // the text.
    const QColor verde = QColor::fromHslF(0.35f, 0.9f, 0.5f);
    const QColor fundo = PluginTema::fundoSuave(verde);
    const QColor texto = PluginTema::textoForte(verde);
    EXPECT_NEAR(fundo.hslHueF(), 0.35, 1e-3);
    EXPECT_NEAR(fundo.hslSaturationF(), 0.45, 1e-3);
    EXPECT_NEAR(texto.hslSaturationF(), 0.75, 1e-3);
    EXPECT_NEAR(texto.lightnessF(), 0.74, 1e-3);
    // Tells a limit from a scaling: halving would also turn 0.9 into 0.45, but it would make this
    // 0.3 into 0.15. Being under the limit, 0.3 has to stay.
    const QColor palido = QColor::fromHslF(0.6f, 0.3f, 0.9f);
    EXPECT_NEAR(PluginTema::fundoSuave(palido).hslSaturationF(), 0.3, 1e-3);
}

TEST_F(Tema, noClaroAsCoresVoltamComoVieram)
{
    qApp->setProperty("quarvelEscuro", false);
    // A nearly transparent colour, an invalid one and a fully transparent one: the light theme
    // must hand back even the invalid colour as invalid, not as black.
    const QColor cores[] = {QColor(12, 200, 40, 10), QColor(), QColor(Qt::transparent)};
    for (const QColor& cor : cores) {
        EXPECT_EQ(PluginTema::fundoSuave(cor), cor);
        EXPECT_EQ(PluginTema::textoForte(cor), cor);
    }
    EXPECT_EQ(PluginTema::estiloTabela(), "QTableWidget{gridline-color:#e0e0e0;background:#ffffff;color:#212121;}"
                                          "QTableWidget::item:selected{background:#d6e9fb;color:#212121;}");
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
