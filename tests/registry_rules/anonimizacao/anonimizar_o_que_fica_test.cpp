/*
 * Checks both sides of the anonymiser's hardest choice: the same words can name a town, a road or
 * a school in one line and a person in the next. Each row of the table groups one kind of text,
 * with pairs of input and expected output beside lines that must come out unchanged. GoogleTest
 * runs the one parameterised test for each row, and the test gives the row to conferirForma, the
 * helper declared for these tables in ApoioAnonimizar.h. What decides a case is the text around
 * the words, so the lines are whole phrases and not bare names. The fixture adds no state or
 * set-up.
 */
#include <gtest/gtest.h>

#include "ApoioAnonimizar.h"
#include "registry_rules/anonimizacao/Anonimizar.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

// What tells the engineer where the property is and what the office asks
// stays word for word ("fica"): a town wherever it is written, a place or a
// country, a landmark or a road named after someone and its code, a word
// with an apostrophe, the filing's dates and terms, a profession and an
// agency. Beside each, lines of the same form whose person still goes
// ("sai"), so that no word kept opens a way out for a name, a date or a
// number of someone.
class AnonimizarOQueFica : public testing::TestWithParam<FormaAnonimizada>
{
};

// The suite has no cases until the instantiation below supplies them; GoogleTest reports a
// parameterised suite left without one as a failure. Each row becomes its own test, numbered from
// 0, so one kind of text can be run alone through the filter. Keep both lists filled when changing
// a row. With only the pairs, a rule that masks every capitalised word could pass; with only the
// unchanged lines, a rule that masks nothing would. "Monteiro Lobato" shows the need: it goes
// after "O Sr." and stays in parentheses after "comarca de origem".
TEST_P(AnonimizarOQueFica, oQueARequisicaoLeFicaEAPessoaAoLadoSai)
{
    // The row is read through GetParam, which works only inside a running parameterised test, and
    // goes whole to the helper. Several inputs hold something to mask and something to keep, so
    // one comparison tests both. In "RG 12.345.678 SSP/GO expedido em 1998-01-02; prazo de
    // 2023-11-02 a 2023-12-01." the document becomes [RG] and its issue date [data], while both
    // ends of the deadline stay, though all three dates have the same ISO form. A rule that looked
    // at the format alone would fail here.
    conferirForma(GetParam());
}

// Expected texts are compared with their punctuation, which the tags partly absorb: "Protocolo:
// 45.678." gives "Protocolo [nº]." without the colon, and "Prenotação nº 98.765" gives "Prenotação
// [nº]" with no second "nº". The count after the same word has to survive, so "prazo da
// prenotação: 30 dias" keeps its 30. A title stays in front of the tag, as in "Dr. [nome]", and so
// does a road code behind it, as in "[nome] VIC-118". A nickname in parentheses belongs to the
// name: "José (Zeca) Moura" is one [nome], whereas "(INSS)" after a name stays. Row order sets the
// test numbers, so add new rows at the end to keep them.
INSTANTIATE_TEST_SUITE_P(
    OQueFica, AnonimizarOQueFica,
    testing::Values(
        FormaAnonimizada{"município em qualquer lugar da frase",
                         {
                             {"O Sr. Monteiro Lobato compareceu ao cartório.", "O Sr. [nome] compareceu ao cartório."},
                             {"Requerente: Pedro Leopoldo, CPF 321.654.987-00.", "Requerente: [nome], CPF [CPF]."},
                             {"Anuência do confrontante Cândido Mota, brasileiro, casado.",
                              "Anuência do confrontante [nome], brasileiro, casado."},
                             {"Certidão da comarca de origem (Monteiro Lobato) em nome de Osmundo Taveira.",
                              "Certidão da comarca de origem (Monteiro Lobato) em nome de [nome]."},
                         },
                         {
                             "A comarca de origem (Monteiro Lobato) não confere com a matrícula.",
                             "Monteiro Lobato não é a circunscrição do imóvel.",
                             "Segundo o CRI (Pedro Leopoldo), falta a certidão de ônus.",
                             "Matrícula aberta em Cândido Mota e transferida para Aparecida de Goiânia.",
                             "A certidão veio de Vianópolis, não de Nova Era.",
                         }},
        FormaAnonimizada{
            "lugares que não são municípios, e países",
            {
                {"Notificar Osmundo Serra da Canastra.", "Notificar [nome]."},
                {"O confrontante Serra da Silva reside no povoado de Boa Sorte.",
                 "O confrontante [nome] reside no povoado de Boa Sorte."},
                {"Requerente Rosalina Paraguai, nascida na Bolívia.", "Requerente [nome], nascida na Bolívia."},
            },
            {
                "O acesso é pelo povoado de Boa Sorte, a 12 km da sede.",
                "Faz divisa com a República do Paraguai ao sul.",
                "Imóvel na fronteira com a Bolívia e o Paraguai.",
                "Gleba situada na Serra da Canastra, vertente norte.",
                "Confronta com a Chapada dos Veadeiros e com o Morro do Cuscuzeiro.",
            }},
        FormaAnonimizada{"marcos e estradas com nome de gente",
                         {
                             {"Notificar Rosalina Pedroso, diretora da Escola Estadual Professora Ana Néri.",
                              "Notificar [nome], diretora da Escola Estadual Professora Ana Néri."},
                             {"Atestado assinado pelo Dr. Osmundo Taveira, do Hospital Municipal Dr. Otávio Lage.",
                              "Atestado assinado pelo Dr. [nome], do Hospital Municipal Dr. Otávio Lage."},
                             {"Anuência de Quintino Bortolo, lindeiro da estrada vicinal Pedro Bortolo (VCN-020).",
                              "Anuência de [nome], lindeiro da estrada vicinal Pedro Bortolo (VCN-020)."},
                             {"Assinou Osmundo Taveira VIC-118.", "Assinou [nome] VIC-118."},
                             {"Acesso pela estrada da Dona Zulmira Bortolo e pelo posto do Sr. Quintino.",
                              "Acesso pela estrada da Dona [nome] e pelo posto do Sr. [nome]."},
                         },
                         {
                             "O marco M-04 fica ao lado da Escola Estadual Professora Ana Néri.",
                             "Acesso em frente ao Hospital Municipal Dr. Otávio Lage.",
                             "Segue pela estrada vicinal Pedro Bortolo (VCN-020) até o marco M-07.",
                             "Divisa com a Rodovia Governador Mário Covas e com a Ponte Presidente Dutra.",
                             "Pela vicinal VIC-118 até o Posto de Saúde Dona Zulmira.",
                             "Segue pela Estrada da Boa Vista até a Ponte do Rio Verde.",
                         }},
        FormaAnonimizada{
            "apóstrofo que não é de nome",
            {
                {"Anuência de Maria Rosa D'Ávila, confrontante.", "Anuência de [nome], confrontante."},
                {"Notificar a Sra. d'Ávila sobre o olho d'água.", "Notificar a Sra. [nome] sobre o olho d'água."},
            },
            {
                "A divisa segue o córrego até o olho d'água.",
                "Confronta com o Córrego Pau d'Alho e com o pau d'alho da divisa.",
                "Imóvel situado em Santa Bárbara d'Oeste, comarca de Americana.",
                "Localidade de Pau d'Alho, distrito de Ibitiúva.",
            }},
        FormaAnonimizada{
            "datas do procedimento no formato ISO",
            {
                {"Nascida em 1961-03-12, protocolado em 2023-11-02.", "Nascida em [data], protocolado em 2023-11-02."},
                {"RG 12.345.678 SSP/GO expedido em 1998-01-02; prazo de 2023-11-02 a 2023-12-01.",
                 "[RG] expedido em [data]; prazo de 2023-11-02 a 2023-12-01."},
                {"Casamento celebrado em 1985-06-01, prazo até 2023-12-01.",
                 "Casamento celebrado em [data], prazo até 2023-12-01."},
            },
            {
                "Título protocolado em 2023-11-02 sob o nº 45.",
                "Prazo de 2023-11-02 a 2023-12-01 para cumprir as exigências.",
                "Prenotação válida de 2023-11-02 até 2023-12-01.",
                "Protocolo 2023-11-02, prazo final 2023-12-01.",
            }},
        FormaAnonimizada{"contagem depois da palavra do protocolo",
                         {
                             {"Prenotação nº 98.765, prazo da prenotação: 30 dias.",
                              "Prenotação [nº], prazo da prenotação: 30 dias."},
                             {"Matrícula 12.345; prazo da prenotação 30 (trinta) dias.",
                              "Matrícula [nº]; prazo da prenotação 30 (trinta) dias."},
                             {"Protocolo: 45.678.", "Protocolo [nº]."},
                         },
                         {
                             "Prazo da prenotação: 30 dias.",
                             "Validade da prenotação: 30 (trinta) dias úteis.",
                             "O protocolo 15 dias após a devolução perde a prioridade.",
                         }},
        FormaAnonimizada{"título, papel e sigla diante do nome",
                         {
                             {"Responsável técnico: Téc. em Agrimensura Joana Ribeiro.",
                              "Responsável técnico: Téc. em Agrimensura [nome]."},
                             {"Assina o Eng. Agrônomo Carlos Pereira, CREA-GO 12345/D.",
                              "Assina o Eng. Agrônomo [nome], CREA-GO [nº]."},
                             {"Engenheiro Agrônomo Carlos Pereira e Téc. Agrimensura Joana Ribeiro.",
                              "Engenheiro Agrônomo [nome] e Téc. Agrimensura [nome]."},
                             {"O espólio de João Batista deve apresentar o inventário.",
                              "O espólio de [nome] deve apresentar o inventário."},
                             {"Anuência dos irmãos Camargo e dos Irmãos Taveira.",
                              "Anuência dos irmãos [nome] e dos Irmãos [nome]."},
                             {"Ofício ao servidor Osmundo Taveira (INSS).", "Ofício ao servidor [nome] (INSS)."},
                             {"Declaração de Joana Ribeiro (SEAGRO) anexa.", "Declaração de [nome] (SEAGRO) anexa."},
                             {"Anuência de José (Zeca) Moura.", "Anuência de [nome]."},
                         },
                         {
                             "Planta assinada por Téc. em Agrimensura, com TRT.",
                             "Memorial assinado pelo Eng. Agrônomo responsável.",
                             "Apresentar declaração do INSS (CND) e do INCRA (SNCR).",
                         }}));

} // namespace ZELVAR_ARQUIVO
} // namespace
