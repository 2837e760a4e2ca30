// A paid request is never posted again by the network layer below the
// client: against a server that closes a connection as a request arrives on
// it, fresh or kept alive after an earlier answer, the body reaches each
// address at most once, and the caller hears a Portuguese failure or the
// answer of an address that got it once.

#include <QJsonDocument>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "ApoioEsperar.h"
#include "HostSimulado.h"
#include "service/IaCliente.h"
#include "service/IaProtocolo.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

// A request read whole by the server: where it went, its body's length, and
// which it was on its connection (0: the first).
struct Chegada
{
    QByteArray caminho;
    qint64 corpo = 0;
    int conexao = 0;
    int naConexao = 0;
};

// A small HTTP/1.1 server that reads every request whole and then does
// what its rule says: the bytes to answer with, keeping the connection open
// for the next request, or none, and then it closes the connection without
// a word.
class ServidorDeConexoes
{
public:
    using Regra = std::function<QByteArray(const Chegada&)>;

    explicit ServidorDeConexoes(Regra regra) : regra(std::move(regra))
    {
        QObject::connect(&servidor, &QTcpServer::newConnection, &servidor, [this] { aceitar(); });
    }
    bool iniciar() { return servidor.listen(QHostAddress::LocalHost); }
    QString endereco() const { return QStringLiteral("http://127.0.0.1:%1/zelvar/v1").arg(servidor.serverPort()); }
    const std::vector<Chegada>& chegadas() const { return chegadas_; }

private:
    void aceitar()
    {
        while (QTcpSocket* s = servidor.nextPendingConnection()) {
            const int conexao = conexoes_++;
            auto lidos = std::make_shared<QByteArray>();
            auto naConexao = std::make_shared<int>(0);
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, conexao, lidos, naConexao] {
                lidos->append(s->readAll());
                for (;;) {
                    const qsizetype fim = lidos->indexOf("\r\n\r\n");
                    if (fim < 0)
                        return;
                    const QList<QByteArray> linhas = lidos->left(fim).split('\n');
                    qint64 tamanho = 0;
                    for (const QByteArray& linha : linhas)
                        if (linha.toLower().startsWith("content-length:"))
                            tamanho = linha.mid(15).trimmed().toLongLong();
                    if (lidos->size() < fim + 4 + tamanho)
                        return;
                    const Chegada chegada{linhas.value(0).split(' ').value(1), tamanho, conexao, (*naConexao)++};
                    lidos->remove(0, fim + 4 + tamanho);
                    chegadas_.push_back(chegada);
                    const QByteArray resposta = regra(chegada);
                    if (resposta.isEmpty()) {
                        s->disconnectFromHost();
                        return;
                    }
                    s->write(resposta);
                }
            });
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    }

    QTcpServer servidor;
    Regra regra;
    std::vector<Chegada> chegadas_;
    int conexoes_ = 0;
};

// An answer that keeps the connection open for another request.
QByteArray mantida(const QByteArray& statusEtc, const QByteArray& corpo = {})
{
    return "HTTP/1.1 " + statusEtc + "\r\nContent-Length: " + QByteArray::number(corpo.size())
           + "\r\nContent-Type: application/json\r\nConnection: keep-alive\r\n\r\n" + corpo;
}

QByteArray lido()
{
    return QJsonDocument(QJsonObject{{"ok", true},
                                     {"resultado", QJsonObject{{"texto", "lido"}}},
                                     {"creditos", QJsonObject{{"restantes", 10}, {"plano", 20}}}})
        .toJson(QJsonDocument::Compact);
}

// The server's rules: what it does with a request, by the request.
QByteArray fechaTudo(const Chegada&)
{
    return {};
}

// A kept-alive connection is closed when a second request arrives on it;
// the first on a connection is sent on to the next address, and the last
// address answers.
QByteArray redirecionaEFechaAMantida(const Chegada& c)
{
    if (c.naConexao > 0)
        return {};
    if (c.caminho == "/zelvar/v1")
        return mantida("308 Permanent Redirect\r\nLocation: /zelvar/v1/a");
    if (c.caminho == "/zelvar/v1/a")
        return mantida("307 Temporary Redirect\r\nLocation: /zelvar/v1/b");
    return mantida("200 OK", lido());
}

// Every first request on a connection answered, the connection kept; a
// second on it closed.
QByteArray respondeEFechaAMantida(const Chegada& c)
{
    return c.naConexao > 0 ? QByteArray() : mantida("200 OK", lido());
}

class ConexaoDoPedido : public ::testing::Test
{
protected:
    void TearDown() override { qunsetenv("QUARVEL_ZELVAR_SERVIDOR"); }

    // Sends the paid readings one after another against servidor; the
    // answer of each.
    std::vector<Resposta> ler(ServidorDeConexoes& servidor, int quantos)
    {
        qputenv("QUARVEL_ZELVAR_SERVIDOR", servidor.endereco().toUtf8());
        std::vector<Resposta> respostas;
        for (int i = 0; i < quantos; ++i) {
            int chamadas = 0;
            QObject dono;
            pedirAoServidor(&host, Acao::Ler, "IMV-1", {}, {}, &dono, [&](const Resposta& r) {
                ++chamadas;
                respostas.push_back(r);
            });
            EXPECT_TRUE(esperarAte([&] { return chamadas > 0; })) << "sem resposta";
            // No second answer may come from what the request left behind.
            EXPECT_TRUE(esperarOQueFoiPostado());
            EXPECT_EQ(chamadas, 1);
        }
        return respostas;
    }

    HostSimulado host;
};

TEST_F(ConexaoDoPedido, oCorpoChegaNoMaximoUmaVezACadaEndereco)
{
    const struct
    {
        const char* caso;
        QByteArray (*regra)(const Chegada&);
        int pedidos;
        QStringList caminhos; // where a body arrives, in order
        const char* erro;     // the start of the failure; null: read
    } casos[] = {
        {"fechada quando o pedido chega",
         fechaTudo,
         1,
         {"/zelvar/v1"},
         "sem conexão com o servidor do Zelvar: o servidor fechou a conexão"},
        {"mantida depois de um redirecionamento e fechada quando chega o seguinte",
         redirecionaEFechaAMantida,
         1,
         {"/zelvar/v1", "/zelvar/v1/a", "/zelvar/v1/b"},
         nullptr},
        {"mantida depois de uma resposta e fechada quando chega o pedido seguinte",
         respondeEFechaAMantida,
         2,
         {"/zelvar/v1", "/zelvar/v1"},
         nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ServidorDeConexoes servidor(c.regra);
        ASSERT_TRUE(servidor.iniciar());
        const std::vector<Resposta> respostas = ler(servidor, c.pedidos);
        QStringList caminhos;
        for (const Chegada& chegada : servidor.chegadas()) {
            EXPECT_GT(chegada.corpo, 0);
            caminhos << QString::fromLatin1(chegada.caminho);
        }
        EXPECT_EQ(caminhos, c.caminhos);
        for (const Resposta& r : respostas) {
            if (c.erro) {
                EXPECT_FALSE(r.ok);
                EXPECT_TRUE(r.erro.startsWith(QString::fromUtf8(c.erro))) << r.erro.toStdString();
            } else {
                EXPECT_TRUE(r.ok) << r.erro.toStdString();
                EXPECT_EQ(r.resultado, (QJsonObject{{"texto", "lido"}}));
            }
        }
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
