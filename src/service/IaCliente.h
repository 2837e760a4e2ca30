#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "formats/Recusa.h"
#include "service/IaProtocolo.h"

class QObject;
class QuarvelHost;

// The one client every tool sends its requests through (service/IaCliente.cpp):
// the exchange with the service, its address and patience, and the
// QuarvelTokens line the menu and the windows show.
namespace Zelvar {

struct ArquivoRecebido; // recebidos/DocumentoNoArquivo.h

// The number the module reports to the host as its product, and passes
// wherever the host asks which product is calling.
inline constexpr int kProdutoZelvar = 8;

// The largest reply body taken: 16 MiB. The service's replies are JSON texts
// of a few hundred kB; a longer one comes from a broken or hostile server.
inline constexpr qint64 kTamanhoMaximoDaResposta = 16 * 1024 * 1024;

// What a reply is asked to hold unread at most before Qt's HTTP thread
// stops taking bytes from the connection, so that a server sending without
// end is read only as fast as the client takes its body; the cap below is
// kept by the client itself.
inline constexpr qint64 kBufferDaResposta = 1024 * 1024;

// Sends one request to the service and calls callback exactly once with its
// outcome, on the user-interface thread. A file that the file system
// already refuses (gone, no regular file, unreadable: "não foi possível
// abrir x.pdf: o arquivo não existe mais") or that is larger than 12 MB,
// and an address that would send the files unencrypted to another
// computer, are answered before the call returns and nothing is sent,
// nothing opened. A file that holds no document (receberArquivos, whose
// text naming the file and why is the answer) is answered from the event
// loop, once its door read and judged it or knew it unchanged, never when
// pai was destroyed meanwhile. What is sent is each file's private copy, the
// bytes that were judged: the path is not opened again. The
// network objects are children of pai: when pai is destroyed
// before the reply, the callback is never called. A reply with a credit
// block stores its balance in the settings before the callback runs; a
// request the service may have charged for without a reply that says what
// the account holds (the connection closed or cut, no answer in time, a
// body that is not its JSON, a server error, pai destroyed while waiting)
// leaves the balance unknown there, never the figure from before the
// charge. A
// reply body longer than kTamanhoMaximoDaResposta (announced, or counted as
// it arrives) is abandoned at once and answered with an error, as is one
// whose connection broke before its end; neither stores a balance. The
// request goes out once to each address, on a connection of its own that
// nothing else uses, and again only to follow a 307 or 308 redirect to
// another address of the same origin: a connection closed before any reply
// ends it with an error, since the service may already have charged for it.
// A redirect to another origin (scheme, host or port), and any 301, 302 or
// 303, ends it with an error that says so: the documents go nowhere else.
void pedirAoServidor(QuarvelHost* host, const QString& acao, const QString& imovel, const QJsonObject& dados,
                     const QStringList& arquivos, QObject* pai, std::function<void(const Resposta&)> callback);
// The same with files already received at their door (receberArquivos):
// what is sent is each one's private copy, the bytes its door read, whatever
// its path holds by now; the first one refused answers with its refusal.
// Nothing is read for it but those copies.
void pedirComRecebidos(QuarvelHost* host, const QString& acao, const QString& imovel, const QJsonObject& dados,
                       const QList<ArquivoRecebido>& recebidos, QObject* pai,
                       std::function<void(const Resposta&)> callback);

// Why no request may go to that address, in the words the client answers
// with: an empty one, another scheme than https:// or http:// (or none, as
// "10.0.0.5:8080/v1"), no host, a port outside 1 to 65535, and a plain
// http:// address of another computer (over plain HTTP documents go only to
// this one: "localhost", a loopback address). Empty for an address a request
// can use. The settings refuse to store an address by the same rule.
QString recusaDoEndereco(const QString& endereco);
// The settings' address as typed, trimmed, by that rule: its field
// ("servidor") and the reason named by the field's label ("Endereço: … .");
// empty when a request can use it.
Recusa recusaDoServidor(const QString& digitado);

// The service address: QUARVEL_ZELVAR_SERVIDOR when set and not empty (as
// is), else the address of the settings.
QString servidor();
// The address QUARVEL_ZELVAR_SERVIDOR sets; empty when it is unset or empty.
QString servidorDoAmbiente();
// What the settings say beside their address while the environment
// overrides it: "Em uso: <address> (variável QUARVEL_ZELVAR_SERVIDOR); …";
// empty when nothing overrides it.
QString avisoDoServidorDoAmbiente();

// How long a transfer may go without moving any data before it is
// abandoned: 180 seconds. Tests shorten it with definirTempoSemDados.
inline constexpr int kTempoSemDadosPadraoMs = 180000;
int tempoSemDados();
void definirTempoSemDados(int ms);

// For the tests: the most body bytes the client took from one reply since
// zerarMaximoRetido. Never more than kTamanhoMaximoDaResposta, whatever the
// server sends and however late the event loop runs: the client takes no
// byte past the cap and abandons a reply that has one.
qint64 maximoRetido();
void zerarMaximoRetido();

// "QuarvelTokens: —" while no balance is stored, else the stored balance and
// how many small areas it reads (one per 230 tokens). Reads the settings
// each time; never asks the service.
QString textoCreditos();

} // namespace Zelvar
