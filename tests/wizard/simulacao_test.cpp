// The cost simulation of the wizard, over real HTTP to the stand-in service.

#include <QTest>

#include "ApoioAssistente.h"
#include "ApoioServicoSimulado.h"
#include "service/IaProtocolo.h"

using namespace Zelvar;

namespace {

ServicoSimulado::Roteiro preco(int tokens)
{
    return ServicoSimulado::Roteiro::json(200, {{"ok", true}, {"resultado", QJsonObject{{"quarvelTokens", tokens}}}});
}

class Simulacao : public Assistente
{
protected:
    void SetUp() override
    {
        Assistente::SetUp();
        ASSERT_TRUE(servico.ligar());
        j = donos();
        j->soltar("prop", "prop:mat", {pasta.pdf("matricula.pdf", 2)});
        j->soltar("prop", "prop:0:id", {pasta.imagem("rg-a.png")});
        j->soltar("prop", "prop:1:id", {pasta.imagem("rg-b.png")});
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
        ASSERT_TRUE(QTest::qWaitFor([&] { return !j->lendo; }, 20000));
        assentar();
    }

    QString estado() { return achar<QLabel>(j.get(), "zelMaisEstado")->text(); }

    ServicoLigado servico;
    std::unique_ptr<ZelvarMaisJanela> j;
};

TEST_F(Simulacao, somaOsPrecosSemGastarNemLer)
{
    // The first box is read already: it is never priced.
    vagaPorChave(j->cartoes, "prop:mat")->lida = true;
    servico.roteirizar(preco(1200));
    servico.roteirizar(preco(800));
    simularEsperando();

    ASSERT_EQ(servico.pedidos().size(), 2u);
    EXPECT_EQ(servico.pedidos()[0].acao(), "simular");
    EXPECT_EQ(servico.pedidos()[0].dados(), (QJsonObject{{"tipo", "identidade"}, {"papel", "proprietario"}}));
    EXPECT_EQ(servico.pedidos()[1].json["arquivos"][0]["nome"].toString(), "rg-b.png");
    EXPECT_EQ(j->simulado.value("prop:0:id"), 1200);
    EXPECT_EQ(j->simulado.value("prop:1:id"), 800);
    EXPECT_EQ(estado(), "Simulação (não gastou nada): ~<b>2.000 QuarvelTokens</b> para ler o que está nas caixas.");
    EXPECT_FALSE(vagaPorChave(j->cartoes, "prop:0:id")->lida);
    EXPECT_EQ(j->gastoRodada, 0);
    EXPECT_TRUE(j->leituras.empty());
}

TEST_F(Simulacao, falhaDaSegundaGuardaAPrimeiraEATerceira)
{
    servico.roteirizar(preco(100));
    servico.roteirizar(ServicoSimulado::Roteiro::json(402, {{"ok", false}, {"erro", "sem <saldo>"}}));
    servico.roteirizar(preco(300));
    simularEsperando();
    ASSERT_EQ(servico.pedidos().size(), 3u);
    EXPECT_EQ(j->simulado.value("prop:mat"), 100);
    EXPECT_FALSE(j->simulado.contains("prop:0:id"));
    EXPECT_EQ(j->simulado.value("prop:1:id"), 300);
    EXPECT_TRUE(estado().startsWith("<span style='color:"));
    EXPECT_FALSE(estado().contains("Simulação"));
}

TEST_F(Simulacao, semCaixasComArquivos)
{
    for (Cartao& c : j->cartoes)
        for (Vaga& v : c.vagas)
            v.arquivos.clear();
    j->simularTudo();
    EXPECT_EQ(estado(), "Solte os documentos nas caixas para simular.");
    EXPECT_FALSE(j->lendo);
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
    assentar();
    EXPECT_TRUE(legenda("prop:0:id")
                    .endsWith(QStringLiteral("falta ler (~%1 QuarvelTokens)")
                                  .arg(textoQuarvelTokens(estimarQuarvelTokens("identidade", {outro})))))
        << legenda("prop:0:id").toStdString();
    EXPECT_TRUE(legenda("prop:1:id").endsWith("falta ler · simulado: 800 QuarvelTokens"));
}

} // namespace
