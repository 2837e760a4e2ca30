#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

#include "recebidos/DocumentoNoArquivo.h"
#include "records/FichasDesenho.h"
#include "records/assistente/MaisEstado.h"

class QuarvelDesenho;
class QuarvelHost;

// A request the service charges for is paid whatever becomes of the window
// that sent it, and the same content is paid once. Here, for every door that
// pays: what a request is by its content, the one rule of which answers are
// worth keeping, the stores the answers are kept in (each where the drawing
// or the data folder keeps it), and the keeper of a window's paid requests,
// which keeps each answer in the drawing that asked and outlives the window
// until their replies. The one question a door asks before paying again is
// the window kit's (usarOuLerDeNovo). Code in service/PedidosPagos.cpp.
namespace Zelvar {

struct Resposta;

// What a door says when it took an answer this drawing had paid for.
inline constexpr char kJaLidoNesteDesenho[] = "Já lido neste desenho: nada gasto.";

// The request by what the service reads: its action, its data as read
// (compact JSON) and its files by the content their doors read
// (impressaoDosArquivos, the one identity of a file's content, without
// reading any file again), names and folders aside; lower-case hexadecimal
// of a SHA-256. A document reading ("ler") is read by its kind ("tipo") and
// files alone, whichever window, box, person or fields asked it; any other
// action by its whole data, under which its answers are kept.
QString impressaoDoPedido(const QString& acao, const QJsonObject& dados, const QList<ArquivoRecebido>& arquivos);

// The kinds of answer a door pays for, each with its own measure of having
// brought something.
enum class TipoDaResposta {
    LeituraDeDocumento, // an identity document or deed read: at least one value
    LeituraDeNota,      // a return note read: at least one requirement
    LancesDaMatricula,  // a deed's description read: at least one course
    Texto,              // a text answer: a text
};

// Whether a result of that kind brought something.
bool trouxeAlgo(TipoDaResposta tipo, const QJsonObject& resultado);
// The one rule of what is kept as paid: a successful reply whose result
// brought something. A failed reply is never kept, whatever it carries.
bool guardarComoPaga(TipoDaResposta tipo, const Resposta& resposta);

// An answer paid for: the service's "resultado" and what it charged for it
// (-1 when the reply did not say).
struct RespostaPaga
{
    QJsonObject resultado;
    int gasto = -1;

    bool vazia() const { return resultado.isEmpty(); }
};

// The drawing block of the wizard (kBlocoDoAssistente) keeps text and deed
// answers under "respostasPagas": {impressaoDoPedido: {"resultado",
// "gasto"}}. Mistyped entries read as absent.
RespostaPaga respostaPagaDoBloco(const QJsonObject& bloco, const QString& impressao);
// The block with the answer kept under that fingerprint, beside those it
// holds; an empty answer or fingerprint keeps nothing.
QJsonObject blocoComRespostaPaga(QJsonObject bloco, const QString& impressao, const RespostaPaga& paga);
// The drawing a paid request was sent for, as it is when the reply comes:
// the host's open drawing while it is still that one (aindaODesenho), else
// null, for an answer is never kept in another drawing.
QuarvelDesenho* desenhoDoPedido(QuarvelHost* host, DesenhoDaJanela& origem);

// Where a door keeps its paid answers, read and written under a content's
// fingerprint: the drawing's text and deed answers, the drawing's document
// readings, or the return notes' readings in the data folder.
struct CofreDasPagas
{
    TipoDaResposta tipo = TipoDaResposta::Texto;
    std::function<RespostaPaga(const QString& impressao)> ler;
    // Why the answer could not be kept; empty when it was.
    std::function<QString(const QString& impressao, const RespostaPaga& paga)> gravar;
    // The fingerprints of content a result brought, under which it is kept
    // too: the text a note's reading brought is that reading's content.
    std::function<QStringList(const QJsonObject& resultado)> trazidas;

    // The answer kept for that content, when it brought something: one an
    // earlier version kept that brought nothing is none.
    RespostaPaga paga(const QString& impressao) const;
    // Keeps the reply under each fingerprint, and those of what it brought
    // (trazidas), when the rule keeps it; why it could not be kept, empty
    // when kept or nothing to keep.
    QString guardar(const QStringList& impressoes, const Resposta& resposta) const;
};

// The answers of that kind in the block of the drawing that asked (origem):
// read and written only while it is the host's open drawing.
CofreDasPagas cofreDoDesenho(QuarvelHost* host, const DesenhoDaJanela& origem, TipoDaResposta tipo);
// The document readings of the drawing that asked, with the wizard's
// ("leiturasPagas"), each under its file's impressaoDosArquivos; and of
// this computer's data folder (storage/LeiturasDosDocumentos.h), where each
// is kept first, whatever became of the drawing, and found when the
// drawing holds none.
CofreDasPagas cofreDasLeituras(QuarvelHost* host, const DesenhoDaJanela& origem);
// All the document readings that store holds now, whichever window or
// opening paid for them: what the wizard places its listed documents by.
// No window keeps a copy of its own, so a reading paid in one window while
// another was open is the other's too.
LeiturasPagas leiturasPagasDoDesenho(QuarvelHost* host, const DesenhoDaJanela& origem);
// The same, with the reading this computer's data folder keeps of each of
// those contents the drawing holds none of (one that brought something):
// a content paid once here is not priced or paid again, whichever drawing
// paid it.
LeiturasPagas leiturasPagasDosConteudos(QuarvelHost* host, const DesenhoDaJanela& origem,
                                        const QStringList& impressoes);
// The fingerprints a reading of those received files is kept under, taken
// from what their doors read and the request sends, never from their paths
// (which may hold other bytes by now): each file's content and, when there
// are several and each was read, the list's (impressaoDosConteudos). None
// for a file refused or not read.
QStringList impressoesDosRecebidos(const QList<ArquivoRecebido>& arquivos);
// The return notes' readings of the data folder (storage/LeiturasDasNotas.h).
CofreDasPagas cofreDasNotas();

// The paid requests of one window. While the window lives the keeper is its
// child; when the window goes (soltar, from its destructor) the keeper
// stays, under the host's main window, and goes after the last reply, so
// every reply the service may have charged for reaches its callback, which
// keeps it before it looks for the window. One content is one request
// while it is on its way in the host, whichever windows ask it: the host
// keeps the requests on their way by content (under its main window), and
// every keeper that asked one hears its one reply. Only the host going
// takes them with it: the callbacks may hold the host.
class PedidosPagos : public QObject
{
public:
    // anfitriao: the host's main window, which keeps the requests on their
    // way and the keeper of a window that went; without one (no host) only
    // this keeper's own requests are joined.
    PedidosPagos(QObject* janela, QObject* anfitriao);

    // pedirComRecebidos, unless a request of the same content
    // (impressaoDoPedido) is on its way in the host, from this window or
    // another: that one is joined, nothing is sent, and the callback runs
    // once with its reply. The files are those a door received: what their
    // paths hold by now is never read.
    // The request counts as on its way until its callback ran; a keeper
    // gone meanwhile (with the host) hears nothing.
    void pedir(QuarvelHost* host, const QString& acao, const QString& imovel, const QJsonObject& dados,
               const QList<ArquivoRecebido>& arquivos, std::function<void(const Resposta&)> callback);
    // The same, the reply kept first in cofre under each fingerprint
    // (guardar), whatever became of the window; the callback is told why it
    // could not be kept (empty when kept or nothing to keep).
    void pedirEGuardar(QuarvelHost* host, const QString& acao, const QString& imovel, const QJsonObject& dados,
                       const QList<ArquivoRecebido>& arquivos, const CofreDasPagas& cofre,
                       const QStringList& impressoes,
                       std::function<void(const Resposta&, const QString& naoGuardou)> callback);
    int aCaminho() const { return pendentes; }
    // The window goes: the keeper leaves it for the host's main window, and
    // is deleted at once when no request is on its way, else after the last
    // reply.
    void soltar();

private:
    void respondido();

    QObject* anfitriao;
    int pendentes = 0;
    bool solto = false;
};

} // namespace Zelvar
