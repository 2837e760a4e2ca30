/*
 * Checks that anonymising a registry note takes out a person's name, birth date and key but leaves
 * the places, procedure dates and ordinary words a requirement depends on. The cases form a table
 * whose rows each carry a description, pairs of input and expected text, and lines that have to
 * come out as they went in. GoogleTest hands the rows one at a time to a single parameterised
 * test, which passes each to the shared helper conferirForma. The fixture holds no state, so a row
 * brings everything its run needs.
 */
#include <gtest/gtest.h>

#include "ApoioAnonimizar.h"
#include "registry_rules/anonimizacao/Anonimizar.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

// What the requirement reads and lost, or nearly: the place and date that
// close a note, the procedure's own dates beside a person's, places named
// after people, lines written all in capitals; and the guards beside them
// that no test held (a town named like a person where a person stands, a
// word cut at a line's end, a file's side), with two forms the rules got
// wrong (a key with a copy's number after it, a first name cut by a
// hyphen). Each class both ways, as in the other tables.
class AnonimizarLugaresEDatas : public testing::TestWithParam<FormaAnonimizada>
{
};

// Runs once per row of the table below, and each run is a separate test, so a failed expectation
// in one row leaves the others to run. The body knows nothing of the classes of text: a new case
// needs only a new line in a row, or a new row.
TEST_P(AnonimizarLugaresEDatas, oQueARequisicaoPrecisaFicaEOQueEDaPessoaSai)
{
    // GetParam is valid only while a parameterised test is running, and gives the row of the
    // current run. Both lists of the row go to the helper together, so a rule cannot pass by
    // masking too much or too little.
    conferirForma(GetParam());
}

// Rows are numbered from 0 in the order written, so a row put in the middle renumbers those after
// it. Expected texts are exact, punctuation and line breaks included: "DN: 03/04/1970" loses its
// colon and becomes "DN [data]". A name cut at a line's end takes the break with it, so
// "Bene-\ndito Arantes" is one [nome], while "as-\nsinou" keeps its break. A date repeated in
// parentheses shares the fate of the first: both go for a birth in 1970, both stay for a deed of
// 2019. The key's final "-3" must fall inside the single [nº].
INSTANTIATE_TEST_SUITE_P(
    LugaresEDatas, AnonimizarLugaresEDatas,
    testing::Values(
        FormaAnonimizada{
            "o lugar e a data que fecham a nota, as datas do procedimento e a data repetida entre parênteses",
            {
                {"Nascida em 03/04/1970; escritura outorgada em 11/11/2019; título protocolado em 04/01/2024 e "
                 "devolvido em 20/01/2024.",
                 "Nascida em [data]; escritura outorgada em 11/11/2019; título protocolado em 04/01/2024 e devolvido "
                 "em 20/01/2024."},
                {"DN: 03/04/1970; prenotação em 04/01/2024; reingresso em 10/02/2024.",
                 "DN [data]; prenotação em 04/01/2024; reingresso em 10/02/2024."},
                {"Nascido aos três dias de abril de 1970 (1970-04-03).", "Nascido aos [data] ([data])."},
                {"Assinado em 12/03/1990 (12.03.1990) pelo vendedor.", "Assinado em [data] ([data]) pelo vendedor."},
            },
            {
                "Anápolis-GO, 02/06/2025.",
                "Exigências cumpridas.\nSão Luís de Montes Belos - GO, 02/06/2025.",
                "Rio Verde/GO, 2 de junho de 2025.",
                "Escritura outorgada aos onze dias de novembro de 2019 (2019-11-11), livro 40.",
                "Prazo de 05/06/2025 a 05/07/2025 para o cumprimento.",
            }},
        FormaAnonimizada{"lugares com o nome de uma pessoa depois do tipo do lugar",
                         {
                             {"O Sr. Benedito Arantes mora ao lado da Escola Prof. Benedito Arantes.",
                              "O Sr. [nome] mora ao lado da Escola Prof. Benedito Arantes."},
                         },
                         {
                             "Acesso pelo Ramal do Jatobá até o Igarapé Santa Luzia.",
                             "Acesso pelo Igarapé Santa Joana e pelo Ramal Benedito Arantes.",
                             "Ao lado da Escola Municipal Profa. Benedita Arantes.",
                             "ao lado do hospital dr. benedito arantes",
                             "ESCOLA ESTADUAL PROF. BENEDITO ARANTES",
                             "Cartório da comarca de Presidente Olegário/MG.",
                             "Divisa com a estrada vicinal Benedito Arantes (GOV-204), km 3.",
                             "Córrego São Bento ao norte e Ribeirão Santa Clara ao sul.",
                         }},
        FormaAnonimizada{"linha toda em maiúsculas num texto em minúsculas",
                         {
                             {"Exigência 2:\nO VENDEDOR BENEDITO ARANTES DEVE ASSINAR.",
                              "Exigência 2:\nO VENDEDOR [nome] DEVE ASSINAR."},
                         },
                         {
                             "Exigência 2:\nA VENDA FOI AD CORPUS, LOGO NÃO SE EXIGE NOVA MEDIÇÃO.",
                             "Observação: O IMÓVEL FOI VENDIDO AD CORPUS, LOGO A ÁREA NÃO SE RETIFICA.",
                         }},
        FormaAnonimizada{"cidade com nome de gente onde está uma pessoa, e o nome de um arquivo",
                         {
                             {"o Sr. Francisco Beltrão assinou", "o Sr. [nome] assinou"},
                             {"o confrontante Joaquim Távora compareceu", "o confrontante [nome] compareceu"},
                             {"Assinatura no arquivo BENEDITO_ARANTES.p7s", "Assinatura no arquivo [nome].p7s"},
                             {"Benedita (BENEDITA) Arantes assinou", "[nome] assinou"},
                             {"Reenviar RG_benedita_arantes_fr.jpg e RG_BENEDITA_ARANTES_VERSO.jpg.",
                              "Reenviar RG_[nome]_fr.jpg e RG_[nome]_VERSO.jpg."},
                         },
                         {
                             "residente em Joaquim Távora/CE",
                             "Reenviar levantamento_final_v2.pdf, RG_fr.jpg e CNH_vs.jpg.",
                             "Reenviar MATRICULA_FINAL.pdf e RG_VERSO.jpg.",
                         }},
        FormaAnonimizada{"palavra cortada por um hífen no fim da linha, e uma chave com o número da cópia",
                         {
                             {"O vendedor Benedito Arantes as-\nsinou.", "O vendedor [nome] as-\nsinou."},
                             {"Intimar Bene-\ndito Arantes.", "Intimar [nome]."},
                             {"Intimar Be-\nnedita Arantes.", "Intimar [nome]."},
                             {"Intimar Ze-\nferino Arantes.", "Intimar [nome]."},
                             {"Intimar Ro-\nberto hoje.", "Intimar [nome] hoje."},
                             {"chave PIX 1a2b3c4d-5e6f-4a1b-8c2d-3e4f5a6b7c8d-3", "chave PIX [nº]"},
                         },
                         {
                             "A planta deve ser reapre-\nsentada com o memorial.",
                         }}));

} // namespace ZELVAR_ARQUIVO
} // namespace
