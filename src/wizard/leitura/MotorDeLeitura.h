#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "records/Vagas.h"
#include "records/assistente/MaisEstado.h"
#include "records/assistente/MaisLeitura.h"
#include "records/assistente/MaisRegras.h"
#include "records/assistente/Triagem.h"

class QuarvelHost;

namespace Zelvar {
class PedidosPagos;
struct ArquivoRecebido;
struct CofreDasPagas;
} // namespace Zelvar

// The wizard's runs without a widget: the reading run and the cost
// simulation, one request at a time over the records the wizard holds, and
// the automatic face's runs one after another. Code in
// wizard/leitura/MotorDeLeitura.cpp (the reading and the identification),
// wizard/leitura/SimulacaoDoMotor.cpp and wizard/leitura/FaceAutomaticaDoMotor.cpp.
namespace Zelvar {

struct Resposta;

// The records every widget of the wizard is drawn from, as one value: the
// window holds them so, and the runs apply their replies to them.
struct RegistrosDoAssistente
{
    std::vector<Cartao> cartoes;
    std::vector<DocTriagem> docs;
    // What was read and is not yet in the record cards.
    std::vector<DocLido> leituras;
    // Simulated costs by slot key, and the files each was asked for.
    QMap<QString, int> simulado;
    QMap<QString, QStringList> arquivosSimulados;
    // The runs as the engineer's actions see them: lendo, a run under way
    // (changes are refused; nothing is sent for it); pronto, the automatic
    // face's runs ended (its insertion is offered).
    bool lendo = false;
    bool pronto = false;
    // The automatic owners' face counted the holders from the identities.
    bool quantidadePelasIdentidades = false;
};

// What a run needs of its wizard besides the records.
struct ContextoDaLeitura
{
    // The host whose drawing names the property of each request; may be null.
    QuarvelHost* host = nullptr;
    // The host's main window, under which the paid readings on their way
    // outlive the wizard (PedidosPagos); may be null.
    QObject* anfitriao = nullptr;
    bool proprietarios = false;
    // The automatic face: a run's end starts the next while something is
    // left, and in the owners' window an unlabelled document too long to be
    // identified is taken as the deed.
    bool automatica = false;
    // What the other window's table knows (distribuirDocumentos).
    OutraJanela daOutraJanela;
    // The files' fingerprint and a PDF's pages, as the wizard keeps them.
    Impressao impressao;
    std::function<int(const QString&)> paginas;
};

class MotorDeLeitura : public QObject
{
    Q_OBJECT

public:
    // Works on registros, which must outlive it; its requests are its children.
    MotorDeLeitura(RegistrosDoAssistente& registros, ContextoDaLeitura contexto, QObject* pai = nullptr);

    // "Ler com IA": the steps of planoDaRodada, one request at a time, each
    // reply applied before the next request leaves. Whether anything was
    // queued: a run then started, though it may have ended at once when
    // every item was refused before leaving.
    bool ler();
    // "Ler de novo" on a slot whose files' reading is paid for: a run of
    // that one slot, sent with its files and paid again, whatever reading is
    // kept for them. Whether it started: not while a run is under way.
    bool lerDeNovo(const QString& chaveCartao, const QString& chaveVaga);
    // "Simular custo": what each request a reading run would send costs
    // (the boxes, then the documents to identify); spends nothing. Whether
    // anything was queued.
    bool simular();
    // The automatic face after a user's action: its runs start again from
    // the first, at the next pass of the event loop.
    void recomecarAutomatica();
    // The wizard closed: no run starts, and a paid reply that comes later
    // is only kept with the drawing's paid readings, as every reply is.
    void encerrar();
    // A paid reading on its way, its files' check at their doors included
    // (it leaves once they answer): closing would leave it to come later.
    bool pagoACaminho() const;
    // The wizard goes: the paid readings on their way stay under the host's
    // main window until they come.
    void soltarPedidos();

    // A box just given files whose content was read and paid before (the
    // drawing's readings, or this computer's data folder) takes that reading
    // at once, as "Ler com IA" would, spending nothing: the price shown then
    // leaves it out. Whether it took one; never while a run is under way.
    bool usarLeituraGuardada(const QString& chaveCartao, const QString& chaveVaga);
    // Paid readings used (the drawing's, and this computer's of the contents
    // listed and not read), then every listed document placed on its slot.
    void redistribuir();
    // The paid readings as the drawing keeps them at this moment, whichever
    // window, dialog or opening paid for them: the wizard holds no copy of
    // its own, so a reading paid elsewhere while it was open counts here.
    LeiturasPagas pagasAgora() const;

    // The current run's alerts and what it spent; the automatic face's runs,
    // all their alerts and all they spent.
    const QStringList& alertas() const { return alertasDaRodada; }
    const int& gastoRodada() const { return gastoDaRodada; }
    // The current run's readings applied, fresh or paid for before: those
    // that brought a value (LeituraDoDocumento::trouxeValor) and the others.
    int comDados() const { return lidasComDados; }
    int semNada() const { return lidasSemNada; }
    const int& rodadas() const { return rodadasAutomaticas; }
    const QStringList& alertasTotais() const { return todosOsAlertas; }
    int gastoTotal() const { return gastoDasRodadas; }

signals:
    // A run started: lendo is set and the plan is queued.
    void rodadaComecou();
    // A request left; andamento says which, for the status line.
    void pedidoEnviado(const QString& andamento);
    // A reply or a step changed the records.
    void registrosMudaram();
    // The automatic face starts another run of its own.
    void rodadaAutomaticaComecou();
    // A reading run ended, with what it spent and its alerts (rich text).
    void leituraTerminada(int gasto, const QStringList& alertas);
    // A simulation ended, with its total and its alerts (rich text).
    void simulacaoTerminada(int total, const QStringList& alertas);

private:
    // A reply, with the files its request sent as their doors received them
    // (none for a simulation).
    using AoResponder = std::function<void(MotorDeLeitura*, const Resposta&, const QList<ArquivoRecebido>& enviados)>;

    std::pair<Cartao*, Vaga*> cartaoEVaga(const QString& chaveCartao, const QString& chaveVaga);
    DocTriagem* doc(const QString& caminho);

    // A reading run starts: lendo set, its counts cleared, said.
    void comecarRodada();
    // The next step of the reading run. enviarVaga, lerAuto: whether a
    // request is now outstanding.
    void proximo();
    bool enviarVaga(const PassoDaLeitura& planejado);
    // Sends the slot's step, the paid readings kept aside.
    bool enviarPasso(const Cartao& cartao, const Vaga& vaga, const PassoDaLeitura& passo);
    bool lerAuto(const QString& caminho);
    // A reading is paid for, kept with the drawing's paid readings whatever
    // became of its box, and outlives the wizard (pagos); a simulation spends
    // nothing and goes with it.
    bool enviar(const QString& acao, const QJsonObject& dadosDoPedido, const QStringList& arquivos,
                const AoResponder& aoResponder);
    // Where every reading is kept as it comes and every send looks first:
    // the paid readings of the drawing open now.
    CofreDasPagas cofre() const;
    void responderVaga(const PassoDaLeitura& passo, const Resposta& r, const QList<ArquivoRecebido>& enviados);
    // A slot's reading, as it arrived or as it was paid for before, applied
    // to the records and counted.
    void aplicarNaVaga(const PassoDaLeitura& passo, Cartao& cartao, Vaga& vaga, const LeituraDoDocumento& leitura);
    void contar(const LeituraDoDocumento& leitura);
    void responderAuto(const QString& caminho, const Resposta& r, const QList<ArquivoRecebido>& enviados);
    // The listed documents of the files a request sent (or refused), as
    // their doors received them: one still holding what was sent is listed
    // as it is now; one changed since it was listed or read (rewritten,
    // renamed over, gone, a pipe now) is marked so, as an opening marks it,
    // its row saying why. Why each changed, naming its file: a reply is
    // then applied to nothing, though kept by what was sent.
    QStringList marcarOsMudados(const QList<ArquivoRecebido>& enviados);
    // An identification's reading, as it arrived or as it was paid for
    // before, applied to its listed document, which is placed afresh.
    void aplicarNoDocumento(DocTriagem& d, const LeituraDoDocumento& leitura);
    // An unlabelled document too long to be identified: a whole deed in the
    // automatic owners' face, else set aside with an alert.
    void identificarGrande(const QString& caminho, int paginas);
    // The boxes the plan leaves out because another box of the run sends
    // the same content: each with the step that sends it.
    void notarGemeas(const PlanoDaRodada& plano);
    // Once every request of the run is answered: each of those boxes still
    // waiting takes the reading paid for that content (no second request);
    // one that did not end read with its files is named with why.
    void resolverGemeas();
    void resolverGemea(const PassoDaLeitura& gemea, const PassoDaLeitura& enviada);
    // After a reply: the next item, unless the reply came before its request
    // left (the sending loop takes it then).
    void seguir(void (MotorDeLeitura::*passo)());
    // A step changed the records: the cards' holders completed, and said.
    void aplicado();
    void terminarRodada();

    // The simulation's steps: wizard/leitura/SimulacaoDoMotor.cpp.
    void passoSimulacao();
    bool enviarSimulacao(const QString& chaveCartao, const QString& chaveVaga);
    bool simularIdentificacao(const QString& caminho);
    void precoSimulado(const QString& chave, const QStringList& arquivos, const Resposta& resposta);

    // The step between the automatic face's runs: wizard/leitura/FaceAutomaticaDoMotor.cpp.
    void passoAutomatico();

    RegistrosDoAssistente& registros;
    ContextoDaLeitura contexto;
    PedidosPagos* pagos;

    std::deque<PassoDaLeitura> filaVagas;         // what is left of planoDaRodada
    std::deque<QString> filaAuto;                 // the documents left to identify
    std::vector<PassoDaLeitura> enviadosNaRodada; // what this run sent: vagasDeNovoNaRodada's input
    // notarGemeas: a box of the same content as a step sent, and that step.
    std::vector<std::pair<PassoDaLeitura, PassoDaLeitura>> gemeas;
    std::deque<std::pair<QString, QString>> filaSimulacao;
    std::deque<QString> filaSimulacaoAuto;
    bool enviando = false;
    bool respondeuAoEnviar = false;
    int recebendoParaPagar = 0; // paid readings whose files' doors have not answered yet
    bool encerrado = false;

    QStringList alertasDaRodada;
    int gastoDaRodada = 0;
    int lidasComDados = 0;
    int lidasSemNada = 0;
    int simuladoNaRodada = 0;
    int rodadasAutomaticas = 0;
    QStringList todosOsAlertas;
    int gastoDasRodadas = 0;
};

} // namespace Zelvar
