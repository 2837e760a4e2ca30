/*
 * Runs nomeArquivo over a table: each character a file name cannot hold becomes one hyphen, outer
 * spaces are trimmed, and accents and inner spaces stay.
 */
#include <gtest/gtest.h>

#include "storage/Armazem.h"

using namespace Zelvar;

TEST(NomeArquivo, caracteresProibidosViramHifen)
{
    const struct
    {
        const char* texto;
        const char* nome;
    } casos[] = {
        {" Proposta 12/2025: Sítio*A ", "Proposta 12-2025- Sítio-A"},
        {"a\\b/c:d*e?f\"g<h>i|j", "a-b-c-d-e-f-g-h-i-j"},
        {"//", "--"}, // nothing collapsed
        {"Confrontantes - Fazenda São José.csv", "Confrontantes - Fazenda São José.csv"},
        {"   ", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(nomeArquivo(QString::fromUtf8(c.texto)), QString::fromUtf8(c.nome)) << c.texto;
}
