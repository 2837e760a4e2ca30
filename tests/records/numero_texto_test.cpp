#include <gtest/gtest.h>

#include "records/Numeros.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

TEST(NumeroEmTextoLivre, oUltimoSeparadorDecideAMarcaDecimal)
{
    const struct
    {
        const char* texto;
        double valor;
    } casos[] = {
        // Brazilian and plain thousands with decimals
        {"1.234,56", 1234.56},
        {"1.234,5", 1234.5},
        {"123.456,78", 123456.78},
        {"1,234.5", 1234.5},
        {"1,234,567.25", 1234567.25},
        {"1.234.567,8", 1234567.8},
        // several points alone group thousands
        {"12.345.678", 12345678},
        {"1.234.567", 1234567},
        // a single point stays the decimal point
        {"1.500", 1.5},
        {"1.234", 1.234},
        {"12.5", 12.5},
        // commas alone are decimal commas; several of them do not read
        {"12,5", 12.5},
        {"0,5", 0.5},
        {"12,3456", 12.3456},
        {"1,234,567", 0},
        // plain numbers, signs and blanks around them
        {"30", 30},
        {"-3,5", -3.5},
        {"  7,25 ", 7.25},
        // what does not read, or reads as no finite number, is 0
        {"", 0},
        {",", 0},
        {".", 0},
        {"12,5 ha", 0},
        {"abc", 0},
        {"inf", 0},
        {"nan", 0},
        {"1e999", 0},
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(numeroPeloUltimoSeparador(QString::fromUtf8(c.texto)), c.valor) << c.texto;
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
