/*
 * Checks the ways of finding records in a registry held in memory: the ranked text search, the
 * lookup of one person or property from given values, and the listing of likely duplicates. The
 * registries are built by hand with small helpers. The order of the records in pessoas and imoveis
 * matters: it breaks ties in the search, decides which of several matches a lookup returns and
 * sets the order of the pairs. Most results are compared as ids, with the score added for
 * searches, so that content and order are checked together.
 */
#include <gtest/gtest.h>

#include "storage/Cadastro.h"
#include "storage/CadastroIndice.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

// A null string and an empty one differ here: QString() leaves the key out of dados, while ""
// stores an empty value. The test of duplicates uses both.
PessoaCad pessoa(const QString& id, const QString& nome, const QString& cpf = QString())
{
    PessoaCad p;
    p.id = id;
    if (!nome.isNull())
        p.dados.insert("nome", nome);
    if (!cpf.isNull())
        p.dados.insert("cpf", cpf);
    return p;
}

// The tests use tipo 0, 1 and 2, which the search titles Matrícula, Transcrição and Posse.
ImovelCad imovel(const QString& id, int tipo, const QMap<QString, QString>& dados)
{
    ImovelCad i;
    i.id = id;
    i.tipo = tipo;
    i.dados = dados;
    return i;
}

// A registry where each query below has its own hits.
Cadastro exemplo()
{
    Cadastro c;
    c.pessoas = {
        pessoa("maria", "Maria da Silva", "456"),
        pessoa("joao", "João da Silva", "456.789.123-00"),
        pessoa("ana", "Ana Maria Silva", "123.456.789-09"),
        pessoa("lote", "Lote 12 Agropecuária Ltda", "11.222.333/0001-81"),
        pessoa("pedro", "Pedro Souza"),
    };
    // maria gets a marital status, a spouse and two uses, so her detail shows each of the parts
    // that the tests expect for a person.
    c.pessoas[0].dados.insert("estadoCivil", "casada");
    c.pessoas[0].conjuge = "joao";
    // The detail shows how many uses there are, "2 projeto(s)", so default-built ones are enough.
    c.pessoas[0].usos.resize(2);
    c.pessoas[4].conjuge = "ninguém";
    c.imoveis = {
        imovel("m12", 0,
               {{"numero", "12"},
                {"denominacao", "Fazenda Boa Vista"},
                {"cartorio", "1º CRI de Itu"},
                {"cns", "11.111-1"}}),
        imovel("m120", 0, {{"numero", "120"}, {"cns", "12.345-6"}}),
        imovel("t1", 1, {{"numero", "1"}}),
        imovel("p15", 2, {{"numero", "15"}}),
        imovel("m456", 0, {{"numero", "4.56"}, {"denominacao", "Sítio Maria Silva"}, {"municipio", "Silva Jardim"}}),
        imovel("m9", 0, {{"numero", "9"}, {"municipio", "Santa Maria da Silva"}}),
    };
    // "fora" is the id of nobody in this registry. Such holders are skipped in the detail and the
    // others keep their order, so this one reads "Ana Maria Silva e Maria da Silva".
    c.imoveis[1].titulares = QStringList{"ana", "fora", "maria"};
    c.imoveis[2].titulares = QStringList{"fora", "pedro"};
    c.imoveis[3].certidao = QDate(2024, 3, 5);
    return c;
}

// Turns each hit into text such as "maria 90", so a single comparison covers id, score and order.
QStringList acertos(const std::vector<ResultadoCadastro>& r)
{
    QStringList s;
    for (const ResultadoCadastro& a : r)
        s.append(QStringLiteral("%1 %2").arg(a.id).arg(a.pontos));
    return s;
}

// In these cases a property number scores 130 when equal and 80 as a prefix; a CPF scores 120 when
// equal, 90 as a prefix and 50 when the digits lie inside it. For words, a person scores 90 if the
// name starts with the first word asked and 70 otherwise, a property 75 by its name and 40 by its
// municipality. Equal scores keep the registry order, as maria, joao and ana do at 70.
TEST(BuscaNoCadastro, pontosEOrdemDosAcertos)
{
    const Cadastro c = exemplo();
    // Punctuation is dropped from numbers on both sides: "4-5/6" asks for 456 and finds the
    // property stored as "4.56". For words, order affects only the score: "maria silva" gives
    // maria 90, but "SILVA maria" gives her 70, because her name does not start with silva. A
    // limit of zero or less returns nothing.
    const struct
    {
        const char* consulta;
        int limite;
        QStringList esperado;
    } casos[] = {
        {"", 500, {}},
        {" .,; ", 500, {}},
        // Two digits: people by the word "12" in the name, properties by number.
        {"12", 500, {"m12 130", "m120 80", "lote 70"}},
        // One digit: a property prefix needs two digits; "1" is still a word of a name.
        {"1", 500, {"t1 130", "lote 70"}},
        // Three digits or more: people by CPF digits, properties by number.
        {"456", 500, {"m456 130", "maria 120", "joao 90", "ana 50"}},
        {"4-5/6", 500, {"m456 130", "maria 120", "joao 90", "ana 50"}},
        {"123.456.789-09", 500, {"ana 120"}},
        // Any letter makes a query of words.
        {"456a", 500, {}},
        {"maria silva", 500, {"maria 90", "m456 75", "ana 70", "m9 40"}},
        {"SILVA maria", 500, {"m456 75", "maria 70", "ana 70", "m9 40"}},
        {"joão", 500, {"joao 90"}},
        // A property whose name and municipality both hold the words scores by its name.
        {"silva", 2, {"m456 75", "maria 70"}},
        {"silva", 8, {"m456 75", "maria 70", "joao 70", "ana 70", "m9 40"}},
        {"silva", 0, {}},
        {"silva", -1, {}},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(acertos(buscarNoCadastro(c, caso.consulta, caso.limite)), caso.esperado) << caso.consulta;
}

// Even ids hold "Souza Ana" and score 90, odd ones "Ana Souza" and score 70. Stopping at the first
// eight hits would return 0 to 7, so the ranking has to cover all twenty before the cut; that
// leaves the even ids 0 to 14.
TEST(BuscaNoCadastro, oLimiteGuardaOsMelhores)
{
    Cadastro c;
    for (int k = 0; k < 20; ++k)
        c.pessoas.push_back(pessoa(QString::number(k), k % 2 ? "Ana Souza" : "Souza Ana"));
    const std::vector<ResultadoCadastro> r = buscarNoCadastro(c, "souza", 8);
    EXPECT_EQ(acertos(r), (QStringList{"0 90", "2 90", "4 90", "6 90", "8 90", "10 90", "12 90", "14 90"}));
}

// The detail joins the parts that have a value, so a property with none shows an empty text, while
// a person without a CPF shows "sem CPF". The CNS appears for m120 but not for m12, whose cartorio
// is shown instead. Dates are written day first: 5 March 2024 becomes 05/03/2024.
TEST(BuscaNoCadastro, tituloEDetalhe)
{
    const Cadastro c = exemplo();
    const struct
    {
        const char* consulta;
        const char* id;
        // False for a person and true for a property; it is compared with the tipo of the hit.
        bool imovel;
        const char* titulo;
        const char* detalhe;
    } casos[] = {
        {"maria da", "maria", false, "Maria da Silva", "456 · casada · cônjuge João da Silva · 2 projeto(s)"},
        {"123.456", "ana", false, "Ana Maria Silva", "123.456.789-09"},
        {"pedro", "pedro", false, "Pedro Souza", "sem CPF"}, // a spouse link to nobody shows nothing
        {"12", "m12", true, "Matrícula 12 · Fazenda Boa Vista", "1º CRI de Itu"},
        {"120", "m120", true, "Matrícula 120", "CNS 12.345-6 · Ana Maria Silva e Maria da Silva"},
        {"1", "t1", true, "Transcrição 1", "Pedro Souza"},
        {"15", "p15", true, "Posse 15", "certidão 05/03/2024"},
        {"9", "m9", true, "Matrícula 9", ""},
    };
    for (const auto& caso : casos) {
        const std::vector<ResultadoCadastro> r = buscarNoCadastro(c, caso.consulta, 500);
        // Picked by id because a query may bring other hits too: "12" also finds m120 and lote.
        const auto it = std::find_if(r.begin(), r.end(), [&](const ResultadoCadastro& a) { return a.id == caso.id; });
        ASSERT_NE(it, r.end()) << caso.consulta;
        EXPECT_EQ(it->tipo, caso.imovel) << caso.consulta;
        EXPECT_EQ(it->titulo, QString(caso.titulo)) << caso.consulta;
        EXPECT_EQ(it->detalhe, QString(caso.detalhe)) << caso.consulta;
    }
}

// A large registry is read in slices, side by side: the hits and the names
// in their details come out as from one pass in registry order.
TEST(BuscaNoCadastro, cadastroGrandeDaOMesmoQueUmaPassada)
{
    Cadastro c;
    // Every 997th person is a hit, from p0 to p39880, which makes 41. The word sits second in the
    // name, so each scores 70.
    for (int k = 0; k < 40000; ++k)
        c.pessoas.push_back(pessoa(QStringLiteral("p%1").arg(k), k % 997 ? "Outra Pessoa" : "Zélia Alvo"));
    // Every 1999th property is a hit, from i0 to i19990, which makes 11 at 75 points. With the
    // people that is 52 hits, well under the limit of 500, so nothing is cut.
    for (int k = 0; k < 20000; ++k)
        c.imoveis.push_back(imovel(QStringLiteral("i%1").arg(k), 0,
                                   {{"numero", QString::number(k)}, {"denominacao", k % 1999 ? "" : "Alvo"}}));
    // Links to people in far slices; a repeated identifier names its first person.
    c.pessoas[997].conjuge = "p39999";
    c.pessoas[39999].dados["nome"] = "Cônjuge Distante";
    c.pessoas[1].dados["nome"] = "Cônjuge Repetido";
    // p1 now belongs to two people, at positions 1 and 30000. Neither position is a multiple of
    // 997, and the same holds for 39999, so the new names change no expected hit.
    c.pessoas[30000].id = "p1";
    c.pessoas[30000].dados["nome"] = "Não Deve Aparecer";
    c.imoveis[1999].titulares = QStringList{"p1", "p39999"};

    QStringList esperado;
    for (int k = 0; k < 40000; k += 997)
        esperado.append(QStringLiteral("p%1 70").arg(k));
    for (int k = 0; k < 20000; k += 1999)
        esperado.append(QStringLiteral("i%1 75").arg(k));
    // Puts the 75-point properties before the 70-point people. The sort must be stable, since hits
    // with equal scores are expected in registry order.
    std::stable_sort(esperado.begin(), esperado.end(),
                     [](const QString& a, const QString& b) { return a.endsWith("75") && b.endsWith("70"); });
    const std::vector<ResultadoCadastro> r = buscarNoCadastro(c, "alvo", 500);
    EXPECT_EQ(acertos(r), esperado);
    const auto detalhe = [&](const QString& id) {
        // A missing hit gives "?", which matches no expected detail, so the check fails without
        // reading past the end.
        const auto it = std::find_if(r.begin(), r.end(), [&](const ResultadoCadastro& a) { return a.id == id; });
        return it == r.end() ? QString("?") : it->detalhe;
    };
    EXPECT_EQ(detalhe("p997"), "sem CPF · cônjuge Cônjuge Distante");
    EXPECT_EQ(detalhe("i1999"), "Cônjuge Repetido e Cônjuge Distante");
}

// By evidence, never by the name alone: a CPF in common finds its holder
// whatever the name; a namesake is found only when an RG, the parents or a
// birth date confirm it, and never when one of them, or a CPF, differs.
TEST(AcharPessoa, pelaEvidenciaNuncaSoPeloNome)
{
    // com1 and com2 share one CPF, written with and without punctuation, and the first in the
    // registry is returned. The two called Benedito have no CPF, so only the RG, the birth date
    // and the parents added below can tell them apart.
    Cadastro c;
    c.pessoas = {
        pessoa("com1", "Carlos Lima", "111.444.777-35"),
        pessoa("sem", "CARLOS LIMA"),
        pessoa("empresa", "Lima & Filhos", "12.345.678/0001-95"),
        pessoa("dois1", "Rosa Prado", "52998224725"),
        pessoa("dois2", "Rosa Prado", "39053344705"),
        pessoa("unica", "Íris Melo", "123"),
        pessoa("com2", "Outro", "11144477735"),
        pessoa("pai", "Benedito Alves Prado"),
        pessoa("filho", "Benedito Alves Prado"),
    };
    c.pessoas[7].dados.insert("rg", "12.345.678-9");
    c.pessoas[7].dados.insert("nascimento", "02/03/1950");
    c.pessoas[8].dados.insert("rg", "98.765.432-1");
    c.pessoas[8].dados.insert("filiacao", "Benedito Alves Prado e Rita Prado");
    // When a person is found, the list of namesakes stays empty. Otherwise it holds those with the
    // same name whom no given value rules out. Birth date 01/01/1980 rules out pai, recorded as
    // 1950, but not filho, who has no date. RG 555 differs from both, so nobody is left. An
    // unknown CPF rules out com1, who has another one, but not sem, who has none.
    const struct
    {
        const char* caso;
        QMap<QString, QString> valores;
        const char* esperado;  // empty: none
        const char* homonimas; // only the name ties them: ids joined with ","
    } casos[] = {
        {"o CPF, de outro nome", {{"cpf", "11144477735"}, {"nome", "Rosa Prado"}}, "com1", ""},
        {"o CNPJ sem nome", {{"cpf", "12345678000195"}}, "empresa", ""},
        {"um CPF desconhecido não cai no nome", {{"cpf", "123.456.789-09"}, {"nome", "Carlos Lima"}}, "", "sem"},
        {"só o nome", {{"nome", "carlos lima"}}, "", "com1,sem"},
        {"só o nome, dois com CPF", {{"nome", "Rosa Prado"}}, "", "dois1,dois2"},
        {"dez dígitos não são CPF", {{"cpf", "1234567890"}, {"nome", "Iris  Melo"}}, "", "unica"},
        {"o nome e o RG do filho", {{"nome", "Benedito Alves Prado"}, {"rg", "987654321"}}, "filho", ""},
        {"o nome e o nascimento do pai", {{"nome", "Benedito Alves Prado"}, {"nascimento", "1950-03-02"}}, "pai", ""},
        {"o nome e a filiação do filho",
         {{"nome", "Benedito Alves Prado"}, {"filiacao", "BENEDITO ALVES PRADO E RITA PRADO"}},
         "filho",
         ""},
        {"o nome com outro RG: nenhum dos dois", {{"nome", "Benedito Alves Prado"}, {"rg", "555"}}, "", ""},
        {"o nome com outro nascimento: só o filho pode ser",
         {{"nome", "Benedito Alves Prado"}, {"nascimento", "01/01/1980"}},
         "",
         "filho"},
        {"nada", {}, "", ""},
        {"um nome de pontuação", {{"nome", " .. "}}, "", ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        // The same question goes to acharPessoa and to the index below, and both must agree: a
        // null pointer in one corresponds to a negative position in the other.
        const PessoaCad* p = acharPessoa(c, caso.valores);
        EXPECT_EQ(p ? p->id : QString(), QString(caso.esperado));
        std::vector<size_t> homonimas;
        const std::ptrdiff_t k = c.indiceDasPessoas().pessoaAchada(caso.valores, &homonimas);
        EXPECT_EQ(k < 0 ? QString() : c.pessoas[size_t(k)].id, QString(caso.esperado));
        QStringList ids;
        // The namesakes come as positions in c.pessoas, so they have to be turned into ids before
        // comparing.
        for (size_t h : homonimas)
            ids << c.pessoas[h].id;
        EXPECT_EQ(ids.join(","), QString(caso.homonimas));
    }
}

// The kind must match and the digits of the number must be equal; a number without digits finds
// nothing. The CNS excludes only when both sides have one and they differ. The first property that
// fits wins.
TEST(AcharImovel, porTipoNumeroECns)
{
    Cadastro c;
    c.imoveis = {
        imovel("outroCns", 0, {{"numero", "1.234"}, {"cns", "11.111-1"}}),
        imovel("semCns", 0, {{"numero", "1234"}}),
        imovel("mesmoCns", 0, {{"numero", "1234"}, {"cns", "222226"}}),
        imovel("transcricao", 1, {{"numero", "77"}}),
    };
    const struct
    {
        int tipo;
        const char* numero;
        const char* cns;
        const char* esperado;
    } casos[] = {
        {0, "1234", "", "outroCns"},        // no CNS given: whatever theirs
        {0, "1.234", "22.222-6", "semCns"}, // another CNS is skipped, one without CNS fits
        {0, "1234", "ABC", "outroCns"},     // a CNS without digits is none
        {1, "1234", "", ""},
        {0, "77", "", ""},
        {1, "n. 77", "", "transcricao"},
        {0, "s/n", "", ""},
        {0, "", "", ""},
    };
    for (const auto& caso : casos) {
        const ImovelCad* i = acharImovel(c, caso.tipo, caso.numero, caso.cns);
        EXPECT_EQ(i ? i->id : QString(), QString(caso.esperado)) << caso.numero << " " << caso.cns;
    }
    // With semCns in the list, the search for CNS 222226 stopped there, even though a later
    // property has that very CNS. Once it is erased, outroCns is still skipped for its different
    // CNS and mesmoCns is reached.
    c.imoveis.erase(c.imoveis.begin() + 1);
    const ImovelCad* i = acharImovel(c, 0, "1234", "222226");
    EXPECT_EQ(i ? i->id : QString(), "mesmoCns");
}

// Two people pair up when their CPF digits are equal, or when their names are equal and the CPFs
// do not contradict it. Pairing does not carry over: d pairs with both a and b, yet a and b have
// different CPFs and stay apart.
TEST(Duplicados, paresEmOrdem)
{
    Cadastro c;
    c.pessoas = {
        pessoa("a", "Rita Dias", "529.982.247-25"),
        pessoa("b", "Rita  Dias", "39053344705"), // another CPF: never with a
        pessoa("c", "Outro Nome", "52998224725"),
        pessoa("d", "RITA DIAS"), // no CPF: by name, with a and b
        pessoa("e", QString(), "52998224725"),
        pessoa("f", ""),
        pessoa("h", " .. "), // blanks and points name nobody
        pessoa("g", QString()),
    };
    // Each pair appears once, earlier person first, and the pairs follow the registry order. a, c
    // and e share a CPF and give three pairs; d has no CPF and gives two by name. f, g and h have
    // neither a usable name nor a CPF and pair with nobody.
    const std::vector<std::pair<QString, QString>> esperado = {
        {"a", "c"}, {"a", "d"}, {"a", "e"}, {"b", "d"}, {"c", "e"},
    };
    EXPECT_EQ(duplicados(c), esperado);
    // The index gives the count separately, and it must equal the length of the list, five here
    // and zero for an empty registry.
    EXPECT_EQ(c.indiceDasPessoas().quantosDuplicados(), esperado.size());
    EXPECT_TRUE(duplicados(Cadastro()).empty());
    EXPECT_EQ(Cadastro().indiceDasPessoas().quantosDuplicados(), 0u);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
