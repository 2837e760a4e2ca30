// When the reception and the judge answer: always from the event loop,
// after receberArquivos (julgarArquivos) returned, whatever it already knew
// of the files (all known unchanged, all refused by what the file system
// says, none at all), exactly once, and never to a context destroyed before
// its answer.

#include <QGuiApplication>
#include <QObject>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

#include "ApoioArquivosDeDocumento.h"
#include "ApoioEsperar.h"
#include "ApoioRecepcaoEsperada.h"
#include "recebidos/DocumentoNoArquivo.h"
#include "recebidos/JuizDeArquivos.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

// The files given in one call, made in the test's folder, and whether the
// answer refuses them.
struct Recebimento
{
    const char* nome;
    std::function<QStringList(PastaDeDocumentos&)> arquivos;
    bool recusados;
};

void PrintTo(const Recebimento& r, std::ostream* saida)
{
    *saida << r.nome;
}

class RespostaDaRecepcao : public testing::TestWithParam<Recebimento>
{
};

TEST_P(RespostaDaRecepcao, respondeUmaVezSoDepoisDeVoltar)
{
    PastaDeDocumentos pasta;
    const QStringList caminhos = GetParam().arquivos(pasta);
    QObject contexto;
    int respostas = 0;
    QList<ArquivoRecebido> recebidos;
    receberArquivos(caminhos, &contexto, [&](const QList<ArquivoRecebido>& r) {
        ++respostas;
        recebidos = r;
    });
    EXPECT_EQ(respostas, 0);
    ASSERT_TRUE(esperarAte([&] { return respostas > 0; }));
    ASSERT_TRUE(esperarOQueFoiPostado());
    EXPECT_EQ(respostas, 1);
    ASSERT_EQ(recebidos.size(), caminhos.size());
    for (qsizetype i = 0; i < caminhos.size(); ++i) {
        EXPECT_EQ(recebidos.at(i).caminho, caminhos.at(i));
        EXPECT_EQ(recebidos.at(i).recusa.isEmpty(), !GetParam().recusados) << recebidos.at(i).recusa.toStdString();
    }
}

TEST_P(RespostaDaRecepcao, nadaDizAoContextoQueMorreuAntesDaResposta)
{
    PastaDeDocumentos pasta;
    const QStringList caminhos = GetParam().arquivos(pasta);
    auto contexto = std::make_unique<QObject>();
    bool respondido = false;
    receberArquivos(caminhos, contexto.get(), [&](const QList<ArquivoRecebido>&) { respondido = true; });
    contexto.reset();
    // The busy pointer goes with the reception that read at the doors; what
    // nothing had to read answers in a call posted before this wait's own.
    ASSERT_TRUE(esperarAte([] { return QGuiApplication::overrideCursor() == nullptr; }));
    ASSERT_TRUE(esperarOQueFoiPostado());
    EXPECT_FALSE(respondido);
}

// The judge answers the same way: a content it judged already, or no file
// at all, is told after julgarArquivos returned, once.
TEST(RespostaDoJuiz, respondeUmaVezSoDepoisDeVoltar)
{
    PastaDeDocumentos pasta;
    const QString julgado = pasta.imagem("rg.png");
    ASSERT_EQ(julgarArquivos({julgado}).constFirst().veredito, Veredito::Documento);
    for (const QStringList& caminhos : {QStringList{julgado}, QStringList()}) {
        QObject contexto;
        int respostas = 0;
        julgarArquivos(caminhos, &contexto, [&](const QList<Julgamento>&) { ++respostas; });
        EXPECT_EQ(respostas, 0) << caminhos.size();
        ASSERT_TRUE(esperarAte([&] { return respostas > 0; }));
        ASSERT_TRUE(esperarOQueFoiPostado());
        EXPECT_EQ(respostas, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    CadaCaso, RespostaDaRecepcao,
    testing::Values(Recebimento{"conhecidos",
                                [](PastaDeDocumentos& pasta) {
                                    const QStringList a{pasta.pdf("matricula.pdf", 2), pasta.imagem("rg.png")};
                                    for (const ArquivoRecebido& r : receberArquivos(a))
                                        EXPECT_TRUE(r.recusa.isEmpty()) << r.recusa.toStdString();
                                    return a;
                                },
                                false},
                    Recebimento{"recusadosPeloQueOSistemaDiz",
                                [](PastaDeDocumentos& pasta) {
                                    return QStringList{pasta.gravar("nota.txt", "texto"), pasta.gravar("vazio.pdf", {}),
                                                       pasta.caminho("sumiu.pdf")};
                                },
                                true},
                    Recebimento{"nenhum", [](PastaDeDocumentos&) { return QStringList(); }, false},
                    Recebimento{"lidosNaPorta",
                                [](PastaDeDocumentos& pasta) { return QStringList{pasta.pdf("nova.pdf", 1)}; }, false}),
    [](const testing::TestParamInfo<Recebimento>& i) { return std::string(i.param.nome); });

} // namespace ZELVAR_ARQUIVO
} // namespace
