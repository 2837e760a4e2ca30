/*
 * Checks how a property's ring of points is cut into sections, measured, given marker counts,
 * drawn and described in the proposal. Most tests walk a table of cases through one function and
 * print the case on failure, so a broken rule names its own input. The later tests chain the
 * functions: cuts and a neighbours table go into trechosDosCortes, the resulting sections go into
 * an Orcamento, and divisasDaProposta turns that into table rows. Vertex indices returned or
 * picked refer to the ring without its closing point, which is why the ring is normalised first.
 */
#include <gtest/gtest.h>

#include "budget/Divisas.h"
#include "budget/Proposta.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {
using Pontos = std::vector<QPointF>;
}

TEST(DivisasDoOrcamento, corDeCadaTipoDeTrecho)
{
    // Types 0 to 3 have a colour of their own. A number outside them, such as 4, 9 or -1, falls
    // back to the colour that corDoOrcamento returns, so an unknown type still gets drawn.
    const struct
    {
        int tipo;
        QColor cor;
    } casos[] = {
        {0, QColor(42, 120, 214)}, {1, QColor(160, 100, 40)}, {2, QColor(120, 120, 120)}, {3, QColor(46, 140, 80)},
        {4, QColor(200, 60, 160)}, {9, QColor(200, 60, 160)}, {-1, QColor(200, 60, 160)},
    };
    for (const auto& c : casos)
        EXPECT_EQ(corDoTrecho(TipoTrecho(c.tipo)), c.cor) << c.tipo;
    EXPECT_EQ(corDoOrcamento(), QColor(200, 60, 160));
}

TEST(DivisasDoOrcamento, marcosDeUmaCercaArredondamMetadeParaCima)
{
    // The count is metres / 1000 × markers per km, rounded with halves going up: 350 m at 4 per km
    // is 1.4 and gives 1, 375 m is 1.5 and gives 2. The pair 124.9 and 125 sits on either side of
    // 0.5. A zero length or a zero rate gives 0.
    const struct
    {
        double comprimento;
        double porKm;
        int marcos;
    } casos[] = {
        {350, 4, 1}, {375, 4, 2}, {0, 4, 0}, {1000, 0, 0}, {2000, 4.5, 9}, {124.9, 4, 0}, {125, 4, 1},
    };
    for (const auto& c : casos)
        EXPECT_EQ(marcosDaCerca(c.comprimento, c.porKm), c.marcos) << c.comprimento << " m";
}

TEST(DivisasDoOrcamento, anelEscolhidoSemOPontoQueFecha)
{
    // A last point equal to the first is dropped only when at least three points remain, so a
    // closed list of 3 is returned whole. Fewer than 3 points give an empty ring.
    const struct
    {
        const char* caso;
        Pontos pontos;
        Pontos anel;
    } casos[] = {
        {"5 points closing on the first keep 4",
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}},
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"a closing point within Qt's fuzziness",
         {{0, 0}, {1e6, 0}, {1e6, 1e6}, {1e-13, 0}},
         {{0, 0}, {1e6, 0}, {1e6, 1e6}}},
        {"3 points stay, even closed", {{0, 0}, {1, 0}, {0, 0}}, {{0, 0}, {1, 0}, {0, 0}}},
        {"an open ring stays", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"2 points are no ring", {{0, 0}, {1, 0}}, {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(anelEscolhido(c.pontos), c.anel) << c.caso;
}

TEST(DivisasDoOrcamento, verticeMaisProximoOPrimeiroNoEmpate)
{
    // The square makes ties easy to place: (5, 0) is 5 from vertices 0 and 1 and goes to 0, (10,
    // 5) lies between 1 and 2 and goes to 1, and the centre is equally far from all four. A click
    // outside the ring, like (-3, 11), still finds a vertex.
    const Pontos anel{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const struct
    {
        QPointF clique;
        int vertice;
    } casos[] = {{{1, 1}, 0}, {{9, 1}, 1}, {{5, 0}, 0}, {{10, 5}, 1}, {{5, 5}, 0}, {{-3, 11}, 3}, {{10, 10}, 2}};
    for (const auto& c : casos)
        EXPECT_EQ(verticeMaisProximo(anel, c.clique), c.vertice) << c.clique.x() << "," << c.clique.y();
    // With no vertices the answer is -1, which must be checked before it is used as an index.
    EXPECT_EQ(verticeMaisProximo({}, {0, 0}), -1);
}

TEST(DivisasDoOrcamento, marcadoresDaDivisao)
{
    // Open chains of 450 m and 1,500 m: half sides 2.0 (the least) and 5.0.
    const Pontos curto{{0, 0}, {150, 0}, {150, 150}, {0, 150}};
    // Here 5.0 is 1,500 / 300; the same share of 450 m would be 1.5, which the least half side of
    // 2.0 replaces. The closing side is not measured: with it this ring would have 2,000 m.
    const Pontos longo{{0, 0}, {500, 0}, {500, 500}, {0, 500}};
    // The first contour is the ring itself and each picked vertex adds one square centred on it,
    // so the size is the number of picks plus one.
    const auto c1 = contornosDaDivisao(curto, {2});
    ASSERT_EQ(c1.size(), 2u);
    EXPECT_EQ(c1[0], curto);
    EXPECT_EQ(c1[1], (Pontos{{148, 148}, {152, 148}, {152, 152}, {148, 152}}));
    const auto c2 = contornosDaDivisao(longo, {3, 1});
    ASSERT_EQ(c2.size(), 3u);
    EXPECT_EQ(c2[1], (Pontos{{-5, 495}, {5, 495}, {5, 505}, {-5, 505}})); // in pick order
    EXPECT_EQ(c2[2], (Pontos{{495, -5}, {505, -5}, {505, 5}, {495, 5}}));
}

TEST(DivisasDoOrcamento, cortesEmQualquerOrdemDaoOsMesmosTrechos)
{
    // The perimeter is 750 m. Cuts at 1 and 3 give 1-2-3 with 75 + 300 m and 3-0-1 with 75 + 300
    // m, two equal lengths, so only the geometry can tell the sections apart.
    const Pontos anel{{0, 0}, {300, 0}, {300, 75}, {0, 75}};
    const std::vector<Trecho> a = trechosDosCortes(anel, {3, 1}, 4);
    const std::vector<Trecho> b = trechosDosCortes(anel, {1, 3}, 4);
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(a[i].geometria, b[i].geometria);
        EXPECT_EQ(a[i].origem, QStringLiteral("polígono"));
        EXPECT_EQ(a[i].tipo, TipoTrecho::Cerca);
    }
    EXPECT_EQ(a[0].geometria, (Pontos{anel[1], anel[2], anel[3]}));
    EXPECT_EQ(a[0].comprimento, 375);
    EXPECT_EQ(a[0].marcos, 2); // 1.5 rounded away from zero
    // The last section runs past the end of the ring and wraps to its start; both cut vertices
    // belong to the two sections that meet there.
    EXPECT_EQ(a[1].geometria, (Pontos{anel[3], anel[0], anel[1]}));
    EXPECT_EQ(a[1].comprimento, 375);

    // A drawn line is measured the same way, 350 × 4 / 1000 = 1.4 giving 1 marker, but its origin
    // differs and its neighbour starts as not certified.
    const Trecho medido = trechoDoDesenho({{0, 0}, {350, 0}}, 4);
    EXPECT_EQ(medido.comprimento, 350);
    EXPECT_EQ(medido.marcos, 1);
    EXPECT_EQ(medido.origem, QStringLiteral("desenho"));
    EXPECT_EQ(medido.vizinho, TipoVizinho::NaoCertificado);
}

TEST(DivisasDoOrcamento, textosEQuadradoDaCoordenada)
{
    // 1,000 × 1,234.5 m is 1,234,500 m², or 123.45 ha, and the perimeter is 2 × 2,234.5 = 4,469 m.
    // Both are written with Brazilian separators.
    EXPECT_EQ(
        textoDoImovel({{0, 0}, {1000, 0}, {1000, 1234.5}, {0, 1234.5}}),
        QStringLiteral("Imóvel: 123,45 ha, perímetro 4.469 m. Use \"Dividir em trechos\" para separar as divisas."));
    // The square reaches 60 m from the point on each side.
    EXPECT_EQ(quadradoDaCoordenada({700000, 8150000}),
              (Pontos{{699940, 8149940}, {700060, 8149940}, {700060, 8150060}, {699940, 8150060}}));
}

// The drawing's neighbours table on a six-vertex ring V1..V6 (V1 at the
// origin, anticlockwise), cut at V1, V3 and V5 into three sections of two
// sides each; what the sections learn and what the proposal says of them.
TEST(DivisasDoOrcamento, propostaContaSoOsVizinhosParticularesDoDesenho)
{
    const Pontos anel{{0, 0}, {100, 0}, {200, 0}, {200, 100}, {100, 100}, {0, 100}};
    // The drawing's points, each moved off its ring vertex by desvio.
    const auto pontosDesviados = [&anel](const QPointF& desvio) {
        std::vector<QuarvelPonto> pontos;
        for (size_t i = 0; i < anel.size(); ++i)
            pontos.push_back(
                {QStringLiteral("V%1").arg(i + 1), anel[i].x() + desvio.x(), anel[i].y() + desvio.y(), 0, {}});
        return pontos;
    };
    const auto linha = [](int de, int ate, const char* nome, bool publico = false) {
        QJsonObject l{{"deCodigo", QStringLiteral("V%1").arg(de)},
                      {"ateCodigo", QStringLiteral("V%1").arg(ate)},
                      {"nome", QString::fromUtf8(nome)},
                      {"divisaTipo", publico ? 2 : 0}};
        if (publico)
            l.insert("viaNome", QString::fromUtf8(nome));
        return l;
    };
    const QJsonArray particulares{linha(1, 2, "Ana"),  linha(2, 3, "Bruno"), linha(3, 4, "Carla"),
                                  linha(4, 5, "Davi"), linha(5, 6, "Eva"),   linha(6, 1, "Fábio")};
    using V = TipoVizinho;
    const struct
    {
        const char* caso;
        QJsonArray confrontantes;
        std::vector<V> tipos; // of the three sections
        QString vizinhos;     // the proposal's neighbours of the fence row
        // The two shifts used below lie on either side of the matching tolerance: (0.05, 0.05) is
        // about 0.07 m and still matches, (0.3, 0.4) is exactly 0.5 m and does not.
        QPointF desvio{};     // of the table's points from the ring's vertices
    } casos[] = {
        {"all private",
         particulares,
         {V::NaoCertificado, V::NaoCertificado, V::NaoCertificado},
         "6 imóveis particulares"},
        {"a road beside a private neighbour is public, not a property",
         {linha(1, 2, "Estrada Municipal SLV-040", true), linha(2, 3, "Bruno"), linha(3, 4, "Carla"),
          linha(4, 5, "Davi"), linha(5, 6, "Eva"), linha(6, 1, "Fábio")},
         {V::NaoCertificado, V::NaoCertificado, V::NaoCertificado},
         "5 imóveis particulares · área pública"},
        {"a section along a road and a river only is a public one",
         {linha(1, 2, "Estrada Municipal SLV-040", true), linha(2, 3, "Rio Corumbá", true), linha(3, 4, "Carla"),
          linha(4, 5, "Davi"), linha(5, 6, "Eva"), linha(6, 1, "Fábio")},
         {V::Publico, V::NaoCertificado, V::NaoCertificado},
         "4 imóveis particulares · área pública"},
        {"a neighbour on several sections, written with and without accents, counts once",
         {linha(1, 2, "Sebastião"), linha(2, 3, "Sebastião"), linha(3, 4, "SEBASTIAO"), linha(4, 5, "Davi"),
          linha(5, 6, "Sebastião"), linha(6, 1, "Davi")},
         {V::NaoCertificado, V::NaoCertificado, V::NaoCertificado},
         "2 imóveis particulares"},
        {"a table the other way round, its rows spanning vertices of no row",
         {linha(1, 5, "Ana"), linha(5, 3, "Bruno"), linha(3, 2, "Estrada", true), linha(2, 1, "Estrada", true)},
         {V::Publico, V::NaoCertificado, V::NaoCertificado},
         "2 imóveis particulares · área pública"},
        {"no neighbours in the drawing: each section is one unknown property",
         {},
         {V::NaoCertificado, V::NaoCertificado, V::NaoCertificado},
         "3 imóveis particulares"},
        {"the table's points 7 cm off the ring's vertices (rounded) are still those vertices",
         particulares,
         {V::NaoCertificado, V::NaoCertificado, V::NaoCertificado},
         "6 imóveis particulares",
         {0.05, 0.05}},
        {"a ring 50 cm off the table's points (a KML ring) meets none of them",
         particulares,
         {V::NaoCertificado, V::NaoCertificado, V::NaoCertificado},
         "3 imóveis particulares",
         {0.3, 0.4}},
    };
    for (const auto& c : casos) {
        Orcamento o;
        // The cuts are passed out of order, yet the sections come out as V1-V3, V3-V5 and V5-V1,
        // the order in which tipos lists them.
        o.trechos = trechosDosCortes(anel, {4, 0, 2}, 0, divisasDoDesenho(c.confrontantes, pontosDesviados(c.desvio)));
        std::vector<V> tipos;
        for (const Trecho& t : o.trechos)
            tipos.push_back(t.vizinho);
        EXPECT_EQ(tipos, c.tipos) << c.caso;
        // All three sections are fences, so they share one row, and its column 2 gathers their
        // neighbours. Names are counted across the sections, not per section.
        const std::vector<QStringList> linhas = divisasDaProposta(o);
        ASSERT_EQ(linhas.size(), 1u) << c.caso;
        EXPECT_EQ(linhas[0].value(2), c.vizinhos) << c.caso;
        // What the sections learnt survives the budget's file.
        const Orcamento lido = Orcamento::deJson(o.paraJson());
        EXPECT_EQ(divisasDaProposta(lido), linhas) << c.caso;
    }
}

} // namespace ZELVAR_ARQUIVO
} // namespace
