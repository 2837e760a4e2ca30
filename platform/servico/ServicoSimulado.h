#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QString>
#include <deque>
#include <memory>
#include <vector>

class QHostAddress;
class QSslCertificate;
class QSslKey;
class QTcpServer;
class QTcpSocket;

// A stand-in for the Zelvar online service, which does not exist on this
// machine: a real HTTP/1.1 server on 127.0.0.1 that takes one JSON request
// per POST and answers every action the module sends, in the request and
// reply layouts the module relies on.
//
// What it answers by itself: readings and texts from the small JSON files of
// a samples folder (see platform/samples/servico/README.md for how a file is
// chosen: by what the file sent holds, as a real reading service reads it,
// its name only when its bytes are no sample document's), a balance that counts down with each reading, the cost of a
// reading for "simular" (what the same reading then charges, priced by the
// table the module's own estimate follows), an in-memory collective bank of
// requirements, and the balance for "creditos". Tests may script the next replies instead
// (roteirizar) and read every request received (pedidos()).
//
// Each connection serves one request and is closed after the reply.
class ServicoSimulado : public QObject
{
    Q_OBJECT

public:
    // One request as it arrived.
    struct Pedido
    {
        QByteArray metodo;
        QByteArray caminho;
        QHash<QByteArray, QByteArray> cabecalhos; // names in lower case
        QByteArray corpo;                         // empty when bodies are not kept
        qint64 tamanhoDoCorpo = 0;
        QJsonObject json; // the body as a JSON object; empty when it is not one
        // Requests received and not yet answered when this one arrived, itself included.
        int emVoo = 0;

        QString acao() const;
        QJsonObject dados() const;
        // The bytes of each file the request carried ("arquivos"), in order.
        QList<QByteArray> bytesDosArquivos() const;
        // Which sender a "ler" comes from, by the keys of its "dados": "vaga"
        // (a slot of the import wizard), "auto" (the wizard's identification of
        // an unlabelled document) or "ficha" (the record card's document
        // dialog); empty for another action or shape.
        QString formaDaLeitura() const;
    };

    // A scripted answer for the next request, in place of the service's own.
    struct Roteiro
    {
        enum class Tipo { Responder, FecharConexao, Reter, Cortar, Gotejar, Cru };
        Tipo tipo = Tipo::Responder;
        int status = 200;
        QByteArray corpo;
        QByteArray tipoDoConteudo = "application/json";
        QList<QPair<QByteArray, QByteArray>> cabecalhos;
        int vezes = 1;       // how many requests in a row it answers
        qint64 tamanho = 0;  // Cortar: bytes sent before the reset
        int intervaloMs = 0; // Gotejar: between two bytes
        bool cobrar = false; // the service does the request's work first, and charges for it

        // The same answer after the service did what the request asks and
        // charged for it: a reply lost on the way of a request that was paid.
        Roteiro depoisDeCobrar() const;

        static Roteiro json(int status, const QJsonObject& corpo);
        static Roteiro bruto(int status, const QByteArray& corpo, const QByteArray& tipoDoConteudo);
        // Closes the connection as soon as the request has arrived, without a
        // word, for this many requests in a row (an HTTP client may send a
        // request again on a new connection when the first one closes).
        static Roteiro fecharConexao(int vezes = 1);
        // An empty body with the status and a Location header.
        static Roteiro redirecionar(int status, const QString& destino);
        // No answer until liberarRetidos(), which answers as the service would.
        static Roteiro reter();

        // Misbehaviours of a hostile or broken server, for the client's tests.
        // Announces corpo whole, sends its first enviados bytes, then resets
        // the connection (TCP RST).
        static Roteiro cortarNoMeio(const QByteArray& corpo, qint64 enviados);
        // The reply to corpo, status line and headers included, one byte
        // every intervaloMs.
        static Roteiro gotejar(const QByteArray& corpo, int intervaloMs);
        // These bytes as they are, status line and headers included, then an
        // orderly close of the connection.
        static Roteiro cru(const QByteArray& resposta);
    };

    explicit ServicoSimulado(QObject* pai = nullptr);
    ~ServicoSimulado() override;

    // Listens on 127.0.0.1 (porta 0: any free port). False with the reason
    // in erro when the port cannot be taken.
    bool iniciar(quint16 porta = 0, QString* erro = nullptr);
    // The same on another address of this computer's loopback range
    // (127.0.0.2 and on: another host to a client, on this machine only);
    // false for any address outside it.
    bool iniciarEm(const QHostAddress& local, quint16 porta = 0, QString* erro = nullptr);
    // The same over TLS with this certificate and key.
    bool iniciarComTls(const QSslCertificate& certificado, const QSslKey& chave, quint16 porta = 0,
                       QString* erro = nullptr);
    quint16 porta() const;
    // The whole address to configure in the module: "http://127.0.0.1:N/zelvar/v1"
    // (https with TLS; the address iniciarEm listens on in place of
    // 127.0.0.1). Any path is answered alike.
    QString endereco() const;

    // The folder of sample readings; by default platform/samples/servico.
    void definirPastaDeAmostras(const QString& pasta);
    // The folder of the documents the samples read; by default
    // platform/samples/documentos. A file sent with the bytes of one of them
    // is read as that document whatever its name.
    void definirPastaDeDocumentos(const QString& pasta);
    // The balance and the plan's allowance; 5000 and 5000 unless set.
    void definirSaldo(int restantes, int plano);
    int saldo() const;

    void roteirizar(const Roteiro& roteiro); // used in the order given
    void limparRoteiros();
    int retidos() const;
    void liberarRetidos();
    // Connections from clients not yet closed: a request arriving, waiting
    // for its answer, or answered and not yet let go. Zero when no request
    // is in flight.
    int conexoesAbertas() const;

    // Whether the record keeps each request's raw body (true unless set; the
    // parsed JSON is always kept).
    void guardarCorpos(bool guardar);
    const std::vector<Pedido>& pedidos() const;
    void limparPedidos();

signals:
    void pedidoRecebido();

private:
    struct Conexao;
    void aceitar();
    void ler(QTcpSocket* socket);
    void atender(QTcpSocket* socket, Pedido pedido);
    void enviar(QTcpSocket* socket, const Roteiro& roteiro);
    void cortar(QTcpSocket* socket, const Roteiro& roteiro);
    void gotejar(QTcpSocket* socket, const Roteiro& roteiro);
    Roteiro respostaDoServico(const Pedido& pedido);
    Roteiro lerOuTexto(const Pedido& pedido);
    Roteiro simular(const Pedido& pedido);
    Roteiro contribuir(const Pedido& pedido);
    Roteiro exigencias(const Pedido& pedido);
    QJsonObject blocoDeCreditos(int gasto) const;
    bool amostra(const Pedido& pedido, QJsonObject* resultado, QString* erro) const;

    QTcpServer* servidorTcp = nullptr;
    bool tls = false;
    QString pastaDeAmostras;
    // Each sample document's name as a sample file names it, by the SHA-256
    // of its bytes.
    QHash<QByteArray, QString> documentosPeloConteudo;
    int saldo_ = 5000;
    int cotaDoPlano = 5000;
    bool corposGuardados = true;
    std::deque<Roteiro> roteiros;
    std::vector<Pedido> pedidos_;
    QHash<QTcpSocket*, std::shared_ptr<Conexao>> conexoes;
    QList<QPair<QPointer<QTcpSocket>, Pedido>> retidos_;
    // Connections whose request has arrived and is not answered yet.
    QSet<QTcpSocket*> emAberto;
    // The collective bank: every requirement received, with its office; one
    // entry per key, and one per requirement sent without a key.
    struct ExigenciaDoBanco
    {
        QString uf, comarca, cns, texto;
        QString chave;
        int categoria = 0;
    };
    std::vector<ExigenciaDoBanco> banco;
};
