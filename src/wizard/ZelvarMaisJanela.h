#pragma once

#include <QJsonObject>

class QWidget;
class QuarvelHost;

// The document import wizard, opened from the module's buttons in the host's
// owner and neighbour tables. Each opener runs the wizard modally over the
// host's table dialog and returns what the host is to put into its table: an
// empty object leaves the table as it was.
namespace Zelvar {

// "Zelvar +": one card per owner set or neighbour, with a drop box per document.
QJsonObject abrirZelvarMais(QuarvelHost* host, QWidget* dialogoHost, const QJsonObject& dados, bool proprietarios);
// "Importar documentos...": the same wizard behind its automatic face.
QJsonObject abrirImportarDocumentos(QuarvelHost* host, QWidget* dialogoHost, const QJsonObject& dados,
                                    bool proprietarios);

} // namespace Zelvar
