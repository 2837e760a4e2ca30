/*
 * Checks the data a text request sends, whether there is anything to send, the line shown when the
 * answer comes and the Word body made from a text. Only the balance in that line needs stored
 * state, so that test writes config.json and removes it before and after.
 */
#include <QFile>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "service/PedidoIa.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

TEST(PedidoIaTextos, textoEContextoSempreEscritosPorCimaDosDados)
{
    PedidoIa pedido;
    // Stale values under both keys, one not even a string, must give way, while "tipo" stays.
    pedido.dados = QJsonObject{{"texto", "velho"}, {"contexto", 7}, {"tipo", "sigef"}};
    pedido.contexto = "Matrícula 1.234";
    EXPECT_EQ(dadosDoPedido(pedido, "  linha 1\\nlinha 2  "),
              (QJsonObject{{"texto", "  linha 1\\nlinha 2  "}, {"contexto", "Matrícula 1.234"}, {"tipo", "sigef"}}));
    // An empty context is still written, so the old 7 does not show through.
    pedido.contexto.clear();
    EXPECT_EQ(dadosDoPedido(pedido, ""), (QJsonObject{{"texto", ""}, {"contexto", ""}, {"tipo", "sigef"}}));
}

TEST(PedidoIaTextos, soEnviaComArquivoTextoOuContexto)
{
    struct Caso
    {
        const char* contexto;
        const char* texto;
        QStringList arquivos;
        bool envia;
    };
    // Text of blanks alone is nothing to send; a file or a context is enough by itself.
    const Caso casos[] = {
        {"", "", {}, false},       {"", " \t\n ", {}, false},       {"", "", {"/tmp/a.pdf"}, true},
        {"", "Erro 12", {}, true}, {"Vértice M-01", " ", {}, true},
    };
    for (const Caso& c : casos) {
        PedidoIa pedido;
        pedido.contexto = c.contexto;
        EXPECT_EQ(temOQueEnviar(pedido, c.texto, c.arquivos), c.envia) << c.texto << c.arquivos.join(',').toStdString();
    }
}

TEST(PedidoIaTextos, prontoComGastoECreditosSoQuandoARespostaTraz)
{
    QFile::remove(pastaBase() + "/config.json");
    ConfigZelvar cfg;
    // The balance is read from the saved configuration: the replies below only say whether they
    // brought credits.
    cfg.creditosRestantes = 2500;
    ASSERT_TRUE(gravarConfig(cfg));
    struct Caso
    {
        // -1 leaves the cost out; 0 is shown.
        int gasto;
        bool temCreditos;
        const char* esperado;
    };
    const Caso casos[] = {
        {-1, false, "Pronto. "},
        {0, false, "Pronto. Gastou 0 QuarvelTokens. "},
        {1234, false, "Pronto. Gastou 1.234 QuarvelTokens. "},
        {-1, true, "Pronto. QuarvelTokens: 2.500 disponíveis (\u2248 10 áreas pequenas)"},
        {12, true, "Pronto. Gastou 12 QuarvelTokens. QuarvelTokens: 2.500 disponíveis (\u2248 10 áreas pequenas)"},
    };
    for (const Caso& c : casos) {
        Resposta r;
        r.ok = true;
        r.gasto = c.gasto;
        r.temCreditos = c.temCreditos;
        EXPECT_EQ(textoDePronto(r), QString::fromUtf8(c.esperado)) << c.gasto << c.temCreditos;
    }
    // Keeps this balance from reaching later tests.
    QFile::remove(pastaBase() + "/config.json");
}

TEST(PedidoIaTextos, umParagrafoPorLinhaNoWord)
{
    const QString vazio = corpoWordDoTexto("");
    EXPECT_EQ(vazio.count("<w:p>"), 1);
    // The blank line between the two texts is a paragraph too.
    EXPECT_EQ(corpoWordDoTexto("a\n\nb & <c>").count("<w:p>"), 3);
    EXPECT_TRUE(corpoWordDoTexto("b & <c>").contains("b &amp; &lt;c&gt;"));
    EXPECT_TRUE(corpoWordDoTexto("x").contains("<w:jc w:val=\"left\"/>"));
    // Word counts size in half points, so 22 is 11 pt.
    EXPECT_TRUE(corpoWordDoTexto("x").contains("<w:sz w:val=\"22\"/>"));
    // Spacing is in twentieths of a point: 160 is 8 pt.
    EXPECT_TRUE(corpoWordDoTexto("x").contains("w:after=\"160\""));
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
