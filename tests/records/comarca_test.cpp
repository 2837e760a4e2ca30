/*
 * Runs comarcaDoBloco over a table of blocks, expecting the trimmed text before the first slash or
 * hyphen: "Itu - SP/Sorocaba" gives "Itu", and a block that starts with a separator gives an empty
 * string.
 */
#include <gtest/gtest.h>

#include "records/Comarca.h"

using namespace Zelvar;

namespace {

struct Caso
{
    const char* bloco;
    const char* comarca;
};

TEST(ComarcaDoBloco, municipioSemUfNemComarca)
{
    const Caso casos[] = {
        {"Itu/SP", "Itu"},
        {"Itu - SP", "Itu"},
        {"Itu-SP", "Itu"},
        {"Goiânia / GO", "Goiânia"},
        {"  Silvânia  ", "Silvânia"},
        {"Campo Alegre de Goiás/GO - Comarca de Catalão", "Campo Alegre de Goiás"},
        {"Itu - SP/Sorocaba", "Itu"},
        // the cut at the first "-" also cuts a hyphenated municipality
        {"Embu-Guaçu/SP", "Embu"},
        {"/GO", ""},
        {"- SP", ""},
        {"", ""},
    };
    // The block is printed on failure to show which row broke.
    for (const Caso& c : casos)
        EXPECT_EQ(comarcaDoBloco(QString::fromUtf8(c.bloco)), QString::fromUtf8(c.comarca)) << c.bloco;
}

} // namespace
