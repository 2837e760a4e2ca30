#include "wizard/leitura/MotorDeLeitura.h"

#include "records/assistente/MaisAuto.h"

// The automatic face at work: after each action of the user it places the
// documents, identifies and reads what it can, and starts another run while
// something is left, at most six runs per action; then it is ready.
namespace Zelvar {

namespace {

// Runs one action of the user may start: a document that keeps failing is
// tried this often, and no more, until the user acts again.
constexpr int kRodadasPorAcao = 6;

} // namespace

void MotorDeLeitura::recomecarAutomatica()
{
    // Queued: the widget whose signal asked for it may be replaced by the
    // rebuild its change asks for.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (registros.lendo || encerrado)
                return;
            rodadasAutomaticas = 0;
            registros.pronto = false;
            passoAutomatico();
        },
        Qt::QueuedConnection);
}

void MotorDeLeitura::passoAutomatico()
{
    if (registros.lendo || encerrado)
        return;
    std::vector<Cartao>& cartoes = registros.cartoes;
    redistribuir();
    if (contexto.proprietarios && !cartoes.empty() && contarDonosPelasIdentidades(cartoes.front(), registros.docs))
        registros.quantidadePelasIdentidades = true;
    for (Cartao& c : cartoes)
        montarVagas(c);
    redistribuir();
    if (pendentesDaFaceAutomatica(cartoes, registros.docs, contexto.impressao) > 0
        && rodadasAutomaticas < kRodadasPorAcao) {
        registros.pronto = false;
        ++rodadasAutomaticas;
        emit rodadaAutomaticaComecou();
        // A run's end, after the replies or at once when every item was
        // refused before leaving, queues the next step.
        if (ler())
            return;
    }
    registros.pronto = true;
    aplicado();
}

} // namespace Zelvar
