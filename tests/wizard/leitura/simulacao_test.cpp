// The cost simulation without a window, over real HTTP to the stand-in
// service: what it asks, what it keeps, and that the header's count, the
// simulation's total and what the reading then spends are one figure.

#include <QDir>
#include <QTest>

#include "ApoioMotor.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

class Simulacao : public Motor
{
protected:
    void SetUp() override
    {
        Motor::SetUp();
        abrir(true);
        soltar("prop:mat", {pasta.pdf("matricula.pdf", 2)});
        soltar("prop:0:id", {pasta.imagem("rg-a.png")});
        soltar("prop:1:id", {pasta.imagem("rg-b.png")});
    }
};

// Each price kept under its slot with the files it was for, the failed one
// left out and said; nothing read, nothing spent.
TEST_F(Simulacao, guardaCadaPrecoESomaSemLer)
{
    servico.roteirizar(preco(100));
    servico.roteirizar(ServicoSimulado::Roteiro::json(402, {{"ok", false}, {"erro", "sem <saldo>"}}));
    servico.roteirizar(preco(300));
    ASSERT_TRUE(motor->simular());
    EXPECT_TRUE(registros.lendo);
    ASSERT_TRUE(esperarOFim());

    ASSERT_EQ(servico.pedidos().size(), 3u);
    EXPECT_EQ(servico.pedidos()[1].acao(), "simular");
    EXPECT_EQ(servico.pedidos()[1].dados(), (QJsonObject{{"tipo", "identidade"}, {"papel", "proprietario"}}));
    EXPECT_EQ(registros.simulado.value("prop:mat"), 100);
    EXPECT_FALSE(registros.simulado.contains("prop:0:id"));
    EXPECT_EQ(registros.simulado.value("prop:1:id"), 300);
    EXPECT_EQ(registros.arquivosSimulados.value("prop:1:id"), vaga("prop:1:id")->arquivos);
    EXPECT_EQ(eventos.last(), "simulou 400");
    EXPECT_EQ(alertasDoFim, QStringList{"sem &lt;saldo&gt;"});
    EXPECT_EQ(eventos.count("mudou"), 0);
    EXPECT_FALSE(vaga("prop:mat")->lida);
    EXPECT_EQ(motor->gastoRodada(), 0);
    EXPECT_TRUE(registros.leituras.empty());
    EXPECT_TRUE(motor->pagasAgora().isEmpty());
}

// A slot read already with these very files is never priced.
TEST_F(Simulacao, vagaLidaNaoEPrecificada)
{
    Vaga* matricula = vagaPorChave(registros.cartoes, "prop:mat");
    matricula->lida = true;
    matricula->impressao = impressaoDosArquivos(matricula->arquivos);
    servico.roteirizar(preco(1200));
    servico.roteirizar(preco(800));
    ASSERT_TRUE(motor->simular());
    ASSERT_TRUE(esperarOFim());
    ASSERT_EQ(servico.pedidos().size(), 2u);
    EXPECT_EQ(servico.pedidos()[1].json["arquivos"][0]["nome"].toString(), "rg-b.png");
    EXPECT_FALSE(registros.simulado.contains("prop:mat"));
    EXPECT_EQ(eventos.last(), "simulou 2000");
}

// The sample farm's whole folder listed on the owners' records: the
// header's count of what waits, the simulation's total, the count after it
// and what the reading spends are one figure; the photo the service is to
// identify is priced as its identification, as the reading sends it.
TEST_F(Motor, contagemSimulacaoEGastoDizemOMesmo)
{
    abrir(true);
    QStringList arquivos;
    for (const QFileInfo& f :
         QDir(QStringLiteral(ZELVAR_RAIZ "/platform/samples/documentos")).entryInfoList(QDir::Files))
        arquivos << f.absoluteFilePath();
    listar(arquivos);
    const auto esperando = [&] {
        return leiturasEsperando(
            registros.cartoes, registros.docs, impressao(), [&](const QString& tipo, const QStringList& a) {
                return custoDaLeitura(registros.cartoes, {registros.simulado, registros.arquivosSimulados}, tipo, a,
                                      [&](const QString& t, const QStringList& b) {
                                          return estimarQuarvelTokens(t, b,
                                                                      [&](const QString& c) { return paginas(c); });
                                      });
            });
    };
    const Espera antes = esperando();
    ASSERT_EQ(antes.leituras, 6);
    ASSERT_GT(antes.tokens, 0);

    ASSERT_TRUE(motor->simular());
    ASSERT_TRUE(esperarOFim());
    EXPECT_EQ(servico.saldo(), 5000);
    int identificacoes = 0;
    for (const auto& p : servico.pedidos())
        identificacoes += p.acao() == "simular" && p.dados().value("tipo").toString() == "auto" ? 1 : 0;
    EXPECT_EQ(identificacoes, 1);
    EXPECT_EQ(eventos.last(), QStringLiteral("simulou %1").arg(antes.tokens));
    EXPECT_EQ(esperando().tokens, antes.tokens);

    servico.limparPedidos();
    ASSERT_TRUE(motor->ler());
    ASSERT_TRUE(esperarOFim());
    EXPECT_EQ(servico.pedidos().size(), 6u);
    EXPECT_EQ(motor->gastoRodada(), antes.tokens);
    EXPECT_EQ(servico.saldo(), 5000 - antes.tokens);
    EXPECT_EQ(esperando().leituras, 0);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
