// Peak memory of the service client posting one request of four deed
// scans of nearly 12 MB, the largest a request may carry, to the stand-in service running
// as a program of its own (so only the client's memory is measured). The
// kernel's peak resident size of this process is reset just before the
// request (/proc/self/clear_refs) and read when the callback has run; the
// growth over the resident size at the start is set against the 48 MB of
// attachments. For comparison the same request is then built the obvious
// way: the request object of montarPedido written as JSON.
//
//   bench_cliente_memoria        (ends with 1 when the client's peak passes 3x)
//
// The short run (ZELVAR_BENCH_CURTO=1) sends scans of 256 kB and holds the
// peak to no limit: the client's fixed buffers outweigh such attachments.

#include "HostSimulado.h"
#include "service/IaCliente.h"
#include "service/IaProtocolo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <malloc.h>

#include "Curto.h"
#include "DocumentosDeBench.h"

namespace {

constexpr int kArquivos = 4;
constexpr double kMb = 1024.0 * 1024.0;

// A field of /proc/self/status in kB ("VmRSS", "VmHWM").
qint64 statusKb(const char* campo)
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& linha : f.readAll().split('\n')) {
        if (linha.startsWith(QByteArray(campo) + ':'))
            return linha.mid(qstrlen(campo) + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Frees what the allocator keeps and makes the peak equal to the current
// resident size.
qint64 zerarPico()
{
    malloc_trim(0);
    QFile f("/proc/self/clear_refs");
    if (!f.open(QIODevice::WriteOnly) || f.write("5") != 1)
        return -1;
    f.close();
    return statusKb("VmRSS");
}

bool esperar(const bool& pronto, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!pronto && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return pronto;
}

// Sends and waits; the reply's error text, empty on success.
QString enviar(HostSimulado& host, const QStringList& arquivos, QObject* dono)
{
    bool pronto = false;
    QString erro = "sem resposta em 120 s";
    Zelvar::pedirAoServidor(&host, Zelvar::Acao::Ler, "IMV-1", {{"tipo", "matricula"}}, arquivos, dono,
                            [&](const Zelvar::Resposta& r) {
                                erro = r.ok ? QString() : r.erro;
                                pronto = true;
                            });
    esperar(pronto, 120000);
    return erro;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir pasta;
    qputenv("QUARVEL_ZELVAR_DIR", pasta.filePath("dados").toUtf8());

    QProcess servico;
    servico.start(QStringLiteral(QUARVEL_SERVICO), {"--porta", "0", "--saldo", "1000000"});
    if (!servico.waitForReadyRead(20000)) {
        std::fprintf(stderr, "o serviço simulado não iniciou\n");
        return 2;
    }
    const QByteArray endereco = servico.readLine().trimmed();
    qputenv("QUARVEL_ZELVAR_SERVIDOR", endereco);

    // Scans of four pages, below the limit by the room of their PDF structure.
    const qint64 tamanho = medida<qint64>(Zelvar::kTamanhoMaximoDoArquivo - 64 * 1024, 256 * 1024);
    QStringList arquivos;
    qint64 anexos = 0;
    for (int i = 0; i < kArquivos; ++i) {
        arquivos << pasta.filePath(QString("matricula-%1.pdf").arg(i));
        if (!gravarDocumento(arquivos.last(), pdfDeBench(tamanho, 4, quint64(i))))
            return 2;
        anexos += QFileInfo(arquivos.last()).size();
    }
    const double anexosMb = anexos / kMb;

    HostSimulado host;
    QObject dono;
    // The network stack's own start-up is not the request's.
    const QString aquecimento = enviar(host, {}, &dono);
    if (!aquecimento.isEmpty()) {
        std::fprintf(stderr, "aquecimento: %s\n", qPrintable(aquecimento));
        return 2;
    }

    const qint64 baseKb = zerarPico();
    QElapsedTimer relogio;
    relogio.start();
    const QString erro = enviar(host, arquivos, &dono);
    const qint64 ms = relogio.elapsed();
    const double picoMb = (statusKb("VmHWM") - baseKb) / 1024.0;
    if (!erro.isEmpty()) {
        std::fprintf(stderr, "pedido: %s\n", qPrintable(erro));
        return 2;
    }

    // The obvious way, for comparison: every file read whole, the object, its JSON.
    const qint64 baseObjetoKb = zerarPico();
    {
        std::vector<Zelvar::ArquivoEnvio> lidos;
        for (const QString& caminho : arquivos) {
            QFile f(caminho);
            f.open(QIODevice::ReadOnly);
            lidos.push_back({QFileInfo(caminho).fileName(), Zelvar::mimeDoArquivo(caminho), f.readAll()});
        }
        const QByteArray corpo =
            QJsonDocument(Zelvar::montarPedido(Zelvar::Acao::Ler, {}, "IMV-1", {{"tipo", "matricula"}}, lidos))
                .toJson(QJsonDocument::Compact);
        std::printf("(corpo do pedido: %.1f MB)\n", corpo.size() / kMb);
    }
    const double picoObjetoMb = (statusKb("VmHWM") - baseObjetoKb) / 1024.0;

    servico.kill();
    servico.waitForFinished();

    const double razao = picoMb / anexosMb;
    std::printf("anexos: %d arquivos, %lld bytes = %.1f MB\n", kArquivos, anexos, anexosMb);
    std::printf("cliente (pedirAoServidor até o callback): pico +%.1f MB = %.2fx os anexos, %lld ms\n", picoMb, razao,
                ms);
    std::printf("referência (montarPedido + toJson): pico +%.1f MB = %.2fx os anexos\n", picoObjetoMb,
                picoObjetoMb / anexosMb);
    std::printf("limite: 3x -> %s\n", razao <= 3.0 ? "dentro" : "ACIMA");
    return razao <= 3.0 || benchCurto() ? 0 : 1;
}
