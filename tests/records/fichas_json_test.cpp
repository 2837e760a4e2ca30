/*
 * Checks how Ficha and Documento are written to JSON and read back. One test sends a full card
 * through JSON text and compares it field by field; another pins the key names and values that a
 * document is written with. The other two feed the readers empty objects and values of the wrong
 * type, and fix the fallback expected for each. The helpers at the top parse literals, compare
 * documents and build the full card.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "ApoioDocumentos.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// Text that fails to parse gives an empty object, so a typo in a literal looks like a card with
// its keys missing, not like a parse error.
QJsonObject json(const char* texto)
{
    return QJsonDocument::fromJson(texto).object();
}

// Compares member by member so that a failure names the field. A field added to Documento needs a
// line here, or the round trip will not notice its loss.
void esperarIguais(const Documento& a, const Documento& b)
{
    EXPECT_EQ(a.id, b.id);
    EXPECT_EQ(a.tipo, b.tipo);
    EXPECT_EQ(a.conjuge, b.conjuge);
    EXPECT_EQ(a.arquivo, b.arquivo);
    EXPECT_EQ(a.impressao, b.impressao);
    EXPECT_EQ(a.data, b.data);
    EXPECT_EQ(a.campos, b.campos);
    EXPECT_EQ(a.duvidosos, b.duvidosos);
    EXPECT_EQ(a.origem, b.origem);
}

// Uses values that differ from the reader's fallbacks, such as Confrontante instead of Detentor
// and 4 instead of -1, so a key lost on the way shows up as a difference.
Ficha fichaCompleta()
{
    Ficha f;
    f.papel = Papel::Confrontante;
    f.titulo = "Maria José; Pedro Álvares";
    f.indiceGeo = 4;
    Documento rg = doc(TipoDoc::Rg, {{"nome", "Maria José"}, {"rg", "12.345.678-9 SSP/SP"}});
    rg.id = "20240105-101010-abcd";
    rg.arquivo = "/tmp/rg maria.pdf";
    rg.impressao = QString(64, QLatin1Char('a'));
    rg.data = QDate(2024, 1, 5);
    rg.duvidosos = {"rg", "nome"};
    rg.origem = "leitura";
    Documento mat = doc(TipoDoc::Matricula, {{"proprietarios", "Pedro Álvares"}}, true);
    // Set to empty on purpose: a missing origin is read as "digitado", so the two cases must stay
    // distinct.
    mat.origem = "";
    f.documentos = {rg, mat, doc(TipoDoc::Outro, {})};
    f.confirmados = {{"nome", "Maria José; Pedro Álvares"}, {"cpf", "529.982.247-25; 111.444.777-35"}};
    f.aceitos = {"nome", "cpf"};
    return f;
}

TEST(FichaJson, idaEVoltaDaFichaInteira)
{
    const Ficha f = fichaCompleta();
    // Through text, as the drawing stores it.
    const QByteArray texto = QJsonDocument(f.paraJson()).toJson();
    const Ficha lida = Ficha::deJson(QJsonDocument::fromJson(texto).object());
    EXPECT_EQ(lida.papel, f.papel);
    EXPECT_EQ(lida.titulo, f.titulo);
    EXPECT_EQ(lida.indiceGeo, f.indiceGeo);
    EXPECT_EQ(lida.confirmados, f.confirmados);
    EXPECT_EQ(lida.aceitos, f.aceitos);
    // Stops the test here if the count is wrong, since the loop below indexes three documents.
    ASSERT_EQ(lida.documentos.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        esperarIguais(lida.documentos[i], f.documentos[i]);
    EXPECT_EQ(lida.documentos[1].origem, ""); // an empty origin stays empty
}

TEST(FichaJson, formatoGravadoDoDocumento)
{
    Documento d = doc(TipoDoc::Ccir, {{"codigoIncra", "950.076.001.236-0"}});
    d.data = QDate(2023, 12, 31);
    const QJsonObject o = d.paraJson();
    EXPECT_EQ(o.value("tipo").toString(), "ccir");
    EXPECT_EQ(o.value("data").toString(), "2023-12-31");
    EXPECT_EQ(o.value("origem").toString(), "digitado");
    // Compared as a JSON value because toBool() would also give false for a missing key.
    EXPECT_EQ(o.value("conjuge"), QJsonValue(false));
    EXPECT_EQ(o.value("campos").toObject().value("codigoIncra").toString(), "950.076.001.236-0");
    // A document whose file's fingerprint is not known is written as before
    // it was kept; one known has a key of its own.
    EXPECT_FALSE(o.contains("impressao"));
    d.impressao = "9f86d081";
    EXPECT_EQ(d.paraJson().value("impressao").toString(), "9f86d081");

    // With no date set, the invalid QDate is written as an empty string and comes back invalid.
    Documento semData;
    semData.tipo = TipoDoc(15);
    EXPECT_EQ(semData.paraJson().value("data").toString(), "");
    EXPECT_EQ(semData.paraJson().value("tipo").toString(), ""); // outside the kinds
    EXPECT_EQ(Documento::deJson(semData.paraJson()).tipo, TipoDoc::Outro);
    EXPECT_FALSE(Documento::deJson(semData.paraJson()).data.isValid());
}

TEST(FichaJson, documentoLidoComChavesAusentesOuDeOutroTipo)
{
    const Documento vazio = Documento::deJson({});
    EXPECT_EQ(vazio.id, "");
    EXPECT_EQ(vazio.tipo, TipoDoc::Outro);
    EXPECT_FALSE(vazio.conjuge);
    EXPECT_EQ(vazio.arquivo, "");
    EXPECT_EQ(vazio.impressao, ""); // a card recorded before fingerprints were kept
    EXPECT_FALSE(vazio.data.isValid());
    EXPECT_TRUE(vazio.campos.isEmpty());
    EXPECT_TRUE(vazio.duvidosos.isEmpty());
    EXPECT_EQ(vazio.origem, "digitado");

    // Here the keys are present but hold unusable values. The kind is still recognised after
    // trimming and ignoring case, while February 30 gives an invalid date.
    const Documento torto = Documento::deJson(json(R"({"id": 5, "tipo": "  CCIR ", "conjuge": 1,
        "data": "2024-02-30", "campos": {"area": 12, "nome": "Ana"}, "duvidosos": ["cpf", 3],
        "origem": 7, "impressao": 7, "outraChave": true})"));
    EXPECT_EQ(torto.id, "");
    EXPECT_EQ(torto.tipo, TipoDoc::Ccir);
    EXPECT_FALSE(torto.conjuge); // only the JSON true is true
    EXPECT_FALSE(torto.data.isValid());
    // The fallback "ausente" tells a dropped key from a kept one: the number 12 leaves the key in
    // place with an empty value.
    EXPECT_EQ(torto.campos.value("area", "ausente"), "");
    EXPECT_EQ(torto.campos.value("nome"), "Ana");
    // The number 3 is read as an empty string, not skipped.
    EXPECT_EQ(torto.duvidosos, (QSet<QString>{"cpf", ""}));
    EXPECT_EQ(torto.origem, "digitado");
    EXPECT_EQ(torto.impressao, "");

    EXPECT_EQ(Documento::deJson(json(R"({"tipo": "escritura"})")).tipo, TipoDoc::Outro);
    EXPECT_TRUE(Documento::deJson(json(R"({"conjuge": true})")).conjuge);
}

TEST(FichaJson, fichaLidaComChavesAusentesOuDeOutroTipo)
{
    const Ficha vazia = Ficha::deJson({});
    EXPECT_EQ(vazia.papel, Papel::Detentor);
    EXPECT_EQ(vazia.titulo, "");
    EXPECT_EQ(vazia.indiceGeo, -1);
    EXPECT_TRUE(vazia.documentos.empty());
    EXPECT_TRUE(vazia.confirmados.isEmpty());
    EXPECT_TRUE(vazia.aceitos.isEmpty());

    // Whole numbers outside the range go to the nearest end: 7 gives Confrontante and -3 gives
    // Imovel. A fraction or a string gives Detentor, as a missing key does. 1e10 does not fit an
    // int, and toInt() would return its default for it, so the limit must be applied before
    // narrowing.
    const struct
    {
        const char* json;
        Papel papel;
    } papeis[] = {{R"({"papel": 7})", Papel::Confrontante}, {R"({"papel": -3})", Papel::Imovel},
                  {R"({"papel": 1.5})", Papel::Detentor},   {R"({"papel": "0"})", Papel::Detentor},
                  {R"({"papel": 0})", Papel::Imovel},       {R"({"papel": 1e10})", Papel::Confrontante},
                  {R"({"papel": -1e10})", Papel::Imovel}};
    for (const auto& p : papeis)
        EXPECT_EQ(Ficha::deJson(json(p.json)).papel, p.papel) << p.json;

    const Ficha torta = Ficha::deJson(json(R"({"indiceGeo": 2.5, "titulo": ["x"],
        "documentos": ["texto", {"tipo": "rg"}], "confirmados": {"cpf": 123, "nome": "Ana"},
        "aceitos": "nome"})"));
    // 2.5 is rejected, not cut down to 2.
    EXPECT_EQ(torta.indiceGeo, -1);
    EXPECT_EQ(torta.titulo, "");
    ASSERT_EQ(torta.documentos.size(), 2u);
    EXPECT_EQ(torta.documentos[0].tipo, TipoDoc::Outro); // the string became a default document
    EXPECT_EQ(torta.documentos[0].origem, "digitado");
    EXPECT_EQ(torta.documentos[1].tipo, TipoDoc::Rg);
    EXPECT_EQ(torta.confirmados.value("cpf", "ausente"), "");
    EXPECT_EQ(torta.confirmados.value("nome"), "Ana");
    EXPECT_TRUE(torta.aceitos.isEmpty());
    EXPECT_EQ(Ficha::deJson(json(R"({"indiceGeo": 3})")).indiceGeo, 3);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
