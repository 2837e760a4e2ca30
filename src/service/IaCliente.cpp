#include <QFileInfo>
#include <QHostAddress>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <algorithm>
#include <cstring>
#include <memory>

#include "QuarvelHost.h"
#include "recebidos/DocumentoNoArquivo.h"
#include "service/IaCliente.h"
#include "storage/pasta/Armazem.h"

namespace Zelvar {

namespace {

// The host gives the installation identity from this interface version on.
constexpr int kVersaoComIdentidade = 12;
// Tokens consumed by reading one small area's documents.
constexpr int kTokensPorAreaPequena = 230;
// Files are encoded a slice at a time, a multiple of 3 bytes so that the
// slices' Base64 texts join into the file's own.
constexpr qint64 kFatia = 3 * 64 * 1024;

int tempoSemDadosMs = kTempoSemDadosPadraoMs;
qint64 retidoNoMaximo = 0;

// An attachment: the bytes of a received file's private copy, sent under
// the file's own name.
struct Anexo
{
    QByteArray bytes;
    QString nome;
};

QString naoAbriu(const QString& nome, FalhaNaPorta falha)
{
    return QStringLiteral("não foi possível abrir %1: %2").arg(nome, motivoNaPorta(falha));
}

// The first file that the file system already refuses (gone, no regular
// file, unreadable, too large), told before anything is read or judged;
// empty when none is.
QString recusaDaPorta(const QStringList& caminhos)
{
    for (const QString& caminho : caminhos) {
        const QString nome = QFileInfo(caminho).fileName();
        const FalhaNaPorta falha = olharNaPorta(caminho, kTamanhoMaximoDoArquivo);
        if (falha == FalhaNaPorta::Grande)
            return recusaPeloTamanho(nome);
        if (falha != FalhaNaPorta::Nenhuma)
            return naoAbriu(nome, falha);
    }
    return QString();
}

// Each received file's copy, in order: the bytes that were judged, never
// the path again. The first copy that cannot be read stops the request.
bool anexarCopias(const QList<ArquivoRecebido>& recebidos, std::vector<Anexo>* anexos, QString* erro)
{
    for (const ArquivoRecebido& r : recebidos) {
        Anexo a{QByteArray(), QFileInfo(r.caminho).fileName()};
        FalhaNaPorta falha = FalhaNaPorta::Nenhuma;
        a.bytes = lerNaPorta(r.copia, kTamanhoMaximoDoArquivo, &falha);
        if (falha != FalhaNaPorta::Nenhuma) {
            *erro = naoAbriu(a.nome, falha);
            return false;
        }
        anexos->push_back(std::move(a));
    }
    return true;
}

// Appends the bytes in Base64 to corpo, a slice at a time, so that no
// second whole copy of them is ever held.
void anexarBase64(const QByteArray& bytes, QByteArray* corpo)
{
    for (qsizetype i = 0; i < bytes.size(); i += kFatia)
        corpo->append(
            QByteArray::fromRawData(bytes.constData() + i, std::min<qsizetype>(kFatia, bytes.size() - i)).toBase64());
}

qint64 tamanhoEmBase64(qint64 bytes)
{
    return (bytes + 2) / 3 * 4;
}

// The request written as compact JSON, the same bytes as montarPedido's
// object would give, but with each file read straight into the body: the
// client never holds the files, their Base64 and the JSON at once.
// montarPedido without files writes everything but the files; its key
// order is sorted, so its "arquivos" array follows "acao" directly.
void escreverCorpo(const QJsonObject& semArquivos, const std::vector<Anexo>& anexos, QByteArray* corpo)
{
    const QByteArray esqueleto = QJsonDocument(semArquivos).toJson(QJsonDocument::Compact);
    QByteArray inicio =
        QJsonDocument(QJsonObject{{QStringLiteral("acao"), semArquivos.value("acao")}}).toJson(QJsonDocument::Compact);
    inicio.chop(1); // the closing brace
    const QByteArray vazio = ",\"arquivos\":[]";
    Q_ASSERT(esqueleto.startsWith(inicio + vazio));

    std::vector<QByteArray> cabecas;
    qint64 tamanho = esqueleto.size();
    for (const Anexo& a : anexos) {
        // {"base64":"…","mime":"…","nome":"…"}: the keys in sorted order.
        QByteArray cabeca = QJsonDocument(QJsonObject{{QStringLiteral("mime"), mimeDoArquivo(a.nome)},
                                                      {QStringLiteral("nome"), a.nome}})
                                .toJson(QJsonDocument::Compact);
        cabeca.remove(0, 1);
        tamanho += cabeca.size() + 16 + tamanhoEmBase64(a.bytes.size());
        cabecas.push_back(cabeca);
    }
    corpo->clear();
    corpo->reserve(tamanho);
    corpo->append(inicio);
    corpo->append(",\"arquivos\":[");
    for (size_t i = 0; i < anexos.size(); ++i) {
        corpo->append(i == 0 ? "{\"base64\":\"" : ",{\"base64\":\"");
        anexarBase64(anexos[i].bytes, corpo);
        corpo->append("\",");
        corpo->append(cabecas[i]);
    }
    corpo->append(']');
    corpo->append(esqueleto.constData() + inicio.size() + vazio.size(),
                  esqueleto.size() - inicio.size() - vazio.size());
}

QJsonObject identidadeDe(QuarvelHost* host)
{
    if (!host || host->versaoApi() < kVersaoComIdentidade)
        return QJsonObject();
    return host->identificacaoDaInstalacao(kProdutoZelvar);
}

// Under the settings' lock: a reply of another window's request, or the
// settings window saving meanwhile, keeps its own fields.
void guardarCreditos(const Resposta& r)
{
    alterarConfig([&r](ConfigZelvar& cfg) {
        cfg.creditosRestantes = r.restantes;
        cfg.creditosPlano = r.plano;
        return true;
    });
}

// The balance stored is no longer the account's: shown as unknown until a
// reply, or the settings' query, gives the account's figure again. The
// plan's allowance stays.
void esquecerCreditos()
{
    alterarConfig([](ConfigZelvar& cfg) {
        cfg.creditosRestantes = -1;
        return true;
    });
}

// The request body as the network layer reads it, once. Qt's HTTP layer
// posts a body again by itself when the connection closes before any reply
// (up to three times, and on a kept-alive connection the server has just
// closed); the service may have read the documents and charged for them
// already. Once a byte of it was read it cannot be read again: the layer's
// second pass ends the request with ContentReSendError. A redirect is
// followed by the client itself, with a body and a connection of its own.
class CorpoDoPedido : public QIODevice
{
public:
    explicit CorpoDoPedido(QByteArray corpo) : corpo(std::move(corpo)) { open(ReadOnly | Unbuffered); }

    bool isSequential() const override { return false; }
    qint64 size() const override { return corpo.size(); }
    bool seek(qint64 posicao) override
    {
        if (!QIODevice::seek(posicao))
            return false;
        lido = posicao;
        return true;
    }
    bool reset() override { return lido == 0 && seek(0); }

protected:
    qint64 readData(char* dados, qint64 maximo) override
    {
        const qint64 n = std::min(maximo, qint64(corpo.size()) - lido);
        std::memcpy(dados, corpo.constData() + lido, size_t(n));
        lido += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray corpo;
    qint64 lido = 0;
};

void responder(const std::function<void(const Resposta&)>& callback, const QString& erro)
{
    Resposta r;
    r.erro = erro;
    if (callback)
        callback(r);
}

// The reply's body as it arrives, moved into a buffer of our own at every
// readyRead, so that the reply's own never grows past its limit and the
// bytes are counted as they come. Never more than the cap is taken: a body
// announced or found longer ends the transfer there, whatever the server
// goes on sending and however late the readyRead comes.
struct Recebimento
{
    QByteArray corpo;
    bool grandeDemais = false;
};

void recusarGrandeDemais(QNetworkReply* resposta, Recebimento* recebido)
{
    recebido->grandeDemais = true;
    recebido->corpo.clear();
    recebido->corpo.squeeze();
    resposta->abort(); // finished comes from inside abort
}

void conferirTamanhoAnunciado(QNetworkReply* resposta, Recebimento* recebido)
{
    const QVariant anunciado = resposta->header(QNetworkRequest::ContentLengthHeader);
    if (!recebido->grandeDemais && anunciado.isValid() && anunciado.toLongLong() > kTamanhoMaximoDaResposta)
        recusarGrandeDemais(resposta, recebido);
}

void receber(QNetworkReply* resposta, Recebimento* recebido)
{
    if (recebido->grandeDemais || !resposta->isOpen()) // refused, or ended by the time-out
        return;
    recebido->corpo.append(resposta->read(kTamanhoMaximoDaResposta - recebido->corpo.size()));
    retidoNoMaximo = std::max(retidoNoMaximo, qint64(recebido->corpo.size()));
    if (resposta->bytesAvailable() > 0) // a byte past the cap
        recusarGrandeDemais(resposta, recebido);
}

// The reply's read buffer limit reaches Qt's HTTP thread only through a
// signal the reply sends when it is set, and that thread connects to it
// only when the request starts, at the event loop's next pass: a limit set
// at once is lost, and that thread then reads the connection as fast as the
// server writes, hundreds of MB while the user-interface thread is late. So
// it is set again right after the start, queued behind it: it arrives there
// before the request's body, which that thread asks of this one, so before
// any byte of the reply.
void limitarALeitura(QNetworkReply* resposta)
{
    const auto limitar = [resposta] { resposta->setReadBufferSize(kBufferDaResposta); };
    limitar();
    QMetaObject::invokeMethod(resposta, limitar, Qt::QueuedConnection);
}

// Why the transfer failed, in Portuguese, by the kind the network layer
// gives; its English text follows in parentheses. Only the kinds a
// transfer without an HTTP answer can end in: the others carry a status,
// and the service's own body says what happened.
QString motivoDaRede(const QNetworkReply& resposta)
{
    QString motivo;
    switch (resposta.error()) {
    case QNetworkReply::ConnectionRefusedError:
        motivo = QStringLiteral("o servidor recusou a conexão");
        break;
    case QNetworkReply::RemoteHostClosedError:
        motivo = QStringLiteral("o servidor fechou a conexão");
        break;
    case QNetworkReply::ContentReSendError:
        motivo = QStringLiteral("o servidor fechou a conexão sem responder, e o pedido não foi repetido para não ser "
                                "cobrado duas vezes");
        break;
    case QNetworkReply::HostNotFoundError:
        motivo = QStringLiteral("servidor não encontrado");
        break;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError: // the time without data ran out
        motivo = QStringLiteral("tempo esgotado sem resposta do servidor");
        break;
    case QNetworkReply::SslHandshakeFailedError:
        motivo = QStringLiteral("a conexão segura (TLS) falhou");
        break;
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        motivo = QStringLiteral("a rede caiu");
        break;
    case QNetworkReply::TooManyRedirectsError:
        motivo = QStringLiteral("redirecionamentos demais");
        break;
    case QNetworkReply::InsecureRedirectError:
        motivo = QStringLiteral("redirecionamento para outro endereço recusado");
        break;
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        motivo = QStringLiteral("falha no proxy");
        break;
    case QNetworkReply::ProtocolUnknownError:
        motivo = QStringLiteral("endereço de protocolo desconhecido");
        break;
    default:
        motivo = QStringLiteral("erro de rede");
        break;
    }
    return motivo + QStringLiteral(" (") + resposta.errorString() + QLatin1Char(')');
}

// Whether the transfer broke off at the network (a connection reset or
// closed before the announced end, a time-out): what arrived, even when it
// reads as JSON, is not the whole reply. The codes below 200 are the
// connection's and the proxy's; those from 200 on carry an HTTP status
// whose body is the service's own answer.
bool interrompida(QNetworkReply::NetworkError falha)
{
    return falha != QNetworkReply::NoError && falha < QNetworkReply::ContentAccessDenied;
}

// Failures of the connection before the request could reach the service:
// nothing was read there, so nothing was charged.
bool naoChegouAoServico(QNetworkReply::NetworkError falha)
{
    switch (falha) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::ProtocolUnknownError:
        return true;
    default:
        return false;
    }
}

// Whether the service may have charged for a request whose reply does not
// say what the account holds: the request may have reached it, and no whole
// answer of its own says how it ended (a connection closed or cut, a time
// without data, a body that is not its JSON object, a server error of 500 or
// more, which may come after the charge). A refusal it wrote itself (a 4xx
// with its JSON) charged nothing. Asking the balance and simulating a cost
// never charge.
bool acaoQueCobra(const QString& acao)
{
    return acao != Acao::Creditos && acao != Acao::Simular;
}

bool cobrancaIncerta(const QString& acao, QNetworkReply* resposta, const Recebimento& recebido, const Resposta& r)
{
    if (r.ok || r.temCreditos || !acaoQueCobra(acao))
        return false;
    if (naoChegouAoServico(resposta->error()))
        return false;
    const int status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return recebido.grandeDemais || interrompida(resposta->error())
           || resposta->error() == QNetworkReply::ContentReSendError || status <= 0 || status >= 500
           || !QJsonDocument::fromJson(recebido.corpo).isObject();
}

// Why a 301, 302 or 303 ends the request: other clients follow them with a
// GET that drops the body the service needs, or post the body again to an
// address the service never named for it. Empty for any other status.
QString recusaDoRedirecionamento(int status)
{
    if (status != 301 && status != 302 && status != 303)
        return {};
    return QStringLiteral("o servidor do Zelvar respondeu com um redirecionamento (HTTP %1), que o Zelvar não segue "
                          "para não enviar os documentos de novo: confira o endereço do servidor nas configurações")
        .arg(status);
}

Resposta lerRespostaDaRede(QNetworkReply* resposta, const Recebimento& recebido)
{
    Resposta r;
    if (recebido.grandeDemais) {
        r.erro = QStringLiteral("resposta do servidor grande demais (mais de 16 MB)");
        return r;
    }
    const int status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (const QString recusa = recusaDoRedirecionamento(status); !recusa.isEmpty()) {
        r.erro = recusa;
        return r;
    }
    if (status != 0 && interrompida(resposta->error())) {
        r.erro = QStringLiteral("a conexão com o servidor do Zelvar caiu antes do fim da resposta: %1")
                     .arg(motivoDaRede(*resposta));
        return r;
    }
    r = lerResposta(recebido.corpo, status);
    if (!r.ok && status == 0 && resposta->error() != QNetworkReply::NoError)
        r.erro = QStringLiteral("sem conexão com o servidor do Zelvar: %1").arg(motivoDaRede(*resposta));
    return r;
}

} // namespace

int tempoSemDados()
{
    return tempoSemDadosMs;
}

void definirTempoSemDados(int ms)
{
    tempoSemDadosMs = ms;
}

qint64 maximoRetido()
{
    return retidoNoMaximo;
}

// Identity cards, CPFs and deeds travel in every request: over plain HTTP
// only to this computer (the stand-in service during development).
QString recusaDoEndereco(const QString& endereco)
{
    const QString exemplo = QStringLiteral("como https://servidor.exemplo.com.br/v1");
    if (endereco.trimmed().isEmpty())
        return QStringLiteral("informe o endereço do servidor, %1").arg(exemplo);
    const QUrl url(endereco);
    const QString esquema = url.scheme().toLower();
    if (esquema != QLatin1String("https") && esquema != QLatin1String("http"))
        return QStringLiteral("o endereço %1 não começa com https:// (%2)").arg(endereco, exemplo);
    if (url.host().isEmpty())
        return QStringLiteral("o endereço %1 não traz um nome de servidor válido depois de %2:// (%3)")
            .arg(endereco, esquema, exemplo);
    // The scheme and the host read, what is left to fail is the port.
    if (!url.isValid() || url.port() == 0)
        return QStringLiteral("a porta do endereço %1 não é um número de 1 a 65535").arg(endereco);
    if (esquema == QLatin1String("https"))
        return {};
    const QString nome = url.host();
    if (nome.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return {};
    const QHostAddress local(nome);
    if (!local.isNull() && local.isLoopback())
        return {};
    return QStringLiteral("o endereço %1 não usa https:// — o Zelvar não envia documentos sem criptografia para "
                          "outro computador")
        .arg(endereco);
}

Recusa recusaDoServidor(const QString& digitado)
{
    const QString motivo = recusaDoEndereco(digitado.trimmed());
    if (motivo.isEmpty())
        return {};
    return {QStringLiteral("servidor"), -1, QStringLiteral("Endereço: ") + motivo + QLatin1Char('.')};
}

void zerarMaximoRetido()
{
    retidoNoMaximo = 0;
}

namespace {

// Redirects followed at most, each to an address the body has not gone to
// (as many as the toolkit follows by itself).
constexpr int kRedirecionamentosNoMaximo = 50;

// One request's body on its way, through the redirects it follows.
struct Envio
{
    QString acao;
    QByteArray corpo;
    QUrl configurado;     // redirects never leave its scheme, host and port
    QList<QUrl> tentados; // where the body went, the configured address first
    std::function<void(const Resposta&)> callback;

    static QUrl forma(const QUrl& url) { return url.adjusted(QUrl::NormalizePathSegments | QUrl::RemoveFragment); }

    // The address a 307 or 308 sends the body on to, resolved against the
    // one that answered; empty for any other reply.
    static QUrl destino(QNetworkReply* resposta)
    {
        const int status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray local = resposta->rawHeader("Location");
        if ((status != 307 && status != 308) || local.isEmpty())
            return {};
        return forma(resposta->url().resolved(QUrl::fromEncoded(local)));
    }

    // Why the body does not go on to that address; empty when it goes.
    // Another scheme, host or port is another server: the identity cards
    // and deeds in the body would go wherever the redirect names.
    QString recusa(const QUrl& destino) const
    {
        const auto porta = [](const QUrl& url) { return url.port(url.scheme() == QLatin1String("https") ? 443 : 80); };
        if (destino.scheme() != configurado.scheme() || destino.host() != configurado.host()
            || porta(destino) != porta(configurado))
            return QStringLiteral("o servidor do Zelvar redirecionou o pedido para outro endereço (%1), e os "
                                  "documentos não foram enviados para lá: confira o endereço do servidor nas "
                                  "configurações")
                .arg(destino.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery).toString());
        if (tentados.contains(destino))
            return QStringLiteral("o servidor do Zelvar redirecionou o pedido de volta a um endereço já tentado, e o "
                                  "pedido não foi repetido para não ser cobrado duas vezes");
        if (tentados.size() > kRedirecionamentosNoMaximo)
            return QStringLiteral("sem conexão com o servidor do Zelvar: redirecionamentos demais");
        return {};
    }
};

// Posts the body to url, on a manager of its own: a connection no other
// request or redirect uses, closed after its reply, so that the network
// layer never has a kept-alive connection to post the documents on again.
// A 307 or 308 to an address of the same origin the body has not gone to is
// followed the same way; any other redirect ends the request unfollowed;
// any other reply is the answer.
void postar(const std::shared_ptr<Envio>& envio, const QUrl& url, QObject* pai)
{
    auto* gerente = new QNetworkAccessManager(pai);
    QNetworkRequest pedido(url);
    pedido.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    pedido.setRawHeader(QByteArrayLiteral("Connection"), QByteArrayLiteral("close"));
    pedido.setTransferTimeout(tempoSemDadosMs);
    pedido.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // HTTP/2 would carry the request on a connection the layer keeps and
    // may send it again on by itself.
    pedido.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    auto* corpo = new CorpoDoPedido(envio->corpo);
    QNetworkReply* resposta = gerente->post(pedido, corpo);
    corpo->setParent(resposta);
    limitarALeitura(resposta);

    // Without an owner the manager itself carries the answer.
    QObject* contexto = pai ? pai : gerente;
    auto recebido = std::make_shared<Recebimento>();
    QObject::connect(resposta, &QNetworkReply::metaDataChanged, contexto,
                     [resposta, recebido] { conferirTamanhoAnunciado(resposta, recebido.get()); });
    QObject::connect(resposta, &QNetworkReply::readyRead, contexto,
                     [resposta, recebido] { receber(resposta, recebido.get()); });
    // A reply gone with its owner before it finished (the window closed
    // while waiting) takes with it a request the service may have charged.
    auto respondida = std::make_shared<bool>(false);
    QObject::connect(resposta, &QObject::destroyed, [acao = envio->acao, respondida] {
        if (!*respondida && acaoQueCobra(acao))
            esquecerCreditos();
    });
    QObject::connect(resposta, &QNetworkReply::finished, contexto,
                     [envio, pai, gerente, resposta, recebido, respondida] {
                         *respondida = true;
                         receber(resposta, recebido.get());
                         Resposta r = lerRespostaDaRede(resposta, *recebido);
                         const QUrl destino = Envio::destino(resposta);
                         const QString recusa = destino.isEmpty() ? QString() : envio->recusa(destino);
                         const bool incerta = cobrancaIncerta(envio->acao, resposta, *recebido, r);
                         recebido->corpo.clear();
                         // The callback may close the window that owns the manager; the
                         // manager and the reply, still inside their own signal, must outlive
                         // that until the event loop takes them.
                         gerente->setParent(nullptr);
                         resposta->deleteLater();
                         gerente->deleteLater();
                         if (!destino.isEmpty() && recusa.isEmpty()) {
                             envio->tentados << destino;
                             return postar(envio, destino, pai);
                         }
                         if (!recusa.isEmpty()) {
                             r = Resposta();
                             r.erro = recusa;
                         }
                         if (r.temCreditos)
                             guardarCreditos(r);
                         else if (incerta)
                             esquecerCreditos();
                         if (envio->callback)
                             envio->callback(r);
                     });
}

void enviar(QuarvelHost* host, const QUrl& url, const QString& acao, const QString& imovel, const QJsonObject& dados,
            std::vector<Anexo> anexos, QObject* pai, const std::function<void(const Resposta&)>& callback)
{
    auto envio = std::make_shared<Envio>();
    escreverCorpo(montarPedido(acao, identidadeDe(host), imovel, dados, {}), anexos, &envio->corpo);
    anexos.clear();
    envio->acao = acao;
    envio->configurado = url;
    envio->tentados = {Envio::forma(url)};
    envio->callback = callback;
    postar(envio, url, pai);
}

} // namespace

void pedirAoServidor(QuarvelHost* host, const QString& acao, const QString& imovel, const QJsonObject& dados,
                     const QStringList& arquivos, QObject* pai, std::function<void(const Resposta&)> callback)
{
    if (const QString recusa = recusaDaPorta(arquivos); !recusa.isEmpty())
        return responder(callback, recusa);
    if (const QString inseguro = recusaDoEndereco(servidor()); !inseguro.isEmpty())
        return responder(callback, inseguro);
    if (arquivos.isEmpty()) // nothing to receive: the request leaves now
        return pedirComRecebidos(host, acao, imovel, dados, {}, pai, callback);
    // The reception answers from the event loop, even for a file it knows
    // unchanged: a window closed meanwhile sends nothing and hears nothing.
    receberArquivos(arquivos, pai, [=](const QList<ArquivoRecebido>& recebidos) {
        pedirComRecebidos(host, acao, imovel, dados, recebidos, pai, callback);
    });
}

void pedirComRecebidos(QuarvelHost* host, const QString& acao, const QString& imovel, const QJsonObject& dados,
                       const QList<ArquivoRecebido>& recebidos, QObject* pai,
                       std::function<void(const Resposta&)> callback)
{
    const QString endereco = servidor();
    if (const QString inseguro = recusaDoEndereco(endereco); !inseguro.isEmpty())
        return responder(callback, inseguro);
    // A file that holds no document stops the request too: the service would
    // charge for reading it all the same. What is sent is what was judged:
    // each file's private copy, read at its door.
    for (const ArquivoRecebido& r : recebidos)
        if (!r.recusa.isEmpty())
            return responder(callback, r.recusa);
    std::vector<Anexo> anexos;
    QString erro;
    if (!anexarCopias(recebidos, &anexos, &erro))
        return responder(callback, erro);
    enviar(host, QUrl(endereco), acao, imovel, dados, std::move(anexos), pai, callback);
}

QString servidorDoAmbiente()
{
    return qEnvironmentVariable("QUARVEL_ZELVAR_SERVIDOR");
}

QString servidor()
{
    const QString variavel = servidorDoAmbiente();
    return variavel.isEmpty() ? config().servidor : variavel;
}

QString avisoDoServidorDoAmbiente()
{
    const QString variavel = servidorDoAmbiente();
    if (variavel.isEmpty())
        return {};
    return QStringLiteral("Em uso: %1 (variável QUARVEL_ZELVAR_SERVIDOR); o endereço acima vale quando ela não "
                          "estiver definida.")
        .arg(variavel);
}

QString textoCreditos()
{
    const int n = config().creditosRestantes;
    if (n < 0)
        return QStringLiteral("QuarvelTokens: —");
    const int areas = n / kTokensPorAreaPequena;
    const QString plural = areas == 1 ? QString() : QStringLiteral("s");
    return QStringLiteral("QuarvelTokens: %1 disponíveis (≈ %2 área%3 pequena%3)")
        .arg(textoQuarvelTokens(n), QString::number(areas), plural);
}

} // namespace Zelvar
