#pragma once

// Rules of the wizard's reading (wizard/leitura/MotorDeLeitura.cpp,
// wizard/leitura/SimulacaoDoMotor.cpp and wizard/ZelvarMaisCartoes.cpp): what
// a run sends, what it costs, what the requests say and how a reply is
// applied. Code in records/assistente/MaisLeitura.cpp.

#include <QJsonObject>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "records/assistente/MaisEstado.h"
#include "records/assistente/MaisRegras.h"

namespace Zelvar {

// The "tipo" of an automatic identification's request: "auto".
extern const QString kTipoDaIdentificacao;
// A slot a reading run sends: it holds files and is not read, or podeLer
// lets it be read with them.
bool vaiSerLida(const Vaga& vaga, const Impressao& impressao);
// (card key, slot key) of every slot vaiSerLida: first the unread slots with
// files, then the read ones whose files changed, each in card and slot order.
// planoDaRodada makes the run's plan from it.
std::vector<QPair<QString, QString>> filaDeLeitura(const std::vector<Cartao>& cartoes, const Impressao& impressao);
// The files of the listed documents the service is to identify (kind
// "auto", no status yet), in list order: the run sends them after the slots.
QStringList documentosAIdentificar(const std::vector<DocTriagem>& docs);

// One slot's reading a run sends: its files as they are and their fingerprint.
struct PassoDaLeitura
{
    QString cartao;
    QString vaga;
    QStringList arquivos;
    QString impressao;
    // The slot was read with other files and this reading spends its one
    // exchange (registrarLeitura counts it); a reading that was another's
    // or the register's spends none.
    bool troca = false;
};
// What a run sends, planned at its start (and counted by the header and the
// simulation): the slots of filaDeLeitura, each set of files once, then
// documentosAIdentificar.
struct PlanoDaRodada
{
    std::vector<PassoDaLeitura> vagas;
    QStringList identificar;
};
PlanoDaRodada planoDaRodada(const std::vector<Cartao>& cartoes, const std::vector<DocTriagem>& docs,
                            const Impressao& impressao);
// Once that plan is through: the slots the run sent (enviados) that now hold
// files not sent yet (a reply gave them their own document), queued again.
// Other slots a reply opened wait for the next run.
std::vector<PassoDaLeitura> vagasDeNovoNaRodada(const std::vector<Cartao>& cartoes, const Impressao& impressao,
                                                const std::vector<PassoDaLeitura>& enviados);
// The step of a planned slot as the slot is now: none when an earlier reply
// of the run emptied or read it, or its files were already sent in this run.
std::optional<PassoDaLeitura> passoDaVaga(const Cartao& cartao, const Vaga& vaga, const Impressao& impressao,
                                          const std::vector<PassoDaLeitura>& enviados);
// The key under which a simulation keeps the price of identifying a file.
QString chaveDaIdentificacao(const QString& arquivo);
// The "dados" of a slot's "ler" request.
QJsonObject dadosDaLeitura(const Cartao& cartao, const Vaga& vaga, bool proprietarios);
// docLidoDaLeitura, with the names of a deed slot's holders joined by "; "
// into "proprietarios" when the reading names any.
DocLido docLidoDaVaga(const QString& cartao, int titular, bool conjuge, TipoVaga tipoVaga,
                      const LeituraDoDocumento& leitura, const QStringList& arquivos);

// A slot's reading as it arrived, or as it was paid for before, of the
// files and fingerprint sent (the keeper of paid requests kept it in the
// drawing as it came). A reading of the slot's kind, person and deed
// (leituraCabeNaVaga) is registered (registrarLeitura: a changed reading
// spends the exchange) and applied (aplicarLeituraNaVaga), the card's slots
// rebuilt, the listed documents of those files read with it. One that is
// not the slot's:
// - on a slot read with its own document, changes nothing of the slot,
//   spends nothing of its exchange, and puts back the documents it was read
//   with; the files read leave it, to be placed by what they are;
// - on any other slot, is registered as another's (the slot red, no
//   exchange spent), so the document can leave it for its own slot.
// The documents of those files take the kind read. The reading for the
// record cards, when it was the slot's.
std::optional<DocLido> aplicarLeituraDaVaga(Cartao& cartao, Vaga& vaga, std::vector<DocTriagem>& docs,
                                            const QStringList& arquivos, const QString& impressaoEnviada,
                                            const LeituraDoDocumento& leitura, const Impressao& impressao);
// An identification's reading of a listed document of that many pages: the
// document read, of the kind read (tipoIdentificado) and placed afresh, the
// user's placing dropped. A reading that brought nothing says nothing of
// what the document is: its kind and place stay as they were.
void aplicarIdentificacao(DocTriagem& doc, const LeituraDoDocumento& leitura, int paginas, bool proprietarios);

// The status line of a reading run that ended without alerts: what it spent
// (gastoEscrito, already written with its digit grouping) and, when any
// reading brought nothing, how many brought data (comDados) and how many
// nothing (semNada). A run in which nothing was read is never "pronta".
QString textoDoFimDaLeitura(const QString& gastoEscrito, int comDados, int semNada, bool proprietarios);

// A simulated cost stands for a box while it holds the very files that were
// priced, in any order; other files cost what they cost.
bool simulacaoVale(const QStringList& arquivos, const QStringList& precificados);

// The prices the service gave a simulation, by slot key (or
// chaveDaIdentificacao of a document to identify), and the files each price
// was for.
struct Simulacao
{
    QMap<QString, int> tokens;
    QMap<QString, QStringList> arquivos;
};
// What one reading of those files as that kind costs wherever the wizard
// shows it (a slot's box, the rows of its documents, the header's sum, the
// simulation's total): the simulated price of a slot of that kind that
// holds these very files, or of identifying that one file, else the
// estimate. One sum, so the header never adds estimates while the boxes show
// simulated prices.
int custoDaLeitura(const std::vector<Cartao>& cartoes, const Simulacao& simulacao, const QString& tipo,
                   const QStringList& arquivos, const EstimativaDaLeitura& estimativa);

// The "dados" of a "simular" request: exactly "tipo" (the kind the reading
// would send) and "papel".
QJsonObject dadosDaSimulacao(const QString& tipo, bool proprietarios);
// The "dados" of an automatic identification: exactly "tipo" "auto", "papel"
// and "paginasMax" 4.
QJsonObject dadosDaIdentificacao(bool proprietarios);
// The kind a listed document takes from the kind the identification read:
// one of tiposTriagem, else Auto, in its form in the window (formaNaJanela).
TipoDeDocumento tipoIdentificado(const QString& tipoLido, bool proprietarios, int paginas);
// A kind in its form in the window: in the neighbours window a deed of at
// most 3 pages is the final excerpt, whichever box it was read on and
// whatever kind the other window handed it over with; any other kind as it is.
TipoDeDocumento formaNaJanela(TipoDeDocumento tipo, bool proprietarios, int paginas);

} // namespace Zelvar
