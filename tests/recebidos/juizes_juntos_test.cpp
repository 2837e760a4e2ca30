// Several drops judged at once: more judges end their files together than
// are kept ready for the next drop. Each call answers with every verdict,
// and a judge not kept is ended, never freed inside its own answer (the
// sanitised build reads freed memory there).

#include <QThread>
#include <gtest/gtest.h>
#include <optional>

#include "ApoioArquivosDeDocumento.h"
#include "ApoioEsperar.h"
#include "recebidos/JuizDeArquivos.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

TEST(JuizesJuntos, duasQuedasComMaisJuizesDoQueOsGuardadosTemCadaUmaSeuVeredito)
{
    PastaDeDocumentos pasta;
    const int porQueda = QThread::idealThreadCount();
    QObject contexto;
    std::optional<QList<Julgamento>> respostas[2];
    for (int queda = 0; queda < 2; ++queda) {
        QStringList caminhos;
        for (int i = 0; i < porQueda; ++i)
            caminhos << pasta.pdf(QStringLiteral("queda %1 arquivo %2.pdf").arg(queda).arg(i), 1 + i % 3);
        julgarArquivos(caminhos, &contexto, [&respostas, queda](const QList<Julgamento>& r) { respostas[queda] = r; });
    }
    ASSERT_TRUE(esperarAte([&] { return respostas[0] && respostas[1]; }));
    for (const auto& r : respostas) {
        ASSERT_EQ(r->size(), porQueda);
        for (int i = 0; i < porQueda; ++i) {
            EXPECT_EQ(r->at(i).veredito, Veredito::Documento);
            EXPECT_EQ(r->at(i).paginas, 1 + i % 3);
        }
    }
}

} // namespace ZELVAR_ARQUIVO
} // namespace
