/*
 * Checks both directions between the host's JSON rows and the record cards. fichaDoDetentor,
 * fichaDoConfrontante and fichaDoBloco turn an object into a Ficha whose values sit in
 * confirmados, and detentorDaFicha, confrontanteDaFicha and blocoDaFicha turn a card back into
 * host keys. A value goes back when it is green, which takes its key in aceitos as well as a value
 * in confirmados. Owner rows are written over the row they came from, so foreign keys survive,
 * while stretches and the property block start from an empty object. One test runs the full circle
 * through DesenhoSimulado, and two tables cover district and state names.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>
#include <limits>

#include "ApoioDocumentos.h"
#include "DesenhoSimulado.h"
#include "records/FichasDesenho.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// Text that does not parse, or whose root is not an object, gives an empty object and no error, so
// a typo in a literal shows up as missing keys in the test that uses it.
QJsonObject json(const char* texto)
{
    return QJsonDocument::fromJson(texto).object();
}

// The engineer confirmed and accepted the value: it is green.
void aceitar(Ficha& f, const QString& chave, const QString& valor)
{
    // Both containers are needed: a value in confirmados alone stays yellow and is not written
    // back. insert replaces the value under an existing key, so a test may call this again on the
    // same card to change it.
    f.confirmados.insert(chave, valor);
    f.aceitos.insert(chave);
}

TEST(CartaoDoHost, linhaDeProprietarioViraValoresConfirmados)
{
    // The row mixes in what must leave no trace on the card: an empty profession, a number as the
    // spouse's rg, the spouse's filiacao, and the keys tipo and idDoHost. The name is padded to
    // show that it is trimmed.
    const Ficha f = fichaDoDetentor(json(R"({
        "titular": {"nome": " Ana Souza ", "cpf": "529.982.247-25", "rg": "12.345.678-9 SSP/SP",
                    "nacionalidade": "brasileira", "profissao": "", "filiacao": "Rita e Luís", "tipo": 1},
        "estadoCivil": "casada", "regimeBens": "comunhão parcial", "endereco": "Rua A, 1",
        "conjuge": {"nome": "Bruno Souza", "cpf": "111.444.777-35", "rg": 7, "filiacao": "x"},
        "percentual": 50, "condicao": 1, "idDoHost": 9})"),
                                    3);
    EXPECT_EQ(f.papel, Papel::Detentor);
    EXPECT_EQ(f.indiceGeo, 3);
    EXPECT_EQ(f.titulo, "Ana Souza");
    // Compared as a whole map, so an extra key fails as surely as a missing one. Spouse values get
    // the prefix conjuge, the number 50 becomes "50,00" and condition code 1 becomes its name.
    const QMap<QString, QString> esperado = {{"nome", "Ana Souza"},
                                             {"cpf", "529.982.247-25"},
                                             {"rg", "12.345.678-9 SSP/SP"},
                                             {"nacionalidade", "brasileira"},
                                             {"filiacao", "Rita e Luís"},
                                             {"estadoCivil", "casada"},
                                             {"regimeBens", "comunhão parcial"},
                                             {"endereco", "Rua A, 1"},
                                             {"conjugeNome", "Bruno Souza"},
                                             {"conjugeCpf", "111.444.777-35"},
                                             {"percentual", "50,00"},
                                             {"condicao", "Nu-proprietário"}};
    EXPECT_EQ(f.confirmados, esperado);
    EXPECT_TRUE(f.documentos.empty());
    // Host values arrive confirmed but not accepted, so a fresh card has nothing green and writing
    // it straight back changes none of them.
    EXPECT_TRUE(f.aceitos.isEmpty());
}

TEST(CartaoDoHost, participacaoECondicaoDaLinha)
{
    // The share must be a JSON number above zero: 0, -5 and the string "50" confirm nothing. It is
    // shown with at least two decimals, so 12.5 gives "12,50" while 12.3456 keeps all four. The
    // condition, in contrast, is confirmed for every row: a missing code, 7 and the fractional 1.5
    // all fall back to "Proprietário".
    const struct
    {
        const char* linha;
        const char* percentual; // null: not confirmed
        const char* condicao;
    } casos[] = {
        {R"({"percentual": 50})", "50,00", "Proprietário"},
        {R"({"percentual": 33.333, "condicao": 2})", "33,333", "Usufrutuário"}, // as stored, not cut to two
        {R"({"percentual": 12.5})", "12,50", "Proprietário"},
        {R"({"percentual": 12.3456})", "12,3456", "Proprietário"}, // every decimal, not two
        {R"({"percentual": 0, "condicao": 7})", nullptr, "Proprietário"},
        {R"({"percentual": -5, "condicao": 1})", nullptr, "Nu-proprietário"},
        {R"({"percentual": "50", "condicao": 1.5})", nullptr, "Proprietário"},
        {R"({})", nullptr, "Proprietário"},
    };
    for (const auto& c : casos) {
        const Ficha f = fichaDoDetentor(json(c.linha), 0);
        // Presence is checked apart from the value because value() gives an empty string for a
        // missing key, which would look the same as a key confirmed empty.
        EXPECT_EQ(f.confirmados.contains("percentual"), c.percentual != nullptr) << c.linha;
        if (c.percentual) {
            EXPECT_EQ(f.confirmados.value("percentual"), QString::fromUtf8(c.percentual)) << c.linha;
        }
        EXPECT_EQ(f.confirmados.value("condicao"), QString::fromUtf8(c.condicao)) << c.linha;
    }
    // Without a holder object the card has no title and only the spouse's values.
    const Ficha semTitular = fichaDoDetentor(json(R"({"conjuge": {"nome": "Bruno"}})"), 1);
    EXPECT_EQ(semTitular.titulo, "");
    EXPECT_EQ(semTitular.confirmados.value("conjugeNome"), "Bruno");
    EXPECT_FALSE(semTitular.confirmados.contains("nome"));
}

// The host hands its rows over in memory, where a number may be NaN or
// infinite: such an index or vertex is no number at all.
TEST(CartaoDoHost, numeroNaoFinitoDoHostNaoEhNumero)
{
    const double naoFinitos[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity()};
    for (const double n : naoFinitos) {
        // Built directly, since JSON text has no way to write NaN or infinity. The card must equal
        // one from a row without these keys: index -1, both vertices 0, and a title number of -1 +
        // 1 = 0.
        const Ficha f = fichaDoConfrontante(QJsonObject{{"indice", n}, {"de", n}, {"ate", n}, {"imovelTipo", n}});
        EXPECT_EQ(f.indiceGeo, -1) << n;
        EXPECT_EQ(f.titulo, "Trecho 0 (V0 a V0)") << n;
        EXPECT_FALSE(f.confirmados.contains("donoOuPosseiro")) << n;
    }
}

TEST(CartaoDoHost, trechoDeConfrontanteEBlocoDeIdentificacao)
{
    // Without a name the title is made from the stretch. indiceGeo counts from zero and the title
    // from one, so index 2 reads "Trecho 3". That sum must not be done in 32 bits: the largest
    // int, 2147483647, has to give 2147483648 below.
    const Ficha semNome = fichaDoConfrontante(json(R"({"indice": 2, "de": 5, "ate": 8, "imovelTipo": 2})"));
    EXPECT_EQ(semNome.papel, Papel::Confrontante);
    EXPECT_EQ(semNome.indiceGeo, 2);
    EXPECT_EQ(semNome.titulo, "Trecho 3 (V5 a V8)");
    EXPECT_EQ(semNome.confirmados, (QMap<QString, QString>{{"donoOuPosseiro", "Posseiro"}}));

    // The host's number is taken as it comes, however large.
    EXPECT_EQ(fichaDoConfrontante(json(R"({"indice": 2147483647})")).titulo, "Trecho 2147483648 (V0 a V0)");

    // Several holders travel as one string with semicolons, and the card keeps it whole. A name
    // replaces the stretch in the title, and a row without indice gets -1.
    const Ficha dois =
        fichaDoConfrontante(json(R"({"nome": "João Lima; Maria Lima", "cpf": "529.982.247-25; 111.444.777-35",
        "imovelNumero": "4.321", "cns": "12.345-6", "conjugeNome": "x", "imovelTipo": 1, "divisaTipo": 0})"));
    EXPECT_EQ(dois.indiceGeo, -1);
    EXPECT_EQ(dois.titulo, "João Lima; Maria Lima");
    EXPECT_EQ(dois.confirmados.value("nome"), "João Lima; Maria Lima");
    EXPECT_EQ(dois.confirmados.value("cpf"), "529.982.247-25; 111.444.777-35");
    // A stretch card takes no spouse from the row, and imovelTipo 1 confirms nothing, whereas 2
    // gave "Posseiro" above.
    EXPECT_FALSE(dois.confirmados.contains("conjugeNome"));
    EXPECT_FALSE(dois.confirmados.contains("donoOuPosseiro"));
    // Two holders with valid numbers: to check, not wrong.
    const Avaliacao a = avaliar(dois, Regras{}, QDate(2024, 6, 30));
    for (const AvaliacaoDado& d : a.dados) {
        if (d.chave == "cpf") {
            EXPECT_EQ(d.cor, Cor::Amarelo);
        }
    }

    // The block's keys change name on the card: imovel becomes denominacao, ccir becomes
    // codigoIncra and estado becomes uf. The municipality keeps its "/SP" here; comarcaDoBloco is
    // what cuts it off. areaTotal has no place in the map.
    const Ficha imovel = fichaDoBloco(json(R"({"imovel": "Fazenda Boa Vista", "matricula": "1.234", "cns": "12.345-6",
        "municipioComarca": "Itu/SP", "estado": "SP", "ccir": "950.076.001.236-0", "areaTotal": "12,5 ha"})"));
    EXPECT_EQ(imovel.papel, Papel::Imovel);
    EXPECT_EQ(imovel.titulo, "Imóvel");
    EXPECT_EQ(imovel.indiceGeo, -1);
    const QMap<QString, QString> esperado = {{"denominacao", "Fazenda Boa Vista"},
                                             {"matricula", "1.234"},
                                             {"cns", "12.345-6"},
                                             {"municipio", "Itu/SP"},
                                             {"uf", "SP"},
                                             {"codigoIncra", "950.076.001.236-0"}};
    EXPECT_EQ(imovel.confirmados, esperado);
}

TEST(LinhaParaOHost, soOsVerdesMudamALinhaEOResteFicaComoEstava)
{
    const QJsonObject linha = json(R"({"titular": {"nome": "Ana Souza", "cpf": "529.982.247-25", "chaveDoHost": 4},
        "conjuge": {"nome": "Bruno"}, "estadoCivil": "casada", "percentual": 50, "condicao": 0, "tipo": 0,
        "ordem": [1, 2], "observacao": "da prefeitura"})");
    Ficha f = fichaDoDetentor(linha, 0);
    // The card holds the share as the text "50,00", but as it is not accepted the row must keep
    // its own number 50.
    QJsonObject volta = detentorDaFicha(f, linha, Regras{}, QDate::currentDate());
    EXPECT_EQ(volta, linha); // nothing green, nothing changes

    aceitar(f, "nome", "Ana Souza Lima");
    f.confirmados.insert("cpf", "111.444.777-35"); // typed, not checked: yellow
    volta = detentorDaFicha(f, linha, Regras{}, QDate::currentDate());
    QJsonObject esperada = linha;
    // toObject() returns a copy, so the changed holder has to be inserted back into the expected
    // row. Everything else comes from the original, including chaveDoHost inside the holder.
    QJsonObject titular = linha.value("titular").toObject();
    titular.insert("nome", "Ana Souza Lima");
    esperada.insert("titular", titular);
    EXPECT_EQ(volta, esperada);

    // titular, conjuge and tipo are written even when the row lacks them. The row above already
    // had all three, which is why it came back equal.
    const QJsonObject vazia = detentorDaFicha(Ficha{}, QJsonObject{}, Regras{}, QDate::currentDate());
    EXPECT_EQ(vazia, json(R"({"titular": {}, "conjuge": {}, "tipo": 0})"));
}

TEST(LinhaParaOHost, participacaoCondicaoETipoVerdes)
{
    // Each row starts with code 9, so a match proves that the code was written. Case and gender do
    // not matter, and "Co-proprietário" must give 0 although, like "Nu-proprietário", it has a
    // prefix before the same word.
    const struct
    {
        const char* condicao;
        int codigo;
    } condicoes[] = {{"usufrutuária", 2}, {"Nu-proprietário", 1}, {"Co-proprietário", 0}, {"Proprietário", 0}};
    for (const auto& c : condicoes) {
        Ficha f;
        aceitar(f, "condicao", QString::fromUtf8(c.condicao));
        EXPECT_EQ(detentorDaFicha(f, json(R"({"condicao": 9})"), Regras{}, QDate::currentDate()).value("condicao"),
                  QJsonValue(c.codigo))
            << c.condicao;
    }

    Ficha f;
    aceitar(f, "percentual", "33,33");
    EXPECT_EQ(detentorDaFicha(f, json(R"({"percentual": 50})"), Regras{}, QDate::currentDate()).value("percentual"),
              QJsonValue(33.33));
    // The key is still in aceitos from the call above, so the new text is accepted too. It holds
    // no number, and the row's 50 stays.
    f.confirmados.insert("percentual", "metade");
    EXPECT_EQ(detentorDaFicha(f, json(R"({"percentual": 50})"), Regras{}, QDate::currentDate()).value("percentual"),
              QJsonValue(50));

    // The key cpf also carries a company's number. It sets tipo to 1 when the row has no tipo, but
    // a tipo sent by the host wins, even when it is 0.
    Ficha empresa;
    aceitar(empresa, "cpf", "11.222.333/0001-81");
    EXPECT_EQ(detentorDaFicha(empresa, {}, Regras{}, QDate::currentDate()).value("tipo"), QJsonValue(1));
    EXPECT_EQ(detentorDaFicha(empresa, json(R"({"tipo": 0})"), Regras{}, QDate::currentDate()).value("tipo"),
              QJsonValue(0));
    EXPECT_EQ(detentorDaFicha(empresa, {}, Regras{}, QDate::currentDate()).value("titular").toObject().value("cpf"),
              "11.222.333/0001-81");

    Ficha casado;
    aceitar(casado, "estadoCivil", "Casado");
    aceitar(casado, "conjugeNome", "Rita");
    aceitar(casado, "conjugeNacionalidade", "brasileira");
    // Spouse values lose their prefix and are merged into the row's conjuge object, so the
    // filiacao already there must survive.
    const QJsonObject linha =
        detentorDaFicha(casado, json(R"({"conjuge": {"filiacao": "mantida"}})"), Regras{}, QDate::currentDate());
    EXPECT_EQ(linha.value("estadoCivil"), "Casado");
    EXPECT_EQ(linha.value("conjuge").toObject(),
              json(R"({"nome": "Rita", "nacionalidade": "brasileira", "filiacao": "mantida"})"));
}

TEST(LinhaParaOHost, trechoLevaSoOsVerdesEOTipoDePessoa)
{
    Ficha f;
    f.papel = Papel::Confrontante;
    f.confirmados.insert("cpf", "529.982.247-25"); // yellow: never sent
    EXPECT_EQ(confrontanteDaFicha(f, Regras{}, QDate::currentDate()), QJsonObject());

    aceitar(f, "cpf", "529.982.247-25");
    aceitar(f, "nome", "João Lima");
    aceitar(f, "donoOuPosseiro", "Dono registral");
    // tipoPessoa is derived from the green number, 0 for a CPF. The comparison is exact, so it
    // also shows that "Dono registral" writes no imovelTipo, while "Posseiro" below writes 2.
    EXPECT_EQ(confrontanteDaFicha(f, Regras{}, QDate::currentDate()),
              json(R"({"cpf": "529.982.247-25", "nome": "João Lima", "tipoPessoa": 0})"));

    aceitar(f, "donoOuPosseiro", "Posseiro");
    aceitar(f, "cpf", "11.222.333/0001-81; 529.982.247-25"); // the first holder is a company
    const QJsonObject trecho = confrontanteDaFicha(f, Regras{}, QDate::currentDate());
    EXPECT_EQ(trecho.value("imovelTipo"), QJsonValue(2));
    EXPECT_EQ(trecho.value("tipoPessoa"), QJsonValue(1));
    EXPECT_FALSE(trecho.contains("donoOuPosseiro"));
}

TEST(LinhaParaOHost, blocoComOEstadoEmDuasLetras)
{
    // A state counts as a two-letter code or as its full name, whatever the case and outer spaces.
    // The pairs Mato Grosso and Mato Grosso do Sul, Pará and Paraná guard against matching by
    // prefix. "SÃ" has two letters but is no code, and a name inside a longer text is not picked
    // out.
    const struct
    {
        const char* uf;
        const char* estado; // null: left out
    } casos[] = {
        {"sp", "SP"},          {" São Paulo ", "SP"}, {"SÃO PAULO", "SP"}, {"Mato Grosso do Sul", "MS"},
        {"mato grosso", "MT"}, {"Pará", "PA"},        {"Paraná", "PR"},    {"Distrito Federal", "DF"},
        {"SÃ", nullptr},       {"XX", nullptr},       {"Paulo", nullptr},  {"Estado de São Paulo", nullptr},
    };
    for (const auto& c : casos) {
        Ficha f;
        f.papel = Papel::Imovel;
        aceitar(f, "uf", QString::fromUtf8(c.uf));
        const QJsonObject bloco = blocoDaFicha(f, Regras{}, QDate::currentDate());
        EXPECT_EQ(bloco.contains("estado"), c.estado != nullptr) << c.uf;
        if (c.estado) {
            EXPECT_EQ(bloco.value("estado").toString(), c.estado) << c.uf;
        }
    }

    Ficha imovel = fichaDoBloco(json(R"({"imovel": "Fazenda", "matricula": "1.234", "areaTotal": "3 ha"})"));
    EXPECT_EQ(blocoDaFicha(imovel, Regras{}, QDate::currentDate()), QJsonObject()); // nothing green
    // Both values are already in confirmados from the block, so marking their keys is enough. The
    // three below are new to the card and need aceitar to set both containers.
    imovel.aceitos = {"denominacao", "matricula"};
    aceitar(imovel, "municipio", "Itu");
    aceitar(imovel, "codigoIncra", "950.076.001.236-0");
    aceitar(imovel, "cns", "12.345-6");
    EXPECT_EQ(blocoDaFicha(imovel, Regras{}, QDate::currentDate()),
              json(R"({"imovel": "Fazenda", "matricula": "1.234", "cns": "12.345-6",
        "municipioComarca": "Itu", "ccir": "950.076.001.236-0"})"));
}

// Through the stand-in host: its rows become cards, the engineer checks one
// value, and the rows written back keep every key the host sent.
TEST(LinhaParaOHost, idaEVoltaPelaTabelaDoHostGuardaTodasAsChaves)
{
    DesenhoSimulado desenho;
    const QJsonArray linhas = {
        json(R"({"titular": {"nome": "Ana Souza", "cpf": "529.982.247-25", "idPessoa": "p1"}, "percentual": 50,
                 "condicao": 0, "tipo": 0, "cor": "#ff0000"})"),
        json(R"({"titular": {"nome": "Bruno Dias"}, "conjuge": {"nome": "Rita"}, "estadoCivil": "casado",
                 "percentual": 50, "linhaDoHost": 2})"),
    };
    desenho.definirProprietarios(linhas);
    FichasDoDesenho fichas = fichasAtualizadas(&desenho);
    // Stops the test here on a wrong size, because the next line indexes the second card.
    ASSERT_EQ(fichas.proprietarios.size(), 2u);
    aceitar(fichas.proprietarios[1], "nome", "Bruno Dias Filho");

    // Starts from the rows as the host holds them, so the array has its full length and keys
    // unknown to the cards, such as idPessoa and linhaDoHost, are there to pass through. indiceGeo
    // is the row's position, which puts each card back over its own row.
    QJsonArray novas = desenho.lerProprietarios();
    for (const Ficha& f : fichas.proprietarios)
        novas[f.indiceGeo] = detentorDaFicha(f, novas.at(f.indiceGeo).toObject(), Regras{}, QDate::currentDate());
    desenho.gravarProprietarios(novas);

    const QJsonArray lidas = desenho.lerProprietarios();
    ASSERT_EQ(lidas.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const QJsonObject antes = linhas.at(i).toObject();
        const QJsonObject depois = lidas.at(i).toObject();
        // Goes over the keys sent, not those read back, because writing may add some: the first
        // row has no conjuge and the second no tipo.
        for (const QString& k : antes.keys()) {
            EXPECT_TRUE(depois.contains(k)) << k.toStdString();
            // These two are checked here for presence alone; the holder objects are compared after
            // the loop.
            if (k != "titular" && k != "tipo") {
                EXPECT_EQ(depois.value(k), antes.value(k)) << k.toStdString();
            }
        }
    }
    EXPECT_EQ(lidas.at(0).toObject().value("titular").toObject(), linhas.at(0).toObject().value("titular").toObject());
    const QJsonObject titular = lidas.at(1).toObject().value("titular").toObject();
    EXPECT_EQ(titular.value("nome"), "Bruno Dias Filho");
}

TEST(CartaoDoHost, comarcaEOMunicipioSemAUfDoBloco)
{
    // The state may follow a slash, a spaced dash or a bare hyphen. A hyphen inside the name must
    // stay: "Embu-Guaçu-SP" loses just its last part, and "Pau-d'Arco" nothing, since no state
    // code follows. "/GO", a number and a missing key all give an empty string.
    const struct
    {
        const char* bloco;
        const char* comarca;
    } casos[] = {
        {R"({"municipioComarca": "Silvânia/GO"})", "Silvânia"},
        {R"({"municipioComarca": " São José dos Campos - SP "})", "São José dos Campos"},
        {R"({"municipioComarca": "Goiânia / GO - Brasil"})", "Goiânia"},
        {R"({"municipioComarca": "Anápolis"})", "Anápolis"},
        {R"({"municipioComarca": "Itu-SP"})", "Itu"},
        {R"({"municipioComarca": "Embu-Guaçu/SP"})", "Embu-Guaçu"},
        {R"({"municipioComarca": "Embu-Guaçu - SP"})", "Embu-Guaçu"},
        {R"({"municipioComarca": "Embu-Guaçu-SP"})", "Embu-Guaçu"},
        {R"({"municipioComarca": "Pau-d'Arco"})", "Pau-d'Arco"},
        {R"({"municipioComarca": "/GO"})", ""},
        {R"({"municipioComarca": 52})", ""},
        {R"({})", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(comarcaDoBloco(json(c.bloco)), QString::fromUtf8(c.comarca)) << c.bloco;
}

TEST(CartaoDoHost, siglaDoEstadoPeloCodigoOuPeloNomeEmQualquerGrafia)
{
    // The same reading of states that the block test sees through blocoDaFicha, here called
    // directly, with an empty string as the answer for no match. Doubled inner spaces are
    // accepted, but part of a name, or a name with its code appended, is not.
    const struct
    {
        const char* valor;
        const char* sigla;
    } casos[] = {
        {"SC", "SC"},
        {" sc ", "SC"},
        {"Santa Catarina", "SC"},
        {"SÃO PAULO", "SP"},
        {"são  paulo", "SP"},
        {"Mato Grosso do Sul", "MS"},
        {"Mato Grosso", "MT"},
        {"Pará", "PA"},
        {"Paraná", "PR"},
        {"Distrito Federal", "DF"},
        {"Santa", ""},
        {"Sa", ""},
        {"XX", ""},
        {"S", ""},
        {"", ""},
        {"Santa Catarina - SC", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(siglaDaUf(QString::fromUtf8(c.valor)), QString::fromLatin1(c.sigla)) << c.valor;
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
