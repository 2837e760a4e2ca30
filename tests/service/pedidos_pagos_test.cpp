#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "service/IaProtocolo.h"
#include "service/PedidosPagos.h"

// What a paid request is by its content, and the answers a drawing keeps.
namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

class PedidosPagosTeste : public ::testing::Test
{
protected:
    QString arquivo(const QString& nome, const QByteArray& bytes)
    {
        const QString caminho = pasta.filePath(nome);
        QDir().mkpath(QFileInfo(caminho).path());
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return caminho;
    }

    static Resposta respondida(const QJsonObject& resultado, int gasto)
    {
        Resposta r;
        r.ok = true;
        r.resultado = resultado;
        r.gasto = gasto;
        return r;
    }

    QTemporaryDir pasta;
};

// The same action, data and bytes are the same request under any file name
// or folder; any of the three changed is another.
TEST_F(PedidosPagosTeste, oPedidoEDoSeuConteudo)
{
    const QByteArray pdf = "%PDF-1.4\nmatrícula\n%%EOF\n";
    const QString a = arquivo("a/matricula.pdf", pdf);
    const QString b = arquivo("b/scan001.pdf", pdf);
    const QString c = arquivo("c/matricula.pdf", pdf + "\n");
    const QJsonObject texto{{"texto", "Erro 7"}};
    const QString base = impressaoDoPedido(Acao::LancesMatricula, texto, {a});
    EXPECT_EQ(base.size(), 64);
    EXPECT_EQ(impressaoDoPedido(Acao::LancesMatricula, texto, {b}), base);
    const struct
    {
        const char* caso;
        QString impressao;
    } outros[] = {
        {"outra ação", impressaoDoPedido(Acao::ExplicarSigef, texto, {a})},
        {"outro texto", impressaoDoPedido(Acao::LancesMatricula, {{"texto", "Erro 8"}}, {a})},
        {"outros bytes", impressaoDoPedido(Acao::LancesMatricula, texto, {c})},
        {"sem o arquivo", impressaoDoPedido(Acao::LancesMatricula, texto, {})},
        {"o arquivo duas vezes", impressaoDoPedido(Acao::LancesMatricula, texto, {a, b})},
    };
    for (const auto& o : outros)
        EXPECT_NE(o.impressao, base) << o.caso;
}

// An answer is kept with what it cost, beside what the block holds; a failed
// reply or one without a result keeps nothing, and what is not an answer
// reads as none.
TEST_F(PedidosPagosTeste, oBlocoGuardaARespostaEOGasto)
{
    const QString h(64, 'a');
    const QJsonObject bloco{{"leiturasPagas", QJsonObject{{"x", 1}}}};
    const QJsonObject resultado{{"texto", "Explicação"}};
    const QJsonObject com = blocoComRespostaPaga(bloco, h, respondida(resultado, 3));
    EXPECT_EQ(com.value("leiturasPagas"), bloco.value("leiturasPagas"));
    const RespostaPaga paga = respostaPagaDoBloco(com, h);
    EXPECT_EQ(paga.resultado, resultado);
    EXPECT_EQ(paga.gasto, 3);
    EXPECT_TRUE(respostaPagaDoBloco(com, QString(64, 'b')).vazia());

    Resposta falha;
    falha.erro = "sem conexão";
    EXPECT_EQ(blocoComRespostaPaga(bloco, h, falha), bloco);
    EXPECT_EQ(blocoComRespostaPaga(bloco, h, respondida({}, 3)), bloco);
    EXPECT_EQ(blocoComRespostaPaga(bloco, QString(), respondida(resultado, 3)), bloco);
    EXPECT_EQ(respostaPagaDoBloco(blocoComRespostaPaga(bloco, h, respondida(resultado, -1)), h).gasto, -1);
    EXPECT_TRUE(respostaPagaDoBloco({{"respostasPagas", QJsonObject{{h, "texto"}}}}, h).vazia());
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
