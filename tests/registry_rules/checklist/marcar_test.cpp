/*
 * Checks marcarChecklist on plain JSON arrays and the lenient reading of one item by
 * ItemChecklist::deJson, with no host or drawing. The item() helper builds both the input and the
 * expected arrays, so each array comparison covers group, name and state together.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "registry_rules/checklist/Checklist.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

const QString kCartorioCri = "Cartório (CRI)";

QJsonObject item(const QString& grupo, const QString& nome, int estado)
{
    return QJsonObject{{"grupo", grupo}, {"nome", nome}, {"estado", estado}};
}

// The marking itself, without a drawing: counts, out-parameters and the input
// left as it was.
TEST(MarcarChecklist, contagensEEntradaIntacta)
{
    const QJsonArray itens{item("P", "RG", 0), item("P", "CPF", 0)};
    const ProntosDoChecklist prontos{{"RG", true}, {"CPF", false}};
    ExigenciaRecorrente area;
    area.categoria = CategoriaExig::DivergenciaArea;
    area.vezes = 4;
    area.onde = "estado";
    // Starting at -1 means the checks below pass only if the call writes both counters.
    int marcados = -1;
    int acrescentados = -1;
    const QJsonArray novo = marcarChecklist(itens, prontos, {area, area}, &marcados, &acrescentados);
    EXPECT_EQ(marcados, 1);
    EXPECT_EQ(acrescentados, 1) << "o item acrescentado já serve à segunda entrada";
    EXPECT_EQ(novo.last(), item(kCartorioCri, "Divergência de área \u2014 já exigido 4 vez(es) neste estado", 0));
    EXPECT_EQ(itens, (QJsonArray{item("P", "RG", 0), item("P", "CPF", 0)}));
    // Both counters may be left out. RG is true in the map and goes from 0 to 1, while CPF is
    // false there and stays at 0.
    EXPECT_EQ(marcarChecklist(itens, prontos, {}), (QJsonArray{item("P", "RG", 1), item("P", "CPF", 0)}));
}

// A state counts only when it is a whole JSON number: 2.0 reads as 2, but 1.5 and the text "1"
// fall back to 0. A group or name that is not text reads as an empty string.
TEST(MarcarChecklist, itemLidoComTolerancia)
{
    const struct
    {
        const char* json;
        const char* grupo;
        const char* nome;
        int estado;
    } casos[] = {
        {R"({"grupo": "P", "nome": "RG", "estado": 1})", "P", "RG", 1},
        {R"({"grupo": "P", "nome": "RG", "estado": 2.0})", "P", "RG", 2},
        {R"({"grupo": "P", "nome": "RG", "estado": 1.5})", "P", "RG", 0},
        {R"({"grupo": "P", "nome": "RG", "estado": "1"})", "P", "RG", 0},
        {R"({"grupo": 3, "nome": null})", "", "", 0},
    };
    for (const auto& c : casos) {
        const ItemChecklist lido = ItemChecklist::deJson(QJsonDocument::fromJson(c.json).object());
        EXPECT_EQ(lido.grupo, c.grupo) << c.json;
        EXPECT_EQ(lido.nome, c.nome) << c.json;
        EXPECT_EQ(lido.estado, c.estado) << c.json;
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
