// The stand-in online service on its own:
//
//   quarvel_servico [--porta N] [--amostras pasta] [--documentos pasta] [--saldo N]
//
// Listens on 127.0.0.1 (port 0: any free one), prints the address to give
// the module in QUARVEL_ZELVAR_SERVIDOR on its first line, and one line per
// request received, until it is ended.

#include "ServicoSimulado.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

// Exit codes: 2 for a bad port or balance, 1 when the port can't be opened, otherwise what the
// event loop returns.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("quarvel_servico");

    QCommandLineParser opcoes;
    opcoes.setApplicationDescription("Serviço on-line do Zelvar simulado em 127.0.0.1, para desenvolvimento.");
    opcoes.addHelpOption();
    const QCommandLineOption portaOpcao("porta", "Porta em 127.0.0.1 (0: uma livre qualquer).", "N", "0");
    const QCommandLineOption amostrasOpcao("amostras", "Pasta das leituras de exemplo.", "pasta");
    const QCommandLineOption documentosOpcao("documentos", "Pasta dos documentos que as leituras de exemplo leem.",
                                             "pasta");
    const QCommandLineOption saldoOpcao("saldo", "QuarvelTokens disponíveis no início.", "N", "5000");
    opcoes.addOptions({portaOpcao, amostrasOpcao, documentosOpcao, saldoOpcao});
    // process() ends the program itself on --help or an unknown option, so the code below sees
    // only well-formed options.
    opcoes.process(app);

    bool portaOk = false;
    const uint porta = opcoes.value(portaOpcao).toUInt(&portaOk);
    bool saldoOk = false;
    const int saldo = opcoes.value(saldoOpcao).toInt(&saldoOk);
    // toUInt() reports failure for text and negative numbers. The range is tested before the cast
    // to quint16, where 65536 would wrap to 0 and quietly mean any free port.
    if (!portaOk || porta > 65535 || !saldoOk) {
        std::fprintf(stderr, "Porta ou saldo inválido.\n");
        return 2;
    }

    ServicoSimulado servico;
    servico.guardarCorpos(false);
    servico.definirSaldo(saldo, saldo);
    // A folder is passed on only when its option was given; otherwise the service keeps the
    // setting it was built with.
    if (opcoes.isSet(amostrasOpcao))
        servico.definirPastaDeAmostras(opcoes.value(amostrasOpcao));
    if (opcoes.isSet(documentosOpcao))
        servico.definirPastaDeDocumentos(opcoes.value(documentosOpcao));
    QString erro;
    if (!servico.iniciar(quint16(porta), &erro)) {
        std::fprintf(stderr, "Não foi possível escutar na porta %u: %s\n", porta, qPrintable(erro));
        return 1;
    }
    std::printf("%s\n", qPrintable(servico.endereco()));
    // Stdout into a pipe is normally block-buffered, so without the flush a parent process waiting
    // for the address could wait for ever.
    std::fflush(stdout);
    QObject::connect(&servico, &ServicoSimulado::pedidoRecebido, &servico, [&servico] {
        // p refers into the service's own list, so limparPedidos() must stay after the last use of
        // p. Emptying the list each time also keeps a long run from piling up requests.
        const ServicoSimulado::Pedido& p = servico.pedidos().back();
        std::printf("%s %s: \"%s\", %lld bytes, saldo %d\n", p.metodo.constData(), p.caminho.constData(),
                    qPrintable(p.acao()), p.tamanhoDoCorpo, servico.saldo());
        std::fflush(stdout);
        servico.limparPedidos();
    });
    return QCoreApplication::exec();
}
