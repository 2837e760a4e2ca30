/*
 * Checks how courses, run parameters and a whole answer of the service are read from JSON of
 * doubtful quality. Each table row is parsed by json() and handed to the readers, and the row
 * holds the fields expected back. One course object goes through both Lance::deJson and
 * lancesDaLeitura, because the two agree on the distance but may differ on the unit and on
 * semMedida. Another test writes with paraJson and reads back. The tests share no state and need
 * no order.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "reconstitution/Reconstituicao.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// Malformed text fails the running test but doesn't stop it, so a slip in a table isn't mistaken
// for a tolerant reading of an empty object.
QJsonObject json(const char* texto)
{
    QJsonParseError erro;
    const QJsonDocument d = QJsonDocument::fromJson(QByteArray(texto), &erro);
    EXPECT_EQ(erro.error, QJsonParseError::NoError) << texto;
    return d.object();
}

// One course object as the service or a stored drawing may hold it: what
// Lance::deJson reads, and what the reading of the service makes of it.
TEST(LancesDaMatricula, leituraToleranteDeUmLance)
{
    const struct
    {
        const char* json;
        const char* rumo;
        // Expected from both readers, sign included: -3 stays -3, and it is semMedidaNaLeitura
        // that tells it is no measure.
        double distancia;
        const char* unidade;
        bool semMedida;          // by Lance::deJson
        bool semMedidaNaLeitura; // by lancesDaLeitura
        const char* unidadeNaLeitura;
    } casos[] = {
        {R"({"rumo": "N 10° E", "distancia": 12.5})", "N 10° E", 12.5, "metros", false, false, "metros"},
        // a distance given as text: its digits and separators
        {R"({"rumo": "N", "distancia": "12,5 m"})", "N", 12.5, "metros", false, false, "metros"},
        {R"({"rumo": "N", "distancia": "cerca de 30"})", "N", 30, "metros", false, false, "metros"},
        {R"({"rumo": "N", "distancia": "12,3456"})", "N", 12.3456, "metros", false, false, "metros"},
        {R"({"rumo": "N", "distancia": "1.500"})", "N", 1.5, "metros", false, false, "metros"},
        // a course of a kilometre or more keeps its measure: the last separator decides
        {R"({"rumo": "N", "distancia": "1.234,56"})", "N", 1234.56, "metros", false, false, "metros"},
        {R"({"rumo": "N", "distancia": "1.234,5 m"})", "N", 1234.5, "metros", false, false, "metros"},
        {R"({"rumo": "N", "distancia": "12.345.678"})", "N", 12345678, "metros", false, false, "metros"},
        {R"({"rumo": "N", "distancia": "sem medida"})", "N", 0, "metros", false, true, "metros"},
        {R"({"rumo": "N", "distancia": true})", "N", 0, "metros", false, true, "metros"},
        // nothing given: an empty bearing makes the service's course unmeasured
        {R"({})", "", 0, "metros", false, true, "metros"},
        {R"({"rumo": "   ", "distancia": 10})", "   ", 10, "metros", false, true, "metros"},
        {R"({"rumo": "N 10° E", "distancia": -3})", "N 10° E", -3, "metros", false, true, "metros"},
        // an empty unit is kept by the record (it converts as metres) and filled by the reading
        {R"({"rumo": "N", "distancia": 4, "unidade": ""})", "N", 4, "", false, false, "metros"},
        {R"({"rumo": "N", "distancia": 4, "unidade": "braças"})", "N", 4, "braças", false, false, "braças"},
        // wrong types give the defaults
        {R"({"rumo": 5, "distancia": null, "unidade": 3, "semMedida": "sim"})", "", 0, "metros", false, true, "metros"},
        {R"({"rumo": "N", "distancia": 10, "semMedida": true})", "N", 10, "metros", true, true, "metros"},
    };
    for (const auto& c : casos) {
        const QJsonObject o = json(c.json);
        const Lance l = Lance::deJson(o);
        // The bearing is kept as written: three blanks come back as three blanks, and it is the
        // reading of the service that takes them for no bearing.
        EXPECT_EQ(l.rumo, QString::fromUtf8(c.rumo)) << c.json;
        EXPECT_DOUBLE_EQ(l.distancia, c.distancia) << c.json;
        EXPECT_EQ(l.unidade, QString::fromUtf8(c.unidade)) << c.json;
        EXPECT_EQ(l.semMedida, c.semMedida) << c.json;

        // Wraps the object in an answer with one course. The null pointers stand for start point,
        // area and alerts, which a caller may leave out.
        const std::vector<Lance> lidos =
            lancesDaLeitura(QJsonObject{{"lances", QJsonArray{o}}}, nullptr, nullptr, nullptr);
        // A useless course is not dropped, so {} gives one too. The assertion also guards the
        // lidos[0] below.
        ASSERT_EQ(lidos.size(), 1u) << c.json;
        // The reading raises the flag for a blank bearing or a distance of zero or less, and keeps
        // one already set: N with 10 m stays unmeasured when the object says so.
        EXPECT_EQ(lidos[0].semMedida, c.semMedidaNaLeitura) << c.json;
        EXPECT_EQ(lidos[0].unidade, QString::fromUtf8(c.unidadeNaLeitura)) << c.json;
        EXPECT_DOUBLE_EQ(lidos[0].distancia, c.distancia) << c.json;
    }
}

TEST(LancesDaMatricula, lanceEParametrosGravadosVoltamIguais)
{
    Lance l;
    l.rumo = QStringLiteral("N 45°30'15\" E");
    // The sum is 0.30000000000000004, not 0.3, and the comparison further down is exact, so a
    // writer that shortens the number makes the test fail.
    l.distancia = 0.1 + 0.2;
    l.unidade = QStringLiteral("braças");
    l.confrontante = QStringLiteral("Fazenda São João \"do Açude\"");
    l.marco = QStringLiteral("marco de aroeira");
    l.texto = QStringLiteral("daí segue...\ncom 10 braças");
    l.semMedida = true;
    const QJsonObject o = l.paraJson();
    // keys() comes back sorted, hence the alphabetical list. A field added to the record must be
    // added here too.
    EXPECT_EQ(o.keys(), QStringList({"confrontante", "distancia", "marco", "rumo", "semMedida", "texto", "unidade"}));
    EXPECT_TRUE(o.value("distancia").isDouble());
    EXPECT_TRUE(o.value("semMedida").isBool());
    // through the text of the drawing block too
    const Lance volta = Lance::deJson(QJsonDocument::fromJson(QJsonDocument(o).toJson()).object());
    EXPECT_EQ(volta.rumo, l.rumo);
    EXPECT_EQ(volta.distancia, l.distancia);
    EXPECT_EQ(volta.unidade, l.unidade);
    EXPECT_EQ(volta.confrontante, l.confrontante);
    EXPECT_EQ(volta.marco, l.marco);
    EXPECT_EQ(volta.texto, l.texto);
    EXPECT_EQ(volta.semMedida, l.semMedida);

    // None of these values is a default, so a field forgotten in paraJson or in deJson shows up as
    // a difference.
    ParametrosReconstituicao p;
    p.braca = 2.0;
    p.declinacao = -21.5;
    p.encaixe = 1;
    p.escala = true;
    p.tolerancia = 2.5;
    p.areaMatriculaHa = 123.4567;
    const QJsonObject pj = p.paraJson();
    EXPECT_EQ(pj.keys(), QStringList({"areaMatriculaHa", "braca", "declinacao", "encaixe", "escala", "tolerancia"}));
    EXPECT_TRUE(pj.value("escala").isBool());
    const ParametrosReconstituicao pv = ParametrosReconstituicao::deJson(pj);
    EXPECT_EQ(pv.braca, p.braca);
    EXPECT_EQ(pv.declinacao, p.declinacao);
    EXPECT_EQ(pv.encaixe, p.encaixe);
    EXPECT_EQ(pv.escala, p.escala);
    EXPECT_EQ(pv.tolerancia, p.tolerancia);
    EXPECT_EQ(pv.areaMatriculaHa, p.areaMatriculaHa);
}

// A value of the wrong type leaves its own field at the default and doesn't disturb the others. An
// encaixe that is a whole number is brought into 0 to 2: 7 gives 2 and -1 gives 0. The fraction
// 1.5 isn't cut to 1 but gives the default 2. Since -1e30 doesn't fit an int and must give 0, the
// limits have to be applied before the conversion.
TEST(LancesDaMatricula, parametrosComValoresErradosFicamNoPadraoEOEncaixeEntreZeroEDois)
{
    const struct
    {
        const char* json;
        double braca;
        int encaixe;
        bool escala;
        double tolerancia;
    } casos[] = {
        {R"({})", 2.2, 2, false, 10},
        {R"({"encaixe": 0})", 2.2, 0, false, 10},
        {R"({"encaixe": 1})", 2.2, 1, false, 10},
        {R"({"encaixe": 7})", 2.2, 2, false, 10},
        {R"({"encaixe": -1})", 2.2, 0, false, 10},
        {R"({"encaixe": -1e30})", 2.2, 0, false, 10},
        {R"({"encaixe": 1.5})", 2.2, 2, false, 10},
        {R"({"encaixe": "1"})", 2.2, 2, false, 10},
        {R"({"braca": "2,0", "escala": "true", "tolerancia": null})", 2.2, 2, false, 10},
        {R"({"braca": 2, "escala": true, "tolerancia": 0.5})", 2, 2, true, 0.5},
    };
    for (const auto& c : casos) {
        const ParametrosReconstituicao p = ParametrosReconstituicao::deJson(json(c.json));
        EXPECT_EQ(p.braca, c.braca) << c.json;
        EXPECT_EQ(p.encaixe, c.encaixe) << c.json;
        EXPECT_EQ(p.escala, c.escala) << c.json;
        EXPECT_EQ(p.tolerancia, c.tolerancia) << c.json;
        // No row gives these two, so they must stay at 0 whatever the other fields hold.
        EXPECT_EQ(p.declinacao, 0) << c.json;
        EXPECT_EQ(p.areaMatriculaHa, 0) << c.json;
    }
}

TEST(LancesDaMatricula, respostaDaLeituraComPontoInicialAreaEAlertas)
{
    const struct
    {
        // Text around the number is refused here, unlike in a distance: "cerca de 12 ha" gives 0,
        // while "cerca de 30" is read as 30 for a course.
        const char* json;
        double areaHa;
    } areas[] = {
        {R"({"areaHa": "12,3456"})", 12.3456},
        {R"({"areaHa": 8.5})", 8.5},
        {R"({"areaHa": "1.234,5"})", 1234.5}, // the last separator decides, as for distances
        {R"({"areaHa": "1.500"})", 1.5},
        {R"({"areaHa": "cerca de 12 ha"})", 0},
        {R"({"areaHa": true})", 0},
        {R"({})", 0},
    };
    for (const auto& c : areas) {
        // Starts at a value no row expects, so a 0 afterwards was written by the reading and not
        // merely left there.
        double area = -1;
        lancesDaLeitura(json(c.json), nullptr, &area, nullptr);
        EXPECT_DOUBLE_EQ(area, c.areaHa) << c.json;
    }

    const QJsonObject resposta = json(R"({
        "lances": [{"rumo": "N 10° E", "distancia": 10}, 7, {"rumo": "S", "distancia": "5"}],
        "pontoInicial": "marco M-01 na beira da estrada",
        "alertas": ["  Falta rumo do lance 3  ", "", "   ", 7, "Área ilegível"]
    })");
    QString ponto = QStringLiteral("antigo");
    QStringList alertas{QStringLiteral("já havia")};
    const std::vector<Lance> lances = lancesDaLeitura(resposta, &ponto, nullptr, &alertas);
    ASSERT_EQ(lances.size(), 3u); // an element that is no object still gives a course
    // Positions are kept: the bare 7 becomes the unmeasured course at index 1, and the third keeps
    // index 2 with its "5" read as a number.
    EXPECT_FALSE(lances[0].semMedida);
    EXPECT_TRUE(lances[1].semMedida);
    EXPECT_EQ(lances[2].distancia, 5);
    EXPECT_EQ(ponto, QStringLiteral("marco M-01 na beira da estrada"));
    // Alerts are added to those the caller already had, trimmed, with blank and non-text entries
    // left out. The start point, in contrast, replaces the old text.
    EXPECT_EQ(alertas, QStringList({"já havia", "Falta rumo do lance 3", "Área ilegível"}));

    // ponto still holds the monument from the call above, so this shows that a value of the wrong
    // type clears it.
    lancesDaLeitura(json(R"({"pontoInicial": 3, "lances": "nada"})"), &ponto, nullptr, nullptr);
    EXPECT_EQ(ponto, QString());
    EXPECT_TRUE(lancesDaLeitura(QJsonObject(), nullptr, nullptr, nullptr).empty());
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
