#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include "service/IaProtocolo.h"
#include "wizard/ZelvarMaisJanelaInterno.h"

// The automatic identification: a listed document nobody labelled goes alone
// to the service, which says what it is and reads it; the document is then
// placed afresh by its new kind.
namespace Zelvar {

namespace {

// An unlabelled document longer than this is no single identity or certificate.
constexpr int kPaginasParaIdentificar = 4;

} // namespace

bool ZelvarMaisJanela::lerAuto(const QString& caminho)
{
    const DocTriagem* d = doc(caminho);
    if (!d || d->situacao != SituacaoDoDoc::Nova)
        return false;
    const int paginas = paginasDoArquivo(caminho);
    if (paginas > kPaginasParaIdentificar) {
        identificarGrande(caminho, paginas);
        return false;
    }
    estado->setText(QStringLiteral("Identificando e lendo “%1”...").arg(QFileInfo(caminho).fileName().toHtmlEscaped()));
    botaoLer->setEnabled(false);
    return enviar(Acao::Ler, dadosDaIdentificacao(proprietarios), {caminho},
                  [caminho](ZelvarMaisJanela* j, const Resposta& r) { j->responderAuto(caminho, r); });
}

void ZelvarMaisJanela::responderAuto(const QString& caminho, const Resposta& r)
{
    // Paid for even when the document left the list meanwhile.
    if (r.ok && r.gasto > 0)
        gastoRodada += r.gasto;
    DocTriagem* d = doc(caminho);
    if (!d) {
        seguir(&ZelvarMaisJanela::proximo);
        return;
    }
    if (!r.ok) {
        // Left unread: the next run sends it again.
        alertas << QStringLiteral("%1: %2").arg(QFileInfo(caminho).fileName(), r.erro).toHtmlEscaped();
        seguir(&ZelvarMaisJanela::proximo);
        return;
    }
    guardarLeituraPaga(pagas, {caminho}, r.resultado, impressao());
    d->resultado = r.resultado;
    d->situacao = SituacaoDoDoc::Lida;
    d->tipo = tipoIdentificado(r.resultado.value(QStringLiteral("tipo")).toString(), proprietarios,
                               paginasDoArquivo(caminho));
    // Placed afresh by its new kind.
    d->destino = Destino();
    d->manual = false;
    redistribuir();
    for (Cartao& c : cartoes)
        montarVagas(c);
    montar();
    seguir(&ZelvarMaisJanela::proximo);
}

} // namespace Zelvar
