/*
 * Checks, with pairs of input and expected output, that anonimizar keeps the wording a requirement
 * needs while it masks a person's data written in the same forms. Each Perda groups one class of
 * wording, its kept rows beside its masked rows, and the instantiation turns each group into a
 * test that runs the one parameterised body. That body passes an empty list of known names and
 * feeds each result back in, so the tags must survive a second run. The plain test at the end
 * supplies known names that share words with towns. The tests share no state, so their order does
 * not matter.
 */
#include <gtest/gtest.h>

#include "ApoioAnonimizar.h"
#include "registry_rules/anonimizacao/Anonimizar.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

// What the requirement needs to keep reading stays word for word ("Fica");
// beside it, lines of the same forms whose person's data still goes
// ("Sai"), so that no word kept opens a way out for a name, a civil event's
// date, an address or a document's number.
struct Perda
{
    // Read just by PrintTo, as the label of a failing group. It points at a string literal, which
    // lives as long as the program, so copies of a Perda can share it.
    const char* classe;
    // Rows whose texto and anonimo are written alike. The test does not check that they match, so
    // a row added here has to repeat the line exactly.
    std::vector<LinhaAnonimizada> fica;
    // Rows whose anonimo carries at least one tag. The test body handles both lists in the same
    // way; the split tells the reader which half of the bargain a row defends.
    std::vector<LinhaAnonimizada> sai;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as Perda. Without it a failing parameter would be printed as raw bytes, and the class
// of wording that failed could not be read from the report.
void PrintTo(const Perda& p, std::ostream* os)
{
    *os << p.classe;
}

// Holds no state: it exists to give the TEST_P body access to GetParam(). The plain TEST further
// down uses the same suite name but does not derive from this class, so a member added here would
// not be reachable there.
class AnonimizarSemPerder : public testing::TestWithParam<Perda>
{
};

// Runs once for each Perda. The checks are EXPECT and not ASSERT, so one wrong row does not hide
// the rows after it, and a single run shows all the lines of a class that a changed rule has
// moved.
TEST_P(AnonimizarSemPerder, oQueARequisicaoPrecisaFicaEOQueEDaPessoaSai)
{
    // Walks pointers to the two lists so that neither vector is copied. GetParam() returns a
    // reference to the stored parameter, which outlives the loop.
    for (const std::vector<LinhaAnonimizada>* linhas : {&GetParam().fica, &GetParam().sai}) {
        for (const LinhaAnonimizada& l : *linhas) {
            // Adds the input line to failures raised in this iteration. The trace ends with the
            // scope, so it must be set inside the inner loop.
            SCOPED_TRACE(l.texto);
            // With no known names, what is masked here comes from the general rules alone. The
            // literals hold accented letters and are decoded as UTF-8, so this source has to be
            // saved and compiled as UTF-8.
            const QString uma = anonimizar(QString::fromUtf8(l.texto), {});
            EXPECT_EQ(uma, QString::fromUtf8(l.anonimo));
            // The second pass takes the real result and not the expected text, so it still tells
            // something when the first check fails. It would catch a rule that reads a tag as
            // data, for example one that took the word inside [nome] for a name.
            EXPECT_EQ(anonimizar(uma, {}), uma) << "segunda passada";
        }
    }
}

// GoogleTest numbers the groups by position, from /0 to /9, so a group inserted in the middle
// shifts the numbers a test filter uses. Within a group the two lists differ by little: "1 a 4
// módulos fiscais" stays although "Casa 1250 e 12 metros" loses 1250, and a certificate's issue
// date stays although the issue date of an RG goes. "Livro 88-A" keeps its number and its leaves
// 12/13, while "Livro 452, fls. 118/120" loses both. A rule loosened for the first list is
// therefore tested at once by the second.
INSTANTIATE_TEST_SUITE_P(
    Perdas, AnonimizarSemPerder,
    testing::Values(
        Perda{"palavras comuns em maiúsculas",
              {
                  {"OS INTERESSADOS DEVERÃO APRESENTAR O REQUERIMENTO ASSINADO.",
                   "OS INTERESSADOS DEVERÃO APRESENTAR O REQUERIMENTO ASSINADO."},
                  {"ENCAMINHAMOS A PRESENTE PARA CIÊNCIA DOS REQUERENTES.",
                   "ENCAMINHAMOS A PRESENTE PARA CIÊNCIA DOS REQUERENTES."},
                  {"FICA O REQUERENTE NOTIFICADO PARA SANAR AS PENDÊNCIAS.",
                   "FICA O REQUERENTE NOTIFICADO PARA SANAR AS PENDÊNCIAS."},
                  {"APRESENTAR ANUÊNCIA DOS CONFRONTANTES DEVIDAMENTE ASSINADA.",
                   "APRESENTAR ANUÊNCIA DOS CONFRONTANTES DEVIDAMENTE ASSINADA."},
                  {"DEVERAO SER REAPRESENTADAS AS INFORMACOES COMPLEMENTARES.",
                   "DEVERAO SER REAPRESENTADAS AS INFORMACOES COMPLEMENTARES."},
                  {"SOLICITAMOS ESCLARECIMENTOS QUANTO AS DIVERGENCIAS APONTADAS.",
                   "SOLICITAMOS ESCLARECIMENTOS QUANTO AS DIVERGENCIAS APONTADAS."},
              },
              {
                  {"O CONFRONTANTE OSMUNDO TAVEIRA NÃO ASSINOU O REQUERIMENTO.",
                   "O CONFRONTANTE [nome] NÃO ASSINOU O REQUERIMENTO."},
                  {"NOTIFICAR A PROPRIETÁRIA ROSALINA PEDROSO DE LIMA.", "NOTIFICAR A PROPRIETÁRIA [nome]."},
                  {"O REQUERENTE FURTADO DEVERÁ ASSINAR.", "O REQUERENTE [nome] DEVERÁ ASSINAR."},
                  {"ASSINARAM ORLEY PERUCHI E ANDRESSA VOLPATO.", "ASSINARAM [nome]."},
              }},
        Perda{
            "nomes de atos, códigos e programas",
            {
                {"Observar a Consolidação Normativa Notarial e Registral da Corregedoria.",
                 "Observar a Consolidação Normativa Notarial e Registral da Corregedoria."},
                {"Imóvel titulado pelo Programa Terra Legal.", "Imóvel titulado pelo Programa Terra Legal."},
                {"Conforme o Regulamento de Terras de 1854.", "Conforme o Regulamento de Terras de 1854."},
                {"Aplicar a Lei nº 601, de 1850, e o Decreto nº 720, de 1890.",
                 "Aplicar a Lei nº 601, de 1850, e o Decreto nº 720, de 1890."},
                {"Lei Imperial nº 601, de 18 de setembro de 1850.", "Lei Imperial nº 601, de 18 de setembro de 1850."},
            },
            {
                {"Nascido em 2 de março de 1890, conforme a Lei de Terras.",
                 "Nascido em [data], conforme a Lei de Terras."},
                {"Protocolo 1854 do Programa Minha Casa.", "Protocolo [nº] do Programa Minha Casa."},
                {"Programa de Regularização de Rosimeire Quaresma.", "Programa de Regularização de [nome]."},
            }},
        Perda{"medidas em intervalos e escalas",
              {
                  {"Pequena propriedade: de 1 a 4 módulos fiscais.", "Pequena propriedade: de 1 a 4 módulos fiscais."},
                  {"Testada entre 120 e 350 metros.", "Testada entre 120 e 350 metros."},
                  {"IMÓVEIS ENTRE 4 E 15 MÓDULOS FISCAIS, COM 250 A 900 HECTARES.",
                   "IMÓVEIS ENTRE 4 E 15 MÓDULOS FISCAIS, COM 250 A 900 HECTARES."},
                  {"Área de 150 a 300 hectares, ou de 100 até 600 módulos.",
                   "Área de 150 a 300 hectares, ou de 100 até 600 módulos."},
                  {"Planta na escala 1:25.000 e detalhe na escala 1:500.",
                   "Planta na escala 1:25.000 e detalhe na escala 1:500."},
                  {"Escala gráfica 1/5.000; mapa 1:50.000.", "Escala gráfica 1/5.000; mapa 1:50.000."},
              },
              {
                  {"CPF 321.654.987-00 a 30 metros.", "CPF [CPF] a 30 metros."},
                  {"Casa 1250 e 12 metros de frente.", "Casa [nº] e 12 metros de frente."},
              }},
        Perda{"datas da própria nota e de atos citados",
              {
                  {"Certidão de ônus expedida em 14/02/2025 pelo 1º CRI.",
                   "Certidão de ônus expedida em 14/02/2025 pelo 1º CRI."},
                  {"Certidão negativa válida até 30 de junho de 2025.",
                   "Certidão negativa válida até 30 de junho de 2025."},
                  {"Prazo final: 22/04/2025.", "Prazo final: 22/04/2025."},
                  {"Prazo para reapresentação: 9 de maio de 2025.", "Prazo para reapresentação: 9 de maio de 2025."},
                  {"Data limite: 15.05.2025.", "Data limite: 15.05.2025."},
                  {"Provimento CGJ nº 12/2019, de 3 de abril de 2019.",
                   "Provimento CGJ nº 12/2019, de 3 de abril de 2019."},
              },
              {
                  {"RG expedido em 03/08/1994 pela SSP/GO.", "RG expedido em [data] pela SSP/GO."},
                  {"Carteira de identidade expedida em 11/11/2001.", "Carteira de identidade expedida em [data]."},
                  {"Escritura lavrada em 22/09/1987; certidão expedida em 03/02/2025.",
                   "Escritura lavrada em [data]; certidão expedida em 03/02/2025."},
                  {"Casamento celebrado em 14/07/1979, certidão expedida em 2025.",
                   "Casamento celebrado em [data], certidão expedida em 2025."},
              }},
        Perda{"cidades de várias palavras",
              {
                  {"Imóvel situado em Professor Jamil/GO.", "Imóvel situado em Professor Jamil/GO."},
                  {"Notificar o confrontante em Senador Guiomard.", "Notificar o confrontante em Senador Guiomard."},
                  {"Transferido de Governador Celso Ramos para Marechal Cândido Rondon.",
                   "Transferido de Governador Celso Ramos para Marechal Cândido Rondon."},
                  {"Competência do cartório de Conselheiro Lafaiete, não em Coronel Fabriciano.",
                   "Competência do cartório de Conselheiro Lafaiete, não em Coronel Fabriciano."},
                  {"Transferido para Presidente Tancredo Neves.", "Transferido para Presidente Tancredo Neves."},
                  {"Comarca de Presidente Getúlio, não em Presidente Juscelino.",
                   "Comarca de Presidente Getúlio, não em Presidente Juscelino."},
              },
              {
                  {"Notificar Osmundo Taveira em Senador Canedo.", "Notificar [nome] em Senador Canedo."},
                  {"Ofício ao Presidente Juscelino Kubitschek.", "Ofício ao Presidente [nome]."},
                  {"Procurador: Jamil Haddad, residente em Professor Jamil.",
                   "Procurador: [nome], residente em Professor Jamil."},
              }},
        Perda{"comunidades e terras tradicionais",
              {
                  {"Divisa com a Comunidade Quilombola Kalunga.", "Divisa com a Comunidade Quilombola Kalunga."},
                  {"Confronta ao norte com a Terra Indígena Raposa Serra do Sol.",
                   "Confronta ao norte com a Terra Indígena Raposa Serra do Sol."},
                  {"Limite com a comunidade remanescente de quilombo Ivaporunduva.",
                   "Limite com a comunidade remanescente de quilombo Ivaporunduva."},
                  {"Sobreposição à aldeia (Tekoha Porã) da Terra Indígena Guarani.",
                   "Sobreposição à aldeia (Tekoha Porã) da Terra Indígena Guarani."},
                  {"SEGUE PELA MARGEM ESQUERDA DO RIO ARAGUAIA ATÉ O MARCO.",
                   "SEGUE PELA MARGEM ESQUERDA DO RIO ARAGUAIA ATÉ O MARCO."},
                  {"CONFRONTA COM A TERRA INDÍGENA XAKRIABÁ.", "CONFRONTA COM A TERRA INDÍGENA XAKRIABÁ."},
              },
              {
                  {"Liderança da aldeia (Osmundo Taveira da Silva).", "Liderança da aldeia ([nome])."},
                  {"Comunidade Kalunga, representada por Rosalina Pedroso.",
                   "Comunidade Kalunga, representada por [nome]."},
              }},
        Perda{
            "prazos e limites legais",
            {
                {"Apresentar CND emitida após 10/03/2025.", "Apresentar CND emitida após 10/03/2025."},
                {"Certidão com data posterior a 01/02/2025.", "Certidão com data posterior a 01/02/2025."},
                {"Obrigatório a partir de 20 de novembro de 2025.", "Obrigatório a partir de 20 de novembro de 2025."},
                {"Conforme o dec. 59.428/66 e o Dec. 4.449/02.", "Conforme o dec. 59.428/66 e o Dec. 4.449/02."},
            },
            {
                {"Faleceu em 05/06/2015, após 12/12/2014 o inventário.",
                 "Faleceu em [data], após 12/12/2014 o inventário."},
                {"Nascida em 12/05/1960 e casada a partir de 1985.", "Nascida em [data] e casada a partir de 1985."},
            }},
        Perda{"região do conselho",
              {
                  {"Técnico inscrito no CFT/CRT-03.", "Técnico inscrito no CFT/CRT-03."},
                  {"Engenheiro registrado no CREA-TO e no CRT-4.", "Engenheiro registrado no CREA-TO e no CRT-4."},
              },
              {
                  {"Engenheiro registrado no CREA-TO sob o nº 123456/D.", "Engenheiro registrado no CREA-TO [nº]."},
                  {"Técnico no CRT-02 nº 54321.", "Técnico no CRT-02 [nº]."},
              }},
        Perda{
            "livro e folhas do tabelionato, cargos em maiúsculas",
            {
                {"Procuração lavrada às fls. 12/13 do Livro 88-A.", "Procuração lavrada às fls. 12/13 do Livro 88-A."},
                {"Escritura no Livro 3-B, folhas 20 a 22.", "Escritura no Livro 3-B, folhas 20 a 22."},
                {"REPRESENTADA POR SUA SÓCIA-ADMINISTRADORA.", "REPRESENTADA POR SUA SÓCIA-ADMINISTRADORA."},
                {"A PROCURADORA DEVERÁ APRESENTAR O INSTRUMENTO.", "A PROCURADORA DEVERÁ APRESENTAR O INSTRUMENTO."},
            },
            {
                {"Escritura do Livro 452, fls. 118/120.", "Escritura do Livro [nº], fls. [nº]."},
                {"ASSINA O SÓCIO-GERENTE OSMUNDO TAVEIRA.", "ASSINA O SÓCIO-GERENTE [nome]."},
            }},
        Perda{"empresas nomeadas pelo comprovante",
              {
                  {"Comprovante de residência: conta de luz da Cemig.",
                   "Comprovante de residência: conta de luz da Cemig."},
                  {"Apresentar fatura da Energisa em nome do requerente.",
                   "Apresentar fatura da Energisa em nome do requerente."},
                  {"Conta de água da Sanepar ou boleto da Copel.", "Conta de água da Sanepar ou boleto da Copel."},
              },
              {
                  {"Conta de luz da Rosalina Pedroso.", "Conta de luz da [nome]."},
                  {"Apresentar fatura da Maria, residente na Rua Tupi, 40.",
                   "Apresentar fatura da [nome], residente na [endereço]."},
              }}));

// A town whose name ends with the name of someone the drawing knows stays
// whole where a town stands; the person, wherever the person stands.
TEST(AnonimizarSemPerder, cidadeQueTerminaComONomeDeAlguemDoDesenhoFica)
{
    // Chosen to collide with the towns below: the first name is the whole ending of one town's
    // name, and the second shares just its first word with another. Other names here would leave
    // the town rows with nothing to prove.
    const QStringList nomes = {QStringLiteral("Celso Ramos"), QStringLiteral("Juscelino Prado")};
    // The third row has the person and the town in the same sentence, so neither masking nor
    // sparing the words throughout a line can pass. The fourth writes "governador" with a small
    // letter and expects the name after it to be masked.
    const std::vector<LinhaAnonimizada> linhas = {
        {"Imóvel em Governador Celso Ramos/SC.", "Imóvel em Governador Celso Ramos/SC."},
        {"Remetido para Governador Celso Ramos, não em Presidente Juscelino.",
         "Remetido para Governador Celso Ramos, não em Presidente Juscelino."},
        {"Assinatura de Celso Ramos em Governador Celso Ramos.", "Assinatura de [nome] em Governador Celso Ramos."},
        {"O governador Celso Ramos assinou.", "O governador [nome] assinou."},
        {"Notificar Juscelino Prado.", "Notificar [nome]."},
    };
    // One pass per row here: this loop does not feed the result back in as the parameterised test
    // does.
    for (const LinhaAnonimizada& l : linhas) {
        SCOPED_TRACE(l.texto);
        // The known names go in with the line, so a town must withstand both the general rules and
        // the match against the drawing's people.
        EXPECT_EQ(anonimizar(QString::fromUtf8(l.texto), nomes), QString::fromUtf8(l.anonimo));
    }
}

} // namespace ZELVAR_ARQUIVO
} // namespace
