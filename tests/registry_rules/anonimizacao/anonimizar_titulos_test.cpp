/*
 * Checks how anonymisation treats Portuguese lines in which a title stands before a name or opens
 * a place name. The lines sit in a table of groups, one for each way of writing or placing the
 * title, such as capitals, small letters or a list. GoogleTest turns each group into a test of its
 * own, and the single test body hands that group to a shared checking helper. The groups share no
 * state and need no order among themselves. What ties them together is that similar words appear
 * on both sides of the table, so a rule widened to mask more names can be caught by the lines that
 * must stay, and a narrowed one by the lines that must change.
 */
#include <gtest/gtest.h>

#include "ApoioAnonimizar.h"
#include "registry_rules/anonimizacao/Anonimizar.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

// A person named after a title or a form of address ("o Senador Osmundo
// Taveira", "Padre Bernardo") is masked, the title may stay; the same words
// stay whole where they are a municipality's name and a town stands ("em
// Senador Guiomard", "Município de Professor Jamil"). Each form with the
// lines whose name goes ("sai") and those kept word for word ("fica").
class AnonimizarTitulos : public testing::TestWithParam<FormaAnonimizada>
{
};

// The body runs once for each group passed to the instantiation below, with a fresh fixture object
// each time. No name generator is given there, so GoogleTest labels the runs by position: the
// first group is Titulos/AnonimizarTitulos.aPessoaDoTituloSaiEACidadeDoTituloFica/0 and the
// seventh ends in /6. Inserting or moving a group therefore renumbers those after it, and a filter
// that picks a run by its number then selects another group.
TEST_P(AnonimizarTitulos, aPessoaDoTituloSaiEACidadeDoTituloFica)
{
    // GetParam gives a reference to the current group, which GoogleTest keeps alive for the run,
    // so nothing has to be copied or released here. The group goes over whole, both its lists at
    // once: a failure in any of its lines fails the same numbered run, and the lines of one group
    // cannot be selected separately by a filter.
    conferirForma(GetParam());
}

// Expected texts are whole lines, so title, punctuation and spacing count too: "Cel. Osmundo
// Taveira e" must become "Cel. [nome] e", with one tag for a name of two words and the
// abbreviation's dot kept. Context or one more word decides many rows. "Professor Jamil" is masked
// after "procuração do" but stays after "Município de"; "Senador Canedo Lima" loses its name,
// while "Senador Canedo e Goiânia" stays; "Coronel Osmundo" goes after "terras do", yet "Rua
// Coronel Osmundo Taveira" is kept. In capitals the mask must also stop before the verb phrase, as
// in "ROCHA PEREIRA NÃO ASSINOU". When adding a row, add its near twin to the other list.
INSTANTIATE_TEST_SUITE_P(
    Titulos, AnonimizarTitulos,
    testing::Values(
        FormaAnonimizada{
            "título antes do nome",
            {
                {"Anuência do Senador Osmundo Taveira, confrontante.", "Anuência do Senador [nome], confrontante."},
                {"Apresentar procuração do Professor Jamil Haddad.", "Apresentar procuração do Professor [nome]."},
                {"Notificar o Coronel Osmundo Taveira sobre a divisa.", "Notificar o Coronel [nome] sobre a divisa."},
                {"Anuência do Padre Bernardo.", "Anuência do Padre [nome]."},
                {"Assinatura do Dom Pedro Taveira.", "Assinatura do Dom [nome]."},
                {"Anuência da Madre Rosalina Pedroso e do Monsenhor Quintino.",
                 "Anuência da Madre [nome] e do Monsenhor [nome]."},
                {"Assinatura do Cel. Osmundo Taveira e da Profa. Rosalina Pedroso.",
                 "Assinatura do Cel. [nome] e da Profa. [nome]."},
            },
            {
                "Engenheiro Agrimensor e Cartógrafo responsável pelo levantamento.",
                "Ofício ao Conselheiro Tutelar do município.",
                "Notificar o Presidente da Associação dos Moradores.",
                "Ao Excelentíssimo Senhor Juiz de Direito da Comarca.",
                "Escola Municipal Professor Jamil Haddad confronta ao sul.",
            }},
        FormaAnonimizada{"título e nome em maiúsculas",
                         {
                             {"ANUÊNCIA DO SENADOR OSMUNDO TAVEIRA.", "ANUÊNCIA DO SENADOR [nome]."},
                             {"O CORONEL ROCHA PEREIRA NÃO ASSINOU.", "O CORONEL [nome] NÃO ASSINOU."},
                             {"NOTIFICAR O PADRE BERNARDO SOUZA.", "NOTIFICAR O PADRE [nome]."},
                         },
                         {
                             "ENGENHEIRO AGRIMENSOR E CARTÓGRAFO RESPONSÁVEL.",
                             "IMÓVEL SITUADO EM SENADOR CANEDO/GO.",
                             "COMARCA DE PADRE BERNARDO.",
                         }},
        FormaAnonimizada{"título e nome em minúsculas",
                         {
                             {"Notificar o coronel osmundo taveira.", "Notificar o coronel [nome]."},
                             {"o juiz osmundo taveira deferiu.", "o juiz [nome] deferiu."},
                             {"a assinatura do prof. jamil haddad.", "a assinatura do prof. [nome]."},
                             {"o coronel rocha assinou.", "o coronel [nome] assinou."},
                             {"Notificar o padre bento.", "Notificar o padre [nome]."},
                         },
                         {
                             "o professor deverá assinar o termo.",
                             "o padre responsável pela paróquia assina.",
                             "o engenheiro agrimensor responsável.",
                             "residente em senador canedo.",
                         }},
        FormaAnonimizada{"título depois de um papel",
                         {
                             {"Requerente: Doutor Ulisses Prado Lima.", "Requerente: Doutor [nome]."},
                             {"Requerente: Governador Celso Ramos.", "Requerente: Governador [nome]."},
                             {"Procurador: Major Quintino Bocaiúva.", "Procurador: Major [nome]."},
                             {"Confrontante: Dona Eusébia Prado Taveira.", "Confrontante: Dona [nome]."},
                             {"Requerente: Doutor Ricardo.", "Requerente: Doutor [nome]."},
                         },
                         {
                             "O requerente reside em Governador Valadares.",
                             "Confrontante residente em Padre Bernardo/GO.",
                         }},
        FormaAnonimizada{"títulos numa lista",
                         {
                             {"Herdeiros: Padre Bernardo Souza, Coronel Osmundo Taveira e Dona Rosalina.",
                              "Herdeiros: Padre [nome], Coronel [nome] e Dona [nome]."},
                             {"Confrontantes: Senador Canedo Lima e Professor Jamil Haddad.",
                              "Confrontantes: Senador [nome] e Professor [nome]."},
                             {"Notificar o Senador Salgado Filho e o Padre Carvalho.",
                              "Notificar o Senador [nome] e o Padre [nome]."},
                         },
                         {
                             "Cidades: Coronel Fabriciano, Padre Bernardo.",
                             "Divisa com Professor Jamil e Piracanjuba.",
                             "Transferido para Doutor Ricardo, não em Doutor Maurício Cardoso.",
                             "Limita com Senador Canedo e Goiânia.",
                         }},
        FormaAnonimizada{
            "cidade que começa por um título onde está uma cidade",
            {
                {"Apresentar procuração do Professor Jamil.", "Apresentar procuração do Professor [nome]."},
                {"Anuência do Padre Carvalho.", "Anuência do Padre [nome]."},
                {"Óbito do Senador Salgado Filho.", "Óbito do Senador [nome]."},
            },
            {
                "O imóvel fica em Senador Guiomard/AC.",
                "Município de Professor Jamil (GO).",
                "Residente em Dona Eusébia.",
                "Comarca de Senador Salgado Filho.",
                "Imóvel em Padre Carvalho/MG.",
                "Senador Canedo, 20 de março de 2025.",
                "Capitão Poço é município do Pará.",
                "Certidão do CRI de Presidente Prudente/SP.",
                "Imóvel localizado no município de Governador Valadares.",
                "Avenida Presidente Vargas, esquina com a Rua Senador Pompeu.",
            }},
        FormaAnonimizada{"rua, rio e lugar com o nome de alguém com título",
                         {
                             {"O imóvel confronta com terras do Coronel Osmundo.",
                              "O imóvel confronta com terras do Coronel [nome]."},
                             {"Anuência do Padre Josimo, vizinho do assentamento.",
                              "Anuência do Padre [nome], vizinho do assentamento."},
                         },
                         {
                             "Segue pela Rua Coronel Osmundo Taveira até a esquina.",
                             "Segue pelo Córrego Padre Osmundo até o marco M-04.",
                             "Lote 12 do Assentamento Padre Josimo, em Tocantins.",
                             "Residente no Povoado de Senador Osmundo.",
                             "Bairro Senador Osmundo Taveira, zona rural.",
                             "Distrito de Coronel Goulart.",
                         }}));

} // namespace ZELVAR_ARQUIVO
} // namespace
