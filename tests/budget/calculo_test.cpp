/*
 * Prices small budgets with calcular and compares hours, days, distance, cost lines and prices
 * with literal figures. Many of the tests start from orcamentoDeExemplo, change an input or two
 * and find a line again by its id through linhaDe. Two full breakdowns, at 30 and 200 km, pin the
 * order and amounts of the lines, and the rest cover manual adjustments, crews, clamped inputs,
 * rounding and unmeasured sections. Each test builds its own budgets, so none depends on another
 * having run.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>
#include <limits>

#include "ApoioExemplos.h"
#include "budget/Edicao.h"
#include "budget/Orcamento.h"
#include "budget/Proposta.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// Half a centavo, so that figures written with two decimals match the unrounded ones: 4090.84 /
// 0.74 is 5528.1622, which passes as 5528.16.
constexpr double kCentavo = 0.005;

// The ids carry accents, so they are kept as UTF-8 bytes and have to be read with fromUtf8.
struct LinhaEsperada
{
    const char* id;
    double q;
    double u;
    double total;
};

// Compares by position, so a line in the wrong place fails even when its amounts are right. The
// size check comes first because the loop indexes both lists; when it fails, it leaves this helper
// but not the test that called it. It also requires that no line is marked as adjusted, so it
// suits only budgets without ajustes or extra lines.
void conferirLinhas(const Resultado& r, const std::vector<LinhaEsperada>& esperadas)
{
    ASSERT_EQ(r.linhas.size(), esperadas.size());
    for (size_t i = 0; i < esperadas.size(); ++i) {
        const LinhaCusto& l = r.linhas[i];
        const LinhaEsperada& e = esperadas[i];
        EXPECT_EQ(l.id, QString::fromUtf8(e.id)) << "linha " << i;
        EXPECT_NEAR(l.q, e.q, 1e-9) << e.id;
        EXPECT_NEAR(l.u, e.u, 1e-9) << e.id;
        EXPECT_NEAR(l.total, e.total, kCentavo) << e.id;
        EXPECT_FALSE(l.ajustado) << e.id;
    }
}

// Field time is 1.5 h of stream, 2 h of fence and 8 monuments at 12 minutes each, 1.6 h, in all
// 5.1 h. The 60 km there and back take 1.5 h out of an 8-hour workday and leave 6.5 h, so 5.1 /
// 6.5 = 0.78 rounds up to one day.
TEST(PrecoDoServico, exemploA30KmVoltaParaCasaTodoDia)
{
    const Resultado r = calcular(orcamentoDeExemplo(30));
    EXPECT_EQ(r.pontos, 30);
    EXPECT_DOUBLE_EQ(r.fator, 1.0);
    // These arrays are indexed by the value of TipoTrecho: 0 is the stream and 1 the fence here,
    // and further down 3 is ParedeSigef and 4 is Outro.
    EXPECT_DOUBLE_EQ(r.metrosTipo[0], 1000);
    EXPECT_DOUBLE_EQ(r.metrosTipo[1], 2000);
    EXPECT_DOUBLE_EQ(r.horasTipo[0], 1.5);
    EXPECT_DOUBLE_EQ(r.horasTipo[1], 2.0);
    EXPECT_EQ(r.marcos, 8);
    EXPECT_NEAR(r.horasMarcos, 1.6, 1e-12);
    EXPECT_NEAR(r.horasCampo, 5.1, 1e-12);
    EXPECT_DOUBLE_EQ(r.horasDeslocamento, 1.5);
    EXPECT_DOUBLE_EQ(r.horasUteis, 6.5);
    EXPECT_FALSE(r.pernoite);
    EXPECT_DOUBLE_EQ(r.dias, 1.0);
    EXPECT_DOUBLE_EQ(r.km, 60);
    EXPECT_DOUBLE_EQ(r.pessoas, 2);
    EXPECT_DOUBLE_EQ(r.pernoites, 0);
    EXPECT_EQ(r.vizNaoCert, 1);
    EXPECT_EQ(r.vizCert, 0);
    EXPECT_EQ(r.vizPublico, 1);

    // Crew and equipment are charged by the day, fuel and depreciation by the km, and food by
    // person and day. With no night away there is no hospedagem line at all, rather than one at
    // zero.
    conferirLinhas(r, {
                          {"diaria:Topógrafo", 1, 350, 350},
                          {"diaria:Zelvar", 1, 150, 150},
                          {"combustivel", 60, 0.62, 37.20},
                          {"depreciacao", 60, 0.6, 36},
                          {"equip:RTK (aluguel ou depreciação)", 1, 250, 250},
                          {"alimentacao", 2, 60, 120},
                          {"marcos", 8, 45, 360},
                          {"vizNaoCert", 1, 173, 173},
                          {"vizPublico", 1, 15, 15},
                          {"escritorio", 1, 2500, 2500},
                          {"art", 1, 99.64, 99.64},
                      });
    EXPECT_EQ(r.linhas[0].item, QString::fromUtf8("Topógrafo"));
    EXPECT_EQ(r.linhas[0].un, "dia");
    EXPECT_EQ(r.linhas[5].un, QString::fromUtf8("pessoa·dia"));
    EXPECT_EQ(r.linhas[9].item, QString::fromUtf8("Escritório (processamento e peças)"));
    EXPECT_EQ(r.linhas[9].un, "vb");

    // Taxes of 6% and profit of 20% are taken as shares of the price, so the cost is divided by
    // 0.74 and the result goes up to the next ten, 5530. The profit is what remains after tax and
    // cost: 5530 - 331.80 - 4090.84 = 1107.36, or 20.02% of the price.
    EXPECT_NEAR(r.custo, 4090.84, kCentavo);
    EXPECT_NEAR(r.precoBase, 5528.16, kCentavo);
    EXPECT_DOUBLE_EQ(r.precoSugerido, 5530);
    EXPECT_DOUBLE_EQ(r.precoFinal, 5530);
    EXPECT_NEAR(r.lucro, 1107.36, kCentavo);
    EXPECT_NEAR(r.margem, 20.02, kCentavo);
}

// The 400 km take 10 h, more than a workday, so the crew stays near the property. The trip is then
// made once and counted as work: 5.1 + 10 = 15.1 h over full 8-hour days is 1.89, which rounds up
// to 2 days with one night between them.
TEST(PrecoDoServico, exemploA200KmDormePertoDoImovel)
{
    const Resultado r = calcular(orcamentoDeExemplo(200));
    EXPECT_DOUBLE_EQ(r.horasDeslocamento, 10);
    EXPECT_TRUE(r.pernoite);
    EXPECT_DOUBLE_EQ(r.horasUteis, 8);
    EXPECT_DOUBLE_EQ(r.dias, 2.0);
    EXPECT_DOUBLE_EQ(r.km, 400);
    EXPECT_DOUBLE_EQ(r.pernoites, 1);

    // Food counts days and lodging counts nights: 2 people make 4 meals units over 2 days but only
    // 2 lodging units for 1 night. The hospedagem line comes between food and monuments.
    conferirLinhas(r, {
                          {"diaria:Topógrafo", 2, 350, 700},
                          {"diaria:Zelvar", 2, 150, 300},
                          {"combustivel", 400, 0.62, 248},
                          {"depreciacao", 400, 0.6, 240},
                          {"equip:RTK (aluguel ou depreciação)", 2, 250, 500},
                          {"alimentacao", 4, 60, 240},
                          {"hospedagem", 2, 120, 240},
                          {"marcos", 8, 45, 360},
                          {"vizNaoCert", 1, 173, 173},
                          {"vizPublico", 1, 15, 15},
                          {"escritorio", 1, 2500, 2500},
                          {"art", 1, 99.64, 99.64},
                      });
    EXPECT_NEAR(r.custo, 5615.64, kCentavo);
    // 5615.64 / 0.74 is 7588.70, and the next ten is 7590.
    EXPECT_DOUBLE_EQ(r.precoSugerido, 7590);
}

// Without sections there are no field hours, hence no days and no trip, and the lines that depend
// on them drop out instead of appearing at zero.
TEST(PrecoDoServico, orcamentoVazioCobraSoEscritorioEArt)
{
    const Resultado r = calcular(Orcamento());
    EXPECT_DOUBLE_EQ(r.horasCampo, 0);
    EXPECT_DOUBLE_EQ(r.dias, 0);
    EXPECT_DOUBLE_EQ(r.km, 0);
    ASSERT_EQ(r.linhas.size(), 2u);
    EXPECT_EQ(r.linhas[0].id, "escritorio");
    EXPECT_DOUBLE_EQ(r.linhas[0].total, 1500); // the type built without values, not the first built-in one
    EXPECT_EQ(r.linhas[1].id, "art");

    Orcamento semTaxas;
    semTaxas.tipo.escritorioFixo = 0;
    semTaxas.tipo.art = 0;
    const Resultado zero = calcular(semTaxas);
    ASSERT_EQ(zero.linhas.size(), 1u); // the office line stays even at zero
    EXPECT_EQ(zero.linhas[0].id, "escritorio");
    EXPECT_DOUBLE_EQ(zero.precoFinal, 0);
    // With a price of zero the margin has nothing to be divided by, and is expected as 0 rather
    // than NaN.
    EXPECT_DOUBLE_EQ(zero.margem, 0);
}

// An adjustment replaces the quantity, the unit price or both, and a negative value means that
// part is not set. Zero is therefore a real value: it keeps the line and brings its total to zero.
TEST(PrecoDoServico, ajustesManuaisValemPeloIdDaLinha)
{
    struct Caso
    {
        const char* id;
        AjusteLinha ajuste;
        bool presente;
        double q;
        double u;
    } casos[] = {
        {"diaria:Topógrafo", {0, -1}, true, 0, 350}, // quantity 0 keeps the line at zero
        {"art", {-1, 0}, true, 1, 0},                // unit price 0 keeps "ART" at zero
        {"escritorio", {2, -1}, true, 2, 2500},      // twice the office fee
        {"vizCert", {-1, -1}, false, 0, 0},          // no certified neighbour: nothing to adjust
        {"hospedagem", {3, 100}, true, 3, 100},      // a line the calculation had left out
        {"marcos", {-1, -1}, true, 8, 45},           // both unset: as if not adjusted
    };
    for (const Caso& c : casos) {
        Orcamento o = orcamentoDeExemplo();
        o.ajustes.insert(QString::fromUtf8(c.id), c.ajuste);
        const Resultado r = calcular(o);
        const LinhaCusto* l = linhaDe(r, QString::fromUtf8(c.id));
        // Presence is checked before the pointer is used; for vizCert the absence is the expected
        // result and the other checks are skipped.
        ASSERT_EQ(l != nullptr, c.presente) << c.id;
        if (!l)
            continue;
        // A line counts as adjusted when at least one part was given, so an entry with both at -1
        // leaves it unmarked.
        const bool algumValor = c.ajuste.q >= 0 || c.ajuste.u >= 0;
        EXPECT_EQ(l->ajustado, algumValor) << c.id;
        EXPECT_DOUBLE_EQ(l->q, c.q) << c.id;
        EXPECT_DOUBLE_EQ(l->u, c.u) << c.id;
        EXPECT_DOUBLE_EQ(l->total, c.q * c.u) << c.id;
    }
}

TEST(PrecoDoServico, linhasExtrasEntramDepoisDasCalculadasSemAjuste)
{
    Orcamento o = orcamentoDeExemplo();
    // The total of 0 and the false flag given here are not what comes out: the calculation works
    // out 2 x 300 = 600 and marks each extra line as adjusted.
    o.linhasExtras = {LinhaCusto{"extra:1", "Abertura de picada", 2, "dia", 300, 0, false},
                      LinhaCusto{"extra:2", "Brinde", 0, "un", 0, 0, false}};
    o.ajustes.insert("extra:1", AjusteLinha{10, 10}); // ignored for hand-made lines
    const Resultado r = calcular(o);
    // Stops the test before size() - 2, which is unsigned and would wrap around on a shorter list.
    ASSERT_GE(r.linhas.size(), 2u);
    const LinhaCusto& a = r.linhas[r.linhas.size() - 2];
    const LinhaCusto& b = r.linhas.back();
    EXPECT_EQ(a.id, "extra:1");
    EXPECT_DOUBLE_EQ(a.total, 600);
    EXPECT_TRUE(a.ajustado);
    EXPECT_EQ(b.id, "extra:2");
    EXPECT_TRUE(b.ajustado);
    // Extra lines are part of the direct cost. Had the 10 x 10 adjustment been applied, the
    // increase would be 100 and not 600.
    EXPECT_NEAR(r.custo, 4090.84 + 600, kCentavo);
}

TEST(PrecoDoServico, equipeQuantidadesEAjudanteDoProprietario)
{
    Orcamento o = orcamentoDeExemplo();
    // The last field marks a helper provided by the owner. The quantities cover a whole number
    // above one, a fraction and zero.
    o.equipe = {MembroEquipe{"Topógrafo", 2, 350, false}, MembroEquipe{"Auxiliar", 2.4, 100, false},
                MembroEquipe{"Estagiário", 0, 80, false}, MembroEquipe{"Ajudante", 1, 200, true}};
    const Resultado r = calcular(o);
    const LinhaCusto* topografo = linhaDe(r, QString::fromUtf8("diaria:Topógrafo"));
    ASSERT_TRUE(topografo);
    EXPECT_EQ(topografo->item, QString::fromUtf8("Topógrafo (2)"));
    const LinhaCusto* auxiliar = linhaDe(r, "diaria:Auxiliar");
    ASSERT_TRUE(auxiliar);
    // The label shows the quantity rounded to a whole number, while the charge below keeps the
    // 2.4.
    EXPECT_EQ(auxiliar->item, "Auxiliar (2)");
    EXPECT_DOUBLE_EQ(auxiliar->q, r.dias * 2.4);
    EXPECT_EQ(linhaDe(r, QString::fromUtf8("diaria:Estagiário")), nullptr);
    EXPECT_EQ(linhaDe(r, "diaria:Ajudante"), nullptr); // the owner pays his own helper
    EXPECT_DOUBLE_EQ(r.pessoas, 2 + 2.4 + 0 + 1);      // but the office feeds him

    // A member with quantity zero has no line until an adjustment gives it one; the label still
    // shows the crew's own quantity, 0.
    o.ajustes.insert(QString::fromUtf8("diaria:Estagiário"), AjusteLinha{3, -1});
    const Resultado ajustado = calcular(o);
    const LinhaCusto* estagiario = linhaDe(ajustado, QString::fromUtf8("diaria:Estagiário"));
    ASSERT_TRUE(estagiario);
    EXPECT_EQ(estagiario->item, QString::fromUtf8("Estagiário (0)"));

    // far away, the owner's helper is neither paid nor lodged
    o.ajustes.clear();
    o.distanciaKm = 200;
    o.perfil.alimentaAjudante = false;
    const Resultado longe = calcular(o);
    const LinhaCusto* hospedagem = linhaDe(longe, "hospedagem");
    ASSERT_TRUE(hospedagem);
    // Lodging multiplies the paid crew, 4.4 people, by the nights; the owner's helper is left out
    // whether or not the office feeds him.
    EXPECT_DOUBLE_EQ(hospedagem->q, (2 + 2.4) * longe.pernoites);
    EXPECT_DOUBLE_EQ(longe.pessoas, 2 + 2.4);

    // fed by the office but lodged by no one: the fed and the lodged differ
    o.perfil.alimentaAjudante = true;
    const Resultado alimentado = calcular(o);
    ASSERT_GT(alimentado.pernoites, 0);
    const LinhaCusto* hospedados = linhaDe(alimentado, "hospedagem");
    const LinhaCusto* alimentados = linhaDe(alimentado, QString::fromUtf8("alimentacao"));
    ASSERT_TRUE(hospedados && alimentados);
    EXPECT_DOUBLE_EQ(hospedados->q, (2 + 2.4) * alimentado.pernoites);
    // Food is charged by whole days, so half a day counts as a full one, and here it includes the
    // helper: 5.4 people.
    EXPECT_DOUBLE_EQ(alimentados->q, std::ceil(alimentado.dias) * (2 + 2.4 + 1));
}

// A daily line's id is made from the role's name, so two members with the same role share it. They
// are not merged into one line, and a single adjustment changes the unit price of both.
TEST(PrecoDoServico, funcoesRepetidasDividemOMesmoAjuste)
{
    Orcamento o = orcamentoDeExemplo();
    o.equipe = {MembroEquipe{"Topógrafo", 1, 350, false}, MembroEquipe{"Topógrafo", 1, 300, false}};
    o.ajustes.insert(QString::fromUtf8("diaria:Topógrafo"), AjusteLinha{-1, 400});
    int linhas = 0;
    for (const LinhaCusto& l : calcular(o).linhas)
        if (l.id == QString::fromUtf8("diaria:Topógrafo")) {
            ++linhas;
            EXPECT_DOUBLE_EQ(l.u, 400);
        }
    EXPECT_EQ(linhas, 2);
}

// A trusted wall adds metres but no walking time. Its 3 monuments still take 12 minutes each, so
// field time goes from 5.1 to 5.7 h, and its certified neighbour is counted.
TEST(PrecoDoServico, paredeSigefDeConfiancaNaoGastaCampoMasCobraMarcosEVizinho)
{
    Orcamento o = orcamentoDeExemplo();
    Trecho parede;
    parede.tipo = TipoTrecho::ParedeSigef;
    parede.comprimento = 4000;
    parede.marcos = 3;
    parede.vizinho = TipoVizinho::Certificado;
    parede.confianca = true;
    o.trechos.push_back(parede);
    const Resultado r = calcular(o);
    EXPECT_DOUBLE_EQ(r.metrosTipo[3], 4000);
    EXPECT_DOUBLE_EQ(r.horasTipo[3], 0);
    EXPECT_EQ(r.marcos, 11);
    EXPECT_EQ(r.vizCert, 1);
    EXPECT_NEAR(r.horasCampo, 5.1 + 3 * 12 / 60.0, 1e-12);

    o.trechos.back().confianca = false;
    // Without the trust the same 4000 m are walked at half an hour per km, 2 h.
    EXPECT_DOUBLE_EQ(calcular(o).horasTipo[3], 2.0);
}

// A value past either end of the enumeration must not index outside the per-type arrays, so it is
// brought to the nearest end: 9 becomes 4 and -2 becomes 0. Metres and hours then both go to that
// type.
TEST(PrecoDoServico, tipoDeTrechoForaDaTabelaEhTratadoComoOMaisProximo)
{
    Orcamento o = orcamentoDeExemplo();
    o.trechos[0].tipo = static_cast<TipoTrecho>(9);     // reads as Outro
    o.trechos[1].tipo = static_cast<TipoTrecho>(-2);    // reads as Córrego
    o.trechos[1].vizinho = static_cast<TipoVizinho>(7); // any other neighbour counts as public
    const Resultado r = calcular(o);
    EXPECT_DOUBLE_EQ(r.metrosTipo[4], 2000);
    EXPECT_DOUBLE_EQ(r.metrosTipo[0], 1000);
    EXPECT_DOUBLE_EQ(r.horasTipo[4], 2.0);
    EXPECT_DOUBLE_EQ(r.horasTipo[0], 1.5);
    EXPECT_EQ(r.vizPublico, 1);
}

TEST(PrecoDoServico, limitesQueEvitamDivisoesAbsurdas)
{
    Orcamento o = orcamentoDeExemplo();
    o.fatorTempo = 0; // counts as 0.1
    // A tenth of the example's 5.1 h; zero and negative factors meet the same floor.
    EXPECT_NEAR(calcular(o).horasCampo, 0.51, 1e-12);
    o.fatorTempo = -3;
    EXPECT_NEAR(calcular(o).horasCampo, 0.51, 1e-12);

    Orcamento caro = orcamentoDeExemplo();
    caro.perfil.impostosPct = 45;
    caro.perfil.lucroPct = 55;
    const Resultado r = calcular(caro);
    // Taxes and profit together take the whole price, which would leave a divisor of zero. It is
    // held at 0.05, so the price stops at 20 times the cost.
    EXPECT_NEAR(r.precoBase, r.custo * 20, 1e-6);

    Orcamento parado = orcamentoDeExemplo();
    parado.perfil.velocidadeKmH = 0;  // at least 5 km/h
    parado.perfil.consumoKmL = 0;     // no fuel line
    parado.perfil.jornadaHoras = 0.5; // the workday divides as at least 1 h
    const Resultado p = calcular(parado);
    // 60 km at 5 km/h are 12 h on the road, enough to make the crew stay overnight even though the
    // property is only 30 km away.
    EXPECT_DOUBLE_EQ(p.horasDeslocamento, 12);
    EXPECT_TRUE(p.pernoite);
    EXPECT_EQ(linhaDe(p, QString::fromUtf8("combustivel")), nullptr);
    // 5.1 + 12 = 17.1 h over days of 1 h, rounded up to the next half day: 17.5.
    EXPECT_DOUBLE_EQ(p.dias, std::ceil(2 * (p.horasCampo + 12) - 1e-9) / 2);

    Orcamento exagerado = orcamentoDeExemplo();
    exagerado.trechos[0].marcos = std::numeric_limits<int>::max();
    exagerado.trechos[1].marcos = std::numeric_limits<int>::max();
    // Adding the two counts would overflow an int, so the sum stops at the largest value.
    EXPECT_EQ(calcular(exagerado).marcos, std::numeric_limits<int>::max());
}

// The agreed price takes the place of the suggested one only in the final price, and profit and
// margin follow it. Zero or less means that none was agreed.
TEST(PrecoDoServico, precoCombinadoSubstituiOSugerido)
{
    Orcamento o = orcamentoDeExemplo();
    o.precoCombinado = 3000; // below the direct cost
    Resultado r = calcular(o);
    EXPECT_DOUBLE_EQ(r.precoSugerido, 5530);
    EXPECT_DOUBLE_EQ(r.precoFinal, 3000);
    // The tax is taken from the agreed price, 6% of 3000 being 180, so the job ends with a loss of
    // 1270.84.
    EXPECT_NEAR(r.lucro, 3000 - 180 - 4090.84, kCentavo);
    EXPECT_LT(r.margem, 0);

    o.precoCombinado = -1;
    EXPECT_DOUBLE_EQ(calcular(o).precoFinal, 5530);

    o.precoCombinado = 0;
    o.fatorCliente = 1.1;
    o.perfil.fatorMercado = 1.2;
    // Both factors multiply the cost before the division: 1.1 x 1.2 = 1.32, then 1.32 x 4090.84 /
    // 0.74 = 7297.17, which goes up to 7300.
    EXPECT_DOUBLE_EQ(calcular(o).precoSugerido, 10 * std::ceil(1.32 * 4090.84 / 0.74 / 10));
}

TEST(PrecoDoServico, diasInteirosNaoGanhamMeioDiaPorErroDeArredondamento)
{
    // 6.5 useful hours and exactly 13 hours of field work: two days, not 2.5
    Orcamento o;
    o.perfil = PerfilRegiao();
    Trecho t;
    t.comprimento = 13000; // 13 h of fence
    t.marcos = 0;
    o.trechos = {t};
    const Resultado r = calcular(o);
    EXPECT_DOUBLE_EQ(r.horasCampo, 13);
    EXPECT_DOUBLE_EQ(r.dias, 2.0);
    // Close to the office the crew drives home each day, so 2 days make 2 round trips of 60 km.
    EXPECT_DOUBLE_EQ(r.km, 120);

    // 13.001 h over 6.5 h is just above 2 and goes up to 2.5 days. The half day needs a whole
    // trip, so the distance is that of 3 trips, 180 km.
    o.trechos[0].comprimento = 13001; // a little more is half a day more
    EXPECT_DOUBLE_EQ(calcular(o).dias, 2.5);
    EXPECT_DOUBLE_EQ(calcular(o).km, 180);
}

TEST(PrecoDoServico, longeDaSedeAViagemUnicaContaComoTrabalho)
{
    Orcamento o;
    o.distanciaKm = 160; // beyond the overnight distance: 8 h there and back
    o.equipe = {MembroEquipe{"Topógrafo", 1, 350, false}};
    Trecho t;
    t.comprimento = 1000; // 1 h of fence
    o.trechos = {t};
    Resultado r = calcular(o);
    EXPECT_TRUE(r.pernoite);
    // 1 h of fence and 8 h of road over 8-hour days give 1.125, which rounds up to 1.5. The second
    // day has begun, so there is one night.
    EXPECT_DOUBLE_EQ(r.dias, 1.5); // 9 h of work and travel
    EXPECT_DOUBLE_EQ(r.pernoites, 1);
    EXPECT_DOUBLE_EQ(r.km, 320);
}

} // namespace

// A section added and never measured is named before pricing, and prices
// and prints nothing: no neighbour, no line of the proposal, no trip.
TEST(PrecoDoServico, trechosSemComprimentoSaoNomeadosENaoViramVizinhos)
{
    Orcamento semTrechos = orcamentoDeExemplo();
    semTrechos.trechos.clear();
    const struct
    {
        const char* caso;
        Orcamento medido; // the budget without its empty sections
        int vazios;
    } casos[] = {
        {"one added to a budget without sections", semTrechos, 1},
        {"two hundred added", semTrechos, 200},
        {"two beside the example's fence and stream", orcamentoDeExemplo(), 2},
        {"the example, every section measured", orcamentoDeExemplo(), 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Orcamento o = c.medido;
        // A default section has no length. The empty ones go after the measured ones, and the
        // checks below compare each budget with the same one without them.
        o.trechos.insert(o.trechos.end(), size_t(c.vazios), Trecho());
        const Recusa recusa = recusaDosTrechos(o);
        // The reason carries the number of empty sections, and the field it points to is the list
        // as a whole.
        EXPECT_EQ(recusa.motivo,
                  c.vazios == 0
                      ? QString()
                      : QStringLiteral("%1 trecho(s) sem comprimento: meça ou remova antes de orçar").arg(c.vazios));
        EXPECT_EQ(recusa.campo, c.vazios == 0 ? QString() : QStringLiteral("trechos"));

        const Resultado r = calcular(o);
        const Resultado semVazios = calcular(c.medido);
        EXPECT_EQ(r.vizNaoCert, semVazios.vizNaoCert);
        EXPECT_EQ(r.vizCert, semVazios.vizCert);
        EXPECT_EQ(r.vizPublico, semVazios.vizPublico);
        EXPECT_DOUBLE_EQ(r.precoFinal, semVazios.precoFinal);
        EXPECT_EQ(divisasDaProposta(o), divisasDaProposta(c.medido));
        // A travel time only for a trip priced.
        EXPECT_EQ(textosDoOrcamento(o, r).tempo.contains(QStringLiteral(" · viagem ")), r.km > 0);
    }
    // The two sides of the condition in the loop: a budget without sections has no trip, and the
    // example has one.
    EXPECT_EQ(calcular(semTrechos).km, 0);
    EXPECT_GT(calcular(orcamentoDeExemplo()).km, 0);
}

} // namespace ZELVAR_ARQUIVO
} // namespace
