#pragma once

#include <QStringList>

class QWidget;
class QuarvelHost;

// The registry office's and SIGEF's windows. Each opener builds its window
// with the host, hands it to QuarvelHost::mostrarJanela and returns at once;
// the window deletes itself when closed.
namespace Zelvar {

// The SIGEF boundary check: a neighbour's certified vertices against the
// field points of the open drawing. Without a drawing, the host's warning
// and no window.
void abrirConferenciaParede(QuarvelHost* host);

// The trusted professionals. The window is pai's child (the host's main
// window's when pai is null); sugeridos are the professionals' codes that
// "Adicionar os credenciados desta parede" offers, none hides that button.
void abrirConfiaveis(QuarvelHost* host, QWidget* pai, const QStringList& sugeridos);

} // namespace Zelvar
