#include <QFileInfo>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "ApoioArquivosTeste.h"
#include "storage/Notas.h"
#include "storage/Orcamentos.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

class Notas : public DadosNovos
{
};

// The notes share the budgets' store: what differs is the folder, the mark
// and the record, so one round trip and the mark between the two suffice.
TEST_F(Notas, gravarListarEApagarNaPastaDasDevolutivas)
{
    NotaDevolutiva nota;
    nota.cartorio = QStringLiteral("1º Ofício de Itu");
    Exigencia e;
    e.texto = QStringLiteral("Juntar a anuência do confrontante.");
    nota.exigencias.push_back(e);

    ASSERT_TRUE(gravarNota(nota));
    ASSERT_FALSE(nota.id.isEmpty());
    EXPECT_TRUE(QFileInfo(arquivo("devolutivas/" + nomeSeguro(nota.id) + ".json")).isFile());

    const std::vector<NotaDevolutiva> lidas = notas();
    ASSERT_EQ(lidas.size(), 1u);
    EXPECT_EQ(lidas[0], nota);

    nota.cartorio = QStringLiteral("2º Ofício de Itu");
    ASSERT_TRUE(gravarNota(nota)); // the same file again
    ASSERT_EQ(notas().size(), 1u);
    EXPECT_EQ(notas()[0].cartorio, nota.cartorio);

    EXPECT_TRUE(apagarNota(nota.id));
    EXPECT_TRUE(notas().empty());
    QString erro;
    EXPECT_FALSE(apagarNota(nota.id, &erro));
    EXPECT_FALSE(erro.isEmpty());
}

// The menu's count of open requirements reads the same files as the list:
// foreign and damaged files count for nothing.
TEST_F(Notas, exigenciasAbertasSomamAsDasNotasGuardadas)
{
    EXPECT_EQ(exigenciasAbertas(), 0);
    for (int abertas : {0, 2, 3}) {
        NotaDevolutiva nota;
        for (int i = 0; i < 4; ++i) {
            Exigencia e;
            e.texto = QStringLiteral("Exigência %1").arg(i);
            e.resolvida = i >= abertas;
            nota.exigencias.push_back(e);
        }
        ASSERT_TRUE(gravarNota(nota));
    }
    escreverBytes(arquivo("devolutivas/danificada.json"), "{\"formato\": \"QuarvelZelvarDevolutiva\", \"exig");
    escreverBytes(arquivo("devolutivas/alheia.json"), R"({"formato": "outro", "exigencias": [{}, {}]})");
    escreverBytes(arquivo("devolutivas/sem-marca.json"), R"({"exigencias": [{}]})");
    int soma = 0;
    for (const NotaDevolutiva& n : notas())
        soma += n.pendentes();
    EXPECT_EQ(soma, 5);
    EXPECT_EQ(exigenciasAbertas(), soma);
}

TEST_F(Notas, umOrcamentoNaPastaDasNotasNaoEhNota)
{
    Orcamento o;
    o.id = QStringLiteral("20250101-000000-0001");
    escreverBytes(arquivo("devolutivas/x.json"), QJsonDocument(o.paraJson()).toJson());
    EXPECT_TRUE(notas().empty());
    EXPECT_FALSE(apagarNota(o.id)); // another kind of record is never deleted
    EXPECT_TRUE(QFileInfo(arquivo("devolutivas/x.json")).isFile());
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
