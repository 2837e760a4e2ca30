#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

#include "records/FichasDesenho.h"

class QuarvelDesenho;
class QuarvelHost;

// A request the service charges for is paid whatever becomes of the window
// that sent it, and the same content is paid once. Here: what a request is
// by its content, the answers to requests other than a document's reading
// kept in the drawing beside the wizard's paid readings, and the keeper of
// a window's paid requests, which outlives the window until their replies.
// Code in service/PedidosPagos.cpp.
namespace Zelvar {

struct LeituraDoDocumento;
struct Resposta;

// What a door says when it took an answer this drawing had paid for.
inline constexpr char kJaLidoNesteDesenho[] = "Já lido neste desenho: nada gasto.";

// The request by its content: its action, its data as sent (compact JSON)
// and its files by their bytes (impressaoDosArquivos), names and folders
// aside; lower-case hexadecimal of a SHA-256.
QString impressaoDoPedido(const QString& acao, const QJsonObject& dados, const QStringList& arquivos);

// An answer paid for: the service's "resultado" and what it charged for it
// (-1 when the reply did not say).
struct RespostaPaga
{
    QJsonObject resultado;
    int gasto = -1;

    bool vazia() const { return resultado.isEmpty(); }
};

// The drawing block of the wizard (kBlocoDoAssistente) keeps these answers
// under "respostasPagas": {impressaoDoPedido: {"resultado", "gasto"}}.
// Mistyped entries read as absent.
RespostaPaga respostaPagaDoBloco(const QJsonObject& bloco, const QString& impressao);
// The block with the answer kept under that fingerprint, beside those it
// holds. A failed reply, or one without a result, keeps nothing.
QJsonObject blocoComRespostaPaga(QJsonObject bloco, const QString& impressao, const Resposta& resposta);
// The same read from and written to a drawing, which may be null (nothing
// then is found or kept).
RespostaPaga respostaPaga(const QuarvelDesenho* desenho, const QString& impressao);
void guardarRespostaPaga(QuarvelDesenho* desenho, const QString& impressao, const Resposta& resposta);
// A document's reading of those files kept with the drawing's paid readings
// (the wizard's block), where the wizard and the record cards' dialog look
// for it; a null drawing keeps nothing.
void guardarLeituraPaga(QuarvelDesenho* desenho, const QStringList& arquivos, const LeituraDoDocumento& leitura);

// The drawing a paid request was sent for, as it is when the reply comes:
// the host's open drawing while it is still that one (aindaODesenho), else
// null, for an answer is never kept in another drawing.
QuarvelDesenho* desenhoDoPedido(QuarvelHost* host, DesenhoDaJanela& origem);

// The paid requests of one window. While the window lives the keeper is its
// child, so its requests are the window's too; when the window goes
// (soltar, from its destructor) the keeper stays, under the host's main
// window, with the requests still on their way, and goes after the last
// reply, so every reply the service may have charged for reaches its
// callback, which keeps it before it looks for the window. Only the host
// going takes them with it: the callbacks may hold the host.
class PedidosPagos : public QObject
{
public:
    explicit PedidosPagos(QObject* janela);

    // pedirAoServidor with this keeper as the owner; the request counts as on
    // its way until its callback ran.
    void pedir(QuarvelHost* host, const QString& acao, const QString& imovel, const QJsonObject& dados,
               const QStringList& arquivos, std::function<void(const Resposta&)> callback);
    int aCaminho() const { return pendentes; }
    // The window goes: the keeper leaves it for dono (the host's main
    // window), and is deleted at once when no request is on its way, else
    // after the last reply.
    void soltar(QObject* dono);

private:
    void respondido();

    int pendentes = 0;
    bool solto = false;
};

} // namespace Zelvar
