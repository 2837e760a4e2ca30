/*
 * Checks how the rows of the table of trusted codes turn into stored records and back, and two
 * decisions taken on the codes alone: which suggestions to add and which row to refuse first. Text
 * cells enter through confiaveisDasLinhas, and linhaDoConfiavel makes the return trip. The tests
 * work on values in memory, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "ApoioImprimirRecusa.h"
#include "storage/Listas.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

TEST(TabelaDeConfiaveis, linhasViramRegistrosComoOUsuarioAsDeixou)
{
    const std::vector<LinhaConfiavel> linhas = {
        {" abcd ", " Ana ", "05/03/2024", " vizinha ", 5}, // trimmed, upper case, the uses kept
        {"", "Sem código", "01/01/2024", "", 2},           // left out
        {"   ", "Brancos", "", "", 0},                     // left out
        {"ABCD", "Ana de novo", "", "", 0},                // a repeated code is kept
        {"xy9", "", "2024-03-05", "", 1},                  // not dd/MM/yyyy: null date
        {"EFG1", "", "31/02/2024", "", 0},                 // no such day: null date
    };
    const std::vector<Confiavel> lista = confiaveisDasLinhas(linhas);
    // Two of the six rows drop out, so the indexes shift: input rows 0, 3, 4 and 5 become lista[0]
    // to lista[3].
    ASSERT_EQ(lista.size(), 4u);
    EXPECT_EQ(
        lista[0].paraJson(),
        (QJsonObject{
            {"codigo", "ABCD"}, {"nome", "Ana"}, {"observacao", "vizinha"}, {"desde", "2024-03-05"}, {"usos", 5}}));
    EXPECT_EQ(lista[1].codigo, "ABCD");
    EXPECT_EQ(lista[1].nome, "Ana de novo");
    EXPECT_EQ(lista[2].codigo, "XY9");
    EXPECT_TRUE(lista[2].desde.isNull());
    EXPECT_EQ(lista[2].usos, 1);
    EXPECT_TRUE(lista[3].desde.isNull());
}

TEST(TabelaDeConfiaveis, registroVaiETornaPelaLinha)
{
    Confiavel c;
    c.codigo = "XY12";
    c.nome = "Bruno";
    c.observacao = "obs";
    c.desde = QDate(2023, 11, 2);
    c.usos = 7;
    const LinhaConfiavel linha = linhaDoConfiavel(c);
    EXPECT_EQ(linha.desde, "02/11/2023");
    // None of the fields of c is left at an empty value, so one lost on the way through the row
    // makes the two JSON objects differ.
    EXPECT_EQ(confiaveisDasLinhas({linha}).at(0).paraJson(), c.paraJson());

    c.desde = QDate(); // an invalid stored date: an empty cell, and empty again when stored
    EXPECT_EQ(linhaDoConfiavel(c).desde, "");
    EXPECT_EQ(confiaveisDasLinhas({linhaDoConfiavel(c)}).at(0).paraJson().value("desde"), "");
}

TEST(TabelaDeConfiaveis, sugestoesQueJaEstaoNaTabelaNaoEntram)
{
    // The table's side is trimmed and put in upper case, then compared as a whole code: "abcd "
    // keeps ABCD out, but ABC does not.
    const struct
    {
        QStringList naTabela;
        QStringList sugeridos;
        QStringList novos;
    } casos[] = {
        {{}, {"ABCD", "XY9"}, {"ABCD", "XY9"}},
        {{"abcd "}, {"ABCD", "XY9"}, {"XY9"}}, // typed in lower case with a blank
        {{" xy9", "ABCD"}, {"ABCD", "XY9"}, {}},
        {{"ABCD"}, {"XY9", "XY9"}, {"XY9", "XY9"}}, // what one press adds is not compared
        {{"ABC"}, {"ABCD"}, {"ABCD"}},
        {{"ABCD"}, {}, {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(codigosAAcrescentar(c.naTabela, c.sugeridos), c.novos) << c.naTabela.join(',').toStdString();
}

TEST(TabelaDeConfiaveis, aPrimeiraLinhaDeCodigoQueNaoEDeCredenciadoERecusada)
{
    const auto linhas = [](const QStringList& codigos) {
        std::vector<LinhaConfiavel> l;
        for (const QString& c : codigos)
            l.push_back({c, QStringLiteral("Ana"), QString(), QString(), 0});
        return l;
    };
    // A default Recusa means that nothing is refused. The row inside it counts from 0 while the
    // message counts from 1, so index 1 reads "linha 2". In the third case "ab" is wrong too, but
    // only the earlier row is reported.
    const struct
    {
        QStringList codigos;
        Recusa recusa;
    } casos[] = {
        {{}, {}},
        {{"ABCD", " xy9 ", "  "}, {}}, // a row without a code is left out, not refused
        {{"ABCD", "ABCD-M-0001", "ab"},
         {"codigo", 1,
          "Código (linha 2): o código do credenciado tem 3 ou 4 letras ou algarismos, como ABCD em ABCD-M-0001."}},
        {{"AB"},
         {"codigo", 0,
          "Código (linha 1): o código do credenciado tem 3 ou 4 letras ou algarismos, como ABCD em ABCD-M-0001."}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(recusaDasLinhas(linhas(c.codigos)), c.recusa) << c.codigos.join(',').toStdString();
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
