#include "service/PedidosPagos.h"

#include <QJsonDocument>

#include "QuarvelDesenho.h"
#include "QuarvelHost.h"
#include "formats/Sha256.h"
#include "records/Vagas.h"
#include "records/assistente/LeituraDoDocumento.h"
#include "records/assistente/MaisEstado.h"
#include "service/IaCliente.h"
#include "service/IaProtocolo.h"

namespace Zelvar {

namespace {

const QString kRespostasPagas = QStringLiteral("respostasPagas");

void somar(Sha256& sha, const QByteArray& parte)
{
    // Each part framed by its length, so that no two requests run together
    // into the same bytes.
    const QByteArray tamanho = QByteArray::number(parte.size()) + ':';
    sha.adicionar(tamanho.constData(), tamanho.size());
    sha.adicionar(parte.constData(), parte.size());
}

} // namespace

QString impressaoDoPedido(const QString& acao, const QJsonObject& dados, const QStringList& arquivos)
{
    Sha256 sha;
    somar(sha, acao.toUtf8());
    somar(sha, QJsonDocument(dados).toJson(QJsonDocument::Compact));
    somar(sha, arquivos.isEmpty() ? QByteArray() : impressaoDosArquivos(arquivos).toLatin1());
    return QString::fromLatin1(sha.resultado().toHex());
}

RespostaPaga respostaPagaDoBloco(const QJsonObject& bloco, const QString& impressao)
{
    const QJsonObject guardada = bloco.value(kRespostasPagas).toObject().value(impressao).toObject();
    RespostaPaga paga;
    paga.resultado = guardada.value(QLatin1String("resultado")).toObject();
    paga.gasto = guardada.value(QLatin1String("gasto")).toInt(-1);
    return paga;
}

QJsonObject blocoComRespostaPaga(QJsonObject bloco, const QString& impressao, const Resposta& resposta)
{
    if (!resposta.ok || resposta.resultado.isEmpty() || impressao.isEmpty())
        return bloco;
    QJsonObject guardadas = bloco.value(kRespostasPagas).toObject();
    guardadas.insert(impressao, QJsonObject{{QStringLiteral("resultado"), resposta.resultado},
                                            {QStringLiteral("gasto"), resposta.gasto}});
    bloco.insert(kRespostasPagas, guardadas);
    return bloco;
}

RespostaPaga respostaPaga(const QuarvelDesenho* desenho, const QString& impressao)
{
    return desenho ? respostaPagaDoBloco(desenho->lerDados(kBlocoDoAssistente), impressao) : RespostaPaga();
}

void guardarRespostaPaga(QuarvelDesenho* desenho, const QString& impressao, const Resposta& resposta)
{
    if (!desenho)
        return;
    const QJsonObject antes = desenho->lerDados(kBlocoDoAssistente);
    const QJsonObject depois = blocoComRespostaPaga(antes, impressao, resposta);
    if (depois != antes)
        desenho->gravarDados(kBlocoDoAssistente, depois);
}

void guardarLeituraPaga(QuarvelDesenho* desenho, const QStringList& arquivos, const LeituraDoDocumento& leitura)
{
    if (desenho)
        desenho->gravarDados(kBlocoDoAssistente, blocoComLeituraDosArquivos(desenho->lerDados(kBlocoDoAssistente),
                                                                            arquivos, leitura, impressaoDosArquivos));
}

QuarvelDesenho* desenhoDoPedido(QuarvelHost* host, DesenhoDaJanela& origem)
{
    QuarvelDesenho* atual = host ? host->desenhoAtual() : nullptr;
    return origem.aindaAberto(atual) ? atual : nullptr;
}

PedidosPagos::PedidosPagos(QObject* janela) : QObject(janela) {}

void PedidosPagos::pedir(QuarvelHost* host, const QString& acao, const QString& imovel, const QJsonObject& dados,
                         const QStringList& arquivos, std::function<void(const Resposta&)> callback)
{
    ++pendentes;
    pedirAoServidor(host, acao, imovel, dados, arquivos, this,
                    [this, callback = std::move(callback)](const Resposta& resposta) {
                        // Counted off first: the callback may close the window and let this keeper go.
                        --pendentes;
                        if (callback)
                            callback(resposta);
                        respondido();
                    });
}

void PedidosPagos::soltar(QObject* dono)
{
    solto = true;
    setParent(dono);
    respondido();
}

void PedidosPagos::respondido()
{
    if (solto && pendentes == 0)
        deleteLater();
}

} // namespace Zelvar
