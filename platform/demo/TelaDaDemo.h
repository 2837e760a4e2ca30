#pragma once

// The screen the demo opens on when it runs offscreen. The toolkit's
// offscreen screen is 800 × 600 unless a configuration file names another,
// smaller than any engineer's screen; the demo opens on a laptop's instead
// (1366 × 768 less a 40 px task bar), or on the one ZELVAR_TELA names.

#include <QByteArray>
#include <QString>

// The laptop's area a window may take, and the setting that replaces it.
constexpr int kTelaDaDemoLargura = 1366;
constexpr int kTelaDaDemoAltura = 728;
inline constexpr char kVariavelDaTela[] = "ZELVAR_TELA";

struct TelaDaDemo
{
    QByteArray plataforma;   // the new QT_QPA_PLATFORM; empty: the one given stays
    QByteArray configuracao; // the screen's JSON, to be written at arquivo before the toolkit starts
    QString erro;            // a ZELVAR_TELA that names no size; nothing else is set then
};

// How the demo starts when QT_QPA_PLATFORM names no platform: offscreen when
// a picture is asked (--captura) or when there is no display at all
// (neither DISPLAY nor WAYLAND_DISPLAY), and then, with no picture asked,
// it saves one in kImagemSemTela, as a person without a screen can see
// nothing else. A platform named is kept as it is.
inline constexpr char kImagemSemTela[] = "demo.png";
struct PartidaDaDemo
{
    QByteArray plataforma;      // empty: the toolkit's own choice
    bool imagemSemTela = false; // the picture goes to kImagemSemTela
};
PartidaDaDemo partidaDaDemo(const QByteArray& plataforma, bool captura, bool temTela);

// For QT_QPA_PLATFORM plataforma and ZELVAR_TELA tela ("LARGURAxALTURA",
// empty for the laptop's): the offscreen platform with no screen of its own
// ("offscreen", with or without other options) gets one of that size, read
// from arquivo. A real display, and an offscreen platform that already
// names its configuration file, are left as they are.
TelaDaDemo telaDaDemo(const QByteArray& plataforma, const QByteArray& tela, const QString& arquivo);
