/*
 * Pins the dictionary of document fields: the label of a key, the fields of a role, the fields
 * asked of a type of document, and the documents that can supply a field. Each test walks a table
 * or compares whole lists, and order counts as much as content. Roles and some types are written
 * as numbers and cast, so that values outside the named ones can be tried as well. The four views
 * have to agree, so a new field usually means changes in several of these tables.
 */
#include <gtest/gtest.h>

#include "ApoioDocumentos.h"
#include "records/DocumentosInterno.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// Reduces the fields to their keys in the order given, so the comparisons below also fix the order
// of the fields, not just which ones are there.
QStringList chavesDe(const std::vector<Dado>& dados)
{
    QStringList l;
    for (const Dado& d : dados)
        l << d.chave;
    return l;
}

// Turns a list of types into one string that a table can hold: Rg, Cnh and Cpf give "RG,CNH,CPF",
// and an empty list gives "", the mark for no source.
QString nomes(const QList<TipoDoc>& tipos)
{
    QStringList l;
    for (TipoDoc t : tipos)
        l << nomeTipoDoc(t);
    return l.join(",");
}

TEST(Dicionario, rotulosDeCadaChave)
{
    // The labels have accents and go through fromUtf8 when compared; the keys are plain ASCII and
    // need no conversion.
    const char* pares[][2] = {
        {"nome", "Nome"},
        {"cpf", "CPF"},
        {"rg", "RG e órgão emissor"},
        {"nascimento", "Nascimento"},
        {"filiacao", "Filiação"},
        {"nacionalidade", "Nacionalidade"},
        {"profissao", "Profissão"},
        {"estadoCivil", "Estado civil"},
        {"regimeBens", "Regime de bens"},
        {"conjugeNome", "Cônjuge"},
        {"conjugeCpf", "CPF do cônjuge"},
        {"conjugeRg", "RG do cônjuge"},
        {"conjugeNacionalidade", "Nacionalidade do cônjuge"},
        {"conjugeProfissao", "Profissão do cônjuge"},
        {"uf", "UF"},
        {"endereco", "Endereço"},
        {"condicao", "Condição"},
        {"percentual", "Participação (%)"},
        {"denominacao", "Denominação"},
        {"matricula", "Matrícula"},
        {"cns", "CNS do cartório"},
        {"municipio", "Município"},
        {"area", "Área (ha)"},
        {"codigoIncra", "Código do imóvel (CCIR)"},
        {"nirf", "NIRF / CIB (ITR)"},
        {"car", "Código do CAR"},
        {"imovelNumero", "Matrícula do imóvel"},
        {"donoOuPosseiro", "Dono registral ou posseiro"},
        {"proprietarios", "Proprietários citados"},
        {"prenotacao", "Prenotação"},
        {"dataCasamento", "Data do casamento"},
    };
    for (const auto& p : pares)
        EXPECT_EQ(nomeDado(p[0]), QString::fromUtf8(p[1])) << p[0];
    EXPECT_EQ(nomeDado("Area"), "Area"); // the lookup is case-sensitive
    // A key without an entry comes back as its own label, so a caller gets the key and not an
    // empty text.
    EXPECT_EQ(nomeDado("qualquer"), "qualquer");
}

TEST(Dicionario, camposDeCadaPapel)
{
    EXPECT_EQ(chavesDe(dadosDoPapel(Papel::Imovel)), QStringList({"denominacao", "matricula", "cns", "municipio", "uf",
                                                                  "area", "codigoIncra", "nirf", "car"}));
    EXPECT_EQ(chavesDe(dadosDoPapel(Papel::Detentor)),
              QStringList({"nome", "cpf", "rg", "nascimento", "filiacao", "nacionalidade", "profissao", "estadoCivil",
                           "regimeBens", "conjugeNome", "conjugeCpf", "conjugeRg", "conjugeNacionalidade",
                           "conjugeProfissao", "endereco", "condicao", "percentual"}));
    // Shorter than the owner's list: of the spouse just the name is kept, and there is no birth
    // date, parents or share. In exchange it has imovelNumero, cns and donoOuPosseiro, which the
    // owner's list lacks.
    const QStringList vizinho = {"nome",      "cpf",          "rg",         "nacionalidade",
                                 "profissao", "estadoCivil",  "regimeBens", "conjugeNome",
                                 "endereco",  "imovelNumero", "cns",        "donoOuPosseiro"};
    EXPECT_EQ(chavesDe(dadosDoPapel(Papel::Confrontante)), vizinho);
    // A role outside the three named ones gets the neighbour's fields, not an empty list.
    EXPECT_EQ(chavesDe(dadosDoPapel(Papel(5))), vizinho);
    // The label carried by each field must be the one nomeDado gives for its key, so the two ways
    // of getting a label cannot drift apart.
    for (int p : {0, 1, 2}) {
        for (const Dado& d : dadosDoPapel(Papel(p)))
            EXPECT_EQ(d.rotulo, nomeDado(d.chave));
    }
}

TEST(Dicionario, camposPedidosDeCadaTipoDeDocumento)
{
    // The owner's fields without nascimento and filiacao. This agrees with the table of sources
    // below, where those two come from RG and CNH and have no Matrícula among their sources.
    const QStringList donoNaMatricula = {"nome",
                                         "cpf",
                                         "rg",
                                         "nacionalidade",
                                         "profissao",
                                         "estadoCivil",
                                         "regimeBens",
                                         "conjugeNome",
                                         "conjugeCpf",
                                         "conjugeRg",
                                         "conjugeNacionalidade",
                                         "conjugeProfissao",
                                         "endereco",
                                         "condicao",
                                         "percentual"};
    // The role changes the answer for Matricula: the property's data for 0, the neighbour's for 2,
    // the owner's for 1. Role 4 also gets the owner's list, while dadosDoPapel and fontesDe treat
    // an unknown role as a neighbour, so the fallbacks must not be merged. Outro and the unlisted
    // type 12 ask for nothing.
    const struct
    {
        TipoDoc tipo;
        int papel;
        QStringList campos;
    } casos[] = {
        {TipoDoc::Rg, 2, {"nome", "rg", "cpf", "nascimento", "filiacao"}},
        {TipoDoc::Cpf, 0, {"nome", "cpf"}},
        {TipoDoc::Cnh, 1, {"nome", "cpf", "rg", "nascimento", "filiacao"}},
        {TipoDoc::Matricula, 0, {"matricula", "cns", "denominacao", "municipio", "uf", "area", "proprietarios"}},
        {TipoDoc::Matricula,
         2,
         {"imovelNumero", "cns", "proprietarios", "nome", "cpf", "rg", "nacionalidade", "profissao", "estadoCivil",
          "regimeBens", "conjugeNome", "endereco"}},
        {TipoDoc::Matricula, 1, donoNaMatricula},
        {TipoDoc::Matricula, 4, donoNaMatricula},
        {TipoDoc::Car, 1, {"car", "denominacao", "municipio", "uf", "area", "nome"}},
        {TipoDoc::Itr, 0, {"nirf", "denominacao", "municipio", "uf", "area", "nome"}},
        {TipoDoc::Ccir, 2, {"codigoIncra", "denominacao", "municipio", "uf", "area", "nome"}},
        {TipoDoc::Devolucao, 0, {"prenotacao"}},
        {TipoDoc::Comprovante, 1, {"nome", "endereco"}},
        {TipoDoc::Casamento,
         2,
         {"nome", "estadoCivil", "regimeBens", "conjugeNome", "dataCasamento", "nacionalidade", "profissao",
          "conjugeNacionalidade", "conjugeProfissao"}},
        {TipoDoc::Outro, 0, {}},
        {TipoDoc::Outro, 1, {}},
        {TipoDoc(12), 1, {}},
    };
    // Printed as type/role, since the same type appears in several rows.
    for (const auto& c : casos)
        EXPECT_EQ(camposDoTipo(c.tipo, Papel(c.papel)), c.campos) << int(c.tipo) << "/" << c.papel;
}

TEST(Dicionario, fontesDeCadaCampoDeCadaPapel)
{
    // Sources are written as nomes() joins them, and their order is part of the expectation: nome
    // has "RG,CNH,CPF" but cpf has "CPF,CNH,RG". An empty string means the list has no document.
    const struct
    {
        int papel;
        const char* chave;
        const char* principais;
        const char* alternativas;
        // The two flags are independent. For an owner conjugeNome has both, conjugeNacionalidade
        // has just soSeCasado, and condicao has neither. The role matters too: profissao is
        // required of an owner and not of a neighbour.
        bool obrigatorio;
        bool soSeCasado;
    } casos[] = {
        {0, "denominacao", "Matrícula,CCIR,ITR,CAR", "", true, false},
        {0, "matricula", "Matrícula", "", true, false},
        {0, "cns", "Matrícula", "", true, false},
        {0, "municipio", "Matrícula,CCIR,ITR,CAR", "", true, false},
        {0, "uf", "Matrícula,CCIR,ITR,CAR", "", false, false},
        {0, "area", "Matrícula,CCIR,ITR,CAR", "", true, false},
        {0, "codigoIncra", "CCIR", "", true, false},
        {0, "nirf", "ITR", "", true, false},
        {0, "car", "CAR", "", true, false},
        {0, "nome", "", "", true, false},
        // shared by owners and neighbours
        {1, "nome", "RG,CNH,CPF", "Matrícula", true, false},
        {2, "nome", "RG,CNH,CPF", "Matrícula", true, false},
        {1, "cpf", "CPF,CNH,RG", "Matrícula", true, false},
        {2, "cpf", "CPF,CNH,RG", "Matrícula", true, false},
        {1, "rg", "RG", "CNH,Matrícula", true, false},
        {2, "rg", "RG", "CNH,Matrícula", true, false},
        {1, "estadoCivil", "Certidão de casamento", "Matrícula", true, false},
        {2, "estadoCivil", "Certidão de casamento", "Matrícula", true, false},
        {1, "conjugeNome", "Certidão de casamento,RG,CNH", "Matrícula", true, true},
        {2, "conjugeNome", "Certidão de casamento,RG,CNH", "Matrícula", true, true},
        {1, "endereco", "Comprovante de endereço", "Matrícula", true, false},
        {5, "endereco", "Comprovante de endereço", "Matrícula", true, false},
        // owners
        {1, "nascimento", "RG,CNH", "", true, false},
        {1, "filiacao", "RG,CNH", "", true, false},
        {1, "nacionalidade", "", "Matrícula,Certidão de casamento", false, false},
        {1, "profissao", "", "Matrícula,Certidão de casamento", true, false},
        {1, "regimeBens", "Certidão de casamento", "Matrícula", true, true},
        {1, "conjugeCpf", "CPF,CNH,RG", "Matrícula", true, true},
        {1, "conjugeRg", "RG", "CNH,Matrícula", true, true},
        {1, "conjugeNacionalidade", "", "Matrícula,Certidão de casamento", false, true},
        {1, "conjugeProfissao", "", "Matrícula,Certidão de casamento", false, true},
        {1, "condicao", "Matrícula", "", false, false},
        {1, "percentual", "Matrícula", "", true, false},
        {1, "imovelNumero", "", "", true, false},
        // neighbours
        {2, "imovelNumero", "Matrícula", "", true, false},
        {2, "cns", "Matrícula", "", true, false},
        {2, "donoOuPosseiro", "Matrícula", "", true, false},
        {2, "nacionalidade", "", "Matrícula,Certidão de casamento", false, false},
        {2, "profissao", "", "Matrícula,Certidão de casamento", false, false},
        {2, "regimeBens", "Certidão de casamento", "Matrícula", false, true},
        {2, "nascimento", "", "", true, false},
        {7, "donoOuPosseiro", "Matrícula", "", true, false},
    };
    for (const auto& c : casos) {
        // A key that is not among the role's fields, such as nome for 0, imovelNumero for 1 or
        // nascimento for 2, still gets an answer: no sources, obrigatorio true and soSeCasado
        // false. Roles 5 and 7 answer as neighbour 2 does.
        const Fontes f = fontesDe(Papel(c.papel), c.chave);
        // Four checks share each row and most keys recur under other roles, so a failure is
        // labelled with both, as in "2/cns".
        const std::string onde = std::to_string(c.papel) + "/" + c.chave;
        EXPECT_EQ(nomes(f.principais), QString::fromUtf8(c.principais)) << onde;
        EXPECT_EQ(nomes(f.alternativas), QString::fromUtf8(c.alternativas)) << onde;
        EXPECT_EQ(f.obrigatorio, c.obrigatorio) << onde;
        EXPECT_EQ(f.soSeCasado, c.soSeCasado) << onde;
    }
}

// The names are joined for reading in a sentence: commas between them, and "ou" with no comma
// before the last. One name stands alone, and an empty list gives an empty string, so a caller
// building a phrase has to handle that case itself.
TEST(Dicionario, listaDeNomesParaUmaFrase)
{
    EXPECT_EQ(listaNomes({}), "");
    EXPECT_EQ(listaNomes({TipoDoc::Ccir}), "CCIR");
    EXPECT_EQ(listaNomes({TipoDoc::Rg, TipoDoc::Cnh}), "RG ou CNH");
    EXPECT_EQ(listaNomes({TipoDoc::Matricula, TipoDoc::Ccir, TipoDoc::Itr, TipoDoc::Car}),
              QString::fromUtf8("Matrícula, CCIR, ITR ou CAR"));
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
