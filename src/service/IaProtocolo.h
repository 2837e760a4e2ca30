#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "recebidos/porta/Limites.h"

// The module's side of the online service: the action names every request
// carries, the request and reply of one exchange and the local estimate of
// what a reading costs. The client that sends the requests is
// service/IaCliente.h. Each section names the source that implements it.
namespace Zelvar {

// ---- Actions, request and reply: service/IaProtocolo.cpp ----

// The service's action names; one shared instance each, built when the
// library is loaded.
namespace Acao {
extern const QString Ler;                  // "ler": AI reading of a document
extern const QString Devolutiva;           // "devolutiva": reading of a return note
extern const QString ExplicarSigef;        // "explicar_sigef"
extern const QString LancesMatricula;      // "lances_matricula"
extern const QString EstudoReconstituicao; // "estudo_reconstituicao"
extern const QString TextoProposta;        // "texto_proposta": no operation sends it
extern const QString VizinhosCitados;      // "vizinhos_citados": no operation sends it
extern const QString Contribuir;           // "contribuir": to the collective bank
extern const QString Exigencias;           // "exigencias": collective bank by office
extern const QString Simular;              // "simular": cost simulation, spends nothing
extern const QString Creditos;             // "creditos": credit balance
} // namespace Acao

// One file attached to a request.
struct ArquivoEnvio
{
    QString nome;        // the file's name without its folder
    QString mime;        // from mimeDoArquivo
    QByteArray conteudo; // the whole file
};

// The outcome of one request as the caller sees it.
struct Resposta
{
    bool ok = false;          // the service accepted the request and returned a result
    QString erro;             // Portuguese text ready to show; empty when ok
    int plano = -1;           // the plan's monthly allowance; -1 when not given
    int usados = -1;          // tokens used, as reported; -1 when not given
    int restantes = -1;       // tokens still available; -1 when not given
    int sobra = 0;            // leftover tokens, as reported
    int pacotes = 0;          // extra token packages, as reported
    int gasto = -1;           // tokens this request spent; -1 when not said
    QString sobraAte;         // date text that goes with the leftover
    bool temCreditos = false; // the reply carried a non-empty credit block
    QJsonObject resultado;    // the action's result when ok
};

// Whether a request of acao names the installation ("id" and "computador").
// The collective bank's two actions do not: "contribuir" gives requirements
// anonymously and "exigencias" asks what an office requires, free of
// charge; with the installation named, the service would learn which
// offices each installation deals with and could tie each contribution to
// the notes read from the same computer. Every other action is paid for or
// tells the balance, and names it.
bool levaIdentidade(const QString& acao);

// The request object: "acao", the identity's "id" and "computador" (as text;
// missing or not text gives "") when levaIdentidade(acao), "imovel",
// "versao" "1.0", "dados" and "arquivos" ({"nome", "mime", "base64"} per
// file, in order).
QJsonObject montarPedido(const QString& acao, const QJsonObject& identidade, const QString& imovel,
                         const QJsonObject& dados, const std::vector<ArquivoEnvio>& arquivos);

// The reply body and HTTP status (0 when the transfer produced none) as a
// Resposta: success only for a JSON object whose "ok" is the value true
// under status 400; the credit block read on success and failure alike.
Resposta lerResposta(const QByteArray& corpo, int status);

// MIME type by the file name's last suffix, case ignored;
// "application/octet-stream" for any other.
QString mimeDoArquivo(const QString& caminho);

// A token amount as Brazilian integer text: 2500 gives "2.500".
QString textoQuarvelTokens(int n);

// The largest file a request may carry is kTamanhoMaximoDoArquivo
// (recebidos/porta/Limites.h).

// ---- The local estimate of a reading's cost: service/IaEstimativa.cpp ----

// QuarvelTokens one reading of kind tipo ("matricula", "identidade", ...)
// will cost, estimated here without asking the service: the first four
// files counted by pages (PDF) or as one image each, plus the kind's base,
// brought up to the next whole token. contarPaginas gives a PDF's pages
// (a window's counts, kept from the judge's verdicts when its files were
// received); 0 when they are not known, and the PDF is priced by its size.
int estimarQuarvelTokens(const QString& tipo, const QStringList& arquivos,
                         const std::function<int(const QString&)>& contarPaginas);

} // namespace Zelvar
