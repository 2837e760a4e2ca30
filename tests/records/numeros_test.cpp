#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "records/DocumentosInterno.h"
#include "records/Numeros.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Every reader of a number in a text against the same texts: where they
// agree and where "1.500" parts them, as records/Numeros.h lists them, and
// what they make of the words and the overflow the C conversion and the
// locale take for numbers ("inf", "nan", "1e999"): no reader hands on a
// number that is not finite.
TEST(LeitoresDeNumero, cadaUmLeOsMesmosTextosDoSeuJeito)
{
    const QStringList textos{"1.500", "1,5", "1.234,56", "12.345.678", "inf", "nan", "1e999"};
    const struct
    {
        const char* leitor;
        std::function<double(const QString&)> ler;
        std::vector<double> lidos; // one a text, in that order
    } leitores[] = {
        {"numeroPeloUltimoSeparador", numeroPeloUltimoSeparador, {1.5, 1.5, 1234.56, 12345678, 0, 0, 0}},
        // the first number inside a field: "1e999" starts with 1
        {"numeroDe", numeroDe, {1.5, 1.5, 1234.56, 12345678, kNaN, kNaN, 1}},
        {"numeroComVirgulaOuPonto", numeroComVirgulaOuPonto, {1.5, 1.5, 0, 0, 0, 0, 0}},
        {"numeroBrasileiroOuComPonto",
         [](const QString& t) { return numeroBrasileiroOuComPonto(t); },
         {1500, 1.5, 1234.56, 12345678, 0, 0, 0}},
        {"numeroBrasileiro", numeroBrasileiro, {1500, 1.5, 1234.56, 12345678, 0, 0, 0}},
        {"numeroBrasileiroAteOBranco", numeroBrasileiroAteOBranco, {1500, 1.5, 1234.56, 12345678, 0, 0, 0}},
    };
    for (const auto& l : leitores) {
        ASSERT_EQ(l.lidos.size(), size_t(textos.size())) << l.leitor;
        for (qsizetype i = 0; i < textos.size(); ++i) {
            const double lido = l.ler(textos[i]);
            const double esperado = l.lidos[size_t(i)];
            if (std::isnan(esperado))
                EXPECT_TRUE(std::isnan(lido)) << l.leitor << " " << textos[i].toStdString() << ": " << lido;
            else
                EXPECT_DOUBLE_EQ(lido, esperado) << l.leitor << " " << textos[i].toStdString();
        }
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
