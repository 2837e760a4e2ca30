#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include "service/IaProtocolo.h"
#include "storage/Armazem.h"

namespace {

using namespace Zelvar;

void guardarSaldo(int restantes)
{
    ConfigZelvar cfg = config();
    cfg.creditosRestantes = restantes;
    ASSERT_TRUE(gravarConfig(cfg));
}

TEST(LinhaDeCreditos, segueOSaldoGuardado)
{
    const struct
    {
        int saldo;
        QString texto;
    } casos[] = {
        {-1, "QuarvelTokens: —"},
        {-7, "QuarvelTokens: —"},
        {0, "QuarvelTokens: 0 disponíveis (≈ 0 áreas pequenas)"},
        {229, "QuarvelTokens: 229 disponíveis (≈ 0 áreas pequenas)"},
        {230, "QuarvelTokens: 230 disponíveis (≈ 1 área pequena)"},
        {459, "QuarvelTokens: 459 disponíveis (≈ 1 área pequena)"},
        {460, "QuarvelTokens: 460 disponíveis (≈ 2 áreas pequenas)"},
        {2500, "QuarvelTokens: 2.500 disponíveis (≈ 10 áreas pequenas)"},
        {1234567, "QuarvelTokens: 1.234.567 disponíveis (≈ 5367 áreas pequenas)"},
    };
    for (const auto& c : casos) {
        guardarSaldo(c.saldo);
        EXPECT_EQ(textoCreditos(), c.texto) << c.saldo;
    }
}

TEST(LinhaDeCreditos, semArquivoDeConfiguracoesNaoHaSaldo)
{
    QFile::remove(pastaBase() + "/config.json");
    EXPECT_EQ(textoCreditos(), "QuarvelTokens: —");
}

TEST(AcoesDoServico, nomesQueOServicoEspera)
{
    EXPECT_EQ((QStringList{Acao::Ler, Acao::Devolutiva, Acao::ExplicarSigef, Acao::LancesMatricula,
                           Acao::EstudoReconstituicao, Acao::TextoProposta, Acao::VizinhosCitados, Acao::Contribuir,
                           Acao::Exigencias, Acao::Simular, Acao::Creditos}),
              (QStringList{"ler", "devolutiva", "explicar_sigef", "lances_matricula", "estudo_reconstituicao",
                           "texto_proposta", "vizinhos_citados", "contribuir", "exigencias", "simular", "creditos"}));
}

TEST(QuantiaDeTokens, inteiroComPontoEntreMilhares)
{
    EXPECT_EQ(textoQuarvelTokens(0), "0");
    EXPECT_EQ(textoQuarvelTokens(-1), "-1");
    EXPECT_EQ(textoQuarvelTokens(2500), "2.500");
    EXPECT_EQ(textoQuarvelTokens(-1500000), "-1.500.000");
}

TEST(EnderecoDoServico, variavelSoValeQuandoNaoVazia)
{
    ConfigZelvar cfg = config();
    cfg.servidor = "https://configurado.exemplo/zelvar";
    ASSERT_TRUE(gravarConfig(cfg));

    qputenv("QUARVEL_ZELVAR_SERVIDOR", "");
    EXPECT_EQ(servidor(), "https://configurado.exemplo/zelvar");
    qputenv("QUARVEL_ZELVAR_SERVIDOR", " http://127.0.0.1:8765/ ");
    EXPECT_EQ(servidor(), " http://127.0.0.1:8765/ ");
    qunsetenv("QUARVEL_ZELVAR_SERVIDOR");
    EXPECT_EQ(servidor(), "https://configurado.exemplo/zelvar");
}

} // namespace
