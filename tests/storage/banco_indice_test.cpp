#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "storage/Banco.h"
#include "storage/BancoIndice.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

// What the JSON parser and deJson make of the index's text, the reading
// the direct one must agree with.
QJsonArray pelaLeituraGeral(const QByteArray& texto)
{
    QJsonArray lidas;
    for (const QJsonValue& v : QJsonDocument::fromJson(texto).object().value("documentos").toArray())
        lidas.append(EntradaBanco::deJson(v.toObject()).paraJson());
    return lidas;
}

QJsonArray emJson(const std::vector<EntradaBanco>& entradas)
{
    QJsonArray lista;
    for (const EntradaBanco& e : entradas)
        lista.append(e.paraJson());
    return lista;
}

TEST(IndiceDoBanco, oQueOBancoGravaELidoDiretoComoPeloParser)
{
    EntradaBanco cheia;
    cheia.id = "20240105-101010-abcd";
    cheia.tipo = TipoDoc::Ccir;
    cheia.uf = "MG";
    cheia.comarca = "Unaí";
    cheia.cartorio = "Cartório \"Central\" \\ 1º Ofício\t—\n😀";
    cheia.cns = "03.456-7";
    cheia.numero = "12.345";
    cheia.data = QDate(2024, 1, 5);
    cheia.arquivo = "/dados/banco/arquivos/x.pdf";
    cheia.campos = QJsonObject{{"proprietarios", "Ana e João"}, {"área", "12,5 ha"}};
    cheia.projetos = QStringList({"p1", "p2"});
    cheia.adicionado = QDate(2024, 2, 29);
    const QJsonObject indice{{"documentos", QJsonArray{cheia.paraJson(), EntradaBanco().paraJson()}}};
    for (const auto formato : {QJsonDocument::Indented, QJsonDocument::Compact}) {
        const QByteArray texto = QJsonDocument(indice).toJson(formato);
        std::vector<EntradaBanco> lidas;
        ASSERT_TRUE(lerIndiceDoBanco(texto, &lidas));
        EXPECT_EQ(emJson(lidas), pelaLeituraGeral(texto));
        EXPECT_EQ(emJson(lidas)[0], cheia.paraJson());
    }
}

// Texts the direct reading takes give what the parser gives; the others it
// leaves to the parser.
TEST(IndiceDoBanco, leituraDiretaIgualAoParserOuDeixaParaEle)
{
    const struct
    {
        const char* texto;
        bool direto;
    } casos[] = {
        {R"({})", true},
        {R"( {"documentos": [] } )", true},
        {R"({"outra": {"a": [true, false, null, "x"]}, "documentos": [{}]})", true},
        {R"({"documentos": [{"tipo": " CCIR ", "numero": "1"}, {"tipo": "Matrícula"}, {"tipo": null}, {"tipo": "itr"}]})",
         true},
        {R"({"documentos": [{"id": "a", "id": "b", "campos": {"x": "1"}, "campos": {"y": "2", "y": "3"}}]})", true},
        {R"({"documentos": [{"data": "2023-02-30", "adicionado": "05/01/2024", "projetos": ["a", null, {}],
             "cns": [], "campos": [true], "uf": true, "extra": {"b": [[]]}}]})",
         true},
        {R"({"documentos": ["texto", null, [], {"data": "2024-01-05", "projetos": null}]})", true},
        {R"({"documentos": [{"descricao": "\u00e9\u0000\/\b\f\n\r\t\"\\"}]})", true},
        {"{\"documentos\": [{\"comarca\": \"Unaí\"}]}", true},
        {R"({"documentos": [{"numero": "\ufeff1", "campos": {"\ufeffa": "b\ufeff"}}]})", true},
        // Mistyped values, escaped keys and a repeated "documentos", as
        // deJson reads the parser's tree.
        {R"({"documentos": [{"numero": 123, "uf": -7, "data": 0}]})", true},
        {R"({"documentos": [7]})", true},
        {R"({"documentos": [{"n\u0075mero": "1", "\u00e9": "2"}]})", true},
        {R"({"documentos": [{"numero": "1"}], "documentos": [{}, {"numero": "2"}]})", true},
        {R"({"documentos": [{}], "documentos": {"a": "b"}})", true},
        // Left to the parser.
        {R"({"documentos": [{"numero": 1.5}]})", false},
        {R"({"documentos": [{"numero": 1e3}]})", false},
        {R"({"documentos": [{"numero": 1234567890123456789}]})", false},
        {R"({"documentos": [{"numero": 01}]})", false},
        {R"({"documentos": [{"campos": {"area": 12.5}}]})", false},
        {R"({"documentos": [{"campos": {"area": 12}}]})", false},
        {R"({"documentos": [{"campos": {"a": {"b": "c"}}}]})", false},
        {R"({"documentos": [{"numero": "\ud83d\ude00"}]})", false},
        {"{\"documentos\": [{\"numero\": \"\xff\"}]}", false},
        {"{\"documentos\": [{\"numero\": \"a\tb\"}]}", false},
        // A raw U+FEFF: the parser drops one that opens a string, and the
        // direct reading leaves every one to it, after an escape too.
        {"{\"documentos\": [{\"numero\": \"\xEF\xBB\xBF"
         "1\"}]}",
         false},
        {"{\"documentos\": [{\"numero\": \"\\n\xEF\xBB\xBF"
         "1\"}]}",
         false},
        {"{\"documentos\": [{\"numero\": \"á\xEF\xBB\xBF\"}]}", false},
        {"{\"documentos\": [{\"campos\": {\"\xEF\xBB\xBF"
         "a\": \"b\"}}]}",
         false},
        {R"({"documentos": [{"numero": "1",}]})", false},
        {R"({"documentos": [{"numero": "1"}]} x)", false},
        {R"({"documentos": [{"numero": "1"})", false},
        {R"({"documentos": [{"numero": "1\q"}]})", false},
        {R"([{"numero": "1"}])", false},
        {"", false},
        {"não é json", false},
    };
    for (const auto& c : casos) {
        const QByteArray texto(c.texto);
        std::vector<EntradaBanco> lidas;
        const bool direto = lerIndiceDoBanco(texto, &lidas);
        EXPECT_EQ(direto, c.direto) << c.texto;
        if (direto) {
            EXPECT_EQ(emJson(lidas), pelaLeituraGeral(texto)) << c.texto;
        }
    }
}

// The two readers side by side on every text one byte-order mark, one
// escape or one cut away from an index: wherever the direct reader takes
// a text, it reads what the parser reads (fuzz_armazens goes on from here).
TEST(IndiceDoBanco, asDuasLeiturasConcordamEmCadaVariante)
{
    const QByteArray base = R"({"documentos": [{"numero": "a\n1", "uf": "", "campos": {"k": "Unaí"},)"
                            R"( "projetos": ["p", "\u00e9"], "tipo": "ccir"}, {}], "x": [true, null]})";
    const QByteArray insercoes[] = {"\xEF\xBB\xBF", "\\ufeff", "\\n", "\\u00e9\xEF\xBB\xBF", "\xC3\xA9", "\"", ","};
    int tomadas = 0;
    int variantes = 0;
    for (qsizetype i = 0; i <= base.size(); ++i) {
        for (const QByteArray& insercao : insercoes) {
            for (const QByteArray& texto : {QByteArray(base).insert(i, insercao), base.left(i)}) {
                std::vector<EntradaBanco> lidas;
                ++variantes;
                if (!lerIndiceDoBanco(texto, &lidas))
                    continue;
                ++tomadas;
                ASSERT_EQ(emJson(lidas), pelaLeituraGeral(texto)) << texto.constData();
            }
        }
    }
    EXPECT_GT(tomadas, 100) << variantes; // many are still read directly
}

TEST(IndiceDoBanco, aninhamentoFundoFicaParaOParser)
{
    const QByteArray fundo = QByteArray(100, '[') + QByteArray(100, ']');
    std::vector<EntradaBanco> lidas;
    EXPECT_FALSE(lerIndiceDoBanco("{\"outra\": " + fundo + ", \"documentos\": []}", &lidas));
    EXPECT_TRUE(lerIndiceDoBanco("{\"outra\": [[[[]]]], \"documentos\": []}", &lidas));
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
