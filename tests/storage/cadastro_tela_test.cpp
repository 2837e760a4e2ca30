/*
 * Checks the text, rows and record changes behind the registry screen by calling its functions
 * directly, with no window opened. Most tests build a new four-person Cadastro with familia(),
 * adjust it, and compare whole rendered strings or whole records, so a change in wording, order or
 * punctuation fails here. People, spouses and property holders refer to each other by id, and many
 * cases include an id that matches nobody. The reference day is passed in as kHoje, which keeps
 * the written dates such as 10/06/2025 independent of the day the tests run. The save tests
 * compare against a copy taken beforehand to show what a refused or unrelated save leaves alone.
 */
#include <gtest/gtest.h>

#include "ApoioImprimirRecusa.h"
#include "ApoioPessoaDoCadastro.h"
#include "storage/CadastroTela.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;
using namespace ApoioCadastro;
// Passed into the info functions and also written out literally in their expected HTML, so a
// change here must be made in those strings too.
const QString kAlerta = QStringLiteral("#a65300");

// Leaves origem, conferido and usos at their defaults; tests that need them set them afterwards.
// Without a certidao argument the date is invalid, which the screen shows as a dash.
ImovelCad imovel(const QString& id, int tipo, const Valores& dados, const QStringList& titulares = {},
                 const QDate& certidao = QDate())
{
    ImovelCad i;
    i.id = id;
    i.tipo = tipo;
    i.dados = dados;
    i.titulares = titulares;
    i.certidao = certidao;
    return i;
}

// The project id is derived from the name, so uses with different names belong to different
// projects. The fixed date is what appears as 04/03/2025 in the expected texts.
UsoCadastro uso(const QString& nome, const QString& papel, const QString& trecho = QString())
{
    UsoCadastro u;
    u.projeto = QStringLiteral("proj-") + nome;
    u.nome = nome;
    u.papel = papel;
    u.trecho = trecho;
    u.data = QDate(2025, 3, 4);
    return u;
}

// Keeps the visible cells and drops id, segundo and amarelo, so a test that cares about those has
// to check them on the rows themselves.
std::vector<QStringList> celulas(const std::vector<LinhaCadastro>& linhas)
{
    std::vector<QStringList> c;
    for (const LinhaCadastro& l : linhas)
        c.push_back(l.celulas);
    return c;
}

// Keeps the row order, so comparing the result checks both which records are listed and in what
// sequence.
QStringList idsDe(const std::vector<LinhaCadastro>& linhas)
{
    QStringList ids;
    for (const LinhaCadastro& l : linhas)
        ids << l.id;
    return ids;
}

// Ana married to Bruno, Carla with a link to someone deleted, Davi without CPF.
Cadastro familia()
{
    Cadastro c;
    // The last argument is the spouse's id. A marriage is held on both records, here a to b and b
    // to a, and the save tests rely on both sides being present.
    c.pessoas.push_back(
        pessoa("a", {{"nome", "Ana Souza"}, {"cpf", "111.444.777-35"}, {"estadoCivil", "casada"}}, kHoje, "b"));
    c.pessoas.push_back(pessoa("b", {{"nome", "Bruno Souza"}, {"cpf", "529.982.247-25"}}, kHoje, "a"));
    // No person has the id "sumiu", so this link dangles. It must show as no spouse, yet stay
    // stored when other people are saved.
    c.pessoas.push_back(pessoa("c", {{"nome", "Carla Lima"}, {"cpf", "390.533.447-05"}}, kHoje, "sumiu"));
    c.pessoas.push_back(pessoa("d", {{"nome", "Davi Rocha"}}, kHoje));
    // Set by position, so Ana has to remain the first person. She alone gets uses, which gives 2
    // in her Projetos cell and 0 in the others.
    c.pessoas[0].usos = {uso("Fazenda Boa Vista", "proprietário"), uso("Sítio Novo", "confrontante", "M-3–M-4")};
    return c;
}

TEST(TextosDoCadastro, origemEData)
{
    // The comparison is exact: an empty origin and the upper-case "IA" both fall back to "do
    // desenho" instead of matching "ia".
    const std::pair<const char*, const char*> origens[] = {{"ia", "lido com IA"},
                                                           {"manual", "digitado aqui"},
                                                           {"desenho", "do desenho"},
                                                           {"", "do desenho"},
                                                           {"IA", "do desenho"}};
    for (const auto& [origem, texto] : origens)
        EXPECT_EQ(origemTxt(origem), texto) << origem;
    EXPECT_EQ(dataBr(QDate(2024, 2, 29)), "29/02/2024");
    // An invalid date gives a dash, not an empty string; the list cells and info texts below
    // depend on that.
    EXPECT_EQ(dataBr(QDate()), "\u2014");
}

TEST(TextosDoCadastro, camposDoFormularioNaOrdemDaJanela)
{
    // Key and label are joined as "key=label", so one comparison covers the keys, the labels and
    // their order. These locals hide the helper functions of the same names inside this test.
    QStringList pessoa, imovel;
    for (const CampoDaTela& c : kCamposPessoaTela)
        pessoa << c.chave + '=' + c.rotulo;
    for (const CampoDaTela& c : kCamposImovelTela)
        imovel << c.chave + '=' + c.rotulo;
    EXPECT_EQ(pessoa, (QStringList{"nome=Nome", "cpf=CPF/CNPJ", "rg=RG e órgão emissor", "nascimento=Nascimento",
                                   "filiacao=Filiação", "nacionalidade=Nacionalidade", "profissao=Profissão",
                                   "estadoCivil=Estado civil", "regimeBens=Regime de bens", "endereco=Endereço"}));
    EXPECT_EQ(imovel, (QStringList{"numero=Número (matrícula/transcrição)", "cns=CNS do cartório", "cartorio=Cartório",
                                   "denominacao=Denominação", "municipio=Município", "uf=UF", "area=Área (ha)",
                                   "ccir=CCIR", "nirf=NIRF (ITR)", "car=CAR"}));
}

TEST(ListaDoCadastro, abasContamPessoasImoveisEPares)
{
    Cadastro c = familia();
    c.imoveis.push_back(imovel("i1", 0, {{"numero", "1"}}));
    EXPECT_EQ(textosDasAbas(c, 2), (QStringList{"Pessoas (4)", "Imóveis (1)", "Duplicados (2)"}));
    // Without a count the title has no parentheses at all, while the other two tabs still take
    // theirs from the records.
    EXPECT_EQ(textosDasAbas(c, std::nullopt), (QStringList{"Pessoas (4)", "Imóveis (1)", "Duplicados"}));
    EXPECT_EQ(colunasDaAba(AbaPessoas),
              (QStringList{"Nome", "CPF", "Estado civil", "Cônjuge", "Projetos", "Conferido"}));
    EXPECT_EQ(colunasDaAba(AbaImoveis),
              (QStringList{"Imóvel", "Cartório / CNS", "Titulares", "Certidão", "Município"}));
    EXPECT_EQ(colunasDaAba(AbaDuplicados), (QStringList{"Pessoa", "Duplicado de", "CPF", "Evidência"}));
}

TEST(ListaDoCadastro, pessoasComConjugeProjetosEConferencia)
{
    // A search of two spaces counts as no search, so all four people are listed. Carla's dangling
    // link gives the same dash as Davi's missing spouse, and a missing CPF reads "sem CPF" while a
    // missing marital status stays blank.
    EXPECT_EQ(celulas(linhasDaAba(familia(), AbaPessoas, "  ", {}, kHoje)),
              (std::vector<QStringList>{
                  {"Ana Souza", "111.444.777-35", "casada", "Bruno Souza", "2", "10/06/2025"},
                  {"Bruno Souza", "529.982.247-25", "", "Ana Souza", "0", "10/06/2025"},
                  {"Carla Lima", "390.533.447-05", "", "\u2014", "0", "10/06/2025"},
                  {"Davi Rocha", "sem CPF", "", "\u2014", "0", "10/06/2025"},
              }));
}

// The people's rows found through the table of identifiers made with them
// (a window just opened) are the rows found through the index: a spouse
// repeated under one id is the first of the id, one deleted names nobody.
TEST(ListaDoCadastro, pessoasSemOIndiceComoPeloIndice)
{
    Cadastro c = familia();
    // A second record under the id "b", at position 4. Ana's spouse must still resolve to the
    // first one, at position 1.
    c.pessoas.push_back(pessoa("b", {{"nome", "Bruno Outro"}}, kHoje, "a"));
    // The false argument turns the index off; the next line leaves it at its default, which uses
    // it. Both read the same Cadastro, so any difference between them comes from the lookup.
    const LinhasSemBusca semIndice(c, AbaPessoas, kHoje, false);
    const LinhasSemBusca peloIndice(c, AbaPessoas, kHoje);
    EXPECT_FALSE(semIndice.porIndice());
    // Fatal on purpose, because the loop below asks for a row at each position in pessoas.
    ASSERT_EQ(semIndice.quantas(), c.pessoas.size());
    for (size_t k = 0; k < c.pessoas.size(); ++k) {
        EXPECT_EQ(semIndice.linha(k).celulas, peloIndice.linha(k).celulas) << k;
        EXPECT_EQ(semIndice.linha(k).amarelo, peloIndice.linha(k).amarelo) << k;
    }
    // Column 3 is Cônjuge. The value is checked by itself because two lookups that were wrong in
    // the same way would still agree in the loop.
    EXPECT_EQ(semIndice.linha(0).celulas.value(3), "Bruno Souza");
    // Covers a unique id, a repeated one, one that matches nobody and an empty one; the two
    // lookups have to agree on the misses as well as on the hits.
    for (const QString& id : QStringList{"a", "b", "d", "sumiu", ""})
        EXPECT_EQ(semIndice.posicaoDe(id), peloIndice.posicaoDe(id)) << id.toStdString();
    EXPECT_EQ(semIndice.posicaoDe("b"), 1);
}

TEST(ListaDoCadastro, conferenciaDeMaisDeUmAnoOuSemCpfFicaAmarela)
{
    // Yellow has two separate causes: a check older than 365 days or never made, and a missing
    // CPF. The first also adds "confira" to the cell, the second only colours the row. From
    // 10/06/2025, 365 days back is 10/06/2024 and still valid; 366 days back is 09/06/2024 and is
    // not.
    const struct
    {
        const char* caso;
        QDate conferido;
        const char* cpf;
        const char* celula;
        bool amarelo;
    } casos[] = {
        {"conferida há exatamente 365 dias ainda vale", kHoje.addDays(-365), "111.444.777-35", "10/06/2024", false},
        {"conferida há 366 dias pede conferência", kHoje.addDays(-366), "111.444.777-35", "09/06/2024 \u00B7 confira",
         true},
        {"nunca conferida pede conferência", QDate(), "111.444.777-35", "\u2014 \u00B7 confira", true},
        {"conferida hoje sem CPF fica amarela sem pedir", kHoje, "", "10/06/2025", true},
    };
    for (const auto& k : casos) {
        Cadastro c;
        c.pessoas.push_back(pessoa("p", {{"nome", "Ana"}, {"cpf", k.cpf}}, k.conferido));
        const std::vector<LinhaCadastro> linhas = linhasDaAba(c, AbaPessoas, "", {}, kHoje);
        // Stops the test before linhas[0] is read if the row is missing.
        ASSERT_EQ(linhas.size(), 1u) << k.caso;
        // Conferido is the last column of the people's tab, so last() reads the date cell.
        EXPECT_EQ(linhas[0].celulas.last(), k.celula) << k.caso;
        EXPECT_EQ(linhas[0].amarelo, k.amarelo) << k.caso;
    }
}

TEST(ListaDoCadastro, imoveisPorTipoComDenominacaoCartorioETitulares)
{
    Cadastro c = familia();
    // Types 0, 1 and 2 give the prefixes Matrícula, Transcrição and Posse, and the unknown type 7
    // falls back to Matrícula. The registry office's name wins over its CNS, which shows only when
    // the name is absent, as in i2. The holder "ninguém" matches no person and is skipped without
    // leaving a stray comma. "<Boa>" stays unescaped here, unlike in the info texts.
    c.imoveis = {
        imovel("i1", 0,
               {{"numero", "12.345"},
                {"denominacao", "Fazenda <Boa>"},
                {"cartorio", "1º CRI"},
                {"cns", "02.547-8"},
                {"municipio", "Itu"}},
               {"a", "ninguém", "b"}, QDate(2025, 1, 2)),
        imovel("i2", 1, {{"numero", "77"}, {"cns", "02.547-8"}}),
        imovel("i3", 2, {{"numero", "posse 3"}}),
        imovel("i4", 7, {{"numero", "9"}}),
    };
    EXPECT_EQ(celulas(linhasDaAba(c, AbaImoveis, "", {}, kHoje)),
              (std::vector<QStringList>{
                  {"Matrícula 12.345 \u00B7 Fazenda <Boa>", "1º CRI", "Ana Souza, Bruno Souza", "02/01/2025", "Itu"},
                  {"Transcrição 77", "02.547-8", "", "\u2014", ""},
                  {"Posse posse 3", "", "", "\u2014", ""},
                  {"Matrícula 9", "", "", "\u2014", ""},
              }));
    EXPECT_EQ(idsDe(linhasDaAba(c, AbaImoveis, "", {}, kHoje)), (QStringList{"i1", "i2", "i3", "i4"}));
}

TEST(ListaDoCadastro, duplicadosIgnoramABuscaEIdsQueNaoExistem)
{
    // The pair with "sumiu" is dropped because one side has no record. The search for "Carla"
    // would exclude Ana and Davi if it applied to this tab, but their row remains.
    const ParesDuplicados pares = {{"a", "d"}, {"a", "sumiu"}, {"c", "b"}};
    const std::vector<LinhaCadastro> linhas = linhasDaAba(familia(), AbaDuplicados, "Carla", pares, kHoje);
    EXPECT_EQ(celulas(linhas), (std::vector<QStringList>{
                                   {"Ana Souza", "Davi Rocha", "111.444.777-35 / sem CPF", "nada em comum"},
                                   {"Carla Lima", "Bruno Souza", "390.533.447-05 / 529.982.247-25", "duas pessoas"},
                               }));
    ASSERT_EQ(linhas.size(), 2u);
    // The row keeps the order of its pair, {"c", "b"}: id is the first person and segundo the one
    // it is compared with.
    EXPECT_EQ(linhas[1].id, "c");
    EXPECT_EQ(linhas[1].segundo, "b");
}

TEST(ListaDoCadastro, buscaSoDeImoveisDeixaPessoasVaziaEAoContrario)
{
    Cadastro c = familia();
    // Ana holds this property, yet searching for its name must not bring her into the people's
    // tab: each of the two tabs is searched by its own records.
    c.imoveis.push_back(imovel("i1", 0, {{"numero", "12.345"}, {"denominacao", "Fazenda Jatobá"}}, {"a"}));
    EXPECT_TRUE(linhasDaAba(c, AbaPessoas, "Jatobá", {}, kHoje).empty());
    EXPECT_EQ(idsDe(linhasDaAba(c, AbaImoveis, "Jatobá", {}, kHoje)), QStringList{"i1"});
    EXPECT_EQ(idsDe(linhasDaAba(c, AbaPessoas, "Carla", {}, kHoje)), QStringList{"c"});
    EXPECT_TRUE(linhasDaAba(c, AbaImoveis, "Carla", {}, kHoje).empty());
}

TEST(ListaDoCadastro, buscaMostraNoMaximoQuinhentosAchados)
{
    Cadastro c;
    // All 620 people match the search, so the 500 rows below come from the limit and not from the
    // matching. With an empty search the same registry lists all 620.
    for (int k = 0; k < 620; ++k)
        c.pessoas.push_back(pessoa(QString::number(k), {{"nome", "Maria Aparecida"}}));
    EXPECT_EQ(linhasDaAba(c, AbaPessoas, "Maria", {}, kHoje).size(), 500u);
    EXPECT_EQ(linhasDaAba(c, AbaPessoas, "", {}, kHoje).size(), 620u);
}

TEST(InfoDoCadastro, pessoaComUsosEscapadosEQuebrasDeLinha)
{
    // Copied out of a temporary Cadastro, so the person can be changed and used after that
    // registry is gone.
    PessoaCad p = familia().pessoas[0];
    p.origem = "ia";
    // An empty project name is replaced by "projeto sem denominação no Bloco", and the role keeps
    // its own parentheses inside the added ones.
    p.usos.push_back(uso("", "confrontante (cônjuge)"));
    p.usos.push_back(uso("Sítio <b>Alto</b> & Cia", "proprietário"));
    // Markup in a project name is escaped, "<b>" becoming "&lt;b&gt;" and "&" becoming "&amp;",
    // while the tags the function writes remain tags. The stretch M-3–M-4 goes between name and
    // role, and nothing is left in its place when it is empty.
    EXPECT_EQ(infoDaPessoa(p, kHoje, kAlerta),
              "<b>Conferido:</b> 10/06/2025 (lido com IA)<br><b>Aparece em:</b><br>"
              "04/03/2025 \u2014 Fazenda Boa Vista (proprietário)<br>"
              "04/03/2025 \u2014 Sítio Novo M-3\u2013M-4 (confrontante)<br>"
              "04/03/2025 \u2014 projeto sem denominação no Bloco (confrontante (cônjuge))<br>"
              "04/03/2025 \u2014 Sítio &lt;b&gt;Alto&lt;/b&gt; &amp; Cia (proprietário)");
}

TEST(InfoDoCadastro, pessoaSemUsosEConferidaHaMaisDeUmAno)
{
    const PessoaCad velha = pessoa("p", {{"nome", "Ana"}}, kHoje.addDays(-366));
    EXPECT_EQ(infoDaPessoa(velha, kHoje, kAlerta),
              "<b>Conferido:</b> 09/06/2024 (do desenho) <span style='color:#a65300'>\u2014 mais de 1 ano: confira "
              "estado civil e endereço</span><br><b>Aparece em:</b><br>\u2014");
    // The boundary matches the yellow mark in the list: at 365 days there is no warning, and at
    // 366, as above, there is.
    EXPECT_FALSE(infoDaPessoa(pessoa("p", {}, kHoje.addDays(-365)), kHoje, kAlerta).contains("mais de 1 ano"));
}

TEST(InfoDoCadastro, certidaoVenceDepoisDaValidadeConfigurada)
{
    Cadastro c = familia();
    // Angle brackets in a holder's name, to show that names are escaped in the property's text
    // too.
    c.pessoas[1].dados["nome"] = "Bruno <Souza>";
    // The validity passed below is 45 days. A certificate exactly 45 days old is still good, one
    // of 46 days gets the warning, and a missing one shows a dash with no warning.
    const struct
    {
        const char* caso;
        QDate certidao;
        bool alerta;
    } casos[] = {
        {"na validade", kHoje.addDays(-45), false},
        {"um dia depois", kHoje.addDays(-46), true},
        {"sem certidão", QDate(), false},
    };
    for (const auto& k : casos) {
        ImovelCad i = imovel("i", 0, {{"numero", "1"}}, {"a", "b", "sumiu"}, k.certidao);
        i.conferido = kHoje;
        i.origem = "manual";
        // Two uses in two different projects, which the text reports as a count of 2 without
        // naming them.
        i.usos = {uso("X", "proprietário"), uso("Y", "proprietário")};
        const QString aviso = QStringLiteral(" <span style='color:#a65300'>\u2014 mais de 45 dias: o cartório pode "
                                             "pedir uma nova</span>");
        EXPECT_EQ(infoDoImovel(c, i, kHoje, 45, kAlerta),
                  "<b>Titulares:</b> Ana Souza, Bruno &lt;Souza&gt;<br><b>Certidão:</b> " + dataBr(k.certidao)
                      + (k.alerta ? aviso : QString())
                      + "<br><b>Conferido:</b> 10/06/2025 (digitado aqui)<br><b>Projetos:</b> 2")
            << k.caso;
    }
    // When no holder can be found, the line shows a dash instead of ending empty.
    EXPECT_TRUE(infoDoImovel(c, imovel("i", 0, {}, {"sumiu"}), kHoje, 30, kAlerta)
                    .startsWith("<b>Titulares:</b> \u2014<br><b>Certidão:</b> \u2014<br>"));
}

TEST(ConjugeNoCadastro, opcoesSemAPropriaPessoa)
{
    // Text and id are compared together. The first option has an empty id and means no spouse,
    // Carla is left out of her own list, and Davi, having no CPF, gets no separator after his
    // name.
    std::vector<QStringList> opcoes;
    for (const OpcaoDeConjuge& o : opcoesDeConjuge(familia(), "c"))
        opcoes.push_back({o.texto, o.id});
    EXPECT_EQ(opcoes, (std::vector<QStringList>{{"(sem cônjuge)", ""},
                                                {"Ana Souza \u00B7 111.444.777-35", "a"},
                                                {"Bruno Souza \u00B7 529.982.247-25", "b"},
                                                {"Davi Rocha", "d"}}));
}

// A pick finds its person and both of its options through the index, at
// the very positions of the options of everyone: a spouse link to nobody or
// to the person itself leaves "(sem cônjuge)", an id held twice names its
// first record.
TEST(ConjugeNoCadastro, pessoaEscolhidaNasOpcoesDeTodos)
{
    Cadastro c = familia();
    c.pessoas.push_back(pessoa("e", {{"nome", "Eva Lima"}}, kHoje, "e"));
    c.pessoas.push_back(pessoa("b", {{"nome", "Bruno de novo"}}, kHoje, "d"));
    // An empty id excludes nobody, so person k sits at option k + 1, after "(sem cônjuge)". These
    // positions are what propria and conjuge must match.
    const std::vector<OpcaoDeConjuge> opcoes = opcoesDeConjuge(c, QString());
    // For "a", at index 0, propria is 1, and her spouse "b", at index 1, gives conjuge 2. With no
    // person, propria is -1 and conjuge 0. "c" points at nobody and "e" at itself, so both get 0.
    const struct
    {
        const char* id;
        const char* nome; // null: no person
        int propria;
        int conjuge;
    } casos[] = {
        {"", nullptr, -1, 0},      {"zz", nullptr, -1, 0},    {"a", "Ana Souza", 1, 2}, {"b", "Bruno Souza", 2, 1},
        {"c", "Carla Lima", 3, 0}, {"d", "Davi Rocha", 4, 0}, {"e", "Eva Lima", 5, 0},
    };
    for (const auto& k : casos) {
        const PessoaEscolhida e = pessoaEscolhida(c, k.id);
        EXPECT_EQ(e.pessoa ? e.pessoa->nome() : QString(), QString(k.nome ? k.nome : "")) << k.id;
        EXPECT_EQ(e.propria, k.propria) << k.id;
        EXPECT_EQ(e.conjuge, k.conjuge) << k.id;
        // A propria of -1 means no person, and cast to size_t it would index far outside the
        // options.
        if (e.propria > 0) {
            EXPECT_EQ(opcoes[size_t(e.propria)].id, k.id);
        }
        // Position 0 is "(sem cônjuge)", which has no spouse id to compare; this check also keeps
        // e.pessoa from being read when it is null.
        if (e.conjuge > 0) {
            EXPECT_EQ(opcoes[size_t(e.conjuge)].id, e.pessoa->conjuge) << k.id;
        }
    }
}

// Each field whose value fails its check refuses the save, naming the field
// by its label, and nothing is changed: a person not saved is not marked
// checked either.
TEST(SalvarNoCadastro, recusasNaoMudamNada)
{
    const Cadastro antes = familia();
    // The first failing field is the one reported: an empty name with the bad CPF "123" still
    // refuses on "nome". The CPF 418.237.650-18 has the right length, but its first nine digits
    // give the check digits 17, not 18. An empty property number gets its own sentence, whereas a
    // malformed one is reported under the field's label.
    const struct
    {
        bool deImovel;
        Valores valores;
        const char* campo;
        const char* recusa; // its beginning
    } casos[] = {
        {false, {{"nome", "   "}, {"cpf", "---"}, {"rg", "123"}}, "nome", "Nome: "},
        {false, {{"nome", ""}, {"cpf", "123"}}, "nome", "Nome: "},
        {false, {{"nome", "12345"}}, "nome", "Nome: "},
        {false, {{"nome", "Ana"}, {"cpf", "418.237.650-18"}}, "cpf", "CPF/CNPJ: os dígitos verificadores"},
        {false, {{"nome", "Ana"}, {"cpf", "123"}}, "cpf", "CPF/CNPJ: "},
        {false, {{"nome", "Ana"}, {"rg", "abc"}}, "rg", "RG e órgão emissor: "},
        {false, {{"nome", "Ana"}, {"nascimento", "31/02/1960"}}, "nascimento", "Nascimento: "},
        {true, {{"numero", ""}, {"cns", "02.547-8"}}, "numero", "Informe o número da matrícula ou transcrição."},
        {true, {{"numero", "sem número"}}, "numero", "Número (matrícula/transcrição): "},
        {true, {{"numero", "12a34"}}, "numero", "Número (matrícula/transcrição): "},
        {true, {{"numero", "12.345"}, {"cns", "02x547"}}, "cns", "CNS do cartório: "},
        {true, {{"numero", "12.345"}, {"uf", "ZZ"}}, "uf", "UF: "},
        {true, {{"numero", "12.345"}, {"ccir", "950.041.abc"}}, "ccir", "CCIR: "},
        {true, {{"numero", "12.345"}, {"nirf", "x"}}, "nirf", "NIRF (ITR): "},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.valores.value(k.campo).toStdString());
        Cadastro c = antes;
        // Each person is saved with "d" chosen as the new spouse, so a refusal that had already
        // relinked anyone would show up in the comparison of pessoas below.
        const CadastroSalvo feito =
            k.deImovel ? salvarImovel(c, "i", k.valores, kHoje) : salvarPessoa(c, "a", k.valores, QString("d"), kHoje);
        EXPECT_TRUE(feito.id.isEmpty());
        EXPECT_TRUE(feito.recusa.motivo.startsWith(QString::fromUtf8(k.recusa))) << feito.recusa.motivo.toStdString();
        // The reason is compared with itself, so this line really checks the field and the -1; the
        // wording was checked by its beginning on the line above.
        EXPECT_EQ(feito.recusa, (Recusa{k.campo, -1, feito.recusa.motivo}));
        // Checking the form by itself must give the same refusal as the save, so both have to
        // apply the same rules to the same values.
        EXPECT_EQ(recusaDoFormulario(k.deImovel ? kCamposImovelTela : kCamposPessoaTela, k.valores), feito.recusa);
        EXPECT_EQ(c.pessoas, antes.pessoas);
        EXPECT_EQ(c.imoveis, antes.imoveis);
    }
}

// What the cards read is saved again as it was read: an identity card with
// its issuer, a CNPJ, a date, a CNS and a UF written as people write them.
TEST(SalvarNoCadastro, valoresComoSeEscrevemPassam)
{
    // The "cpf" field also takes a CNPJ, dates may lack leading zeros, a state may be written out
    // in full, and the area may carry its unit.
    const Valores pessoaValida = {{"nome", "Ana Souza"},      {"cpf", "11.222.333/0001-81"}, {"rg", "4.321.098 SSP/GO"},
                                  {"nascimento", "7/1/1949"}, {"profissao", "lavradora"},    {"estadoCivil", "casada"}};
    const Valores imovelValido = {{"numero", "12.345"},          {"cns", "02.547-7"},        {"uf", "Goiás"},
                                  {"ccir", "950.041.012.345-6"}, {"car", "GO-5208707-F0E1"}, {"area", "217,8 ha"}};
    EXPECT_EQ(recusaDoFormulario(kCamposPessoaTela, pessoaValida), Recusa());
    EXPECT_EQ(recusaDoFormulario(kCamposImovelTela, imovelValido), Recusa());
}

TEST(TextosDoCadastro, oQueOFormularioMostra)
{
    Cadastro c = familia();
    c.pessoas.push_back(pessoa("s", {{"cpf", "390.533.447-05"}}));
    c.imoveis.push_back(imovel("i", 0, {{"numero", "12.345"}}));
    // An id that matches nobody reads as a new record, just like an empty id. Person "s" exists
    // but has only a CPF, hence "sem nome" and not "novo".
    const struct
    {
        bool imovel;
        const char* atual;
        const char* texto;
    } casos[] = {
        {false, "a", "cadastro de Ana Souza"}, {false, "s", "cadastro sem nome"}, {false, "", "cadastro novo"},
        {false, "sumiu", "cadastro novo"},     {true, "i", "imóvel 12.345"},      {true, "", "imóvel novo"},
    };
    for (const auto& k : casos)
        EXPECT_EQ(oQueOFormularioMostra(c, k.imovel, k.atual), QString::fromUtf8(k.texto)) << k.atual;
}

TEST(SalvarNoCadastro, pessoaMostradaTomaOFormularioEAData)
{
    Cadastro c = familia();
    c.pessoas[0].dados["apelido"] = "Aninha"; // a key the form does not show stays
    c.pessoas[0].origem = "ia";
    // A spouse of std::nullopt means the form made no choice, so the link stays. That differs from
    // an empty QString, which means "(sem cônjuge)" and undoes it.
    EXPECT_EQ(salvarPessoa(c, "a", {{"nome", " Ana S. Souza "}, {"cpf", ""}, {"estadoCivil", "casada"}}, std::nullopt,
                           QDate(2025, 7, 1))
                  .id,
              "a");
    const PessoaCad& a = *c.pessoa("a");
    // The name is stored trimmed. On an existing record a cleared field stays as an empty value,
    // whereas a new record leaves such fields out.
    EXPECT_EQ(a.dados,
              (Valores{{"nome", "Ana S. Souza"}, {"cpf", ""}, {"estadoCivil", "casada"}, {"apelido", "Aninha"}}));
    EXPECT_EQ(a.conferido, QDate(2025, 7, 1));
    // Saving by hand renews the check date but does not replace an origin that is already set.
    EXPECT_EQ(a.origem, "ia");
    EXPECT_EQ(a.conjuge, "b") << "sem a escolha do cônjuge o vínculo fica";
}

// A new person's form (Novo, or a form whose person was deleted meanwhile)
// never changes anyone else's record: a CPF someone holds is refused naming
// who, a name someone holds only once the engineer said it is another
// person, unless its CPF, RG or birth date already says so; fields left
// empty and "(sem cônjuge)" touch no one.
TEST(SalvarNoCadastro, formularioNovoNaoMudaOCadastroDeOutraPessoa)
{
    // CPF and RG are matched without punctuation and names without regard to case: "11144477735"
    // finds Ana, "12345678-9" is Rita's RG and "DAVI ROCHA" is Davi. When the CPF finds someone,
    // mesmoNome stays empty even if the name matches too, as in the second case.
    const struct
    {
        const char* caso;
        const char* atual;
        Valores valores;
        // Answers only the question about the namesake. The second case sets it and is still
        // refused, because a CPF already held by someone cannot be accepted for another record.
        bool homonimoAceito;
        const char* mesmoCpf; // whom encontroDoNovo finds
        const char* mesmoNome;
        const char* recusa; // empty: a new record is appended
    } casos[] = {
        {"o CPF de Ana, com outro nome",
         "",
         {{"nome", "Ana S. Filha"}, {"cpf", "111.444.777-35"}},
         false,
         "a",
         "",
         "O CPF/CNPJ 111.444.777-35 já é de Ana Souza; nada foi gravado. Abra o cadastro de Ana Souza para alterá-lo."},
        {"o CPF de Ana, mesmo dito outra pessoa",
         "",
         {{"nome", "Ana Souza"}, {"cpf", "11144477735"}},
         true,
         "a",
         "",
         "O CPF/CNPJ 111.444.777-35 já é de Ana Souza; nada foi gravado. Abra o cadastro de Ana Souza para alterá-lo."},
        {"a pessoa mostrada foi apagada e o CPF é de Carla",
         "sumiu",
         {{"nome", "Carla L."}, {"cpf", "390.533.447-05"}},
         false,
         "c",
         "",
         "O CPF/CNPJ 390.533.447-05 já é de Carla Lima; nada foi gravado. Abra o cadastro de Carla Lima para "
         "alterá-lo."},
        {"o nome de Davi, sem resposta",
         "",
         {{"nome", "DAVI ROCHA"}},
         false,
         "",
         "d",
         "Já há Davi Rocha (sem CPF) no cadastro; nada foi gravado."},
        // Another CPF, RG or birth date says another person of that name:
        // a new record, with no question about the namesake.
        {"o nome de Bruno com outro CPF", "", {{"nome", "Bruno Souza"}, {"cpf", "123.456.789-09"}}, false, "", "", ""},
        {"o nome de Rita com outro RG", "", {{"nome", "Rita Prado"}, {"rg", "98.765.432-1"}}, false, "", "", ""},
        {"o nome de Rita com outro nascimento",
         "",
         {{"nome", "Rita Prado"}, {"nascimento", "01/01/1980"}},
         false,
         "",
         "",
         ""},
        {"o nome e o RG de Rita, sem resposta",
         "",
         {{"nome", "RITA PRADO"}, {"rg", "12345678-9"}},
         false,
         "",
         "r",
         "Já há Rita Prado (sem CPF) no cadastro; nada foi gravado."},
        {"o nome de Rita, sem mais nada",
         "",
         {{"nome", "Rita Prado"}},
         false,
         "",
         "r",
         "Já há Rita Prado (sem CPF) "
         "no cadastro; nada foi "
         "gravado."},
        {"o nome de Davi, dito outra pessoa", "", {{"nome", "Davi Rocha"}, {"rg", ""}}, true, "", "d", ""},
        {"uma pessoa nova", "", {{"nome", "Eva Lima"}, {"cpf", ""}, {"estadoCivil", ""}}, false, "", "", ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        Cadastro c = familia();
        // Rita has an RG and a birth date but no CPF, so cases can differ from her in just one of
        // these. She is added before the snapshot below, so she is among the records that must not
        // change.
        c.pessoas.push_back(
            pessoa("r", {{"nome", "Rita Prado"}, {"rg", "12.345.678-9"}, {"nascimento", "02/03/1950"}}));
        const Cadastro antes = c;
        // Looked up before saving, on the same registry and values, so the ids found here explain
        // the refusal or the new record that follows.
        const EncontroDoNovo encontro = encontroDoNovo(c, k.valores);
        EXPECT_EQ(encontro.mesmoCpf, k.mesmoCpf);
        EXPECT_EQ(encontro.mesmoNome, k.mesmoNome);
        EXPECT_FALSE(encontro.excluida);
        AceiteDoNovo aceite;
        aceite.homonimo = k.homonimoAceito;
        const CadastroSalvo feito = salvarPessoa(c, k.atual, k.valores, QString(), kHoje, aceite);
        const QString& id = feito.id;
        // These refusals name no field, since they concern the registry and not a badly written
        // value. For a saved record the expected reason is empty, which makes this an empty
        // Recusa.
        EXPECT_EQ(feito.recusa, (Recusa{QString(), -1, QString::fromUtf8(k.recusa)}));
        EXPECT_EQ(id.isEmpty(), !feito.recusa.vazia());
        // Everyone who was there is as before, links and all.
        ASSERT_EQ(c.pessoas.size(), antes.pessoas.size() + (id.isEmpty() ? 0 : 1));
        for (size_t i = 0; i < antes.pessoas.size(); ++i)
            EXPECT_EQ(c.pessoas[i], antes.pessoas[i]) << antes.pessoas[i].id.toStdString();
        if (id.isEmpty())
            continue;
        // A new person is appended, so existing positions do not shift and the loop above can
        // compare them index by index.
        const PessoaCad& nova = c.pessoas.back();
        EXPECT_EQ(nova.id, id);
        EXPECT_EQ(nova.origem, "manual");
        EXPECT_EQ(nova.conferido, kHoje);
        EXPECT_TRUE(nova.conjuge.isEmpty());
        for (const QString& valor : nova.dados)
            EXPECT_FALSE(valor.isEmpty()) << "um campo deixado vazio não é gravado";
    }
}

TEST(SalvarNoCadastro, perguntasDoFormularioNovoDizemQuem)
{
    const Cadastro c = familia();
    EXPECT_EQ(perguntaDoMesmoCpf(*c.pessoa("a")),
              "O CPF/CNPJ 111.444.777-35 já é de Ana Souza, no cadastro. Abrir o cadastro de Ana Souza? O que foi "
              "digitado aqui não será gravado.");
    // This question has two useful answers, so its text says what both Yes and No do; the one
    // about the CPF only offers to open the existing record.
    EXPECT_EQ(perguntaDoMesmoNome(*c.pessoa("d")),
              "Já há Davi Rocha (sem CPF) no cadastro. É a mesma pessoa? Sim abre o cadastro de Davi Rocha sem gravar "
              "o que foi digitado; Não cadastra outra pessoa com o mesmo nome.");
    // With an invalid date the sentence simply leaves out when the person was removed.
    EXPECT_EQ(perguntaDaExclusao(QDate()),
              "Uma pessoa com este CPF/CNPJ ou este nome foi excluída do cadastro pela LGPD. Cadastrar de novo?");
}

TEST(SalvarNoCadastro, conjugeLigadoESoltoDosDoisLados)
{
    const struct
    {
        const char* caso;
        const char* quem;
        const char* escolhido;
        // Lists everyone's link, not just the two people involved, so a side effect on a third
        // person is caught. When "d" picks "b", who was married to "a", the result is d to b, b to
        // d and a freed. Carla's dangling "sumiu" survives each of these saves.
        std::map<std::string, std::string> vinculos; // id -> spouse, after
    } casos[] = {
        {"(sem cônjuge) solta os dois", "a", "", {{"a", ""}, {"b", ""}, {"c", "sumiu"}, {"d", ""}}},
        {"novo cônjuge solta o antigo", "a", "d", {{"a", "d"}, {"b", ""}, {"c", "sumiu"}, {"d", "a"}}},
        {"o cônjuge de outra pessoa deixa de apontar para ele",
         "d",
         "b",
         {{"a", ""}, {"b", "d"}, {"c", "sumiu"}, {"d", "b"}}},
        {"o mesmo cônjuge não muda nada", "a", "b", {{"a", "b"}, {"b", "a"}, {"c", "sumiu"}, {"d", ""}}},
        {"um id que não existe vale como nenhum", "a", "xyz", {{"a", ""}, {"b", ""}, {"c", "sumiu"}, {"d", ""}}},
        {"a própria pessoa vale como nenhum", "a", "a", {{"a", ""}, {"b", ""}, {"c", "sumiu"}, {"d", ""}}},
    };
    for (const auto& k : casos) {
        Cadastro c = familia();
        // A copy, not a reference, because the save below changes this very record inside c.
        const PessoaCad antes = *c.pessoa(k.quem);
        // The person's own values are saved back unchanged, so only the spouse choice can alter
        // the links. An empty escolhido is still a choice, that of no spouse.
        ASSERT_EQ(salvarPessoa(c, k.quem, antes.dados, QString(k.escolhido), kHoje).id, k.quem) << k.caso;
        std::map<std::string, std::string> vinculos;
        for (const PessoaCad& p : c.pessoas)
            vinculos[p.id.toStdString()] = p.conjuge.toStdString();
        EXPECT_EQ(vinculos, k.vinculos) << k.caso;
    }
}

TEST(SalvarNoCadastro, imovelNovoEMatriculaSemTitulares)
{
    Cadastro c = familia();
    const Valores valores{{"numero", "4.321"}, {"cns", "02.547-8"}, {"denominacao", "Sítio Ipê"}, {"ccir", ""}};
    const QString id = salvarImovel(c, "", valores, kHoje).id;
    // Points into c, so it is read only before the second save, which changes the same registry.
    const ImovelCad* i = c.imovel(id);
    ASSERT_NE(i, nullptr);
    // The form does not supply a type, holders or a certificate date: a new property starts as
    // type 0, shown as Matrícula, with no holders and an invalid date.
    EXPECT_EQ(i->tipo, 0);
    EXPECT_TRUE(i->titulares.isEmpty());
    EXPECT_FALSE(i->certidao.isValid());
    EXPECT_EQ(i->origem, "manual");
    EXPECT_EQ(i->conferido, kHoje);
    // The same number and CNS update it.
    EXPECT_EQ(salvarImovel(c, "", {{"numero", "4321"}, {"cns", "025478"}, {"area", "10"}}, kHoje).id, id);
    // "4321" and "025478" match the stored "4.321" and "02.547-8" once punctuation is ignored, so
    // a save with an empty id updates that property instead of adding a second one.
    EXPECT_EQ(c.imoveis.size(), 1u);
}

TEST(SalvarNoCadastro, imovelMostradoGuardaTitularesETomaOrigemSoQuandoVazia)
{
    // Runs once with no origin, which the save fills with "manual", and once with "ia", which it
    // must keep.
    for (const char* origem : {"", "ia"}) {
        Cadastro c = familia();
        c.imoveis.push_back(imovel("i", 1, {{"numero", "77"}, {"car", "GO-1"}}, {"a", "b"}, QDate(2025, 1, 1)));
        c.imoveis[0].origem = origem;
        ASSERT_EQ(salvarImovel(c, "i", {{"numero", "78"}, {"car", ""}}, kHoje).id, "i");
        const ImovelCad& i = c.imoveis[0];
        EXPECT_EQ(i.dados, (Valores{{"numero", "78"}, {"car", ""}}));
        // Type, holders and certificate date are not among the values saved, so they must come
        // through untouched even though the number changes.
        EXPECT_EQ(i.tipo, 1);
        EXPECT_EQ(i.titulares, (QStringList{"a", "b"}));
        EXPECT_EQ(i.certidao, QDate(2025, 1, 1));
        EXPECT_EQ(i.origem, *origem ? "ia" : "manual");
        EXPECT_EQ(i.conferido, kHoje);
    }
}

TEST(ExcluirDoCadastro, imovelSaiETitularesFicam)
{
    Cadastro c = familia();
    // Two properties share the id "i" with "j" between them. One call must remove both, leaving
    // "j" as the only one.
    c.imoveis = {imovel("i", 0, {{"numero", "1"}}, {"a"}), imovel("j", 0, {{"numero", "2"}}),
                 imovel("i", 0, {{"numero", "3"}})};
    EXPECT_TRUE(excluirImovel(c, "i"));
    ASSERT_EQ(c.imoveis.size(), 1u);
    EXPECT_EQ(c.imoveis[0].id, "j");
    EXPECT_EQ(c.pessoas.size(), 4u);
    // Removing a property does not touch its holder: Ana keeps her record and both of her uses.
    EXPECT_EQ(c.pessoas[0].usos.size(), 2u);
    // The result tells whether anything was removed, so repeating the call gives false, as does an
    // empty id.
    EXPECT_FALSE(excluirImovel(c, "i"));
    EXPECT_FALSE(excluirImovel(c, ""));
}

TEST(JuntarNoCadastro, ficaQuemTemCpfDepoisQuemFoiConferidaPorUltimo)
{
    const QDate antes(2024, 1, 1), depois(2025, 1, 1);
    // Having a CPF decides first, then the later check date, and a tie keeps the first person. In
    // the first case both have a CPF, so "1" stays although "2" was checked a year later. An
    // invalid date counts as older than a valid one. Only the presence of a CPF matters here, not
    // its digits, and spaces do not count as one.
    const struct
    {
        const char* caso;
        const char* cpf1;
        QDate conferido1;
        const char* cpf2;
        QDate conferido2;
        const char* fica;
    } casos[] = {
        {"a primeira tem CPF", "111", antes, "222", depois, "1"},
        {"só a segunda tem CPF", "", depois, "222", antes, "2"},
        {"sem CPF, a segunda conferida depois", "", antes, "", depois, "2"},
        {"sem CPF, a primeira conferida depois", "", depois, "", antes, "1"},
        {"sem CPF, mesma data", "", antes, "", antes, "1"},
        {"sem CPF, nenhuma conferida", "", QDate(), "", QDate(), "1"},
        {"sem CPF, só a segunda conferida", "", QDate(), "", antes, "2"},
        {"CPF só de espaços não conta", "  ", QDate(), "", antes, "2"},
    };
    // The result is the id of the person who stays, which is why the two are simply named "1" and
    // "2".
    for (const auto& k : casos)
        EXPECT_EQ(
            pessoaMantida(pessoa("1", {{"cpf", k.cpf1}}, k.conferido1), pessoa("2", {{"cpf", k.cpf2}}, k.conferido2)),
            k.fica)
            << k.caso;
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
