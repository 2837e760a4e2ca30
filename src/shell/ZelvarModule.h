#pragma once

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <functional>

#include "QuarvelModule.h"
#include "service/ui/ZelvarUi.h"

class QWidget;

// The module's one object towards the host. It keeps nothing: install()
// hands everything it builds to the host.
class ZelvarModule : public QObject, public QuarvelModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QuarvelModule_iid FILE "ZelvarModule.json")
    Q_INTERFACES(QuarvelModule)

public:
    int apiVersion() const override;
    int product() const override;
    QString name() const override;
    QString version() const override;
    void install(QuarvelHost* host) override;
};

namespace Zelvar {

// What the rest of the module offers to the installation: the opener of
// each tool by tool key, and the optional functions behind the settings
// entry, the pending count, the checklist hook and the table buttons. An
// empty one is simply absent: its tool or entry stays listed and disabled,
// and nothing is registered for it with the host.
//
// The settings and pending-items windows open other tools' windows with
// their buttons; installation hands them these openers (outrasJanelasDe):
// "zelPerfisRegiao", "zelDocsProprietarios", "zelDocsConfrontantes" and
// "zelNotasDevolutivas" of abridores, and the two below, which are no tool
// of the catalogue. A button whose opener is empty stays disabled.
struct LigacoesDoModulo
{
    using Abridor = std::function<void(QuarvelHost*)>;
    // host, the host table's dialog, the table's state, true for the owners table
    using AcaoNaTabela = std::function<QJsonObject(QuarvelHost*, QWidget*, const QJsonObject&, bool)>;

    QHash<QString, Abridor> abridores; // tool key to opener
    Abridor abrirConfiguracoes;
    std::function<int(QuarvelHost*)> contarPendentes;
    Abridor sincronizarChecklist;
    AcaoNaTabela abrirZelvarMais;
    AcaoNaTabela abrirImportarDocumentos;
    Abridor abrirEscritorio;   // "Escritório e responsável técnico..." of the settings
    Abridor abrirTiposServico; // "Tipos de serviço..." of the settings
};

// The functions the module has today; install() uses these.
LigacoesDoModulo ligacoesDoModulo();

// The openers the settings and pending-items windows take for their
// buttons, picked from the wiring.
OutrasJanelas outrasJanelasDe(const LigacoesDoModulo& ligacoes);

// Wires the module into the host: the other windows' openers, icons, menu,
// tool bar, typed commands, credits line, settings and About entries,
// checklist hook and table buttons, in that order, with the given functions.
void instalar(QuarvelHost* host, const LigacoesDoModulo& ligacoes);

} // namespace Zelvar
