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
// For the widget whose object name is nome.
QString estiloPainel(const QString& nome);

} // namespace PluginTema
