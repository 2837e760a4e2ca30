// The one matcher of people across two versions of a table: each row is
// paired by evidence or by the place it kept, never by a shared name while
// another of that name is left, and a contradicting number separates.

#include <gtest/gtest.h>

#include "records/CasamentoDePessoas.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

using Valores = QMap<QString, QString>;

const char* const kCpf1 = "529.982.247-25";
const char* const kCpf2 = "390.533.447-05";

// A row of its values, numbered by its place in its version; who it is by
// its values, unless told (a card's name read from a document).
LinhaDePessoa linha(const Valores& valores, const Valores& pessoa = {})
{
    LinhaDePessoa l;
    l.valores = valores;
    // An empty pessoa counts as not told, so linha({}, {}) reads the person from an empty map,
    // which is how a row about nobody is made.
    l.pessoa = pessoaDosValores(pessoa.isEmpty() ? valores : pessoa);
    l.titulo = valores.value("nome");
    return l;
}

// Each row gets its index as number, matching the way fica names earlier rows. Any number already
// set is overwritten, so a case that needs another one, such as the -1 of trechoSemNome, must skip
// this call.
std::vector<LinhaDePessoa> numeradas(std::vector<LinhaDePessoa> linhas)
{
    for (size_t i = 0; i < linhas.size(); ++i)
        linhas[i].numero = int(i);
    return linhas;
}

// Two versions of a table and the pairing expected between them. fica and passos hold one token
// per row of agora, split by a space: "- 0 1" with "- certa-no-lugar alinhamento" says row 0 is
// new, row 1 was row 0 and row 2 was row 1.
struct Caso
{
    // Also the key by which a pass names its example, so rewording a case that some exemplo quotes
    // makes the test of the passes fail.
    const char* protege;
    std::vector<LinhaDePessoa> antes;
    std::vector<LinhaDePessoa> agora;
    const char* fica;   // per present row, the earlier row it is ("-" for none)
    const char* passos; // per present row, the pass that paired it ("-" for none)
};

// Owners of one name with no number, told apart by address and share.
const Valores kCedro{{"nome", "Benedito Alves Prado"}, {"endereco", "Rua do Cedro, 14"}, {"percentual", "60,00"}};
const Valores kGoias{{"nome", "Benedito Alves Prado"}, {"endereco", "Avenida Goiás, 230"}, {"percentual", "40,00"}};
const Valores kJose{{"nome", "José Lima"}, {"cpf", "111.444.777-35"}};
const Valores kPedro{{"nome", "Pedro Reis"}};
const Valores kCarlos{{"nome", "Carlos Dias"}};

// v is a copy, so the shared constants stay untouched. insert() replaces a value already there, so
// the same helper adds an address to kJose and changes the one of ana1.
Valores com(Valores v, const QString& chave, const QString& valor)
{
    v.insert(chave, valor);
    return v;
}

// The table is built anew on each call and read by both tests. In the first group each pass
// decides at least one row; the guards after it are the cases where a wrong pairing is the danger.
std::vector<Caso> casos()
{
    const auto l = [](const Valores& v) { return linha(v); };
    // Father and son share name and address; the CPF is the one difference. Their case swaps them
    // and changes the son's address, so pairing by place would give "0 1" where "1 0" is right.
    const Valores pai{{"nome", "João Prado"}, {"cpf", kCpf1}, {"endereco", "Sítio Boa Vista"}};
    const Valores filho{{"nome", "João Prado"}, {"cpf", kCpf2}, {"endereco", "Sítio Boa Vista"}};
    // Maria's name is also the conjugeNome of comConjuge. Her changed row must still be paired by
    // name alone, so the mention of her as a spouse may not count as a rival.
    const Valores maria{{"nome", "Maria Souza"}, {"estadoCivil", "casada"}};
    const Valores comConjuge{{"nome", "Carlos Souza"}, {"conjugeNome", "Maria Souza"}, {"estadoCivil", "casado"}};
    // One name and no CPF or RG: once a row has changed its address, the name cannot say which Ana
    // it is while both are left.
    const Valores ana1{{"nome", "Ana Costa"}, {"endereco", "Rua A, 1"}, {"percentual", "60,00"}};
    const Valores ana2{{"nome", "Ana Costa"}, {"endereco", "Rua B, 2"}, {"percentual", "40,00"}};
    // Both of this neighbour's rows have the same CPF and imovelNumero, so the "de" added by com()
    // is what separates them.
    const Valores vizinho{{"nome", "Sebastião Prado"}, {"cpf", kCpf1}, {"imovelNumero", "123"}};
    LinhaDePessoa semLinha = linha({}, {{"nome", "Ana Costa"}});
    LinhaDePessoa trechoSemNome = linha({}, {});
    // With no values and no person, the title is all there is to pair by. The case passes this row
    // without numeradas(), which would turn the -1 into 0.
    trechoSemNome.numero = -1;
    trechoSemNome.titulo = "Trecho 1 (V2 a V3)";
    // In the last case present row 2 has the CPF of earlier row 0 and the RG of earlier row 1, so
    // both claim it and it stays "-", while Pedro, moved from 2 to 0, is still found: "2 - -".
    // Where one candidate is closer it wins: the changed Ana of "duas de antes no lugar da mudada"
    // keeps the address and share of ana2, so she is earlier row 2 and not row 1.
    return {
        {"um vizinho em dois trechos", numeradas({l(com(vizinho, "de", "V1")), l(com(vizinho, "de", "V2"))}),
         numeradas({l(com(com(vizinho, "de", "V1"), "rg", "1.234")), l(com(com(vizinho, "de", "V2"), "rg", "1.234"))}),
         "0 1", "mesmo-numero mesmo-numero"},
        {"homônimos sem números trocados", numeradas({l(kCedro), l(kGoias)}), numeradas({l(kGoias), l(kCedro)}), "1 0",
         "alinhamento alinhamento"},
        {"homônimos sem números, uma linha inserida acima", numeradas({l(kCedro), l(kGoias)}),
         numeradas({l(kPedro), l(kCedro), l(kGoias)}), "- 0 1", "- alinhamento alinhamento"},
        {"homônimos sem números, a primeira apagada", numeradas({l(kCedro), l(kGoias), l(kPedro)}),
         numeradas({l(kGoias), l(kPedro)}), "1 2", "alinhamento alinhamento"},
        {"o endereço do dono de CPF mudado no lugar, outro inserido acima",
         numeradas({l(com(kJose, "endereco", "Rua 1")), l(kPedro)}),
         numeradas({l(kCedro), l(com(kJose, "endereco", "Rua 2")), l(kPedro)}), "- 0 1",
         "- certa-no-lugar alinhamento"},
        {"dono movido e mudado com o mesmo CPF", numeradas({l(com(kJose, "endereco", "Rua 1")), l(kPedro), l(kCedro)}),
         numeradas({l(kPedro), l(kCedro), l(com(kJose, "endereco", "Rua 2"))}), "1 2 0",
         "alinhamento alinhamento certa"},
        {"pai e filho de um nome, trocados e o filho mudado", numeradas({l(pai), l(filho)}),
         numeradas({l(com(filho, "endereco", "Rua 3")), l(pai)}), "1 0", "certa alinhamento"},
        {"dono e a cônjuge de outro com o mesmo nome", numeradas({l(maria), l(comConjuge)}),
         numeradas({l(comConjuge), l(com(maria, "estadoCivil", "viúva"))}), "1 0", "alinhamento so-o-nome"},
        {"ficha antiga pelo número", numeradas({semLinha}), numeradas({l({{"nome", "Ana Costa"}})}), "0",
         "numero-sem-linha-vista"},
        {"nome corrigido no lugar", numeradas({l(kJose), l(com(ana1, "nome", "Ana Cotsa"))}),
         numeradas({l(kJose), l(ana1)}), "0 1", "mesmo-numero mais-parecida-no-lugar"},
        {"nome só, sem rival", numeradas({l(ana1), l(kPedro)}),
         numeradas({l(kPedro), l(kCedro), l(com(ana1, "endereco", "Rua C, 3"))}), "1 - 0", "alinhamento - so-o-nome"},
        {"trecho sem nome com nome lido", numeradas({linha({{"de", "V1"}, {"ate", "V2"}}, {{"nome", "Ana Costa"}})}),
         numeradas({l({{"de", "V1"}, {"ate", "V3"}})}), "0", "ninguem-no-lugar"},
        {"trechos sem nome nem número", {trechoSemNome}, {trechoSemNome}, "0", "titulo-do-trecho"},
        // The guards: what pairs no row with another person's card.
        {"o comprador na linha com a matrícula do vendedor",
         numeradas({l({{"nome", "João Prado"}, {"cpf", kCpf1}, {"imovelNumero", "123"}})}),
         numeradas({l({{"nome", "Pedro Reis"}, {"cpf", kCpf2}, {"imovelNumero", "123"}})}), "-", "-"},
        {"o comprador na linha com a matrícula do vendedor, sem CPF",
         numeradas({l({{"nome", "João Prado"}, {"rg", "1.111"}, {"imovelNumero", "123"}})}),
         numeradas({l({{"nome", "Pedro Reis"}, {"rg", "2.222"}, {"imovelNumero", "123"}})}), "-", "-"},
        {"duas de antes no lugar da mudada: a mais parecida, a melhor de cada uma",
         numeradas({l(kCarlos), l(ana1), l(ana2), l(kPedro)}),
         numeradas({l(kCarlos), l(com(ana2, "estadoCivil", "casada")), l(kPedro)}), "0 2 3",
         "alinhamento mais-parecida-no-lugar alinhamento"},
        {"duas de antes no lugar da mudada; a outra, movida e mudada, pelo nome",
         numeradas({l(kCarlos), l(ana1), l(ana2), l(kPedro)}),
         numeradas(
             {l(kCarlos), l(com(ana2, "estadoCivil", "casada")), l(kPedro), l(com(ana1, "estadoCivil", "viúva"))}),
         "0 2 3 1", "alinhamento mais-parecida-no-lugar alinhamento so-o-nome"},
        {"nome só com uma ficha rival do mesmo nome", numeradas({l(ana1), l(ana2), l(kJose)}),
         numeradas({l(kJose), l(com(ana1, "endereco", "Rua C, 3"))}), "2 -", "alinhamento -"},
        {"nome só com uma linha rival do mesmo nome", numeradas({l(ana1), l(kJose)}),
         numeradas({l(kJose), l(com(ana1, "endereco", "Rua C, 3")), l(com(ana2, "endereco", "Rua D, 4"))}), "1 - -",
         "alinhamento - -"},
        {"pai e filho sem números, pelos pais de cada um, trocados e mudados",
         numeradas({l({{"nome", "João Prado"}, {"filiacao", "Pedro Prado e Rosa Lima"}, {"endereco", "Rua 1"}}),
                    l({{"nome", "João Prado"}, {"filiacao", "João Prado e Ana Souza"}, {"endereco", "Rua 1"}})}),
         numeradas({l({{"nome", "João Prado"}, {"filiacao", "JOAO PRADO E ANA SOUZA"}, {"endereco", "Rua 2"}}),
                    l({{"nome", "João Prado"}, {"filiacao", "Pedro Prado e Rosa Lima"}, {"endereco", "Rua 2"}})}),
         "1 0", "certa certa"},
        {"movida com outros pais: outra pessoa, nenhuma",
         numeradas({l({{"nome", "João Prado"}, {"filiacao", "Pedro Prado e Rosa Lima"}}), l(kPedro)}),
         numeradas({l(kPedro), l({{"nome", "João Prado"}, {"filiacao", "Carlos Dias e Ana Souza"}})}), "1 -",
         "alinhamento -"},
        {"movida com outro nascimento: outra pessoa, nenhuma",
         numeradas({l({{"nome", "João Prado"}, {"nascimento", "01/02/1950"}}), l(kPedro)}),
         numeradas({l(kPedro), l({{"nome", "João Prado"}, {"nascimento", "03/04/1980"}})}), "1 -", "alinhamento -"},
        {"duas de antes certas para uma linha, sem certeza entre elas: nenhuma",
         numeradas(
             {l({{"nome", "Ana Costa"}, {"cpf", kCpf1}}), l({{"nome", "Ana Costa"}, {"rg", "1.111"}}), l(kPedro)}),
         numeradas({l(kPedro), l(kCarlos), l({{"nome", "Ana Costa"}, {"cpf", kCpf1}, {"rg", "1.111"}})}), "2 - -",
         "alinhamento - -"},
    };
}

// Writes indexes the way fica does, a negative one as "-": {-1, 0, 1} gives "- 0 1".
QString juntar(const std::vector<int>& v)
{
    QStringList t;
    for (int i : v)
        t << (i < 0 ? QStringLiteral("-") : QString::number(i));
    return t.join(' ');
}

// The same notation for pass names, a null pointer being a row that no pass paired. Without the
// null check that row would become an empty token and not match the "-" of passos.
QString juntar(const std::vector<const char*>& v)
{
    QStringList t;
    for (const char* p : v)
        t << (p ? QString::fromLatin1(p) : QStringLiteral("-"));
    return t.join(' ');
}

} // namespace

// Whole joined strings are compared, so a missing or extra row fails as a wrong index does. The
// passes are checked apart from the rows because the right row can also be reached by the wrong
// pass.
TEST(CasamentoDePessoas, cadaLinhaComQuemElaE)
{
    for (const Caso& c : casos()) {
        // All cases fail at the same lines below, so this trace is what tells them apart.
        SCOPED_TRACE(c.protege);
        const Casamento r = casarPessoas(c.antes, c.agora);
        EXPECT_EQ(juntar(r.deAgora), QString::fromUtf8(c.fica));
        EXPECT_EQ(juntar(r.peloPasso), QString::fromUtf8(c.passos));
    }
}

// The order of the passes is the rule: a pass of certain evidence before
// one that guesses by the place, the name last, so that a guess never takes
// a row its person holds elsewhere.
TEST(CasamentoDePessoas, passosNaOrdemECadaUmComSeuExemplo)
{
    QStringList nomes;
    for (const PassoDoCasamento& p : passosDoCasamento()) {
        nomes << QString::fromLatin1(p.nome);
        EXPECT_STRNE(p.toma, "");
        EXPECT_STRNE(p.motivo, "");
        // Its example is a case of the table where it pairs a row.
        bool decide = false;
        // Looks up the case whose protege is the exemplo, then the pass among its tokens.
        // Splitting compares whole names, so "certa-no-lugar" does not pass for "certa". If no
        // case has that text, decide stays false and the check fails.
        for (const Caso& c : casos())
            if (QString::fromUtf8(c.protege) == QString::fromUtf8(p.exemplo))
                decide = QString::fromUtf8(c.passos).split(' ').contains(nomes.last());
        EXPECT_TRUE(decide) << p.nome << ": " << p.exemplo;
    }
    // The full list in its order: a pass added, renamed or moved has to be changed here too.
    EXPECT_EQ(nomes, (QStringList{"mesmo-numero", "alinhamento", "certa-no-lugar", "certa", "numero-sem-linha-vista",
                                  "mais-parecida-no-lugar", "so-o-nome", "ninguem-no-lugar", "titulo-do-trecho"}));
}

} // namespace ZELVAR_ARQUIVO
} // namespace
