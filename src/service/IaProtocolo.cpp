/*
 * Turns requests to the online service into JSON and its replies back into a Resposta, without
 * sending anything itself. montarPedido encodes the files and lets levaIdentidade decide whether
 * the installation is named. On the way back lerResposta reads the credit block first and only
 * then tells an unreadable body, an accepted request and a refusal apart, so a refusal can still
 * carry the balance. The functions share no state beyond the constant action names and need no
 * order of calls.
 */
#include "service/IaProtocolo.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include "budget/TextosBr.h"
#include "storage/pasta/ValoresJson.h"

namespace Zelvar {

namespace Acao {
// A const at namespace scope is private to its source by default; the extern declarations in the
// included header are what let other sources link to these.
const QString Ler = QStringLiteral("ler");
const QString Devolutiva = QStringLiteral("devolutiva");
const QString ExplicarSigef = QStringLiteral("explicar_sigef");
const QString LancesMatricula = QStringLiteral("lances_matricula");
const QString EstudoReconstituicao = QStringLiteral("estudo_reconstituicao");
const QString TextoProposta = QStringLiteral("texto_proposta");
const QString VizinhosCitados = QStringLiteral("vizinhos_citados");
const QString Contribuir = QStringLiteral("contribuir");
const QString Exigencias = QStringLiteral("exigencias");
const QString Simular = QStringLiteral("simular");
const QString Creditos = QStringLiteral("creditos");
} // namespace Acao

namespace {

// The credit block's counters. "disponivel" and "franquiaMes" are the
// service's newer names for the balance and the allowance: when the balance
// comes under the new name it wins, and so does the allowance beside it.
void lerCreditos(const QJsonObject& bloco, Resposta* r)
{
    r->temCreditos = true;
    r->plano = inteiroDe(bloco.value(QStringLiteral("plano")), -1);
    r->usados = inteiroDe(bloco.value(QStringLiteral("usados")), -1);
    r->restantes = inteiroDe(bloco.value(QStringLiteral("restantes")), -1);
    // The older counters are read first so that they stand when the newer names are absent:
    // "restantes" 10 beside "disponivel" 7, without "franquiaMes", gives 7 left and leaves the
    // plan as read above.
    if (bloco.contains(QStringLiteral("disponivel"))) {
        r->restantes = inteiroDe(bloco.value(QStringLiteral("disponivel")), 0);
        r->plano = inteiroDe(bloco.value(QStringLiteral("franquiaMes")), r->plano);
    }
    r->sobra = inteiroDe(bloco.value(QStringLiteral("sobra")), 0);
    r->pacotes = inteiroDe(bloco.value(QStringLiteral("pacotes")), 0);
    r->gasto = inteiroDe(bloco.value(QStringLiteral("gasto")), -1);
    r->sobraAte = textoDe(bloco, QStringLiteral("sobraAte"));
}

// Used by lerResposta when a refusal brings no text of its own; 402 is HTTP's Payment Required,
// hence the message about tokens.
QString erroSemTexto(int status)
{
    if (status == 402)
        return QStringLiteral("QuarvelTokens insuficientes");
    return QStringLiteral("o servidor recusou o pedido (HTTP %1)").arg(status);
}

} // namespace

// Works by exclusion: an action added to Acao names the installation unless it is excluded here
// too.
bool levaIdentidade(const QString& acao)
{
    return acao != Acao::Contribuir && acao != Acao::Exigencias;
}

QJsonObject montarPedido(const QString& acao, const QJsonObject& identidade, const QString& imovel,
                         const QJsonObject& dados, const std::vector<ArquivoEnvio>& arquivos)
{
    QJsonArray lista;
    // Base64 writes four characters for every three bytes, so a 3 MB file becomes about 4 MB of
    // text, all held in memory.
    for (const ArquivoEnvio& a : arquivos)
        lista.append(QJsonObject{{QStringLiteral("nome"), a.nome},
                                 {QStringLiteral("mime"), a.mime},
                                 {QStringLiteral("base64"), QString::fromLatin1(a.conteudo.toBase64())}});
    QJsonObject pedido{{QStringLiteral("acao"), acao},
                       {QStringLiteral("imovel"), imovel},
                       {QStringLiteral("versao"), QStringLiteral("1.0")},
                       {QStringLiteral("dados"), dados},
                       {QStringLiteral("arquivos"), lista}};
    if (levaIdentidade(acao)) {
        pedido.insert(QStringLiteral("id"), textoDe(identidade, QStringLiteral("id")));
        pedido.insert(QStringLiteral("computador"), textoDe(identidade, QStringLiteral("computador")));
    }
    return pedido;
}

Resposta lerResposta(const QByteArray& corpo, int status)
{
    Resposta r;
    QJsonParseError falha;
    const QJsonDocument doc = QJsonDocument::fromJson(corpo, &falha);
    const QJsonObject o = doc.object();

    const QJsonValue creditos = o.value(QStringLiteral("creditos"));
    if (creditos.isObject() && !creditos.toObject().isEmpty())
        lerCreditos(creditos.toObject(), &r);

    if (falha.error != QJsonParseError::NoError || !doc.isObject()) {
        // An HTML error page under status 502 gives the first text; status 0 with an empty body
        // gives the second.
        r.erro = status != 0 ? QStringLiteral("resposta inválida do servidor (HTTP %1)").arg(status)
                             : QStringLiteral("sem conexão com o servidor do Zelvar");
        return r;
    }
    // Compared with a JSON boolean, so an "ok" of 1 or "true" as text does not pass. An accepted
    // reply without "resultado" still counts as ok, with an empty result.
    if (status < 400 && o.value(QStringLiteral("ok")) == QJsonValue(true)) {
        r.ok = true;
        r.resultado = o.value(QStringLiteral("resultado")).toObject();
        return r;
    }
    // Also reached by "ok" true under status 400 or above. A refusal under 200 without text ends
    // up as the HTTP 200 message.
    r.erro = textoDe(o, QStringLiteral("erro"));
    if (r.erro.isEmpty())
        r.erro = erroSemTexto(status);
    return r;
}

QString mimeDoArquivo(const QString& caminho)
{
    const QString sufixo = QFileInfo(caminho).suffix().toLower();
    if (sufixo == QLatin1String("pdf"))
        return QStringLiteral("application/pdf");
    if (sufixo == QLatin1String("jpg") || sufixo == QLatin1String("jpeg"))
        return QStringLiteral("image/jpeg");
    if (sufixo == QLatin1String("png"))
        return QStringLiteral("image/png");
    if (sufixo == QLatin1String("webp"))
        return QStringLiteral("image/webp");
    if (sufixo == QLatin1String("gif"))
        return QStringLiteral("image/gif");
    if (sufixo == QLatin1String("txt"))
        return QStringLiteral("text/plain");
    return QStringLiteral("application/octet-stream");
}

QString textoQuarvelTokens(int n)
{
    return localeBr().toString(n);
}

} // namespace Zelvar
