#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "budget/Orcamento.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

struct CasoTexto
{
    double valor;
    const char* texto;
};

TEST(TextosBrasileiros, numerosTemVirgulaDecimalEPontoEntreMilhares)
{
    const struct
    {
        double valor;
        int casas;
        const char* texto;
    } casos[] = {
        {1234.5, 2, "1.234,50"},
        {1500000, 0, "1.500.000"},
        {-3, 0, "-3"},
        {-1234.5, 2, "-1.234,50"},
        {0, 2, "0,00"},
        {999.999, 2, "1.000,00"},
        {0.5, 1, "0,5"},
        {12, 3, "12,000"},
        {-2500000.25, 2, "-2.500.000,25"},
        // a negative that rounds to nothing is written without sign
        {-0.001, 2, "0,00"},
        {-0.4, 0, "0"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(numero(c.valor, c.casas), QString::fromUtf8(c.texto)) << c.valor << " com " << c.casas;
}

TEST(TextosBrasileiros, dinheiroLevaRealComEspacoComumESinalDepoisDoSimbolo)
{
    const CasoTexto casos[] = {
        {1234.5, "R$ 1.234,50"},          {0, "R$ 0,00"},        {-10, "R$ -10,00"},
        {1234567.891, "R$ 1.234.567,89"}, {5530, "R$ 5.530,00"}, {-0.0000001, "R$ 0,00"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(moeda(c.valor), QString::fromUtf8(c.texto)) << c.valor;
    // the blank after R$ is the ordinary one that the proposal texts use
    EXPECT_EQ(moeda(1).at(2), QChar(' '));
}

TEST(TextosBrasileiros, duracaoEmHorasEMinutos)
{
    const CasoTexto casos[] = {
        {1.5, "1:30"},
        {0.25, "0:15"},
        {10.999, "11:00"},
        {26, "26:00"},
        {-1, "0:00"},
        {0, "0:00"},
        {0.999, "1:00"},
        {0.0083, "0:00"},
        {5.1, "5:06"},
        {7.65, "7:39"},
        {std::numeric_limits<double>::quiet_NaN(), "0:00"},
        {1000.5, "1000:30"},
        {std::numeric_limits<double>::infinity(), "0:00"},
        // beyond what a 64-bit count of minutes holds, still hours and minutes
        {1e18, "1000000000000000000:00"},
        {1e308, "0:00"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(horas(c.valor), QString::fromUtf8(c.texto)) << c.valor;
}

TEST(TextosBrasileiros, valorPorExtensoComoSeEscreveNumCheque)
{
    const CasoTexto casos[] = {
        {0, "zero reais"},
        {0.01, "zero reais e um centavo"},
        {0.5, "zero reais e cinquenta centavos"},
        {1, "um real"},
        {1.01, "um real e um centavo"},
        {2.999, "três reais"},
        {7, "sete reais"},
        {15, "quinze reais"},
        {21, "vinte e um reais"},
        {40, "quarenta reais"},
        {100, "cem reais"},
        {101, "cento e um reais"},
        {101.05, "cento e um reais e cinco centavos"},
        {110, "cento e dez reais"},
        {200, "duzentos reais"},
        {999, "novecentos e noventa e nove reais"},
        {1000, "mil reais"},
        {1001, "mil e um reais"},
        {1100, "mil e cem reais"},
        {1200, "mil e duzentos reais"},
        {1250, "mil duzentos e cinquenta reais"},
        {2000, "dois mil reais"},
        {101000, "cento e um mil reais"},
        {100000, "cem mil reais"},
        {5530, "cinco mil quinhentos e trinta reais"},
        {1000000, "um milhão de reais"},
        {2000000, "dois milhões de reais"},
        {1000001, "um milhão e um reais"},
        {1000100, "um milhão e cem reais"},
        {1000150, "um milhão cento e cinquenta reais"},
        {1001000, "um milhão e mil reais"},
        {1001001, "um milhão mil e um reais"},
        {1100000, "um milhão e cem mil reais"},
        {1250000, "um milhão duzentos e cinquenta mil reais"},
        {2500000, "dois milhões e quinhentos mil reais"},
        {2000000.5, "dois milhões de reais e cinquenta centavos"},
        {2345678.90, "dois milhões trezentos e quarenta e cinco mil seiscentos e setenta e oito reais e "
                     "noventa centavos"},
        {999999999.99, "novecentos e noventa e nove milhões novecentos e noventa e nove mil novecentos e "
                       "noventa e nove reais e noventa e nove centavos"},
        {1000000000, "um bilhão de reais"},
        {3002000000, "três bilhões e dois milhões de reais"},
        {-15, "quinze reais"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(porExtenso(c.valor), QString::fromUtf8(c.texto)) << c.valor;
}

TEST(TextosBrasileiros, valorPorExtensoForaDoAlcanceFicaVazio)
{
    EXPECT_EQ(porExtenso(1e12), QString());
    // Below the bound, but its cents round up to a trillion.
    EXPECT_EQ(porExtenso(999999999999.995), QString());
    EXPECT_EQ(porExtenso(-999999999999.995), QString());
    EXPECT_EQ(porExtenso(std::numeric_limits<double>::infinity()), QString());
    EXPECT_EQ(porExtenso(std::numeric_limits<double>::quiet_NaN()), QString());
}

} // namespace

namespace {

// A figure typed into a table comes back as the engineer meant it: a
// Brazilian thousands point must never turn 1.500 reais into 1,50.
TEST(FiguraDigitada, leComoOEngenheiroDigitou)
{
    const struct
    {
        const char* texto;
        bool ok;
        double valor;
    } casos[] = {
        {"3,5", true, 3.5},
        {"1.234,50", true, 1234.5},
        {"1.500", true, 1500},
        {"12.500", true, 12500},
        {"1.234.567,8", true, 1234567.8},
        {" 0,26 ", true, 0.26},
        {"-1,5", true, -1.5},
        {"12.5", true, 12.5},     // no Brazilian reading: the decimal point
        {"1.2345", true, 1.2345}, // not a group of three: the decimal point
        {"150", true, 150},
        {"", false, 0},
        {"abc", false, 0},
        {"R$ 10", false, 0},
        {"1,2,3", false, 0},
        {"inf", false, 0},
        {"nan", false, 0},
    };
    for (const auto& c : casos) {
        bool ok = !c.ok;
        EXPECT_DOUBLE_EQ(numeroBrasileiroOuComPonto(QString::fromUtf8(c.texto), &ok), c.valor) << c.texto;
        EXPECT_EQ(ok, c.ok) << c.texto;
    }
    EXPECT_DOUBLE_EQ(numeroBrasileiroOuComPonto(QStringLiteral("2,5")), 2.5); // ok may be left out
}

// The H:mm field of the profiles: what it can show, and what it gives back.
TEST(FiguraDigitada, horasPorKmNoRelogioSemDarAVolta)
{
    const struct
    {
        double horas;
        int segundos;
    } casos[] = {
        {1.5, 5400},
        {0, 0},
        {0.01, 36},
        {1.0 / 7200, 1},  // half a second rounds up
        {23.9998, 86399}, // 86399.28 s
        {23.99999, -1},   // rounds to 24:00, which the clock shows as 0:00
        {24, -1},
        {25, -1}, // not 1:00
        {-1, 0},  // not 23:00
        {std::nan(""), -1},
        {std::numeric_limits<double>::infinity(), -1},
        {-std::numeric_limits<double>::infinity(), 0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(segundosNoRelogio(c.horas), c.segundos) << c.horas;

    EXPECT_DOUBLE_EQ(horasDoRelogio(5400), 1.5);
    EXPECT_DOUBLE_EQ(horasDoRelogio(86399), 86399 / 3600.0);
    EXPECT_DOUBLE_EQ(horasDoRelogio(0), 0.01); // 0:00 is not "no time"
    EXPECT_DOUBLE_EQ(horasDoRelogio(35), 0.01);
    EXPECT_DOUBLE_EQ(horasDoRelogio(37), 37 / 3600.0);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
