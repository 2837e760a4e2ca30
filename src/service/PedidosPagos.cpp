#include "service/PedidosPagos.h"

#include <QJsonDocument>
#include <QPointer>

#include "QuarvelDesenho.h"
#include "QuarvelHost.h"
#include "formats/Sha256.h"
#include "recebidos/Impressao.h"
#include "reconstitution/Reconstituicao.h"
#include "records/Vagas.h"
#include "records/assistente/LeituraDoDocumento.h"
#include "records/assistente/MaisEstado.h"
#include "service/Aplicadores.h"
#include "service/IaCliente.h"
#include "service/IaProtocolo.h"
#include "storage/LeiturasDasNotas.h"
#include "storage/LeiturasDosDocumentos.h"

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

// What the service reads of a request's data. A document is read by its
// kind of reading alone: the box, role, person, fields and spouse flag each
// window sends are its own, and the service reads the same document whoever
// asks; the one reply serves every asker, each judging it against its own
// destination. Any other action reads its whole data (a text, a note).
QJsonObject dadosLidos(const QString& acao, const QJsonObject& dados)
{
    if (acao != Acao::Ler)
        return dados;
    return {{QStringLiteral("tipo"), dados.value(QLatin1String("tipo"))}};
}

} // namespace

QString impressaoDoPedido(const QString& acao, const QJsonObject& dados, const QList<ArquivoRecebido>& arquivos)
{
    QList<ConteudoDoArquivo> conteudos;
    for (const ArquivoRecebido& a : arquivos)
        conteudos.append(a.conteudo());
    Sha256 sha;
    somar(sha, acao.toUtf8());
    somar(sha, QJsonDocument(dadosLidos(acao, dados)).toJson(QJsonDocument::Compact));
    somar(sha, conteudos.isEmpty() ? QByteArray() : impressaoDosConteudos(conteudos).toLatin1());
    return QString::fromLatin1(sha.resultado().toHex());
}

bool trouxeAlgo(TipoDaResposta tipo, const QJsonObject& resultado)
{
    if (resultado.isEmpty())
        return false;
    switch (tipo) {
    case TipoDaResposta::LeituraDeDocumento:
        return leituraDoDocumento(resultado).trouxeValor();
    case TipoDaResposta::LeituraDeNota:
        return exigenciasLidas(resultado) > 0;
    case TipoDaResposta::LancesDaMatricula:
        return !lancesDaLeitura(resultado, nullptr, nullptr, nullptr).empty();
    case TipoDaResposta::Texto:
        return !textoDoResultado(resultado).trimmed().isEmpty();
    }
    return false;
}

bool guardarComoPaga(TipoDaResposta tipo, const Resposta& resposta)
{
    return resposta.ok && trouxeAlgo(tipo, resposta.resultado);
}

RespostaPaga respostaPagaDoBloco(const QJsonObject& bloco, const QString& impressao)
{
    const QJsonObject guardada = bloco.value(kRespostasPagas).toObject().value(impressao).toObject();
    RespostaPaga paga;
    paga.resultado = guardada.value(QLatin1String("resultado")).toObject();
    paga.gasto = guardada.value(QLatin1String("gasto")).toInt(-1);
    return paga;
}

QJsonObject blocoComRespostaPaga(QJsonObject bloco, const QString& impressao, const RespostaPaga& paga)
{
    if (paga.vazia() || impressao.isEmpty())
        return bloco;
    QJsonObject guardadas = bloco.value(kRespostasPagas).toObject();
    guardadas.insert(impressao,
                     QJsonObject{{QStringLiteral("resultado"), paga.resultado}, {QStringLiteral("gasto"), paga.gasto}});
    bloco.insert(kRespostasPagas, guardadas);
    return bloco;
}

QuarvelDesenho* desenhoDoPedido(QuarvelHost* host, DesenhoDaJanela& origem)
{
    QuarvelDesenho* atual = host ? host->desenhoAtual() : nullptr;
    return origem.aindaAberto(atual) ? atual : nullptr;
}

RespostaPaga CofreDasPagas::paga(const QString& impressao) const
{
    if (impressao.isEmpty() || !ler)
        return {};
    RespostaPaga guardada = ler(impressao);
    return trouxeAlgo(tipo, guardada.resultado) ? guardada : RespostaPaga();
}

QString CofreDasPagas::guardar(const QStringList& impressoes, const Resposta& resposta) const
{
    if (!guardarComoPaga(tipo, resposta) || !gravar)
        return {};
    QStringList todas = impressoes;
    if (trazidas)
        todas << trazidas(resposta.resultado);
    todas.removeDuplicates();
    QString erro;
    for (const QString& impressao : std::as_const(todas))
        if (!impressao.isEmpty() && erro.isEmpty())
            erro = gravar(impressao, {resposta.resultado, resposta.gasto});
    return erro;
}

namespace {

// The block of the drawing that asked, read and replaced by mudar while it
// is open; a change that leaves it as it was writes nothing.
void mudarOBloco(QuarvelHost* host, DesenhoDaJanela origem, const std::function<QJsonObject(QJsonObject)>& mudar)
{
    QuarvelDesenho* desenho = desenhoDoPedido(host, origem);
    if (!desenho)
        return;
    const QJsonObject antes = desenho->lerDados(kBlocoDoAssistente);
    const QJsonObject depois = mudar(antes);
    if (depois != antes)
        desenho->gravarDados(kBlocoDoAssistente, depois);
}

QJsonObject blocoDoPedido(QuarvelHost* host, DesenhoDaJanela origem)
{
    const QuarvelDesenho* desenho = desenhoDoPedido(host, origem);
    return desenho ? desenho->lerDados(kBlocoDoAssistente) : QJsonObject();
}

} // namespace

CofreDasPagas cofreDoDesenho(QuarvelHost* host, const DesenhoDaJanela& origem, TipoDaResposta tipo)
{
    CofreDasPagas cofre;
    cofre.tipo = tipo;
    cofre.ler = [host, origem](const QString& impressao) {
        return respostaPagaDoBloco(blocoDoPedido(host, origem), impressao);
    };
    cofre.gravar = [host, origem](const QString& impressao, const RespostaPaga& paga) {
        mudarOBloco(host, origem, [&](QJsonObject bloco) { return blocoComRespostaPaga(bloco, impressao, paga); });
        return QString();
    };
    return cofre;
}

CofreDasPagas cofreDasLeituras(QuarvelHost* host, const DesenhoDaJanela& origem)
{
    CofreDasPagas cofre;
    cofre.tipo = TipoDaResposta::LeituraDeDocumento;
    cofre.ler = [host, origem](const QString& impressao) {
        const LeituraDoDocumento paga = leituraPagaDoBloco(blocoDoPedido(host, origem), impressao);
        if (trouxeAlgo(TipoDaResposta::LeituraDeDocumento, paga.json))
            return RespostaPaga{paga.json, paga.gasto};
        // Paid on this computer, whatever became of the drawing that asked.
        return RespostaPaga{leituraGuardadaDoDocumento(impressao), gastoDaLeituraDoDocumento(impressao)};
    };
    cofre.gravar = [host, origem](const QString& impressao, const RespostaPaga& paga) {
        // The data folder first: it keeps the reading when the drawing is
        // gone, closed unsaved or another by now.
        QString erro;
        guardarLeituraDoDocumento(impressao, paga.resultado, &erro, paga.gasto);
        mudarOBloco(host, origem, [&](QJsonObject bloco) {
            return blocoComLeiturasPagas(bloco, {{impressao, leituraDoDocumento(paga.resultado, paga.gasto)}});
        });
        return erro;
    };
    return cofre;
}

LeiturasPagas leiturasPagasDoDesenho(QuarvelHost* host, const DesenhoDaJanela& origem)
{
    return leiturasPagas(blocoDoPedido(host, origem));
}

LeiturasPagas leiturasPagasDosConteudos(QuarvelHost* host, const DesenhoDaJanela& origem, const QStringList& impressoes)
{
    LeiturasPagas pagas = leiturasPagasDoDesenho(host, origem);
    for (const QString& impressao : impressoes) {
        if (impressao.isEmpty() || pagas.contains(impressao))
            continue;
        const QJsonObject guardada = leituraGuardadaDoDocumento(impressao);
        if (trouxeAlgo(TipoDaResposta::LeituraDeDocumento, guardada))
            pagas.insert(impressao, leituraDoDocumento(guardada, gastoDaLeituraDoDocumento(impressao)));
    }
    return pagas;
}

QStringList impressoesDosRecebidos(const QList<ArquivoRecebido>& arquivos)
{
    QStringList impressoes;
    QList<ConteudoDoArquivo> conteudos;
    for (const ArquivoRecebido& a : arquivos)
        if (a.recusa.isEmpty() && a.conteudo().valido()) {
            impressoes << a.impressao;
            conteudos << a.conteudo();
        }
    if (arquivos.size() > 1 && conteudos.size() == arquivos.size())
        impressoes << impressaoDosConteudos(conteudos);
    return impressoes;
}

CofreDasPagas cofreDasNotas()
{
    CofreDasPagas cofre;
    cofre.tipo = TipoDaResposta::LeituraDeNota;
    cofre.ler = [](const QString& impressao) {
        return RespostaPaga{leituraGuardadaDaNota(impressao), gastoDaLeituraDaNota(impressao)};
    };
    cofre.gravar = [](const QString& impressao, const RespostaPaga& paga) {
        QString erro;
        if (guardarLeituraDaNota(impressao, paga.resultado, &erro, paga.gasto))
            return QString();
        return erro.isEmpty() ? QStringLiteral("o arquivo das leituras não pôde ser gravado") : erro;
    };
    cofre.trazidas = [](const QJsonObject& resultado) {
        return QStringList{impressaoDoTextoDaNota(resultado.value(QLatin1String("textoNota")).toString())};
    };
    return cofre;
}

namespace {

// The paid requests on their way in one host, by their content
// (impressaoDoPedido): the keeper that sent each, whose child it is, and
// the callers waiting for its one reply. Under the host's main window, as
// long as the host.
class PedidosACaminho : public QObject
{
public:
    struct Pedido
    {
        QPointer<PedidosPagos> remetente;
        std::vector<std::function<void(const Resposta&)>> chamados;
    };

    using QObject::QObject;

    static PedidosACaminho* doHost(QObject* anfitriao)
    {
        // By its type: it has no meta-object of its own for findChild.
        for (QObject* filho : anfitriao->children())
            if (auto* registro = dynamic_cast<PedidosACaminho*>(filho))
                return registro;
        return new PedidosACaminho(anfitriao);
    }

    QHash<QString, Pedido> pedidos;
};

} // namespace

PedidosPagos::PedidosPagos(QObject* janela, QObject* anfitriao) : QObject(janela), anfitriao(anfitriao) {}

void PedidosPagos::pedir(QuarvelHost* host, const QString& acao, const QString& imovel, const QJsonObject& dados,
                         const QList<ArquivoRecebido>& arquivos, std::function<void(const Resposta&)> callback)
{
    ++pendentes;
    auto aoResponder = [keeper = QPointer<PedidosPagos>(this), callback = std::move(callback)](const Resposta& r) {
        if (!keeper)
            return;
        // Counted off first: the callback may close the window and let this keeper go.
        --keeper->pendentes;
        if (callback)
            callback(r);
        if (keeper)
            keeper->respondido();
    };
    QPointer<PedidosACaminho> registro = PedidosACaminho::doHost(anfitriao ? anfitriao : this);
    const QString impressao = impressaoDoPedido(acao, dados, arquivos);
    PedidosACaminho::Pedido& pedido = registro->pedidos[impressao];
    // A request whose keeper went (with the host) is never answered: none is on its way.
    if (!pedido.remetente)
        pedido = {};
    pedido.chamados.push_back(std::move(aoResponder));
    if (pedido.remetente)
        return; // the same content is on its way: its reply is this caller's too
    pedido.remetente = this;
    pedirComRecebidos(host, acao, imovel, dados, arquivos, this, [registro, impressao](const Resposta& resposta) {
        if (!registro)
            return;
        // Taken out before any caller runs: one that asks the same content
        // again now sends a new request.
        const PedidosACaminho::Pedido respondido = registro->pedidos.take(impressao);
        for (const auto& chamado : respondido.chamados)
            chamado(resposta);
    });
}

void PedidosPagos::pedirEGuardar(QuarvelHost* host, const QString& acao, const QString& imovel,
                                 const QJsonObject& dados, const QList<ArquivoRecebido>& arquivos,
                                 const CofreDasPagas& cofre, const QStringList& impressoes,
                                 std::function<void(const Resposta&, const QString& naoGuardou)> callback)
{
    pedir(host, acao, imovel, dados, arquivos,
          [cofre, impressoes, callback = std::move(callback)](const Resposta& resposta) {
              // Kept before anything else: the reply is paid for whatever became of the window.
              const QString naoGuardou = cofre.guardar(impressoes, resposta);
              if (callback)
                  callback(resposta, naoGuardou);
          });
}

void PedidosPagos::soltar()
{
    solto = true;
    setParent(anfitriao);
    respondido();
}

void PedidosPagos::respondido()
{
    if (solto && pendentes == 0)
        deleteLater();
}

} // namespace Zelvar
