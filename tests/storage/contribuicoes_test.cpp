#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "ApoioArquivosTeste.h"
#include "storage/Contribuicoes.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

using Contribuicoes = DadosNovos;

// The secret is made once and kept: the same key for the same requirement
// at every save, in this data folder only.
TEST_F(Contribuicoes, segredoFeitoUmaVezEGuardado)
{
    const QString sal = salDoBancoColetivo();
    EXPECT_EQ(sal.size(), 64);
    EXPECT_EQ(salDoBancoColetivo(), sal);
    EXPECT_EQ(lerJson(arquivo("contribuicoes.json")).value("sal").toString(), sal);

    // Another data folder, another secret.
    QTemporaryDir outra;
    PastaDoModulo outraPasta(outra.filePath("zelvar").toUtf8());
    EXPECT_NE(salDoBancoColetivo(), sal);
}

// The notes answered before requirements had keys keep counting as
// answered once the secret is added beside them; a damaged or strange file
// gives a new secret and no such note.
TEST_F(Contribuicoes, notasRespondidasAntesDasChavesContinuamRespondidas)
{
    escreverBytes(arquivo("contribuicoes.json"), R"({"notas": {"nota-a": "9f2c"}})");
    EXPECT_TRUE(respondidaSemChaves("nota-a"));
    EXPECT_FALSE(respondidaSemChaves("nota-b"));
    EXPECT_FALSE(respondidaSemChaves(""));
    EXPECT_FALSE(salDoBancoColetivo().isEmpty());
    EXPECT_TRUE(respondidaSemChaves("nota-a"));

    for (const QByteArray& conteudo : {QByteArray("{ quebrado"), QByteArray("[1, 2]"), QByteArray(R"({"notas": 7})"),
                                       QByteArray(R"({"sal": 3, "notas": ["nota-a"]})")}) {
        escreverBytes(arquivo("contribuicoes.json"), conteudo);
        EXPECT_FALSE(respondidaSemChaves("nota-a")) << conteudo.constData();
        QString erro;
        const QString sal = salDoBancoColetivo(&erro);
        EXPECT_EQ(sal.size(), 64) << conteudo.constData() << erro.toStdString();
        EXPECT_EQ(salDoBancoColetivo(), sal) << conteudo.constData();
    }
}

// A secret that cannot be kept is not used: the same requirement would get
// another key at the next save.
TEST_F(Contribuicoes, segredoQueNaoPodeSerGuardadoNaoServe)
{
    ASSERT_TRUE(QDir().mkpath(pasta()));
    ::chmod(QFile::encodeName(raiz.path()).constData(), 0755);
    SomenteLeitura trava({pasta()});
    ASSERT_TRUE(trava.valendo());
    QString erro;
    EXPECT_TRUE(salDoBancoColetivo(&erro).isEmpty());
    EXPECT_FALSE(erro.isEmpty());
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
