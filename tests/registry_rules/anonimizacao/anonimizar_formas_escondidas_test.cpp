#include <gtest/gtest.h>

#include "ApoioAnonimizar.h"
#include "registry_rules/anonimizacao/Anonimizar.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

// Personal data in forms that hid it from the rules: a name cut at a line's
// end or glued inside a file's name, a PIX random key, the INCRA credential
// after other words, a pair of coordinates, a surname in small letters after
// a party's role. Each class both ways: what goes, with what the bank
// receives of it, and the lines it receives word for word.
class AnonimizarFormasEscondidas : public testing::TestWithParam<FormaAnonimizada>
{
};

TEST_P(AnonimizarFormasEscondidas, oQueEDaPessoaSaiEOQueARequisicaoPrecisaFica)
{
    conferirForma(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Escondidas, AnonimizarFormasEscondidas,
    testing::Values(
        FormaAnonimizada{"nome cortado por hífen no fim da linha",
                         {
                             {"apresentar o RG de Joaquim Bar-\nros Neto", "apresentar o RG de [nome]"},
                             {"Notificar a confrontante Benedita Alcân-\ntara Prado sobre o marco 3.",
                              "Notificar a confrontante [nome] sobre o marco 3."},
                             {"Assinatura de Ger-\nmano Toledo Vilela ausente.", "Assinatura de [nome] ausente."},
                             {"O outorgante Osvaldo Pe-\r\nreira assinou.", "O outorgante [nome] assinou."},
                         },
                         {
                             "Apresentar a certidão atualiza-\nda da matrícula em Goiânia.",
                             "Conferir o memo-\nrial descritivo e a planta.",
                             "A área de reserva legal con-\nfronta com o Córrego Fundo.",
                         }},
        FormaAnonimizada{
            "sobrenome no nome de um arquivo",
            {
                {"o anexo RG_VERA_MAGALHAES_frente.jpg está ilegível", "o anexo RG_[nome]_frente.jpg está ilegível"},
                {"Reenviar matricula-joaquim-barros.pdf com as folhas em ordem.",
                 "Reenviar matricula-[nome].pdf com as folhas em ordem."},
                {"O arquivo certidao_casamento_ana_da_silva.pdf veio cortado.",
                 "O arquivo certidao_casamento_[nome].pdf veio cortado."},
                {"Anexos: CNH.Pereira.Goncalves.verso.png e procuracao.pdf",
                 "Anexos: CNH.[nome].verso.png e procuracao.pdf"},
            },
            {
                "O arquivo memorial_descritivo_final.pdf está sem assinatura.",
                "Reenviar planta-georreferenciada-v2.dwg e ART_quitada.pdf.",
                "Os arquivos certidao_onus_reais.pdf e CCIR_verso.jpg estão ilegíveis.",
            }},
        FormaAnonimizada{
            "chave PIX aleatória",
            {
                {"chave aleatória 3f2b9c1e-7a4d-4e8b-9c21-5d6e7f8a9b0c", "chave aleatória [nº]"},
                {"Depositar os emolumentos na chave PIX 9A1B2C3D-4E5F-4A6B-8C7D-0E1F2A3B4C5D do apresentante.",
                 "Depositar os emolumentos na chave PIX [nº] do apresentante."},
            },
            {
                "O pagamento por PIX deve ser feito na chave do cartório.",
                "Parcela com vértices M-0001 a M-0012, certificada no SIGEF.",
            }},
        FormaAnonimizada{
            "credencial do INCRA depois de outras palavras",
            {
                {"credenciamento no INCRA: KD3", "credenciamento no INCRA [credencial]"},
                {"Profissional credenciado sob o nº ZP8 junto à autarquia.",
                 "Profissional credenciado [credencial] junto à autarquia."},
                {"Informar a credencial do INCRA: KD3.", "Informar a credencial do INCRA [credencial]."},
                {"agrimensor credenciado pelo INCRA sob o nº ZP8", "agrimensor credenciado pelo INCRA [credencial]"},
                {"credenciado no INCRA, código WQ7T, responsável", "credenciado no INCRA [credencial], responsável"},
                {"credenciamento INCRA nº kd3", "credenciamento INCRA [credencial]"},
            },
            {
                "O credenciamento no INCRA do profissional está vencido.",
                "Apresentar o comprovante de credenciamento junto ao INCRA.",
                "Profissional credenciado no INCRA desde 2015; ART quitada.",
            }},
        FormaAnonimizada{"segunda coordenada de um par em graus, minutos e segundos",
                         {
                             {"residência em 15°47'38\"S 47°52'55\"W", "residência em [coordenada] [coordenada]"},
                             {"Sede em 16°40'12\" S 49°15'33\" O, conforme croqui.",
                              "Sede em [coordenada] [coordenada], conforme croqui."},
                             {"Marco em 15°47'38\"S, 47°52'55\"W e rumo N 45°30'12\" E.",
                              "Marco em [coordenada], [coordenada] e rumo N 45°30'12\" E."},
                         },
                         {
                             "Rumo N 45°30'12\" E e distância de 120,50 m até o marco M-0003.",
                             "Azimute 128°15'40\" entre os vértices M-0003 e M-0004.",
                         }},
        FormaAnonimizada{
            "sobrenome em minúsculas depois do papel da parte",
            {
                {"Falta a anuência do vizinho sardinha.", "Falta a anuência do vizinho [nome]."},
                {"a inventariante margarida deve assinar", "a inventariante [nome] deve assinar"},
                {"Notificar o confrontante carvalho do marco 7.", "Notificar o confrontante [nome] do marco 7."},
                {"o outorgante raposo não compareceu", "o outorgante [nome] não compareceu"},
                {"a viúva figueira, meeira, anuiu", "a viúva [nome], meeira, anuiu"},
            },
            {
                "a figueira da divisa",
                "a jaqueira velha",
                "A figueira da divisa foi cortada pelo confrontante.",
                "a herdeira filha do falecido deve anuir",
                "o vizinho confrontante ao norte não assinou",
                "o outorgante vendedor e a outorgada compradora",
            }}));

} // namespace ZELVAR_ARQUIVO
} // namespace
