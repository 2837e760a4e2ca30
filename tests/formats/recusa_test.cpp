// A form's refusal: the first of its fields whose check said something, in
// the form's order, with that field's key and row.

#include "ApoioImprimirRecusa.h"
#include "formats/Recusa.h"

#include <gtest/gtest.h>

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

TEST(Recusa, aPrimeiraComMotivoNaOrdemDoFormulario)
{
    const Recusa uf{"uf", -1, "UF: \"ZZ\" não é uma UF do Brasil."};
    const Recusa linha{"codigo", 2, "Código (linha 3): …"};
    const struct
    {
        const char* caso;
        Recusa achada;
        Recusa esperada;
    } casos[] = {
        {"nenhum campo", primeiraRecusa({}), {}},
        {"campos que passam, mesmo com chave e linha", primeiraRecusa({{"nome", -1, ""}, {"codigo", 4, ""}}), {}},
        {"a primeira recusada vence", primeiraRecusa({{"nome", -1, ""}, uf, linha}), uf},
        {"a linha vai com ela", primeiraRecusa({{"uf", -1, ""}, linha, uf}), linha},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(c.achada, c.esperada) << c.caso;
        EXPECT_EQ(c.achada.vazia(), c.esperada.motivo.isEmpty()) << c.caso;
    }
    // Each part counts in a comparison, the row too.
    EXPECT_NE(uf, (Recusa{"cns", -1, uf.motivo}));
    EXPECT_NE(linha, (Recusa{"codigo", 1, linha.motivo}));
    EXPECT_NE(uf, (Recusa{"uf", -1, "UF: outra."}));
}

} // namespace ZELVAR_ARQUIVO
} // namespace
