/*
 * Checks how JSON rows about a property's owners and its neighbours become cards, each with its
 * holders and the document slots asked of them. Small helpers parse inline JSON and flatten slots
 * and holders into strings, so that a failed comparison shows the whole list. Building a card
 * already fills its slots; later tests edit its public fields and call montarVagas again, which
 * rebuilds the slots from the current quantity, holders and registration number. The key of a slot
 * carries its state across that rebuild. The remaining tests cover the semicolon-separated lists
 * behind neighbour holders, the fallback from informed to read values, and the names of property
 * regimes.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "records/Vagas.h"
#include "records/VagasInterno.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// Malformed JSON gives an empty array, not an error, so a typo in a literal shows up as missing
// cards or holders in the expectations.
QJsonArray linhas(const char* json)
{
    return QJsonDocument::fromJson(json).array();
}

// Same parsing for a single row; text that does not parse, or is not an object, gives an empty
// object.
QJsonObject objeto(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}

// "chave | rotulo" of every slot, in order: the golden form of a card's slots.
QStringList vagasDe(const Cartao& c)
{
    QStringList l;
    // Only key and label are compared here; type, holder index and reading state need their own
    // expectations.
    for (const Vaga& v : c.vagas)
        l.append(v.chave + " | " + v.rotulo);
    return l;
}

// "k=v, k=v" of the given values, in key order.
QString valores(const QMap<QString, QString>& mapa)
{
    QStringList l;
    // QMap iterates in ascending key order, so the text does not depend on insertion order. Values
    // may themselves contain a comma, as in "endereco=Rua A, 1", so the result is fit for
    // comparing, not for splitting back.
    for (auto it = mapa.cbegin(); it != mapa.cend(); ++it)
        l.append(it.key() + "=" + it.value());
    return l.join(", ");
}

// Shows informed values only, not the read ones. A holder without informed values still adds an
// empty string, so the list length remains the number of holders.
QStringList titularesDe(const std::vector<Titular>& titulares)
{
    QStringList l;
    for (const Titular& t : titulares)
        l.append(valores(t.informados));
    return l;
}

TEST(CartaoDosProprietarios, linhaCompletaViraValoresInformados)
{
    // The row sets several traps: a padded name, a blank profession, a civil status given both
    // inside "titular" and on the row, and a spouse CPF written as a number instead of a string.
    const Cartao c = cartaoDosProprietarios(linhas(R"([{
        "titular": {"nome": " Ana Souza ", "cpf": "529.982.247-25", "rg": "12.345.678-9", "nacionalidade": "brasileira",
                    "profissao": " ", "filiacao": "Rita e Luís", "estadoCivil": "solteira"},
        "estadoCivil": "casada", "regimeBens": "comunhão parcial", "endereco": "Rua A, 1",
        "conjuge": {"nome": "Bruno Souza", "cpf": 11144477735, "rg": "7", "nacionalidade": "português",
                    "profissao": "agricultor", "filiacao": "não lida"},
        "percentual": 50, "condicao": 1, "tipo": 0}])"));
    // An assertion rather than an expectation, because the next lines index the first holder and
    // must not run on an empty vector.
    ASSERT_EQ(c.titulares.size(), 1u);
    // The row's "casada" wins over the holder's "solteira", the name is trimmed, and the blank
    // profession leaves no key at all. The numeric spouse CPF is dropped too, so there is no
    // conjugeCpf, while the other spouse fields arrive under keys prefixed with "conjuge".
    EXPECT_EQ(valores(c.titulares[0].informados),
              "conjugeFiliacao=não lida, conjugeNacionalidade=português, conjugeNome=Bruno Souza, "
              "conjugeProfissao=agricultor, conjugeRg=7, "
              "cpf=529.982.247-25, endereco=Rua A, 1, estadoCivil=casada, filiacao=Rita e Luís, "
              "nacionalidade=brasileira, nome=Ana Souza, regimeBens=comunhão parcial, rg=12.345.678-9");
    EXPECT_TRUE(c.titulares[0].lidos.isEmpty());
    EXPECT_EQ(c.chave, "prop");
    EXPECT_EQ(c.titulo, "Proprietários do imóvel");
    EXPECT_TRUE(c.dosProprietarios);
    EXPECT_TRUE(c.titularesConhecidos);
    EXPECT_EQ(c.quantidade, 1);
    EXPECT_EQ(c.letra, "");
    EXPECT_TRUE(c.trechos.isEmpty());
}

TEST(CartaoDosProprietarios, vagasDeSolteirosECasados)
{
    // Covers three ways to a spouse: João has status and spouse name, Pedro only the name, Carla
    // only the status. The blank row and the plain string must be skipped, while the row with just
    // an address must count.
    const Cartao c = cartaoDosProprietarios(linhas(R"([
        {"titular": {"nome": "Ana Souza"}, "estadoCivil": "solteira"},
        {"titular": {"nome": "João Lima"}, "estadoCivil": "casado", "conjuge": {"nome": " Maria Lima "}},
        {"titular": {"nome": "  "}, "estadoCivil": " "},
        "não é uma linha",
        {"titular": {"nome": "Pedro Reis"}, "conjuge": {"nome": "Rita Reis"}},
        {"endereco": "Rua B, 2"},
        {"titular": {"nome": "Carla Dias"}, "estadoCivil": "união estável"}
    ])"));
    // Seven entries go in and five holders come out. Skipped rows use up no index, so Pedro, fifth
    // in the array, gets index 2. The address-only holder has index 3 in its key but "titular 4"
    // in its label, since labels count from 1.
    EXPECT_EQ(c.quantidade, 5);
    EXPECT_EQ(vagasDe(c), (QStringList{
                              "prop:mat | Matrícula inteira (descrição + proprietários)",
                              "prop:0:id | RG, RG+CPF ou CNH de Ana Souza",
                              "prop:1:id | RG, RG+CPF ou CNH de João Lima",
                              "prop:1:conj | Cônjuge: Maria Lima",
                              "prop:1:cas | Certidão de casamento de João Lima e Maria Lima",
                              "prop:2:id | RG, RG+CPF ou CNH de Pedro Reis",
                              "prop:2:conj | Cônjuge: Rita Reis",
                              "prop:2:cas | Certidão de casamento de Pedro Reis e Rita Reis",
                              "prop:3:id | RG, RG+CPF ou CNH de titular 4",
                              "prop:4:id | RG, RG+CPF ou CNH de Carla Dias",
                              "prop:4:conj | Cônjuge de Carla Dias",
                              "prop:4:cas | Certidão de casamento de Carla Dias",
                          }));
    // Slot 3 is prop:1:conj. Its holder index points at João, whose spouse it is, and the conjuge
    // flag tells it apart from his own identity slot.
    const Vaga& conj = c.vagas[3];
    EXPECT_EQ(conj.tipo, TipoVaga::Identidade);
    EXPECT_EQ(conj.titular, 1);
    EXPECT_TRUE(conj.conjuge);
    EXPECT_EQ(c.vagas[4].tipo, TipoVaga::Casamento);
    EXPECT_FALSE(c.vagas[4].conjuge);
    EXPECT_EQ(c.vagas[0].tipo, TipoVaga::Matricula);
    // The registration belongs to the card as a whole, so its holder index is -1 and must not be
    // used to index titulares.
    EXPECT_EQ(c.vagas[0].titular, -1);
}

TEST(CartaoDosProprietarios, semLinhasSoAMatriculaAteSerLida)
{
    // With no rows the holders are unknown, yet the registration slot exists, so there is
    // something to read them from.
    Cartao c = cartaoDosProprietarios(linhas("[]"));
    EXPECT_FALSE(c.titularesConhecidos);
    EXPECT_EQ(vagasDe(c), QStringList{"prop:mat | Matrícula inteira (descrição + proprietários)"});
    c.matricula = " 4.521 ";
    c.quantidade = 1;
    c.vagas[0].lida = true;
    // Edits to the fields reach the slots only through this call. The label picks up the trimmed
    // number, but the key stays prop:mat, which is why the slot is still marked as read
    // afterwards.
    montarVagas(c);
    EXPECT_EQ(vagasDe(c), (QStringList{"prop:mat | Matrícula 4.521 inteira (descrição + proprietários)",
                                       "prop:0:id | RG, RG+CPF ou CNH de titular 1"}));
    EXPECT_TRUE(c.vagas[0].lida);
}

TEST(CartoesDosConfrontantes, chavesTitulosEVagas)
{
    // Rows 0 and 3 share a registration once "nº 812" is reduced to 812 and the missing imovelTipo
    // counts as 0, so they merge into one card. The remaining rows exercise the other kinds of
    // key, missing or negative types, and an entry that is not an object.
    const std::vector<Cartao> cs = cartoesDosConfrontantes(linhas(R"([
        {"indice": 0, "imovelTipo": 0, "imovelNumero": "nº 812", "cns": " 01234-5 ", "deCodigo": "V-01",
         "ateCodigo": "V-02", "nome": "José Pereira; Maria Pereira", "estadoCivil": "casado; casada",
         "regimeBens": "comunhão parcial"},
        {"indice": 1, "imovelTipo": 2, "imovelNumero": "999", "de": 3, "ate": 4},
        {"indice": 2, "divisaTipo": 2, "viaNome": "", "de": 4, "ate": 5, "nome": "Prefeitura"},
        {"indice": 3, "imovelNumero": "812", "de": 7, "ate": 9, "nome": "outro nome"},
        {"indice": 4, "imovelTipo": 1, "nome": "João da Silva; ", "deCodigo": "M-1", "ate": 2},
        {"indice": 5, "imovelTipo": -1, "imovelNumero": "12.345", "divisaTipo": 1},
        {"indice": 6, "divisaTipo": 2, "viaNome": " Rio Claro ", "de": 8, "ate": 9},
        7
    ])"));
    const struct
    {
        // Expected keys by case: "m", type and bare number when a registration is known; "n" and
        // the name in unaccented capitals when only the name is; "p" and the index for a public
        // way; "t" and the index otherwise. Type 2 gets a "t" key even with number 999.
        const char* chave;
        // Point codes take precedence over the numeric ends and the two can mix, as in "M-1–2";
        // absent ends read as 0. Merged stretches are joined with "e", and a public way adds its
        // name or a generic one.
        const char* titulo;
        // These are the "indice" values of the rows, not array positions. The bare 7 has none, so
        // it yields -1; unlike an owner row of the wrong type, it still produces a card.
        QList<int> trechos;
        int imovelTipo;
        bool publico;
        // A named couple counts as one holder. The type 2 card expects one holder although its row
        // names nobody, hence "posseiro 1", while a nameless card of type 0 expects none.
        int quantidade;
        // Neighbour cards ask for the spouse's identity but not for a marriage certificate, unlike
        // the owners' card. Type 2 has no registration slot and a public way has no slots.
        QStringList vagas;
    } esperados[] = {
        {"m0-812",
         "V-01–V-02 e 7–9",
         {0, 3},
         0,
         false,
         1,
         {"conf:m0-812:mat | Trecho final da matrícula nº 812 (até 3 páginas)",
          "conf:m0-812:0:id | RG, RG+CPF ou CNH de José Pereira", "conf:m0-812:0:conj | Cônjuge: Maria Pereira"}},
        {"t1", "3–4", {1}, 2, false, 1, {"conf:t1:0:id | RG, RG+CPF ou CNH de posseiro 1"}},
        {"p2", "4–5 · estrada / via pública", {2}, 0, true, 0, {}},
        {"nJOAO DA SILVA",
         "M-1–2",
         {4},
         1,
         false,
         1,
         {"conf:nJOAO DA SILVA:mat | Trecho final da matrícula (até 3 páginas)",
          "conf:nJOAO DA SILVA:0:id | RG, RG+CPF ou CNH de João da Silva"}},
        {"m0-12345", "0–0", {5}, 0, false, 0, {"conf:m0-12345:mat | Trecho final da matrícula 12.345 (até 3 páginas)"}},
        {"p6", "8–9 · Rio Claro", {6}, 0, true, 0, {}},
        {"t-1", "0–0", {-1}, 0, false, 0, {"conf:t-1:mat | Trecho final da matrícula (até 3 páginas)"}},
    };
    // Stops the test when the sizes differ, since the loop uses one index for both sequences.
    ASSERT_EQ(cs.size(), std::size(esperados));
    for (size_t i = 0; i < cs.size(); ++i) {
        const auto& e = esperados[i];
        SCOPED_TRACE(e.chave);
        EXPECT_EQ(cs[i].chave, e.chave);
        EXPECT_EQ(cs[i].letra, QString(QChar(u'A' + int(i))));
        EXPECT_EQ(cs[i].titulo, e.titulo);
        EXPECT_EQ(cs[i].trechos, e.trechos);
        EXPECT_EQ(cs[i].imovelTipo, e.imovelTipo);
        EXPECT_EQ(cs[i].publico, e.publico);
        EXPECT_EQ(cs[i].quantidade, e.quantidade);
        EXPECT_EQ(vagasDe(cs[i]), e.vagas);
        EXPECT_FALSE(cs[i].dosProprietarios);
    }
    // The card keeps the number as the row wrote it; the reduced form is used only in the key. The
    // CNS is trimmed.
    EXPECT_EQ(cs[0].matricula, "nº 812");
    EXPECT_EQ(cs[0].cns, "01234-5");
    EXPECT_EQ(cs[0].vagas[0].tipo, TipoVaga::MatriculaFinal);
    // A public way keeps the holders its row names; it only gets no slots.
    EXPECT_EQ(titularesDe(cs[2].titulares), QStringList{"nome=Prefeitura"});
    EXPECT_TRUE(cs[2].titularesConhecidos);
}

TEST(CartoesDosConfrontantes, letrasDeAaZEDepoisADeNovo)
{
    QJsonArray trechos;
    // With nothing but an index, the rows share no number or name, so they stay 28 separate cards.
    for (int i = 0; i < 28; ++i)
        trechos.append(QJsonObject{{"indice", i}});
    const std::vector<Cartao> cs = cartoesDosConfrontantes(trechos);
    ASSERT_EQ(cs.size(), 28u);
    EXPECT_EQ(cs[0].letra, "A");
    EXPECT_EQ(cs[25].letra, "Z");
    // Letters restart after 26 cards, so position 26 is "A" again and 27 is "B". A letter
    // therefore does not identify a card; the key does.
    EXPECT_EQ(cs[26].letra, "A");
    EXPECT_EQ(cs[27].letra, "B");
}

TEST(ListasPosicionais, separarEJuntar)
{
    const struct
    {
        const char* texto;
        // Entries are trimmed and trailing blanks dropped, but leading and inner blanks stay:
        // "A;;C; " gives A, blank, C. Positions matter because the nth name goes with the nth CPF,
        // RG and so on.
        QStringList entradas;
    } casos[] = {
        {"", {}},           {" ; ", {}},
        {"A ; ; ", {"A"}},  {"A;;C; ", {"A", "", "C"}},
        {" ;B", {"", "B"}}, {"Ana Souza", {"Ana Souza"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(posicional(c.texto), c.entradas);
    }
    EXPECT_EQ(juntar({"A", "", "C", "", ""}), "A; ; C");
    EXPECT_EQ(juntar({"", ""}), "");
    EXPECT_EQ(juntar({}), "");
    // A round trip keeps a leading blank, so B does not slide into the first position.
    EXPECT_EQ(posicional(juntar({"", "B", "C"})), (QStringList{"", "B", "C"}));
}

TEST(TitularesDoTrecho, conjugeNaEntradaSeguinte)
{
    const struct
    {
        const char* caso;
        const char* trecho;
        // A second entry folds into the first as spouse when it has a name, both statuses denote a
        // couple, and its regime is blank or equal. In "A; B; C", all married, B is used up by A
        // and C starts anew. A folded spouse's address and status are dropped. Blank entries, an
        // address alone and values of the wrong JSON type create no holder.
        QStringList titulares;
    } casos[] = {
        {"casal do mesmo regime, o segundo sem regime",
         R"({"nome": "JOÃO; MARIA", "estadoCivil": "casado; casada", "regimeBens": "comunhão parcial"})",
         {"conjugeNome=MARIA, estadoCivil=casado, nome=JOÃO, regimeBens=comunhão parcial"}},
        {"casal com o mesmo regime escrito duas vezes",
         R"({"nome": "A; B", "estadoCivil": "casado; casada", "regimeBens": "parcial; parcial"})",
         {"conjugeNome=B, estadoCivil=casado, nome=A, regimeBens=parcial"}},
        {"casados com regimes diferentes são dois titulares",
         R"({"nome": "A; B", "estadoCivil": "casado; casada", "regimeBens": "parcial; universal"})",
         {"estadoCivil=casado, nome=A, regimeBens=parcial", "estadoCivil=casada, nome=B, regimeBens=universal"}},
        {"o terceiro casado começa outro titular",
         R"({"nome": "A; B; C", "estadoCivil": "casado; casada; casado"})",
         {"conjugeNome=B, estadoCivil=casado, nome=A", "estadoCivil=casado, nome=C"}},
        {"o segundo solteiro",
         R"({"nome": "A; B", "estadoCivil": "casado; solteiro"})",
         {"estadoCivil=casado, nome=A", "estadoCivil=solteiro, nome=B"}},
        {"o primeiro solteiro",
         R"({"nome": "A; B", "estadoCivil": "solteiro; casada"})",
         {"estadoCivil=solteiro, nome=A", "estadoCivil=casada, nome=B"}},
        {"os dados do cônjuge, sem endereço nem estado",
         R"({"nome": "A; B", "cpf": "1; 2", "rg": "3; 4", "nacionalidade": "br; pt", "profissao": "x; y",
             "estadoCivil": "casado; convivente", "endereco": "Rua A; Rua B"})",
         {"conjugeCpf=2, conjugeNacionalidade=pt, conjugeNome=B, conjugeProfissao=y, conjugeRg=4, cpf=1, "
          "endereco=Rua A, estadoCivil=casado, nacionalidade=br, nome=A, profissao=x, rg=3"}},
        {"um cônjuge sem nome é outro titular",
         R"({"nome": "A", "cpf": "1; 2", "estadoCivil": "casado; casada"})",
         {"cpf=1, estadoCivil=casado, nome=A", "cpf=2, estadoCivil=casada"}},
        {"primeiro nome vazio, CPF só do primeiro", R"({"nome": "; B", "cpf": "111"})", {"cpf=111", "nome=B"}},
        {"entradas vazias não são titulares", R"({"nome": "A; ; C", "endereco": " "})", {"nome=A", "nome=C"}},
        {"só endereço não conta titulares", R"({"endereco": "Rua A"})", {}},
        {"tipos errados", R"({"nome": 5, "cpf": ["1"]})", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(titularesDe(titularesDoTrecho(objeto(c.trecho))), c.titulares);
    }
}

TEST(Titular, nomeEConjugeDoInformadoOuDoLido)
{
    const struct
    {
        const char* caso;
        // Informed values win over read ones, but a blank informed value counts as absent and lets
        // the read one through.
        QMap<QString, QString> informados;
        QMap<QString, QString> lidos;
        const char* nome;
        // Either a couple's status or a non-blank spouse name is enough. The precedence applies
        // first: informed "solteiro" beats read "casado", giving false.
        bool temConjuge;
    } casos[] = {
        {"vazio", {}, {}, "", false},
        {"nome informado", {{"nome", " Ana "}}, {{"nome", "Outra"}}, "Ana", false},
        {"nome em branco dá o lido", {{"nome", "  "}}, {{"nome", " Ana Lida "}}, "Ana Lida", false},
        {"estado informado vence o lido", {{"estadoCivil", "solteiro"}}, {{"estadoCivil", "casado"}}, "", false},
        {"estado em branco dá o lido", {{"estadoCivil", " "}}, {{"estadoCivil", "casada"}}, "", true},
        {"nome do cônjuge lido", {{"conjugeNome", " "}}, {{"conjugeNome", "Rui"}}, "", true},
        {"nome do cônjuge em branco", {}, {{"conjugeNome", "  "}}, "", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Titular t;
        t.informados = c.informados;
        t.lidos = c.lidos;
        EXPECT_EQ(t.nome(), c.nome);
        EXPECT_EQ(t.temConjuge(), c.temConjuge);
    }
}

TEST(MontarVagas, limitaAQuantidadeEAcrescentaTitulares)
{
    Cartao donos = cartaoDosProprietarios(linhas(R"([{"titular": {"nome": "Ana"}}])"));
    donos.quantidade = 25;
    montarVagas(donos);
    // The quantity is clamped on the card itself: 25 becomes 20 for owners, and 10 for a neighbour
    // below. Holders are padded to match, giving 21 slots: one registration plus 20 identities.
    EXPECT_EQ(donos.quantidade, 20);
    EXPECT_EQ(donos.titulares.size(), 20u);
    EXPECT_EQ(donos.vagas.size(), 21u);

    // Copied by value on purpose: at(0) refers into a temporary vector that is gone once the
    // statement ends.
    Cartao vizinho = cartoesDosConfrontantes(linhas(R"([{"indice": 0, "nome": "Ana"}])")).at(0);
    vizinho.quantidade = 25;
    montarVagas(vizinho);
    EXPECT_EQ(vizinho.quantidade, 10);

    Cartao dois = cartaoDosProprietarios(linhas(R"([{"titular": {"nome": "Ana"}}])"));
    dois.quantidade = 2;
    montarVagas(dois);
    ASSERT_EQ(dois.titulares.size(), 2u);
    EXPECT_TRUE(dois.titulares[1].informados.isEmpty());
    EXPECT_EQ(dois.vagas.back().rotulo, "RG, RG+CPF ou CNH de titular 2");

    dois.quantidade = -3;
    montarVagas(dois);
    EXPECT_EQ(dois.quantidade, 0);
    EXPECT_EQ(dois.titulares.size(), 2u); // holders beyond it are kept, without slots
    EXPECT_EQ(dois.vagas.size(), 1u);
}

TEST(MontarVagas, guardaOEstadoDeCadaVagaPelaChave)
{
    // The initial slots are 0 for the registration, 1 for Ana and 2 for Bia; the indexes below
    // rely on this order.
    Cartao c = cartaoDosProprietarios(linhas(R"([{"titular": {"nome": "Ana"}}, {"titular": {"nome": "Bia"}}])"));
    c.vagas[0].arquivos = {"/m.pdf"};
    c.vagas[0].lida = true;
    c.vagas[0].impressao = "h-mat";
    c.vagas[2].arquivos = {"/bia.jpg"};
    c.vagas[2].lida = true;
    c.vagas[2].trocas = 1;
    c.vagas[2].alertas = {"foto escura"};
    // The label is derived, not state: the rebuild must replace this text while keeping the files,
    // reading flag, swap count and alerts beside it.
    c.vagas[2].rotulo = "rótulo velho";
    c.matricula = "77";

    c.titulares[1].informados["estadoCivil"] = "casada"; // Bia now has a spouse slot and a marriage slot
    c.quantidade = 3;
    montarVagas(c);
    EXPECT_EQ(vagasDe(c), (QStringList{"prop:mat | Matrícula 77 inteira (descrição + proprietários)",
                                       "prop:0:id | RG, RG+CPF ou CNH de Ana", "prop:1:id | RG, RG+CPF ou CNH de Bia",
                                       "prop:1:conj | Cônjuge de Bia", "prop:1:cas | Certidão de casamento de Bia",
                                       "prop:2:id | RG, RG+CPF ou CNH de titular 3"}));
    EXPECT_EQ(c.vagas[0].arquivos, QStringList{"/m.pdf"});
    EXPECT_TRUE(c.vagas[0].lida);
    EXPECT_EQ(c.vagas[0].impressao, "h-mat");
    EXPECT_EQ(c.vagas[2].arquivos, QStringList{"/bia.jpg"});
    EXPECT_TRUE(c.vagas[2].lida);
    EXPECT_EQ(c.vagas[2].trocas, 1);
    EXPECT_EQ(c.vagas[2].alertas, QStringList{"foto escura"});
    // The spouse slot now sits at index 3 with a new key, so it starts unread instead of
    // inheriting anything by position.
    EXPECT_FALSE(c.vagas[3].lida);

    // Bia's slots fall out with their state and come back empty.
    c.quantidade = 1;
    montarVagas(c);
    EXPECT_EQ(c.vagas.size(), 2u);
    c.quantidade = 2;
    montarVagas(c);
    // Five again: registration, Ana, and three for Bia. Her holder entry outlived the smaller
    // quantity with its "casada", so the spouse and marriage slots return, although the slot state
    // does not.
    ASSERT_EQ(c.vagas.size(), 5u);
    EXPECT_EQ(c.vagas[2].chave, "prop:1:id");
    EXPECT_FALSE(c.vagas[2].lida);
    EXPECT_TRUE(c.vagas[2].arquivos.isEmpty());
}

TEST(MontarVagas, aViaPublicaNaoTemVagasEGuardaAQuantidade)
{
    Cartao via = cartoesDosConfrontantes(linhas(R"([{"indice": 4, "divisaTipo": 2}])")).at(0);
    via.quantidade = 40;
    // A stray slot is planted to show that the rebuild clears the list even for a public way. The
    // quantity of 40 stays above the usual limit because no clamping applies here.
    via.vagas.push_back(Vaga());
    montarVagas(via);
    EXPECT_TRUE(via.vagas.empty());
    EXPECT_EQ(via.quantidade, 40);
}

TEST(Regimes, padraoPelaDataENomeNormalizado)
{
    EXPECT_EQ(regimesDeBens(),
              (QStringList{"comunhão parcial de bens", "comunhão universal de bens", "separação total de bens",
                           "separação obrigatória de bens", "participação final nos aquestos"}));
    EXPECT_EQ(regimePadrao(QDate(1977, 12, 25)), "comunhão universal de bens");
    // Two adjacent days pin the boundary: the later one already belongs to the new default. An
    // invalid date gives an empty string, not a guess.
    EXPECT_EQ(regimePadrao(QDate(1977, 12, 26)), "comunhão parcial de bens");
    EXPECT_EQ(regimePadrao(QDate(1950, 1, 1)), "comunhão universal de bens");
    EXPECT_EQ(regimePadrao(QDate()), "");
    const struct
    {
        const char* texto;
        // Matching ignores case, accepts short forms and the older spelling "aqüestos", and
        // returns the full name from the list. A bare "separação de bens" means the total one, but
        // a bare "comunhão" could be partial or universal, so it yields an empty string.
        const char* regime;
    } casos[] = {
        {"separação obrigatória", "separação obrigatória de bens"},
        {"regime legal", "separação obrigatória de bens"},
        {"SEPARAÇÃO DE BENS", "separação total de bens"},
        {"comunhão universal", "comunhão universal de bens"},
        {"Comunhão Parcial de Bens", "comunhão parcial de bens"},
        {"participação final nos aqüestos", "participação final nos aquestos"},
        {"comunhão", ""},
        {"  ", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(normalizarRegime(QString::fromUtf8(c.texto)), QString::fromUtf8(c.regime));
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
