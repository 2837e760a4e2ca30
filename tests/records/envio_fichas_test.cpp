/*
 * Follows record cards from the drawing to the host's tables and back, against a simulated
 * drawing. Cards come from fichasAtualizadas, which merges the stored cards with the host's rows,
 * or are built by hand; enviarFichas then writes their green values to owner rows, segments or the
 * identification block and returns a report. Neither of these two stores the cards, so a test
 * calls gravarFichas before a later merge can see its changes. Write counters of the simulated
 * drawing show which calls left a trace in it.
 */
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "ApoioDocumentos.h"
#include "DesenhoSimulado.h"
#include "records/FichasDesenho.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// Confirmed and accepted by the engineer: green whatever the documents say.
void conferido(Ficha& f, const QString& chave, const QString& valor)
{
    // Both inserts are needed: confirmados holds the text and aceitos just the key. A value
    // present in confirmados alone is not green unless a document backs it, as the profissao of
    // the owners' send below shows.
    f.confirmados.insert(chave, valor);
    f.aceitos.insert(chave);
}

// Reading the identifier and creating it are separate calls. imovelGuardado answers an empty text
// when there is none and must leave the drawing unwritten, while imovelDoDesenho gives the drawing
// one that later reads return.
TEST(ProjetoNoDesenho, identificadorGuardadoLidoSemGravar)
{
    DesenhoSimulado desenho;
    EXPECT_EQ(imovelGuardado(&desenho), "");
    EXPECT_EQ(desenho.gravacoesDe("zelvarProjeto"), 0);
    EXPECT_TRUE(desenho.lerDados("zelvarProjeto").isEmpty());
    const QString id = imovelDoDesenho(&desenho);
    EXPECT_EQ(imovelGuardado(&desenho), id);
    EXPECT_EQ(imovelGuardado(nullptr), "");
}

// The pointer is compared first, then the identifier. The third argument is read and written:
// while it is empty the call accepts the drawing and fills it with the identifier the drawing has
// by then.
TEST(ProjetoNoDesenho, aindaOMesmoDesenhoPeloEnderecoEPeloIdentificador)
{
    DesenhoSimulado desenho;
    DesenhoSimulado outro;
    QString imovel;
    EXPECT_TRUE(aindaODesenho(&desenho, &desenho, imovel));
    EXPECT_FALSE(aindaODesenho(&outro, &desenho, imovel));
    EXPECT_FALSE(aindaODesenho(nullptr, &desenho, imovel));
    const QString id = imovelDoDesenho(&desenho); // given after the opening: taken as its own
    EXPECT_TRUE(aindaODesenho(&desenho, &desenho, imovel));
    EXPECT_EQ(imovel, id);
    // Same pointer, different identifier: the drawing counts as another one, and the caller's text
    // keeps the identifier it had instead of adopting the new one.
    desenho.definirDados("zelvarProjeto", QJsonObject{{"imovel", "outro"}});
    EXPECT_FALSE(aindaODesenho(&desenho, &desenho, imovel));
    EXPECT_EQ(imovel, id);
    // A lost identifier is a mismatch too. The same absence passed at the top of the test because
    // the caller's text was still empty then.
    desenho.definirDados("zelvarProjeto", QJsonObject());
    EXPECT_FALSE(aindaODesenho(&desenho, &desenho, imovel));
}

// Accepted while the host held another value, a value waits for the send
// as long as the host holds what it held: the cards read again keep it.
TEST(ReleituraDasFichas, valorAceitoPeloEngenheiroEsperaOEnvio)
{
    DesenhoSimulado desenho;
    desenho.definirProprietarios(jsonArray(R"([{"titular": {"nome": "Ana", "cpf": "111", "rg": "1"}}])"));
    desenho.definirBloco(QJsonObject{{"imovel", "Fazenda do Host"}, {"ccir", "9"}});
    // This first merge builds the cards and notes what the host held, cpf 111 and nome Ana. The
    // second merge needs those notes to tell a host that stood still from one that was edited.
    FichasDoDesenho guardadas = fichasAtualizadas(&desenho);
    conferido(guardadas.proprietarios[0], "cpf", "529.982.247-25");
    conferido(guardadas.proprietarios[0], "nome", "Ana Maria");
    guardadas.proprietarios[0].titulo = "Ana Maria";
    conferido(guardadas.imovel, "denominacao", "Fazenda Conferida");
    gravarFichas(&desenho, guardadas);
    // The host changes rg from 1 to 2 and gains an owner, while cpf and nome stay as noted. The
    // two accepted values therefore survive the merge and rg follows the host.
    desenho.definirProprietarios(
        jsonArray(R"([{"titular": {"nome": "Ana", "cpf": "111", "rg": "2"}}, {"titular": {"nome": "Zé"}}])"));

    const FichasDoDesenho relidas = fichasAtualizadas(&desenho);
    ASSERT_EQ(relidas.proprietarios.size(), 2u);
    EXPECT_EQ(relidas.proprietarios[1].titulo, "Zé");
    const Ficha& ana = relidas.proprietarios[0];
    EXPECT_EQ(ana.indiceGeo, 0);
    EXPECT_EQ(ana.titulo, "Ana Maria");
    EXPECT_EQ(ana.confirmados.value("cpf"), "529.982.247-25");
    EXPECT_EQ(ana.confirmados.value("nome"), "Ana Maria");
    EXPECT_EQ(ana.confirmados.value("rg"), "2"); // not accepted: the host's
    EXPECT_EQ(ana.aceitos, (QSet<QString>{"cpf", "nome"}));
    EXPECT_EQ(relidas.imovel.confirmados.value("denominacao"), "Fazenda Conferida");
    // The block's ccir arrives on the card under the key codigoIncra.
    EXPECT_EQ(relidas.imovel.confirmados.value("codigoIncra"), "9");
    EXPECT_EQ(relidas.imovel.titulo, "Imóvel");
    // The change of rg is not listed here: that value was the host's own and had not been
    // accepted, so nothing of the engineer's was replaced.
    EXPECT_TRUE(ana.alteradosNoQuarvel.isEmpty());
    // The single write is the gravarFichas above; the two merges returned their cards without
    // storing them.
    EXPECT_EQ(desenho.gravacoesDe("zelvarDocumentos"), 1);
}

TEST(ReleituraDasFichas, tituloDadoPorDocumentoSoCedeAoNomeDoHost)
{
    DesenhoSimulado desenho;
    desenho.definirConfrontantes(jsonArray(R"([{"indice": 0, "de": 1, "ate": 2}, {"indice": 1, "nome": "Pedro"}])"));
    FichasDoDesenho f = fichasAtualizadas(&desenho);
    // Segment 0 has no name in the host, so its card starts with a title made from the segment. A
    // title set over that one stays, while on segment 1 the host's name Pedro takes the title back
    // from Outro.
    f.confrontantes[0].titulo = "Rosa Prado";
    f.confrontantes[1].titulo = "Outro";
    gravarFichas(&desenho, f);

    const FichasDoDesenho relidas = fichasAtualizadas(&desenho);
    EXPECT_EQ(relidas.confrontantes[0].titulo, QStringLiteral("Rosa Prado"));
    EXPECT_EQ(relidas.confrontantes[1].titulo, QStringLiteral("Pedro"));
}

// GoogleTest builds a new fixture object for each TEST_F, so rows, block and write counters start
// afresh in each test.
class Envio : public ComValidade
{
protected:
    DesenhoSimulado desenho;
};

// Five owner cards cover the ways a card can meet the table: a row of its own, a new person with a
// green name, an index past the end, no name at all, and a person who left. The block's warning
// comes first in the report, then the cards' warnings in list order.
TEST_F(Envio, proprietariosVerdesNasLinhasENoBlocoAvisosEmOrdem)
{
    desenho.definirProprietarios(jsonArray(R"([{"titular": {"nome": "Ana", "cpf": "111"}, "percentual": 50}])"));
    // Without a block the green denominacao has nowhere to go, which gives the report its first
    // warning.
    desenho.removerBloco();
    FichasDoDesenho f;
    f.imovel = cartao(Papel::Imovel, "Imóvel", -1);
    conferido(f.imovel, "denominacao", "Fazenda Nova");
    Ficha ana = cartao(Papel::Detentor, "Ana", 0);
    conferido(ana, "cpf", "529.982.247-25");
    ana.confirmados.insert("profissao", "agricultora"); // confirmed, not green: stays out
    // Index -1 with a green name appends a row, so Bia becomes the second one. Caio's index 7 in a
    // table of one row is handled as a new person too, and a new person needs a green name.
    Ficha bia = cartao(Papel::Detentor, "Bia", -1);
    conferido(bia, "nome", "Bia Lima");
    Ficha caio = cartao(Papel::Detentor, "Caio", 7); // beyond the table, name not green
    caio.confirmados.insert("nome", "Caio");
    Ficha dora = cartao(Papel::Detentor, "Dora", -1);
    Ficha eva = cartao(Papel::Detentor, "Eva", -1); // left the host's table: never back unseen
    conferido(eva, "nome", "Eva");
    // The flag outweighs the green name. Without it Eva would look just like Bia and be appended
    // to the table again.
    eva.foraDaTabela = true;
    f.proprietarios = {ana, bia, caio, dora, eva};

    const QString relato = enviarFichas(&desenho, f, Papel::Detentor, Regras{}, QDate::currentDate());
    EXPECT_EQ(relato, "Enviado para o Quarvel (só os dados verdes): 2 proprietário(s). Atenção: sem Bloco de "
                      "Identificação no desenho (dados do imóvel não enviados); Caio: nome ainda não está verde; "
                      "Dora: nome ainda não está verde; Eva: pessoa fora da tabela do Quarvel (não enviada)");
    // Two rows match the two owners in the report: Ana's updated in place and Bia's added. Caio,
    // Dora and Eva leave no partial row behind.
    const QJsonArray linhas = desenho.lerProprietarios();
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0].toObject().value("titular").toObject().value("cpf"), "529.982.247-25");
    EXPECT_EQ(linhas[0].toObject().value("titular").toObject().value("nome"), "Ana");
    EXPECT_FALSE(linhas[0].toObject().value("titular").toObject().contains("profissao"));
    // Green values are laid over the existing row, so what the card does not hold, such as this
    // percentage and the name Ana, stays as the host had it.
    EXPECT_EQ(linhas[0].toObject().value("percentual"), 50);
    EXPECT_EQ(linhas[1].toObject().value("titular").toObject().value("nome"), "Bia Lima");
    EXPECT_TRUE(desenho.lerConfrontantes().isEmpty());
    // Sending does not store the cards; a caller that wants them kept must call gravarFichas
    // itself.
    EXPECT_EQ(desenho.gravacoesDe("zelvarDocumentos"), 0);
}

TEST_F(Envio, blocoGravadoSemAvisosEPropriedadeVaziaNadaEscreve)
{
    desenho.definirBloco(QJsonObject{{"imovel", "Velha"}});
    FichasDoDesenho f;
    f.imovel = cartao(Papel::Imovel, "Imóvel", -1);
    conferido(f.imovel, "denominacao", "Fazenda Nova");
    EXPECT_EQ(enviarFichas(&desenho, f, Papel::Detentor, Regras{}, QDate::currentDate()),
              "Enviado para o Quarvel (só os dados verdes): 0 proprietário(s) e o imóvel no Bloco");
    EXPECT_EQ(desenho.lerBlocoDeIdentificacao().value("imovel"), "Fazenda Nova");

    // The missing block gives no warning this time, because the empty property card has nothing
    // green to send.
    desenho.removerBloco();
    EXPECT_EQ(enviarFichas(&desenho, FichasDoDesenho{}, Papel::Detentor, Regras{}, QDate::currentDate()),
              "Enviado para o Quarvel (só os dados verdes): 0 proprietário(s)");
    // A null drawing ends the send with an empty report, which tells it apart from a send that
    // found nothing to write.
    EXPECT_EQ(enviarFichas(nullptr, f, Papel::Detentor, Regras{}, QDate::currentDate()), "");
}

// A neighbour's card can update a segment but not create one, unlike an owner's card, which can
// add a row. The green property value is there to show that this send leaves the block alone.
TEST_F(Envio, confrontantesSoComTrechoEValoresVerdes)
{
    desenho.definirConfrontantes(jsonArray(R"([{"indice": 0, "nome": "Velho"}, {"indice": 1, "nome": "Outro"}])"));
    desenho.definirBloco(QJsonObject{{"imovel", "Fica"}});
    FichasDoDesenho f;
    f.imovel = cartao(Papel::Imovel, "Imóvel", -1);
    conferido(f.imovel, "denominacao", "Nunca daqui");
    Ficha pedro = cartao(Papel::Confrontante, "Pedro", 0);
    conferido(pedro, "nome", "Pedro Alves");
    // The segment exists but the name is not green, so the card is left out of both the count and
    // the warnings. Zé, with index 9 in a table of two, is passed over in the same silent way.
    Ficha semVerde = cartao(Papel::Confrontante, "Outro", 1);
    semVerde.confirmados.insert("nome", "Outro");
    Ficha semTrecho = cartao(Papel::Confrontante, "Rosa", -1);
    conferido(semTrecho, "nome", "Rosa");
    Ficha foraDoHost = cartao(Papel::Confrontante, "Zé", 9);
    conferido(foraDoHost, "nome", "Zé");
    // Index -1 would normally ask for the segment to be created, as for Rosa. The flag puts the
    // message about a person outside the table in its place.
    Ficha saiu = cartao(Papel::Confrontante, "Lia", -1);
    conferido(saiu, "nome", "Lia");
    saiu.foraDaTabela = true;
    f.confrontantes = {pedro, semVerde, semTrecho, foraDoHost, saiu};

    EXPECT_EQ(enviarFichas(&desenho, f, Papel::Confrontante, Regras{}, QDate::currentDate()),
              "Enviado para o Quarvel (só os dados verdes): 1 confrontante(s). Atenção: Rosa: crie o trecho no "
              "Inserir Confrontantes; Lia: pessoa fora da tabela do Quarvel (não enviada)");
    EXPECT_EQ(desenho.lerConfrontantes()[0].toObject().value("nome"), "Pedro Alves");
    EXPECT_EQ(desenho.lerConfrontantes()[1].toObject().value("nome"), "Outro");
    EXPECT_EQ(desenho.lerBlocoDeIdentificacao().value("imovel"), "Fica");
}

// What the host held before the send: another value under every key the
// cards write.
const char* const kLinhaAntiga = R"([{"titular": {"nome": "antigo", "cpf": "antigo", "rg": "antigo",
    "nacionalidade": "antiga", "profissao": "antiga", "filiacao": "antiga"}, "estadoCivil": "antigo",
    "regimeBens": "antigo", "endereco": "antigo", "conjuge": {"nome": "antigo", "cpf": "antigo", "rg": "antigo",
    "nacionalidade": "antiga", "profissao": "antiga"}, "percentual": 1, "condicao": 1}])";
const char* const kTrechoAntigo = R"([{"indice": 0, "nome": "antigo", "cpf": "antigo", "rg": "antigo",
    "estadoCivil": "antigo", "endereco": "antigo", "imovelNumero": "1", "cns": "1", "nacionalidade": "antiga",
    "profissao": "antiga", "regimeBens": "antigo", "imovelTipo": 0}])";
const char* const kBlocoAntigo = R"({"imovel": "antigo", "matricula": "1", "cns": "1", "municipioComarca": "antigo",
    "estado": "SP", "ccir": "1"})";

// A value the engineer confirmed, sent to the host's row, segment or block
// and read back from it: the card holds the text the engineer wrote, in the
// colour it had, whatever form the host keeps it in.
TEST_F(Envio, valorConferidoVaiAoHostEVoltaComoEstava)
{
    // The cases include texts the host may hand back in another form, such as 33,3 as 33,30 or go
    // as GO. The card must still show what was typed, so comparing with the host's text would be
    // the wrong check.
    const struct
    {
        Papel papel;
        const char* chave;
        const char* valor;
    } casos[] = {
        {Papel::Detentor, "nome", "José Antônio Ribeiro"},
        {Papel::Detentor, "cpf", "529.982.247-25"},
        {Papel::Detentor, "rg", "12.345.678-9 SSP/GO"},
        {Papel::Detentor, "nacionalidade", "brasileiro"},
        {Papel::Detentor, "profissao", "produtor rural"},
        {Papel::Detentor, "filiacao", "Rita e Luís Ribeiro"},
        {Papel::Detentor, "estadoCivil", "casado"},
        {Papel::Detentor, "regimeBens", "comunhão parcial de bens"},
        {Papel::Detentor, "endereco", "Rua A, 1, Silvânia/GO"},
        {Papel::Detentor, "conjugeNome", "Maria Ribeiro"},
        {Papel::Detentor, "conjugeCpf", "111.444.777-35"},
        {Papel::Detentor, "conjugeRg", "7.654.321 SSP/GO"},
        {Papel::Detentor, "conjugeNacionalidade", "brasileira"},
        {Papel::Detentor, "conjugeProfissao", "professora"},
        {Papel::Detentor, "percentual", "33,333"},
        {Papel::Detentor, "percentual", "33,3"},
        {Papel::Detentor, "percentual", "50"},
        {Papel::Detentor, "percentual", "12,5 %"},
        {Papel::Detentor, "percentual", "12,3456"},
        {Papel::Detentor, "condicao", "Nu-proprietário"},
        {Papel::Detentor, "condicao", "usufrutuária"},
        {Papel::Detentor, "condicao", "Co-proprietário"},
        {Papel::Confrontante, "nome", "Pedro Alves"},
        {Papel::Confrontante, "cpf", "529.982.247-25"},
        {Papel::Confrontante, "rg", "12.345.678-9 SSP/GO"},
        {Papel::Confrontante, "estadoCivil", "casado"},
        {Papel::Confrontante, "endereco", "Fazenda Vizinha, Silvânia/GO"},
        {Papel::Confrontante, "imovelNumero", "4.321"},
        {Papel::Confrontante, "cns", "02.345-6"},
        {Papel::Confrontante, "nacionalidade", "brasileiro"},
        {Papel::Confrontante, "profissao", "lavrador"},
        {Papel::Confrontante, "regimeBens", "comunhão universal"},
        {Papel::Confrontante, "donoOuPosseiro", "Posse mansa"},
        {Papel::Imovel, "denominacao", "Fazenda Boa Vista"},
        {Papel::Imovel, "matricula", "23.456"},
        {Papel::Imovel, "cns", "02.345-6"},
        {Papel::Imovel, "municipio", "Silvânia/GO"},
        {Papel::Imovel, "codigoIncra", "950.076.001.236-0"},
        {Papel::Imovel, "uf", "Goiás"},
        {Papel::Imovel, "uf", "go"},
    };
    // A fixed day keeps the evaluation independent of the date on which the test runs.
    const QDate hoje(2024, 6, 30);
    // Finds the evaluation of one key and returns it by value, since the result of avaliar lives
    // no longer than the loop. A key that avaliar does not list gives a default-built
    // AvaliacaoDado.
    const auto dado = [&hoje](const Ficha& f, const QString& chave) {
        for (const AvaliacaoDado& d : avaliar(f, Regras{}, hoje).dados) {
            if (d.chave == chave)
                return d;
        }
        return AvaliacaoDado{};
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.chave) + " " + c.valor);
        // All three tables are reset for each case, so a value read back comes from this case's
        // send and not from an earlier one. The old values differ from the ones sent, which shows
        // that each was really replaced.
        desenho.definirProprietarios(jsonArray(kLinhaAntiga));
        desenho.definirConfrontantes(jsonArray(kTrechoAntigo));
        desenho.definirBloco(QJsonDocument::fromJson(kBlocoAntigo).object());
        FichasDoDesenho f;
        f.imovel = cartao(Papel::Imovel, "Imóvel", -1);
        // The cards of the people of the rows, as the last merge left them.
        f.proprietarios = {cartao(Papel::Detentor, "antigo", 0)};
        f.confrontantes = {cartao(Papel::Confrontante, "antigo", 0)};
        // A reference into f, so the edits below reach the cards that are stored and sent. The two
        // lists must not grow while it is in use, or it would dangle.
        Ficha& ficha = c.papel == Papel::Imovel     ? f.imovel
                       : c.papel == Papel::Detentor ? f.proprietarios[0]
                                                    : f.confrontantes[0];
        if (c.papel != Papel::Imovel)
            conferido(ficha, "estadoCivil", "casado"); // the spouse's fields are asked for
        // Comes after the line that sets estadoCivil, since insert replaces the value of an
        // existing key and the case's own value has to be the last one.
        conferido(ficha, c.chave, QString::fromUtf8(c.valor));
        const AvaliacaoDado antes = dado(ficha, c.chave);
        ASSERT_EQ(antes.cor, Cor::Verde);
        // Stored before the send, because the merge afterwards starts from the cards in the
        // drawing and would otherwise know nothing of the acceptance.
        gravarFichas(&desenho, f);

        // The property has no send of its own: its block goes along with the owners' send, so only
        // the neighbour cases ask for Papel::Confrontante.
        enviarFichas(&desenho, f, c.papel == Papel::Confrontante ? Papel::Confrontante : Papel::Detentor, Regras{},
                     hoje);
        const FichasDoDesenho relidas = fichasAtualizadas(&desenho);
        const Ficha& volta = c.papel == Papel::Imovel     ? relidas.imovel
                             : c.papel == Papel::Detentor ? relidas.proprietarios.at(0)
                                                          : relidas.confrontantes.at(0);
        EXPECT_EQ(volta.confirmados.value(c.chave), QString::fromUtf8(c.valor));
        // The whole set is compared, so the acceptance of estadoCivil must survive the trip as
        // well as that of the case's key.
        EXPECT_EQ(volta.aceitos, ficha.aceitos);
        const AvaliacaoDado depois = dado(volta, c.chave);
        EXPECT_EQ(depois.cor, antes.cor);
        EXPECT_EQ(depois.motivo, antes.motivo);
    }
}

// The rules and the day come from the caller, never from the settings or
// the clock: the same cards send the deed's values under a validity of 60
// days and not under 30, whatever the settings say.
TEST_F(Envio, certidaoDe45DiasEnviadaSoSobAValidadeDada)
{
    const QDate hoje(2024, 6, 30);
    FichasDoDesenho f;
    f.imovel = cartao(Papel::Imovel, "Imóvel", -1);
    // Confirmed but not accepted: whether this value is green rests on the deed below, whose date
    // is 45 days before the day given, 16 May 2024.
    f.imovel.confirmados.insert("matricula", "23.456");
    Documento certidao = doc(TipoDoc::Matricula, {{"matricula", "23.456"}});
    certidao.data = hoje.addDays(-45);
    f.imovel.documentos.push_back(certidao);

    // The two middle cases decide the matter. With 30 given and 60 in the settings nothing goes,
    // and with 60 given and 30 in the settings the value goes.
    const struct
    {
        int validadeDada;
        int validadeNaConfiguracao;
        bool enviada;
    } casos[] = {{30, 30, false}, {30, 60, false}, {60, 30, true}, {60, 60, true}};
    for (const auto& c : casos) {
        // A fresh block for each case, otherwise the matricula sent under one validity would still
        // be there when the next case looks.
        desenho.definirBloco(QJsonObject{{"imovel", "Fazenda"}});
        validade(c.validadeNaConfiguracao);
        const QString relato = enviarFichas(&desenho, f, Papel::Detentor, Regras{c.validadeDada}, hoje);
        // With the deed out of date nothing on the card is green, so the report just drops the
        // part about the block and adds no warning.
        EXPECT_EQ(relato, c.enviada
                              ? "Enviado para o Quarvel (só os dados verdes): 0 proprietário(s) e o imóvel no Bloco"
                              : "Enviado para o Quarvel (só os dados verdes): 0 proprietário(s)")
            << c.validadeDada << " " << c.validadeNaConfiguracao;
        // A missing key reads as an undefined value, whose toString is empty, so the empty text
        // stands for a block without matricula.
        EXPECT_EQ(desenho.lerBlocoDeIdentificacao().value("matricula").toString(), c.enviada ? "23.456" : "")
            << c.validadeDada;
        EXPECT_EQ(blocoDaFicha(f.imovel, Regras{c.validadeDada}, hoje).contains("matricula"), c.enviada);
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
