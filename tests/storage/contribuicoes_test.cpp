#include <QJsonArray>
#include <gtest/gtest.h>

#include "ApoioArquivosTeste.h"
#include "storage/Contribuicoes.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

using Contribuicoes = DadosNovos;

QJsonObject dados(const QString& texto)
{
    return {{"uf", "GO"},
            {"comarca", "Silvânia"},
            {"cns", "025478"},
            {"exigencias", QJsonArray{QJsonObject{{"categoria", 5}, {"texto", texto}, {"solucao", ""}}}}};
}

TEST_F(Contribuicoes, cadaVersaoDeUmaNotaUmaVez)
{
    const QJsonObject v1 = dados("Apresentar o CCIR.");
    const QJsonObject v2 = dados("Apresentar o CCIR quitado.");
    EXPECT_FALSE(contribuicaoJaRespondida("nota-a", v1));
    ASSERT_TRUE(registrarContribuicao("nota-a", v1));
    EXPECT_TRUE(contribuicaoJaRespondida("nota-a", v1));
    EXPECT_FALSE(contribuicaoJaRespondida("nota-a", v2));
    EXPECT_FALSE(contribuicaoJaRespondida("nota-b", v1)); // another note, the same words: its own count
    EXPECT_FALSE(contribuicaoJaRespondida("", v1));

    // Only the digest is kept: no requirement text in the data folder.
    const QByteArray guardado = lerBytes(arquivo("contribuicoes.json"));
    EXPECT_TRUE(guardado.contains("nota-a"));
    EXPECT_FALSE(guardado.contains("CCIR"));

    ASSERT_TRUE(registrarContribuicao("nota-b", v2));
    ASSERT_TRUE(registrarContribuicao("nota-a", v2));
    EXPECT_FALSE(contribuicaoJaRespondida("nota-a", v1));
    EXPECT_TRUE(contribuicaoJaRespondida("nota-a", v2));
    EXPECT_TRUE(contribuicaoJaRespondida("nota-b", v2));
}

TEST_F(Contribuicoes, envioQueFalhouEEsquecidoSoSeAindaForOUltimo)
{
    const QJsonObject v1 = dados("Apresentar o CCIR.");
    const QJsonObject v2 = dados("Apresentar o ITR.");
    ASSERT_TRUE(registrarContribuicao("nota-a", v1));
    ASSERT_TRUE(registrarContribuicao("nota-a", v2));
    esquecerContribuicao("nota-a", v1); // an older send failing late
    EXPECT_TRUE(contribuicaoJaRespondida("nota-a", v2));
    esquecerContribuicao("nota-a", v2);
    EXPECT_FALSE(contribuicaoJaRespondida("nota-a", v2));
}

TEST_F(Contribuicoes, arquivoDanificadoOuDeOutroTipoContaComoNadaEnviado)
{
    const QJsonObject v1 = dados("Apresentar o CCIR.");
    for (const QByteArray& conteudo : {QByteArray("{ quebrado"), QByteArray("[1, 2]"), QByteArray(R"({"notas": 7})"),
                                       QByteArray(R"({"notas": {"nota-a": 3}})")}) {
        escreverBytes(arquivo("contribuicoes.json"), conteudo);
        EXPECT_FALSE(contribuicaoJaRespondida("nota-a", v1)) << conteudo.constData();
        QString erro;
        EXPECT_TRUE(registrarContribuicao("nota-a", v1, &erro)) << erro.toStdString();
        EXPECT_TRUE(contribuicaoJaRespondida("nota-a", v1)) << conteudo.constData();
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
