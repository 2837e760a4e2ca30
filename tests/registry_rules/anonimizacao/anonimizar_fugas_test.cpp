#include <gtest/gtest.h>

#include "ApoioAnonimizar.h"
#include "registry_rules/anonimizacao/Anonimizar.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

// Forms in which a person's data still got out, or the requirement lost
// what it needs, in lines written as clerks write them. Each class both
// ways: the lines whose person's data goes ("sai", with what the bank
// receives of them) and those the bank receives word for word ("fica").
class AnonimizarFugas : public testing::TestWithParam<FormaAnonimizada>
{
};

TEST_P(AnonimizarFugas, oQueEDaPessoaSaiEOQueARequisicaoPrecisaFica)
{
    conferirForma(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Fugas, AnonimizarFugas,
    testing::Values(
        FormaAnonimizada{
            "sobrenome sozinho depois de um papel ou de um estado",
            {
                {"Espólio do falecido Pedreira.", "Espólio do falecido [nome]."},
                {"Falta a anuência do vizinho Sardinha.", "Falta a anuência do vizinho [nome]."},
                {"Conferir a assinatura do outorgante Barroca.", "Conferir a assinatura do outorgante [nome]."},
                {"Notificar a confrontante Figueira sobre o marco 4.",
                 "Notificar a confrontante [nome] sobre o marco 4."},
                {"O lindeiro Cascalho não compareceu.", "O lindeiro [nome] não compareceu."},
                {"Herança da viúva Raposo, sem inventário.", "Herança da viúva [nome], sem inventário."},
                {"Procuração do herdeiro Goiabeira vencida.", "Procuração do herdeiro [nome] vencida."},
                {"ANUÊNCIA DO VIZINHO SARDINHA.", "ANUÊNCIA DO VIZINHO [nome]."},
                // Surnames that begin a place's name or name a state.
                {"Espólio do falecido Serra, sem inventário.", "Espólio do falecido [nome], sem inventário."},
                {"Falta a anuência do vizinho Porto.", "Falta a anuência do vizinho [nome]."},
                {"Conferir a assinatura do outorgante Monte e da viúva Barra.",
                 "Conferir a assinatura do outorgante [nome] e da viúva [nome]."},
                {"O falecido Jardim deixou dois herdeiros.", "O falecido [nome] deixou dois herdeiros."},
                {"Notificar o lindeiro Campos e a confrontante Bahia.",
                 "Notificar o lindeiro [nome] e a confrontante [nome]."},
                {"Anuência do vizinho Vale da Silva.", "Anuência do vizinho [nome]."},
                {"O VIZINHO SERRA DEVE ASSINAR.", "O VIZINHO [nome] DEVE ASSINAR."},
                {"Recado do Sr. Porto à Sra. Serra.", "Recado do Sr. [nome] à Sra. [nome]."},
            },
            {
                "O confrontante Serra Dourada Agropecuária assina pela empresa.",
                "Divisa com o confrontante Morro do Chapéu, ao norte.",
                "O confrontante Serra Geral assinou.",
                "O espólio do falecido deverá apresentar o formal de partilha.",
                "Falta a anuência do vizinho ao Norte e do confrontante Município de Silvânia.",
                "Assinatura do outorgante vendedor reconhecida por semelhança.",
                "O confrontante Córrego Fundo segue pela margem esquerda.",
                "A proprietária União deve anuir; o confrontante INCRA foi notificado.",
            }},
        FormaAnonimizada{
            "e-mail escrito para escapar dos robôs",
            {
                {"Contato: joana.reis [arroba] hotmail [ponto] com", "Contato: [e-mail]"},
                {"escrever para jreis at uol dot com dot br até sexta", "escrever para [e-mail] até sexta"},
                {"e-mail: marta.lins @ gmail . com", "e-mail: [e-mail]"},
                {"e-mail do vizinho: tonho . ramos @ bol . com . br.", "e-mail do vizinho: [e-mail]."},
                {"responder a r.farias (arroba) yahoo (ponto) com (ponto) br", "responder a [e-mail]"},
                {"ou zeca AT ig DOT com DOT br", "ou [e-mail]"},
            },
            {
                "Pago por arroba do boi gordo; conferir ponto a ponto.",
                "Ligar o ponto 4 ao ponto 5 da planta; ponto com ponto não confere.",
                "Sessenta arrobas por hectare. Ponto de apoio: P1.",
                "Vértice P1 at 12 dot 3 da planilha.",
            }},
        FormaAnonimizada{
            "telefone e CPF por extenso",
            {
                {"fone nove oito sete seis — cinco quatro três dois", "fone [telefone]"},
                {"CPF zero um dois, três quatro cinco, seis sete oito - nove zero", "CPF [CPF]"},
                {"celular: nove nove oito um dois, três quatro cinco seis, após as 18h",
                 "celular: [telefone], após as 18h"},
                {"ligar para meia dois nove oito sete seis cinco quatro três dois", "ligar para [telefone]"},
                {"inscrito no CPF sob o nº zero um dois três quatro cinco seis sete oito nove zero",
                 "inscrito no CPF sob o nº [CPF]"},
                {"whatsapp (62) nove oito sete seis cinco quatro três dois", "whatsapp [telefone]"},
            },
            {
                "Apresentar nove vias, em três dias, de cinco certidões.",
                "Vértices um, dois, três, quatro, cinco, seis, sete e oito da poligonal.",
                "Prazo de um ano, dois meses e três dias; duas cópias.",
                "CPF de um dos herdeiros e RG de outro.",
            }},
        FormaAnonimizada{
            "bairro em minúsculas depois do endereço",
            {
                {"residente na Rua Tupi, nº 40, jardim das flores", "residente na [endereço]"},
                {"Rua Goiás, 410, vila são josé, Goiânia/GO", "[endereço], Goiânia/GO"},
                {"Av. Brasil, 77, setor sul, conforme cadastro", "[endereço], conforme cadastro"},
                {"Rua 12, nº 5, bairro boa vista.", "[endereço]."},
                {"Alameda das Rosas, 15, parque industrial; ligar antes", "[endereço]; ligar antes"},
                {"Rua Tupi, 40. O jardim da casa invade a APP.", "[endereço]. O jardim da casa invade a APP."},
                {"Rua Goiás, 410, centro, em Goiânia", "[endereço], em Goiânia"},
            },
            {
                "A área verde do loteamento e o jardim da praça ficam fora do perímetro.",
                "Lote 12 da Quadra 5, setor de chácaras do loteamento.",
            }},
        FormaAnonimizada{
            "datas do procedimento depois das palavras do procedimento",
            {
                {"Nascido em 03/09/1961; reingresso do título em 03/09/2024.",
                 "Nascido em [data]; reingresso do título em 03/09/2024."},
                {"Título apresentado por Joana Reis em 19/08/2024.", "Título apresentado por [nome] em 19/08/2024."},
                {"Apresentado o RG expedido em 03/08/1994.", "Apresentado o RG expedido em [data]."},
                {"RG recebido em 03/08/1994.", "RG recebido em [data]."},
                {"Certidão de nascimento de 12/03/1960 apresentada em 19/08/2024.",
                 "Certidão de nascimento de [data] apresentada em 19/08/2024."},
                {"Título protocolado em 19/08/2024 sob o nº 45.678.",
                 "Título protocolado em 19/08/2024 sob o nº [nº]."},
                {"Escritura lavrada em 22/09/1987 e outorgada em 21/02/2024.",
                 "Escritura lavrada em [data] e outorgada em 21/02/2024."},
            },
            {
                "Reingresso do título em 03/09/2024.",
                "Título devolvido em 16/09/2024 com exigências.",
                "Escritura outorgada em 21/02/2024 no 2º Tabelionato.",
                "Título apresentado em 19/08/2024 e prenotado.",
                "Boleto com vencimento em 30/06/2024.",
                "Protocolo: 19/08/2024; reapresentado em 02/10/2024.",
                "Prenotação: 19/08/2024. Data de reingresso: 03/09/2024.",
            }},
        FormaAnonimizada{
            "data do ato normativo ao lado da citação",
            {
                {"Provimento nº 47/2019-CGJ; nascida em 18 de junho de 1969.",
                 "Provimento nº 47/2019-CGJ; nascida em [data]."},
            },
            {
                "Provimento nº 47/2019-CGJ, de 18 de junho de 2019.",
                "Resolução nº 12/2020-CSM, de 5 de março de 2020, e Portaria nº 88/2021-SEMAD, de 2 de fevereiro "
                "de 2021.",
                "Instrução Normativa nº 77/2013-INCRA, de 23 de agosto de 2013.",
                "Provimento nº 47/2019 da Corregedoria-Geral da Justiça do Estado de Goiás, de 18 de junho de 2019.",
                "Provimento nº 47/2019-CGJ (DJe de 18/06/2019).",
            }},
        FormaAnonimizada{
            "leis, programas, acordos e áreas protegidas com nome de gente ou de lugar",
            {
                {"Lei Maria da Penha: vítima Joana Reis.", "Lei Maria da Penha: vítima [nome]."},
                {"Gestor da Floresta Nacional Mário Xavier, Sr. Osmundo Taveira.",
                 "Gestor da Floresta Nacional Mário Xavier, Sr. [nome]."},
                {"Convenção de condomínio assinada por Rosalina Pedroso.",
                 "Convenção de condomínio assinada por [nome]."},
                {"Conforme o Acordo de Joana Reis com o vizinho.", "Conforme o Acordo de [nome] com o vizinho."},
                {"Lei Maria da Penha e Joana Reis assinou.", "Lei Maria da Penha e [nome] assinou."},
                {"NOS TERMOS DA LEI JOÃO SILVA DEVE ASSINAR.", "NOS TERMOS DA LEI [nome] DEVE ASSINAR."},
            },
            {
                "Medida protetiva da Lei Maria da Penha averbada.",
                "Isenção prevista na Lei Kandir.",
                "Conforme a Convenção de Viena e o Tratado de Tordesilhas.",
                "Imóvel confrontante com a Floresta Nacional Mário Xavier.",
                "Sobreposição à Reserva Extrativista Chico Mendes e à Área de Proteção Ambiental João Leite.",
                "Beneficiário do Programa Luz para Todos e da Lei Rouanet.",
            }}));

} // namespace ZELVAR_ARQUIVO
} // namespace
