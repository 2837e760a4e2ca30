#include <gtest/gtest.h>

#include "storage/Armazem.h"

using namespace Zelvar;

// A name offered in a save dialog keeps what the engineer reads (accents,
// blanks, dots) and loses only what a file system refuses.
TEST(NomeArquivo, soOsCaracteresProibidosViramHifen)
{
    const struct
    {
        const char* nome;
        const char* esperado;
    } casos[] = {
        {"Reconstituição da matrícula 12.345/2.pdf", "Reconstituição da matrícula 12.345-2.pdf"},
        {"a\\b:c*d?e\"f<g>h|i", "a-b-c-d-e-f-g-h-i"},
        {"tab\there\nline", "tab-here-line"},
        {"  Fazenda São João  .docx", "  Fazenda São João  .docx"},
        {"", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(nomeArquivo(QString::fromUtf8(c.nome)), QString::fromUtf8(c.esperado)) << c.nome;
}
