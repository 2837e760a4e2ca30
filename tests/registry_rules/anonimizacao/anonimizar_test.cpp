/*
 * Pins down what anonimizar removes from the lines of return notes and what it must leave, one
 * table of examples for each family of forms. Each test hands its table and a list of known names
 * to conferir, which compares the result with the expected line and then runs the result through
 * again. Masked rows stand beside kept rows that use similar words or digits, so a rule made wider
 * or narrower tends to break a neighbour. The list is empty where the general rules must do the
 * work alone, and filled where names from the drawing matter. No state passes from one test to
 * another.
 */
#include <gtest/gtest.h>

#include "registry_rules/anonimizacao/Anonimizar.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// One row of a table, filled by position: label, input, expected output. The three members have
// the same type, so the compiler accepts them in a wrong order; with input and expectation
// swapped, the row would ask for a tag to be turned back into data.
struct Caso
{
    // Says what the row defends and is added to the failure message. It takes no part in the
    // comparison, so it may be reworded freely and need not be unique.
    const char* protege;
    // The line as an office would write it, in UTF-8. Long rows are split into adjacent literals,
    // which the compiler joins, so a space at the break has to be written inside one of the
    // pieces.
    const char* texto;
    // The exact result, with its spaces and punctuation. It also fixes how far a tag reaches: "rg
    // 1.234.567 SSP/SP" becomes just "[RG]", taking the word and the issuer, while a CPF keeps its
    // word and reads "CPF [CPF]". A row meant to stay repeats the input.
    const char* anonimo;
};

// The table passed through anonimizar with these known names: each line as
// expected, and a second pass changes nothing (the windows clean again what
// a first pass already cleaned).
void conferir(const std::vector<Caso>& casos, const QStringList& nomes)
{
    // Goes on after a failing row, since both checks are EXPECT. A change to one rule can move
    // several rows at once, and the whole list of them is what a maintainer needs to judge it.
    for (const Caso& c : casos) {
        // Decodes as UTF-8 explicitly, so that accented capitals, the typographic apostrophe and
        // the combining tilde in the tables reach anonimizar as the characters they stand for.
        const QString uma = anonimizar(QString::fromUtf8(c.texto), nomes);
        // The label tells which row failed, because a table runs inside a single test and
        // GoogleTest reports just this line for each of its rows.
        EXPECT_EQ(uma, QString::fromUtf8(c.anonimo)) << c.protege;
        // Takes the real result and the same names as the first pass. With the names left out, a
        // known-name rule that disturbs its own output would go unnoticed. For a kept row that
        // passed, this repeats the first call; the check earns its place on rows with tags, such
        // as "matrícula [nº], 30 dias", where neither the tag nor the words around it may set off
        // a rule again.
        EXPECT_EQ(anonimizar(uma, nomes), uma) << c.protege << " (segunda passada)";
    }
}

// Lines as return notes write them: what goes before an example is shown
// or a contribution sent, what stays so that the requirement still reads,
// and what the rules knowingly take too, so that a change is deliberate.
TEST(Anonimizar, linhasDeNotasDevolutivasOQueSaiEOQueFica)
{
    // No known names, so the general rules stand alone. The rows also settle how tags join. Two
    // full names linked by "e" give one [nome], but "e de" leaves two. Street, number, flat,
    // district and CEP collapse into one [endereço], while the town and state after them stay.
    // "matrículas nº 12.345 e 12.346" gives a single [nº], yet in "matrícula 12.345, 30 dias" the
    // list must stop before the 30, which is a term. "CCIR 2025" stays because it asks for a year;
    // a CCIR with thirteen digits is masked.
    conferir(
        {
            // People the drawing does not know.
            {"viúva nomeada na nota", "Juntar a certidão de óbito de Maria Aparecida Souza, esposa do confrontante.",
             "Juntar a certidão de óbito de [nome], esposa do confrontante."},
            {"casal depois do tipo de documento",
             "Apresentar Certidão de Casamento de João Batista dos Santos e Ana Lúcia Ferreira.",
             "Apresentar Certidão de Casamento de [nome]."},
            {"herdeiros e inventariante com inicial",
             "Anuência dos herdeiros de José Carlos Ribeiro (espólio), representados pela inventariante Helena "
             "M. Ribeiro.",
             "Anuência dos herdeiros de [nome] (espólio), representados pela inventariante [nome]."},
            {"dois nomes separados por \"e de\"",
             "Retificar o nome de Maria Aparecida Ribeiro e de Sebastião Pereira de Almeida.",
             "Retificar o nome de [nome] e de [nome]."},
            {"testemunhas", "Testemunhas: Pedro Henrique Alves e Luíza Campos.", "Testemunhas: [nome]."},
            {"nome com d'", "Falta a firma de Rita d'Ávila Nogueira.", "Falta a firma de [nome]."},
            {"quem assina a nota", "Sorocaba, 12 de março de 2025. Oficial Substituto: Carlos Eduardo Nogueira",
             "Sorocaba, 12 de março de 2025. Oficial Substituto: [nome]"},
            {"nome em minúsculas e maiúsculas", "Anuência de José da Silva", "Anuência de [nome]"},
            {"nome em maiúsculas com partículas", "Anuência de JOSÉ DA SILVA E MARIA SOUZA", "Anuência de [nome]"},
            {"nome acentuado com DOS", "ANTÔNIO DOS SANTOS assina", "[nome] assina"},
            // Addresses.
            {"rua com número, complemento, bairro e CEP",
             "Notificar o confrontante na Rua Sete de Setembro, nº 1.250, apto 32, Centro, CEP 18035-000, "
             "Sorocaba/SP.",
             "Notificar o confrontante na [endereço], Sorocaba/SP."},
            {"avenida abreviada com bairro", "residente na Av. Brasil 1500, Jardim Europa, em Sorocaba",
             "residente na [endereço], em Sorocaba"},
            {"endereço sem número", "Rua das Flores, s/n, bairro Vila Nova", "[endereço]"},
            {"CEP sozinho", "CEP 18.035-000 e 18200-000", "[CEP] e [CEP]"},
            {"rua em minúsculas com bairro", "Notificar a confrontante residente na rua das Flores, 123, Centro.",
             "Notificar a confrontante residente na [endereço]."},
            {"avenida em minúsculas com nº e apartamento", "Intimar o lindeiro na avenida Paulista, nº 1500, apto 41.",
             "Intimar o lindeiro na [endereço]."},
            {"travessa em minúsculas com vila", "Endereço do requerente: travessa São Bento, 10 - Vila Nova.",
             "Endereço do requerente: [endereço]."},
            {"alameda em minúsculas", "alameda dos Ipês, 77, em Goiânia", "[endereço], em Goiânia"},
            {"Av sem ponto", "Av Brasil, 1500", "[endereço]"},
            {"r. em minúsculas", "mora na r. Treze de Maio, 88", "mora na [endereço]"},
            {"praça em maiúsculas", "PRAÇA DA MATRIZ, 45, Centro", "[endereço]"},
            {"via, viela e beco", "via Láctea, 120; viela Santa Rita 30; beco do Sapo, s/n",
             "[endereço]; [endereço]; [endereço]"},
            {"rodovia em minúsculas com número", "sede na rodovia dos Bandeirantes, 3500, fundos",
             "sede na [endereço]"},
            {"rua numerada com setor", "Intimar na Rua 10, nº 200, Setor Oeste, Goiânia/GO",
             "Intimar na [endereço], Goiânia/GO"},
            {"quadra de Brasília", "residente na quadra SQS 308, bloco C, apto 101, Asa Sul",
             "residente na [endereço], Asa Sul"},
            // Numbers of a person.
            {"CPF com pontuação", "CPF 123.456.789-09", "CPF [CPF]"},
            {"CPF com pontos no lugar do traço", "CPF 123.456.789.09", "CPF [CPF]"},
            {"CPF com espaços", "CPF 123 456 789 09", "CPF [CPF]"},
            {"CPF colado no nº", "inscrito no CPF sob o nº123.456.789-09", "inscrito no CPF sob o nº[CPF]"},
            {"CPF sem pontuação", "cpf 12345678909 do titular", "cpf [CPF] do titular"},
            {"CNPJ com pontuação", "CNPJ 12.345.678/0001-90", "CNPJ [CNPJ]"},
            {"CNPJ com espaços", "CNPJ 12 345 678 0001 90", "CNPJ [CNPJ]"},
            {"CNPJ sem pontuação", "CNPJ 12345678000190", "CNPJ [CNPJ]"},
            {"RG com órgão emissor", "rg 1.234.567 SSP/SP", "[RG]"},
            {"R.G. com número", "R.G. nº 12.345.678-X", "[RG]"},
            {"RG de Minas depois de cédula de identidade",
             "portador da cédula de identidade RG nº MG-12.345.678 SSP/MG, lavrada",
             "portador da cédula de identidade [RG], lavrada"},
            {"C.I. com número", "C.I. nº 4.567.890-1 SSP-SP", "[RG]"},
            {"celular com DDD entre parênteses", "Tel. (11) 98765-4321", "Tel. [telefone]"},
            {"celular com +55", "whatsapp +55 15 99876 5432", "whatsapp [telefone]"},
            {"celular com o 9 à parte", "Contato da confrontante: (62) 9 8123-4567.",
             "Contato da confrontante: [telefone]."},
            {"celular com o 9 à parte, sem parênteses", "ligar 62 9 8123 4567 ou 62 9.9812.3456",
             "ligar [telefone] ou [telefone]"},
            {"celular sem DDD com o 9 à parte", "celular: 9 8123-4567", "celular: [telefone]"},
            {"fixo com DDD sem parênteses", "fone 15 3271-1234.", "fone [telefone]."},
            {"fixo sem DDD depois de fone", "fone: 3271-1234", "fone: [telefone]"},
            {"e-mail", "Enviar a joao.silva+cri@mail.com.br hoje", "Enviar a [e-mail] hoje"},
            {"título de eleitor em grupos", "Apresentar título de eleitor nº 0123 4567 8901 do cônjuge.",
             "Apresentar título de eleitor [nº] do cônjuge."},
            {"título eleitoral sem grupos", "Título Eleitoral: 012345678901", "Título Eleitoral [nº]"},
            {"PIS/PASEP", "inscrito no PIS/PASEP sob o nº 123.45678.90-1.", "inscrito no PIS/PASEP [nº]."},
            {"NIS e NIT sem pontuação", "NIS 12345678901 e nit 10987654321", "NIS [nº] e nit [nº]"},
            {"CNH com categoria", "CNH nº 01234567890, categoria B", "CNH [nº], categoria B"},
            {"carteira de habilitação por extenso", "carteira nacional de habilitação 98765432100 do procurador",
             "carteira nacional de habilitação [nº] do procurador"},
            {"nascido em", "brasileiro, casado, nascido em 12/03/1961, lavrador",
             "brasileiro, casado, nascido em [data], lavrador"},
            {"data de nascimento", "data de nascimento: 12.03.1961", "data de nascimento [data]"},
            {"nascida aos, por extenso", "nascida aos 5 de maio de 1958 em Sorocaba", "nascida aos [data] em Sorocaba"},
            // Numbers of the property, and so of its owner: the word stays.
            {"número da matrícula", "Matrícula nº 12.345 do 1º CRI", "Matrícula [nº] do 1º CRI"},
            {"matrículas em lista", "matrículas nº 12.345 e 12.346, no 1º Ofício", "matrículas [nº], no 1º Ofício"},
            {"prenotação e protocolo, sem caixa", "prenotação 187.452 e PROTOCOLO n. 2024/77",
             "prenotação [nº] e PROTOCOLO [nº]"},
            {"transcrição", "Transcrição nº 4.567.", "Transcrição [nº]."},
            {"CCIR com pontuação", "CCIR 950.068.010.030-5", "CCIR [nº]"},
            {"CCIR sem pontuação", "CCIR 9500680100305", "CCIR [nº]"},
            {"recibo do CAR", "recibo do car: MG-3106200-4F1B3A2C1D0E4F5A6B7C8D9E0F1A2B3C", "recibo do car [nº]"},
            {"NIRF", "NIRF 1.234.567-8 da Receita Federal", "NIRF [nº] da Receita Federal"},
            {"código do imóvel", "código do imóvel rural 950.068.010.030-5", "código do imóvel rural [nº]"},
            // Stays: the requirement must still read.
            {"siglas e prazo", "Apresentar o CCIR e o ITR dos últimos 5 exercícios, no prazo de 30 dias.",
             "Apresentar o CCIR e o ITR dos últimos 5 exercícios, no prazo de 30 dias."},
            {"o ano do CCIR", "Apresentar o CCIR 2025 quitado.", "Apresentar o CCIR 2025 quitado."},
            {"prazo depois de um número", "matrícula 12.345, 30 dias", "matrícula [nº], 30 dias"},
            {"tipo de documento em maiúsculas iniciais", "Juntar a Certidão de Casamento atualizada (90 dias).",
             "Juntar a Certidão de Casamento atualizada (90 dias)."},
            {"memorial, SIGEF e ART", "Retificar o Memorial Descritivo conforme o SIGEF; ART do Responsável Técnico.",
             "Retificar o Memorial Descritivo conforme o SIGEF; ART do Responsável Técnico."},
            {"o cartório e a cidade", "Encaminhar ao Registro de Imóveis de São José dos Campos/SP a anuência.",
             "Encaminhar ao Registro de Imóveis de São José dos Campos/SP a anuência."},
            {"cidade depois de comarca", "Comarca de Itapecerica da Serra", "Comarca de Itapecerica da Serra"},
            {"cidade antes da UF", "Embu das Artes - SP", "Embu das Artes - SP"},
            {"instituições", "Prefeitura Municipal de Ribeirão Preto e INCRA",
             "Prefeitura Municipal de Ribeirão "
             "Preto e INCRA"},
            {"CNS do cartório", "CNS 12.345-6 do Cartório de Registro de Imóveis e Anexos",
             "CNS 12.345-6 do Cartório de Registro de Imóveis e Anexos"},
            {"norma citada", "Instrução Normativa INCRA nº 77/2013 e Lei 6.015/73, art. 213",
             "Instrução Normativa INCRA nº 77/2013 e Lei 6.015/73, art. 213"},
            {"estrada sem número", "Anuência do lindeiro pela Estrada Municipal SLV-040, km 12.",
             "Anuência do lindeiro pela Estrada Municipal SLV-040, km 12."},
            {"rodovia com nome de gente", "Rodovia Raposo Tavares, km 100", "Rodovia Raposo Tavares, km 100"},
            {"cabeçalho em maiúsculas, o número da nota sai", "NOTA DEVOLUTIVA Nº 1.234/2025",
             "NOTA DEVOLUTIVA Nº [nº]"},
            {"siglas unidas por E maiúsculo", "apresentar CCIR E ITR", "apresentar CCIR E ITR"},
            {"a palavra RG sem número", "Apresentar o RG. RG e CPF dos confrontantes.",
             "Apresentar o RG. RG e CPF dos confrontantes."},
            {"uma palavra só depois do ato", "Falta a assinatura de Maria.", "Falta a assinatura de [nome]."},
            {"datas soltas saem", "Certidão de 05/03/2025 ou 2025-03-05", "Certidão de [data] ou [data]"},
            {"data da escritura sai, a da expedição da certidão fica",
             "Juntar a escritura lavrada em 12/03/1961 e a Certidão de Nascimento expedida em 05/03/2025.",
             "Juntar a escritura lavrada em [data] e a Certidão de Nascimento expedida em 05/03/2025."},
            {"documentos de pessoa sem número", "Apresentar título de eleitor, PIS e CNH do requerente.",
             "Apresentar título de eleitor, PIS e CNH do requerente."},
            {"a rua nas palavras da exigência",
             "Corrigir a confrontação com a Rua Projetada no memorial: a rua tem 12 m de largura, via 2 da planta.",
             "Corrigir a confrontação com a Rua Projetada no memorial: a rua tem 12 m de largura, via 2 da planta."},
            {"segunda via e largura de estrada",
             "Apresentar a 2ª via da Certidão de Casamento, 30 dias. Servidão pela estrada de 6 m.",
             "Apresentar a 2ª via da Certidão de Casamento, 30 dias. Servidão pela estrada de 6 m."},
            {"segunda via de um ano e rua sem nome",
             "Apresentar a 2ª via da Certidão de Casamento de 1998. O lote confronta com a rua e 2 lotes vizinhos.",
             "Apresentar a 2ª via da Certidão de Casamento de 1998. O lote confronta com a rua e 2 lotes vizinhos."},
            {"via como preposição", "Enviar via Correios, 2 vias. Notificar via Maria Souza Lima, procuradora.",
             "Enviar via Correios, 2 vias. Notificar via [nome], procuradora."},
            {"quadra e lote do imóvel", "Lote 5 da Quadra 12, com frente para a avenida",
             "Lote 5 da Quadra 12, com frente para a avenida"},
            // Names of documents and acts are the requirement's words.
            {"declaração de reconhecimento de limites",
             "Anexar a Declaração de Reconhecimento de Limites assinada pelos confrontantes.",
             "Anexar a Declaração de Reconhecimento de Limites assinada pelos confrontantes."},
            {"certidão de ações reais e pessoais", "Apresentar Certidão de Ações Reais e Pessoais Reipersecutórias.",
             "Apresentar Certidão de Ações Reais e Pessoais Reipersecutórias."},
            {"instrumento de cessão de direitos",
             "Juntar o Instrumento Particular de Cessão de Direitos Hereditários com firma reconhecida.",
             "Juntar o Instrumento Particular de Cessão de Direitos Hereditários com firma reconhecida."},
            {"declaração de posse",
             "Averbar a Declaração de Posse Mansa e Pacífica e o Termo de Compromisso de Manutenção de Reserva Legal.",
             "Averbar a Declaração de Posse Mansa e Pacífica e o Termo de Compromisso de Manutenção de Reserva Legal."},
            {"certidões fiscais",
             "Certidão de Valor Venal e Certidão Negativa de Débitos Relativos aos Tributos Federais e à Dívida Ativa "
             "da União.",
             "Certidão de Valor Venal e Certidão Negativa de Débitos Relativos aos Tributos Federais e à Dívida Ativa "
             "da União."},
            {"atos do registro",
             "Pacto Antenupcial, Outorga Uxória e Cancelamento de Cláusula de Inalienabilidade; Usucapião "
             "Extrajudicial.",
             "Pacto Antenupcial, Outorga Uxória e Cancelamento de Cláusula de Inalienabilidade; Usucapião "
             "Extrajudicial."},
            {"a pessoa depois do nome do documento",
             "Declaração de Reconhecimento de Limites de Maria Aparecida Souza, nascida em 02/02/1970.",
             "Declaração de Reconhecimento de Limites de [nome], nascida em [data]."},
            {"vazio", "", ""},
            {"cidade depois de \"em\"", "imóvel situado em Itapecerica da Serra",
             "imóvel situado em Itapecerica da Serra"},
        },
        {});
}

// Lines in the forms offices really write: names typed without capitals or
// after a treatment, foreign names, a person's other documents, birth dates
// written otherwise, planned towns' addresses, notes in capitals; and beside
// each, what must stay.
TEST(Anonimizar, formasDosCartoriosOQueSaiEOQueFica)
{
    // Several rows differ by one detail. "Avenida Goiás, 12, Centro" is an address and goes, but
    // in "Avenida Goiás, 12,50 m" the 12 opens a measure, so the line stays whole. "CCIR
    // 2022/2023" and "CCIR 2024-25" are years and stay, while "CCIR 2023.456.789.012-3" is one
    // property's code although it starts like a year. After a role, a name in small letters goes,
    // but "deverá assinar" must not be taken for one. The work card's number and its series make
    // one [nº], and block and lot go when they follow a street but stay when they describe the
    // property.
    conferir(
        {
            // Names without capitals, after a treatment or a role.
            {"nome em minúsculas depois do tratamento", "notificar a sra. joana ferreira lopes no endereço",
             "notificar a sra. [nome] no endereço"},
            {"nome em minúsculas depois do papel", "o confrontante pedro henrique alves deverá assinar",
             "o confrontante [nome] deverá assinar"},
            {"palavras comuns depois do papel ficam",
             "o confrontante deverá assinar a planta e o proprietário do imóvel também",
             "o confrontante deverá assinar a planta e o proprietário do imóvel também"},
            {"nome em minúsculas que o dicionário conhece, depois de sra.",
             "notificar a sra. maria aparecida souza no endereço", "notificar a sra. [nome] no endereço"},
            {"nome em minúsculas depois de dona", "tratar com a vizinha dona benedita, fone 98765-4321.",
             "tratar com a vizinha dona [nome], fone [telefone]."},
            {"dona e senhora sem nome ficam", "a dona do imóvel e a senhora deverão assinar",
             "a dona do imóvel e a senhora deverão assinar"},
            {"sobrenome de letras de verbo, em maiúsculas", "CERTIDÃO DE ÓBITO DE FRANCISCO DAS CHAGAS LIMA",
             "CERTIDÃO DE ÓBITO DE [nome]"},
            {"o papel em maiúsculas não é nome",
             "A ESCRITURA DEVERÁ SER RETIFICADA PARA CONSTAR O ESTADO CIVIL CORRETO DO OUTORGANTE.",
             "A ESCRITURA DEVERÁ SER RETIFICADA PARA CONSTAR O ESTADO CIVIL CORRETO DO OUTORGANTE."},
            {"o nome inteiro até o sobrenome Dias", "Eng. Agrim. Paulo Sérgio Dias, CREA 12345/D-GO.",
             "Eng. Agrim. [nome], CREA [nº]."},
            {"números por extenso ficam", "Prazo de Trinta Dias para cumprimento; PRAZO DE TRINTA DIAS.",
             "Prazo de Trinta Dias para cumprimento; PRAZO DE TRINTA DIAS."},
            {"um nome só depois de Sr. e Sra.", "Ouvir o Sr. Albuquerque e a Sra. Odete sobre a divisa.",
             "Ouvir o Sr. [nome] e a Sra. [nome] sobre a divisa."},
            {"sobrenome comum depois de Sr.", "Anuência do SR. ROCHA, confrontante.",
             "Anuência do SR. [nome], confrontante."},
            {"cargo depois do tratamento fica", "Encaminhar ao Sr. Oficial e ao D. Promotor de Justiça.",
             "Encaminhar ao Sr. Oficial e ao D. Promotor de Justiça."},
            {"partículas estrangeiras e nome com hífen",
             "Anuência de Jean-Luc Moreau, de Ana de la Cruz, de Pieter van der Berg e de Hans von Braun.",
             "Anuência de [nome], de [nome], de [nome] e de [nome]."},
            {"partícula italiana", "Testemunha: Giulia di Lorenzo", "Testemunha: [nome]"},
            // A person's other numbers.
            {"cédula com órgão emissor, sem RG", "portador da cédula 34.567.890-2 SSP/GO", "portador da [RG]"},
            {"número com órgão emissor sozinho", "identificado pelo nº 34.567.890-2 SSP/GO.",
             "identificado pelo nº [RG]."},
            {"CI e cédula de identidade", "CI 1234567 SSP-DF; Cédula de Identidade nº 7.654.321", "[RG]; [RG]"},
            {"CTPS e série", "CTPS nº 1234567, série 00123-SP do requerente", "CTPS [nº] do requerente"},
            {"passaporte e RNM", "passaporte FZ123456 e RNM V123456-7; Registro Nacional Migratório G765432-1",
             "passaporte [nº] e RNM [nº]; Registro Nacional Migratório [nº]"},
            {"celular sem palavra antes", "tratar com o filho, 98765-4321.", "tratar com o filho, [telefone]."},
            {"caixa postal", "Correspondência para a Caixa Postal 112, Goiânia",
             "Correspondência para a [endereço], Goiânia"},
            {"Caixa Econômica fica", "Certidão da Caixa Econômica Federal", "Certidão da Caixa Econômica Federal"},
            // Birth dates otherwise written.
            {"DN e D.N.", "filho de Fulano, DN 12/03/1961; D.N.: 01.02.1950",
             "filho de [nome], DN [data]; D.N. [data]"},
            {"mês abreviado", "nascido em 7 de jan. de 1949", "nascido em [data]"},
            {"nascido(a) sem em", "nascido(a) 12/03/1961, lavrador", "nascido(a) [data], lavrador"},
            {"data por extenso", "nascida aos três dias do mês de junho de mil novecentos e quarenta e dois, viúva",
             "nascida aos [data], viúva"},
            {"data por extenso de uma escritura sai",
             "escritura lavrada aos três dias do mês de junho de mil novecentos e quarenta e dois",
             "escritura lavrada aos [data]"},
            // Addresses of planned towns.
            {"rua numerada com quadra e lote", "residente na Rua 9, Qd. 31, Lt. 12, Setor Sul, Goiânia/GO",
             "residente na [endereço], Goiânia/GO"},
            {"quadra e lote do imóvel sem rua ficam", "o imóvel é o Lt. 12 da Qd. 31 do loteamento",
             "o imóvel é o Lt. 12 da Qd. 31 do loteamento"},
            // Notes in capitals: ordinary words are no one's name.
            {"nota em maiúsculas", "DEVERÁ SER APRESENTADA NO ORIGINAL OU CÓPIA AUTENTICADA. PRAZO IMPRORROGÁVEL.",
             "DEVERÁ SER APRESENTADA NO ORIGINAL OU CÓPIA AUTENTICADA. PRAZO IMPRORROGÁVEL."},
            {"maiúsculas sem acentos", "DEVERA SER APRESENTADA NO ORIGINAL", "DEVERA SER APRESENTADA NO ORIGINAL"},
            {"nome em maiúsculas no meio da nota", "DEVERÁ SER APRESENTADA A ANUÊNCIA DE JOANA ALBUQUERQUE NO ORIGINAL",
             "DEVERÁ SER APRESENTADA A ANUÊNCIA DE [nome] NO ORIGINAL"},
            {"sobrenomes comuns depois do papel, em maiúsculas", "ANUÊNCIA DO CONFRONTANTE ROCHA PEREIRA",
             "ANUÊNCIA DO CONFRONTANTE [nome]"},
            {"verbo depois do papel, em maiúsculas", "A PROPRIETÁRIA APRESENTOU CÓPIA AUTENTICADA.",
             "A PROPRIETÁRIA APRESENTOU CÓPIA AUTENTICADA."},
            {"nome de palavras comuns antes da qualificação", "JOÃO PAULO SOUZA, BRASILEIRO, CASADO, LAVRADOR.",
             "[nome], BRASILEIRO, CASADO, LAVRADOR."},
            {"nome em minúsculas que o dicionário dá como verbo", "o confrontante josé carlos ribeiro não assinou",
             "o confrontante [nome] não assinou"},
            // Places, titles and labels.
            {"região e bairro como divisa", "Confronta com o Vale do Ribeira e com o Bairro da Lagoinha.",
             "Confronta com o Vale do Ribeira e com o Bairro da Lagoinha."},
            {"o bairro não guarda o nome antes dele", "Anuência de Joana Vale Nogueira, do Bairro da Lagoinha.",
             "Anuência de [nome], do Bairro da Lagoinha."},
            {"tabela, livro e capítulo", "Emolumentos da Tabela III; Livro 3-B; Cap. XIV das Normas.",
             "Emolumentos da Tabela III; Livro 3-B; Cap. XIV das Normas."},
            // Numbers kept whole or tagged whole: a person's registration
            // goes, the work's ART and TRT stay.
            {"CREA, CFT e TRT do responsável técnico",
             "Eng. Agrimensor, CREA-SP 5061234567; Técnico, CFT 12345678901, TRT nº BR20230123456; ART "
             "28027230201234567",
             "Eng. Agrimensor, CREA-SP [nº]; Técnico, CFT [nº], TRT nº BR20230123456; ART 28027230201234567"},
            {"credenciamento no INCRA", "credenciamento INCRA nº A1B2, CREA/GO 12.345/D",
             "credenciamento INCRA [credencial], CREA/GO [nº]"},
            {"código com letras antes dos dígitos", "código de acesso BR20230123456 no portal",
             "código de acesso BR20230123456 no portal"},
            {"CPF colado na sigla", "CPF123.456.789-09", "CPF[CPF]"},
            {"metragem depois da avenida", "confronta com a Avenida Goiás, 12,50 m; depois Rua Treze, 40,00 m",
             "confronta com a Avenida Goiás, 12,50 m; depois Rua Treze, 40,00 m"},
            {"avenida com número e metragem", "residente na Avenida Goiás, 12, Centro; frente de 12,50 m",
             "residente na [endereço]; frente de 12,50 m"},
            {"CCIR de dois anos", "Apresentar o CCIR 2022/2023 e o CCIR 2024-25 quitados.",
             "Apresentar o CCIR 2022/2023 e o CCIR 2024-25 quitados."},
            {"CCIR de um imóvel", "CCIR 2023.456.789.012-3", "CCIR [nº]"},
            // Document kinds joined by "e" are the requirement's words.
            {"dois tipos de documento", "Apresentar Planta e Memorial Descritivo assinados pelo responsável.",
             "Apresentar Planta e Memorial Descritivo assinados pelo responsável."},
        },
        {});
}

// The names of the property's people are taken out however the office
// wrote them, PDF copies included; names of one word stay.
TEST(Anonimizar, nomesConhecidosDoImovelSaemDeQualquerJeito)
{
    // The list at the end carries hard entries on purpose. "Rio" is a single word and must not
    // mask "Rio Corumbá", and the entry that is just a blank must match nothing. The known names
    // are found without accents, with two spaces between words, with another apostrophe, and with
    // a tilde stored as a separate character after its letter. A match has to end where a word
    // ends, so one more "s" on the last surname keeps the line. A person's first name alone goes
    // as well, but not a company's first word, nor a first name that is an ordinary word in small
    // letters.
    conferir(
        {
            {"como escrito",
             "Apresentar a anuência do confrontante Sebastião Pereira de Almeida com firma reconhecida.",
             "Apresentar a anuência do confrontante [nome] com firma reconhecida."},
            {"sem acentos e com dois espaços", "anuencia de sebastiao  pereira de almeida", "anuencia de [nome]"},
            {"acentos decompostos de um PDF", "anuência de sebastia\u0303o pereira de almeida", "anuência de [nome]"},
            {"apóstrofo tipográfico", "assinatura de josé d’ávila neto", "assinatura de [nome]"},
            {"em maiúsculas acentuadas", "SEBASTIÃO PEREIRA DE ALMEIDA assina", "[nome] assina"},
            {"empresa", "Contrato social da Agropecuária Vale do Corumbá Ltda. atualizado",
             "Contrato social da [nome]. atualizado"},
            {"parte de outra palavra não", "pereira de almeidas", "pereira de almeidas"},
            {"uma palavra só fica", "Rio Corumbá", "Rio Corumbá"},
            {"outro nome em minúsculas depois do ato", "anuência de josé da silva", "anuência de [nome]"},
            {"o prenome sozinho", "os herdeiros de Sebastião e de SEBASTIÃO", "os herdeiros de [nome] e de [nome]"},
            {"o prenome que é palavra, em minúsculas, e o de uma empresa ficam", "rosa; a Agropecuária",
             "rosa; a Agropecuária"},
        },
        {"Sebastião Pereira de Almeida", "Agropecuária Vale do Corumbá Ltda.", "José D'Ávila Neto", "Rio", " ",
         "Rosa Helena Campos"});
}

// When in doubt, mask: the collective bank loses little by a word too many;
// a person loses much by a name that leaves. Each class with rows that
// leaked before and rows that must stay.
TEST(Anonimizar, naDuvidaMascaraNomesEmMaiusculasNoLugarDeNome)
{
    // Capitals alone decide nothing here, since they mark a name in one row and emphasis in
    // another. The kept rows show two ways for a run of capitals to be read as a sentence: a verb
    // in it, as in "NÃO SERÁ ACEITA CÓPIA SIMPLES", or words of the requirement with no verb at
    // all, as in "CÓPIA AUTENTICADA". The masked rows show that the tag has to end with the name:
    // "E DE SUA ESPOSA" stays after it, and so does the text in small letters.
    conferir(
        {
            {"documento de pessoa antes do nome", "Juntar RG de MARIA DAS GRAÇAS SOUZA.", "Juntar RG de [nome]."},
            {"certidão de casamento de um casal em maiúsculas",
             "Apresentar certidão de casamento de JOÃO PEDRO ALVES e MARIA ROSA ALVES.",
             "Apresentar certidão de casamento de [nome]."},
            {"maiúsculas numa frase em minúsculas", "Notificar MARIA ROSA FERREIRA sobre a divisa.",
             "Notificar [nome] sobre a divisa."},
            {"o nome depois da firma, a esposa fica", "RECONHECER FIRMA DE ANTÔNIO JOSÉ DA COSTA E DE SUA ESPOSA.",
             "RECONHECER FIRMA DE [nome] E DE SUA ESPOSA."},
            // Stays: a verb or the requirement's words make it a sentence.
            {"nota inteira em maiúsculas",
             "A CERTIDÃO DEVERÁ SER APRESENTADA NO ORIGINAL, SOB PENA DE CANCELAMENTO DA PRENOTAÇÃO.",
             "A CERTIDÃO DEVERÁ SER APRESENTADA NO ORIGINAL, SOB PENA DE CANCELAMENTO DA PRENOTAÇÃO."},
            {"ênfase em maiúsculas com verbo", "Atenção: NÃO SERÁ ACEITA CÓPIA SIMPLES.",
             "Atenção: NÃO SERÁ ACEITA CÓPIA SIMPLES."},
            {"ênfase em maiúsculas com palavras da exigência", "Apresentar CÓPIA AUTENTICADA do RG e do CPF.",
             "Apresentar CÓPIA AUTENTICADA do RG e do CPF."},
        },
        {});
}

// Covers one capitalised word that no list of known names explains, standing where a person is
// expected. Position is the evidence, so each masked row puts the word after a different cue:
// "com", "por", a role or a colon.
TEST(Anonimizar, naDuvidaMascaraPalavraDesconhecidaNoLugarDeNome)
{
    // The nickname followed by a name in brackets gives one [nome]: the brackets belong to the
    // mask, and the full stop after them stays. Towns are the counterpart, because they too are
    // lone capitalised words; "situado em" and "comarca de" are the cues that keep them. "via
    // Correios" must not be read as a person after "via", and the number III and the book 3-B stay
    // with the words they follow.
    conferir(
        {
            {"apelido depois de \"com\"", "Tratar com Zuleide na secretaria.", "Tratar com [nome] na secretaria."},
            {"apelido depois do papel e o nome entre parênteses", "Anuência do vizinho Dito (Benedito).",
             "Anuência do vizinho [nome]."},
            {"nome estrangeiro no meio da frase", "Documento recebido por Thiago no balcão.",
             "Documento recebido por [nome] no balcão."},
            {"depois de dois-pontos", "Contato: Zuleide, na portaria.", "Contato: [nome], na portaria."},
            // Stays: towns in their place, known words, the office's words.
            {"cidades no seu lugar", "Imóvel situado em Sorocaba, comarca de Itu; enviar via Correios.",
             "Imóvel situado em Sorocaba, comarca de Itu; enviar via Correios."},
            {"livro e tabela", "Emolumentos da Tabela III; Livro 3-B.", "Emolumentos da Tabela III; Livro 3-B."},
        },
        {});
}

// Without capitals a name looks like any other words, so these rows rely on what comes before it:
// an act such as a signature or a consent, or a role such as "interveniente" or "herdeiro".
TEST(Anonimizar, naDuvidaMascaraNomesEmMinusculasDepoisDePapelOuAto)
{
    conferir(
        {
            {"depois de assinatura de", "Falta assinatura de josé carlos oliveira.", "Falta assinatura de [nome]."},
            {"nome de palavras que o dicionário conhece", "Colher a anuência de maria aparecida souza.",
             "Colher a anuência de [nome]."},
            {"depois do interveniente", "o interveniente roberto carlos mendes deve assinar",
             "o interveniente [nome] deve assinar"},
            {"depois do herdeiro", "Falta a qualificação do herdeiro antônio carlos ribeiro.",
             "Falta a qualificação do herdeiro [nome]."},
            // Stays: what follows a role or an act that names no one.
            {"de próprio punho", "Assinatura de próprio punho do proprietário.",
             "Assinatura de próprio punho do proprietário."},
            {"anuência de todos", "Colher a anuência de todos os confrontantes.",
             "Colher a anuência de todos os confrontantes."},
        },
        {});
}

// Here the drawing's list does the work: one known person has to be recognised however an office
// shortens or rearranges the name, and nobody else may be caught by the looser match.
TEST(Anonimizar, naDuvidaMascaraNomeConhecidoEmQualquerGrafia)
{
    // The single known name has an accent, a particle and two surnames, so the rows can drop or
    // move each of these. With the surname first, the comma and the particle left hanging at the
    // end fall inside the tag, and just the full stop remains. Initials may replace the first
    // name, or the first name and one surname, as long as the last surname is written out. The
    // looser match still has limits: a longer last word is another word, and a town that contains
    // the first name stays after "Comarca de".
    conferir(
        {
            {"sobrenome primeiro, com vírgula", "Anuência de ALMEIDA, Sebastião Pereira de.", "Anuência de [nome]."},
            {"sobrenomes primeiro", "Anuência de Pereira de Almeida, Sebastião.", "Anuência de [nome]."},
            // In small letters, so that only the known name's rule reaches them.
            {"iniciais", "assinou s. p. de almeida.", "assinou [nome]."},
            {"inicial no meio", "o titular é sebastião p. de almeida", "o titular é [nome]"},
            {"sem a partícula e sem acentos", "anuencia de sebastiao pereira almeida", "anuencia de [nome]"},
            // Stays: another word that begins the same.
            {"parte de outra palavra", "pereira de almeidas", "pereira de almeidas"},
            {"a cidade de outra palavra", "Comarca de São Sebastião", "Comarca de São Sebastião"},
        },
        {"Sebastião Pereira de Almeida"});
}

// Numbers are treated the other way round from words: a long one goes unless its surroundings show
// that it belongs to the requirement. The kept rows therefore list the surroundings that count.
TEST(Anonimizar, naDuvidaTodoNumeroSaiSalvoCitacaoMedidaAnoCodigoECredencial)
{
    // Shape alone does not decide. "0123 4567 8901" and "2019 2020 2021 2022" are both groups of
    // four digits, but the first goes and the second stays because its groups read as years.
    // "1.523,45 m" stays for its unit, "R$ 1.250.000,00" for its currency sign, and "Lei 6.015/73"
    // for the law named before it. A council registration goes, while the ART number in the same
    // line stays. The tag depends on the form of the number: "12.345.678-9" becomes [RG] even
    // after the plain word "Documento", and "3271-1234" becomes [telefone] with no word to
    // announce it.
    conferir(
        {
            {"identidade sem a palavra", "Documento 12.345.678-9 do confrontante.", "Documento [RG] do confrontante."},
            // Forms the rule for any long number does not reach: glued to
            // "nº", or in groups of other sizes.
            {"cartão do SUS", "cartão SUS 898 0012 34567890; CNS nº898001234567890", "cartão SUS [nº]; CNS [nº]"},
            {"agência e conta", "Depósito na agência 1234-5, conta corrente 12345-6.",
             "Depósito na agência [nº], conta corrente [nº]."},
            {"telefone sem DDD nem palavra", "Ligar 3271-1234 à tarde.", "Ligar [telefone] à tarde."},
            {"número da casa sem o tipo de rua", "residente na Sete de Setembro, 123, nesta cidade",
             "residente na [endereço], nesta cidade"},
            {"data do casamento", "casados em 12/05/1980 sob o regime da comunhão parcial",
             "casados em [data] sob o regime da comunhão parcial"},
            {"data do óbito por extenso", "falecido em 3 de março de 2019, deixando herdeiros",
             "falecido em [data], deixando herdeiros"},
            {"um número longo sem palavra", "inscrição 7788991 no cadastro municipal",
             "inscrição [nº] no cadastro municipal"},
            {"título de eleitor em grupos sem a palavra", "título 0123 4567 8901", "título [nº]"},
            {"prenotação com barra", "Prenotação 2024/77 de 05/03/2025", "Prenotação [nº] de 05/03/2025"},
            // Stays: the law, measures, years, the property's codes, the credential.
            {"citação legal", "Lei 6.015/73, art. 213, § 1º, inciso II; Provimento CNJ 65/2017",
             "Lei 6.015/73, art. 213, § 1º, inciso II; Provimento CNJ 65/2017"},
            {"área e perímetro", "área de 12,3456 ha e perímetro de 1.523,45 m",
             "área de 12,3456 ha e perímetro de 1.523,45 m"},
            {"valor", "valor venal de R$ 1.250.000,00", "valor venal de R$ 1.250.000,00"},
            {"anos em lista", "ITR 2019 2020 2021 2022 quitados", "ITR 2019 2020 2021 2022 quitados"},
            {"anos e prazos", "ITR dos exercícios de 2019 a 2023, em 30 dias",
             "ITR dos exercícios de 2019 a 2023, em 30 dias"},
            {"registro e ART", "CREA-SP 5061234567 e ART 28027230201234567", "CREA-SP [nº] e ART 28027230201234567"},
        },
        {});
}

// Guards against masking too much. The rows place capitalised words exactly where the tests above
// expect names, so these would be the first lines to lose words if a name rule were widened.
TEST(Anonimizar, naDuvidaAsPalavrasDaExigenciaFicam)
{
    // Each row expects its own input back, so a function that did nothing would pass this table;
    // it has meaning beside the masking tables, not alone. The words are kept for different
    // reasons: some follow the kind of place or office that they name, as after "Comarca de",
    // "Rio" or "Serra do", and others are roles and documents in capitals, such as "Interveniente
    // Anuente", which name a part in the act and not a person.
    conferir(
        {
            {"comarca, rio e serra", "Comarca de Itu; divisa com o Rio Tietê e a Serra do Japi.",
             "Comarca de Itu; divisa com o Rio Tietê e a Serra do Japi."},
            {"ofício e cartório", "Cartório do 2º Ofício de Registro de Imóveis de Campinas",
             "Cartório do 2º Ofício de Registro de Imóveis de Campinas"},
            {"papéis e documentos", "Anuência do Confrontante e do Interveniente Anuente; Procuração Pública.",
             "Anuência do Confrontante e do Interveniente Anuente; Procuração Pública."},
            {"o banco", "Pagar as custas no Banco Itaú.", "Pagar as custas no Banco Itaú."},
        },
        {});
}

// Names in small letters and first names alone: a first name in any case,
// alone or before its surnames, is masked to its last word.
TEST(Anonimizar, naDuvidaMascaraPrenomesEmQualquerCasoAteOUltimoSobrenome)
{
    // Names in a list keep their separators: a comma, "ou" or "e de" between two first names
    // leaves two tags, so a reader still sees how many people are meant. A first name from the
    // known list is masked together with the surnames after it even when these are not the ones in
    // the drawing. The tag must not spread backwards, so the verb "é" before a name stays, and
    // quotation marks around a name stay outside it. The last row holds words such as "marcos",
    // "domingos" and "rosa", which are first names too but have their ordinary meaning there.
    conferir(
        {
            // Left whole or in part before.
            {"nome em minúsculas sem papel antes", "Anuência de joão da silva, confrontante.",
             "Anuência de [nome], confrontante."},
            {"lista de prenomes", "Testemunhas: Pedro, Paulo.", "Testemunhas: [nome], [nome]."},
            {"prenome sozinho depois do cargo", "Escrevente: Juliana", "Escrevente: [nome]"},
            {"o segundo de uma lista", "Assinatura de Maria e de Rita no requerimento.",
             "Assinatura de [nome] e de [nome] no requerimento."},
            {"prenome que é palavra, segundo da lista", "Apresentar CPF de Graça e de Socorro, herdeiras.",
             "Apresentar CPF de [nome] e de [nome], herdeiras."},
            {"apelidos", "Ligar para Tonho ou Cida; o Chico assinou.",
             "Ligar para [nome] ou [nome]; o [nome] assinou."},
            {"os sobrenomes depois do prenome conhecido", "Sebastião mendes da costa deve assinar.",
             "[nome] deve assinar."},
            {"o verbo antes do nome não é nome", "o proprietário é joão mendes da costa", "o proprietário é [nome]"},
            {"nome entre aspas", "consta 'JOÃO BATISTA DE OLIVEIRA' na planta", "consta '[nome]' na planta"},
            // Stays: the same words where no person stands.
            {"cidades e ruas com nome de gente", "Rua João Pessoa; em João Pessoa; São José dos Campos/SP.",
             "Rua João Pessoa; em João Pessoa; São José dos Campos/SP."},
            {"prenomes que são palavras", "os marcos do vizinho; aos domingos; rosa dos ventos; a paz e a luz",
             "os marcos do vizinho; aos domingos; rosa dos ventos; a paz e a luz"},
        },
        {"Sebastião Pereira de Almeida"});
}

// A person's professional registration and the INCRA credential, also as
// the first part of a vertex code; the work's ART and TRT, and the vertex's
// kind and number, stay.
TEST(Anonimizar, registroProfissionalECredencialSaem)
{
    // The council and its state stay, so the reader still knows which registration is asked for,
    // and the title letter goes with the digits: "CREA-GO 12345/D" becomes "CREA-GO [nº]". In a
    // vertex code just the first part is replaced: "ABCD-M-0002" becomes "[credencial]-M-0002",
    // which still tells the kind and the number of the point. "M-0001" has no such part before it
    // and stays whole. The first part may be three or four characters long and may hold a digit,
    // as "XYZ" and "AB1C" show.
    conferir(
        {
            // Left before.
            {"OAB", "advogado OAB/GO 34.567 deverá assinar", "advogado OAB/GO [nº] deverá assinar"},
            {"CREA com a letra do título", "Responsável técnico CREA-GO 12345/D", "Responsável técnico CREA-GO [nº]"},
            {"CRC", "contador CRC-SP 1SP123456/O-5", "contador CRC-SP [nº]"},
            {"credenciado no INCRA", "credenciado INCRA ABCD", "credenciado INCRA [credencial]"},
            {"código de vértice", "Vértice ABCD-M-0002 divergente; marcos AB1C-P-1234 e XYZ-V-0003.",
             "Vértice [credencial]-M-0002 divergente; marcos [credencial]-P-1234 e [credencial]-V-0003."},
            // Stays.
            {"ART, TRT e marcos sem credencial", "ART nº 1420240012345; TRT BR20230123456; marcos M-0001 e M-0002",
             "ART nº 1420240012345; TRT BR20230123456; marcos M-0001 e M-0002"},
        },
        {});
}

// What locates the property, and so its owner through the public
// registries: a point's coordinates, the property's name as the drawing
// knows it, an address in the country, a person's dates in words.
TEST(Anonimizar, oQueLocalizaOImovelSai)
{
    // A coordinate loses its letter and its unit with the digits, so "E=654321.123 m" is one tag,
    // and a latitude and longitude written side by side become one tag together. A bearing such as
    // "N 45°30'12\" E, 120,45 m" uses the same letters and signs but stays, because it describes a
    // boundary and not a position. The one known entry is the property's name; it is also found
    // when another word for the kind of property stands before it. A farm that the drawing does
    // not know goes as well. Lot and gleba are masked within a rural address and kept in a
    // subdivision.
    conferir(
        {
            // Left before.
            {"coordenadas UTM", "Ponto P-01: E 654.321,12 N 7.412.345,67; E=654321.123 m e N=7412345.456 m",
             "Ponto P-01: [coordenada] [coordenada]; [coordenada] e [coordenada]"},
            {"coordenadas geográficas",
             "coordenadas -16°40'12,345\" S e 49°15'30,123\" W; lat -16,678912 long "
             "-49,256734",
             "[coordenada] e [coordenada]; [coordenada]"},
            {"o nome do imóvel que o desenho conhece",
             "Anuência dos confrontantes da FAZENDA BOA ESPERANÇA, também dita imóvel Boa Esperança.",
             "Anuência dos confrontantes da [imóvel], também dita [imóvel]."},
            {"endereço rural", "situado no sítio Boa Vista, linha 7, lote 33, gleba Norte, zona rural.",
             "situado no [endereço], zona rural."},
            {"residente num sítio", "residente no Sítio Santa Luzia, zona rural.",
             "residente no [endereço], zona rural."},
            {"data do casamento junto ao nome do casal",
             "Casamento de Pedro Paulo Gomes e Lúcia Helena Prado celebrado em 14 de fevereiro de 1987.",
             "Casamento de [nome] celebrado em [data]."},
            {"data do nascimento depois de quem",
             "Data de nascimento do confrontante (Sr. Osvaldo Reis): 07/07/1955 — divergente.",
             "Data de nascimento do confrontante (Sr. [nome]): [data] — divergente."},
            {"expedição do RG", "RG do proprietário: 18.765.432 SSP/GO expedido em 02 de janeiro de 1998, ilegível.",
             "RG do proprietário: [RG] expedido em [data], ilegível."},
            // Stays: bearings, measures, the law, lots of a subdivision.
            {"rumo, medidas e lei",
             "Rumo N 45°30'12\" E, 120,45 m; área de 12,3456 ha; R$ 1.250.000,00; Lei 6.015/73, art. 213; 2019.",
             "Rumo N 45°30'12\" E, 120,45 m; área de 12,3456 ha; R$ 1.250.000,00; Lei 6.015/73, art. 213; 2019."},
            {"lote e gleba do loteamento", "Lote 5 da Quadra 12, gleba B do loteamento.",
             "Lote 5 da Quadra 12, gleba B do loteamento."},
            {"outro imóvel, em dúvida de alguém, sai", "Confronta com a Fazenda Santa Rita.",
             "Confronta com a [imóvel]."},
        },
        {"Fazenda Boa Esperança"});
}

// Forms the rules did not reach: numbers broken by a line break or by
// blanks, Minas' identity card, Brasília's addresses, streets in small
// letters, months abbreviated, the health card in other groups.
TEST(Anonimizar, formasQueAsRegrasNaoAlcancavam)
{
    // A line break or blanks inside a number must not split it: "123.456." at the end of one line
    // and "789-09" on the next give a single [CPF], and the break disappears into the tag. The
    // same holds for an RG and for a telephone with blanks around its hyphen. Where two addresses
    // follow each other, the semicolon ends the first one, so two tags are expected. Block, set
    // and house together make an address, but "Lote 5 da Quadra 12" names no house and stays as
    // the description of the property.
    conferir(
        {
            // Left before.
            {"CPF quebrado por linha", "CPF 123.456.\n789-09 do confrontante", "CPF [CPF] do confrontante"},
            {"CPF com espaços em volta da pontuação", "CPF 123 . 456 . 789 - 09", "CPF [CPF]"},
            {"RG com a letra do estado", "RG M-8.123.456 do proprietário", "[RG] do proprietário"},
            {"RG e telefone quebrados", "RG 1.234.\n567 SSP/GO do vendedor; fone (62) 98123 - 4567",
             "[RG] do vendedor; fone [telefone]"},
            {"Brasília: quadra, conjunto e casa", "QNM 12 Conjunto B Casa 15, Ceilândia; SHIN QI 5 conjunto 8 casa 12",
             "[endereço], Ceilândia; [endereço]"},
            {"rua e apartamento abreviados em minúsculas", "mora na r. das flores, 12, ap. 3; av. goiás, 1500, ap. 402",
             "mora na [endereço]; [endereço]"},
            {"mês abreviado", "nascido em 12/mar/1961, lavrador; casados em 05/jan/1980",
             "nascido em [data], lavrador; casados em [data]"},
            {"cartão de saúde com a sigla entre parênteses", "Cartão Nacional de Saúde (CNS) nº 898 0012 34567890.",
             "Cartão Nacional de Saúde (CNS) [nº]."},
            {"matrícula abreviada", "matr. 18.402 e matrícula 18.402", "matr. [nº] e matrícula [nº]"},
            // Stays: the block and lot of the property.
            {"quadra e lote sem casa", "Lote 5 da Quadra 12, com frente para a avenida",
             "Lote 5 da Quadra 12, com frente para a avenida"},
        },
        {});
}

// Words of a clerk's writing that are no one's name, and numbers that are
// no one's: a line that loses its town or its agency is of no use to the
// next office.
TEST(Anonimizar, palavrasDoCartorioNaoSaoNomes)
{
    // Most of these lines hold capitalised words that look like names but belong to offices,
    // churches, regions or acts. The school row is the sharpest: its name is a person's, yet it
    // stays because the kind of institution stands before it. The row in capitals that ends in
    // small letters has the same outline as the last row, which does hold a person; the verb and
    // the property terms make the first a sentence. One row masks the date of a deed written with
    // full stops, so that its dots are not taken for a number of another sort.
    conferir(
        {
            // Masked before.
            {"siglas e termos", "Certificado ICP-Brasil, inscrição no CadÚnico, IN RFB 2.110/2022.",
             "Certificado ICP-Brasil, inscrição no CadÚnico, IN RFB 2.110/2022."},
            {"frase feita em maiúsculas", "O IMÓVEL ENCONTRA-SE GRAVADO COM HIPOTECA em favor do banco.",
             "O IMÓVEL ENCONTRA-SE GRAVADO COM HIPOTECA em favor do banco."},
            {"cidades e regiões", "em João Pessoa; região do Triângulo Mineiro; Zona da Mata; Vale do Jequitinhonha.",
             "em João Pessoa; região do Triângulo Mineiro; Zona da Mata; Vale do Jequitinhonha."},
            {"órgãos e secretarias", "Anuência da Secretaria Municipal de Meio Ambiente (SEMMA), do DNIT e do IEF.",
             "Anuência da Secretaria Municipal de Meio Ambiente (SEMMA), do DNIT e do IEF."},
            {"igreja e diocese como proprietárias",
             "Confronta com a Mitra Diocesana de Goiás, a Igreja Evangélica Assembleia de Deus e a Diocese de Jataí.",
             "Confronta com a Mitra Diocesana de Goiás, a Igreja Evangélica Assembleia de Deus e a Diocese de Jataí."},
            {"escola com nome de gente", "Escola Estadual Rui Barbosa confronta ao norte.",
             "Escola Estadual Rui Barbosa confronta ao norte."},
            {"atos notariais", "Juntar Ata Notarial e Escritura Declaratória de União Estável.",
             "Juntar Ata Notarial e Escritura Declaratória de União Estável."},
            {"data com pontos sai", "Certidão lavrada em 12.03.2024 pelo cartório.",
             "Certidão lavrada em [data] pelo cartório."},
            // Still masked: a person in capitals inside small letters.
            {"pessoa em maiúsculas", "Notificar MARIA ROSA FERREIRA sobre a divisa.",
             "Notificar [nome] sobre a divisa."},
        },
        {});
}

// A town, a district or a region keeps its name when one of its words is a
// first name or a surname of the drawing's people: after the words that
// place it, with its state after it, or among the towns named after a
// person. The same first name where a person stands is masked.
TEST(Anonimizar, cidadeComPalavraDoNomeDeAlguemDoDesenhoFica)
{
    // The known names and the rows depend on each other: each person in the list shares at least
    // one word with a town or district in the table. Replace a name and the row it threatens still
    // passes but proves nothing. The towns are kept by different evidence: a word such as "Comarca
    // de" or "Município de" before them, the state after them, or, at the start of a sentence with
    // neither, the town's name itself. The last row has a person and a town that begin with the
    // same first name, and just the person is masked.
    conferir(
        {
            // Masked before.
            {"cidade depois de \"em\" e antes da UF", "O imóvel fica em Cândido Mota/SP.",
             "O imóvel fica em Cândido Mota/SP."},
            {"cidade depois de \"de\" com a UF", "Certidão do cartório de Cândido Mota - SP.",
             "Certidão do cartório de Cândido Mota - SP."},
            {"cidade depois de comarca", "Comarca de Pedro Leopoldo, MG.", "Comarca de Pedro Leopoldo, MG."},
            {"cidade depois de município", "Município de Bento Gonçalves/RS.", "Município de Bento Gonçalves/RS."},
            {"região", "Imóvel na região de Teófilo Otoni.", "Imóvel na região de Teófilo Otoni."},
            {"bairro com partícula", "Residente no Bairro de Lourdes.", "Residente no Bairro de Lourdes."},
            {"cidade com nome de gente no começo da frase", "Cândido Mota é a comarca.", "Cândido Mota é a comarca."},
            // Held already.
            {"cidades com título", "Coronel Fabriciano, Padre Bernardo e Senador Canedo.",
             "Coronel Fabriciano, Padre Bernardo e Senador Canedo."},
            // Still masked: the person.
            {"o prenome onde está uma pessoa", "Anuência de Cândido e do Sr. Pedro.",
             "Anuência de [nome] e do Sr. [nome]."},
            {"o nome inteiro", "Cândido Rezende Lopes, residente em Cândido Mota/SP, assina.",
             "[nome], residente em Cândido Mota/SP, assina."},
        },
        {"Cândido Rezende Lopes", "Pedro Henrique Alves", "Bento Rocha Lima", "Teófilo Ramos", "Lourdes Maria Prado",
         "Fabriciano Souza Lima", "Bernardo Canedo Alves"});
}

// The names of documents, laws and institutions are no one's: ordinary
// words after the kind of a document or a law with a name of its own, or
// after an institution's kind. A person after them is masked still.
TEST(Anonimizar, nomesDeDocumentosLeisEInstituicoesFicam)
{
    // The difficulty is where a document's name ends and its holder's begins. "Carteira de
    // Trabalho" stays, and in "Carteira de Trabalho de" followed by a name just the holder goes.
    // The "e" in "Trabalho e Previdência Social" continues the title, so it must not be read as
    // joining two people. In the two masked rows the surname is also an ordinary word, and the tag
    // has to cover it; stopping after the first name would leave the surname in the line.
    conferir(
        {
            // Masked before.
            {"carteira e estatuto", "Apresentar a Carteira de Trabalho e o Estatuto da Cidade.",
             "Apresentar a Carteira de Trabalho e o Estatuto da Cidade."},
            {"nome de documento de várias palavras", "Juntar a Carteira de Trabalho e Previdência Social.",
             "Juntar a Carteira de Trabalho e Previdência Social."},
            {"estatuto e regimento", "Conforme o Estatuto da Terra e o Regimento Interno da Câmara.",
             "Conforme o Estatuto da Terra e o Regimento Interno da Câmara."},
            {"instituições", "Laudo do Corpo de Bombeiros e alvará da Vigilância Sanitária.",
             "Laudo do Corpo de Bombeiros e alvará da Vigilância Sanitária."},
            // Still masked: the holder after the document's name, a person
            // after a certificate's kind.
            {"titular depois do nome do documento", "Carteira de Trabalho de Joana Flores.",
             "Carteira de Trabalho de [nome]."},
            {"pessoa depois da certidão", "Certidão de Nascimento de Marta Flores.",
             "Certidão de Nascimento de [nome]."},
        },
        {});
}

// The date of a birth, a marriage or a death after any of the words that
// say so, in figures or in words; the dates of deeds, certificates and
// deadlines stay.
TEST(Anonimizar, dataDeNascimentoCasamentoEObitoSaiEmQualquerForma)
{
    // The tag takes the whole date and leaves the word that gives it meaning, so "viúva desde
    // [data]" still states the civil status. In words the date runs on to the end of the year: "do
    // ano de 2019" goes with the day and the month, while "lavrador" after the comma stays. The
    // last row fixes the border with other acts: the date of the deed and the one after "posse
    // desde" are masked too, and just the certificate's issue date stays, because the office needs
    // it to judge whether the certificate is recent enough.
    conferir(
        {
            // Left before.
            {"estado civil desde", "viúva desde 10/10/2010; divorciado desde 02.02.2002",
             "viúva desde [data]; divorciado desde [data]"},
            {"abreviaturas", "fal. em 03/03/2019; fal. 04/04/2018; nasc. em 05/05/1955",
             "fal. em [data]; fal. [data]; nasc. em [data]"},
            {"falecido(a) e casou-se", "falecido(a) em 02/02/2002; casou-se em 21.06.1995",
             "falecido(a) em [data]; casou-se em [data]"},
            {"por extenso depois de desde", "viúvo desde dez de outubro de dois mil e dez, lavrador",
             "viúvo desde [data], lavrador"},
            {"o ano por extenso ou depois de \"do ano\"",
             "nascida no dia 1º de maio de mil novecentos e cinquenta; falecida em 3 de março do ano de 2019",
             "nascida no dia [data]; falecida em [data]"},
            {"o tratamento antes do nome", "falecimento do Sr. Osvaldo, ocorrido em 15/08/2021, conforme certidão",
             "falecimento do Sr. [nome], ocorrido em [data], conforme certidão"},
            // Held already.
            {"nascido em", "nasc. 05/05/1955; nascido em 12/03/1961", "nasc. [data]; nascido em [data]"},
            // Stays: dates of deeds, certificates and deadlines.
            {"outras datas saem também, salvo a da expedição",
             "escritura lavrada em 12/03/1961; posse desde 10/10/2010; certidão expedida em 05/03/2025",
             "escritura lavrada em [data]; posse desde [data]; certidão expedida em 05/03/2025"},
        },
        {});
}

// A passport's or a foreigner's registration number goes, the word that
// names the document kept.
TEST(Anonimizar, passaporteERegistroDeEstrangeiroSaem)
{
    // These numbers mix letters and digits, so a rule for digits alone would leave part of them
    // behind: "C1X2Y3Z4" and the final X of "W123456-X" have to go whole. A nationality may stand
    // between the document and its number; it stays, as in "passaporte italiano [nº]", and the
    // "nº" before a number is absorbed by the tag. The last row asks for the same documents
    // without a number, so the words after them, "válido" and "e registro", must not be taken for
    // one.
    conferir(
        {
            // Left before.
            {"passaporte com a nacionalidade", "passaporte italiano YA1234567; passaporte alemão C1X2Y3Z4",
             "passaporte italiano [nº]; passaporte alemão [nº]"},
            {"CRNM e CIE", "CRNM nº F123456-7; CIE 123456", "CRNM [nº]; CIE [nº]"},
            {"registro de estrangeiro", "registro de estrangeiro V123456-7 do cônjuge",
             "registro de estrangeiro [nº] do cônjuge"},
            {"cédula de estrangeiro", "Cédula de Identidade de Estrangeiro nº W123456-X",
             "Cédula de Identidade de Estrangeiro [nº]"},
            // Held already.
            {"passaporte e RNM", "passaporte FZ123456 e RNE W123456-X", "passaporte [nº] e RNE [nº]"},
            // Stays: the documents asked for without a number.
            {"sem número", "Apresentar passaporte válido e registro de estrangeiro.",
             "Apresentar passaporte válido e registro de estrangeiro."},
        },
        {});
}

// A first name alone in small letters, where no role, treatment or act
// stands before it, is masked by the list of first names alone: the
// commonest and the ones the list lacked.
TEST(Anonimizar, prenomeSozinhoEmMinusculasSai)
{
    // With no capital, role or known name to lean on, the word itself has to be recognised as a
    // first name. First names joined by "e" here keep one tag each, unlike two full names joined
    // in the same way in the first table of this file, which become a single tag. Articles and
    // prepositions stay outside the tag, so "o [nome] e a [nome] informaram" still reads as a
    // sentence. The kept row uses the same openings, "ligar para" and "por", followed by words
    // that are not names.
    conferir(
        {
            // The commonest first names.
            {"depois de \"para\"", "ligar para maria à tarde", "ligar para [nome] à tarde"},
            {"no começo de uma oração", "segundo josé, a divisa segue o córrego",
             "segundo [nome], a divisa segue o córrego"},
            {"no fim da frase", "quem assinou foi joão", "quem assinou foi [nome]"},
            {"depois de \"por\"", "recebido por fernanda no balcão", "recebido por [nome] no balcão"},
            {"dois com artigo", "o antônio e a francisca informaram", "o [nome] e a [nome] informaram"},
            {"depois do ato", "assinatura de maria", "assinatura de [nome]"},
            {"outros comuns", "falar com ana, paulo ou pedro; lucas e juliana",
             "falar com [nome], [nome] ou [nome]; [nome] e [nome]"},
            // Left before: first names the list lacked.
            {"prenomes que faltavam", "rosimeire informou que gislaine e nivaldo assinam",
             "[nome] informou que [nome] e [nome] assinam"},
            // Stays: words that are no one's.
            {"palavras da exigência", "ligar para o cartório; assinado por todos",
             "ligar para o cartório; assinado por todos"},
        },
        {});
}

// The apartment, block or lot of a person's address goes with it, after a
// street or alone after where the person lives; the property's lot and
// block stay.
TEST(Anonimizar, apartamentoBlocoELoteDoEnderecoSaem)
{
    // The same words and numbers, "Lote 12 da Quadra 5", appear in a masked row and in a kept one.
    // After "residente no" they say where a person lives and go; after "O imóvel é o" they
    // describe the property and stay. A letter tied to the unit goes with it: "apto 302-B" must
    // not leave a "-B" behind the tag. The mask runs up to the town, and the district before it is
    // taken when it is a sector, though "LAGO SUL" stays in the Brasília row.
    conferir(
        {
            // Left before, or a tag inside the word.
            {"apt. depois da rua", "residente na Rua das Flores, 100, apt. 302, bloco B.", "residente na [endereço]."},
            {"apartamento com letra e unidade", "Rua Goiás, 10, apto 302-B; Avenida Brasil, 12, unidade 5.",
             "[endereço]; [endereço]."},
            {"só a unidade depois de onde mora", "mora no apartamento 302 do bloco C, em Goiânia",
             "mora no [endereço], em Goiânia"},
            {"lote e quadra de onde mora", "residente no Lote 12 da Quadra 5, Setor Sul, Goiânia",
             "residente no [endereço], Goiânia"},
            {"Brasília com ap. abreviado", "ENDEREÇO DA VENDEDORA: SHIS QI 9 BLOCO F AP. 210, LAGO SUL.",
             "ENDEREÇO DA VENDEDORA: [endereço], LAGO SUL."},
            // Held already.
            {"apto depois do número", "Rua Sete de Setembro, 88, apto 32", "[endereço]"},
            // Stays: the property's lot and block.
            {"lote e quadra do imóvel", "O imóvel é o Lote 12 da Quadra 5 do loteamento, sem apartamentos.",
             "O imóvel é o Lote 12 da Quadra 5 do loteamento, sem apartamentos."},
        },
        {});
}

// A firm named after a person is masked to its kind, which stays; a firm of
// no one's name stays whole.
TEST(Anonimizar, empresaComNomeDePessoaSai)
{
    // The ending that gives the kind of company (EIRELI, Ltda. or ME) stays outside the tag, so
    // the reader still knows that a company is meant. This differs from a company in the drawing's
    // list, where the match covers "Ltda" as well. A line of business before the surname, such as
    // "Transportes", is masked with it, and "&" between two surnames gives one tag, not two. The
    // kept row has the same ending but is built of ordinary words, so the ending alone does not
    // cause a mask.
    conferir(
        {
            // Left before.
            {"depois de empresa", "Contrato social da empresa Zuleide Modas EIRELI.",
             "Contrato social da empresa [nome] EIRELI."},
            {"sócios com &", "Certidão de Pereira & Souza Ltda. atualizada.", "Certidão de [nome] Ltda. atualizada."},
            // Took the kind with it before.
            {"ramo antes do nome", "Anuência de Transportes Oliveira EIRELI.", "Anuência de [nome] EIRELI."},
            {"em maiúsculas", "CNPJ DE ANTONIO CARLOS PEREIRA ME", "CNPJ DE [nome] ME"},
            // Stays.
            {"empresa sem nome de gente", "Anuência da Agropecuária Vale Verde Ltda. confrontante.",
             "Anuência da Agropecuária Vale Verde Ltda. confrontante."},
        },
        {});
}

// The number and year of a law, a decree, a resolution or a provision are
// the requirement's, whatever the count of their digits, and a council's
// act is no one's registration with it.
TEST(Anonimizar, numeroEAnoDaCitacaoFicam)
{
    // What stands before the number decides, not its length. "Lei 1234567" stays and "inscrição
    // 7788991" goes, both with seven digits; "Lei Complementar nº 12345678" stays, while "nº
    // 12345678" with no law before it becomes "nº [nº]". The name of a council is no proof either
    // way: after "Resolução" the number that follows CONFEA is an act's and stays, but "CONFEA
    // 1234567/D" is a person's registration and goes with its letter.
    conferir(
        {
            // Masked before.
            {"resolução de conselho", "Atender à Resolução CONFEA nº 1.073/2016.",
             "Atender à Resolução CONFEA nº 1.073/2016."},
            {"resolução de conselho com data", "Resolução CONFEA nº 1.073, de 19 de abril de 2016.",
             "Resolução CONFEA nº 1.073, de 19 de abril de 2016."},
            {"decisão normativa de conselho", "Decisão Normativa CONFEA nº 1234567.",
             "Decisão Normativa CONFEA nº 1234567."},
            {"lei de muitos dígitos sem barra", "Lei 1234567 de 2020; Lei Complementar nº 12345678.",
             "Lei 1234567 de 2020; Lei Complementar nº 12345678."},
            {"decreto e provimento", "Decreto nº 12.345.678; Provimento CGJ/GO nº 9876543.",
             "Decreto nº 12.345.678; Provimento CGJ/GO nº 9876543."},
            // Held already.
            {"citações curtas", "Lei 6.015/73; Provimento CNJ 65/2017.", "Lei 6.015/73; Provimento CNJ 65/2017."},
            // Still masked: a person's registration and a long number
            // without a citation.
            {"registro no conselho", "Responsável técnico CONFEA 1234567/D; contato CREA-GO 12345/D.",
             "Responsável técnico CONFEA [nº]; contato CREA-GO [nº]."},
            {"número sem citação", "inscrição 7788991 e nº 12345678", "inscrição [nº] e nº [nº]"},
        },
        {});
}

// A treatment, a role or an act is a whole word: its letters at the start
// of a longer word are that word, and no tag lands inside it.
TEST(Anonimizar, etiquetaNuncaCaiDentroDeUmaPalavra)
{
    // Each kept word begins with one of the cues: "senhorio" with "senhor", "donatária" with
    // "dona", "titularidade" with "titular". If the cue matched there, the letters left over would
    // be taken for a name, and "donatária" would come out as "dona" with a tag stuck to it. The
    // boundary cannot simply be a blank, though: in the last row the name follows "Sra." with no
    // space and still has to be masked, because the full stop ends the treatment.
    conferir(
        {
            // Masked before, inside the word.
            {"senhorio", "o senhorio assina a anuência", "o senhorio assina a anuência"},
            {"donatária", "a donatária deve assinar", "a donatária deve assinar"},
            {"senhorial e titularidade", "o solar senhorial; a titularidade do imóvel",
             "o solar senhorial; a titularidade do imóvel"},
            // Still masked: the treatment and its name.
            {"tratamento e nome", "o sr. joão e a dona benedita assinam", "o sr. [nome] e a dona [nome] assinam"},
            {"tratamento colado ao nome", "notificar a Sra.Odete", "notificar a Sra.[nome]"},
        },
        {});
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
