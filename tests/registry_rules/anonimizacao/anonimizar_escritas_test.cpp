#include <gtest/gtest.h>

#include "ApoioAnonimizar.h"
#include "registry_rules/anonimizacao/Anonimizar.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

// A person's data written in a form the rules read badly: an address
// spelled out, a link that carries it in its query, a surname written
// first, a name repeated in small letters, a misread scan. Each class both
// ways, as in the other tables: what goes and what stays word for word.
class AnonimizarEscritas : public testing::TestWithParam<FormaAnonimizada>
{
};

TEST_P(AnonimizarEscritas, oQueEDaPessoaSaiInteiroEOQueARequisicaoPrecisaFica)
{
    conferirForma(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Escritas, AnonimizarEscritas,
    testing::Values(
        FormaAnonimizada{
            "e-mail em qualquer forma escrita, lido como um endereço só",
            {
                {"Responder a heloisa ponto brandao arroba yahoo ponto com ponto br até sexta.",
                 "Responder a [e-mail] até sexta."},
                {"Contato: heloisa.brandao [at] outlook", "Contato: [e-mail]"},
                {"Contato: heloisa_brandao (arroba) outlook (ponto) com", "Contato: [e-mail]"},
                {"escrever a h.brandao {at} bol", "escrever a [e-mail]"},
                {"ou hbrandao at terra dot com dot br.", "ou [e-mail]."},
                {"Enviar a heloisa . brandao @ uol . com . br e aguardar.", "Enviar a [e-mail] e aguardar."},
                {"Fim do prazo. heloisa@bol.com.br responde.", "Fim do prazo. [e-mail] responde."},
                {"mailto:heloisa.brandao@uol.com.br", "mailto:[e-mail]"},
            },
            {
                "O arrendamento é pago por arroba do boi gordo.",
                "Medir o ponto P1 at 12 dot 3 da tabela.",
                "Conferir ponto a ponto o memorial.",
            }},
        FormaAnonimizada{"sobrenome em maiúsculas antes da vírgula e dos prenomes",
                         {
                             {"De: \"BRANDÃO, Heloísa Rocha\" <[e-mail]>", "De: \"[nome]\" <[e-mail]>"},
                             {"Lista: DA SILVA COSTA, Pedro; MOREIRA, Ivone.", "Lista: [nome]; [nome]."},
                             {"Requerente: NAKAYAMA, Hiroshi (espólio).", "Requerente: [nome] (espólio)."},
                         },
                         {
                             "GOIÂNIA, 14 de março de 2025.",
                             "ANEXAR, Certidão de ônus atualizada.",
                             "CCIR, ITR e CAR em dia.",
                         }},
        FormaAnonimizada{"nome em minúsculas depois de um papel, e suas repetições",
                         {
                             {"o meeiro deoclides reclamou da divisa; ouvir deoclides antes do registro.",
                              "o meeiro [nome] reclamou da divisa; ouvir [nome] antes do registro."},
                             {"Notificar a Sra. Zulmira Campello. Zulmira mora no lote.",
                              "Notificar a Sra. [nome]. [nome] mora no lote."},
                             {"Anuência de HEITOR VASCONCELLOS; a firma de Vasconcellos não confere.",
                              "Anuência de [nome]; a firma de [nome] não confere."},
                             {"Procurador: Jamil Haddad, residente em Professor Jamil.",
                              "Procurador: [nome], residente em Professor Jamil."},
                         },
                         {
                             "Limite com a Área de Proteção Ambiental João Leite; o leite da fazenda segue.",
                         }},
        FormaAnonimizada{
            "credencial depois de \"código\" e sobrenome no nome de um arquivo",
            {
                {"o agrimensor de código KP3 assinou a planta", "o agrimensor de código [credencial] assinou a planta"},
                {"Responsável com código: QX7B.", "Responsável com código: [credencial]."},
                {"informar o código 4521 do imóvel", "informar o código [nº] do imóvel"},
                {"Anexo MATRICULA_NAKAYAMA_4521.pdf ilegível.", "Anexo MATRICULA_[nome]_[nº].pdf ilegível."},
                {"ver CERTIDAO_BRANDAO_ROCHA.pdf", "ver CERTIDAO_[nome].pdf"},
            },
            {
                "código CCIR 2025 em dia",
                "Anexo levantamento_final_v2.pdf e MEMORIAL_DESCRITIVO.pdf.",
                "Reenviar RG_fr.jpg e RG_vs.jpg legíveis.",
            }},
        FormaAnonimizada{"nome ou CPF lido pelo scanner com dígitos e letras trocados",
                         {
                             {"Assinado por H3L0ISA BR4NDAO.", "Assinado por [nome]."},
                             {"Outorgante: J0SE V1DAL R0CHA, lavrador.", "Outorgante: [nome], lavrador."},
                             {"CPF 32l.654.987-O0 ilegível", "CPF [CPF] ilegível"},
                             {"portador do 32I.6S4.987-00", "portador do [CPF]"},
                         },
                         {
                             "marco P1 e Lote 1O da quadra 3 conforme planta",
                         }},
        FormaAnonimizada{
            "link com os dados de alguém no caminho ou na consulta",
            {
                {"Formulário: https://cadastro.exemplo.org/inscricao?nome=Heloisa+Brandao&email=heloisa.brandao%"
                 "40uol.com.br&cpf=321.654.987-00&etapa=2",
                 "Formulário: https://cadastro.exemplo.org/inscricao?nome=[nome]&email=[e-mail]&cpf=[CPF]&etapa=2"},
                {"Falar pelo https://wa.me/5564998765432.", "Falar pelo https://wa.me/[telefone]."},
                {"Perfil em www.exemplo.com.br/perfil/heloisa-brandao-rocha",
                 "Perfil em www.exemplo.com.br/perfil/[nome]"},
                {"Ver https://portal.exemplo.br/busca?q=Heloisa%20Brand%C3%A3o%20Rocha&pagina=3",
                 "Ver https://portal.exemplo.br/busca?q=[nome]&pagina=3"},
                {"(acesso: https://heloisa:senha123@arquivos.exemplo.br/docs)",
                 "(acesso: https://[nome]@arquivos.exemplo.br/docs)"},
            },
            {
                "Validar a assinatura em https://validar.iti.gov.br antes do protocolo.",
                "Consultar https://sigef.incra.gov.br/consultar/parcelas?uf=GO&situacao=certificada.",
                "Emitir a certidão em www.onr.org.br/servicos/certidao-digital.",
                "Assinatura gov.br do vendedor; validar em verificador.iti.gov.br hoje mesmo.",
                "Assinado pelo GOV.BR em 2024.",
            }}));

} // namespace ZELVAR_ARQUIVO
} // namespace
