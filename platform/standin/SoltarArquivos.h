#pragma once

#include <QMimeData>
#include <QStringList>

class QWidget;

// Files dropped on a window as a drag from the file manager brings them:
// the demo's --soltar and the tests of the windows that take documents
// send the same events.

// What such a drag carries: one local-file URL per path. The caller owns it.
QMimeData* arrastoDe(const QStringList& caminhos);

// Sends a drag of these paths to the widget: enter, then the drop when the
// enter was accepted. Whether the widget took the drop.
bool arrastarPara(QWidget* zona, const QStringList& caminhos);
