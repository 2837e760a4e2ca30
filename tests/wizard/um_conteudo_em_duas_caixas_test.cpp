// One content on two boxes in one "Ler com IA": it is sent and paid once;
// the second box takes the reading of the first, or, where that reading is
// not its own (another person) or never came, it is named with why on its
// row and in what the run says at its end.

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTest>

#include "ApoioLeitura.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

TEST_F(Leitura, mesmoConteudoEmDuasCaixasEPagoUmaVezEASegundaLevaALeituraOuDizPorQue)
{
    const struct
    {
        const char* nome;
        bool vizinhos;
        const char* documento;    // a sample of platform/samples/documentos
        const char* primeira;     // the box of the document's person
        const char* segunda;      // another person's box, given a copy of it
        bool falha;               // the service fails the one request
        const char* linhaDaCopia; // how its row starts
        const char* porque;       // in the status line at the run's end; none when both boxes read it
    } casos[] = {
        {"RG de um vizinho dono de dois imóveis", true, "rg-sebastiao-pereira-de-almeida.png", "conf:m0-12345:0:id",
         "conf:m0-12346:0:id", false, "✓ lido", nullptr},
        {"RG do dono na caixa da filha", false, "rg-jose-antonio-ribeiro.png", "prop:0:id", "prop:1:id", false,
         "✓ lido", "foi para “RG, RG+CPF ou CNH de José Antônio Ribeiro”"},
        {"RG de um vizinho na caixa de outro", true, "rg-sebastiao-pereira-de-almeida.png", "conf:m0-12345:0:id",
         "conf:nRAIMUNDO NONATO FERREIRA:0:id", false, "✓ lido",
         "foi para “RG, RG+CPF ou CNH de Sebastião Pereira de Almeida”"},
        {"leitura que não veio", false, "cnh-ana-beatriz-ribeiro-costa.png", "prop:1:id", "prop:2:id", true, "na fila",
         "cuja leitura não veio"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Nothing paid by the cases before: each content is read here for the first time.
        j.reset();
        ASSERT_TRUE(QDir(pastaBase() + "/leituras").removeRecursively());
        host.definirDesenho(DesenhoSimulado::amostra());
        // Sebastião's second segment borders another deed of his: a card of its own.
        QJsonArray trechos = host.desenho()->lerConfrontantes();
        QJsonObject segundo = trechos[2].toObject();
        segundo["imovelNumero"] = "12.346";
        trechos[2] = segundo;
        host.desenho()->definirConfrontantes(trechos);
        j = c.vizinhos ? vizinhos() : donos();
        j->show();
        assentar();
        servico.limparPedidos();
        const QString pastaDoCaso = pasta.caminho(QString::fromUtf8(c.nome));
        ASSERT_TRUE(QDir().mkpath(pastaDoCaso));
        const QString original = pastaDoCaso + "/" + c.documento;
        const QString copia = pastaDoCaso + "/copia do documento.png";
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZELVAR_RAIZ "/platform/samples/documentos/") + c.documento, original));
        ASSERT_TRUE(QFile::copy(original, copia));
        ASSERT_TRUE(
            arrastarPara(achar<ZonaDocumento>(j.get(), QStringLiteral("zelMaisZona_") + c.primeira), {original}));
        esperarVerificacao(j);
        ASSERT_TRUE(arrastarPara(achar<ZonaDocumento>(j.get(), QStringLiteral("zelMaisZona_") + c.segunda), {copia}));
        esperarVerificacao(j);
        assentar();
        if (c.falha)
            servico.roteirizar(ServicoSimulado::Roteiro::json(503, {{"ok", false}, {"erro", "serviço fora do ar"}}));
        lerEsperando();

        EXPECT_EQ(servico.pedidos().size(), 1u);
        EXPECT_EQ(vaga(c.primeira)->lida, !c.falha);
        EXPECT_EQ(vaga(c.segunda)->lida && !vaga(c.segunda)->deOutro(), !c.porque);
        const QString linhaDaCopia = situacaoNaLista(j.get(), copia);
        EXPECT_TRUE(linhaDaCopia.startsWith(QString::fromUtf8(c.linhaDaCopia))) << linhaDaCopia.toStdString();
        const QString fim = estado()->text();
        if (!c.porque) {
            EXPECT_EQ(vaga(c.segunda)->impressao, vaga(c.primeira)->impressao);
            EXPECT_TRUE(fim.startsWith("Leitura pronta")) << fim.toStdString();
            continue;
        }
        EXPECT_TRUE(fim.contains("copia do documento.png tem o mesmo conteúdo que " + QString(c.documento)))
            << fim.toStdString();
        EXPECT_TRUE(fim.contains(QString::fromUtf8(c.porque))) << fim.toStdString();
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
