#include <QPlainTextEdit>
#include <functional>
#include <gtest/gtest.h>

#include "ApoioJanelas.h"
#include "service/IaProtocolo.h"
#include "service/PedidoIa.h"
#include "service/ui/ZelvarUi.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

class UmPedidoPorClique : public JanelaComServico
{
};

// Each button of the service's own windows that sends a request, clicked
// again while the request waits for its reply: one request leaves, and the
// button comes back after the reply.
TEST_F(UmPedidoPorClique, botoesDasJanelasDoServico)
{
    const struct
    {
        const char* botao;
        std::function<void()> abrir;
    } casos[] = {
        {"zelIaEnviar",
         [this] {
             PedidoIa pedido;
             pedido.titulo = "Pedido de Teste";
             pedido.acao = Acao::ExplicarSigef;
             abrirPedidoIa(&host, pedido);
             filho<QPlainTextEdit>("zelIaTexto")->setPlainText("Erro");
         }},
        {"zelCfgCreditos", [this] { abrirConfiguracoes(&host); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.botao);
        c.abrir();
        EXPECT_TRUE(umPedidoPorClique(servico, janela(), c.botao));
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
