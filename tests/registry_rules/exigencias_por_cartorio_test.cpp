/*
 * Builds rows of requirements from two sources, the JSON answer of the collective bank and the
 * user's own notes, and checks that both end in the same kind of row, told apart by its source.
 * Each function also takes the names to hide in the examples. The remaining tests cover the
 * query's side: how state, comarca and CNS are prepared for sending, and which input is refused.
 * Field order matters there, as only the first problem is reported.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "ApoioImprimirRecusa.h"
#include "registry_rules/ExigenciasPorCartorio.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// Puts a row into one list so that a single comparison covers it and prints it whole on failure.
// The order is category, times, where, source, example, and every expected list follows it.
QStringList cinco(const LinhaExigencias& l)
{
    return {l.categoria, QString::number(l.vezes), l.onde, l.fonte, l.exemplo};
}

// The bank is another program: every field may be missing or of another
// type, and each falls back to its own default without touching the others.
TEST(LinhasDoBanco, cadaCampoComSeuPadrao)
{
    // A whole number outside the range still picks a category: 12 gives Outra and -3 gives the
    // first one. A value of the wrong kind, such as "2" or 2.5, is not converted and gives Outra.
    // Times falls back to 1, because an element stands for at least one request, and the text
    // fields fall back to empty.
    const struct
    {
        const char* protege;
        const char* elemento;
        QStringList linha;
    } casos[] = {
        {"tudo presente",
         R"({"categoria": 4, "vezes": 3, "nivel": "comarca", "exemplo": "Anuência do vizinho"})",
         {"Anuência ou assinatura", "3", "comarca", "banco coletivo", "Anuência do vizinho"}},
        {"sem vezes conta 1", R"({"categoria": 0})", {"Documento faltando", "1", "", "banco coletivo", ""}},
        {"sem categoria é Outra", R"({"vezes": 2})", {"Outra", "2", "", "banco coletivo", ""}},
        {"categoria acima de 7 é Outra", R"({"categoria": 12})", {"Outra", "1", "", "banco coletivo", ""}},
        {"categoria abaixo de 0 é a primeira",
         R"({"categoria": -3})",
         {"Documento faltando", "1", "", "banco coletivo", ""}},
        {"categoria em texto é Outra", R"({"categoria": "2"})", {"Outra", "1", "", "banco coletivo", ""}},
        {"categoria fracionária é Outra", R"({"categoria": 2.5})", {"Outra", "1", "", "banco coletivo", ""}},
        {"vezes em texto conta 1",
         R"({"categoria": 1, "vezes": "9"})",
         {"Divergência de área", "1", "", "banco coletivo", ""}},
        {"nivel numérico fica vazio",
         R"({"categoria": 5, "nivel": 2})",
         {"CCIR, ITR e certidões", "1", "", "banco coletivo", ""}},
        {"exemplo que não é texto fica vazio",
         R"({"categoria": 6, "exemplo": {"texto": "x"}})",
         {"Retificação", "1", "", "banco coletivo", ""}},
    };
    for (const auto& c : casos) {
        const QJsonObject elemento = QJsonDocument::fromJson(c.elemento).object();
        const std::vector<LinhaExigencias> linhas = linhasDoBanco(QJsonArray{elemento}, {});
        // The next line reads the first row, so a wrong size has to end the test instead of only
        // being recorded.
        ASSERT_EQ(linhas.size(), 1u) << c.protege;
        EXPECT_EQ(cinco(linhas[0]), c.linha) << c.protege;
    }
}

// An element that is no object is not skipped: it yields a row made of defaults, so row i always
// belongs to element i. Here 7, "texto" and null become rows 1 to 3, and the object after them is
// still read properly as row 4.
TEST(LinhasDoBanco, umaLinhaPorElementoNaOrdemDaResposta)
{
    const QJsonArray resposta =
        QJsonDocument::fromJson(R"([{"categoria": 2, "vezes": 5}, 7, "texto", null, {"categoria": 3}])").array();
    const std::vector<LinhaExigencias> linhas = linhasDoBanco(resposta, {});
    ASSERT_EQ(linhas.size(), 5u);
    EXPECT_EQ(cinco(linhas[0]), (QStringList{"Divergência de confrontante", "5", "", "banco coletivo", ""}));
    for (size_t i = 1; i < 4; ++i)
        EXPECT_EQ(cinco(linhas[i]), (QStringList{"Outra", "1", "", "banco coletivo", ""})) << i;
    EXPECT_EQ(linhas[4].categoria, "Correção no memorial ou na planta");
    // An empty answer gives no rows, not a row of defaults.
    EXPECT_TRUE(linhasDoBanco({}, {}).empty());
}

TEST(LinhasDasNotas, primeiroExemploEOndeNaOrdemRecebida)
{
    ExigenciaRecorrente anuencia;
    anuencia.categoria = CategoriaExig::Anuencia;
    anuencia.vezes = 4;
    // Only the first example reaches the row; the second is there to show that it does not. The
    // "[nome]" in it is plain text and passes through unchanged, as no names are given.
    anuencia.exemplos = QStringList{"Falta a anuência de [nome].", "Outra anuência."};
    anuencia.onde = "cartório";
    ExigenciaRecorrente semExemplo;
    semExemplo.categoria = CategoriaExig::DivergenciaArea;
    semExemplo.vezes = 1;
    semExemplo.onde = "estado";
    // The second entry has no examples at all, which must give an empty text and not a read past
    // the end of the list.
    const std::vector<LinhaExigencias> linhas = linhasDasNotas({anuencia, semExemplo}, {});
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(cinco(linhas[0]),
              (QStringList{"Anuência ou assinatura", "4", "cartório", "suas notas", "Falta a anuência de [nome]."}));
    EXPECT_EQ(cinco(linhas[1]), (QStringList{"Divergência de área", "1", "estado", "suas notas", ""}));
}

// The examples of both sources are shown without the property's people.
TEST(LinhasDasNotas, exemplosSemOsNomesDoImovel)
{
    // The full name is replaced as a whole by one [nome], and the words and punctuation around it
    // stay.
    const QStringList nomes{"Sebastião Pereira de Almeida"};
    ExigenciaRecorrente anuencia;
    anuencia.categoria = CategoriaExig::Anuencia;
    anuencia.vezes = 1;
    anuencia.exemplos = QStringList{"Anuência do confrontante Sebastião Pereira de Almeida."};
    anuencia.onde = "cartório";
    EXPECT_EQ(linhasDasNotas({anuencia}, nomes).at(0).exemplo, "Anuência do confrontante [nome].");
    // The bank's text writes the name without its accent, yet it is still found, so names are
    // compared with accents ignored.
    const QJsonArray resposta{QJsonObject{{"categoria", 4}, {"exemplo", "Falta Sebastiao Pereira de Almeida."}}};
    EXPECT_EQ(linhasDoBanco(resposta, nomes).at(0).exemplo, "Falta [nome].");
}

TEST(DadosDaConsulta, ufEmMaiusculasETudoAparado)
{
    // Blanks and tabs are trimmed from all three values, but only the state is put in capitals.
    // The CNS keeps its point and dash.
    const QJsonObject dados = dadosDaConsultaDeExigencias(" go ", "  Embu-Guaçu ", " 02.547-8\t");
    EXPECT_EQ(dados, (QJsonObject{{"uf", "GO"}, {"comarca", "Embu-Guaçu"}, {"cns", "02.547-8"}}));
    // Empty values are sent as empty strings under their keys; no key is left out.
    EXPECT_EQ(dadosDaConsultaDeExigencias("", "", ""), (QJsonObject{{"uf", ""}, {"comarca", ""}, {"cns", ""}}));
}

// Both fields are optional, and blanks or lower case around a valid state are accepted. With "ZZ"
// and "abc" both are wrong, but only the state is reported because it is checked first. An empty
// Recusa means the query may go ahead.
TEST(RecusaDaConsulta, ufDepoisCnsNaOrdemDoFormulario)
{
    const struct
    {
        const char* uf;
        const char* cns;
        Recusa recusa;
    } casos[] = {
        {"", "", {}},
        {" go ", "02.547-8", {}},
        {"ZZ", "abc", {"uf", -1, "UF: \"ZZ\" não é uma UF do Brasil."}},
        {"GO", "02x547", {"cns", -1, "CNS: o CNS do cartório tem 6 dígitos."}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(recusaDaConsulta(QString::fromUtf8(c.uf), QString::fromUtf8(c.cns)), c.recusa)
            << c.uf << " " << c.cns;
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
