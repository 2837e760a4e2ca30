// Two records are one person only on evidence: a shared name is weak
// evidence that never decides alone.

#include <gtest/gtest.h>

#include "records/MesmaPessoa.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

using Mapa = QMap<QString, QString>;

// Builds a card from its confirmed values. The title matters when those hold no name: com({}, ana)
// must still be compared as Ana, while a segment's title such as "Trecho 1 (V2 a V3)" must not
// pass for a name.
Ficha com(const Mapa& confirmados, const QString& titulo = QString())
{
    Ficha f;
    f.confirmados = confirmados;
    f.titulo = titulo;
    return f;
}

// Gives failures a readable text. The tests compare these texts, not the enum values, so each must
// stay distinct: two values without a case here would both read "?" and pass as equal.
const char* nomeDa(Evidencia e)
{
    switch (e) {
    case Evidencia::Contraria:
        return "contrária";
    case Evidencia::Nenhuma:
        return "nenhuma";
    case Evidencia::SoONome:
        return "só o nome";
    case Evidencia::Certa:
        return "certa";
    }
    return "?";
}

} // namespace

// An equal CPF or CNPJ decides even when the names differ, and a different one rules the match out
// even when name and parents agree. Otherwise the name must match first, and an RG, the parents or
// the deed then confirms or contradicts it; with none of these the answer stays SoONome.
TEST(MesmaPessoa, peloDocumentoSenaoPeloNomeComOutraProva)
{
    const QString ana = QStringLiteral("Ana Beatriz Ribeiro Costa");
    const QString cpf = QStringLiteral("529.982.247-25");
    // A company's number is stored under the same "cpf" key as a person's.
    const QString cnpj = QStringLiteral("11.222.333/0001-81");
    // The RG of this card is only on its document, not among the confirmed values, so the
    // Contraria expected against 7.654.321 shows that documents count as evidence too.
    Ficha comRgLido = com({{"nome", ana}});
    Documento rg;
    rg.tipo = TipoDoc::Rg;
    rg.campos = {{"nome", ana}, {"rg", "1.234.567 SSP/GO"}};
    comRgLido.documentos.push_back(rg);
    Ficha rgDoConjuge = com({{"nome", ana}});
    // push_back stored a copy, so setting the flag now leaves comRgLido as it was. In the second
    // card the same number belongs to the spouse, and the other RG no longer contradicts it.
    rg.conjuge = true;
    rgDoConjuge.documentos.push_back(rg);
    const struct
    {
        const char* caso;
        Ficha a;
        Ficha b;
        // Parents have a middle ground. The same text in other case confirms, and two wholly
        // different parents contradict. One shared parent, a missing surname, another layout or a
        // typo does neither and leaves SoONome.
        Evidencia esperada;
    } casos[] = {
        {"o mesmo CPF, o nome corrigido", com({{"nome", ana}, {"cpf", cpf}}),
         com({{"nome", "Ana B. R. Costa"}, {"cpf", "52998224725"}}), Evidencia::Certa},
        {"o mesmo nome, outro CPF", com({{"nome", ana}, {"cpf", cpf}}), com({{"nome", ana}, {"cpf", "111.444.777-35"}}),
         Evidencia::Contraria},
        {"o mesmo CNPJ, a empresa renomeada", com({{"nome", "Agro Lima Ltda"}, {"cpf", cnpj}}),
         com({{"nome", "Agropecuária Lima Ltda"}, {"cpf", "11222333000181"}}), Evidencia::Certa},
        {"só o nome de um lado e do outro", com({{"nome", ana}}), com({}, ana), Evidencia::SoONome},
        {"o nome e um CPF só de um lado", com({{"nome", ana}, {"cpf", cpf}}), com({{"nome", ana}}), Evidencia::SoONome},
        {"o nome e o mesmo RG", com({{"nome", ana}, {"rg", "1.234.567 SSP/GO"}}),
         com({{"nome", ana}, {"rg", "1234567"}}), Evidencia::Certa},
        {"o nome e outro RG", com({{"nome", ana}, {"rg", "1.234.567"}}), com({{"nome", ana}, {"rg", "7.654.321"}}),
         Evidencia::Contraria},
        {"o RG lido num documento da ficha", comRgLido, com({{"nome", ana}, {"rg", "7.654.321"}}),
         Evidencia::Contraria},
        {"o RG do cônjuge não é o dela", rgDoConjuge, com({{"nome", ana}, {"rg", "7.654.321"}}), Evidencia::SoONome},
        {"o nome e os mesmos pais", com({{"nome", ana}, {"filiacao", "José Costa e Maria Ribeiro"}}),
         com({{"nome", ana}, {"filiacao", "JOSE COSTA E MARIA RIBEIRO"}}), Evidencia::Certa},
        {"pais escritos de outro jeito não separam", com({{"nome", ana}, {"filiacao", "Pai: José; Mãe: Maria"}}),
         com({{"nome", ana}, {"filiacao", "José Costa e Maria Ribeiro"}}), Evidencia::SoONome},
        {"pai e filho de um nome, os pais de cada um", com({{"nome", ana}, {"filiacao", "José Costa e Maria Ribeiro"}}),
         com({{"nome", ana}, {"filiacao", "Pedro Costa e Rita de Cássia Costa"}}), Evidencia::Contraria},
        {"pais com um erro de digitação e sem acento",
         com({{"nome", ana}, {"filiacao", "José Antônio Ribeiro e Maria Aparecida Ribeiro"}}),
         com({{"nome", ana}, {"filiacao", "JOSE ANTONIO RIBIERO E MARIA APARECIDA RIBEIRO"}}), Evidencia::SoONome},
        {"um dos pais em comum não separa", com({{"nome", ana}, {"filiacao", "José Costa e Maria Ribeiro"}}),
         com({{"nome", ana}, {"filiacao", "Pedro Lima e Maria Ribeiro"}}), Evidencia::SoONome},
        {"só a mãe de um lado não separa", com({{"nome", ana}, {"filiacao", "Rita Lima"}}),
         com({{"nome", ana}, {"filiacao", "José Costa e Maria Ribeiro"}}), Evidencia::SoONome},
        {"a mãe sem o sobrenome não separa", com({{"nome", ana}, {"filiacao", "José Costa e Maria"}}),
         com({{"nome", ana}, {"filiacao", "José Costa / Maria Ribeiro"}}), Evidencia::SoONome},
        {"os mesmos pais não confirmam outro CPF", com({{"nome", ana}, {"cpf", cpf}, {"filiacao", "José e Maria"}}),
         com({{"nome", ana}, {"cpf", "111.444.777-35"}, {"filiacao", "José e Maria"}}), Evidencia::Contraria},
        {"o vizinho na mesma matrícula", com({{"nome", "Raimundo Nonato Ferreira"}, {"imovelNumero", "8.910"}}),
         com({{"nome", "RAIMUNDO NONATO FERREIRA"}, {"imovelNumero", "8910"}}), Evidencia::Certa},
        {"o homônimo em outra matrícula", com({{"nome", "Raimundo Nonato Ferreira"}, {"imovelNumero", "8.910"}}),
         com({{"nome", "Raimundo Nonato Ferreira"}, {"imovelNumero", "999"}}), Evidencia::Contraria},
        {"outra pessoa, sem documento", com({{"nome", ana}}), com({{"nome", "Ana Souza"}}), Evidencia::Nenhuma},
        {"um trecho sem nome", com({}, QStringLiteral("Trecho 1 (V2 a V3)")),
         com({}, QStringLiteral("Trecho 1 (V2 a V3)")), Evidencia::Nenhuma},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // pessoaDaFicha first turns each card into the form that evidencia compares. The second
        // check swaps the sides, as the answer must not depend on which record comes first.
        EXPECT_STREQ(nomeDa(evidencia(pessoaDaFicha(c.a), pessoaDaFicha(c.b))), nomeDa(c.esperada));
        EXPECT_STREQ(nomeDa(evidencia(pessoaDaFicha(c.b), pessoaDaFicha(c.a))), nomeDa(c.esperada));
    }
}

// A name corrected in the host is the same row only when the change is a
// typo's: a few letters for the name's length, never another name.
TEST(MesmaPessoa, nomeCorrigidoSoPorErroDeDigitacao)
{
    // The allowance depends on the length: two letters missing in 25 pass, two changed in 14 do
    // not. Swapped neighbours weigh less than two replaced letters, so "Lmia" passes for "Lima"
    // while "Lins" does not, in names equally long. Names that differ only in case and accents
    // give false, as there is nothing to correct.
    const struct
    {
        const char* antes;
        const char* depois;
        bool corrigido;
    } casos[] = {
        {"Ana Btriz Ribeiro Costa", "Ana Beatriz Ribeiro Costa", true},   // two letters in 25
        {"Ana Beatriz Riebiro Costa", "Ana Beatriz Ribeiro Costa", true}, // two letters swapped
        {"José Lmia", "José Lima", true},
        {"JOSE LIMA", "José Lima", false},           // the same name in the comparison form
        {"José Lima", "José Lins", false},           // two letters in a short name
        {"Ana Paula Reis", "Ana Paula Rios", false}, // two letters in 14: another surname
        {"Ana Souza", "Rosa Lima", false},
        {"Ana Beatriz Ribeiro Costa", "Ana Beatriz", false},
        {"Ana Bea Ribeiro Costa", "Ana Beatriz Ribeiro Costa", false}, // four letters added: more than a typo
        {"", "Ana", false},
    };
    for (const auto& c : casos) {
        // The first operand is made a std::string because two const char pointers can't be joined
        // with +.
        SCOPED_TRACE(std::string(c.antes) + " -> " + c.depois);
        EXPECT_EQ(nomeCorrigido(QString::fromUtf8(c.antes), QString::fromUtf8(c.depois)), c.corrigido);
        // The check holds both ways: the rule measures the distance between two names, not which
        // of them is right.
        EXPECT_EQ(nomeCorrigido(QString::fromUtf8(c.depois), QString::fromUtf8(c.antes)), c.corrigido);
    }
}

} // namespace ZELVAR_ARQUIVO
} // namespace
