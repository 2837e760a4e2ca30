/*
 * Saves the state of document cards to JSON and restores it into freshly built cards.
 * estadoDosCartoes writes one member per card under the card's chave, and restaurarEstado looks up
 * that key and merges the slots, read values, holder count and deed data it finds. The tests fix
 * who wins when both sides hold something: the card's own data beats the stored data, the count
 * does not go down, and a stored slot that was read replaces a fresh one. Malformed or foreign
 * state must leave usable cards, and restoring twice must equal restoring once.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "records/Vagas.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// Qt returns a null document for text that does not parse, and its object is empty. A slip in a
// literal would thus act as an empty state, not as an error.
QJsonObject objeto(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}

// Builds the owners' card, whose chave is prop, from rows named Dono 1, Dono 2 and so on. One
// owner gives two slots, prop:mat and prop:0:id, and each further owner adds an id slot.
Cartao donos(int quantos)
{
    QJsonArray linhas;
    for (int i = 0; i < quantos; ++i)
        linhas.append(QJsonObject{{"titular", QJsonObject{{"nome", QString("Dono %1").arg(i + 1)}}}});
    return cartaoDosProprietarios(linhas);
}

// The tests below rely on this card's chave, m0-812, which matches the row's index and property
// number, and on its matricula being 812 already.
Cartao vizinho()
{
    return cartoesDosConfrontantes(
               QJsonDocument::fromJson(R"([{"indice": 0, "imovelNumero": "812", "nome": "Ana"}])").array())
        .at(0);
}

// Points into the card's own list, so the result holds only until the slots are rebuilt. It is
// null when the card has no slot with that key.
const Vaga* vaga(const Cartao& c, const QString& chave)
{
    for (const Vaga& v : c.vagas) {
        if (v.chave == chave)
            return &v;
    }
    return nullptr;
}

TEST(EstadoDosCartoes, umMembroPorCartaoComAsDezChaves)
{
    EXPECT_TRUE(estadoDosCartoes({}).isEmpty());

    Cartao c = donos(1);
    c.vagas[0].arquivos = {"/m.pdf"};
    c.vagas[0].lida = true;
    c.vagas[0].impressao = "abc";
    c.titulares[0].lidos = {{"cpf", "529.982.247-25"}, {"nome", "DONO 1"}};
    c.matricula = "812";
    c.cns = "01234-5";
    c.analise = QJsonArray{QJsonObject{{"nivel", "alerta"}, {"texto", "ônus"}}};
    c.dataCertidao = "2024-03-01";
    c.areaMatricula = "12,5 ha";
    c.denominacao = "Sítio Boa Vista";
    c.municipio = "Itu";
    // A card with nothing but a key still writes all ten members, with empty values, so the shape
    // of a member does not depend on what has been read.
    Cartao semNada;
    semNada.chave = "t9";
    // Comparing the whole object also shows what is not saved: slot labels and the names informed
    // by the host are absent, as they come from rebuilding the card.
    const QJsonObject estado = estadoDosCartoes({c, semNada});
    EXPECT_EQ(estado, objeto(R"({
        "prop": {
            "vagas": [
                {"chave": "prop:mat", "tipo": 0, "arquivos": ["/m.pdf"], "hash": "abc", "lida": true, "trocas": 0,
                 "alertas": []},
                {"chave": "prop:0:id", "tipo": 2, "arquivos": [], "hash": "", "lida": false, "trocas": 0,
                 "alertas": []}
            ],
            "lidos": [{"cpf": "529.982.247-25", "nome": "DONO 1"}],
            "quantidade": 1, "matricula": "812", "cns": "01234-5",
            "analise": [{"nivel": "alerta", "texto": "ônus"}],
            "dataCertidao": "2024-03-01", "areaMatricula": "12,5 ha", "denominacao": "Sítio Boa Vista",
            "municipio": "Itu"
        },
        "t9": {"vagas": [], "lidos": [], "quantidade": 0, "matricula": "", "cns": "", "analise": [],
               "dataCertidao": "", "areaMatricula": "", "denominacao": "", "municipio": ""}
    })"));
}

// The result is the larger of the card's own count and the stored one, held between 0 and a limit
// of 10 for a neighbour or 20 for the owners. So 3 against a stored 1 stays 3, 2 against 4 becomes
// 4, and -5 against -2 becomes 0. A stored count that is not a number is ignored.
TEST(RestaurarEstado, quantidadeNuncaDesceENuncaPassaDoLimite)
{
    const struct
    {
        const char* caso;
        bool dosProprietarios;
        int propria;
        const char* guardado;
        int esperada;
    } casos[] = {
        {"25 guardados num vizinho", false, 1, R"({"quantidade": 25})", 10},
        {"25 guardados nos donos", true, 1, R"({"quantidade": 25})", 20},
        {"1 guardado num cartão de 3", true, 3, R"({"quantidade": 1})", 3},
        {"4 guardados num cartão de 2", true, 2, R"({"quantidade": 4})", 4},
        {"sem quantidade guardada", true, 2, R"({"cns": "x"})", 2},
        {"quantidade em texto", true, 2, R"({"quantidade": "9"})", 2},
        {"quantidade própria negativa", false, -5, R"({"quantidade": -2})", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Cartao k = c.dosProprietarios ? donos(0) : vizinho();
        k.quantidade = c.propria;
        std::vector<Cartao> cs = {k};
        restaurarEstado(cs, QJsonObject{{k.chave, objeto(c.guardado)}});
        EXPECT_EQ(cs[0].quantidade, c.esperada);
    }
}

// Read values are matched to holders by position. The entry that is not an object still takes up a
// place, so the third entry lands on the third holder, and the number 123 becomes an empty text
// because it is not a string.
TEST(RestaurarEstado, lidosAcrescentamTitularesVazios)
{
    std::vector<Cartao> cs = {donos(1)};
    restaurarEstado(cs,
                    objeto(R"({"prop": {"lidos": [{"nome": "DONO UM"}, "não é objeto", {"cpf": 123, "rg": "9"}]}})"));
    ASSERT_EQ(cs[0].titulares.size(), 3u);
    EXPECT_EQ(cs[0].titulares[0].lidos, (QMap<QString, QString>{{"nome", "DONO UM"}}));
    EXPECT_EQ(cs[0].titulares[0].informados.value("nome"), "Dono 1");
    EXPECT_TRUE(cs[0].titulares[1].lidos.isEmpty());
    EXPECT_EQ(cs[0].titulares[2].lidos, (QMap<QString, QString>{{"cpf", ""}, {"rg", "9"}}));
    EXPECT_EQ(cs[0].quantidade, 1); // the read holders beyond it get no slots
    EXPECT_EQ(cs[0].vagas.size(), 2u);
}

TEST(RestaurarEstado, vagaGuardadaLidaVenceEAVaziaPerde)
{
    std::vector<Cartao> cs = {donos(2)};
    cs[0].vagas[1].arquivos = {"/novo rg.jpg"};   // prop:0:id, placed but not read
    cs[0].vagas[2].arquivos = {"/novo rg 2.jpg"}; // prop:1:id
    // Stored slots are matched by key, not by position. Among the three for prop:mat the second
    // wins: it is the last one marked as read, and the unread one after it does not displace it.
    // The bare 7 is skipped.
    restaurarEstado(cs, objeto(R"({"prop": {"vagas": [
        {"chave": "prop:0:id", "tipo": 2, "arquivos": ["/velho rg.jpg"], "lida": false},
        {"chave": "prop:1:id", "tipo": 2, "arquivos": ["/lido.jpg"], "hash": "h1", "lida": true, "trocas": 1,
         "alertas": ["a"]},
        {"chave": "prop:mat", "arquivos": ["/m1.pdf"], "hash": "m1", "lida": true},
        {"chave": "prop:mat", "arquivos": ["/m2.pdf"], "hash": "m2", "lida": true},
        {"chave": "prop:mat", "arquivos": ["/m3.pdf"], "lida": false},
        {"chave": "prop:7:id", "lida": true},
        7
    ]}})"));
    const Cartao& c = cs[0];
    EXPECT_EQ(vaga(c, "prop:0:id")->arquivos, QStringList{"/novo rg.jpg"});
    EXPECT_FALSE(vaga(c, "prop:0:id")->lida);
    const Vaga* lida = vaga(c, "prop:1:id");
    EXPECT_EQ(lida->arquivos, QStringList{"/lido.jpg"});
    EXPECT_TRUE(lida->lida);
    EXPECT_EQ(lida->impressao, "h1");
    EXPECT_EQ(lida->trocas, 1);
    // Label and holder number are not in the stored slot; they come from the card as rebuilt, so
    // restoring files does not disturb them.
    EXPECT_EQ(lida->rotulo, "RG, RG+CPF ou CNH de Dono 2");
    EXPECT_EQ(lida->titular, 1);
    EXPECT_EQ(vaga(c, "prop:mat")->impressao, "m2"); // the last read one of the key
    EXPECT_EQ(vaga(c, "prop:7:id"), nullptr);        // a key the card does not build
    EXPECT_EQ(c.vagas.size(), 3u);
}

// The stored count has to raise the number of holders before slots are matched. The card starts
// with one owner, and prop:1:id would find no slot if the order were reversed.
TEST(RestaurarEstado, vagaGuardadaDeUmTitularQueOCartaoAindaNaoEsperava)
{
    std::vector<Cartao> cs = {donos(1)};
    restaurarEstado(cs, objeto(R"({"prop": {"quantidade": 2,
        "vagas": [{"chave": "prop:1:id", "tipo": 2, "arquivos": ["/b.jpg"], "hash": "hb", "lida": true}]}})"));
    ASSERT_NE(vaga(cs[0], "prop:1:id"), nullptr);
    EXPECT_TRUE(vaga(cs[0], "prop:1:id")->lida);
    EXPECT_EQ(vaga(cs[0], "prop:1:id")->rotulo, "RG, RG+CPF ou CNH de titular 2");
}

// A stored value fills a field the card has left empty and does not replace one it holds: 812
// stays against 999, while the empty cns takes 01234-5. The numeric area is not a string and
// leaves the field empty.
TEST(RestaurarEstado, osDadosDoCartaoVencemOsGuardados)
{
    std::vector<Cartao> cs = {vizinho()};
    cs[0].analise = QJsonArray{QJsonObject{{"nivel", "ok"}}};
    restaurarEstado(cs, objeto(R"({"m0-812": {"matricula": "999", "cns": "01234-5", "dataCertidao": "2024-01-02",
        "areaMatricula": 7, "denominacao": "Sítio", "municipio": "Itu", "analise": [{"nivel": "alerta"}]}})"));
    const Cartao& c = cs[0];
    EXPECT_EQ(c.matricula, "812");
    EXPECT_EQ(c.cns, "01234-5");
    EXPECT_EQ(c.dataCertidao, "2024-01-02");
    EXPECT_EQ(c.areaMatricula, "");
    EXPECT_EQ(c.denominacao, "Sítio");
    EXPECT_EQ(c.municipio, "Itu");
    EXPECT_EQ(c.analise, (QJsonArray{QJsonObject{{"nivel", "ok"}}}));
}

TEST(RestaurarEstado, estadoDeOutroDesenhoOuMalFormadoNaoMexeNoCartao)
{
    Cartao marcado = vizinho();
    marcado.vagas.push_back(Vaga()); // montarVagas would drop it: it shows the card was not rebuilt
    // Five ways of having nothing to restore: no member, another card's key, a number, an array,
    // and an empty object under the right key.
    const char* estados[] = {
        R"({})",
        R"({"m0-999": {"quantidade": 5, "vagas": [{"chave": "conf:m0-999:mat", "lida": true}]}})",
        R"({"m0-812": 5})",
        R"({"m0-812": []})",
        R"({"m0-812": {}})",
    };
    for (const char* estado : estados) {
        SCOPED_TRACE(estado);
        std::vector<Cartao> cs = {marcado};
        restaurarEstado(cs, objeto(estado));
        EXPECT_EQ(estadoDosCartoes(cs), estadoDosCartoes({marcado}));
        EXPECT_EQ(cs[0].vagas.size(), marcado.vagas.size());
    }
}

// Each member of the wrong type is dropped on its own, without stopping the rest. The card keeps
// its count of 1, its one holder and its two slots.
TEST(RestaurarEstado, tiposErradosDaoOsPadroes)
{
    std::vector<Cartao> cs = {vizinho()};
    restaurarEstado(cs, objeto(R"({"m0-812": {"vagas": "x", "lidos": {"nome": "A"}, "quantidade": [3],
        "matricula": 5, "analise": {"nivel": 1}, "municipio": null}})"));
    const Cartao& c = cs[0];
    EXPECT_EQ(c.quantidade, 1);
    EXPECT_EQ(c.titulares.size(), 1u);
    EXPECT_TRUE(c.titulares[0].lidos.isEmpty());
    EXPECT_EQ(c.matricula, "812");
    EXPECT_TRUE(c.analise.isEmpty());
    EXPECT_EQ(c.vagas.size(), 2u);
}

TEST(RestaurarEstado, duasVezesIgualAUmaEIdaEVolta)
{
    Cartao lido = donos(2);
    registrarLeitura(lido.vagas[0], "hm", {"alerta"});
    lido.vagas[0].arquivos = {"/m.pdf"};
    // The spouse's name exists only among the read values. It is what makes the rebuild below add
    // the slot prop:1:conj to the second owner.
    lido.titulares[1].lidos = {{"conjugeNome", "Esposa Lida"}, {"nome", "DONO 2"}};
    lido.titulares.emplace_back();
    lido.titulares.back().lidos = {{"nome", "TERCEIRO"}};
    lido.quantidade = 3;
    lido.dataCertidao = "2023-05-06";
    lido.analise = QJsonArray{QJsonObject{{"nivel", "info"}, {"texto", "t"}}};
    // Must run after the holders and the count are set and before slots 1 and 3 are touched by
    // index. The order it gives is the deed, the first owner's id, the second owner's id, then the
    // spouse.
    montarVagas(lido);
    lido.vagas[1].arquivos = {"/rg.jpg"}; // placed, not read: the fresh slot of the key wins
    ASSERT_EQ(lido.vagas[3].chave, "prop:1:conj");
    registrarLeitura(lido.vagas[3], "hc", {});
    const QJsonObject estado = estadoDosCartoes({lido});

    std::vector<Cartao> uma = {donos(2)};
    restaurarEstado(uma, estado);
    std::vector<Cartao> duas = uma;
    // Starts from a card that already holds the state. Equality covers trocas and alertas too, so
    // restoring the same reading again must not count as another swap.
    restaurarEstado(duas, estado);
    EXPECT_EQ(estadoDosCartoes(duas), estadoDosCartoes(uma));
    // Labels are not part of the saved state, so the comparison above cannot see them and they are
    // checked slot by slot.
    ASSERT_EQ(duas[0].vagas.size(), uma[0].vagas.size());
    for (size_t i = 0; i < uma[0].vagas.size(); ++i)
        EXPECT_EQ(duas[0].vagas[i].rotulo, uma[0].vagas[i].rotulo);

    // What was read comes back: the deed, the spouse found in the reading, the third holder.
    Cartao esperado = lido;
    // The file placed but not read is the one thing expected to be lost, so it is cleared from the
    // expected card before comparing.
    esperado.vagas[1].arquivos.clear();
    EXPECT_EQ(estadoDosCartoes(uma), estadoDosCartoes({esperado}));
    EXPECT_EQ(vaga(uma[0], "prop:1:conj")->rotulo, "Cônjuge: Esposa Lida");
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
