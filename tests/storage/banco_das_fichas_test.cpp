/*
 * Checks the conversions around an entry of the document bank: from a card's document or an import
 * reading into an EntradaBanco, and from an entry back into a Documento. On the way in, the
 * source's fields are copied whole and a number is chosen for the entry; localDoCartorioDoBloco
 * can then fill in its state and comarca. On the way out, documentoDoBanco picks the fields that
 * suit the role, while escolhaDoBanco writes the entry as one line of text. Each test builds its
 * own values, the paths are plain strings, and the tests create no files.
 */
#include <QJsonObject>
#include <gtest/gtest.h>

#include "storage/BancoDasFichas.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

using T = TipoDoc;
using P = Papel;

// The id, date and path are fixed, so the expectations can name them as literals; a key given
// twice would keep its last value.
Documento documento(TipoDoc tipo, std::initializer_list<std::pair<QString, QString>> campos)
{
    Documento d;
    d.id = QStringLiteral("doc-1");
    d.tipo = tipo;
    d.data = QDate(2025, 2, 3);
    d.arquivo = QStringLiteral("/tmp/certidao.pdf");
    for (const auto& [k, v] : campos)
        d.campos.insert(k, v);
    return d;
}

TEST(BancoDasFichas, entradaDeCadaTipoComONumeroDoSeuCampo)
{
    // The number depends on type and role together: a Matricula gives "23.456" for the property or
    // its holder, but "777", from imovelNumero, for a neighbour.
    const struct
    {
        TipoDoc tipo;
        Papel papel;
        const char* numero;
    } casos[] = {
        {T::Matricula, P::Imovel, "23.456"},    {T::Matricula, P::Detentor, "23.456"},
        {T::Matricula, P::Confrontante, "777"}, {T::Ccir, P::Imovel, "950.041"},
        {T::Itr, P::Imovel, "1.234.567-8"},     {T::Car, P::Confrontante, "GO-5208"},
    };
    for (const auto& c : casos) {
        // Every case gets the same seven fields, so a number taken from the wrong one shows up as
        // another case's value.
        const Documento d = documento(c.tipo, {{"matricula", "23.456"},
                                               {"imovelNumero", "777"},
                                               {"codigoIncra", "950.041"},
                                               {"nirf", "1.234.567-8"},
                                               {"car", "GO-5208"},
                                               {"cns", "02.547-8"},
                                               {"municipio", "Silvânia"}});
        const EntradaBanco e = entradaDaFicha(d, c.papel, QStringLiteral("Fazenda Boa Esperança"), "proj-1");
        EXPECT_EQ(e.numero, c.numero) << int(c.tipo) << " " << int(c.papel);
        EXPECT_EQ(e.tipo, c.tipo);
        EXPECT_EQ(e.cns, "02.547-8");
        EXPECT_EQ(e.comarca, "Silvânia");
        EXPECT_EQ(e.descricao, "Fazenda Boa Esperança");
        EXPECT_EQ(e.data, QDate(2025, 2, 3));
        // The whole field map is carried over, not just the field the number came from.
        EXPECT_EQ(e.campos.size(), 7);
        EXPECT_EQ(e.campos.value("car"), "GO-5208");
        EXPECT_EQ(e.projetos, QStringList{"proj-1"});
        // The document came with a path, yet arquivo stays empty here, as do the id and the date
        // of adding.
        EXPECT_TRUE(e.id.isEmpty() && e.uf.isEmpty() && e.cartorio.isEmpty() && e.arquivo.isEmpty());
        EXPECT_TRUE(e.adicionado.isNull());
    }
    // An empty project id gives an empty list, not a list holding one empty string.
    EXPECT_TRUE(entradaDaFicha(documento(T::Car, {}), P::Imovel, "x", "").projetos.isEmpty());
}

// A deed the import wizard read becomes a version of the card's own deed,
// described by the window and the card it came from.
TEST(BancoDasFichas, matriculaLidaNoAssistentePeloCartao)
{
    DocLido lida;
    lida.tipoVaga = TipoVaga::MatriculaFinal;
    lida.arquivos = QStringList{"/tmp/trecho.pdf"};
    // The number read, "999", differs from the card's "812" on purpose, so the two sources can't
    // be confused.
    lida.campos = {{"matricula", "999"}, {"proprietarios", "Ana; Bia"}};
    lida.data = QDate(2025, 4, 5);
    Cartao vizinho;
    vizinho.letra = QStringLiteral("C");
    vizinho.matricula = QStringLiteral("812");
    vizinho.cns = QStringLiteral("026");
    // Copied before the flag is set: the two cards differ only in dosProprietarios, which turns
    // "Confrontante C" into "Imóvel" in the description.
    Cartao donos = vizinho;
    donos.dosProprietarios = true;
    const struct
    {
        // Points at the local cards above, which must outlive the loop.
        const Cartao* cartao;
        const char* imovel;
        const char* descricao;
        QStringList projetos;
    } casos[] = {{&donos, "proj-1", "Imóvel · Zelvar +", {"proj-1"}}, {&vizinho, "", "Confrontante C · Zelvar +", {}}};
    for (const auto& c : casos) {
        const EntradaBanco e = entradaDaLeitura(lida, *c.cartao, c.imovel);
        EXPECT_EQ(e.descricao, c.descricao);
        EXPECT_EQ(e.tipo, T::Matricula);
        EXPECT_EQ(e.numero, "812"); // the card's number, not the one read
        EXPECT_EQ(e.cns, "026");
        EXPECT_EQ(e.data, QDate(2025, 4, 5));
        // The fields stay as they were read, so matricula is still "999" here while numero holds
        // the card's "812".
        EXPECT_EQ(e.campos, (QJsonObject{{"matricula", "999"}, {"proprietarios", "Ana; Bia"}}));
        EXPECT_EQ(e.projetos, c.projetos);
        EXPECT_TRUE(e.id.isEmpty() && e.uf.isEmpty() && e.comarca.isEmpty() && e.cartorio.isEmpty()
                    && e.arquivo.isEmpty());
        EXPECT_TRUE(e.adicionado.isNull());
    }
}

// A deed of the property's own office is filed under the block's state and
// comarca, so the bank shows that office once.
TEST(BancoDasFichas, cartorioDoImovelTomaOEstadoEAComarcaDoBloco)
{
    // The comarca is written with its state, "Silvânia/GO"; the entry is expected to get
    // "Silvânia" alone, with "GO" taken to uf.
    const QJsonObject bloco{{"cns", "02.547-8"}, {"estado", "GO"}, {"municipioComarca", "Silvânia/GO"}};
    const struct
    {
        const char* caso;
        const char* cns;
        const char* uf;
        const char* comarca;
        const char* ufFinal;
        const char* comarcaFinal;
    } casos[] = {
        {"mesmo CNS escrito sem pontos", "025478", "", "", "GO", "Silvânia"},
        {"o que a entrada tem fica", "025478", "MG", "Unaí", "MG", "Unaí"},
        {"outro cartório", "026000", "", "", "", ""},
        {"sem CNS", "", "", "", "", ""},
    };
    for (const auto& c : casos) {
        EntradaBanco e;
        e.cns = c.cns;
        e.uf = QString::fromUtf8(c.uf);
        e.comarca = QString::fromUtf8(c.comarca);
        // Changes the entry in place, so its CNS and any state or comarca of its own must be set
        // before the call. "025478" matches the block's "02.547-8" once the punctuation is
        // ignored; "026000" and an empty CNS match nothing and leave the entry as it was.
        localDoCartorioDoBloco(e, bloco);
        EXPECT_EQ(e.uf, QString::fromUtf8(c.ufFinal)) << c.caso;
        EXPECT_EQ(e.comarca, QString::fromUtf8(c.comarcaFinal)) << c.caso;
    }
}

TEST(BancoDasFichas, textoDaEscolha)
{
    // One entry is changed step by step, so each expectation depends on the edits before it and
    // the order matters.
    EntradaBanco e;
    e.tipo = T::Matricula;
    e.numero = "23.456";
    e.descricao = "Fazenda";
    e.data = QDate(2024, 12, 1);
    EXPECT_EQ(escolhaDoBanco(e), "Matrícula 23.456 — Fazenda (01/12/2024)");
    // What the entry lacks is left out: no empty parentheses, no dash before nothing.
    e.tipo = T::Ccir;
    e.data = QDate();
    EXPECT_EQ(escolhaDoBanco(e), "CCIR 23.456 — Fazenda");
    e.numero.clear();
    e.descricao.clear();
    EXPECT_EQ(escolhaDoBanco(e), "CCIR");
    e.data = QDate(2024, 12, 1);
    EXPECT_EQ(escolhaDoBanco(e), "CCIR (01/12/2024)");
}

TEST(BancoDasFichas, documentoTrazidoDoBancoPorPapel)
{
    EntradaBanco mat;
    mat.tipo = T::Matricula;
    mat.numero = "12.345";
    mat.cns = "025478";
    mat.data = QDate(2025, 1, 9);
    mat.arquivo = "/dados/banco/arquivos/x.pdf";
    // The fields are chosen to clash or to be dropped: cns differs from the entry's own, area is a
    // JSON number that must come out as "12,5" with a decimal comma, and alheio must not reach any
    // document.
    mat.campos = QJsonObject{{"cns", "outro"},
                             {"proprietarios", "Sebastião"},
                             {"area", 12.5},
                             {"denominacao", "Santa Luzia"},
                             {"alheio", "fora"}};
    // A number among the fields wins over the entry's own "12.345": the neighbour gets "9" from
    // imovelNumero, the property "8" from matricula.
    EntradaBanco comNumero = mat;
    comNumero.campos.insert("imovelNumero", "9");
    comNumero.campos.insert("matricula", "8");
    // The CNS goes the other way round: the entry's "025478" wins over the field, and "outro" is
    // used only once the entry's is empty.
    EntradaBanco semCns = mat;
    semCns.cns.clear();

    const struct
    {
        const char* caso;
        EntradaBanco entrada;
        Papel papel;
        QMap<QString, QString> campos;
    } casos[] = {
        {"vizinho",
         mat,
         P::Confrontante,
         {{"imovelNumero", "12.345"}, {"cns", "025478"}, {"proprietarios", "Sebastião"}}},
        {"imóvel",
         mat,
         P::Imovel,
         {{"matricula", "12.345"},
          {"cns", "025478"},
          {"proprietarios", "Sebastião"},
          {"area", "12,5"},
          {"denominacao", "Santa Luzia"}}},
        {"dono", mat, P::Detentor, {}},
        {"vizinho com número",
         comNumero,
         P::Confrontante,
         {{"imovelNumero", "9"}, {"cns", "025478"}, {"proprietarios", "Sebastião"}}},
        {"imóvel com número",
         comNumero,
         P::Imovel,
         {{"matricula", "8"},
          {"cns", "025478"},
          {"proprietarios", "Sebastião"},
          {"area", "12,5"},
          {"denominacao", "Santa Luzia"}}},
        {"sem CNS",
         semCns,
         P::Confrontante,
         {{"imovelNumero", "12.345"}, {"cns", "outro"}, {"proprietarios", "Sebastião"}}},
    };
    for (const auto& c : casos) {
        // The caller supplies the new document's id. The holder's case expects an empty field map,
        // yet its type, path and date still come from the entry.
        const Documento d = documentoDoBanco(c.entrada, c.papel, "novo-1");
        EXPECT_EQ(d.campos, c.campos) << c.caso;
        EXPECT_EQ(d.id, "novo-1");
        EXPECT_EQ(d.tipo, T::Matricula);
        EXPECT_FALSE(d.conjuge);
        EXPECT_EQ(d.arquivo, "/dados/banco/arquivos/x.pdf");
        EXPECT_EQ(d.data, QDate(2025, 1, 9));
        EXPECT_EQ(d.origem, "banco");
    }

    // The entry's CNS does not follow a CAR: "123" is set here and missing from the expected
    // fields. An area already stored as text, "10", passes unchanged.
    EntradaBanco car;
    car.tipo = T::Car;
    car.numero = "GO-1";
    car.cns = "123";
    car.campos = QJsonObject{{"car", "GO-1"}, {"area", "10"}};
    EXPECT_EQ(documentoDoBanco(car, P::Imovel, "i").campos, (QMap<QString, QString>{{"car", "GO-1"}, {"area", "10"}}));
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
