// The one reader of a "ler" reply: the persons it names, each with its
// values by key, the deed's remarks, its kind and date; whatever is
// mistyped reads as absent.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "records/assistente/LeituraDoDocumento.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

using Mapa = QMap<QString, QString>;

// Strips each person down to its value map, so the expected persons can be written as nested
// literals and compared in order with one EXPECT_EQ. Whatever else a PessoaLida carries is left
// out of that comparison.
std::vector<Mapa> valores(const std::vector<PessoaLida>& pessoas)
{
    std::vector<Mapa> v;
    for (const PessoaLida& p : pessoas)
        v.push_back(p.valores);
    return v;
}

TEST(LeituraDoDocumento, pessoasComSeusValoresPorChave)
{
    // The rules behind the cases: text is trimmed, so " Ana " reads "Ana"; a number becomes text
    // with a decimal comma and is not rounded, so 33.3333 reads "33,3333". An entry with no usable
    // name is dropped whole, CPF included, while a bad value beside a good name costs only that
    // key: "D" stays without its RG. A list nested in the list is not searched.
    const struct
    {
        const char* caso;
        QJsonValue titulares;
        std::vector<Mapa> lidos;
    } casos[] = {
        {"números como o cartão os escreve",
         QJsonArray{QJsonObject{{"nome", " Ana "}, {"percentual", 33.3333}, {"cpf", "  1 "}}},
         {{{"nome", "Ana"}, {"percentual", "33,3333"}, {"cpf", "1"}}}},
        {"null é nada",
         QJsonArray{QJsonObject{{"nome", "Rui"}, {"conjugeNome", " null "}, {"rg", QJsonValue()}},
                    QJsonObject{{"nome", "null"}, {"cpf", "2"}}},
         {{{"nome", "Rui"}}}},
        {"titulares mal tipados",
         QJsonArray{7, "Ana", QJsonArray{QJsonObject{{"nome", "B"}}}, QJsonObject{{"nome", QJsonArray{"C"}}},
                    QJsonObject{{"nome", true}, {"cpf", "3"}}, QJsonObject{{"nome", "D"}, {"rg", QJsonObject()}}},
         {{{"nome", "D"}}}},
        {"não é uma lista", QJsonObject{{"nome", "Ana"}}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const LeituraDoDocumento l = leituraDoDocumento({{"titulares", c.titulares}});
        EXPECT_EQ(valores(l.titulares), c.lidos);
        // These replies have neither "campos" nor "conjuges", so the holders are the only persons
        // and both lists must be equal.
        EXPECT_EQ(valores(l.pessoas), c.lidos);
    }
}

TEST(LeituraDoDocumento, pessoaDosCamposECasalDaCertidao)
{
    // The couple's list mixes good and bad entries: the bare string "Maria" and the entry with
    // only a filiation are dropped for want of a name, and 1.5 is kept as the name "1,5".
    const QJsonObject campos{{"nome", "null"},
                             {"cpf", 123},
                             {"dataCasamento", "1990-03-17"},
                             {"conjuges", QJsonArray{QJsonObject{{"nome", "João"}, {"filiacao", "null"}}, "Maria",
                                                     QJsonObject{{"nome", 1.5}}, QJsonObject{{"filiacao", "Rita"}},
                                                     QJsonObject{{"nome", "João"}}}}};
    const LeituraDoDocumento l = leituraDoDocumento({{"campos", campos}});
    // Unlike an entry of a list, the person of the fields survives without a name: "null" removes
    // only that key.
    EXPECT_EQ(l.pessoa.valores, (Mapa{{"cpf", "123"}, {"dataCasamento", "1990-03-17"}}));
    EXPECT_TRUE(l.nome().isEmpty());
    // The repeated João stays here as a second entry; only nomes() below merges equal names,
    // keeping the order of first appearance.
    EXPECT_EQ(valores(l.conjuges), (std::vector<Mapa>{{{"nome", "João"}}, {{"nome", "1,5"}}, {{"nome", "João"}}}));
    EXPECT_EQ(l.nomes(), (QStringList{"João", "1,5"}));
    EXPECT_FALSE(l.campos.contains("nome")); // "null" is no value in the fields either, for every applier
}

TEST(LeituraDoDocumento, analiseUmItemPorElemento)
{
    // Four elements must give four items, in place, even when one is the bare number 7. Items
    // without text are still here at this stage; aplicarMatricula is what leaves them out of a
    // card.
    const LeituraDoDocumento l =
        leituraDoDocumento({{"analise", QJsonArray{QJsonObject{{"nivel", " OK "}, {"texto", " Cadeia completa "}},
                                                   QJsonObject{{"nivel", "grave"}, {"texto", "x"}},
                                                   QJsonObject{{"nivel", "alerta"}}, 7}}});
    ASSERT_EQ(l.analise.size(), 4u);
    EXPECT_EQ(l.analise[0].nivel, NivelDaAnalise::Ok);
    EXPECT_EQ(l.analise[0].texto, "Cadeia completa");
    // A level outside the known ones, here "grave", falls back to Info instead of losing its text.
    EXPECT_EQ(l.analise[1].nivel, NivelDaAnalise::Info);
    EXPECT_EQ(l.analise[2].nivel, NivelDaAnalise::Alerta);
    EXPECT_TRUE(l.analise[2].texto.isEmpty());
    EXPECT_TRUE(l.analise[3].texto.isEmpty());
    EXPECT_TRUE(leituraDoDocumento({{"analise", "nada"}}).analise.empty());
}

TEST(LeituraDoDocumento, tipoEDataSoComoTexto)
{
    // The kind is trimmed and lowercased. The date must be text in year-month-day order: the
    // number 20250310 and the text "10/03/2025" both give a null QDate, which is what the default
    // QDate() compares equal to.
    const struct
    {
        QJsonObject resposta;
        const char* tipoLido;
        QDate data;
    } casos[] = {
        {{{"tipo", " RG "}, {"data", " 2025-03-10 "}}, "rg", QDate(2025, 3, 10)},
        {{{"tipo", 5}, {"data", 20250310}}, "", QDate()},
        {{{"tipo", QJsonArray{"rg"}}, {"data", "10/03/2025"}}, "", QDate()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QJsonDocument(c.resposta).toJson(QJsonDocument::Compact).toStdString());
        const LeituraDoDocumento l = leituraDoDocumento(c.resposta);
        EXPECT_EQ(l.tipoLido, c.tipoLido);
        EXPECT_EQ(l.data, c.data);
    }
    // A mistyped kind must leave the document undecided, not turn it into some definite kind.
    EXPECT_EQ(leituraDoDocumento({{"tipo", 5}}).tipo, TipoDeDocumento::Auto);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
