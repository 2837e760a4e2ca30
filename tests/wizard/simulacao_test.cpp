// The cost simulation of the wizard, over real HTTP to the stand-in service.

#include <QRegularExpression>
#include <QTest>

#include "ApoioAssistente.h"
#include "ApoioRecepcaoEsperada.h"
#include "ApoioRespostasDaLeitura.h"
#include "ApoioServicoSimulado.h"
#include "service/IaProtocolo.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

class Simulacao : public AssistenteComServico
{
protected:
    void SetUp() override
    {
        AssistenteComServico::SetUp();
        j = donos();
        j->soltar("prop", "prop:mat", {pasta.pdf("matricula.pdf", 2)});
        esperarVerificacao(j);
        j->soltar("prop", "prop:0:id", {pasta.imagem("rg-a.png")});
        esperarVerificacao(j);
        j->soltar("prop", "prop:1:id", {pasta.imagem("rg-b.png")});
        esperarVerificacao(j);
        assentar();
    }
    void TearDown() override { j.reset(); }

    void simularEsperando()
    {
        QPushButton* simular = achar<QPushButton>(j.get(), "zelMaisSimular");
        ASSERT_TRUE(simular->isEnabled());
        QTest::mouseClick(simular, Qt::LeftButton);
        EXPECT_FALSE(simular->isEnabled());
        EXPECT_FALSE(achar<QPushButton>(j.get(), "zelMaisLer")->isEnabled());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !j->vista().lendo; }, 20000));
        assentar();
    }

    QString estado() { return achar<QLabel>(j.get(), "zelMaisEstado")->text(); }

    std::unique_ptr<ZelvarMaisJanela> j;
};

TEST_F(Simulacao, somaOsPrecosSemGastarNemLer)
{
    // The first box is read already, with these very files: it is never priced.
    mudarRegistros(j.get(), [](RegistrosDoAssistente& r) {
        Vaga* matricula = vagaPorChave(r.cartoes, "prop:mat");
        matricula->lida = true;
        matricula->impressao = impressaoDosArquivos(matricula->arquivos);
    });
    servico.roteirizar(preco(1200));
    servico.roteirizar(preco(800));
    simularEsperando();

    ASSERT_EQ(servico.pedidos().size(), 2u);
    EXPECT_EQ(servico.pedidos()[0].acao(), "simular");
    EXPECT_EQ(servico.pedidos()[0].dados(), (QJsonObject{{"tipo", "identidade"}, {"papel", "proprietario"}}));
    EXPECT_EQ(servico.pedidos()[1].json["arquivos"][0]["nome"].toString(), "rg-b.png");
    EXPECT_EQ(j->vista().simulado.value("prop:0:id"), 1200);
    EXPECT_EQ(j->vista().simulado.value("prop:1:id"), 800);
    EXPECT_EQ(estado(), "Simulação (não gastou nada): ~<b>2.000 QuarvelTokens</b> para ler o que está nas caixas.");
    EXPECT_FALSE(vagaPorChave(j->vista().cartoes, "prop:0:id")->lida);
    EXPECT_EQ(j->vista().gastoRodada, 0);
    EXPECT_TRUE(j->vista().leituras.empty());
}

TEST_F(Simulacao, falhaDaSegundaGuardaAPrimeiraEATerceira)
{
    servico.roteirizar(preco(100));
    servico.roteirizar(ServicoSimulado::Roteiro::json(402, {{"ok", false}, {"erro", "sem <saldo>"}}));
    servico.roteirizar(preco(300));
    simularEsperando();
    ASSERT_EQ(servico.pedidos().size(), 3u);
    EXPECT_EQ(j->vista().simulado.value("prop:mat"), 100);
    EXPECT_FALSE(j->vista().simulado.contains("prop:0:id"));
    EXPECT_EQ(j->vista().simulado.value("prop:1:id"), 300);
    EXPECT_TRUE(estado().startsWith("<span style='color:"));
    EXPECT_FALSE(estado().contains("Simulação"));
}

TEST_F(Simulacao, semCaixasComArquivos)
{
    mudarRegistros(j.get(), [](RegistrosDoAssistente& r) {
        for (Cartao& c : r.cartoes)
            for (Vaga& v : c.vagas)
                v.arquivos.clear();
    });
    j->simularTudo();
    EXPECT_EQ(estado(), "Solte os documentos nas caixas para simular.");
    EXPECT_FALSE(j->vista().lendo);
    EXPECT_TRUE(servico.pedidos().empty());
}

// A box whose files changed after the simulation shows the estimate again;
// the boxes that kept theirs still show what the service announced.
TEST_F(Simulacao, caixaComOutrosArquivosVoltaAEstimativa)
{
    servico.roteirizar(preco(100));
    servico.roteirizar(preco(1200));
    servico.roteirizar(preco(800));
    simularEsperando();
    const auto legenda = [&](const QString& chave) {
        return achar<ZonaDocumento>(j.get(), "zelMaisZona_" + chave)->legenda->text();
    };
    EXPECT_TRUE(legenda("prop:0:id").endsWith("falta ler · simulado: 1.200 QuarvelTokens"));
    const QString outro = pasta.imagem("rg-a2.png");
    j->soltar("prop", "prop:0:id", {outro});
    esperarVerificacao(j);
    assentar();
    EXPECT_TRUE(legenda("prop:0:id")
                    .endsWith(QStringLiteral("falta ler (~%1 QuarvelTokens)")
                                  .arg(textoQuarvelTokens(estimarQuarvelTokens("identidade", {outro})))))
        << legenda("prop:0:id").toStdString();
    EXPECT_TRUE(legenda("prop:1:id").endsWith("falta ler · simulado: 800 QuarvelTokens"));
}

// The figure a text shows as "~N QuarvelTokens" (N with its thousands
// dots), -1 when it shows none.
int tokensEm(const QString& texto)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("~(?:<b>)?([\\d.]+) QuarvelTokens")).match(texto);
    return m.hasMatch() ? m.captured(1).remove('.').toInt() : -1;
}

// The sample farm's whole folder on the owners' card face, against the
// stand-in service and its own readings: the header's estimate before the
// simulation, the simulation's total, the header beside it and what the
// reading then spends are one figure. The photo the service is to identify
// is simulated and priced as its identification, as the reading sends it.
class SimulacaoDaAmostra : public AssistenteComServico
{
};

TEST_F(SimulacaoDaAmostra, estimativaSimulacaoEGastoDizemOMesmo)
{
    auto j = donos();
    const auto cabecalho = [&] { return achar<QLabel>(j.get(), "zelMaisCabecalho")->text(); };
    const auto estado = [&] { return achar<QLabel>(j.get(), "zelMaisEstado")->text(); };
    ASSERT_TRUE(arrastarPara(achar<ZonaGeral>(j.get(), "zelMaisZonaGeral"),
                             {QStringLiteral(ZELVAR_RAIZ "/platform/samples/documentos")}));
    esperarVerificacao(j);
    assentar();
    ASSERT_TRUE(cabecalho().contains(" · 6 esperando leitura (~")) << cabecalho().toStdString();
    const int estimado = tokensEm(cabecalho());
    ASSERT_GT(estimado, 0);

    QTest::mouseClick(achar<QPushButton>(j.get(), "zelMaisSimular"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !j->vista().lendo; }, 30000));
    assentar();
    EXPECT_EQ(servico.saldo(), 5000);
    int identificacoes = 0;
    for (const auto& p : servico.pedidos())
        identificacoes += p.acao() == "simular" && p.dados().value("tipo").toString() == "auto" ? 1 : 0;
    EXPECT_EQ(identificacoes, 1);
    EXPECT_EQ(tokensEm(estado()), estimado) << estado().toStdString();
    EXPECT_EQ(tokensEm(cabecalho()), estimado) << cabecalho().toStdString();

    servico.limparPedidos();
    QTest::mouseClick(achar<QPushButton>(j.get(), "zelMaisLer"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !j->vista().lendo; }, 30000));
    assentar();
    EXPECT_EQ(servico.pedidos().size(), 6u);
    EXPECT_EQ(j->vista().gastoRodada, estimado);
    EXPECT_EQ(servico.saldo(), 5000 - estimado);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
