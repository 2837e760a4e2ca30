#include <gtest/gtest.h>

#include "ApoioOrcamento.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

// Every tab of a budget with its sections, in both themes, for review:
// written to the folder named by ZELVAR_JANELAS_SAIDA when it is set.
TEST_F(EditorDoOrcamento, fotosDasSeisAbas)
{
    for (const bool escuro : {false, true}) {
        TemaDoHost tema(host, escuro);
        abrir();
        desenho()->roteirizarPoligono({{1000, 2000}, {1500, 2000}, {1500, 2500}, {1000, 2500}});
        clicarEm("zelOrcPoligono");
        passar();
        desenho()->roteirizarPonto({{1500, 2000}, {1000, 2500}});
        clicarEm("zelOrcDividir");
        passar();
        trechos()->item(0, 4)->setText(QStringLiteral("José da Silva"));
        clicarEm("zelOrcAddLinha");
        passar();
        QTabWidget* abas = em<QTabWidget>("zelOrcAbas");
        for (int i = 0; i < abas->count(); ++i) {
            abas->setCurrentIndex(i);
            fotografar(janela, QStringLiteral("orcamento-aba%1-%2").arg(i + 1).arg(escuro ? "escuro" : "claro"));
        }
        responderAsAlteracoes(host, "zelSalvarAlteracoesDescartar"); // the drawing's polygon
        janela->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace ZELVAR_ARQUIVO
} // namespace
