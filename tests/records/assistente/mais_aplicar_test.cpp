/*
 * Checks how the readings of a deed, an identity document and a marriage certificate are merged
 * into a Cartao. JSON, from sample files or written inline, goes through leituraDoDocumento, and
 * aplicarMatricula, aplicarIdentidade or aplicarCasamento then writes the result into the card.
 * What was read goes to a holder's lidos, while what was given beforehand stays in informados.
 * Several tests apply readings one after another to the same card, so their steps depend on what
 * the earlier ones left there. The last tests run the whole chain up to analiseDoCartao and then
 * feed it malformed replies.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "ApoioDocumentos.h"
#include "records/assistente/MaisAplicar.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

using Mapa = QMap<QString, QString>;

// The name sits one level down, under "titular"; an address, in the rows built by hand below, sits
// beside that object and not inside it.
QJsonObject linhaDe(const QString& nome)
{
    return QJsonObject{{"titular", QJsonObject{{"nome", nome}}}};
}

// Goes through cartaoDosProprietarios so that the names land in informados, as given values. An
// empty list gives a card with no holders, which the tests use when every holder must come from
// the reading.
Cartao proprietarios(const QStringList& nomes)
{
    QJsonArray linhas;
    for (const QString& n : nomes)
        linhas.append(linhaDe(n));
    return cartaoDosProprietarios(linhas);
}

// Built by hand and without holders; a test that needs some adds them itself. The limits tested
// below differ by kind of card: ten holders on this one, twenty on the owners' card.
Cartao confrontante()
{
    Cartao c;
    c.chave = QStringLiteral("m0-812");
    c.trechos = {0};
    return c;
}

QJsonObject leituraDeTitulares(const QStringList& nomes)
{
    QJsonArray titulares;
    for (const QString& n : nomes)
        titulares.append(QJsonObject{{"nome", n}});
    return QJsonObject{{"titulares", titulares}};
}

// The names differ only in their last letter, so pessoas(20, "Pessoa") runs from "Pessoa A" to
// "Pessoa T". They must be distinct because holders are matched by name, and past 26 the suffix
// would no longer be a letter.
QStringList pessoas(int n, const char* prefixo)
{
    QStringList nomes;
    for (int i = 0; i < n; ++i)
        nomes << QStringLiteral("%1 %2").arg(QString::fromLatin1(prefixo), QChar(u'A' + i));
    return nomes;
}

// A holder with no name read gives an empty string instead of being skipped, so positions in the
// result match positions in the card.
QStringList nomesLidos(const Cartao& c)
{
    QStringList nomes;
    for (const Titular& t : c.titulares)
        nomes << t.lidos.value("nome");
    return nomes;
}

// ----------------------------------------------------------------------- deed

TEST(LeituraDaMatricula, aAmostraDeTresTitularesPreencheCartaoEValoresLidos)
{
    // With no holders to begin with, the three counted below can only come from the deed.
    Cartao c = proprietarios({});
    aplicarMatricula(c, leituraDoDocumento(amostra("matricula-tres-titulares.json")));

    EXPECT_EQ(c.matricula, "12.345"); // "imovelNumero" comes before "matricula"
    EXPECT_EQ(c.cns, "02.618-4");
    EXPECT_EQ(c.areaMatricula, "48,5");
    EXPECT_EQ(c.denominacao, "Fazenda Boa Esperança");
    EXPECT_EQ(c.municipio, "Rio Verde");
    EXPECT_EQ(c.dataCertidao, "2025-03-10");
    ASSERT_EQ(c.titulares.size(), 3u); // the holder named "null" is dropped with its CPF
    EXPECT_EQ(c.quantidade, 3);

    // The name and the CPFs are stored twice, once under their plain keys and once under keys
    // ending in "Matricula". An identity document applied later overwrites the plain ones, and the
    // deed's copies remain for the analysis to compare against.
    const Mapa joao = {{"nome", "João Pereira Neto"},
                       {"cpf", "529.982.247-25"},
                       {"rg", "1.234.567 SSP/GO"},
                       {"nascimento", "1951-04-02"},
                       {"filiacao", "Antônio Pereira e Luzia Pereira"},
                       {"nacionalidade", "brasileiro"},
                       {"profissao", "agricultor"},
                       {"estadoCivil", "casado"},
                       {"endereco", "Rua das Flores, 120, Rio Verde/GO"},
                       {"conjugeNome", "Joana Pereira"},
                       {"conjugeCpf", "418.237.650-17"},
                       {"condicao", "proprietário"},
                       {"percentual", "33,333"},
                       {"nomeMatricula", "João Pereira Neto"},
                       {"cpfMatricula", "529.982.247-25"},
                       {"conjugeCpfMatricula", "418.237.650-17"}};
    EXPECT_EQ(c.titulares[0].lidos, joao);
    const Mapa maria = {{"nome", "Maria das Dores Silva"},
                        {"cpf", "123.456.789-09"},
                        {"nacionalidade", "brasileira"},
                        {"profissao", "professora"},
                        {"estadoCivil", "solteira"},
                        {"percentual", "33,33 %"},
                        {"nomeMatricula", "Maria das Dores Silva"},
                        {"cpfMatricula", "123.456.789-09"}};
    EXPECT_EQ(c.titulares[1].lidos, maria); // a spouse read as "null" is no spouse
    // A percentage that arrives as text is kept as written, so "33,334" and the "33,33 %" above
    // are neither rounded nor stripped of their sign.
    EXPECT_EQ(c.titulares[2].lidos.value("percentual"), "33,334");
    EXPECT_EQ(c.titulares[2].lidos.value("cpfMatricula"), "11.222.333/0001-81");
    // Holders created by a reading have nothing given: a value read must not pass for one typed
    // in.
    for (const Titular& t : c.titulares)
        EXPECT_TRUE(t.informados.isEmpty());

    // The deed's remarks reach the card in their own order, each as an object with just a level
    // and a text.
    const QJsonArray analise = {
        QJsonObject{{"nivel", "alerta"}, {"texto", "Hipoteca registrada em R-4 sem cancelamento averbado"}},
        QJsonObject{{"nivel", "ok"}, {"texto", "Cadeia dominial completa desde a abertura da matrícula"}},
        QJsonObject{{"nivel", "info"}, {"texto", "Área da matrícula em alqueires goianos convertida para hectares"}}};
    EXPECT_EQ(c.analise, analise);
}

TEST(LeituraDaMatricula, numeroECnsSoEntramNoCartaoQueNaoTem)
{
    // Number and CNS are each filled only when the card's own is empty or blank, so "777" stays
    // and "   " is replaced. For the number, "imovelNumero" is tried first and "matricula" takes
    // over when it is blank or null: with "  " and " 99 " the card gets "99".
    struct Caso
    {
        const char* nome;
        QString matricula, cns;
        QJsonObject campos;
        QString matriculaDepois, cnsDepois;
    } casos[] = {
        {"vazio recebe imovelNumero",
         "",
         "",
         {{"imovelNumero", "12.345"}, {"matricula", "99"}, {"cns", "02.618-4"}},
         "12.345",
         "02.618-4"},
        {"imovelNumero vazio cede à matricula", " ", "", {{"imovelNumero", "  "}, {"matricula", " 99 "}}, "99", ""},
        {"imovelNumero null cede à matricula", "", "", {{"imovelNumero", QJsonValue()}, {"matricula", "99"}}, "99", ""},
        {"número como número JSON", "", "", {{"imovelNumero", 812}}, "812", ""},
        {"cartão com número guarda o seu",
         "777",
         "01.111-1",
         {{"imovelNumero", "12.345"}, {"cns", "02.618-4"}},
         "777",
         "01.111-1"},
        {"cartão em branco recebe",
         "   ",
         " ",
         {{"imovelNumero", "12.345"}, {"cns", "02.618-4"}},
         "12.345",
         "02.618-4"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Cartao c = proprietarios({});
        c.matricula = caso.matricula;
        c.cns = caso.cns;
        aplicarMatricula(c, leituraDoDocumento(QJsonObject{{"campos", caso.campos}}));
        EXPECT_EQ(c.matricula, caso.matriculaDepois);
        EXPECT_EQ(c.cns, caso.cnsDepois);
    }
}

TEST(LeituraDaMatricula, valoresLidosComoTexto)
{
    // Only lowercase "null", after trimming, means nothing; "NULL" is kept as text. Zero is a
    // value and is stored as "0", while booleans, lists, objects and blanks store nothing.
    struct Caso
    {
        QJsonValue lido;
        QString guardado; // empty: not stored
    } casos[] = {
        {33.333, "33,333"}, {50, "50"}, {0.5, "0,5"},       {12.5, "12,5"},      {1234.5, "1234,5"},
        {100, "100"},       {0, "0"},   {"  x ", "x"},      {"NULL", "NULL"},    {"null", ""},
        {" null ", ""},     {true, ""}, {QJsonValue(), ""}, {QJsonArray{1}, ""}, {QJsonObject{{"a", 1}}, ""},
        {"   ", ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(QJsonDocument(QJsonArray{caso.lido}).toJson(QJsonDocument::Compact).toStdString());
        // A new card for each value: on a shared one, a value stored by an earlier case would
        // still be there when a later case expects none.
        Cartao c = proprietarios({});
        aplicarMatricula(c, leituraDoDocumento(QJsonObject{
                                {"campos", QJsonObject{{"area", caso.lido}, {"municipio", caso.lido}}},
                                {"titulares", QJsonArray{QJsonObject{{"nome", "Ana"}, {"percentual", caso.lido}}}}}));
        ASSERT_EQ(c.titulares.size(), 1u);
        // Asked apart from the value, because value() returns an empty string both for a missing
        // key and for a key stored empty. A rejected value must leave no key at all.
        EXPECT_EQ(c.titulares[0].lidos.contains("percentual"), !caso.guardado.isEmpty());
        EXPECT_EQ(c.titulares[0].lidos.value("percentual"), caso.guardado);
        // The deed's own values by the same rule: "null" is no area and no town.
        EXPECT_EQ(c.areaMatricula, caso.guardado);
        EXPECT_EQ(c.municipio, caso.guardado);
    }
}

TEST(LeituraDaMatricula, titularesCasadosPeloNomeNormalizado)
{
    // Two ways for a read holder to find a place: the first row matches "João Pereira Neto" once
    // case and accents are ignored, and the second, which has no name, is free for the next holder
    // without a match.
    QJsonArray linhas = {linhaDe("JOAO PEREIRA NETO"), QJsonObject{{"endereco", "Sítio Ipê"}}};
    Cartao c = cartaoDosProprietarios(linhas);
    ASSERT_EQ(c.titulares.size(), 2u); // the second holder has an address but no name yet
    aplicarMatricula(c, leituraDoDocumento(amostra("matricula-tres-titulares.json")));

    // Two rows and three read holders give three, not five: João takes his own row, Maria the
    // nameless one, and only the company is appended.
    ASSERT_EQ(c.titulares.size(), 3u);
    EXPECT_EQ(nomesLidos(c),
              QStringList({"João Pereira Neto", "Maria das Dores Silva", "Agropecuária Santa Luzia Ltda"}));
    EXPECT_EQ(c.titulares[0].informados.value("nome"), "JOAO PEREIRA NETO"); // given values stay
    // Maria's reading went into this holder's lidos, and the address given for the row stays
    // beside it.
    EXPECT_EQ(c.titulares[1].informados.value("endereco"), "Sítio Ipê");

    // The same person twice: the later reading overwrites the earlier one's values.
    aplicarMatricula(c, leituraDoDocumento(QJsonObject{
                            {"titulares", QJsonArray{QJsonObject{{"nome", "joão  pereira neto"}, {"cpf", "1"}},
                                                     QJsonObject{{"nome", "JOÃO PEREIRA NETO"}, {"cpf", "2"}}}}}));
    ASSERT_EQ(c.titulares.size(), 3u);
    EXPECT_EQ(c.titulares[0].lidos.value("cpf"), "2");
    // Qt 6.4 gets some comparisons of a QString with a long UTF-8 literal wrong.
    EXPECT_EQ(c.titulares[0].lidos.value("nomeMatricula"), QStringLiteral("JOÃO PEREIRA NETO"));
}

// Two owners of one name, each with her own CPF: each of the deed's
// holders goes to the one its CPF proves, whatever their order; a third
// person of that name the table does not have is a holder of her own.
TEST(LeituraDaMatricula, homonimosPeloCpf)
{
    const QString primeira = QStringLiteral("529.982.247-25");
    const QString segunda = QStringLiteral("418.237.650-17");
    const QString terceira = QStringLiteral("111.444.777-35");
    // Rows with one and the same name, so that nothing but the CPF can tell these owners apart.
    const auto ana = [](const QString& cpf) {
        return QJsonObject{{"titular", QJsonObject{{"nome", "Ana Souza"}, {"cpf", cpf}}}};
    };
    Cartao c = cartaoDosProprietarios({ana(primeira), ana(segunda)});
    // The deed names the second owner first. Matching by name alone or by order would give her CPF
    // to the first row, so the checks below fail unless the CPF decides. The third CPF contradicts
    // both rows and therefore needs a new holder.
    aplicarMatricula(c, leituraDoDocumento(QJsonObject{
                            {"titulares", QJsonArray{QJsonObject{{"nome", "ANA SOUZA"}, {"cpf", segunda}},
                                                     QJsonObject{{"nome", "Ana Souza"}, {"cpf", primeira}},
                                                     QJsonObject{{"nome", "Ana Souza"}, {"cpf", terceira}}}}}));
    ASSERT_EQ(c.titulares.size(), 3u);
    EXPECT_EQ(c.titulares[0].lidos.value("cpfMatricula"), primeira);
    EXPECT_EQ(c.titulares[1].lidos.value("cpfMatricula"), segunda);
    EXPECT_EQ(c.titulares[2].lidos.value("cpfMatricula"), terceira);
    EXPECT_TRUE(c.titulares[2].informados.isEmpty());
}

TEST(LeituraDaMatricula, titularesAteOLimiteDoCartaoEQuantidade)
{
    const QStringList vinte = pessoas(20, "Pessoa"), dez = pessoas(10, "Pessoa"), tres = {"A", "B", "C"};
    // The count afterwards is the larger of the card's count and its number of holders, held
    // between zero and the card's limit: 2 with three holders gives 3, 5 with three stays 5, -4
    // gives 0, and 50 on a neighbour's card gives 10.
    struct Caso
    {
        const char* nome;
        bool dosProprietarios;
        QStringList doCartao;
        int quantidade;
        QStringList lidos;
        size_t titulares;
        int quantidadeDepois;
    } casos[] = {
        {"proprietários cheios: o novo é descartado", true, vinte, 20, {"Outra Pessoa", "Pessoa C"}, 20, 20},
        {"confrontante cheio: o novo é descartado", false, dez, 10, {"Outra Pessoa"}, 10, 10},
        {"confrontante recebe até dez", false, {}, 0, pessoas(12, "Outra"), 10, 10},
        {"proprietários recebem até vinte", true, {}, 0, pessoas(25, "Outra"), 20, 20},
        {"quantidade 2 e três lidos", true, {}, 2, tres, 3, 3},
        {"quantidade 5 e três lidos", true, {}, 5, tres, 3, 5},
        {"quantidade negativa e nenhum", true, {}, -4, {}, 0, 0},
        {"quantidade acima do limite", false, {}, 50, {}, 0, 10},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Cartao c = caso.dosProprietarios ? proprietarios(caso.doCartao) : confrontante();
        // The neighbour's card has no builder here, so its holders are put in directly, with their
        // names as given values, the same place the owners' rows put theirs.
        if (!caso.dosProprietarios) {
            for (const QString& n : caso.doCartao) {
                Titular t;
                t.informados.insert("nome", n);
                c.titulares.push_back(t);
            }
        }
        // Set after the holders are in place, so that the case's count replaces whatever the card
        // had from being built.
        c.quantidade = caso.quantidade;
        aplicarMatricula(c, leituraDoDocumento(leituraDeTitulares(caso.lidos)));
        EXPECT_EQ(c.titulares.size(), caso.titulares);
        EXPECT_EQ(c.quantidade, caso.quantidadeDepois);
        // A full card turns away new people but still takes readings of those it has: "Outra
        // Pessoa" is dropped, and "Pessoa C", read after it, must still reach the third holder.
        if (caso.dosProprietarios && caso.doCartao == vinte) {
            EXPECT_EQ(c.titulares[2].lidos.value("nome"), "Pessoa C");
        }
    }
}

TEST(LeituraDaMatricula, analiseLimitadaETrocadaSoPorListaNaoVazia)
{
    // Ten more than a card keeps. The first thirty stay, so the last one is "item 29", counting
    // from zero.
    QJsonArray quarenta;
    for (int i = 0; i < 40; ++i)
        quarenta.append(QJsonObject{{"nivel", "ok"}, {"texto", QStringLiteral("item %1").arg(i)}});
    Cartao c = proprietarios({});
    aplicarMatricula(c, leituraDoDocumento(QJsonObject{{"analise", quarenta}}));
    ASSERT_EQ(c.analise.size(), 30);
    EXPECT_EQ(c.analise.last().toObject().value("texto").toString(), "item 29");

    // Longer than the 300 characters a remark may have. The same reading also checks that levels
    // are trimmed and lowercased, that an unknown or missing level becomes "info", and that
    // elements which are not objects are left out.
    const QString longo = QString(500, QLatin1Char('x'));
    aplicarMatricula(
        c, leituraDoDocumento(QJsonObject{{"analise", QJsonArray{QJsonObject{{"nivel", " ALERTA "}, {"texto", longo}},
                                                                 QJsonObject{{"nivel", "grave"}, {"texto", " y "}},
                                                                 QJsonObject{{"texto", "z"}}, "texto solto", 7}}}));
    const QJsonArray esperada = {QJsonObject{{"nivel", "alerta"}, {"texto", QString(300, QLatin1Char('x'))}},
                                 QJsonObject{{"nivel", "info"}, {"texto", "y"}},
                                 QJsonObject{{"nivel", "info"}, {"texto", "z"}}};
    EXPECT_EQ(c.analise, esperada);

    // A text cut at 300 never keeps half of a character outside the basic plane.
    aplicarMatricula(
        c, leituraDoDocumento(
               QJsonObject{{"analise", QJsonArray{QJsonObject{{"texto", QString(299, 'a') + QStringLiteral("😀b")}}}}}));
    // The emoji takes two UTF-16 units, the 300th and the 301st. Cutting at exactly 300 would
    // leave its first half alone, so the cut steps back to 299.
    EXPECT_EQ(c.analise[0].toObject().value("texto").toString(), QString(299, 'a'));

    // The card still has the one remark of the step before, so a reading that wrongly cleared the
    // list would show as a size of zero.
    aplicarMatricula(c, leituraDoDocumento(QJsonObject{{"analise", QJsonArray()}}));
    aplicarMatricula(c, leituraDoDocumento(QJsonObject{{"analise", "nada"}}));
    aplicarMatricula(c, leituraDoDocumento(QJsonObject{}));
    EXPECT_EQ(c.analise.size(), 1); // absent, empty or not a list: kept

    aplicarMatricula(
        c, leituraDoDocumento(QJsonObject{{"analise", QJsonArray{QJsonObject{{"nivel", "ok"}, {"texto", "  "}}}}}));
    EXPECT_TRUE(c.analise.isEmpty()); // a list of empty texts empties it
}

TEST(LeituraDaMatricula, dataDaCertidaoSoComoTexto)
{
    Cartao c = proprietarios({});
    // A date already on the card makes both failures visible: an unusable date must neither
    // replace it nor clear it.
    c.dataCertidao = QStringLiteral("2024-01-02");
    aplicarMatricula(c, leituraDoDocumento(QJsonObject{{"data", 20250310}}));
    EXPECT_EQ(c.dataCertidao, "2024-01-02");
    aplicarMatricula(c, leituraDoDocumento(QJsonObject{{"data", "  "}}));
    EXPECT_EQ(c.dataCertidao, "2024-01-02");
    // A usable date does replace the one the card has, unlike the number and the CNS, which keep
    // the card's own.
    aplicarMatricula(c, leituraDoDocumento(QJsonObject{{"data", " 2025-03-10 "}}));
    EXPECT_EQ(c.dataCertidao, "2025-03-10");
    // A date not written "yyyy-MM-dd" is no date the card can keep.
    aplicarMatricula(c, leituraDoDocumento(QJsonObject{{"data", "10/04/2025"}}));
    EXPECT_EQ(c.dataCertidao, "2025-03-10");
}

// ------------------------------------------------------------------- identity

TEST(LeituraDaIdentidade, doTitularEDoConjuge)
{
    Cartao c = proprietarios({"João Pereira Neto"});
    aplicarIdentidade(c, 0, false, leituraDoDocumento(amostra("rg.json")));
    // The same reader serves both people; the flag sends the values to the keys starting with
    // "conjuge". Without it, the spouse's document would overwrite the holder's own name and CPF.
    aplicarIdentidade(c, 0, true, leituraDoDocumento(amostra("rg-conjuge.json")));
    // The holder's CPF is in bare digits and the spouse's has dots and a dash: values are stored
    // as they come, with no common format imposed.
    const Mapa esperado = {{"nome", "JOÃO PEREIRA NETO"},
                           {"cpf", "52998224725"},
                           {"rg", "1234567"},
                           {"nascimento", "1951-04-02"},
                           {"filiacao", "ANTONIO PEREIRA E LUZIA PEREIRA"},
                           {"conjugeNome", "Joana Pereira"},
                           {"conjugeCpf", "418.237.650-17"},
                           {"conjugeRg", "7.654.321 SSP/GO"},
                           {"conjugeNascimento", "1954-09-30"},
                           {"conjugeFiliacao", "Sebastião Alves e Rita Alves"}};
    EXPECT_EQ(c.titulares[0].lidos, esperado);
}

TEST(LeituraDaIdentidade, posicaoDoTitular)
{
    const QJsonObject leitura{{"campos", QJsonObject{{"nome", "Ana"}, {"cpf", "null"}, {"rg", 123}}}};
    Cartao c = proprietarios({"Pedro"});
    // Position 3 on a card with one holder makes the list grow to four. Positions 1 and 2 are
    // created empty, so the reading lands on the holder it was meant for.
    aplicarIdentidade(c, 3, false, leituraDoDocumento(leitura));
    ASSERT_EQ(c.titulares.size(), 4u);
    EXPECT_TRUE(c.titulares[1].lidos.isEmpty());
    EXPECT_TRUE(c.titulares[2].lidos.isEmpty());
    EXPECT_EQ(c.titulares[3].lidos, (Mapa{{"nome", "Ana"}, {"rg", "123"}}));

    // Since a position past the end makes the list grow, it needs bounds: a negative one has no
    // place, and a million would create that many holders. Both are ignored and the size stays 4.
    aplicarIdentidade(c, -1, false, leituraDoDocumento(leitura));
    aplicarIdentidade(c, 1000000, false, leituraDoDocumento(leitura)); // no slot has such a holder
    EXPECT_EQ(c.titulares.size(), 4u);
}

// ------------------------------------------------------------------- marriage

TEST(LeituraDoCasamento, amostrasDeCertidao)
{
    // When the certificate states no regime, the wedding date decides and "regimeOrigem" records
    // which it was: 25 December 1977 gives "comunhão universal de bens", the day after gives
    // "comunhão parcial de bens". A given regime stops both keys from being written. A given
    // marital status or spouse's name likewise keeps the read one out of lidos.
    struct Caso
    {
        const char* arquivo;
        Mapa informados;
        Mapa lidos;
    } casos[] = {
        {"casamento-com-regime.json",
         {{"nome", "João Pereira"}},
         {{"dataCasamento", "1975-06-14"},
          {"regimeBens", "comunhão universal de bens"},
          {"regimeOrigem", "certidão"},
          {"pactoAntenupcial", "não"},
          {"filiacao", "Antônio Pereira e Luzia Pereira"}, // João Pereira Neto is the holder
          {"conjugeNome", "Joana Pereira"},                // Joana Pereira is not
          {"conjugeFiliacao", "Sebastião Alves e Rita Alves"},
          {"estadoCivil", "casado"}}},
        {"casamento-sem-regime-1977-12-25.json",
         {{"nome", "João Pereira Neto"}, {"estadoCivil", "casado"}},
         {{"dataCasamento", "1977-12-25"},
          {"regimeBens", "comunhão universal de bens"},
          {"regimeOrigem", "data"},
          {"filiacao", "Antônio Pereira e Luzia Pereira"},
          {"conjugeNome", "Joana Alves"},
          {"conjugeFiliacao", "Sebastião Alves e Rita Alves"}}},
        {"casamento-sem-regime-1977-12-26.json",
         {{"nome", "João Pereira Neto"}, {"estadoCivil", "casado"}},
         {{"dataCasamento", "1977-12-26"},
          {"regimeBens", "comunhão parcial de bens"},
          {"regimeOrigem", "data"},
          {"conjugeNome", "Joana Alves"},
          {"conjugeFiliacao", "Sebastião Alves e Rita Alves"}}},
        {"casamento-sem-regime-1977-12-26.json", // a given regime is not overridden by a date
         {{"nome", "João Pereira Neto"}, {"regimeBens", "separação total de bens"}, {"conjugeNome", "Joana"}},
         {{"dataCasamento", "1977-12-26"},
          {"conjugeFiliacao", "Sebastião Alves e Rita Alves"},
          {"estadoCivil", "casado"}}},
        {"casamento-com-pacto.json",
         {{"nome", "João Pereira Neto"}, {"estadoCivil", "casado"}},
         {{"dataCasamento", "1990-03-17"},
          {"regimeBens", "separação total de bens"},
          {"regimeOrigem", "certidão"},
          {"pactoAntenupcial", "sim"},
          {"filiacao", "Antônio Pereira e Luzia Pereira"},
          {"conjugeNome", "Joana Pereira"},
          {"conjugeFiliacao", "Sebastião Alves e Rita Alves"}}},
        {"casamento-sem-pacto.json",
         {{"nome", "João Pereira Neto"}, {"estadoCivil", "casado"}},
         {{"dataCasamento", "1998-08-22"},
          {"regimeBens", "comunhão parcial de bens"},
          {"regimeOrigem", "certidão"},
          {"pactoAntenupcial", "não"},
          {"conjugeNome", "Joana Pereira"}}},
        {"casamento-averbacoes.json",
         {{"nome", "João Pereira Neto"}, {"estadoCivil", "casado"}},
         {{"dataCasamento", "2003-05-10"},
          {"regimeBens", "comunhão parcial de bens"},
          {"regimeOrigem", "certidão"},
          {"conjugeNome", "Joana Pereira"},
          {"conjugeFiliacao", "Sebastião Alves e Rita Alves"},
          {"averbacoesCasamento", "Averbação de 14/02/2011: a cônjuge voltou a usar o nome de solteira, Joana Alves"}}},
        {"casamento-com-regime.json", // a holder without a name: every entry is the spouse
         {{"endereco", "Sítio Ipê"}},
         {{"dataCasamento", "1975-06-14"},
          {"regimeBens", "comunhão universal de bens"},
          {"regimeOrigem", "certidão"},
          {"pactoAntenupcial", "não"},
          {"conjugeNome", "João Pereira Neto"},
          {"conjugeFiliacao", "Sebastião Alves e Rita Alves"},
          {"estadoCivil", "casado"}}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.arquivo);
        Cartao c = proprietarios({});
        Titular t;
        t.informados = caso.informados;
        // The holder under test is second, behind an empty one, so a reading written to the wrong
        // position is caught by the last check of the loop.
        c.titulares = {Titular(), t};
        aplicarCasamento(c, 1, leituraDoDocumento(amostra(caso.arquivo)));
        // Compares the whole map, so a key that should not have been written fails the case just
        // as a missing one does.
        EXPECT_EQ(c.titulares[1].lidos, caso.lidos);
        // Applying a certificate must leave the given values as they were, even where it says
        // something else.
        EXPECT_EQ(c.titulares[1].informados, caso.informados);
        EXPECT_TRUE(c.titulares[0].lidos.isEmpty());
    }
}

TEST(LeituraDoCasamento, pactoAntenupcial)
{
    // Case does not matter, and words of denial are weighed before those of assent: "Não há"
    // contains "há" and still reads "não", while "Há pacto" reads "sim".
    struct Caso
    {
        const char* texto;
        const char* lido; // nullptr: nothing stored
    } casos[] = {
        {"SIM", "sim"},
        {"Sim, lavrado em 02/03/1990", "sim"},
        {"SEM PACTO ANTENUPCIAL", "não"},
        {"Não há", "não"},
        {"Inexistente", "não"},
        {"Há pacto", "sim"},
        {"Com pacto", "sim"},
        {"S/N", "sim"},     // none of the words: the first letter decides
        {"Lavrado", "não"}, // likewise
        {"", nullptr},
        {"   ", nullptr},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.texto);
        Cartao c = proprietarios({"Ana"});
        aplicarCasamento(c, 0,
                         leituraDoDocumento(QJsonObject{
                             {"campos", QJsonObject{{"pactoAntenupcial", QString::fromUtf8(caso.texto)}}}}));
        // Blank text says nothing about a pact, so the key must be absent; storing "não" would
        // claim something the certificate does not say.
        if (caso.lido)
            EXPECT_EQ(c.titulares[0].lidos.value("pactoAntenupcial"), QString::fromUtf8(caso.lido));
        else
            EXPECT_FALSE(c.titulares[0].lidos.contains("pactoAntenupcial"));
    }
}

TEST(LeituraDoCasamento, estadoCivilENomeDoConjugeSoQuandoFaltam)
{
    Cartao c = proprietarios({"Ana"});
    // Even an empty reading marks the holder as married, because a marriage certificate was
    // applied to a holder whose marital status was unknown.
    aplicarCasamento(c, 0, leituraDoDocumento(QJsonObject{}));
    EXPECT_EQ(c.titulares[0].lidos, (Mapa{{"estadoCivil", "casado"}})); // nothing else read

    Titular solteiro;
    // Both values are given and differ from what the certificate would bring. Given values win, so
    // neither key may appear in lidos.
    solteiro.informados = {{"nome", "Rui"}, {"estadoCivil", "solteiro"}, {"conjugeNome", "Lia"}};
    c.titulares = {solteiro};
    aplicarCasamento(c, 0, leituraDoDocumento(amostra("casamento-sem-pacto.json")));
    EXPECT_FALSE(c.titulares[0].lidos.contains("estadoCivil"));
    EXPECT_FALSE(c.titulares[0].lidos.contains("conjugeNome"));

    // The bounds work as for the identity document: position 4 makes a card of one holder grow to
    // five, and a negative position changes nothing.
    aplicarCasamento(c, 4, leituraDoDocumento(QJsonObject{}));
    EXPECT_EQ(c.titulares.size(), 5u);
    aplicarCasamento(c, -2, leituraDoDocumento(QJsonObject{}));
    EXPECT_EQ(c.titulares.size(), 5u);
}

// ------------------------------------------------------------------- analysis

const QDate kHoje(2025, 4, 9);

TEST(AnaliseDoCartao, amostrasDeMatriculaIdentidadeECasamento)
{
    Cartao c = cartaoDosProprietarios(QJsonArray{QJsonObject{{"titular", QJsonObject{{"nome", "João Pereira Neto"}}}}});
    // The deed goes first: it brings the card from one holder to three before montarVagas runs,
    // and it leaves the copies of name and CPF that the later documents are compared with.
    aplicarMatricula(c, leituraDoDocumento(amostra("matricula-tres-titulares.json")));
    montarVagas(c);
    marcarMatriculaLida(c);
    // This overwrites João's plain CPF with the document's, which gives the analysis two separate
    // sources to compare.
    aplicarIdentidade(c, 0, false, leituraDoDocumento(amostra("rg.json")));
    aplicarCasamento(c, 0, leituraDoDocumento(amostra("casamento-com-pacto.json")));

    // The deed's own remarks come first, then the certificate's age, then the remarks on each
    // holder in card order. João's CPF has dots in the deed and none in the document and still
    // counts as equal, so punctuation plays no part in the comparison.
    EXPECT_EQ(textosDaAnalise(analiseDoCartao(c, kHoje)),
              QStringList({"alerta: Hipoteca registrada em R-4 sem cancelamento averbado",
                           "ok: Cadeia dominial completa desde a abertura da matrícula",
                           "info: Área da matrícula em alqueires goianos convertida para hectares",
                           "ok: Certidão emitida em 10/03/2025 (30 dias)",
                           "ok: CPF de João Pereira Neto na matrícula = CPF do documento",
                           "ok: CPF de Joana Pereira na matrícula = CPF do documento",
                           "info: João Pereira Neto: há pacto antenupcial — peça a certidão do registro do pacto",
                           "ok: CPF de Maria das Dores Silva na matrícula = CPF do documento",
                           "ok: CNPJ de Agropecuária Santa Luzia Ltda na matrícula = CNPJ do documento"}));
}

// ------------------------------------------------------------------ bad input

TEST(LeiturasMalFormadas, nadaMudaENadaQuebra)
{
    // The damage goes deeper from one reply to the next: whole sections of the wrong type, then
    // lists of things that are not persons, then proper fields with mistyped values, and last a
    // holder whose name is a list, which must take its CPF down with it.
    const QJsonObject ruins[] = {
        QJsonObject{{"campos", "texto"}, {"titulares", "x"}, {"analise", 3}, {"data", QJsonValue()}},
        QJsonObject{{"campos", QJsonArray{1, 2}}, {"titulares", QJsonArray{1, "a", QJsonValue(), QJsonArray()}}},
        QJsonObject{{"campos", QJsonObject{{"imovelNumero", true},
                                           {"cns", QJsonArray()},
                                           {"area", QJsonObject()},
                                           {"nome", QJsonValue()},
                                           {"cpf", false},
                                           {"regimeBens", 7},
                                           {"conjuges", QJsonArray{"Ana", 3, QJsonObject{{"nome", 1.5}}}},
                                           {"pactoAntenupcial", QJsonArray()},
                                           {"averbacoes", QJsonValue()}}}},
        QJsonObject{{"titulares", QJsonArray{QJsonObject{{"nome", QJsonArray{"A"}}, {"cpf", "1"}}}}},
    };
    Cartao c = proprietarios({"Ana"});
    // The card starts with values of its own, so the test notices a bad reply that erases
    // something as well as one that adds something.
    c.matricula = QStringLiteral("1");
    c.titulares[0].lidos.insert("estadoCivil", "solteira");
    c.titulares[0].lidos.insert("conjugeNome", "Rui");
    // The replies run one after another on the same card, so a trace left by any of them is still
    // there for the checks after the loop.
    for (const QJsonObject& leitura : ruins) {
        aplicarMatricula(c, leituraDoDocumento(leitura));
        aplicarIdentidade(c, 0, false, leituraDoDocumento(leitura));
        aplicarIdentidade(c, 0, true, leituraDoDocumento(leitura));
    }
    EXPECT_EQ(c.matricula, "1");
    EXPECT_TRUE(c.cns.isEmpty());
    EXPECT_TRUE(c.areaMatricula.isEmpty());
    EXPECT_TRUE(c.analise.isEmpty());
    // No bad entry may count as a person: the card still has Ana alone, and its count agrees with
    // its list.
    EXPECT_EQ(c.quantidade, 1);
    ASSERT_EQ(c.titulares.size(), 1u);
    EXPECT_EQ(c.titulares[0].lidos, (Mapa{{"estadoCivil", "solteira"}, {"conjugeNome", "Rui"}}));

    // The marital status was read earlier, not given, and it still keeps "casado" out: what is
    // already in lidos counts as known too. The number 7 names no regime, so neither the regime
    // nor its origin is stored.
    aplicarCasamento(c, 0, leituraDoDocumento(ruins[2]));
    // The entry whose name is a number reads it as text: a spouse, whose name is already known.
    EXPECT_EQ(c.titulares[0].lidos, (Mapa{{"estadoCivil", "solteira"}, {"conjugeNome", "Rui"}}));
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
