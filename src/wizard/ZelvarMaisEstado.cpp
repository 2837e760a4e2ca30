#include "wizard/ZelvarMaisJanelaInterno.h"

#include "QuarvelDesenho.h"
#include "QuarvelHost.h"

// The wizard's state kept in the drawing's block "zelvarMais": saved at the
// window's save points, loaded when it opens. Without a drawing nothing is
// read or written.
namespace Zelvar {

namespace {

const QString kBloco = QStringLiteral("zelvarMais");

} // namespace

void ZelvarMaisJanela::salvarEstado()
{
    QuarvelDesenho* desenho = host ? host->desenhoAtual() : nullptr;
    if (!desenho)
        return;
    // The paid readings in the block stay as the keeper of paid requests wrote them.
    desenho->gravarDados(kBloco, blocoComEstado(desenho->lerDados(kBloco), assistente.cartoes, assistente.docs,
                                                pendentesDaOutra, assistente.leituras, proprietarios));
}

void ZelvarMaisJanela::carregarDocs()
{
    QuarvelDesenho* desenho = host ? host->desenhoAtual() : nullptr;
    if (!desenho)
        return;
    DocumentosGuardados guardados = documentosGuardados(desenho->lerDados(kBloco), assistente.cartoes, proprietarios);
    assistente.docs = std::move(guardados.docs);
    // Before any reading kept is applied or priced: a file changed on disk keeps none.
    marcarArquivosMudados(assistente.docs, assistente.cartoes, assistente.leituras);
    pendentesDaOutra = guardados.pendentesDaOutra;
    if (guardados.recebidos != 0)
        recebidos = guardados.recebidos;
    motor->redistribuir();
}

} // namespace Zelvar
