/*
 * Exercises the registry's write path for people and properties: each test builds a registry in
 * memory, passes brought values to a registering function, and checks the identifier returned and
 * the records left. A holder's registration goes further than a person's, since it also finds or
 * creates the spouse and links the two. The smaller rules underneath, for origin, uses and list
 * merging, are tested by themselves as well. Order matters in several tests, because a second call
 * must find the record that the first one wrote.
 */
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "ApoioPessoaDoCadastro.h"
#include "storage/Cadastro.h"
#include "storage/CadastroInterno.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;
using namespace ApoioCadastro;

// The name is built from the project, so uso("A") carries "Fazenda do projeto A" and a test can
// tell whether a later merge kept or replaced it.
UsoCadastro uso(const QString& projeto, const QString& papel = "proprietário", const QDate& data = kHoje)
{
    UsoCadastro u;
    u.projeto = projeto;
    u.nome = "Fazenda do projeto " + projeto;
    u.papel = papel;
    u.data = data;
    return u;
}

// A registry whose vector of people is full: the next person appended moves
// every record, so a pointer kept across the append would dangle (and
// AddressSanitizer would say so).
Cadastro cheio(int quantos)
{
    Cadastro c;
    for (int k = 0; k < quantos; ++k)
        c.pessoas.push_back(pessoa(QStringLiteral("p%1").arg(k), {{"nome", QStringLiteral("Pessoa %1").arg(k)}}));
    // Drops the spare capacity left by push_back. The standard treats this as a request only, so a
    // test that depends on a full vector has to assert that capacity equals size.
    c.pessoas.shrink_to_fit();
    return c;
}

// The CPF is compared by its digits, so "52998224725" finds the record holding "529.982.247-25"
// although the names differ. The match sits at index 1, which shows that the update lands on the
// record found and not on the first one.
TEST(RegistrarPessoa, pessoaAchadaPeloCpfEhAtualizadaNoLugar)
{
    Cadastro c;
    c.pessoas = {pessoa("outra", {{"nome", "Outra"}}), pessoa("ana", {{"nome", "Ana Souza"},
                                                                      {"cpf", "529.982.247-25"},
                                                                      {"rg", "12.345 SSP/SP"},
                                                                      {"profissao", "agricultora"}})};
    // An old check date, so that the later comparison with kHoje proves the call wrote it.
    c.pessoas[1].conferido = QDate(2020, 1, 1);
    const QString id = registrarPessoa(c,
                                       {{"nome", "  Ana de Souza "},
                                        {"cpf", "52998224725"},
                                        {"rg", "  "},
                                        {"endereco", "Rua A, 1"},
                                        {"conjugeNome", "não é campo da pessoa"},
                                        {"estranha", "x"}},
                                       "manual", kHoje, UsoCadastro());
    EXPECT_EQ(id, "ana");
    ASSERT_EQ(c.pessoas.size(), 2u);
    // What the merge leaves: brought values are trimmed and replace the old ones, the CPF taking
    // its new spelling too. The blank RG does not wipe the stored one, the profession that was not
    // brought stays, and the two keys that are not a person's fields are dropped.
    EXPECT_EQ(c.pessoas[1].dados, (Valores{{"nome", "Ana de Souza"},
                                           {"cpf", "52998224725"},
                                           {"rg", "12.345 SSP/SP"},
                                           {"profissao", "agricultora"},
                                           {"endereco", "Rua A, 1"}}));
    EXPECT_EQ(c.pessoas[1].origem, "manual");
    EXPECT_EQ(c.pessoas[1].conferido, kHoje);
    EXPECT_TRUE(c.pessoas[1].usos.empty()); // a use without project is not kept

    registrarPessoa(c, {{"cpf", "529.982.247-25"}}, "", QDate(), UsoCadastro());
    EXPECT_FALSE(c.pessoas[1].conferido.isValid()); // the date given, even a null one
}

// A person needs a name or at least one digit in the CPF to be registered. The refusal is an empty
// identifier, and the registry keeps its two people with no use added.
TEST(RegistrarPessoa, semNomeNemDigitosNaoRegistraNada)
{
    Cadastro c = cheio(2);
    // Three ways to identify nobody: no values, an RG alone, and a blank name beside a CPF without
    // digits.
    for (const Valores& v : {Valores{}, Valores{{"rg", "123"}}, Valores{{"nome", "  "}, {"cpf", "não tem"}}})
        EXPECT_EQ(registrarPessoa(c, v, "ia", kHoje, uso("x")), "");
    EXPECT_EQ(c.pessoas.size(), 2u);
    EXPECT_TRUE(c.pessoas[0].usos.empty());
}

// A bare name that fits two people with different CPFs picks neither of them. A third record is
// appended, and its identifier is the one returned.
TEST(RegistrarPessoa, homonimosComCpfNaoSaoEscolhidosPeloNome)
{
    Cadastro c;
    c.pessoas = {pessoa("a", {{"nome", "Rosa Prado"}, {"cpf", "52998224725"}}),
                 pessoa("b", {{"nome", "ROSA PRADO"}, {"cpf", "39053344705"}})};
    const QString id = registrarPessoa(c, {{"nome", "Rosa Prado"}}, "desenho", kHoje, UsoCadastro());
    ASSERT_EQ(c.pessoas.size(), 3u);
    EXPECT_EQ(c.pessoas[2].id, id);
    EXPECT_EQ(c.pessoas[0].dados.value("nome"), "Rosa Prado");
}

TEST(Registro, identificadoresNovosTerminamPeloNumeroDeRegistrosAntes)
{
    Cadastro c;
    // The shape is eight digits, six digits, four lowercase hex digits, then p for a person or i
    // for a property with a number. That number is how many records of the kind existed before
    // this one.
    const QRegularExpression formato("^\\d{8}-\\d{6}-[0-9a-f]{4}-(p|i)\\d+$");
    QStringList ids;
    // Eleven people take the suffix from 0 to 10, so it is also seen with two digits.
    for (int k = 0; k < 11; ++k)
        ids.append(registrarPessoa(c, {{"nome", QStringLiteral("Pessoa %1").arg(k)}}, "", kHoje, UsoCadastro()));
    EXPECT_TRUE(ids[0].endsWith("-p0")) << ids[0].toStdString();
    EXPECT_TRUE(ids[10].endsWith("-p10")) << ids[10].toStdString();
    // Properties are counted apart from people: with eleven people registered, the first property
    // still ends in "-i0".
    const QString imovel = registrarImovel(c, 0, {{"numero", "1"}}, {}, QDate(), "", kHoje, UsoCadastro());
    EXPECT_TRUE(imovel.endsWith("-i0")) << imovel.toStdString();
    for (const QString& id : ids + QStringList{imovel})
        EXPECT_TRUE(formato.match(id).hasMatch()) << id.toStdString();
    // The set drops repeats, so a size of 11 means that no two people share an identifier.
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 11);
}

TEST(Registro, regraDaOrigem)
{
    // Each row gives the origin stored, the one brought and the one left. "ia" replaces what was
    // there, while "manual" only fills an empty origin and so leaves "desenho" alone. The
    // comparison is case sensitive: "IA" does not displace "manual".
    const struct
    {
        const char* antes;
        const char* nova;
        const char* depois;
    } casos[] = {
        {"", "manual", "manual"}, {"desenho", "manual", "desenho"}, {"desenho", "ia", "ia"}, {"ia", "desenho", "ia"},
        {"manual", "", "manual"}, {"manual", "IA", "manual"},       {"outra", "ia", "ia"},   {"", "", ""},
    };
    for (const auto& caso : casos) {
        Cadastro c;
        c.pessoas = {pessoa("p", {{"nome", "Rui"}})};
        c.pessoas[0].origem = caso.antes;
        c.imoveis.resize(1);
        c.imoveis[0].dados = {{"numero", "10"}};
        c.imoveis[0].origem = caso.antes;
        // "rui" must reach the stored "Rui", and the number "10" the stored property, because the
        // expectations read index 0. A record appended by mistake would leave the old origin
        // there.
        registrarPessoa(c, {{"nome", "rui"}}, caso.nova, kHoje, UsoCadastro());
        registrarImovel(c, 0, {{"numero", "10"}}, {}, QDate(), caso.nova, kHoje, UsoCadastro());
        EXPECT_EQ(c.pessoas[0].origem, caso.depois) << caso.antes << " + " << caso.nova;
        EXPECT_EQ(c.imoveis[0].origem, caso.depois) << caso.antes << " + " << caso.nova;
    }
}

// Project and role together identify a use. A repeat updates the entry in place, and a difference
// in either one adds another.
TEST(Registro, umUsoPorProjetoEPapel)
{
    std::vector<UsoCadastro> usos = {uso("A", "proprietário", QDate(2024, 1, 1))};
    usos[0].trecho = "M-1–M-2";
    UsoCadastro denovo = uso("A", "proprietário", kHoje);
    denovo.nome.clear();
    juntarUso(usos, denovo);
    ASSERT_EQ(usos.size(), 1u);
    EXPECT_EQ(usos[0].data, kHoje);
    EXPECT_EQ(usos[0].nome, "Fazenda do projeto A"); // an empty name or stretch changes nothing
    EXPECT_EQ(usos[0].trecho, "M-1–M-2");

    // The same project and role, now with a name, a stretch and a null date: the two texts replace
    // the old ones, and the null date replaces a valid one.
    UsoCadastro outroNome = uso("A", "proprietário", QDate());
    outroNome.nome = "Fazenda Nova";
    outroNome.trecho = "M-3–M-4";
    juntarUso(usos, outroNome);
    ASSERT_EQ(usos.size(), 1u);
    EXPECT_EQ(usos[0].nome, "Fazenda Nova");
    EXPECT_EQ(usos[0].trecho, "M-3–M-4");
    EXPECT_FALSE(usos[0].data.isValid()); // the date always follows

    // The first differs from the stored use by role, the second by project and the third by role
    // again, so one use becomes four.
    juntarUso(usos, uso("A", "proprietário (cônjuge)"));
    juntarUso(usos, uso("B", "proprietário"));
    juntarUso(usos, uso("A", "confrontante"));
    EXPECT_EQ(usos.size(), 4u);
}

// New items go to the end in the order given. "c" comes twice and enters once, the empty text is
// skipped, and "B" counts as new because case matters.
TEST(Registro, juntarListaAcrescentaSoOsNovosNaoVazios)
{
    QStringList alvo = {"a", "b"};
    juntarLista(alvo, {"", "c", "a", "d", "c", "B"});
    EXPECT_EQ(alvo, (QStringList{"a", "b", "c", "d", "B"}));
}

// A property is found by its kind and the digits of its number; the CNS sets two apart only when
// both have one. So " 1.234 " and "1234" are one record, and the second call adds the municipality
// without losing the CNS.
TEST(RegistrarImovel, atualizaPeloTipoNumeroECns)
{
    Cadastro c;
    const QString id = registrarImovel(c, 1, {{"numero", " 1.234 "}, {"cns", "12.345-6"}, {"denominacao", "Sítio"}},
                                       {"p1", "p2"}, QDate(2024, 5, 1), "ia", kHoje, uso("X"));
    ASSERT_FALSE(id.isEmpty());
    // The same property, without CNS, found by its digits.
    EXPECT_EQ(registrarImovel(c, 1, {{"numero", "1234"}, {"municipio", " Itu "}, {"denominacao", " "}}, {},
                              QDate(2023, 1, 1), "desenho", QDate(2025, 1, 1), uso("X")),
              id);
    ASSERT_EQ(c.imoveis.size(), 1u);
    const ImovelCad& i = c.imoveis[0];
    EXPECT_EQ(i.tipo, 1);
    // The number takes the latest spelling, " Itu " is trimmed, and the blank denomination leaves
    // "Sítio" in place.
    EXPECT_EQ(i.dados,
              (Valores{{"numero", "1234"}, {"cns", "12.345-6"}, {"denominacao", "Sítio"}, {"municipio", "Itu"}}));
    EXPECT_EQ(i.titulares, (QStringList{"p1", "p2"})); // an empty list leaves them
    EXPECT_EQ(i.certidao, QDate(2024, 5, 1));          // an earlier certificate does not go back
    EXPECT_EQ(i.origem, "ia");
    // Unlike the certificate, the check date is simply the one given in the last call.
    EXPECT_EQ(i.conferido, QDate(2025, 1, 1));
    EXPECT_EQ(i.usos.size(), 1u);

    // A list of holders that is not empty replaces the old one instead of adding to it: p1 and p2
    // give way to p3.
    registrarImovel(c, 1, {{"numero", "1234"}}, {"p3"}, QDate(), "", kHoje, UsoCadastro());
    EXPECT_EQ(c.imoveis[0].certidao, QDate(2024, 5, 1)); // a null date neither
    EXPECT_EQ(c.imoveis[0].titulares, QStringList{"p3"});
    registrarImovel(c, 1, {{"numero", "1234"}}, {}, QDate(2025, 2, 2), "", kHoje, UsoCadastro());
    EXPECT_EQ(c.imoveis[0].certidao, QDate(2025, 2, 2));

    // Another kind or another CNS is another property.
    registrarImovel(c, 0, {{"numero", "1234"}}, {}, QDate(), "", kHoje, UsoCadastro());
    registrarImovel(c, 1, {{"numero", "1234"}, {"cns", "99"}}, {}, QDate(), "", kHoje, UsoCadastro());
    EXPECT_EQ(c.imoveis.size(), 3u);
}

// A number without digits registers nothing, even with a denomination beside it. A kind outside 0
// to 2 is brought to the nearest end, so 7 becomes 2 and -3 becomes 0.
TEST(RegistrarImovel, semDigitosNoNumeroNadaETipoForaDaFaixaEhTrazido)
{
    Cadastro c;
    EXPECT_EQ(registrarImovel(c, 0, {{"numero", "s/n"}, {"denominacao", "Sítio"}}, {}, QDate(), "", kHoje, uso("X")),
              "");
    EXPECT_TRUE(c.imoveis.empty());
    const QString id = registrarImovel(c, 7, {{"numero", "5"}}, {}, QDate(), "", kHoje, UsoCadastro());
    EXPECT_EQ(c.imoveis.at(0).tipo, 2);
    // Kind 7 has to be brought to 2 before the search as well; otherwise this repeat would miss
    // the record and append a second one.
    EXPECT_EQ(registrarImovel(c, 7, {{"numero", "5"}}, {}, QDate(), "", kHoje, UsoCadastro()), id);
    const QString matricula = registrarImovel(c, -3, {{"numero", "5"}}, {}, QDate(), "", kHoje, UsoCadastro());
    ASSERT_EQ(c.imoveis.size(), 2u);
    EXPECT_EQ(c.imoveis[1].id, matricula);
    EXPECT_EQ(c.imoveis[1].tipo, 0);
}

TEST(RegistrarTitular, conjugeRegistradoELigadoNosDoisSentidos)
{
    Cadastro c = cheio(1000);
    c.pessoas[0].dados.insert("cpf", "111.444.777-35");
    // The test proves something only if appending the spouse reallocates the vector, and this
    // stops it when there is spare room.
    ASSERT_EQ(c.pessoas.capacity(), c.pessoas.size());
    // The holder is found at the front, by the CPF; the spouse is appended
    // and moves it.
    const QString titular = registrarTitular(c,
                                             {{"nome", "Pessoa 0"},
                                              {"cpf", "11144477735"},
                                              {"estadoCivil", " CASADO "},
                                              {"regimeBens", "comunhão parcial"},
                                              {"endereco", "Rua B, 2"},
                                              {"conjugeNome", " Maria Lima "},
                                              {"conjugeCpf", "529.982.247-25"},
                                              {"conjugeRg", "9.876"},
                                              {"conjugeNacionalidade", "brasileira"},
                                              {"conjugeProfissao", "professora"},
                                              {"conjugeFiliacao", "não usada"}},
                                             "ia", kHoje, uso("X"));
    EXPECT_EQ(titular, "p0");
    ASSERT_EQ(c.pessoas.size(), 1001u);
    const PessoaCad& conjuge = c.pessoas.back();
    // The spouse's own values come from the "conjuge" keys, and the regime and address are copied
    // from the holder. "CASADO" turns into "casada", and the filiation brought for the spouse is
    // left out.
    EXPECT_EQ(conjuge.dados, (Valores{{"nome", "Maria Lima"},
                                      {"cpf", "529.982.247-25"},
                                      {"rg", "9.876"},
                                      {"nacionalidade", "brasileira"},
                                      {"profissao", "professora"},
                                      {"estadoCivil", "casada"},
                                      {"regimeBens", "comunhão parcial"},
                                      {"endereco", "Rua B, 2"}}));
    EXPECT_EQ(conjuge.conjuge, "p0");
    EXPECT_EQ(conjuge.origem, "ia");
    ASSERT_EQ(conjuge.usos.size(), 1u);
    EXPECT_EQ(conjuge.usos[0].papel, "proprietário (cônjuge)");
    // The link back is read from the holder's record after the move. Had it been written through a
    // pointer taken before the append, it would not be here.
    EXPECT_EQ(c.pessoas[0].conjuge, conjuge.id);
    EXPECT_EQ(c.pessoas[0].dados.value("estadoCivil"), "CASADO");
}

// The spouse gets the holder's civil status in lower case with the gender switched. Forms with no
// single gender, such as "casado(a)", pass unchanged.
TEST(RegistrarTitular, estadoCivilDoConjuge)
{
    const struct
    {
        const char* titular;
        const char* conjuge; // "-": not given
    } casos[] = {
        {"CASADO", "casada"},       {"Casada", "casado"}, {"união estável", "união estável"},
        {"casado(a)", "casado(a)"}, {"  ", "-"},
    };
    for (const auto& caso : casos) {
        Cadastro c;
        registrarTitular(c, {{"nome", "Rui"}, {"estadoCivil", caso.titular}, {"conjugeNome", "Eva"}}, "", kHoje,
                         UsoCadastro());
        ASSERT_EQ(c.pessoas.size(), 2u) << caso.titular;
        // The default "-" comes back only when the key is absent, so the last row checks that a
        // blank status adds no field at all.
        EXPECT_EQ(c.pessoas[1].dados.value("estadoCivil", "-"), QString(caso.conjuge)) << caso.titular;
        EXPECT_TRUE(c.pessoas[1].usos.empty());
    }
}

TEST(RegistrarTitular, semConjugeOuConjugeQueEhOProprioTitular)
{
    // Three spouses that must not become a second record: one with only an RG, one with the
    // holder's own CPF, and one with the holder's name in capitals. In the second, the name "Eva"
    // must not overwrite "Rui" either.
    const Valores casos[] = {
        {{"nome", "Rui"}, {"conjugeNome", " "}, {"conjugeCpf", "n/c"}, {"conjugeRg", "123"}},
        {{"nome", "Rui"}, {"cpf", "52998224725"}, {"conjugeNome", "Eva"}, {"conjugeCpf", "529.982.247-25"}},
        {{"nome", "Rui"}, {"conjugeNome", "RUI"}},
    };
    for (const Valores& v : casos) {
        Cadastro c;
        const QString id = registrarTitular(c, v, "", kHoje, UsoCadastro());
        ASSERT_EQ(c.pessoas.size(), 1u) << v.value("conjugeNome").toStdString();
        EXPECT_EQ(c.pessoas[0].id, id);
        EXPECT_EQ(c.pessoas[0].dados.value("nome"), "Rui");
        EXPECT_EQ(c.pessoas[0].conjuge, "");
    }
    Cadastro c;
    EXPECT_EQ(registrarTitular(c, {{"conjugeNome", "Eva"}}, "", kHoje, UsoCadastro()), "");
    EXPECT_TRUE(c.pessoas.empty()); // no holder, no spouse
}

// Eva is found by CPF alone and linked to the new holder in both directions. Her former spouse's
// record is not touched, so links are not always mutual and code reading them cannot assume so.
TEST(RegistrarTitular, conjugeDeOutroTitularEhReligado)
{
    Cadastro c;
    c.pessoas = {pessoa("ex", {{"nome", "Ex"}}), pessoa("eva", {{"nome", "Eva"}, {"cpf", "52998224725"}})};
    c.pessoas[0].conjuge = "eva";
    c.pessoas[1].conjuge = "ex";
    const QString rui =
        registrarTitular(c, {{"nome", "Rui"}, {"conjugeCpf", "529.982.247-25"}}, "", kHoje, uso("P", ""));
    EXPECT_EQ(c.pessoa(rui)->conjuge, "eva");
    EXPECT_EQ(c.pessoa("eva")->conjuge, rui);
    EXPECT_EQ(c.pessoa("ex")->conjuge, "eva");        // left as it was
    EXPECT_EQ(c.pessoa("eva")->usos.at(0).papel, ""); // an empty role stays empty
}

// Repeating the registration finds both people by name, with no number to help. Each keeps a
// single use, which takes the later date.
TEST(RegistrarTitular, mesmoTitularDuasVezesNoMesmoProjeto)
{
    Cadastro c;
    const Valores v = {{"nome", "Rui"}, {"conjugeNome", "Eva"}};
    registrarTitular(c, v, "", QDate(2025, 1, 1), uso("P", "proprietário", QDate(2025, 1, 1)));
    registrarTitular(c, v, "", kHoje, uso("P", "proprietário", kHoje));
    ASSERT_EQ(c.pessoas.size(), 2u);
    for (const PessoaCad& p : c.pessoas) {
        ASSERT_EQ(p.usos.size(), 1u);
        EXPECT_EQ(p.usos[0].data, kHoje);
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
