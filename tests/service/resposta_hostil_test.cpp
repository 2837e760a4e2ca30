// The client against a server that misbehaves: a reply that never ends, one
// far too large (announced or not), one cut off in the middle, and a good
// one trickled a byte at a time. Each ends in one call of the callback with
// a Portuguese text, while the bytes the client holds and reads from the
// socket stay bounded and the host's thread stays free.

#include <QDir>
#include <QJsonDocument>
#include <QMap>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <iostream>
#include <linux/sockios.h>
#include <memory>
#include <netinet/in.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "ApoioCertificado.h"
#include "ApoioEsperar.h"
#include "HostSimulado.h"
#include "ServicoSimulado.h"
#include "service/IaCliente.h"
#include "service/IaProtocolo.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;
using R = ServicoSimulado::Roteiro;

constexpr qint64 kMiB = 1024 * 1024;

struct Desfecho
{
    int chamadas = 0;
    Resposta resposta;
    qint64 retido = 0; // the most bytes the client held at once
};

class RespostaHostil : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(servico.iniciar());
        qputenv("QUARVEL_ZELVAR_SERVIDOR", servico.endereco().toUtf8());
        ConfigZelvar cfg = config();
        cfg.creditosPlano = 5000;
        ASSERT_TRUE(gravarConfig(cfg));
    }
    void TearDown() override { qunsetenv("QUARVEL_ZELVAR_SERVIDOR"); }

    // Sends one request under the script and waits for its callback, with
    // the most bytes the client held meanwhile. The server answers from this
    // same thread: a client that held the host's thread would get no reply
    // at all.
    Desfecho pedir(const R& roteiro) { return pedir(roteiro, servico); }
    // A reading asked of whatever server the settings name, owned by dono,
    // with 1234 tokens stored before it; the count of what the client held
    // starts again with it.
    std::shared_ptr<Desfecho> comecarPedido(QObject* dono)
    {
        auto d = std::make_shared<Desfecho>();
        EXPECT_TRUE(alterarConfig([](ConfigZelvar& cfg) {
            cfg.creditosRestantes = 1234;
            return true;
        }));
        zerarMaximoRetido();
        pedirAoServidor(&host, Acao::Ler, "IMV-1", {}, {}, dono, [d](const Resposta& r) {
            ++d->chamadas;
            d->resposta = r;
        });
        return d;
    }
    Desfecho pedir(const R& roteiro, ServicoSimulado& alvo)
    {
        alvo.roteirizar(roteiro);
        auto dono = std::make_unique<QObject>();
        const std::shared_ptr<Desfecho> d = comecarPedido(dono.get());
        EXPECT_TRUE(esperarAte([&] { return d->chamadas > 0; }, 120000)) << "sem resposta";
        // What the callback posted has run, the deletion of the request's
        // network objects among it: no second answer can come from them.
        EXPECT_TRUE(esperarOQueFoiPostado());
        d->retido = maximoRetido();
        dono.reset();
        alvo.limparRoteiros();
        return *d;
    }

    ServicoSimulado servico;
    HostSimulado host;
};

// A reply that reads as whole JSON, credit block included, and announces
// more bytes than that.
QByteArray respostaBoa()
{
    return QJsonDocument(QJsonObject{{"ok", true},
                                     {"resultado", QJsonObject{{"texto", "pronto"}}},
                                     {"creditos", QJsonObject{{"restantes", 10}, {"plano", 20}}}})
        .toJson(QJsonDocument::Compact);
}

// How every hostile reply must end: one call back, a failure whose message
// begins as given, and no longer the balance the settings held before (1234
// of 5000): the service may have charged for the reading, so the balance is
// unknown until it says it again; the plan stays.
testing::AssertionResult terminouUmaVezComSaldoDesconhecido(const Desfecho& d, const QString& inicioDoErro)
{
    if (d.chamadas != 1)
        return testing::AssertionFailure() << d.chamadas << " respostas";
    if (d.resposta.ok)
        return testing::AssertionFailure() << "terminou com sucesso";
    if (!d.resposta.erro.startsWith(inicioDoErro))
        return testing::AssertionFailure() << "mensagem: " << d.resposta.erro.toStdString();
    if (config().creditosRestantes != -1 || config().creditosPlano != 5000)
        return testing::AssertionFailure()
               << "créditos guardados: " << config().creditosRestantes << " de " << config().creditosPlano;
    return testing::AssertionSuccess();
}

// The most body bytes the test server writes to one connection; there it
// stops writing and holds the connection open until the client lets it go.
// The run stays within a few hundred MB whatever the client does: a bound
// loosened or gone fails its test with a message, never by the machine's
// memory. Far above what a sound client lets through; a client whose read
// buffer limit does not reach the toolkit's HTTP thread, which then reads
// the connection ahead of the user-interface thread, reaches it.
constexpr qint64 kTetoDoServidor = 256 * kMiB;

// The most the client's process may read from the socket past what the
// client took: the whole reply the client may hold. A fixed figure, not one
// made of the reply's read buffer limit, so that a limit set past the cap
// (or one that never reaches the toolkit's HTTP thread) fails here instead
// of widening the bound it is checked against.
constexpr qint64 kLeituraAdiante = kTamanhoMaximoDaResposta;

// What the server sends after the request.
struct Jorro
{
    qint64 anunciado = -1;     // the Content-Length it announces; -1: none
    qint64 tamanho = -1;       // body bytes, then an orderly close; -1: until the ceiling
    qint64 pedaco = 0;         // chunked, this many bytes a chunk, without end; 0: a plain body
    bool redirecionar = false; // first a 307 to another path, on a connection of its own
};

// A server on a thread of its own that answers the request (after a 307,
// when the Jorro asks for one) with a body of spaces. It never waits for
// the client's thread, only for the client's socket: the client's socket
// being in this same process, each slice goes out once the client's process
// has read every byte sent before it, so that no byte waits in the kernel's
// queues (its receive buffer alone grows to tens of MB on the loopback) and
// what the client read is counted exactly, however the machine schedules the
// threads. It counts the body bytes sent and read, and stops at
// kTetoDoServidor.
class Enxurrada
{
public:
    explicit Enxurrada(Jorro jorro = {}) : jorro(jorro) {}
    Enxurrada(const Enxurrada&) = delete;
    Enxurrada& operator=(const Enxurrada&) = delete;
    ~Enxurrada()
    {
        fim = true;
        if (escuta >= 0)
            ::shutdown(escuta, SHUT_RDWR); // wakes the accept
        if (fio.joinable())
            fio.join();
        if (escuta >= 0)
            ::close(escuta);
    }

    bool iniciar()
    {
        escuta = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (escuta < 0 || ::bind(escuta, reinterpret_cast<sockaddr*>(&a), n) != 0 || ::listen(escuta, 1) != 0
            || ::getsockname(escuta, reinterpret_cast<sockaddr*>(&a), &n) != 0)
            return false;
        porta = ntohs(a.sin_port);
        fio = std::thread([this] { servir(); });
        return true;
    }
    QString endereco() const { return QStringLiteral("http://127.0.0.1:%1/zelvar/v1").arg(porta); }
    // Body bytes the connection took so far.
    qint64 escritos() const { return escritos_; }
    // The client's process has read nothing for a whole second.
    bool parado() const { return parado_; }
    // The most body bytes the client had read from its socket.
    qint64 lidos() const { return lidos_; }
    // The body went on to kTetoDoServidor without the client refusing it.
    bool chegouAoTeto() const { return escritos_ >= kTetoDoServidor; }
    // The client's end of the connection is closed.
    bool largada() const { return !ehOCliente(descritorDoCliente); }

private:
    void servir()
    {
        if (jorro.redirecionar) {
            const int c = ::accept(escuta, nullptr, nullptr);
            if (c < 0)
                return;
            const QByteArray outro = "HTTP/1.1 307 Temporary Redirect\r\nLocation: /zelvar/v1/outro\r\n"
                                     "Content-Length: 0\r\nConnection: close\r\n\r\n";
            if (lerPedido(c))
                ::send(c, outro.constData(), outro.size(), MSG_NOSIGNAL);
            ::close(c);
        }
        sockaddr_in cliente{};
        socklen_t n = sizeof cliente;
        const int c = ::accept(escuta, reinterpret_cast<sockaddr*>(&cliente), &n);
        if (c < 0)
            return;
        portaDoCliente = ntohs(cliente.sin_port);
        descritorDoCliente = socketDoCliente();
        if (lerPedido(c)) {
            ::fcntl(c, F_SETFL, ::fcntl(c, F_GETFL) | O_NONBLOCK);
            jorrar(c);
        }
        ::close(c);
    }

    // The client's end of the connection among this process's descriptors.
    int socketDoCliente() const
    {
        for (const QString& nome : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::System))
            if (ehOCliente(nome.toInt()))
                return nome.toInt();
        return -1;
    }
    bool ehOCliente(int fd) const
    {
        sockaddr_in local{}, outro{};
        socklen_t n = sizeof local, m = sizeof outro;
        return fd >= 0 && ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &n) == 0 && local.sin_family == AF_INET
               && ntohs(local.sin_port) == portaDoCliente
               && ::getpeername(fd, reinterpret_cast<sockaddr*>(&outro), &m) == 0 && ntohs(outro.sin_port) == porta;
    }

    // What the client has read of the enviados bytes sent: less what waits
    // in the server's send queue and in the client's receive queue. Kept
    // while the client's socket is open; the bytes still waiting, or -1
    // once it is closed.
    qint64 medirLidos(int c, qint64 enviados, qint64 cabeca)
    {
        int naSaida = 0;
        int naEntrada = 0;
        if (!ehOCliente(descritorDoCliente) || ::ioctl(c, SIOCOUTQ, &naSaida) != 0
            || ::ioctl(descritorDoCliente, SIOCINQ, &naEntrada) != 0)
            return -1;
        lidos_ = std::max<qint64>(lidos_, enviados - cabeca - naSaida - naEntrada);
        return naSaida + naEntrada;
    }

    // Waits until the client's process has read every byte sent (true) or
    // its socket closed (true: the next send says so), or has read nothing
    // for a whole second (false).
    bool esperarQueOClienteLeia(int c, qint64 enviados, qint64 cabeca)
    {
        qint64 antes = -2;
        auto desde = std::chrono::steady_clock::now();
        for (;;) {
            const qint64 esperando = medirLidos(c, enviados, cabeca);
            if (esperando <= 0 || fim)
                return true;
            if (esperando != antes) {
                antes = esperando;
                desde = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - desde > std::chrono::seconds(1)) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }

    // The head and the body its Content-Length announces.
    static bool lerPedido(int c)
    {
        QByteArray lido;
        char buf[4096];
        qint64 fimDaCabeca = -1;
        qint64 total = -1;
        while (total < 0 || lido.size() < total) {
            const ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0)
                return false;
            lido.append(buf, n);
            if (fimDaCabeca < 0 && (fimDaCabeca = lido.indexOf("\r\n\r\n")) >= 0) {
                const QByteArray cabeca = lido.left(fimDaCabeca).toLower();
                const qsizetype i = cabeca.indexOf("content-length:");
                const qint64 corpo =
                    i < 0 ? 0 : cabeca.mid(i + 15, cabeca.indexOf('\r', i) - i - 15).trimmed().toLongLong();
                total = fimDaCabeca + 4 + corpo;
            }
        }
        return true;
    }

    void jorrar(int c)
    {
        QByteArray falta = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n";
        if (jorro.anunciado >= 0)
            falta += "Content-Length: " + QByteArray::number(jorro.anunciado) + "\r\n";
        if (jorro.pedaco > 0)
            falta += "Transfer-Encoding: chunked\r\n";
        falta += "\r\n";
        const qsizetype cabeca = falta.size();
        const qint64 fimDoCorpo = jorro.tamanho < 0 ? kTetoDoServidor : std::min(jorro.tamanho, kTetoDoServidor);
        // A chunk whole, its head and its line end included (the bytes
        // counted are the connection's); else a slice of the plain body.
        const QByteArray pedaco =
            jorro.pedaco > 0 ? QByteArray::number(jorro.pedaco, 16) + "\r\n" + QByteArray(jorro.pedaco, ' ') + "\r\n"
                             : QByteArray(64 * 1024, ' ');
        qint64 enviados = 0;
        while (!fim && escritos_ < fimDoCorpo) {
            if (falta.isEmpty())
                falta =
                    jorro.pedaco > 0 ? pedaco : pedaco.left(std::min<qint64>(pedaco.size(), fimDoCorpo - escritos_));
            if (!esperarQueOClienteLeia(c, enviados, cabeca)) {
                parado_ = true;
                continue;
            }
            const ssize_t n = ::send(c, falta.constData(), falta.size(), MSG_NOSIGNAL);
            if (n < 0 && errno != EAGAIN && errno != EINTR)
                return; // the client closed: its refusal
            if (n > 0) {
                falta.remove(0, n);
                enviados += n;
                escritos_ = std::max<qint64>(0, enviados - cabeca);
            }
        }
        // The last bytes, read or not, until the client lets the connection go;
        // at the ceiling the connection stays open until it does, so that a
        // client that never refuses is one that never lets go.
        for (int i = 0; (i < 100 || chegouAoTeto()) && !fim && ehOCliente(descritorDoCliente); ++i) {
            medirLidos(c, enviados, cabeca);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    Jorro jorro;
    int escuta = -1;
    quint16 porta = 0;
    quint16 portaDoCliente = 0;
    int descritorDoCliente = -1;
    std::thread fio;
    std::atomic<bool> fim{false};
    std::atomic<bool> parado_{false};
    std::atomic<qint64> escritos_{0};
    std::atomic<qint64> lidos_{0};
};

// Whether the client refused the body: it did before the server's ceiling,
// or, the server holding the connection open there, it let the connection
// go. How far past the cap the toolkit's HTTP thread reads before the
// refusal reaches it depends on how busy the machine is (the bytes are
// printed as a measure); that the client refuses does not.
testing::AssertionResult recusou(const Enxurrada& enxurrada)
{
    if (!enxurrada.chegouAoTeto() || esperarAte([&] { return enxurrada.largada(); }, 60000))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "o cliente leu do socket " << enxurrada.escritos()
                                       << " bytes sem recusar a resposta e não largou a conexão";
}

// The end of a body refused past the cap: one answer with the message and
// the balance unknown, the client holding the cap at most, reading from the
// socket no more than kLeituraAdiante past it, and letting the connection go.
void conferirRecusaPorGrandeDemais(const Desfecho& d, const Enxurrada& enxurrada)
{
    EXPECT_TRUE(terminouUmaVezComSaldoDesconhecido(d, "resposta do servidor grande demais (mais de 16 MB)"));
    EXPECT_EQ(d.resposta.erro, QStringLiteral("resposta do servidor grande demais (mais de 16 MB)"));
    EXPECT_LE(maximoRetido(), kTamanhoMaximoDaResposta) << "bytes retidos pelo cliente";
    EXPECT_LE(enxurrada.lidos(), kTamanhoMaximoDaResposta + kLeituraAdiante) << "bytes lidos do socket";
    EXPECT_TRUE(recusou(enxurrada));
}

// Holds this thread's loop, as a busy machine holds it, from the body's
// first byte until the client's process stops reading or twice the cap was
// sent; answers what that process read from the socket meanwhile past what
// the client had taken. The toolkit's HTTP thread reads only up to the
// reply's read buffer limit while the client takes nothing: a limit that
// does not reach that thread, or one past the cap, reads on to the end of
// the hold.
qint64 lidoAdianteComOLacoSegurado(const Enxurrada& enxurrada)
{
    if (!esperarAte([&] { return enxurrada.escritos() > 0; }, 60000))
        return -1;
    const qint64 tomados = maximoRetido();
    while (!enxurrada.parado() && enxurrada.escritos() <= 2 * kTamanhoMaximoDaResposta)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return enxurrada.lidos() - tomados;
}

// What a held loop lets the client's process read past what the client took:
// something, and no more than kLeituraAdiante.
void conferirLidoAdiante(qint64 adiante)
{
    std::cout << "[ medida ] laço segurado: o processo leu do socket " << adiante
              << " bytes além do que o cliente tomou\n";
    EXPECT_GE(adiante, 0) << "o corpo não começou";
    EXPECT_LE(adiante, kLeituraAdiante) << "com o laço segurado, o processo leu do socket " << adiante
                                        << " bytes além do que o cliente tomou";
}

// A server that sends as fast as the client reads, the client's thread
// free or held (as a busy machine holds it) until twice the cap was sent or
// the client stopped reading: the toolkit's HTTP thread stops reading at the
// reply's buffer limit while the loop is held. Either way the client takes
// the cap at most, reads little more than it from the socket, ends with the
// message, and lets the connection go.
TEST_F(RespostaHostil, servidorQueNaoEsperaOClienteNaoPassaDoLimite)
{
    for (const bool segurado : {false, true}) {
        SCOPED_TRACE(segurado ? "laço segurado" : "laço livre");
        Enxurrada enxurrada;
        ASSERT_TRUE(enxurrada.iniciar());
        qputenv("QUARVEL_ZELVAR_SERVIDOR", enxurrada.endereco().toUtf8());
        auto dono = std::make_unique<QObject>();
        const std::shared_ptr<Desfecho> d = comecarPedido(dono.get());
        if (segurado)
            conferirLidoAdiante(lidoAdianteComOLacoSegurado(enxurrada));
        EXPECT_TRUE(esperarAte([&] { return d->chamadas > 0; }, 120000));
        EXPECT_TRUE(esperarOQueFoiPostado());
        conferirRecusaPorGrandeDemais(*d, enxurrada);
        std::cout << "[ medida ] " << (segurado ? "laço segurado" : "laço livre") << ": o servidor escreveu "
                  << enxurrada.escritos() << " bytes, o cliente leu do socket " << enxurrada.lidos()
                  << " e reteve no máximo " << maximoRetido() << "\n";
    }
}

// A body past the cap ends in the message, whether its length is announced
// or found as it arrives; what the client held stays within the cap, and
// it lets the connection go, having read from the socket little more than
// the cap. A length announced past the cap is refused on the announcement,
// before the client takes a byte of the body, where a client that waits to
// count takes the whole cap first.
TEST_F(RespostaHostil, corpoAlemDoLimiteTerminaComUmaMensagem)
{
    const struct
    {
        const char* nome;
        Jorro jorro;
    } casos[] = {
        {"jorra para sempre", {}},
        {"200 MB sem anunciar", {-1, 200 * kMiB}},
        {"um byte além do limite, sem anunciar", {-1, kTamanhoMaximoDaResposta + 1}},
        {"um byte além do limite, anunciado", {kTamanhoMaximoDaResposta + 1, kTamanhoMaximoDaResposta + 1}},
        {"o dobro do limite, anunciado", {2 * kTamanhoMaximoDaResposta, 2 * kTamanhoMaximoDaResposta}},
        {"200 MB anunciados", {200 * kMiB, 200 * kMiB}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Enxurrada enxurrada(c.jorro);
        ASSERT_TRUE(enxurrada.iniciar());
        qputenv("QUARVEL_ZELVAR_SERVIDOR", enxurrada.endereco().toUtf8());
        auto dono = std::make_unique<QObject>();
        const std::shared_ptr<Desfecho> d = comecarPedido(dono.get());
        EXPECT_TRUE(esperarAte([&] { return d->chamadas > 0; }, 120000)) << "sem resposta";
        EXPECT_TRUE(esperarOQueFoiPostado());
        conferirRecusaPorGrandeDemais(*d, enxurrada);
        if (c.jorro.anunciado >= 0) {
            EXPECT_EQ(maximoRetido(), 0) << "anunciada com " << c.jorro.anunciado
                                         << " bytes, a resposta só foi recusada depois de o cliente "
                                         << "tomar " << maximoRetido()
                                         << " bytes do corpo: o anúncio basta para recusá-la";
        }
        std::cout << "[ medida ] " << c.nome << ": o servidor escreveu " << enxurrada.escritos()
                  << " bytes, o cliente leu do socket " << enxurrada.lidos() << " e reteve no máximo " << maximoRetido()
                  << "\n";
    }
}

// The reply's read buffer limit reaches the toolkit's HTTP thread, which
// then reads the connection only as fast as the client takes the body: a
// chunked body that never ends, whatever its chunks and after a redirect
// too (a new request there), is read from the socket little past what the
// client took while the user-interface thread is held, then up to the cap
// and a little more, refused with the message, and let go. Without the
// limit there, that thread reads on by itself while the user-interface
// thread is late.
TEST_F(RespostaHostil, limiteDeLeituraChegaAoFioHttp)
{
    const struct
    {
        qint64 pedaco;
        bool redirecionar;
    } casos[] = {{kMiB, false}, {3 * kMiB + 7, false}, {4093, false}, {kMiB, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.pedaco)
                     + (c.redirecionar ? " bytes por pedaço, redirecionado" : " bytes por pedaço"));
        Enxurrada enxurrada({-1, -1, c.pedaco, c.redirecionar});
        ASSERT_TRUE(enxurrada.iniciar());
        qputenv("QUARVEL_ZELVAR_SERVIDOR", enxurrada.endereco().toUtf8());
        auto dono = std::make_unique<QObject>();
        const std::shared_ptr<Desfecho> d = comecarPedido(dono.get());
        conferirLidoAdiante(lidoAdianteComOLacoSegurado(enxurrada));
        EXPECT_TRUE(esperarAte([&] { return d->chamadas > 0; }, 120000)) << "sem resposta";
        EXPECT_TRUE(esperarOQueFoiPostado());
        conferirRecusaPorGrandeDemais(*d, enxurrada);
    }
}

// The JSON is whole, but the connection is reset before the length
// announced: it is not the reply, and its credits are not stored.
TEST_F(RespostaHostil, respostaCortadaNoMeioNaoEhAResposta)
{
    const Desfecho d = pedir(R::cortarNoMeio(respostaBoa() + QByteArray(1000, ' '), respostaBoa().size()));
    EXPECT_TRUE(
        terminouUmaVezComSaldoDesconhecido(d, "a conexão com o servidor do Zelvar caiu antes do fim da resposta: "));
    EXPECT_LE(d.retido, respostaBoa().size() + 1000);
}

// A chunked reply whose chunk head is garbled, and then the server closes:
// the request ends at the close, long before the time without data (left at
// 180 s, past the test's own wait), as a reply cut off; a body whole before
// the bad head is not the reply either, and its credits are not stored.
// Over TLS, as every address but this computer's is: over plain HTTP, Qt 6.4
// reads the connection unbuffered and can meet its end inside the chunk
// parser, which then says nothing until the time without data runs out.
TEST_F(RespostaHostil, cabecaDePedacoIlegivelEConexaoFechadaTerminaNoFechamento)
{
    QTemporaryDir pasta;
    QSslCertificate certificado;
    QSslKey chave;
    ASSERT_TRUE(criarCertificado(pasta.path(), &certificado, &chave)) << "openssl";
    ServicoSimulado seguro;
    ASSERT_TRUE(seguro.iniciarComTls(certificado, chave));
    qputenv("QUARVEL_ZELVAR_SERVIDOR", seguro.endereco().toUtf8());
    const QSslConfiguration antes = QSslConfiguration::defaultConfiguration();
    QSslConfiguration confiando = antes;
    confiando.addCaCertificate(certificado);
    QSslConfiguration::setDefaultConfiguration(confiando);
    definirTempoSemDados(kTempoSemDadosPadraoMs);

    const QByteArray cabecalho = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                 "Transfer-Encoding: chunked\r\n\r\n";
    const QByteArray inteira = QByteArray::number(respostaBoa().size(), 16) + "\r\n" + respostaBoa() + "\r\n";
    const struct
    {
        const char* nome;
        QByteArray pedacos;
    } casos[] = {
        {"tamanho -1", "-1\r\n"},
        {"tamanho que não é hexadecimal", "zz\r\n"},
        {"tamanho longo demais", "ffffffffffffffffffff\r\n"},
        {"cabeça sem fim de linha", "-1"},
        {"tamanho -1 depois de um JSON inteiro", inteira + "-1\r\n"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        seguro.limparPedidos();
        const Desfecho d = pedir(R::cru(cabecalho + c.pedacos), seguro);
        EXPECT_TRUE(
            terminouUmaVezComSaldoDesconhecido(d, "a conexão com o servidor do Zelvar caiu antes do fim da resposta: o "
                                                  "servidor fechou a conexão ("));
        EXPECT_EQ(seguro.pedidos().size(), 1u);
    }
    QSslConfiguration::setDefaultConfiguration(antes);
}

// The service may have read the documents and charged for them before the
// connection closed: the request goes out once, and the user decides.
TEST_F(RespostaHostil, conexaoFechadaSemRespostaNaoRepeteOPedido)
{
    const Desfecho d = pedir(R::fecharConexao(4));
    EXPECT_TRUE(terminouUmaVezComSaldoDesconhecido(
        d, "sem conexão com o servidor do Zelvar: o servidor fechou a conexão sem "
           "responder, e o pedido não foi repetido para não ser cobrado duas vezes ("));
    EXPECT_EQ(servico.pedidos().size(), 1u);
}

// A paid request is never posted twice to one address: a service whose
// addresses send it round in a loop of 307 and 308 gets the body once at
// each, and the redirect back to one already tried ends the request.
TEST_F(RespostaHostil, redirecionamentoEmCirculoNaoRepostaOPedido)
{
    const QString base = servico.endereco();
    const struct
    {
        const char* nome;
        QStringList circulo; // the first is the configured address
    } casos[] = {
        {"entre dois endereços", {base, base + "/outro"}},
        {"entre três endereços",
         {base, base + "/outro", "http://127.0.0.1:" + QString::number(servico.porta()) + "/zelvar/v2/terceiro"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        servico.limparPedidos();
        // More hops than the toolkit follows: the loop never ends by itself.
        for (int i = 0; i < 60; ++i)
            servico.roteirizar(R::redirecionar(i % 2 == 0 ? 307 : 308, c.circulo[(i + 1) % c.circulo.size()]));
        const Desfecho d = pedir(R::redirecionar(307, c.circulo[0]));
        EXPECT_TRUE(terminouUmaVezComSaldoDesconhecido(
            d, "o servidor do Zelvar redirecionou o pedido de volta a um endereço já "
               "tentado, e o pedido não foi repetido para não ser cobrado duas vezes"));
        QMap<QByteArray, int> postados; // path: POSTs received with a body
        for (const ServicoSimulado::Pedido& p : servico.pedidos()) {
            if (p.metodo == "POST" && p.tamanhoDoCorpo > 0)
                ++postados[p.caminho];
        }
        EXPECT_EQ(postados.size(), c.circulo.size());
        for (auto it = postados.cbegin(); it != postados.cend(); ++it)
            EXPECT_EQ(it.value(), 1) << it.key().toStdString();
        EXPECT_EQ(servico.pedidos().size(), size_t(c.circulo.size()));
    }
}

// Once a redirect is followed, the connection to the new address closing
// without a reply does not post the documents there a second time.
TEST_F(RespostaHostil, conexaoFechadaDepoisDeUmRedirecionamentoNaoRepeteOPedido)
{
    servico.roteirizar(R::redirecionar(307, servico.endereco() + "/outro"));
    const Desfecho d = pedir(R::fecharConexao(4));
    EXPECT_TRUE(terminouUmaVezComSaldoDesconhecido(
        d, "sem conexão com o servidor do Zelvar: o servidor fechou a conexão sem "
           "responder, e o pedido não foi repetido para não ser cobrado duas vezes ("));
    ASSERT_EQ(servico.pedidos().size(), 2u);
    EXPECT_EQ(servico.pedidos()[1].caminho, "/zelvar/v1/outro");
}

TEST_F(RespostaHostil, respostaBoaGotejadaByteAByteChegaInteira)
{
    const Desfecho d = pedir(R::gotejar(respostaBoa(), 2));
    EXPECT_EQ(d.chamadas, 1);
    ASSERT_TRUE(d.resposta.ok) << d.resposta.erro.toStdString();
    EXPECT_EQ(d.resposta.resultado, (QJsonObject{{"texto", "pronto"}}));
    EXPECT_EQ(config().creditosRestantes, 10);
    EXPECT_EQ(config().creditosPlano, 20);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
