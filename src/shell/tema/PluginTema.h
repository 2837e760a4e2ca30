#pragma once

#include <QColor>
#include <QString>

// The module's dark or light look. Nothing is cached: every call decides the
// theme again, so a change of the host's appearance applies to the next
// colour or style sheet asked for.
namespace PluginTema {

// True for the dark theme: the application property "quarvelEscuro" when the
// host set it, else the host's setting "Aparencia/tema" (only "classic" is light).
bool escuro();

// A soft background and a strong text colour of the same hue; in the light
// theme the colour itself.
QColor fundoSuave(const QColor& cor);
QColor textoForte(const QColor& cor);

// Colour names ("#rrggbb") for note, warning and error texts.
QString nota(); // the note *colour*, not the registry office's return note
QString alerta();
QString erro();

// Style sheets.
QString estiloTabela();
QString estiloRolagemTransparente();
// No window of the module uses the next four yet: only their tests call
// them.
QString estiloAviso();
QString estiloSecao();
QString estiloComboDesativado();
// A push button that calls the user to act, light blue in the light theme.
QString estiloBotaoDestacado();
// The disabled state of the green button that inserts what was read: grey
// green under its white text in the light theme; in the dark one dimmer than
// the button when enabled, not a pale block, its text still 3:1 against it.
QString estiloVerdeDesativado();
// For the widget whose object name is nome.
QString estiloPainel(const QString& nome);
// For a whole window: the frame of every unchecked box, of a check box or of
// a list's or table's row, at least 3:1 against the window and the lists'
// background (the toolkit's own frame is barely darker than the window). A
// checked box keeps the toolkit's drawing, whose mark stands out.
QString estiloMarcas();

} // namespace PluginTema
