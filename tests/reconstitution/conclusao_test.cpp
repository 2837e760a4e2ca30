/*
 * Pins down the wording of the model conclusion and the contents of the study's JSON summary. The
 * conclusion tests fill a result by hand, without running a reconstruction, so that each phrase
 * can be traced to one field. The summary test does run reconstituir and then changes the courses
 * and parameters, which shows what the summary takes from its arguments and what from the result.
 * The texts are compared literally, down to decimal commas and thousands points, so any change of
 * wording must be made here too.
 */
#include <gtest/gtest.h>

#include <QJsonArray>

#include <functional>

#include "reconstitution/Reconstituicao.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// The two arguments of conclusaoModelo kept together, so that one function in the table below can
// change either.
struct Estudo
{
    ParametrosReconstituicao p;
    ResultadoReconstituicao r;
};

// A study that ran: four courses graded, a small misclosure.
Estudo estudoDeAmostra()
{
    // The numbers agree with one another: a perimeter of 400 over a misclosure of 0.4 gives the
    // precision of 1000, and 3 plus 1 graded courses give the "3 de 4" of the text. Fields left
    // out keep their defaults, among them the zero for diverging courses.
    Estudo e;
    e.r.ok = true;
    e.r.perimetro = 400;
    e.r.erroFechamento = 0.4;
    e.r.precisao = 1000;
    e.r.areaDescricaoHa = 1.0001;
    e.r.areaMatriculaHa = 1.5;
    e.r.areaLevantamentoHa = 1;
    e.r.giroTotal = 2.5;
    e.r.coincidem = 3;
    e.r.atencao = 1;
    e.r.desvioMedio = 1.234;
    return e;
}

// The braça of 2,20 m and the tolerance of 10,0 m in the text come from default parameters.
// Declination and scale go unmentioned because the defaults do not ask for them.
TEST(ConclusaoModelo, textoInteiroDeUmEstudo)
{
    const Estudo e = estudoDeAmostra();
    EXPECT_EQ(conclusaoModelo(e.p, e.r),
              QStringLiteral(
                  "A descrição da matrícula foi reconstituída lance a lance, com as medidas convertidas para metros "
                  "(braça de 2,20 m) e os rumos convertidos em azimutes. A poligonal resultante tem perímetro de "
                  "400,00 m e erro de fechamento de 0,40 m (precisão 1:1.000), o que indica descrição coerente. A área "
                  "formada pela descrição é de 1,0001 ha; a matrícula declara 1,5000 ha e o levantamento "
                  "georreferenciado apurou 1,0000 ha. Sobreposta ao levantamento (giro de 2,50°), 3 de 4 lances "
                  "coincidem com a divisa levantada (até 10,0 m), 1 pedem atenção e 0 divergem; desvio médio de 1,23 "
                  "m. A poligonal reconstituída é um estudo da descrição registral e não substitui o perímetro "
                  "levantado."));
}

// Each row changes one aspect of the sample study. The precision rows sit on the limits: 1000 is
// still coherent, 200 still compatible with old surveys, 199 poor. The row with 999.9 shows that
// the grade comes from the unrounded value, since it prints as 1:1.000 and yet gets the middle
// grade. Zero means an exact closure and takes the best grade, although it is the smallest number.
TEST(ConclusaoModelo, cadaParteDependeDoEstudo)
{
    const struct
    {
        const char* caso;
        // Receives a fresh copy of the sample, so no row sees the changes of another.
        std::function<void(Estudo&)> mudar;
        // A fragment the text must contain; null when the row checks just an absence.
        const char* tem;
        // A fragment the text must not contain; null when there is none to rule out.
        const char* naoTem;
    } casos[] = {
        {"sem declinação", [](Estudo&) {}, "em azimutes. A poligonal", "declinação"},
        {"declinação negativa", [](Estudo& e) { e.p.declinacao = -21.5; },
         "em azimutes, corrigidos pela declinação magnética de -21,50°. A poligonal", nullptr},
        {"precisão 1000", [](Estudo& e) { e.r.precisao = 1000; },
         "(precisão 1:1.000), o que indica descrição coerente.", nullptr},
        {"precisão 999,9", [](Estudo& e) { e.r.precisao = 999.9; },
         "(precisão 1:1.000), o que é compatível com levantamentos antigos.", nullptr},
        {"precisão 200", [](Estudo& e) { e.r.precisao = 200; },
         "(precisão 1:200), o que é compatível com levantamentos antigos.", nullptr},
        {"precisão 199", [](Estudo& e) { e.r.precisao = 199; },
         "(precisão 1:199), o que indica descrição precária ou lance com medida errada.", nullptr},
        // an exact closure is written as the study writes it, never "1:0"
        {"fecha", [](Estudo& e) { e.r.precisao = 0; }, "(precisão fecha), o que indica descrição coerente.", "1:0"},
        {"área da matrícula não dada", [](Estudo& e) { e.r.areaMatriculaHa = 0; },
         "; a matrícula declara [não informada] ha e o levantamento", nullptr},
        {"nenhum lance graduado",
         [](Estudo& e) {
             // With the three counts at zero there is no "x de y" to report, so the whole sentence
             // on the overlay goes, its turn and mean deviation included.
             e.r.coincidem = e.r.atencao = 0;
             e.r.divergem = 0;
         },
         "apurou 1,0000 ha. A poligonal reconstituída", "Sobreposta"},
        {"só divergências", [](Estudo& e) { e.r.coincidem = e.r.atencao = 0, e.r.divergem = 2; },
         "0 de 2 lances coincidem com a divisa levantada (até 10,0 m), 0 pedem atenção e 2 divergem;", nullptr},
        {"três lances sem medida", [](Estudo& e) { e.r.semMedida = 3; },
         "desvio médio de 1,23 m. 3 lance(s) da descrição não têm rumo ou medida e não puderam ser traçados. A "
         "poligonal reconstituída é um estudo",
         nullptr},
        {"sem lance sem medida", [](Estudo&) {}, nullptr, "lance(s)"},
        // the flag shows the scale in any mode, the result's factor
        {"escala pedida no giro", [](Estudo& e) { e.p.escala = true, e.p.encaixe = 1; },
         "(giro de 2,50°, escala 1,0000), 3 de 4", nullptr},
        {"escala encontrada", [](Estudo& e) { e.p.escala = true, e.r.escala = 1 / 1.02, e.r.giroTotal = -0.004; },
         "(giro de 0,00°, escala 0,9804)", nullptr},
        {"tolerância e braça", [](Estudo& e) { e.p.tolerancia = 2.5, e.p.braca = 2; }, "(até 2,5 m)", "2,20"},
    };
    for (const auto& c : casos) {
        Estudo e = estudoDeAmostra();
        c.mudar(e);
        const QString texto = conclusaoModelo(e.p, e.r);
        if (c.tem) {
            // The fragments are UTF-8 bytes with accents, so they are decoded explicitly before
            // the comparison.
            EXPECT_TRUE(texto.contains(QString::fromUtf8(c.tem))) << c.caso << ": " << texto.toStdString();
        }
        if (c.naoTem) {
            EXPECT_FALSE(texto.contains(QString::fromUtf8(c.naoTem))) << c.caso << ": " << texto.toStdString();
        }
        // The closing reservation has to survive each variation, including those that drop or add
        // sentences before it.
        EXPECT_TRUE(texto.endsWith(QStringLiteral(" e não substitui o perímetro levantado."))) << c.caso;
    }
}

// The ratio is rounded to a whole number and grouped by thousands, so 999.4 becomes 1:999. Zero
// and below have no ratio to show and read "fecha".
TEST(ConclusaoModelo, precisaoEscritaComoNoEstudo)
{
    const struct
    {
        double precisao;
        const char* texto;
    } casos[] = {{12500, "1:12.500"}, {1000, "1:1.000"}, {999.4, "1:999"}, {0, "fecha"}, {-1, "fecha"}};
    for (const auto& c : casos)
        EXPECT_EQ(precisaoTexto(c.precisao), QString::fromUtf8(c.texto)) << c.precisao;
}

// North, east, south and west, with a course of no bearing in the middle. The four measured ones
// alone close a square of 100 m.
std::vector<Lance> lancesDoQuadrado()
{
    std::vector<Lance> l;
    for (const char* rumo : {"N", "L", "", "S", "O"}) {
        Lance c;
        c.rumo = QString::fromUtf8(rumo);
        c.distancia = 100;
        c.confrontante = QStringLiteral("Vizinho de %1").arg(rumo);
        // The unmeasured course keeps its distance of 100, which lets the summary test tell the
        // distance as given from the metres actually traced.
        c.semMedida = c.rumo.isEmpty();
        l.push_back(c);
    }
    return l;
}

// With no fit the traverse stays 5 m east of the survey: (5, 0), (5, 100), (105, 100), (105, 0)
// and back. The unmeasured course stands still at (105, 100), 5 m from the ring, and that is the
// deviation expected of it at the end.
TEST(ResumoDoEstudo, parametrosResultadoEUmObjetoPorLinha)
{
    std::vector<Lance> lances = lancesDoQuadrado();
    ParametrosReconstituicao p;
    p.encaixe = 0;
    p.tolerancia = 7;
    p.areaMatriculaHa = 1.2;
    const std::vector<QPointF> quadrado{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const ResultadoReconstituicao r = reconstituir(lances, p, quadrado, {5, 0});
    ASSERT_TRUE(r.ok);
    // Later checks index these rows, so a wrong count has to stop the test here.
    ASSERT_EQ(r.lances.size(), 5u);

    // the course table edited after the run: two courses more than rows
    lances.push_back(lances[0]);
    // Seven courses now face five result rows, and the summary must stop at five.
    lances.push_back(lances[1]);
    p.declinacao = 0.5; // the summary takes the parameters as given
    const QJsonObject o = resumoDoEstudo(lances, p, r);
    // QJsonObject keeps its keys sorted; these are the 18 of the summary
    EXPECT_EQ(o.keys(),
              QStringList({"areaDescricaoHa", "areaLevantamentoHa", "areaMatriculaHa", "atencao", "braca", "coincidem",
                           "declinacao", "desvioMaximo", "desvioMedio", "divergem", "erroFechamento", "escala",
                           "giroEncaixe", "lances", "perimetro", "precisao", "semMedida", "tolerancia"}));
    EXPECT_EQ(o.value("braca").toDouble(), 2.2);
    EXPECT_EQ(o.value("declinacao").toDouble(), 0.5);
    EXPECT_EQ(o.value("tolerancia").toDouble(), 7);
    EXPECT_EQ(o.value("escala").toDouble(), r.escala);
    EXPECT_EQ(o.value("giroEncaixe").toDouble(), r.giroEncaixe);
    EXPECT_EQ(o.value("perimetro").toDouble(), r.perimetro);
    EXPECT_EQ(o.value("erroFechamento").toDouble(), r.erroFechamento); // unrounded
    EXPECT_EQ(o.value("precisao").toDouble(), r.precisao);
    EXPECT_EQ(o.value("areaMatriculaHa").toDouble(), 1.2);
    EXPECT_EQ(o.value("areaDescricaoHa").toDouble(), r.areaDescricaoHa);
    // The ring of 100 m a side has 10000 square metres, exactly one hectare.
    EXPECT_EQ(o.value("areaLevantamentoHa").toDouble(), 1);
    EXPECT_EQ(o.value("desvioMedio").toDouble(), r.desvioMedio);
    EXPECT_EQ(o.value("desvioMaximo").toDouble(), r.desvioMaximo);
    // The default of -1 makes a missing key fail; with a default of 0 it would pass for a count of
    // zero.
    EXPECT_EQ(o.value("coincidem").toInt(-1), r.coincidem);
    EXPECT_EQ(o.value("atencao").toInt(-1), r.atencao);
    EXPECT_EQ(o.value("divergem").toInt(-1), r.divergem);
    EXPECT_EQ(o.value("semMedida").toInt(-1), 1);

    const QJsonArray linhas = o.value("lances").toArray();
    ASSERT_EQ(linhas.size(), 5);
    for (int i = 0; i < 5; ++i) {
        const QJsonObject l = linhas[i].toObject();
        EXPECT_EQ(l.keys(),
                  QStringList({"confrontante", "desvio", "distancia", "metros", "n", "rumo", "situacao", "unidade"}));
        EXPECT_EQ(l.value("n").toInt(), i + 1);
        EXPECT_EQ(l.value("rumo").toString(), lances[size_t(i)].rumo);
        // Holds for the unmeasured course as well: the distance is repeated as entered, whether or
        // not it was traced.
        EXPECT_EQ(l.value("distancia").toDouble(), 100);
        EXPECT_EQ(l.value("unidade").toString(), QStringLiteral("metros"));
        EXPECT_EQ(l.value("confrontante").toString(), lances[size_t(i)].confrontante);
        // A course is as far off as the worse of its two ends.
        EXPECT_EQ(l.value("desvio").toDouble(),
                  std::max(r.lances[size_t(i)].desvioInicio, r.lances[size_t(i)].desvioFim));
        EXPECT_EQ(l.value("situacao").toString(), nomeSituacao(r.lances[size_t(i)].situacao));
    }
    // the unmeasured course: no metres, and the larger distance of its ends
    const QJsonObject semMedida = linhas[2].toObject();
    // Again -1 tells a missing key from the zero expected here.
    EXPECT_EQ(semMedida.value("metros").toDouble(-1), 0);
    EXPECT_EQ(semMedida.value("situacao").toString(), QStringLiteral("Sem medida"));
    EXPECT_NEAR(semMedida.value("desvio").toDouble(), 5, 0.01);
    EXPECT_NEAR(linhas[1].toObject().value("metros").toDouble(), 100, 1e-9);

    // fewer courses than rows: as many objects as courses
    EXPECT_EQ(resumoDoEstudo({lances[0], lances[1]}, p, r).value("lances").toArray().size(), 2);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
