#include <QAction>
#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

#include <memory>

#include "ApoioArquivosTeste.h"
#include "ApoioNotaComFaltas.h"
#include "HostSimulado.h"
#include "shell/ZelvarModule.h"

// The checklist's readiness rules are tested with their folder
// (tests/registry_rules/checklist); here, that the installed module runs
// them from the host's hook.
namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

// The plug-in installed in the stand-in host, which calls the hook it
// registered; every test starts from an empty data folder.
class Checklist : public DadosNovos
{
protected:
    HostSimulado host;

    void SetUp() override
    {
        host.definirDesenho(std::make_unique<DesenhoSimulado>());
        ZelvarModule().install(&host);
        ASSERT_TRUE(host.temGanchoDoChecklist());
    }

    DesenhoSimulado* desenho() { return host.desenho(); }
};

// As in the demo: the host's own menu entry refreshes the checklist through
// the hook before it shows it.
TEST_F(Checklist, entradaDoChecklistNoMenuDoHostDisparaOGancho)
{
    host.definirDesenho(DesenhoSimulado::amostra());
    guardarNotaComFaltas("025478", "Silvânia", "GO", 1); // the sample's office
    QAction* entrada = nullptr;
    for (QAction* menu : host.janelaPrincipal()->menuBar()->actions())
        if (menu->text() == "Georreferenciamento")
            for (QAction* a : menu->menu()->actions())
                if (a->text() == "Checklist Peças Técnicas")
                    entrada = a;
    ASSERT_NE(entrada, nullptr);
    const int antes = int(desenho()->lerChecklist().size());
    entrada->trigger();
    EXPECT_EQ(host.mensagens().last(), kMensagemDoChecklist.arg(0).arg(1));
    ASSERT_EQ(desenho()->lerChecklist().size(), antes + 1);
    EXPECT_EQ(desenho()->lerChecklist().last(),
              itemDoChecklist(kGrupoDoCartorio, kDocumentoFaltando + " 1 vez(es) neste cartório", 0));
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "checklist")
            w->close();
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
