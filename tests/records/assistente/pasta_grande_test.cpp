// A folder of more documents than a drop takes: the window lists the first
// kArquivosPorPasta and says how many stayed out, never passing them over.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "records/assistente/MaisDistribuir.h"
#include "records/assistente/Triagem.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

TEST(PastaGrande, umaPastaDeCemFotosDizQuantasFicaramDeFora)
{
    QTemporaryDir raiz;
    ASSERT_TRUE(raiz.isValid());
    ASSERT_TRUE(QDir(raiz.path()).mkpath("fotos/mais"));
    for (int i = 0; i < 100; ++i) {
        QFile foto(
            raiz.filePath(QStringLiteral("fotos/%1foto%2.jpg").arg(i % 2 ? "mais/" : "").arg(i, 3, 10, QChar('0'))));
        ASSERT_TRUE(foto.open(QIODevice::WriteOnly));
    }
    QFile texto(raiz.filePath("fotos/leia-me.txt"));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));

    int deixados = -1;
    const QStringList lista = tudoDaPasta(raiz.filePath("fotos"), &deixados);
    EXPECT_EQ(lista.size(), kArquivosPorPasta + 1); // and the text file, named as left out
    EXPECT_EQ(deixados, 100 - kArquivosPorPasta);

    ResumoDaAdicao resumo;
    resumo.deixadosDaPasta = deixados;
    CoresDoAssistente cores;
    cores.alerta = "#a";
    EXPECT_EQ(textosDoQueFicouDeFora(resumo, cores),
              QStringList{"<span style='color:#a'>40 documento(s) da pasta ficaram de fora: uma pasta entra com até "
                          "60; solte os outros numa segunda vez.</span>"});
}

} // namespace ZELVAR_ARQUIVO
} // namespace
