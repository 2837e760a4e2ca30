/*
 * Checks a reference price looked up in a points table, and two calculations that learn from
 * recorded work: calibrar derives an office fee from agreed prices, and ajustarRendimentos derives
 * field rates from the tracking hours really spent. Each test builds its budgets in memory, passes
 * them to the function under test and compares the returned result with fixed figures. When there
 * is nothing to learn from, both calculations return ok as false along with neutral values, a fee
 * of zero or a ratio of 1, so a caller has to read ok before using the numbers.
 */
#include <gtest/gtest.h>

#include "ApoioExemplos.h"
#include "budget/Orcamento.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// Gives all six criteria the same value, so the points are six times it: 5 gives 30 points, which
// falls in the band starting at 26.
Orcamento comCriterios(int valor)
{
    Orcamento o;
    o.criterios.fill(valor);
    return o;
}

TEST(ReferenciaIncra, pontosEscolhemAFaixa)
{
    // The rows with 15 and 16 points sit on either side of a band's edge: 15 still gets the band
    // starting at 6, while 16 opens the next one. In the last row the criteria become 1, 1, 10,
    // 10, 1 and 1, which add up to 24; summed unclamped they would give 109.
    const struct
    {
        std::array<int, 6> criterios;
        int pontos;
        int faixaMin;
        double porKm;
    } casos[] = {
        {{1, 1, 1, 1, 1, 1}, 6, 6, 747.52},          {{5, 5, 5, 5, 5, 5}, 30, 26, 1571.64},
        {{10, 10, 10, 10, 10, 10}, 60, 56, 3043.12}, {{5, 5, 2, 1, 1, 1}, 15, 6, 747.52},
        {{5, 5, 2, 2, 1, 1}, 16, 16, 897.03},        {{10, 10, 10, 10, 5, 1}, 46, 46, 2474.20},
        {{0, -4, 12, 99, 1, 1}, 24, 16, 897.03}, // out-of-range criteria are clamped first
    };
    for (const auto& c : casos) {
        Orcamento o;
        o.criterios = c.criterios;
        const ReferenciaIncra r = referenciaIncra(o);
        EXPECT_TRUE(r.achou) << c.pontos;
        EXPECT_EQ(r.pontos, c.pontos);
        EXPECT_EQ(r.faixa.pontosMin, c.faixaMin);
        EXPECT_DOUBLE_EQ(r.faixa.porKm, c.porKm);
    }
    // An ASSERT, not an EXPECT, because the next lines index the table up to its sixth row and
    // must not run on a shorter one.
    ASSERT_EQ(tabelaIncra().size(), 6u);
    EXPECT_DOUBLE_EQ(tabelaIncra()[3].porHa, 134.88);
    EXPECT_DOUBLE_EQ(tabelaIncra()[5].coeficiente, 0.8);
}

TEST(ReferenciaIncra, valoresPorPerimetroEArea)
{
    Orcamento o = comCriterios(5);
    Trecho a;
    a.comprimento = 1500;
    Trecho b;
    b.comprimento = 1000;
    o.trechos = {a, b};
    o.areaHa = 100;
    const ReferenciaIncra r = referenciaIncra(o);
    // The stretches are in metres and their lengths are summed before the rate applies: 1500 +
    // 1000 m is 2.5 km, times 1571.64 per km gives 3929.10.
    EXPECT_NEAR(r.valorKm, 3929.10, 1e-9);
    EXPECT_NEAR(r.valorHa, 10478, 1e-9);

    // The band depends on the criteria alone, so it is found even with no stretches and no area;
    // just the amounts come out as zero.
    const ReferenciaIncra vazio = referenciaIncra(comCriterios(5));
    EXPECT_TRUE(vazio.achou);
    EXPECT_DOUBLE_EQ(vazio.valorKm, 0);
    EXPECT_DOUBLE_EQ(vazio.valorHa, 0);
}

TEST(Calibracao, exemploComDoisOrcamentosFechados)
{
    Orcamento a = orcamentoDeExemplo(30);
    a.imovel = "Fazenda Boa Vista";
    a.cliente = "Ana";
    a.precoCombinado = 5000;
    Orcamento b = orcamentoDeExemplo(200);
    b.cliente = "Bruno";
    b.precoCombinado = 7000;
    b.ajustes.insert("escritorio", AjusteLinha{3, 9999}); // the fee being learnt is never overridden
    // Placed between the two priced budgets so that skipping it is visible: it is not counted in
    // usados and leaves no gap in linhas, where b directly follows a.
    const Orcamento semPreco = orcamentoDeExemplo(30);

    const Calibracao c = calibrar({a, semPreco, b});
    EXPECT_TRUE(c.ok);
    EXPECT_EQ(c.usados, 2);
    EXPECT_DOUBLE_EQ(c.escritorioSugerido, 2090);
    ASSERT_EQ(c.linhas.size(), 2u);
    // The first budget has both a property and a client and is labelled by the property; the
    // second is labelled by its client.
    EXPECT_EQ(c.linhas[0].rotulo, "Fazenda Boa Vista");
    EXPECT_DOUBLE_EQ(c.linhas[0].preco, 4980);
    EXPECT_EQ(c.linhas[1].rotulo, "Bruno");
    EXPECT_DOUBLE_EQ(c.linhas[1].preco, 7040);
    // Mean of the absolute errors, each relative to its own agreed price, as a percentage: 20 off
    // 5000 is 0.4%, 40 off 7000 is about 0.571%, and their mean is 0.4857%. One price is below the
    // agreed one and the other above, so signed errors would partly cancel.
    EXPECT_NEAR(c.erroMedio, (20.0 / 5000 + 40.0 / 7000) / 2 * 100, 1e-9);
    EXPECT_NEAR(c.erroMedio, 0.4857, 1e-4);
    EXPECT_DOUBLE_EQ(b.tipo.escritorioFixo, 2500); // the budgets passed in are untouched
}

// With no taxes, profit or costs besides the office fee, the implied fee
// of a budget is its agreed price.
Orcamento pelado(double precoCombinado)
{
    Orcamento o;
    o.perfil.impostosPct = 0;
    o.perfil.lucroPct = 0;
    o.tipo.art = 0;
    o.precoCombinado = precoCombinado;
    return o;
}

TEST(Calibracao, taxaSugeridaArredondaParaDezReais)
{
    EXPECT_DOUBLE_EQ(calibrar({pelado(1234), pelado(1250)}).escritorioSugerido, 1240); // mean 1242
    EXPECT_DOUBLE_EQ(calibrar({pelado(1240), pelado(1250)}).escritorioSugerido, 1250); // 1245: half away from zero

    // agreed below its other costs: the fee implied is negative, and so the mean
    Orcamento abaixoDoCusto = pelado(100);
    abaixoDoCusto.tipo.art = 1345;
    // 100 agreed less 1345 of other costs implies -1245, and half away from zero takes it to
    // -1250, where rounding halves upwards would give -1240.
    EXPECT_DOUBLE_EQ(calibrar({abaixoDoCusto}).escritorioSugerido, -1250);
}

TEST(Calibracao, semPrecoCombinadoNadaSeAprende)
{
    // Zero and negative agreed prices count as no price, so the second list teaches as little as
    // the empty one. The first element spells out its type because bare braces would leave the
    // compiler nothing to deduce it from.
    for (const std::vector<Orcamento>& lista : {std::vector<Orcamento>{}, {pelado(0), pelado(-5)}}) {
        const Calibracao c = calibrar(lista);
        EXPECT_FALSE(c.ok);
        EXPECT_EQ(c.usados, 0);
        EXPECT_TRUE(c.linhas.empty());
        EXPECT_DOUBLE_EQ(c.escritorioSugerido, 0);
    }
}

// Only jobs closed at an agreed price of the very type teach its fee; a
// type renamed since the budget was saved is no longer any of the list's.
TEST(Calibracao, aprendeSoComOsFechadosComPrecoDoMesmoTipo)
{
    // The rejected rows after the negative price differ from the wanted type name in a capital
    // letter, in accents or in a trailing space: names must match exactly, with no folding or
    // trimming.
    const struct
    {
        const char* rotulo;
        bool fechado;
        double preco;
        const char* tipo;
        bool entra;
    } casos[] = {
        {"fechado com preço", true, 5000, "Retificação de área", true},
        {"aberto", false, 5000, "Retificação de área", false},
        {"fechado sem preço", true, 0, "Retificação de área", false},
        {"preço negativo", true, -10, "Retificação de área", false},
        {"tipo renomeado", true, 5000, "Retificação de Área", false},
        {"sem acento", true, 5000, "Retificacao de area", false},
        {"com espaço", true, 5000, "Retificação de área ", false},
        {"outro fechado", true, 7000, "Retificação de área", true},
    };
    std::vector<Orcamento> todos;
    QStringList esperados;
    for (const auto& c : casos) {
        Orcamento o;
        // The row's label travels as the property name, so the selected budgets can be compared by
        // name, order included.
        o.imovel = QString::fromUtf8(c.rotulo);
        o.fechado = c.fechado;
        o.precoCombinado = c.preco;
        o.tipo.nome = QString::fromUtf8(c.tipo);
        todos.push_back(o);
        if (c.entra)
            esperados << o.imovel;
    }
    QStringList usados;
    for (const Orcamento& o : orcamentosParaCalibrar(todos, QStringLiteral("Retificação de área")))
        usados << o.imovel;
    EXPECT_EQ(usados, esperados);
    // An empty type name is not a wildcard: it selects nothing here, although the list holds
    // closed jobs with prices.
    EXPECT_TRUE(orcamentosParaCalibrar(todos, QString()).empty());
    EXPECT_TRUE(orcamentosParaCalibrar({}, QStringLiteral("Retificação de área")).empty());
}

TEST(PrevistoERealizado, exemploComUmaVezEMeiaAsHorasPrevistas)
{
    Orcamento o = orcamentoDeExemplo();
    // The plan is 5:06, or 5.1 hours, so 7.65 hours give a ratio of exactly 1.5.
    o.horasRastreioReal = 7.65;
    const AjusteRendimentos a = ajustarRendimentos(o);
    EXPECT_TRUE(a.ok);
    EXPECT_NEAR(a.razao, 1.5, 1e-12);
    EXPECT_EQ(a.horasAtuais, PerfilRegiao().horasPorKm);
    // The inner parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(a.horasSugeridas, (HorasPorTipo{1.88, 1.25, 0.5, 0.5, 1.0}));
    EXPECT_DOUBLE_EQ(a.minutosAtual, 12);
    // The suggestion moves only part of the way: 12 minutes become 15, up 25% for hours 50% over
    // the plan, where the full ratio would give 18.
    EXPECT_DOUBLE_EQ(a.minutosSugerido, 15);
    EXPECT_EQ(a.mensagem, "Previsto 5:06 de rastreio, real 7:39 (150% do previsto).");
}

// Without a ratio nothing is suggested, and the message says which side is
// missing: the real hours, or a plan to compare them with.
TEST(PrevistoERealizado, semRazaoDizOQueFalta)
{
    Orcamento semReais = orcamentoDeExemplo();
    Orcamento semCampo; // real hours but nothing was planned
    semCampo.horasRastreioReal = 5;
    Orcamento nenhum;
    // The last row lacks both sides and gets the message about real hours, so that gap takes
    // precedence over the missing plan.
    const struct
    {
        const char* nome;
        Orcamento orcamento;
        const char* mensagem;
    } casos[] = {
        {"previsto sem horas reais", semReais, "Lance as horas reais de rastreio."},
        {"horas reais sem previsto", semCampo,
         "Este orçamento não tem horas de rastreio previstas (nenhuma divisa nem marco): não há previsto para "
         "comparar com as horas reais."},
        {"nem um nem outro", nenhum, "Lance as horas reais de rastreio."},
    };
    for (const auto& c : casos) {
        const AjusteRendimentos a = ajustarRendimentos(c.orcamento);
        EXPECT_FALSE(a.ok) << c.nome;
        // A ratio of 1 is the neutral value, and the suggestions equal the current rates, so
        // applying them would change nothing.
        EXPECT_DOUBLE_EQ(a.razao, 1) << c.nome;
        EXPECT_EQ(a.horasSugeridas, a.horasAtuais) << c.nome;
        EXPECT_DOUBLE_EQ(a.minutosSugerido, a.minutosAtual) << c.nome;
        EXPECT_EQ(a.mensagem, QString::fromUtf8(c.mensagem)) << c.nome;
    }

    // without monuments the minutes per monument are not touched
    Orcamento semMarcos = orcamentoDeExemplo();
    // Dropping the monuments takes the plan from 5:06 to 3:30, and 7 hours against 3.5 is a ratio
    // of 2. The minutes per monument still stay at 12, since this job says nothing about them.
    semMarcos.trechos[0].marcos = 0;
    semMarcos.horasRastreioReal = 7;
    const AjusteRendimentos a = ajustarRendimentos(semMarcos);
    EXPECT_TRUE(a.ok);
    EXPECT_DOUBLE_EQ(a.minutosSugerido, 12);
    EXPECT_EQ(a.mensagem, "Previsto 3:30 de rastreio, real 7:00 (200% do previsto).");
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
