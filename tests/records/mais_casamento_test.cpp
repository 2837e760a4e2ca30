// Where the marriage row says the regime comes from.

#include <gtest/gtest.h>

#include "records/MaisRegras.h"

using namespace Zelvar;

namespace {

// The cases run down an order of precedence: a regime in informados beats whatever was read; then
// regimeOrigem picks the text, with "da matrícula" for an empty or unknown origin; with no regime
// at all, the reply asks for one.
TEST(OrigemDoRegime, primeiraRegraQueSeAplica)
{
    const QString falta = "⚠ falta: solte a certidão de casamento ou escolha (antes de 26/12/1977 o padrão era a "
                          "comunhão universal; depois, a parcial)";
    struct Caso
    {
        // For the origin "data", 1977-12-25 reads as before and 1977-12-26 itself as after, as
        // does a missing date.
        QString dado, lido, origem, data, texto;
    } casos[] = {
        {"comunhão parcial", "separação total de bens", "certidão", "", "digitado no GEO"},
        {"  ", "comunhão universal de bens", "certidão", "", "da certidão"},
        {"", "comunhão universal de bens", "data", "1977-12-25",
         "⚠ não consta na certidão — pela data (antes de 26/12/1977)"},
        {"", "comunhão parcial de bens", "data", "1977-12-26",
         "⚠ não consta na certidão — pela data (depois de 26/12/1977)"},
        {"", "comunhão parcial de bens", "data", "", "⚠ não consta na certidão — pela data (depois de 26/12/1977)"},
        {"", "separação total de bens", "escolhido", "", "escolhido aqui"},
        {"", "separação total de bens", "", "", "da matrícula"},
        {"", "separação total de bens", "outra", "", "da matrícula"},
        {"", "", "", "", falta},
    };
    for (const Caso& c : casos) {
        Titular t;
        // isEmpty is false for "  ", so the blanks do reach informados, and the case shows that
        // they don't count as a typed value.
        if (!c.dado.isEmpty())
            t.informados.insert("regimeBens", c.dado);
        if (!c.lido.isEmpty())
            t.lidos.insert("regimeBens", c.lido);
        if (!c.origem.isEmpty())
            t.lidos.insert("regimeOrigem", c.origem);
        if (!c.data.isEmpty())
            t.lidos.insert("dataCasamento", c.data);
        EXPECT_EQ(origemDoRegime(t), c.texto) << c.origem.toStdString() << " " << c.data.toStdString();
    }
}

} // namespace
