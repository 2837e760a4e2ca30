#include <gtest/gtest.h>

#include <QSet>

#include "registry_rules/anonimizacao/AnonimizarInterno.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;
using namespace Zelvar::anonimizacao;

// Each rule of the table keeps what it says: alone, on its own example, it
// leaves what the entry writes; the readers of names, through the rule of
// names. A rule whose pattern stopped taking its example, or started taking
// more, shows here by its name.
TEST(AnonimizarRegras, cadaRegraFazOQueSeuExemploDiz)
{
    for (const Regra& regra : regras()) {
        SCOPED_TRACE(regra.nome);
        EXPECT_TRUE(regra.toma.padrao.isValid()) << regra.toma.padrao.errorString().toStdString();
        EXPECT_EQ(aplicar(QString::fromUtf8(regra.exemplo), regra, conhecidosDosExemplos()),
                  QString::fromUtf8(regra.fica));
    }
}

TEST(AnonimizarRegras, cadaLeitorDeNomesLeOSeuExemplo)
{
    ASSERT_EQ(nomes().size(), 1u);
    for (const LeitorDeNomes& leitor : leitoresDeNomes()) {
        SCOPED_TRACE(leitor.nome);
        EXPECT_EQ(aplicar(QString::fromUtf8(leitor.exemplo), nomes().front(), {}), QString::fromUtf8(leitor.fica));
    }
}

// A name that stays finds its example's name, and the rule of names leaves
// the example whole.
TEST(AnonimizarRegras, cadaNomeQueFicaFicaNoSeuExemplo)
{
    for (const LeitorDeNomes& leitor : nomesQueFicam()) {
        SCOPED_TRACE(leitor.nome);
        std::vector<Trecho> achados;
        leitor.le(QString::fromUtf8(leitor.exemplo), &achados);
        EXPECT_FALSE(achados.empty());
        EXPECT_EQ(aplicar(QString::fromUtf8(leitor.exemplo), nomes().front(), {}), QString::fromUtf8(leitor.fica));
    }
}

// The tests and the failures name a rule by its name: one rule, one name;
// and each says why it takes what it takes.
TEST(AnonimizarRegras, nomesUnicosEMotivos)
{
    QSet<QString> vistos;
    for (const Regra& regra : regras()) {
        EXPECT_FALSE(vistos.contains(QString::fromUtf8(regra.nome))) << regra.nome;
        vistos.insert(QString::fromUtf8(regra.nome));
        EXPECT_GT(qstrlen(regra.motivo), 10u) << regra.nome;
    }
    std::vector<LeitorDeNomes> leitores = leitoresDeNomes();
    leitores.insert(leitores.end(), nomesQueFicam().begin(), nomesQueFicam().end());
    for (const LeitorDeNomes& leitor : leitores) {
        EXPECT_FALSE(vistos.contains(QString::fromUtf8(leitor.nome))) << leitor.nome;
        vistos.insert(QString::fromUtf8(leitor.nome));
        EXPECT_GT(qstrlen(leitor.motivo), 10u) << leitor.nome;
    }
}

// Each example shows its rule at work: the rule takes something of it.
TEST(AnonimizarRegras, cadaExemploMostraARegraTomandoAlgo)
{
    for (const Regra& regra : regras()) {
        SCOPED_TRACE(regra.nome);
        EXPECT_NE(QString::fromUtf8(regra.exemplo), QString::fromUtf8(regra.fica));
    }
}

} // namespace ZELVAR_ARQUIVO
} // namespace
