/*
 * Checks the traffic between wizard cards and the registry in both directions. registrarCartoes
 * writes the holders, spouses and properties of cards into a Cadastro; usarPessoaDoCadastro and
 * usarImovelDoCadastro take a registry record back into a card, and titularDoCadastro supplies a
 * person's values in a holder's keys. The small builders at the top make cards with their slots in
 * place, and retrato and lidas turn a card into comparable text or maps, so a test can show both
 * what changed and that nothing else did. Each test builds its own registry and cards, so their
 * order does not matter.
 */
#include <gtest/gtest.h>

#include "ApoioPessoaDoCadastro.h"
#include "storage/Cadastro.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;
using namespace ApoioCadastro;

// Keeps informados and lidos apart, since the tests depend on which map a value sits in: picking
// from the registry writes to lidos and leaves informados as it was.
Titular titular(const Valores& informados, const Valores& lidos = {})
{
    Titular t;
    t.informados = informados;
    t.lidos = lidos;
    return t;
}

// An owners card, whose slot keys begin with "prop". quantidade and titularesConhecidos follow the
// list given, so a test that wants them out of step changes them afterwards. montarVagas comes
// last, once the key and the holders are set.
Cartao proprietarios(const std::vector<Titular>& titulares)
{
    Cartao c;
    c.chave = "prop";
    c.titulo = "Proprietários do imóvel";
    c.dosProprietarios = true;
    c.titulares = titulares;
    c.quantidade = int(titulares.size());
    c.titularesConhecidos = !titulares.empty();
    montarVagas(c);
    return c;
}

// A neighbour's card; its slot keys look like "conf:m1:0:id", made of the card's key and the
// holder's index. The fixed title matters: registration copies it into the trecho of each use.
// With no holders, quantidade is 0 and titularesConhecidos false.
Cartao vizinho(const QString& chave, int tipo, const std::vector<Titular>& titulares)
{
    Cartao c;
    c.chave = chave;
    c.titulo = "M-01–M-02";
    c.imovelTipo = tipo;
    c.titulares = titulares;
    c.quantidade = int(titulares.size());
    c.titularesConhecidos = !titulares.empty();
    montarVagas(c);
    return c;
}

// The map is walked in key order, so equal contents give equal text whatever the order of
// insertion.
QString emTexto(const Valores& valores)
{
    QStringList pares;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        pares.append(it.key() + "=" + it.value());
    return pares.join(", ");
}

// Everything of a card that picking may change.
QString retrato(const Cartao& c)
{
    // A field that picking comes to write must be added here as well, or the tests for a card left
    // unchanged will pass without seeing it. The last arg call takes both texts at once, so a
    // percent sign in the deed number is not taken for a place marker.
    QStringList partes{QStringLiteral("tipo %1 quantidade %2 conhecidos %3 matrícula %4 cns %5")
                           .arg(c.imovelTipo)
                           .arg(c.quantidade)
                           .arg(c.titularesConhecidos)
                           .arg(c.matricula, c.cns)};
    // The slash separates informados from lidos, so a value that moved from one map to the other
    // shows as a difference.
    for (const Titular& t : c.titulares)
        partes.append("titular " + emTexto(t.informados) + " / " + emTexto(t.lidos));
    for (const Vaga& v : c.vagas)
        partes.append(QStringLiteral("vaga %1 %2 %3 %4").arg(v.chave).arg(v.lida).arg(v.doCadastro).arg(v.impressao));
    return partes.join('\n');
}

// Slot key → "do cadastro" when the registry filled it, else its
// fingerprint, for the read slots.
QMap<QString, QString> lidas(const Cartao& c)
{
    // Unread slots are left out, so an expected map also says that no other slot was marked. The
    // fingerprint is appended to "do cadastro": tests that expect the bare words thereby require a
    // registry slot to have an empty one.
    QMap<QString, QString> l;
    for (const Vaga& v : c.vagas)
        if (v.lida)
            l.insert(v.chave, v.doCadastro ? QStringLiteral("do cadastro") + v.impressao : v.impressao);
    return l;
}

// ------------------------------------------------------------------ registrarCartoes

UsoCadastro projeto()
{
    // papel and trecho hold a marker that must not reach the registry: registrarCartoes sets both
    // for each card, and a value carried over from here would show up as "ignorado" in the
    // comparisons.
    UsoCadastro u;
    u.projeto = "proj-1";
    u.nome = "Fazenda Boa Vista";
    u.papel = "ignorado";
    u.trecho = "ignorado";
    u.data = kHoje;
    return u;
}

// Four cards give five people: two owners, a neighbour with his spouse, and the possessor. The
// owners' holder with an RG alone and the public way add none. The number returned counts people,
// not the two properties.
TEST(RegistrarCartoes, cadaTipoDeCartao)
{
    Cartao dono = proprietarios({titular({{"nome", "Rui Lima"}, {"cpf", "529.982.247-25"}}),
                                 titular({{"rg", "só o RG"}}), // neither name nor CPF
                                 titular({{"nome", "Ana Lima"}})});
    // The spaces around the number are trimmed on registration, while its dot stays: the property
    // gets "1.234".
    dono.matricula = " 1.234 ";
    Cartao casado = vizinho(
        "m1-2", 1, {titular({{"nome", "Zé Souza"}, {"estadoCivil", "casado"}}, {{"conjugeNome", "Eva Souza"}})});
    casado.matricula = "77";
    Cartao posse = vizinho("p3", 2, {titular({{"nome", "Posseiro"}})});
    // The possession has a number too, so it is its kind, not a missing number, that keeps it out
    // of the properties.
    posse.matricula = "5";
    Cartao publico = vizinho("t4", 0, {titular({{"nome", "Estrada Municipal"}})});
    publico.publico = true;
    // With a holder and a number present, the public flag alone accounts for nothing being
    // registered from this card.
    publico.matricula = "9";

    Cadastro c;
    // Certificate dates, documents and origins are looked up by card key; a card without an origin
    // entry gets "desenho". Of the extra values, "999" loses to the card's own number, the CNS
    // fills a gap, and the blank uf is dropped.
    const int gravadas =
        registrarCartoes(c, {dono, casado, posse, publico}, {}, projeto(), kHoje, {{"prop", QDate(2025, 1, 2)}},
                         {{"prop", {"doc-a", "doc-b"}}, {"t4", {"doc-x"}}}, {{"m1-2", "ia"}},
                         {{"denominacao", "Fazenda Boa Vista"}, {"numero", "999"}, {"cns", "11.111-1"}, {"uf", " "}});
    EXPECT_EQ(gravadas, 2 + 2 + 1);

    QStringList nomes;
    // An owner's use has no trecho, so the expected texts for owners end in a space.
    for (const PessoaCad& p : c.pessoas)
        nomes.append(p.nome() + " " + p.origem + " " + p.usos.at(0).papel + " " + p.usos.at(0).trecho);
    EXPECT_EQ(nomes, (QStringList{"Rui Lima desenho proprietário ", "Ana Lima desenho proprietário ",
                                  "Zé Souza ia confrontante M-01–M-02", "Eva Souza ia confrontante (cônjuge) M-01–M-02",
                                  "Posseiro desenho confrontante M-01–M-02"}));
    // Eva has no marital status on the card. Hers comes from the holder's "casado", put in the
    // feminine.
    EXPECT_EQ(c.pessoas[3].dados.value("estadoCivil"), "casada");

    ASSERT_EQ(c.imoveis.size(), 2u); // the possession and the public way register no property
    const ImovelCad& doDono = c.imoveis[0];
    EXPECT_EQ(doDono.tipo, 0);
    EXPECT_EQ(doDono.dados, (Valores{{"numero", "1.234"}, {"cns", "11.111-1"}, {"denominacao", "Fazenda Boa Vista"}}));
    // Holders are stored as registry ids in card order. The skipped RG-only holder leaves no gap:
    // the card's third holder is the second id.
    EXPECT_EQ(doDono.titulares, (QStringList{c.pessoas[0].id, c.pessoas[1].id}));
    EXPECT_EQ(doDono.certidao, QDate(2025, 1, 2));
    EXPECT_EQ(doDono.documentos, (QStringList{"doc-a", "doc-b"}));
    EXPECT_EQ(doDono.origem, "desenho");
    ASSERT_EQ(doDono.usos.size(), 1u);
    EXPECT_EQ(doDono.usos[0].papel, "proprietário");
    const ImovelCad& doVizinho = c.imoveis[1];
    EXPECT_EQ(doVizinho.tipo, 1);
    EXPECT_EQ(doVizinho.dados, (Valores{{"numero", "77"}}));      // the extra values are the owners card's
    EXPECT_EQ(doVizinho.titulares, QStringList{c.pessoas[2].id}); // spouses are no holders
    EXPECT_EQ(doVizinho.origem, "ia");
    EXPECT_FALSE(doVizinho.certidao.isValid());
}

TEST(RegistrarCartoes, valoresFinaisAteAQuantidade)
{
    Cartao dono = proprietarios({titular({{"nome", "Joao"}}, {{"nome", "João da Silva"}, {"cpf", "52998224725"}}),
                                 titular({{"nome", "Segundo"}})});
    // Lowered after the card was built, so "Segundo" stays in the list but lies beyond quantidade
    // and must not be registered.
    dono.quantidade = 1;
    Cadastro c;
    // The choice "t0:nome" set to true makes the read "João da Silva" win over the informed
    // "Joao". The CPF needs no choice, being present in lidos alone.
    EXPECT_EQ(registrarCartoes(c, {dono}, {{"prop", {{"t0:nome", true}}}}, projeto(), kHoje, {}, {}, {}, {}), 1);
    ASSERT_EQ(c.pessoas.size(), 1u);
    EXPECT_EQ(c.pessoas[0].dados, (Valores{{"nome", "João da Silva"}, {"cpf", "52998224725"}}));
    EXPECT_TRUE(c.imoveis.empty()); // no deed number, no property
}

// CPFs match by their digits, so the second holder finds the record the first one made in the same
// call. The result is still 2, as it counts holders handled and not distinct people, and the
// property lists the shared id once.
TEST(RegistrarCartoes, doisTitularesQueSaoUmaPessoa)
{
    Cartao dono = proprietarios({titular({{"nome", "Rui"}, {"cpf", "52998224725"}}),
                                 titular({{"nome", "Rui Lima"}, {"cpf", "529.982.247-25"}})});
    dono.matricula = "10";
    Cadastro c;
    EXPECT_EQ(registrarCartoes(c, {dono}, {}, projeto(), kHoje, {}, {}, {}, {}), 2);
    ASSERT_EQ(c.pessoas.size(), 1u);
    EXPECT_EQ(c.imoveis.at(0).titulares, QStringList{c.pessoas[0].id});
}

TEST(RegistrarCartoes, cadastroGrandeQueCresce)
{
    Cadastro c;
    for (int k = 0; k < 1500; ++k) {
        c.pessoas.push_back(pessoa(QStringLiteral("p%1").arg(k), {{"nome", QStringLiteral("Pessoa %1").arg(k)}}));
        ImovelCad i;
        i.id = QStringLiteral("i%1").arg(k);
        i.dados = {{"numero", QString::number(100000 + k)}};
        c.imoveis.push_back(i);
    }
    // With the spare capacity given back, the first append is likely to move the whole vector. A
    // pointer or reference to a record held across an append inside registrarCartoes would then
    // dangle, which is what this test is after.
    c.pessoas.shrink_to_fit();
    c.imoveis.shrink_to_fit();
    std::vector<Cartao> cartoes;
    for (int k = 0; k < 6; ++k) {
        Cartao v = vizinho(QStringLiteral("m%1").arg(k), 0,
                           {titular({{"nome", QStringLiteral("Pessoa %1").arg(k * 7)}, {"conjugeNome", "Nova"}})});
        // Odd k gives 100001, 100003 and 100005, which the registry has; even k gives 7000, 7002
        // and 7004, which it lacks. Hence 1500 + 3 properties at the end.
        v.matricula = QString::number(k % 2 ? 100000 + k : 7000 + k); // found and new, in turn
        cartoes.push_back(v);
    }
    // Each card has a document of its own, so a write that landed in another card's property can
    // be told.
    QMap<QString, QStringList> documentos;
    for (const Cartao& v : cartoes)
        documentos.insert(v.chave, {"doc-" + v.chave});
    // Six holders, found by name among the 1500, plus six spouses make 12.
    EXPECT_EQ(registrarCartoes(c, cartoes, {}, projeto(), kHoje, {}, documentos, {}, {}), 12);
    // Six holders' spouses of one name, nothing else to tell them: six
    // people, never one record that all six rows write into.
    EXPECT_EQ(c.pessoas.size(), 1506u);
    EXPECT_EQ(c.imoveis.size(), 1503u);
    for (int k = 0; k < 6; ++k) {
        // For k = 3 the number is 100003 and the holder "Pessoa 21", so the property found must
        // carry "doc-m3" and the id "p21".
        const ImovelCad* i = acharImovel(c, 0, cartoes[size_t(k)].matricula, "");
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->documentos, QStringList{"doc-m" + QString::number(k)});
        EXPECT_EQ(i->titulares, QStringList{QStringLiteral("p%1").arg(k * 7)});
    }
}

// ------------------------------------------------------------------ into wizard cards

TEST(TitularDoCadastro, valoresDaPessoaEDoConjuge)
{
    Cadastro c;
    c.pessoas = {pessoa("rui", {{"nome", "Rui"}, {"cpf", "52998224725"}, {"estadoCivil", "  "}, {"outra", "x"}}),
                 pessoa("eva", {{"nome", "Eva"},
                                {"cpf", "39053344705"},
                                {"rg", "55"},
                                {"profissao", " "},
                                {"nacionalidade", "brasileira"},
                                {"filiacao", "não vai"}}),
                 pessoa("ze", {{"nome", "Zé"}})};
    // The spouse is linked by id. Ze's link leads to nobody in the registry and must simply add no
    // spouse values.
    c.pessoas[0].conjuge = "eva";
    c.pessoas[2].conjuge = "ninguém";
    // Blank values and keys a holder does not have, such as "outra", are left out. The spouse's
    // values come under keys that begin with "conjuge", and her filiacao is not carried over.
    EXPECT_EQ(titularDoCadastro(c, "rui"), (Valores{{"nome", "Rui"},
                                                    {"cpf", "52998224725"},
                                                    {"conjugeNome", "Eva"},
                                                    {"conjugeCpf", "39053344705"},
                                                    {"conjugeRg", "55"},
                                                    {"conjugeNacionalidade", "brasileira"}}));
    EXPECT_EQ(titularDoCadastro(c, "ze"), (Valores{{"nome", "Zé"}}));
    EXPECT_TRUE(titularDoCadastro(c, "outro").isEmpty());
    EXPECT_TRUE(titularDoCadastro(c, "").isEmpty());
}

// Five people, chosen for their numbers: ana has a CPF of 11 digits and empresa a CNPJ of 14,
// while rui's 9 and doze's 12 are neither. Ana's blank RG is there to show that it does not wipe
// out one already read, and eva gives rui a spouse with a full CPF.
Cadastro registroDeTres()
{
    Cadastro c;
    c.pessoas = {pessoa("ana", {{"nome", "Ana Lima"}, {"cpf", "529.982.247-25"}, {"rg", " "}}),
                 pessoa("rui", {{"nome", "Rui Souza"}, {"cpf", "390533447"}, {"estadoCivil", "casado"}}),
                 pessoa("eva", {{"nome", "Eva Souza"}, {"cpf", "111.444.777-35"}}),
                 pessoa("empresa", {{"nome", "Agro Ltda"}, {"cpf", "11.222.333/0001-81"}}),
                 pessoa("doze", {{"nome", "Doze Dígitos"}, {"cpf", "123456789012"}})};
    c.pessoas[1].conjuge = "eva";
    return c;
}

TEST(UsarPessoaDoCadastro, escolhaDoTitular)
{
    const Cadastro c = registroDeTres();
    {
        // The namesake, even with an empty holder before it.
        Cartao v = vizinho("m1", 0, {titular({}), titular({{"nome", "ANA  LIMA"}}, {{"rg", "lido"}})});
        // Case and doubled spaces do not keep "ANA  LIMA" from matching "Ana Lima".
        ASSERT_TRUE(usarPessoaDoCadastro(v, c, "ana"));
        EXPECT_EQ(v.titulares[1].lidos, (Valores{{"nome", "Ana Lima"}, {"cpf", "529.982.247-25"}, {"rg", "lido"}}));
        EXPECT_EQ(v.titulares[1].informados, (Valores{{"nome", "ANA  LIMA"}}));
        EXPECT_TRUE(v.titulares[0].lidos.isEmpty());
    }
    {
        // The first expected holder without a name.
        Cartao v = vizinho("m1", 0, {titular({{"nome", "Outro"}}), titular({}), titular({})});
        ASSERT_TRUE(usarPessoaDoCadastro(v, c, "ana"));
        EXPECT_EQ(v.titulares[1].lidos.value("nome"), "Ana Lima");
        EXPECT_EQ(v.quantidade, 3);
    }
    {
        // All named otherwise: a new holder after them.
        Cartao v = vizinho("m1", 0, {titular({{"nome", "Outro"}}), titular({{"nome", "Mais Um"}})});
        // Cleared by hand to show that picking a person sets it again.
        v.titularesConhecidos = false;
        ASSERT_TRUE(usarPessoaDoCadastro(v, c, "ana"));
        ASSERT_EQ(v.titulares.size(), 3u);
        EXPECT_EQ(v.titulares[2].lidos.value("nome"), "Ana Lima");
        EXPECT_EQ(v.quantidade, 3);
        EXPECT_TRUE(v.titularesConhecidos);
    }
    {
        // An unnamed holder beyond quantidade is taken.
        Cartao v = vizinho("m1", 0, {titular({{"nome", "Outro"}})});
        // Added after the card was built, so quantidade is still 1. Taking this holder must raise
        // it to 2 and keep the RG already read.
        v.titulares.push_back(titular({}, {{"rg", "lido"}}));
        ASSERT_TRUE(usarPessoaDoCadastro(v, c, "ana"));
        EXPECT_EQ(v.titulares.size(), 2u);
        EXPECT_EQ(v.titulares[1].lidos.value("rg"), "lido");
        EXPECT_EQ(v.quantidade, 2);
    }
}

// Which holder a registry person goes to is the matcher's answer, never
// the name's alone: a namesake of another RG or CPF is another person and
// keeps its values; of two namesakes nothing tells apart, the engineer says
// which, not the card's order.
TEST(UsarPessoaDoCadastro, titularEscolhidoPelaEvidencia)
{
    const QString benedito = "Benedito Alves Prado";
    Cadastro c;
    // RGs are compared without punctuation or issuer: "11.111 SSP/GO" is the same as "11111" and
    // differs from "22.222". The birth date is written day first here and year first in a case
    // below, and the two must still be told apart.
    c.pessoas = {pessoa("pai", {{"nome", benedito}, {"rg", "11.111 SSP/GO"}, {"nascimento", "02/03/1950"}}),
                 pessoa("comCpf", {{"nome", "Rui Souza"}, {"cpf", "529.982.247-25"}})};
    const Titular semNada = titular({{"nome", benedito}});
    const Titular filho = titular({{"nome", benedito}}, {{"rg", "22.222"}});
    const Titular doPai = titular({{"nome", benedito.toUpper()}, {"rg", "11111"}});
    const struct
    {
        const char* caso;
        std::vector<Titular> titulares;
        const char* id;
        // An index equal to the number of holders given stands for one appended: in the first case
        // a single holder goes in and the person lands at 1.
        int vaiPara; // the holder that takes the person; -1: refused, the card unchanged
        const char* motivo;
    } casos[] = {
        {"o homônimo de outro RG fica com os seus; um titular novo", {filho}, "pai", 1, ""},
        {"o homônimo de outro nascimento fica com os seus",
         {titular({{"nome", benedito}, {"nascimento", "1985-07-30"}}), titular({})},
         "pai",
         1,
         ""},
        {"o do mesmo RG, depois de um homônimo sem nada", {semNada, doPai}, "pai", 1, ""},
        {"o único homônimo que nada separa", {filho, semNada}, "pai", 1, ""},
        {"dois homônimos que nada separa: o engenheiro diz qual",
         {semNada, semNada},
         "pai",
         -1,
         "Há 2 titulares de nome Benedito Alves Prado neste cartão e nada diz qual deles é a pessoa do cadastro: "
         "digite o CPF ou o RG no titular certo e use o cadastro de novo."},
        {"o mesmo CPF, o nome escrito de outro jeito",
         {titular({{"nome", "Outro"}}), titular({{"nome", "Ruy Sousa"}, {"cpf", "52998224725"}})},
         "comCpf",
         1,
         ""},
        {"um titular sem nome com outro CPF lido não é vago",
         {titular({}, {{"cpf", "390.533.447-05"}}), titular({})},
         "comCpf",
         1,
         ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        const Cartao antes = vizinho("m1", 0, caso.titulares);
        Cartao cartao = antes;
        // Starts with a stale text, so that a call which succeeds must clear it and a refusal must
        // replace it.
        QString motivo = "antigo";
        ASSERT_EQ(usarPessoaDoCadastro(cartao, c, caso.id, &motivo), caso.vaiPara >= 0);
        EXPECT_EQ(motivo, QString(caso.motivo));
        if (caso.vaiPara < 0) {
            EXPECT_EQ(retrato(cartao), retrato(antes));
            continue;
        }
        const QString nome = c.pessoa(caso.id)->nome();
        for (size_t i = 0; i < cartao.titulares.size(); ++i) {
            // The name in lidos tells who received the person, which works because no case starts
            // with a name there.
            const bool recebeu = cartao.titulares[i].lidos.value("nome") == nome;
            EXPECT_EQ(recebeu, int(i) == caso.vaiPara) << "titular " << i;
            // An appended holder has no earlier state to compare with, hence the check on the
            // index.
            if (i < antes.titulares.size() && int(i) != caso.vaiPara) {
                EXPECT_EQ(emTexto(cartao.titulares[i].lidos), emTexto(antes.titulares[i].lidos)) << "titular " << i;
            }
        }
    }
}

TEST(UsarPessoaDoCadastro, cartaoCheioOuQueNaoServeFicaComoEstava)
{
    const Cadastro c = registroDeTres();
    std::vector<Titular> dez;
    for (int k = 0; k < 10; ++k)
        dez.push_back(titular({{"nome", QStringLiteral("Pessoa %1").arg(k)}}));
    std::vector<Titular> vinte = dez;
    for (int k = 10; k < 20; ++k)
        vinte.push_back(titular({{"nome", QStringLiteral("Pessoa %1").arg(k)}}));
    // quantidade stays 1 while a second, named holder waits behind it. Adding a person would have
    // to go over Carla, so the pick is refused with advice to raise the quantity.
    Cartao alemDaQuantidade = vizinho("m1", 0, {titular({{"nome", "Outro"}})});
    // A holder beyond quantidade with someone else's name and readings.
    alemDaQuantidade.titulares.push_back(titular({{"nome", "Carla"}}, {{"cpf", "39053344705"}}));
    Cartao publico = vizinho("t1", 0, {titular({})});
    publico.publico = true;

    const QString cheio = "Não coube neste cartão (limite de pessoas).";
    // An empty motivo still means a refusal: for a public way or an unknown id there is nothing to
    // tell the user, but the old text must be gone.
    const struct
    {
        const char* caso;
        Cartao cartao;
        const char* id;
        QString motivo;
    } casos[] = {
        {"vizinho com 10", vizinho("m1", 0, dez), "ana", cheio},
        {"proprietários com 20", proprietarios(vinte), "ana", cheio},
        {"titular além da quantidade com nome", alemDaQuantidade, "ana",
         "O titular seguinte deste cartão já é outra pessoa: aumente a quantidade de titulares e use o cadastro de "
         "novo."},
        {"via pública", publico, "ana", ""},
        {"pessoa desconhecida", vizinho("m1", 0, {titular({})}), "ninguém", ""},
    };
    for (const auto& caso : casos) {
        Cartao cartao = caso.cartao;
        QString motivo = "antigo";
        EXPECT_FALSE(usarPessoaDoCadastro(cartao, c, caso.id, &motivo)) << caso.caso;
        EXPECT_EQ(motivo, caso.motivo) << caso.caso;
        EXPECT_EQ(retrato(cartao), retrato(caso.cartao)) << caso.caso;
    }

    // The other side of both limits: 19 owners and 9 neighbours still take one more, reaching
    // exactly 20 and 10.
    Cartao dezenove = proprietarios(std::vector<Titular>(vinte.begin(), vinte.begin() + 19));
    EXPECT_TRUE(usarPessoaDoCadastro(dezenove, c, "ana"));
    EXPECT_EQ(dezenove.quantidade, 20);
    Cartao nove = vizinho("m1", 0, std::vector<Titular>(dez.begin(), dez.begin() + 9));
    EXPECT_TRUE(usarPessoaDoCadastro(nove, c, "ana"));
    EXPECT_EQ(nove.quantidade, 10);
}

TEST(UsarPessoaDoCadastro, vagasMarcadasPeloCpfOuCnpjDoCadastro)
{
    const Cadastro c = registroDeTres();
    const struct
    {
        const char* id;
        bool dosProprietarios;
        QMap<QString, QString> lidas; // read slots and their fingerprints
    } casos[] = {
        {"ana", false, {{"conf:m1:0:id", "do cadastro"}}},
        {"empresa", false, {{"conf:m1:0:id", "do cadastro"}}}, // a CNPJ counts as well
        {"doze", false, {}},                                   // twelve digits are neither
        // Nine digits of his own, but his spouse's CPF: the spouse's slot only.
        {"rui", false, {{"conf:m1:0:conj", "do cadastro"}}},
        {"rui", true, {{"prop:0:conj", "do cadastro"}}},
        // The marriage certificate belongs to the holder: his own CPF marks it.
        {"ana", true, {{"prop:0:id", "do cadastro"}}},
    };
    for (const auto& caso : casos) {
        // One empty holder, so the person goes to index 0, the index in the expected slot keys.
        // Rui is married, yet his owners card gets no "prop:0:cas", because that slot goes by his
        // own number, which has nine digits.
        Cartao cartao = caso.dosProprietarios ? proprietarios({titular({})}) : vizinho("m1", 0, {titular({})});
        ASSERT_TRUE(usarPessoaDoCadastro(cartao, c, caso.id)) << caso.id;
        EXPECT_EQ(lidas(cartao), caso.lidas) << caso.id << " " << caso.dosProprietarios;
    }

    Cadastro casados = registroDeTres();
    // The marital status is the one thing changed from the earlier owners case with ana, and it
    // adds "prop:0:cas" to the marked slots.
    casados.pessoas[0].dados.insert("estadoCivil", "casada");
    Cartao dono = proprietarios({titular({})});
    ASSERT_TRUE(usarPessoaDoCadastro(dono, casados, "ana"));
    EXPECT_EQ(lidas(dono), (QMap<QString, QString>{{"prop:0:id", "do cadastro"}, {"prop:0:cas", "do cadastro"}}));

    // A slot read from documents keeps its own fingerprint.
    Cartao lido = vizinho("m1", 0, {titular({})});
    lido.vagas.at(0).lida = true;
    lido.vagas.at(0).impressao = "abc|";
    ASSERT_EQ(lido.vagas.at(0).chave, "conf:m1:mat");
    // The slot is looked up by key, not position. Had the card no such slot, the loop would change
    // nothing and the last comparison would fail.
    for (Vaga& v : lido.vagas)
        if (v.chave == "conf:m1:0:id") {
            v.lida = true;
            v.impressao = "def|";
        }
    ASSERT_TRUE(usarPessoaDoCadastro(lido, c, "ana"));
    EXPECT_EQ(lidas(lido), (QMap<QString, QString>{{"conf:m1:mat", "abc|"}, {"conf:m1:0:id", "def|"}}));
}

TEST(UsarImovelDoCadastro, numeroCnsTipoETitulares)
{
    Cadastro c = registroDeTres();
    ImovelCad transcricao;
    transcricao.id = "t";
    transcricao.tipo = 1;
    transcricao.dados = {{"numero", "4.321"}, {"cns", "12.345-6"}};
    // "fantasma" is in no person's id. It must not leave an empty holder, so rui becomes holder 1
    // and his spouse's slot is "conf:m1:1:conj".
    transcricao.titulares = {"ana", "fantasma", "rui"};
    ImovelCad posse;
    posse.id = "p";
    posse.tipo = 2;
    posse.dados = {{"numero", "8"}};
    c.imoveis = {transcricao, posse};

    Cartao v = vizinho("m1", 0, {});
    v.matricula = "antiga";
    ASSERT_TRUE(usarImovelDoCadastro(v, c, "t"));
    EXPECT_EQ(v.imovelTipo, 1);
    EXPECT_EQ(v.matricula, "4.321");
    EXPECT_EQ(v.cns, "12.345-6");
    ASSERT_EQ(v.titulares.size(), 2u); // the holder not in the registry is passed over
    EXPECT_EQ(v.titulares[0].nome(), "Ana Lima");
    EXPECT_EQ(v.titulares[1].nome(), "Rui Souza");
    EXPECT_EQ(lidas(v),
              (QMap<QString, QString>{
                  {"conf:m1:mat", "do cadastro"}, {"conf:m1:0:id", "do cadastro"}, {"conf:m1:1:conj", "do cadastro"}}));

    // The same card again, now holding the values of "t". This shows that the kind 1 is kept and
    // that the CNS "12.345-6" does not survive next to a number it does not belong to.
    ASSERT_TRUE(usarImovelDoCadastro(v, c, "p"));
    EXPECT_EQ(v.imovelTipo, 1); // a possession never changes the card's kind
    EXPECT_EQ(v.matricula, "8");
    EXPECT_EQ(v.cns, ""); // replaced, also by nothing

    // Property "t" is of kind 1 and the card of kind 0: number and CNS are taken over, the kind is
    // not.
    Cartao dono = proprietarios({});
    dono.cns = "99";
    ASSERT_TRUE(usarImovelDoCadastro(dono, c, "t"));
    EXPECT_EQ(dono.imovelTipo, 0); // the owners card's kind never changes
    EXPECT_EQ(dono.cns, "12.345-6");
    EXPECT_EQ(lidas(dono).value("prop:mat"), "do cadastro");

    Cartao publico = vizinho("t1", 0, {});
    publico.publico = true;
    const Cartao antes = publico;
    EXPECT_FALSE(usarImovelDoCadastro(publico, c, "t"));
    EXPECT_FALSE(usarImovelDoCadastro(v, c, "nenhum"));
    EXPECT_EQ(retrato(publico), retrato(antes));
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
