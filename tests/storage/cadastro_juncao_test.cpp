/*
 * Checks how juntarPessoas merges one person into another and how excluirPessoa removes one, on
 * Cadastro values built in memory. An identifier can stand in a person, in a spouse link and in a
 * property's holders, so the tests look at all three after a call. In a merge the first identifier
 * names the record that stays and the second the one that goes. Snapshots taken before a call show
 * what must remain untouched.
 */
#include <gtest/gtest.h>

#include "ApoioPessoaDoCadastro.h"
#include "storage/Cadastro.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;
using namespace ApoioCadastro;
// Has to stay earlier than kHoje, since the cases below use it as the older date.
const QDate kAnoPassado(2024, 6, 10);

UsoCadastro uso(const QString& projeto, const QString& papel, const QDate& data, const QString& nome = QString())
{
    UsoCadastro u;
    u.projeto = projeto;
    u.papel = papel;
    u.data = data;
    u.nome = nome;
    return u;
}

// Where an identifier still occurs: as a person, a spouse link or a holder.
QStringList ondeOcorre(const Cadastro& c, const QString& id)
{
    QStringList onde;
    for (const PessoaCad& p : c.pessoas) {
        if (p.id == id)
            onde.append("pessoa");
        // Tested apart from the identifier above, so a person married to itself is reported twice,
        // once for each place.
        if (p.conjuge == id)
            onde.append("cônjuge de " + p.id);
    }
    for (const ImovelCad& i : c.imoveis)
        if (i.titulares.contains(id))
            onde.append("titular de " + i.id);
    return onde;
}

QStringList ids(const Cadastro& c)
{
    QStringList l;
    for (const PessoaCad& p : c.pessoas)
        l.append(p.id);
    return l;
}

// Many records at full capacity, with the two to merge far apart.
Cadastro grande()
{
    Cadastro c;
    for (int k = 0; k < 2000; ++k)
        c.pessoas.push_back(pessoa(QStringLiteral("p%1").arg(k), {{"nome", QStringLiteral("Pessoa %1").arg(k)}}));
    // With no spare capacity, an append during a merge would move the records and leave references
    // to them dangling.
    c.pessoas.shrink_to_fit();
    return c;
}

TEST(JuntarPessoas, valoresDaMaisRecenteConferidaGanham)
{
    // manter and juntar are the conferido dates of "k" and "m"; esperado and conferido are what
    // "k" must hold afterwards.
    const struct
    {
        QDate manter;
        QDate juntar;
        Valores esperado;
        QDate conferido;
    } casos[] = {
        // The merged one is older: it only fills what is missing.
        {kHoje, kAnoPassado, {{"nome", "Ana Souza"}, {"rg", "111"}, {"profissao", "agricultora"}}, kHoje},
        // The merged one is newer (or the kept one was never confirmed): its values win.
        {kAnoPassado, kHoje, {{"nome", "ANA DE SOUZA"}, {"rg", "222"}, {"profissao", "agricultora"}}, kHoje},
        {QDate(), kAnoPassado, {{"nome", "ANA DE SOUZA"}, {"rg", "222"}, {"profissao", "agricultora"}}, kAnoPassado},
        // Equal dates, or both null, keep the kept record's values.
        {kHoje, kHoje, {{"nome", "Ana Souza"}, {"rg", "111"}, {"profissao", "agricultora"}}, kHoje},
        {QDate(), QDate(), {{"nome", "Ana Souza"}, {"rg", "111"}, {"profissao", "agricultora"}}, QDate()},
    };
    for (const auto& caso : casos) {
        Cadastro c;
        // Only "m" has a profissao, so it must arrive whichever date wins. The blank endereco
        // values differ in length, one space against three, to show which of them was kept.
        c.pessoas = {
            pessoa("k", {{"nome", "Ana Souza"}, {"rg", "111"}, {"endereco", " "}}, caso.manter),
            pessoa("m", {{"nome", "ANA DE SOUZA"}, {"rg", "222"}, {"profissao", "agricultora"}, {"endereco", "   "}},
                   caso.juntar)};
        c.pessoas[0].origem = "manual";
        c.pessoas[1].origem = "ia";
        juntarPessoas(c, "k", "m");
        ASSERT_EQ(ids(c), QStringList{"k"});
        Valores esperado = caso.esperado;
        esperado.insert("endereco", " "); // blanks never overwrite, even blanks
        EXPECT_EQ(c.pessoas[0].dados, esperado) << caso.manter.toString().toStdString();
        // The later date stays and a null date loses to a real one: null with 2024-06-10 gives
        // 2024-06-10.
        EXPECT_EQ(c.pessoas[0].conferido, caso.conferido);
        // The origin stays with the kept record even in the cases where the values of "m" win.
        EXPECT_EQ(c.pessoas[0].origem, "manual");
    }
}

TEST(JuntarPessoas, documentosUsosEConjuge)
{
    Cadastro c;
    c.pessoas = {pessoa("k", {{"nome", "Rui"}}), pessoa("m", {{"nome", "Rui"}}), pessoa("eva", {{"nome", "Eva"}})};
    c.pessoas[0].documentos = {"d1", "d2"};
    // "d2" is in both lists and must appear once; the empty entry must vanish, which leaves d1,
    // d2, d3.
    c.pessoas[1].documentos = {"d2", "", "d3"};
    c.pessoas[0].usos = {uso("P", "proprietário", kAnoPassado, "Fazenda")};
    // The first use matches the one in "k" by project and role, so it brings the newer date but
    // its empty name must not erase "Fazenda". The second has no project and is dropped. The third
    // has another role and is added.
    c.pessoas[1].usos = {uso("P", "proprietário", kHoje), uso("", "confrontante", kHoje),
                         uso("P", "confrontante", kHoje, "Fazenda")};
    c.pessoas[1].conjuge = "eva";
    c.pessoas[2].conjuge = "m";
    juntarPessoas(c, "k", "m");
    const PessoaCad& k = c.pessoas[0];
    EXPECT_EQ(k.documentos, (QStringList{"d1", "d2", "d3"}));
    ASSERT_EQ(k.usos.size(), 2u); // one per project and role; none without project
    EXPECT_EQ(k.usos[0].data, kHoje);
    EXPECT_EQ(k.usos[0].nome, "Fazenda");
    EXPECT_EQ(k.usos[1].papel, "confrontante");
    // "k" had no spouse, so it takes over the one from "m", and Eva's link back has to follow to
    // "k".
    EXPECT_EQ(k.conjuge, "eva");
    EXPECT_EQ(c.pessoa("eva")->conjuge, "k");
    EXPECT_TRUE(ondeOcorre(c, "m").isEmpty()) << ondeOcorre(c, "m").join(", ").toStdString();
}

TEST(JuntarPessoas, titularesApontamParaQuemFicaUmaVezSo)
{
    Cadastro c;
    c.pessoas = {pessoa("k", {}), pessoa("m", {}), pessoa("x", {})};
    c.imoveis.resize(4);
    // Replacing "m" gives x, k, k, and the repeat is then removed. In the next list "k" takes the
    // place of "m", so the order of holders holds.
    c.imoveis[0].titulares = {"x", "m", "k"};
    c.imoveis[1].titulares = {"m", "x"};
    // This property never names "m", yet its repeat is removed too; "y" stays although no such
    // person exists.
    c.imoveis[2].titulares = {"x", "y", "x"}; // repeated before the merge
    c.imoveis[3].titulares = {};
    juntarPessoas(c, "k", "m");
    EXPECT_EQ(c.imoveis[0].titulares, (QStringList{"x", "k"}));
    EXPECT_EQ(c.imoveis[1].titulares, (QStringList{"k", "x"}));
    EXPECT_EQ(c.imoveis[2].titulares, (QStringList{"x", "y"}));
    EXPECT_TRUE(c.imoveis[3].titulares.isEmpty());
    EXPECT_EQ(ids(c), (QStringList{"k", "x"}));
}

TEST(JuntarPessoas, semEfeitoQuandoNaoHaDoisRegistros)
{
    Cadastro c;
    c.pessoas = {pessoa("k", {{"nome", "Rui"}}), pessoa("", {{"nome", "Sem id 1"}}),
                 pessoa("", {{"nome", "Sem id 2"}})};
    // The self link and the repeated holder are things a real merge would tidy up. Finding them
    // unchanged shows that the call did nothing at all.
    c.pessoas[0].conjuge = "k";
    c.imoveis.resize(1);
    c.imoveis[0].titulares = {"k", "k"};
    const Cadastro antes = c;
    // The pairs with an empty identifier must not match the two records that have none, or one of
    // them would be merged away.
    for (const auto& par : {std::pair<const char*, const char*>{"k", "k"},
                            {"k", "nada"},
                            {"nada", "k"},
                            {"k", ""},
                            {"", "k"},
                            {"", ""}}) {
        juntarPessoas(c, par.first, par.second);
        EXPECT_EQ(c.pessoas, antes.pessoas) << par.first << " / " << par.second;
        EXPECT_EQ(c.imoveis, antes.imoveis) << par.first << " / " << par.second;
    }
}

TEST(JuntarPessoas, identificadorRepetidoNaoPerdeNinguem)
{
    Cadastro c;
    c.pessoas = {pessoa("m", {{"nome", "Rui"}, {"rg", "1"}}), pessoa("k", {{"nome", "Rui"}}),
                 pessoa("m", {{"nome", "Rui"}, {"profissao", "pedreiro"}})};
    c.pessoas[2].documentos = {"d9"};
    // Both records named "m" are merged, the first giving rg and the last profissao. Removing the
    // first one moves "k" from position 1 to 0, so a position found earlier no longer holds.
    juntarPessoas(c, "k", "m");
    ASSERT_EQ(ids(c), QStringList{"k"});
    EXPECT_EQ(c.pessoas[0].dados, (Valores{{"nome", "Rui"}, {"rg", "1"}, {"profissao", "pedreiro"}}));
    EXPECT_EQ(c.pessoas[0].documentos, QStringList{"d9"});
}

TEST(JuntarPessoas, casalJuntadoNaoViraConjugeDeSiMesmo)
{
    Cadastro c;
    c.pessoas = {pessoa("k", {{"nome", "Rui"}}), pessoa("m", {{"nome", "Rui"}})};
    c.pessoas[0].conjuge = "m";
    c.pessoas[1].conjuge = "k";
    // Redirecting links from "m" to "k" would make "k" its own spouse, and so would copying the
    // link from "m", so the result must be empty.
    juntarPessoas(c, "k", "m");
    ASSERT_EQ(c.pessoas.size(), 1u);
    EXPECT_EQ(c.pessoas[0].conjuge, "");
}

TEST(JuntarPessoas, cadastroGrande)
{
    Cadastro c = grande();
    c.pessoas[1999].conjuge = "p1";
    c.pessoas[1].dados.insert("cpf", "52998224725");
    c.imoveis.resize(1);
    c.imoveis[0].titulares = {"p1", "p1999"};
    juntarPessoas(c, "p1999", "p1");
    ASSERT_EQ(c.pessoas.size(), 1999u);
    // Looked up after the merge, because removing "p1" shifts the later records and an earlier
    // pointer would no longer point at this one.
    const PessoaCad* k = c.pessoa("p1999");
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->cpf(), "52998224725");
    EXPECT_EQ(k->conjuge, ""); // its link to the merged record would now point at itself
    EXPECT_EQ(c.imoveis[0].titulares, QStringList{"p1999"});
    EXPECT_TRUE(ondeOcorre(c, "p1").isEmpty());
}

TEST(ExcluirPessoa, someDeTodoLugarEDevolveOsDocumentos)
{
    Cadastro c;
    c.pessoas = {pessoa("rui", {{"nome", "Rui"}}), pessoa("eva", {{"nome", "Eva"}, {"rg", "1"}}),
                 pessoa("ze", {{"nome", "Zé"}})};
    c.pessoas[0].conjuge = "eva";
    c.pessoas[0].documentos = {"d2", "d1"};
    c.pessoas[1].conjuge = "rui";
    c.imoveis.resize(2);
    c.imoveis[0].titulares = {"rui"};
    c.imoveis[1].titulares = {"ze", "rui", "eva"};
    // A copy, not a reference: clearing its link later gives the exact record expected, so a
    // change to another field would show.
    PessoaCad evaAntes = c.pessoas[1];

    // The documents come back in their stored order, d2 before d1.
    EXPECT_EQ(excluirPessoa(c, "rui"), (QStringList{"d2", "d1"}));
    EXPECT_EQ(ids(c), (QStringList{"eva", "ze"}));
    evaAntes.conjuge.clear();
    EXPECT_EQ(c.pessoas[0], evaAntes); // the spouse loses only the link
    EXPECT_TRUE(c.imoveis[0].titulares.isEmpty());
    EXPECT_EQ(c.imoveis.size(), 2u); // properties stay, also without holders
    EXPECT_EQ(c.imoveis[1].titulares, (QStringList{"ze", "eva"}));
    EXPECT_TRUE(ondeOcorre(c, "rui").isEmpty());

    EXPECT_TRUE(excluirPessoa(c, "ze").isEmpty()); // no documents, nothing for the bank
}

TEST(ExcluirPessoa, identificadorDesconhecidoOuVazio)
{
    Cadastro c;
    c.pessoas = {pessoa("rui", {}), pessoa("", {{"nome", "Sem id"}})};
    c.pessoas[0].conjuge = "fantasma";
    c.imoveis.resize(1);
    c.imoveis[0].titulares = {"fantasma", "rui", ""};
    EXPECT_TRUE(excluirPessoa(c, "fantasma").isEmpty());
    EXPECT_EQ(c.pessoas[0].conjuge, ""); // a link to nobody is cleared all the same
    EXPECT_EQ(c.imoveis[0].titulares, (QStringList{"rui", ""}));
    // Taken only now, because the call above has already cleared links; the empty entry among the
    // holders must survive the next call.
    const Cadastro antes = c;
    EXPECT_TRUE(excluirPessoa(c, "").isEmpty()); // would take every record without identifier
    EXPECT_EQ(c.pessoas, antes.pessoas);
    EXPECT_EQ(c.imoveis, antes.imoveis);
}

TEST(ExcluirPessoa, identificadorRepetidoLevaTodosComSeusDocumentos)
{
    Cadastro c = grande();
    c.pessoas[10].id = "dup";
    c.pessoas[10].documentos = {"a", "b"};
    c.pessoas[1500].id = "dup";
    c.pessoas[1500].documentos = {"b", "c"};
    // Documents of both records are returned, with the shared "b" listed once. Two of the 2000
    // people go, which leaves 1998.
    EXPECT_EQ(excluirPessoa(c, "dup"), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(c.pessoas.size(), 1998u);
    EXPECT_TRUE(ondeOcorre(c, "dup").isEmpty());
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
