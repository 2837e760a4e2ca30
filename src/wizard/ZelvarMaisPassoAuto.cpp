#include "wizard/ZelvarMaisJanelaInterno.h"

#include <QLabel>
#include <QPushButton>

#include "records/MaisAuto.h"

// The automatic face at work: after each action of the user it places the
// documents, identifies and reads what it can, and starts another run while
// something is left, at most six runs per action; then it is ready.
namespace Zelvar {

namespace {

// Runs one action of the user may start: a document that keeps failing is
// tried this often, and no more, until the user acts again.
constexpr int kRodadasPorAcao = 6;

} // namespace

void ZelvarMaisJanela::ligarFaceAutomatica()
{
    zonaAuto->aoReceber = [this](const QStringList& caminhos) { soltarNaFaceAutomatica(caminhos); };
    if (auto* mais = findChild<QPushButton*>(QStringLiteral("zelImportarMais")))
        connect(mais, &QPushButton::clicked, this, &ZelvarMaisJanela::arrastarMais);
    connect(botaoAbrirAuto, &QPushButton::clicked, this, [this] { inserir(true); });
    // What was spent and the balance share a row with three buttons.
    gastoAuto->setWordWrap(true);
    // Opening starts no run; documents kept from an earlier opening that
    // need nothing more are ready to insert at once.
    pronto = !docs.empty() && pendentesDaFaceAutomatica(cartoes, docs, impressao()) == 0;
}

void ZelvarMaisJanela::passoAuto()
{
    if (lendo || encerrada)
        return;
    redistribuir();
    if (proprietarios && !cartoes.empty() && contarDonosPelasIdentidades(cartoes.front(), docs))
        quantidadePelasIdentidades = true;
    for (Cartao& c : cartoes)
        montarVagas(c);
    redistribuir();
    if (pendentesDaFaceAutomatica(cartoes, docs, impressao()) > 0 && rodadas < kRodadasPorAcao) {
        pronto = false;
        ++rodadas;
        montarAuto();
        // A run's end, after the replies or at once when every item was
        // refused before leaving, queues the next step.
        if (lerTudo())
            return;
    }
    pronto = true;
    montar();
}

void ZelvarMaisJanela::recomecarAuto()
{
    // Queued: the widget whose signal started it may be replaced by the rebuild.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (lendo || encerrada)
                return;
            rodadas = 0;
            pronto = false;
            passoAuto();
        },
        Qt::QueuedConnection);
}

void ZelvarMaisJanela::soltarNaFaceAutomatica(const QStringList& caminhos)
{
    if (lendo)
        return;
    deixadosAuto = textosDoQueFicouDeFora(adicionarDocs(caminhos), cores());
    recomecarAuto();
}

void ZelvarMaisJanela::arrastarMais()
{
    // The zone's own chooser, whose file comes back as a drop on it.
    if (!lendo)
        zonaAuto->escolherArquivo();
}

void ZelvarMaisJanela::escolherNaFaceAutomatica(const QString& caminho, const QString& destino)
{
    if (destino.isEmpty())
        return;
    if (DocTriagem* d = doc(caminho)) {
        d->destino = Destino::doTexto(destino);
        d->manual = true;
    }
    recomecarAuto();
}

} // namespace Zelvar
