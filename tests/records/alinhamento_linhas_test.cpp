// Two versions of a host table aligned as diff aligns two versions of a
// file: unchanged rows found wherever they went, equal rows in their
// order, and a changed row known by the place it kept.

#include <gtest/gtest.h>

#include "records/AlinhamentoDeLinhas.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// One letter per row; equal letters are rows of equal content.
QStringList linhas(const char* letras)
{
    QStringList l;
    for (const char* c = letras; *c; ++c)
        l << QString(QLatin1Char(*c));
    return l;
}

// The present row of every earlier row ("-" for none), then, for the rows
// left on both sides, the pairs that sit in the same place ("earlier~present").
QString alinhado(const char* antes, const char* depois)
{
    const Alinhamento a = alinharLinhas(linhas(antes), linhas(depois));
    QStringList destinos;
    std::vector<bool> tomada(strlen(depois), false);
    for (int d : a.depoisDe) {
        destinos << (d < 0 ? QStringLiteral("-") : QString::number(d));
        if (d >= 0)
            tomada[size_t(d)] = true;
    }
    QStringList lugares;
    for (size_t i = 0; i < a.depoisDe.size(); ++i)
        for (size_t j = 0; a.depoisDe[i] < 0 && j < tomada.size(); ++j)
            if (!tomada[j] && a.noMesmoLugar(int(i), int(j)))
                lugares << QStringLiteral("%1~%2").arg(i).arg(j);
    return destinos.join(' ') + (lugares.isEmpty() ? QString() : QStringLiteral(" | ") + lugares.join(' '));
}

} // namespace

TEST(AlinhamentoDeLinhas, cadaLinhaSegueParaOndeFoi)
{
    const struct
    {
        const char* protege;
        const char* antes;
        const char* depois;
        const char* fica;
    } casos[] = {
        {"nada mudou", "ABC", "ABC", "0 1 2"},
        {"uma linha inserida acima", "ABC", "XABC", "1 2 3"},
        {"uma linha apagada", "ABC", "AC", "0 - 1"},
        {"a última movida para o começo", "ABC", "CAB", "1 2 0"},
        {"duas trocadas", "AB", "BA", "1 0"},
        {"tabela esvaziada", "AB", "", "- -"},
        {"tabela nova", "", "AB", ""},
        // Rows of equal content (namesakes with nothing else) keep their order.
        {"duas iguais, uma apagada: fica a primeira", "AAB", "AB", "0 - 1"},
        {"uma igual chega abaixo", "A", "AA", "0"},
        {"uma linha inserida entre duas iguais", "AAB", "AXAB", "0 2 3"},
        {"duas iguais movidas juntas para o fim", "AABC", "BCAA", "2 3 0 1"},
        {"as iguais entre âncoras movidas", "XAAYB", "BXAYA", "1 2 4 3 0"},
        // Of two equal rows the first pairs with the first, whichever
        // version holds the two; at a stretch's end, the row beside the
        // end: the first of two equal rows changed in its place keeps it.
        {"de duas iguais antes, a primeira fica", "AAB", "CAD", "1 - - | 1~2 2~2"},
        {"de duas iguais agora, a primeira recebe", "BAC", "AAD", "- 0 - | 2~1 2~2"},
        {"a primeira de duas iguais mudada no lugar", "AA", "bA", "- 1 | 0~0"},
        // A changed row is known by the place it kept among the unchanged.
        {"mudada no lugar", "ABC", "AbC", "0 - 2 | 1~1"},
        {"mudada no lugar com uma inserida acima", "ABC", "XAbC", "1 - 3 | 1~2"},
        // With a row inserted beside it, both rows stand where it stood: the
        // rows' other columns tell which it is.
        {"mudada no lugar e outra inserida depois dela", "ABC", "AbXC", "0 - 3 | 1~1 1~2"},
        {"mudada no lugar e outra inserida antes dela", "ABC", "AXbC", "0 - 3 | 1~1 1~2"},
        {"mudada e movida: lugar nenhum", "ABC", "BCa", "- 0 1"},
        {"mudada na ponta", "AB", "Ab", "0 - | 1~1"},
        {"duas mudadas lado a lado", "ABCD", "AbcD", "0 - - 3 | 1~1 2~2"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.protege);
        EXPECT_EQ(alinhado(c.antes, c.depois), QString::fromUtf8(c.fica));
    }
}

TEST(AlinhamentoDeLinhas, conteudoDaLinhaIgualSoComTodasAsColunasIguais)
{
    const QMap<QString, QString> ana{{"nome", "Ana"}, {"percentual", "60,00"}, {"estadoCivil", "casada"}};
    QMap<QString, QString> outra = ana;
    EXPECT_EQ(conteudoDaLinha(ana), conteudoDaLinha(outra));
    outra.insert("percentual", "40,00");
    EXPECT_NE(conteudoDaLinha(ana), conteudoDaLinha(outra));
    // A key and a value are never read as another split of the same text.
    EXPECT_NE(conteudoDaLinha({{"a", "bc"}}), conteudoDaLinha({{"ab", "c"}}));
    EXPECT_NE(conteudoDaLinha({{"nome", "Ana"}}), conteudoDaLinha({{"nome", "Ana"}, {"rg", ""}}));
}

} // namespace ZELVAR_ARQUIVO
} // namespace
