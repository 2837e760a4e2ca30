/*
 * Checks the readers that take values out of parsed JSON without failing on a wrong type. The
 * first test runs the number, text and flag readers over one object, each writing through a
 * pointer to a preset variable; the second gives inteiroDe single values and a fallback to return
 * when the value is no int.
 */
#include <QJsonDocument>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "storage/pasta/ValoresJson.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

// Each case is read by the three readers at once, all under "v", starting
// from 7, "antes" and true.
TEST(LeitoresTolerantes, chavePresenteSubstituiAusenteMantemTipoErradoSoMantemONumero)
{
    // With "2.5" as a string, the number stays 7, the text becomes "2.5" and the flag turns false.
    const struct
    {
        const char* json;
        double numero;
        QString texto;
        bool flag;
    } casos[] = {
        {R"({})", 7, "antes", true},      {R"({"outra": 1})", 7, "antes", true},  {R"({"v": 2.5})", 2.5, "", false},
        {R"({"v": 0})", 0, "", false},    {R"({"v": "novo"})", 7, "novo", false}, {R"({"v": "2.5"})", 7, "2.5", false},
        {R"({"v": ""})", 7, "", false},   {R"({"v": false})", 7, "", false},      {R"({"v": true})", 7, "", true},
        {R"({"v": null})", 7, "", false}, {R"({"v": [1]})", 7, "", false},        {R"({"v": {"v": 1}})", 7, "", false},
    };
    for (const auto& c : casos) {
        const QJsonObject o = QJsonDocument::fromJson(c.json).object();
        // Reset for each case, to values that differ from 0, empty and false, so an untouched
        // variable can be told from one that was overwritten.
        double numero = 7;
        QString texto = QStringLiteral("antes");
        bool flag = true;
        numeroSeHouver(o, "v", &numero);
        textoSeHouver(o, "v", &texto);
        flagSeHouver(o, "v", &flag);
        EXPECT_EQ(numero, c.numero) << c.json;
        EXPECT_EQ(texto, c.texto) << c.json;
        EXPECT_EQ(flag, c.flag) << c.json;
    }
}

TEST(LeitoresTolerantes, inteiroSoDeNumeroInteiroQueCabeNumInt)
{
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    // No accepted row expects -7, so that result means refusal. A double holds 2147483648 exactly,
    // so kMax + 1 tests the first value past the limit.
    const struct
    {
        QJsonValue valor;
        int esperado;
    } casos[] = {
        {45, 45},
        {45.0, 45},
        {-0.0, 0},
        {double(kMax), kMax},
        {double(kMin), kMin},
        {45.5, -7},
        {double(kMax) + 1, -7},
        {double(kMin) - 1, -7},
        {qint64(1) << 40, -7},
        {QStringLiteral("45"), -7},
        {true, -7},
        {QJsonValue::Null, -7},
        {QJsonValue::Undefined, -7},
        {std::numeric_limits<double>::infinity(), -7},
        // Where QJsonValue::toInt of Qt 6.4 gives INT_MIN.
        {std::numeric_limits<double>::quiet_NaN(), -7},
    };
    // The array is there because a QJsonDocument needs an array or object at its root.
    for (const auto& c : casos)
        EXPECT_EQ(inteiroDe(c.valor, -7), c.esperado) << QJsonDocument(QJsonArray{c.valor}).toJson().constData();
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
