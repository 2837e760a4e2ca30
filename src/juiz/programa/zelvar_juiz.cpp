// The judge of received files: says it started (a first line, "pronto"),
// then reads file paths on its standard input, each ended by a NUL byte, opens each file with Qt's PDF module or the
// toolkit's image reader and answers one line per file on its standard output as soon as that file is judged
// (juiz/Julgamento.h); it ends when its input does. The plug-in runs it and ends it when a file passes its time bound:
// a PDF that hangs or crashes the reader costs this process, never the host (recebidos/JuizDeArquivos.h). Its own
// bounds on memory and CPU time (juiz/leitura/LimitesDoJuiz.h) end it on a file that would take the machine.

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "juiz/Julgamento.h"
#include "juiz/leitura/LeituraNoJuiz.h"
#include "juiz/leitura/LimitesDoJuiz.h"

#if defined(__SANITIZE_ADDRESS__)
// A sanitised judge at its memory bound gives the decoder no memory, which
// then refuses the photo as in the plain build, instead of ending at the
// first allocation refused.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options()
{
    return "allocator_may_return_null=1";
}
#endif

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!Zelvar::limitarOJuiz())
        std::fprintf(stderr, "zelvar_juiz: o sistema recusou o limite de memória do leitor\n");
    std::printf("%s\n", Zelvar::kJuizPronto);
    std::fflush(stdout);
    std::string caminho;
    while (std::getline(std::cin, caminho, '\0')) {
        if (!Zelvar::darTempoAoArquivo())
            std::fprintf(stderr, "zelvar_juiz: o sistema recusou o limite de tempo do leitor\n");
        const QByteArray linha =
            Zelvar::linhaDoJulgamento(Zelvar::julgarConteudo(QFile::decodeName(QByteArray::fromStdString(caminho))));
        std::fwrite(linha.constData(), 1, std::size_t(linha.size()), stdout);
        std::fflush(stdout);
    }
    // Ended without tearing down: the PDF library keeps some state of a PDF
    // that failed to open, and the end of this process gives it back at once.
    std::_Exit(EXIT_SUCCESS);
}
