#include <gtest/gtest.h>

#include <functional>

#include "records/DocumentosInterno.h"
#include "records/Numeros.h"

using namespace Zelvar;

namespace {

// Every reader of a number in a text against the same four texts: where they
// agree and where "1.500" parts them, as records/Numeros.h lists them.
TEST(LeitoresDeNumero, cadaUmLeOsMesmosQuatroTextosDoSeuJeito)
{
    const struct
    {
        const char* leitor;
        std::function<double(const QString&)> ler;
        double milEQuinhentos; // "1.500"
        double umEMeio;        // "1,5"
        double comCentavos;    // "1.234,56"
        double milhoes;        // "12.345.678"
    } leitores[] = {
        {"numeroPeloUltimoSeparador", numeroPeloUltimoSeparador, 1.5, 1.5, 1234.56, 12345678},
        {"numeroDe", numeroDe, 1.5, 1.5, 1234.56, 12345678},
        {"numeroComVirgulaOuPonto", numeroComVirgulaOuPonto, 1.5, 1.5, 0, 0},
        {"numeroBrasileiroOuComPonto", [](const QString& t) { return numeroBrasileiroOuComPonto(t); }, 1500, 1.5,
         1234.56, 12345678},
        {"numeroBrasileiro", numeroBrasileiro, 1500, 1.5, 1234.56, 12345678},
        {"numeroBrasileiroAteOBranco", numeroBrasileiroAteOBranco, 1500, 1.5, 1234.56, 12345678},
    };
    for (const auto& l : leitores) {
        EXPECT_DOUBLE_EQ(l.ler(QStringLiteral("1.500")), l.milEQuinhentos) << l.leitor;
        EXPECT_DOUBLE_EQ(l.ler(QStringLiteral("1,5")), l.umEMeio) << l.leitor;
        EXPECT_DOUBLE_EQ(l.ler(QStringLiteral("1.234,56")), l.comCentavos) << l.leitor;
        EXPECT_DOUBLE_EQ(l.ler(QStringLiteral("12.345.678")), l.milhoes) << l.leitor;
    }
}

} // namespace
