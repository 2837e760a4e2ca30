/*
 * Serves HTTP on the loopback interface and answers each complete request from a queue of scripted
 * replies or, when the queue is empty, from a small simulation of the service. Socket signals feed
 * bytes into a record per connection; once the headers and the announced body are in, the request
 * is answered, logged, announced by a signal and then sent, held or broken off as the chosen reply
 * says. The balance, the bank of requirements, the script queue and the log belong to the object,
 * not to a connection, so what one request changes is seen by the next. Prices and sample files
 * are worked out by side-effect-free helpers, which lets a simulated price equal the later charge.
 */
#include "ServicoSimulado.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QPointer>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <sys/socket.h>
#include <utility>

namespace {

// A request line and headers longer than this are refused.
constexpr int kMaiorCabecalho = 64 * 1024;
// Four files of 12 MB in Base64 with room to spare.
constexpr qint64 kMaiorCorpo = 256LL * 1024 * 1024;
// Roughly one page of a scanned document.
constexpr qint64 kBytesPorPagina = 150000;
// A streamed body is made this many bytes at a time.

QByteArray frase(int status)
{
    static const QMap<int, QByteArray> frases = {
        {200, "OK"},
        {301, "Moved Permanently"},
        {302, "Found"},
        {303, "See Other"},
        {307, "Temporary Redirect"},
        {308, "Permanent Redirect"},
        {400, "Bad Request"},
        {402, "Payment Required"},
        {404, "Not Found"},
        {405, "Method Not Allowed"},
        {411, "Length Required"},
        {413, "Payload Too Large"},
        {431, "Request Header Fields Too Large"},
        {500, "Internal Server Error"},
        {503, "Service Unavailable"},
    };
    // A status outside the table still gets a reason phrase, so a script may use any number.
    return frases.value(status, "Status");
}

// The one shape of an error reply. The balance block is added only when the caller gives one, as
// the refusal for lack of balance does.
ServicoSimulado::Roteiro falha(int status, const QString& erro, const QJsonObject& creditos = {})
{
    QJsonObject corpo{{"ok", false}, {"erro", erro}};
    if (!creditos.isEmpty())
        corpo.insert("creditos", creditos);
    return ServicoSimulado::Roteiro::json(status, corpo);
}

// A part of a sample file's name: anything but letters, digits, "_" and "-"
// becomes "_", so no request can name a file outside the folder.
QString parteDoNome(const QString& texto)
{
    // The dot is replaced too, which keeps it free as the separator between the parts of a
    // sample's name: "nota.v2" becomes "nota_v2". Accented letters also turn into "_".
    static const QRegularExpression outros(QStringLiteral("[^A-Za-z0-9_-]"));
    return QString(texto).replace(outros, QStringLiteral("_"));
}

QString nomeSemSufixo(const QString& nome)
{
    const int ponto = nome.lastIndexOf('.');
    // Only the last suffix goes, so "a.b.pdf" gives "a.b". A name whose only dot comes first is
    // kept whole instead of becoming empty.
    return ponto > 0 ? nome.left(ponto) : nome;
}

// The raw digest, not its hex text. Indexing the documents and looking up a received file both go
// through here, so their keys stay comparable.
QByteArray impressao(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// Decides between the two base prices of a reading. A request without a kind counts as simple, and
// so does any kind that merely begins with "matricula".
bool leituraSimples(const QString& tipo)
{
    return tipo.isEmpty() || tipo.startsWith(QLatin1String("matricula")) || tipo == QLatin1String("identidade");
}

// What a reading costs, in thousandths of a QuarvelToken: the price table
// the module's estimate follows (a fixed part; each of the first four files,
// a PDF by its pages, a picture at one price; a base by kind), so that the
// estimate the wizard shows, the simulation and the charge agree wherever
// the pages are counted alike. The service does not open a PDF: one under
// 300 kB is one page, a larger one a page per 150 kB.
int custoDaLeitura(const QJsonObject& dados, const QJsonArray& arquivos)
{
    constexpr qint64 kFixo = 2500;
    constexpr qint64 kPorPagina = 4600;
    constexpr qint64 kPorImagem = 1600;
    constexpr qint64 kMenorPdfDeVariasPaginas = 300000;
    constexpr int kArquivosCobrados = 4;
    qint64 milesimos = kFixo + (leituraSimples(dados.value("tipo").toString()) ? 6000 : 15000);
    // Files after the fourth add nothing to the price, though they are still accepted.
    for (int i = 0; i < std::min<int>(kArquivosCobrados, int(arquivos.size())); ++i) {
        const QJsonObject a = arquivos.at(i).toObject();
        // Four Base64 characters carry three bytes, so the size comes from the text length without
        // decoding; padding can make it up to two bytes too high.
        const qint64 bytes = a.value("base64").toString().size() / 4 * 3;
        // The name's ending alone decides between PDF and picture, in either letter case; the
        // content is not looked at.
        if (!a.value("nome").toString().toLower().endsWith(QLatin1String(".pdf")))
            milesimos += kPorImagem;
        else
            milesimos += (bytes < kMenorPdfDeVariasPaginas ? 1 : bytes / kBytesPorPagina) * kPorPagina;
    }
    // Rounds up to whole tokens. For an "identidade" with one PDF of 450000 bytes: 2500 + 6000 + 3
    // * 4600 = 22300 thousandths, which is charged as 23.
    return int((milesimos + 999) / 1000);
}

// What the stand-in charges: a reading (and its simulation) as custoDaLeitura;
// another action a base by action plus each file by its size (about one page
// per 150 kB, at least one).
int custoDe(const QString& acao, const QJsonObject& dados, const QJsonArray& arquivos)
{
    // Both actions must take the same path, or a simulation would announce another price than the
    // reading charges.
    if (acao == QLatin1String("ler") || acao == QLatin1String("simular"))
        return custoDaLeitura(dados, arquivos);
    int base = 3; // texts
    if (acao == QLatin1String("devolutiva"))
        base = 8;
    else if (acao == QLatin1String("lances_matricula"))
        base = 6;
    int custo = base;
    for (const QJsonValue& a : arquivos) {
        const qint64 bytes = a.toObject().value("base64").toString().size() / 4 * 3;
        // Here every file counts, whatever its type. A "devolutiva" (base 8) with one file of
        // 200000 bytes costs 8 + 4 * (1 + 1) = 16.
        custo += 4 * int(1 + bytes / kBytesPorPagina);
    }
    return custo;
}

QJsonObject textoSimulado(const QString& acao)
{
    return {{"texto", QStringLiteral("Texto de exemplo do serviço simulado para a ação \"%1\".").arg(acao)}};
}

// The result of an action when no sample file fits.
QJsonObject resultadoPadrao(const QString& acao, const QJsonObject& dados)
{
    const QString tipo = dados.value("tipo").toString();
    const QJsonArray aviso{QStringLiteral("Leitura simulada: não há amostra para \"%1\".").arg(tipo)};
    // Has to come before the general "ler" case: identifying a document returns a kind, not
    // fields.
    if (acao == QLatin1String("ler") && tipo == QLatin1String("auto"))
        return {{"tipo", "outro"}};
    if (acao == QLatin1String("ler"))
        return {{"campos", QJsonObject()}, {"duvidosos", QJsonArray()}, {"alertas", aviso}};
    if (acao == QLatin1String("lances_matricula"))
        return {{"lances", QJsonArray()}, {"pontoInicial", ""}, {"areaHa", 0}, {"alertas", aviso}};
    if (acao == QLatin1String("vizinhos_citados"))
        return {{"confrontantes", QJsonArray()}};
    if (acao == QLatin1String("devolutiva")) {
        // Each non-empty line of the pasted note becomes one requirement.
        const QString texto = dados.value("texto").toString();
        QJsonArray exigencias;
        for (const QString& linha : texto.split('\n')) {
            // Trimming also removes the "\r" of a note with Windows line ends, so its blank lines
            // yield no entry either.
            if (!linha.trimmed().isEmpty())
                exigencias.append(QJsonObject{{"texto", linha.trimmed()}});
        }
        return {{"textoNota", texto},
                {"uf", dados.value("uf").toString()},
                {"comarca", dados.value("comarca").toString()},
                {"exigencias", exigencias}};
    }
    return textoSimulado(acao);
}

// Membership here is what makes an action charge: respostaDoServico sends these to lerOuTexto.
// "simular" is left out because it prices a reading without touching the balance.
const QStringList& acoesQueGastam()
{
    static const QStringList acoes = {"ler",
                                      "devolutiva",
                                      "lances_matricula",
                                      "explicar_sigef",
                                      "estudo_reconstituicao",
                                      "texto_proposta",
                                      "vizinhos_citados"};
    return acoes;
}

// The status line and headers; Content-Length only when tamanho >= 0.
QByteArray cabecalhoHttp(const ServicoSimulado::Roteiro& roteiro, qint64 tamanho)
{
    QByteArray texto = "HTTP/1.1 " + QByteArray::number(roteiro.status) + ' ' + frase(roteiro.status) + "\r\n";
    texto += "Content-Type: " + roteiro.tipoDoConteudo + "\r\n";
    if (tamanho >= 0)
        texto += "Content-Length: " + QByteArray::number(tamanho) + "\r\n";
    // Matches what the senders do: they close the connection after the reply.
    texto += "Connection: close\r\n";
    for (const auto& [nome, valor] : roteiro.cabecalhos)
        texto += nome + ": " + valor + "\r\n";
    return texto + "\r\n";
}

} // namespace

// --- Records -----------------------------------------------------------------

QString ServicoSimulado::Pedido::acao() const
{
    return json.value("acao").toString();
}

QJsonObject ServicoSimulado::Pedido::dados() const
{
    return json.value("dados").toObject();
}

// An entry without usable "base64" yields an empty array instead of being skipped, so positions
// still match those in "arquivos".
QList<QByteArray> ServicoSimulado::Pedido::bytesDosArquivos() const
{
    QList<QByteArray> bytes;
    for (const QJsonValue& a : json.value("arquivos").toArray())
        bytes << QByteArray::fromBase64(a.toObject().value("base64").toString().toLatin1());
    return bytes;
}

QString ServicoSimulado::Pedido::formaDaLeitura() const
{
    if (acao() != QLatin1String("ler"))
        return {};
    const QJsonObject d = dados();
    QStringList chaves = d.keys();
    chaves.sort();
    const bool papel = d.value("papel").isString();
    // The whole key list is compared, so one key too many or too few already means another shape.
    // The literal lists have to stay in alphabetical order, since the keys are sorted.
    if (chaves == QStringList{"paginasMax", "papel", "tipo"} && d.value("tipo").toString() == QLatin1String("auto")
        && d.value("paginasMax").isDouble() && papel)
        return QStringLiteral("auto");
    // The part that the "vaga" and "ficha" shapes share. They differ in the rest: a page limit in
    // the first, a field list and document type in the second.
    const bool vaga = papel && d.value("tipo").isString() && d.value("vaga").isString() && d.value("pessoa").isString()
                      && d.value("conjuge").isBool();
    if (vaga && chaves == QStringList{"conjuge", "paginasMax", "papel", "pessoa", "tipo", "vaga"}
        && d.value("paginasMax").isDouble())
        return QStringLiteral("vaga");
    if (vaga && chaves == QStringList{"campos", "conjuge", "papel", "pessoa", "tipo", "tipoDocumento", "vaga"}
        && d.value("campos").isArray() && d.value("tipoDocumento").isString())
        return QStringLiteral("ficha");
    return {};
}

// Leaves the other fields at their defaults: an ordinary reply, used for one request, sent as
// application/json.
ServicoSimulado::Roteiro ServicoSimulado::Roteiro::json(int status, const QJsonObject& corpo)
{
    Roteiro r;
    r.status = status;
    r.corpo = QJsonDocument(corpo).toJson(QJsonDocument::Compact);
    return r;
}

ServicoSimulado::Roteiro ServicoSimulado::Roteiro::bruto(int status, const QByteArray& corpo,
                                                         const QByteArray& tipoDoConteudo)
{
    Roteiro r;
    r.status = status;
    r.corpo = corpo;
    r.tipoDoConteudo = tipoDoConteudo;
    return r;
}

// atender counts vezes down and drops the script at zero, so fecharConexao(2) closes on two
// requests and the third meets the next script or the service.
ServicoSimulado::Roteiro ServicoSimulado::Roteiro::fecharConexao(int vezes)
{
    Roteiro r;
    r.tipo = Tipo::FecharConexao;
    r.vezes = vezes;
    return r;
}

ServicoSimulado::Roteiro ServicoSimulado::Roteiro::redirecionar(int status, const QString& destino)
{
    Roteiro r = bruto(status, QByteArray(), "text/plain");
    r.cabecalhos.append({"Location", destino.toUtf8()});
    return r;
}

ServicoSimulado::Roteiro ServicoSimulado::Roteiro::reter()
{
    Roteiro r;
    r.tipo = Tipo::Reter;
    return r;
}

// corpo is kept whole because the announced length is taken from it. With a body of 100 bytes and
// enviados 40, the client reads Content-Length: 100 and then gets 40 bytes.
ServicoSimulado::Roteiro ServicoSimulado::Roteiro::cortarNoMeio(const QByteArray& corpo, qint64 enviados)
{
    Roteiro r = bruto(200, corpo, "application/json");
    r.tipo = Tipo::Cortar;
    r.tamanho = enviados;
    return r;
}

ServicoSimulado::Roteiro ServicoSimulado::Roteiro::gotejar(const QByteArray& corpo, int intervaloMs)
{
    Roteiro r = bruto(200, corpo, "application/json");
    r.tipo = Tipo::Gotejar;
    r.intervaloMs = intervaloMs;
    return r;
}

// Works on a copy, so it can be chained to any of the factories and leaves the original script as
// it was.
ServicoSimulado::Roteiro ServicoSimulado::Roteiro::depoisDeCobrar() const
{
    Roteiro r = *this;
    r.cobrar = true;
    return r;
}

ServicoSimulado::Roteiro ServicoSimulado::Roteiro::cru(const QByteArray& resposta)
{
    Roteiro r;
    r.tipo = Tipo::Cru;
    r.corpo = resposta;
    return r;
}

// --- Listening and HTTP ------------------------------------------------------

struct ServicoSimulado::Conexao
{
    QByteArray recebido;
    // Once true, the headers have been cut from recebido, which from then on holds body bytes
    // only.
    bool cabecalhoLido = false;
    qint64 tamanhoDoCorpo = 0;
    Pedido pedido;
};

ServicoSimulado::ServicoSimulado(QObject* pai) : QObject(pai), pastaDeAmostras(QStringLiteral(QUARVEL_AMOSTRAS_SERVICO))
{
    // The documents are read and hashed here, once; the sample files are opened anew for each
    // request. A changed document is noticed only after this is called again, a changed sample at
    // once.
    definirPastaDeDocumentos(QStringLiteral(QUARVEL_DOCUMENTOS_DE_AMOSTRA));
}

ServicoSimulado::~ServicoSimulado() = default;

bool ServicoSimulado::iniciar(quint16 porta, QString* erro)
{
    return iniciarEm(QHostAddress(QHostAddress::LocalHost), porta, erro);
}

bool ServicoSimulado::iniciarEm(const QHostAddress& local, quint16 porta, QString* erro)
{
    // A test's server is never reachable from another computer.
    if (!local.isLoopback()) {
        if (erro)
            *erro = QStringLiteral("%1 não é um endereço de loopback").arg(local.toString());
        return false;
    }
    servidorTcp = new QTcpServer(this);
    connect(servidorTcp, &QTcpServer::pendingConnectionAvailable, this, &ServicoSimulado::aceitar);
    if (!servidorTcp->listen(local, porta)) {
        if (erro)
            *erro = servidorTcp->errorString();
        return false;
    }
    return true;
}

bool ServicoSimulado::iniciarComTls(const QSslCertificate& certificado, const QSslKey& chave, quint16 porta,
                                    QString* erro)
{
    auto* servidor = new QSslServer(this);
    QSslConfiguration configuracao = QSslConfiguration::defaultConfiguration();
    configuracao.setLocalCertificate(certificado);
    configuracao.setPrivateKey(chave);
    // Concerns the client's certificate: the server asks for none.
    configuracao.setPeerVerifyMode(QSslSocket::VerifyNone);
    // The server applies this configuration to each connection it takes, so it must be set before
    // listening starts.
    servidor->setSslConfiguration(configuracao);
    servidorTcp = servidor;
    tls = true;
    // A TLS connection becomes pending only once its handshake is done.
    connect(servidorTcp, &QTcpServer::pendingConnectionAvailable, this, &ServicoSimulado::aceitar);
    if (!servidorTcp->listen(QHostAddress::LocalHost, porta)) {
        if (erro)
            *erro = servidorTcp->errorString();
        return false;
    }
    return true;
}

quint16 ServicoSimulado::porta() const
{
    // Zero until one of the start methods has run. With a requested port of 0 this is how the port
    // actually taken is learnt.
    return servidorTcp ? servidorTcp->serverPort() : 0;
}

QString ServicoSimulado::endereco() const
{
    const QString local = servidorTcp ? servidorTcp->serverAddress().toString() : QStringLiteral("127.0.0.1");
    return QStringLiteral("%1://%2:%3/zelvar/v1").arg(tls ? "https" : "http", local).arg(porta());
}

void ServicoSimulado::definirPastaDeAmostras(const QString& pasta)
{
    pastaDeAmostras = pasta;
}

void ServicoSimulado::definirPastaDeDocumentos(const QString& pasta)
{
    // Replaces the whole index. Files that cannot be opened are left out, and of two files with
    // equal bytes the later one gives the name. Subfolders are not searched.
    documentosPeloConteudo.clear();
    for (const QFileInfo& documento : QDir(pasta).entryInfoList(QDir::Files)) {
        QFile arquivo(documento.filePath());
        if (arquivo.open(QIODevice::ReadOnly))
            documentosPeloConteudo.insert(impressao(arquivo.readAll()),
                                          parteDoNome(nomeSemSufixo(documento.fileName())));
    }
}

void ServicoSimulado::definirSaldo(int restantes, int plano)
{
    // The two numbers are independent: the balance may be set above the plan, and blocoDeCreditos
    // then reports nothing used.
    saldo_ = restantes;
    cotaDoPlano = plano;
}

int ServicoSimulado::saldo() const
{
    return saldo_;
}

void ServicoSimulado::roteirizar(const Roteiro& roteiro)
{
    roteiros.push_back(roteiro);
}

void ServicoSimulado::limparRoteiros()
{
    roteiros.clear();
}

int ServicoSimulado::retidos() const
{
    return int(retidos_.size());
}

void ServicoSimulado::liberarRetidos()
{
    // The list is emptied before any reply is sent, so retidos() is already zero during the loop.
    // Replies are worked out now, in order of arrival, against the balance and bank as they stand
    // at release.
    const auto lista = std::exchange(retidos_, {});
    for (const auto& [socket, pedido] : lista) {
        if (socket) // not yet given up by the client
            enviar(socket, respostaDoServico(pedido));
    }
}

int ServicoSimulado::conexoesAbertas() const
{
    // An answered connection still counts until its socket disconnects, because ler replaces the
    // entry after a request and only the disconnection removes it.
    return int(conexoes.size());
}

void ServicoSimulado::guardarCorpos(bool guardar)
{
    corposGuardados = guardar;
}

const std::vector<ServicoSimulado::Pedido>& ServicoSimulado::pedidos() const
{
    return pedidos_;
}

void ServicoSimulado::limparPedidos()
{
    pedidos_.clear();
}

void ServicoSimulado::aceitar()
{
    // Takes all that is waiting, since one signal may find more than one connection pending.
    while (QTcpSocket* socket = servidorTcp->nextPendingConnection()) {
        conexoes.insert(socket, std::make_shared<Conexao>());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { ler(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            conexoes.remove(socket);
            emAberto.remove(socket); // given up by the client before the answer
            // The socket is itself emitting this signal, so it must not be deleted on the spot.
            socket->deleteLater();
        });
        // Bytes that came in before readyRead was connected would otherwise lie unread until more
        // arrived.
        if (socket->bytesAvailable() > 0)
            ler(socket);
    }
}

// Reads the request line and headers, then exactly Content-Length bytes of
// body; a request without a length (chunked) is refused.
void ServicoSimulado::ler(QTcpSocket* socket)
{
    const auto it = conexoes.find(socket);
    if (it == conexoes.end())
        return;
    // Refers into the record that the insert further down replaces, so c must not be used after
    // that insert.
    Conexao& c = **it;
    // A request may come in any number of pieces; each call adds to the buffer and goes as far as
    // the bytes allow.
    c.recebido += socket->readAll();
    if (!c.cabecalhoLido) {
        const int fim = c.recebido.indexOf("\r\n\r\n");
        if (fim < 0) {
            if (c.recebido.size() > kMaiorCabecalho)
                enviar(socket, falha(431, "cabeçalho grande demais"));
            return;
        }
        const QList<QByteArray> linhas = c.recebido.left(fim).split('\n');
        // value() gives an empty array for a missing part, so a malformed request line is not an
        // index error: it leaves the method empty, which the service answers with 405.
        const QList<QByteArray> partes = linhas.value(0).trimmed().split(' ');
        c.pedido.metodo = partes.value(0);
        c.pedido.caminho = partes.value(1);
        for (int i = 1; i < linhas.size(); ++i) {
            const int dois = linhas[i].indexOf(':');
            if (dois > 0)
                c.pedido.cabecalhos.insert(linhas[i].left(dois).trimmed().toLower(), linhas[i].mid(dois + 1).trimmed());
        }
        c.recebido.remove(0, fim + 4);
        c.cabecalhoLido = true;
        bool ok = true;
        // A missing length counts as zero, so a request without a body is complete as soon as its
        // headers are.
        const QByteArray comprimento = c.pedido.cabecalhos.value("content-length", "0");
        c.tamanhoDoCorpo = comprimento.toLongLong(&ok);
        if (!ok || c.pedido.cabecalhos.contains("transfer-encoding"))
            return enviar(socket, falha(411, "informe Content-Length"));
        // Tested before the reserve below, which would otherwise allocate whatever size the client
        // announces.
        if (c.tamanhoDoCorpo > kMaiorCorpo || c.tamanhoDoCorpo < 0)
            return enviar(socket, falha(413, "pedido grande demais"));
        c.recebido.reserve(c.tamanhoDoCorpo);
    }
    // The next readyRead resumes here without parsing the headers again.
    if (c.recebido.size() < c.tamanhoDoCorpo)
        return;
    Pedido pedido = std::move(c.pedido);
    pedido.corpo = std::move(c.recebido);
    // Bytes beyond the announced length are dropped, not kept as the start of another request.
    pedido.corpo.truncate(c.tamanhoDoCorpo);
    conexoes.insert(socket, std::make_shared<Conexao>()); // a later request on it starts afresh
    atender(socket, std::move(pedido));
}

void ServicoSimulado::atender(QTcpSocket* socket, Pedido pedido)
{
    // Taken before the body may be cleared, so the log has the true size even when bodies are not
    // kept.
    pedido.tamanhoDoCorpo = pedido.corpo.size();
    // A body that is not valid JSON, or not an object, becomes an empty object, which
    // respostaDoServico refuses with 400.
    pedido.json = QJsonDocument::fromJson(pedido.corpo).object();
    if (!corposGuardados) {
        // Standing alone it may serve many large requests: keep their shape only.
        pedido.corpo.clear();
        pedido.corpo.squeeze();
    }
    Roteiro roteiro;
    if (!roteiros.empty()) {
        // A copy, because the queue's own entry may be removed two lines on. A script with vezes
        // of 1 or less serves exactly one request.
        roteiro = roteiros.front();
        if (--roteiros.front().vezes <= 0)
            roteiros.pop_front();
        // Called for its effects on the balance and the bank; the reply it returns is discarded.
        if (roteiro.cobrar)
            respostaDoServico(pedido); // its own reply is the one lost
    } else {
        roteiro = respostaDoServico(pedido);
    }
    // Has to follow the answer: pricing and the choice of sample both read the "base64" text that
    // is blanked here. Names and number of files stay in the log.
    if (!corposGuardados) {
        QJsonArray arquivos = pedido.json.value("arquivos").toArray();
        for (int i = 0; i < arquivos.size(); ++i) {
            QJsonObject o = arquivos[i].toObject();
            o.insert("base64", QString());
            arquivos[i] = o;
        }
        pedido.json.insert("arquivos", arquivos);
    }
    // Inserted before counting, so the request includes itself: with one earlier request still
    // held, emVoo is 2.
    emAberto.insert(socket);
    pedido.emVoo = int(emAberto.size());
    pedidos_.push_back(pedido);
    // Comes before the reply goes out: a directly connected slot finds the request last in
    // pedidos() and any charge already made, while the client is still waiting.
    emit pedidoRecebido();

    switch (roteiro.tipo) {
    case Roteiro::Tipo::Responder:
        enviar(socket, roteiro);
        break;
    case Roteiro::Tipo::FecharConexao:
        emAberto.remove(socket);
        socket->abort();
        break;
    case Roteiro::Tipo::Reter:
        // The socket stays in emAberto, so requests that arrive meanwhile count this one as in
        // flight.
        retidos_.append({socket, pedido});
        break;
    case Roteiro::Tipo::Cortar:
        cortar(socket, roteiro);
        break;
    case Roteiro::Tipo::Gotejar:
        gotejar(socket, roteiro);
        break;
    case Roteiro::Tipo::Cru:
        emAberto.remove(socket);
        socket->write(roteiro.corpo);
        socket->disconnectFromHost();
        break;
    }
}

void ServicoSimulado::enviar(QTcpSocket* socket, const Roteiro& roteiro)
{
    emAberto.remove(socket);
    socket->write(cabecalhoHttp(roteiro, roteiro.corpo.size()) + roteiro.corpo);
    // Closes only after the bytes written above have been sent, so the reply is not cut short.
    socket->disconnectFromHost();
}

// The first bytes go out; once they have left, SO_LINGER with a zero time
// makes the close a reset instead of an orderly end.
void ServicoSimulado::cortar(QTcpSocket* socket, const Roteiro& roteiro)
{
    emAberto.remove(socket);
    socket->write(cabecalhoHttp(roteiro, roteiro.corpo.size()) + roteiro.corpo.left(roteiro.tamanho));
    connect(socket, &QTcpSocket::bytesWritten, socket, [socket] {
        // The signal may report only part of the data. abort() throws away what is still buffered,
        // so resetting earlier would deliver fewer bytes than the script asks for.
        if (socket->bytesToWrite() > 0)
            return;
        const linger reset{1, 0};
        ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        socket->abort();
    });
}

void ServicoSimulado::gotejar(QTcpSocket* socket, const Roteiro& roteiro)
{
    emAberto.remove(socket);
    const QByteArray tudo = cabecalhoHttp(roteiro, roteiro.corpo.size()) + roteiro.corpo;
    // A child of the socket, so a client that leaves early ends the timer too.
    auto* relogio = new QTimer(socket);
    // Shared with the lambda because this method returns before the first tick; a local counter
    // would be gone by then.
    auto enviados = std::make_shared<int>(0);
    connect(relogio, &QTimer::timeout, socket, [socket, relogio, tudo, enviados] {
        socket->write(tudo.constData() + *enviados, 1);
        // Counts the byte just written, so the timer stops on the tick that sends the last one. A
        // reply of 200 bytes in all at 10 ms takes about two seconds.
        if (++*enviados < tudo.size())
            return;
        relogio->stop();
        socket->disconnectFromHost();
    });
    relogio->start(roteiro.intervaloMs);
}

// --- The service's own answers -----------------------------------------------

QJsonObject ServicoSimulado::blocoDeCreditos(int gasto) const
{
    // With a plan of 5000 and a balance of 4977, "usados" is 23. A balance above the plan would
    // give a negative number, hence the lower bound of 0.
    return {{"plano", cotaDoPlano}, {"usados", std::max(0, cotaDoPlano - saldo_)},
            {"restantes", saldo_},  {"sobra", 0},
            {"pacotes", 0},         {"gasto", gasto},
            {"sobraAte", ""}};
}

ServicoSimulado::Roteiro ServicoSimulado::respostaDoServico(const Pedido& pedido)
{
    if (pedido.metodo != "POST")
        return falha(405, "use POST");
    // The empty object "{}" is refused here as well, since it cannot be told from a body that
    // failed to parse.
    if (pedido.json.isEmpty())
        return falha(400, "pedido inválido: o corpo não é um objeto JSON");
    const QString acao = pedido.acao();
    if (acoesQueGastam().contains(acao))
        return lerOuTexto(pedido);
    if (acao == QLatin1String("simular"))
        return simular(pedido);
    if (acao == QLatin1String("contribuir"))
        return contribuir(pedido);
    if (acao == QLatin1String("exigencias"))
        return exigencias(pedido);
    if (acao == QLatin1String("creditos"))
        return Roteiro::json(200, {{"ok", true}, {"resultado", QJsonObject()}, {"creditos", blocoDeCreditos(0)}});
    return falha(400, QStringLiteral("ação desconhecida: %1").arg(acao));
}

ServicoSimulado::Roteiro ServicoSimulado::lerOuTexto(const Pedido& pedido)
{
    const int custo = custoDe(pedido.acao(), pedido.dados(), pedido.json.value("arquivos").toArray());
    // A cost equal to the balance is accepted and brings it to zero. A refusal leaves the balance
    // alone and reports it with "gasto" 0.
    if (custo > saldo_)
        return falha(
            402,
            QStringLiteral("QuarvelTokens insuficientes: este pedido custa %1 e restam %2.").arg(custo).arg(saldo_),
            blocoDeCreditos(0));
    QJsonObject resultado;
    QString erro;
    // False has two meanings: with erro set, a sample exists but is unusable, and the request
    // fails; without it, no sample fits and a plain default result is used.
    if (!amostra(pedido, &resultado, &erro)) {
        if (!erro.isEmpty())
            return falha(500, erro);
        resultado = resultadoPadrao(pedido.acao(), pedido.dados());
    }
    // Charged only after the sample lookup, so a request that ends in 500 costs nothing. It must
    // precede blocoDeCreditos, which reports the balance after the charge.
    saldo_ -= custo;
    return Roteiro::json(200, {{"ok", true}, {"resultado", resultado}, {"creditos", blocoDeCreditos(custo)}});
}

ServicoSimulado::Roteiro ServicoSimulado::simular(const Pedido& pedido)
{
    // The action is "simular" itself, which custoDe prices as a reading. The price is given even
    // when it exceeds the balance.
    const int custo = custoDe(pedido.acao(), pedido.dados(), pedido.json.value("arquivos").toArray());
    return Roteiro::json(
        200, {{"ok", true}, {"resultado", QJsonObject{{"quarvelTokens", custo}}}, {"creditos", blocoDeCreditos(0)}});
}

ServicoSimulado::Roteiro ServicoSimulado::contribuir(const Pedido& pedido)
{
    const QJsonObject dados = pedido.dados();
    int recebidas = 0;
    for (const QJsonValue& v : dados.value("exigencias").toArray()) {
        const QJsonObject e = v.toObject();
        const QString texto = e.value("texto").toString().trimmed();
        if (texto.isEmpty())
            continue;
        // Office data stands once in the request and is copied to each entry. The state goes in
        // upper case, the form in which exigencias compares it.
        const ExigenciaDoBanco recebida{dados.value("uf").toString().trimmed().toUpper(),
                                        dados.value("comarca").toString().trimmed(),
                                        dados.value("cns").toString().trimmed(),
                                        texto,
                                        e.value("chave").toString(),
                                        e.value("categoria").toInt()};
        // One entry per key: a requirement sent again (with its answer)
        // takes the place of what went before.
        const auto mesma = std::find_if(banco.begin(), banco.end(), [&](const ExigenciaDoBanco& guardada) {
            // An empty key matches nothing, so requirements without a key are always added, even
            // when their text is the same.
            return !recebida.chave.isEmpty() && guardada.chave == recebida.chave;
        });
        if (mesma == banco.end())
            banco.push_back(recebida);
        else
            *mesma = recebida;
        // Replacements count too: the number tells how many non-empty requirements were taken, not
        // how much the bank grew.
        ++recebidas;
    }
    return Roteiro::json(200, {{"ok", true}, {"resultado", QJsonObject{{"recebidas", recebidas}}}});
}

// A CNS as its digits: offices write it with or without punctuation
// ("02.547-8", "025478").
static QString digitosDoCns(const QString& cns)
{
    QString digitos;
    for (const QChar c : cns)
        if (c.isDigit())
            digitos += c;
    return digitos;
}

// The bank's requirements near an office: of the office itself ("cartório",
// the same CNS digits), of its comarca, or of its state, counted by category.
ServicoSimulado::Roteiro ServicoSimulado::exigencias(const Pedido& pedido)
{
    const QJsonObject dados = pedido.dados();
    const QString uf = dados.value("uf").toString().trimmed().toUpper();
    const QString comarca = dados.value("comarca").toString().trimmed();
    const QString cns = digitosDoCns(dados.value("cns").toString());
    struct Grupo
    {
        int categoria;
        QString nivel, exemplo;
        int vezes = 0;
    };
    std::vector<Grupo> grupos;
    for (const ExigenciaDoBanco& e : banco) {
        // The nearest level wins and each entry is counted once: a requirement of the office
        // itself is not counted again for its comarca or state.
        QString nivel;
        // Without the check for an empty CNS, a request giving none would match every entry stored
        // without one.
        if (!cns.isEmpty() && digitosDoCns(e.cns) == cns)
            nivel = QStringLiteral("cartório");
        else if (!comarca.isEmpty() && e.uf == uf && e.comarca.compare(comarca, Qt::CaseInsensitive) == 0)
            nivel = QStringLiteral("comarca");
        else if (!uf.isEmpty() && e.uf == uf)
            nivel = QStringLiteral("estado");
        else
            continue;
        // Groups are kept per category and level, so one category met at the office and elsewhere
        // in the state gives two groups.
        auto g = std::find_if(grupos.begin(), grupos.end(),
                              [&](const Grupo& x) { return x.categoria == e.categoria && x.nivel == nivel; });
        // The first entry of a group supplies its example text; later ones only raise the count.
        if (g == grupos.end())
            g = grupos.insert(grupos.end(), Grupo{e.categoria, nivel, e.texto});
        ++g->vezes;
    }
    // The stable sort leaves groups with equal counts in the order in which the bank first yielded
    // them; the level plays no part in the ranking.
    std::stable_sort(grupos.begin(), grupos.end(), [](const Grupo& a, const Grupo& b) { return a.vezes > b.vezes; });
    QJsonArray lista;
    for (const Grupo& g : grupos)
        lista.append(
            QJsonObject{{"categoria", g.categoria}, {"vezes", g.vezes}, {"nivel", g.nivel}, {"exemplo", g.exemplo}});
    return Roteiro::json(200, {{"ok", true}, {"resultado", QJsonObject{{"exigencias", lista}}}});
}

// The sample reading for a request, chosen by action, kind ("tipo" of the
// data) and the first file, most specific first:
//   <acao>.<tipo>.<arquivo>.json, <acao>.<tipo>.json, <acao>.<arquivo>.json, <acao>.json
// where <arquivo> is the sample document the file's bytes are, and then, as
// a fallback, the file's own name. False when none exists, or, with erro
// set, when the first one found is not a JSON object.
bool ServicoSimulado::amostra(const Pedido& pedido, QJsonObject* resultado, QString* erro) const
{
    // Action, kind and file name come from the client and become part of a path, so each is
    // cleaned before it is used.
    const QString acao = parteDoNome(pedido.acao());
    const QString tipo = parteDoNome(pedido.dados().value("tipo").toString());
    const QJsonArray arquivos = pedido.json.value("arquivos").toArray();
    QStringList arquivo;
    if (!arquivos.isEmpty()) {
        const QJsonObject primeiro = arquivos.first().toObject();
        const QByteArray bytes = QByteArray::fromBase64(primeiro.value("base64").toString().toLatin1());
        arquivo << documentosPeloConteudo.value(impressao(bytes))
                << parteDoNome(nomeSemSufixo(primeiro.value("nome").toString()));
        // A file whose bytes match no known document gives an empty name, which is removed here so
        // that it makes no candidate.
        arquivo.removeAll(QString());
    }
    // For action "ler", kind "matricula" and a file "Scan 1.pdf" with the bytes of document "m12",
    // the order is ler.matricula.m12, ler.matricula.Scan_1, ler.matricula, ler.m12, ler.Scan_1,
    // ler.
    QStringList nomes;
    if (!tipo.isEmpty()) {
        for (const QString& a : arquivo)
            nomes << acao + '.' + tipo + '.' + a;
        nomes << acao + '.' + tipo;
    }
    for (const QString& a : arquivo)
        nomes << acao + '.' + a;
    nomes << acao;
    const QDir pasta(pastaDeAmostras);
    for (const QString& nome : nomes) {
        QFile arquivoDeAmostra(pasta.filePath(nome + ".json"));
        if (!arquivoDeAmostra.open(QIODevice::ReadOnly))
            continue;
        QJsonParseError leitura;
        const QJsonDocument doc = QJsonDocument::fromJson(arquivoDeAmostra.readAll(), &leitura);
        // A broken sample ends the search instead of giving way to a more general one, which would
        // hide the mistake behind a plausible answer.
        if (leitura.error != QJsonParseError::NoError || !doc.isObject()) {
            *erro = QStringLiteral("amostra inválida: %1.json").arg(nome);
            return false;
        }
        *resultado = doc.object();
        return true;
    }
    // erro is left untouched here, and lerOuTexto relies on that to tell a missing sample from a
    // broken one.
    return false;
}
