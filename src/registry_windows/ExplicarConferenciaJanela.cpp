#include "registry_windows/SigefCartorioJanelas.h"

#include "service/PedidoIa.h"
#include "service/ui/ZelvarUi.h"

namespace Zelvar {

// The shared AI request window does all the work; this tool only says what
// it asks for. It uses nothing of the boundary check's results.
void abrirExplicarConferencia(QuarvelHost* host)
{
    PedidoIa pedido;
    pedido.titulo = QStringLiteral("Explicar a Conferência");
    pedido.nomeObjeto = QStringLiteral("zelExplicarDialog");
    pedido.acao = Acao::ExplicarSigef;
    pedido.explicacao = QStringLiteral(
        "Cole as mensagens de erro da conferência do SIGEF (ou anexe o print/PDF). O Zelvar explica cada erro em "
        "português e diz o que corrigir na planilha ou no desenho. As regras da conferência são fixas e continuam no "
        "Quarvel.");
    pedido.rotuloTexto = QStringLiteral("Mensagens do SIGEF:");
    abrirPedidoIa(host, pedido);
}

} // namespace Zelvar
