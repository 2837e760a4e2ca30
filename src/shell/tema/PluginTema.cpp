/*
 * Supplies colours and style sheets from dark and light variants. Strings are chosen by conforme()
 * and colours recomputed by naLuminosidade(), both asking escuro() on every call; only the
 * transparent scroll sheet is the same in both themes. A widget already styled keeps its look
 * until its caller asks again and reapplies the result.
 */
#include "shell/tema/PluginTema.h"

#include <QCoreApplication>
#include <QSettings>
#include <QVariant>

#include <algorithm>

namespace PluginTema {

namespace {

// The dark text when the theme is dark, else the light one.
QString conforme(const char* escuroTexto, const char* claroTexto)
{
    return QString::fromUtf8(escuro() ? escuroTexto : claroTexto);
}

// Same hue (0 for greys, which report none) and alpha, saturation capped,
// lightness fixed.
QColor naLuminosidade(const QColor& cor, float saturacaoMaxima, float luminosidade)
{
    if (!escuro())
        return cor;
    float h = 0, s = 0, l = 0, a = 0;
    cor.getHslF(&h, &s, &l, &a);
    // A grey has saturation 0, which the cap leaves alone, so it stays grey.
    return QColor::fromHslF(std::max(h, 0.0f), std::min(s, saturacaoMaxima), luminosidade, a);
}

} // namespace

bool escuro()
{
    if (const QCoreApplication* app = QCoreApplication::instance()) {
        const QVariant propriedade = app->property("quarvelEscuro");
        // Validity tells an unset property from one set to false: a host that sets false gets the
        // light theme whatever the setting says.
        if (propriedade.isValid())
            return propriedade.toBool();
    }
    const QSettings host(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quarvel"),
                         QStringLiteral("Quarvel"));
    // A missing key reads as "dark", and the comparison is case-sensitive, so "Classic" gives the
    // dark theme too.
    return host.value(QStringLiteral("Aparencia/tema"), QStringLiteral("dark")).toString() != QLatin1String("classic");
}

// In the dark theme pure red (saturation 1, lightness 0.5) becomes about #4a1c1c: saturation is
// cut to 0.45 and lightness drops to 0.20.
QColor fundoSuave(const QColor& cor)
{
    return naLuminosidade(cor, 0.45f, 0.20f);
}

// Lightness 0.74 against fundoSuave()'s 0.20 keeps text and background apart when one colour
// supplies both; pure red gives about #ee8b8b here.
QColor textoForte(const QColor& cor)
{
    return naLuminosidade(cor, 0.75f, 0.74f);
}

QString nota()
{
    return conforme("#9aa4ae", "#4f5a63");
}

QString alerta()
{
    return conforme("#ffb84d", "#a65300");
}

QString erro()
{
    return conforme("#ff6b6b", "#c62828");
}

QString estiloTabela()
{
    return conforme("QTableWidget{gridline-color:#2f353c;background:#1b1f24;color:#e3e8ec;}"
                    "QTableWidget::item:selected{background:#0e639c;color:#ffffff;}",
                    "QTableWidget{gridline-color:#e0e0e0;background:#ffffff;color:#212121;}"
                    "QTableWidget::item:selected{background:#d6e9fb;color:#212121;}");
}

QString estiloRolagemTransparente()
{
    // The second selector reaches the content widget, a child of the viewport; widgets nested
    // deeper are not matched by it.
    return QStringLiteral(
        "QScrollArea{background:transparent;border:none;}QScrollArea > QWidget > QWidget{background:transparent;}");
}

QString estiloAviso()
{
    return conforme(
        "QLabel{background:#2e2a1c;border:1px solid #7a6526;border-radius:5px;padding:6px 9px;color:#f1e3b5;}",
        "QLabel{background:#fffbe6;border:1px solid #d9b84a;border-radius:5px;padding:6px 9px;color:#3e2f00;}");
}

QString estiloSecao()
{
    return conforme("QLabel{background:#2a3138;color:#e3e8ec;font-weight:bold;padding:5px 8px;border-radius:3px;}",
                    "QLabel{background:#e3e6e8;color:#37474f;font-weight:bold;padding:5px 8px;border-radius:3px;}");
}

QString estiloComboDesativado()
{
    return conforme("QComboBox:disabled{color:#6f7880;background:#202328;}",
                    "QComboBox:disabled{color:#8a8a8a;background:#e6e6e6;}");
}

QString estiloPainel(const QString& nome)
{
    // The name is filled in after the theme is chosen, so both texts need their %1. The ID
    // selector confines the frame to one widget: "resumo" gives "#resumo{...}", and its children
    // get no border from it.
    return conforme("#%1{background:#1d2126;border:1px solid #343a41;border-radius:6px;}",
                    "#%1{background:#e2e2e2;border:1px solid #a3a3a3;border-radius:6px;}")
        .arg(nome);
}

QString estiloBotaoDestacado()
{
    return conforme(
        "QPushButton{background:#1f3a5c;border:1px solid #4a7ab0;border-radius:3px;padding:2px 8px;color:#e3e8ec;}",
        "QPushButton{background:#dfe9f5;border:1px solid #4a7ab0;border-radius:3px;padding:2px 8px;color:#1d1d1d;}");
}

QString estiloVerdeDesativado()
{
    return conforme("QPushButton:disabled{background:#2d3b32;color:#a3b5a9;border-color:#3f5a48;}",
                    "QPushButton:disabled{background:#7d8b82;}");
}

QString estiloMarcas()
{
    return conforme("QCheckBox::indicator:unchecked,QAbstractItemView::indicator:unchecked{"
                    "border:1px solid #9aa4ae;border-radius:2px;background:#1e1f22;}",
                    "QCheckBox::indicator:unchecked,QAbstractItemView::indicator:unchecked{"
                    "border:1px solid #6b7580;border-radius:2px;background:#ffffff;}");
}

} // namespace PluginTema
