#include "wizard/ZelvarMaisJanelaInterno.h"

#include <QLabel>
#include <QPushButton>

#include "records/assistente/MaisAuto.h"

// The automatic face's handlers: after each action of the user (a drop, a
// file chosen, a row's choice) its runs start again (MotorDeLeitura).
namespace Zelvar {

void ZelvarMaisJanela::ligarFaceAutomatica()
{
    zonaAuto->aoReceber = [this](const QStringList& caminhos) { soltarNaFaceAutomatica(caminhos); };
    if (auto* mais = findChild<QPushButton*>(QStringLiteral("zelImportarMais")))
        connect(mais, &QPushButton::clicked, this, &ZelvarMaisJanela::arrastarMais);
    connect(botaoAbrirAuto, &QPushButton::clicked, this, [this] { inserir(true); });
    connect(motor, &MotorDeLeitura::rodadaAutomaticaComecou, this, &ZelvarMaisJanela::montarAuto);
    // What was spent and the balance share a row with three buttons.
    gastoAuto->setWordWrap(true);
    // Opening starts no run; documents kept from an earlier opening that
    // need nothing more are ready to insert at once.
    assistente.pronto =
        !assistente.docs.empty() && pendentesDaFaceAutomatica(assistente.cartoes, assistente.docs, impressao()) == 0;
}

void ZelvarMaisJanela::recomecarAuto()
{
    motor->recomecarAutomatica();
}

void ZelvarMaisJanela::soltarNaFaceAutomatica(const QStringList& caminhos)
{
    if (assistente.lendo)
        return;
    // Not ready to insert until the drop's files are checked and read.
    assistente.pronto = false;
    adicionarDocs(
        caminhos,
        [this](const ResumoDaAdicao& resumo) {
            deixadosAuto = textosDoQueFicouDeFora(resumo, cores());
            recomecarAuto();
        },
        zonaAuto->deixadosDaPasta);
}

void ZelvarMaisJanela::arrastarMais()
{
    // The zone's own chooser, whose file comes back as a drop on it.
    if (!assistente.lendo)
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
