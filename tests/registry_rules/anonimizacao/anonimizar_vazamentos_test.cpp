#include <gtest/gtest.h>

#include "registry_rules/anonimizacao/Anonimizar.h"
#include "registry_rules/anonimizacao/AnonimizarInterno.h"
#include "registry_rules/anonimizacao/VocabularioInterno.h"

// Personal data in the forms clerks write besides the usual ones: each
// class as a table both ways, what goes (with the tag it leaves) and what
// stays word for word, for a line without personal data must reach the bank
// as it was written.
namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

struct Sai
{
    const char* protege;
    const char* texto;
    const char* anonimo;
};

struct Fica
{
    const char* protege;
    const char* texto;
};

// Each line as expected, and a second pass changes nothing (the windows
// clean again what a first pass cleaned).
void conferirQueSaem(const std::vector<Sai>& casos, const QStringList& nomes = {})
{
    for (const Sai& c : casos) {
        SCOPED_TRACE(c.protege);
        const QString uma = anonimizar(QString::fromUtf8(c.texto), nomes);
        EXPECT_EQ(uma, QString::fromUtf8(c.anonimo));
        EXPECT_EQ(anonimizar(uma, nomes), uma) << "segunda passada";
    }
}

void conferirQueFicam(const std::vector<Fica>& casos, const QStringList& nomes = {})
{
    for (const Fica& c : casos) {
        SCOPED_TRACE(c.protege);
        EXPECT_EQ(anonimizar(QString::fromUtf8(c.texto), nomes), QString::fromUtf8(c.texto));
    }
}

// The date of a birth, a death, a marriage, a separation or a union goes
// in part, abbreviated, in the notarial form or with its month in Roman
// numerals; a citation's, a deadline's and a year that is no one's event
// stay.
TEST(AnonimizarVazamentos, dataDeEventoCivilEmQualquerForma)
{
    conferirQueSaem({
        {"mês e ano abreviados", "filha de Dona Cida, nascida em out/1958.",
         "filha de Dona [nome], nascida em [data]."},
        {"mês abreviado com ponto e barra", "falecido em dez./2019, sem inventário",
         "falecido em [data], sem inventário"},
        {"mês por extenso e ano", "casaram-se em maio de 1983 em Orizona", "casaram-se em [data] em Orizona"},
        {"mês em número e ano", "vivem em união estável desde 03/2012", "vivem em união estável desde [data]"},
        {"só o ano", "o vendedor, nascido em 1947, declarou", "o vendedor, nascido em [data], declarou"},
        {"dia, mês abreviado e ano sem barras", "faleceu em 18 abr 2016; óbito em 9 set. de 2020",
         "faleceu em [data]; óbito em [data]"},
        {"entre parênteses", "averbar o divórcio (mar/2008) e a separação consensual (12/2005)",
         "averbar o divórcio ([data]) e a separação consensual ([data])"},
        {"convivência", "os conviventes desde fev/2010, com escritura", "os conviventes desde [data], com escritura"},
        {"convivente no singular", "a convivente desde ago/2013 deve anuir", "a convivente desde [data] deve anuir"},
        {"estado civil com a data entre parênteses", "viúva (mai/2009), lavradora; casados (1988)",
         "viúva ([data]), lavradora; casados ([data])"},
        {"separação e divórcio com o verbo", "separou-se em jan/1999 e divorciou-se em 2001",
         "separou-se em [data] e divorciou-se em [data]"},
        {"forma notarial com o dia em algarismos", "nascida aos 21 dias do mês de outubro de 1952, do lar",
         "nascida aos [data], do lar"},
        {"forma notarial com o ano depois de \"do ano\"", "falecido aos 7 dias do mês de maio do ano de 2004",
         "falecido aos [data]"},
        {"mês em romanos", "fal. em 12.VII.1993; nasc. 2-XI-1931; c.c. em 5.IX.58",
         "fal. em [data]; nasc. [data]; c.c. em [data]"},
        {"mês em romanos entre espaços", "casada em 14 III 1976 com o confrontante",
         "casada em [data] com o confrontante"},
        {"mês em romanos numa data sem palavra", "instrumento de 20.VI.1970 não registrado",
         "instrumento de [data] não registrado"},
    });
    conferirQueFicam({
        {"data de uma citação com o mês abreviado", "conforme Decreto nº 4.449, de 30 out 2002."},
        {"prazo com o mês abreviado", "prazo até 4 dez 2025 para cumprimento."},
        {"validade com o mês abreviado", "certidão emitida em 2 jan 2025, vencida."},
        {"ano que não é de evento", "posse mansa e pacífica desde 1978, matrícula aberta em 1985."},
        {"regime de bens", "casamento sob o regime da separação total de bens desde a escritura."},
        {"numeral romano que não é mês", "Tabela III de 2010 e Capítulo IV, item 3, da norma."},
        {"mês e ano de um documento", "apresentar o ITR de ago/2024 e o CCIR 2024 quitado."},
    });
}

// Each of the twelve months in Roman numerals is a month of a person's
// date, after the words of a civil event and alone.
TEST(AnonimizarVazamentos, cadaMesEmRomanos)
{
    for (const char* mes : {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"}) {
        SCOPED_TRACE(mes);
        const QString data = QStringLiteral("3.%1.1988").arg(QLatin1String(mes));
        EXPECT_EQ(anonimizar(QStringLiteral("nascido em ") + data), QStringLiteral("nascido em [data]"));
        EXPECT_EQ(anonimizar(QStringLiteral("instrumento de %1 não registrado").arg(data)),
                  QStringLiteral("instrumento de [data] não registrado"));
    }
}

// An e-mail spelled out so that no program reads it, and a mobile read
// aloud with its first digit in words, go as written contacts do; the same
// words in a requirement's sense stay.
TEST(AnonimizarVazamentos, contatoEscritoPorExtenso)
{
    conferirQueSaem({
        {"e-mail com arroba e ponto", "responder a lu_mendes arroba yahoo ponto com ponto br.",
         "responder a [e-mail]."},
        {"e-mail com o domínio já escrito", "contato do vizinho: tonico.reis arroba terra.com.br",
         "contato do vizinho: [e-mail]"},
        {"e-mail com arroba entre colchetes ou parênteses",
         "enviar a cr1 [arroba] uol [ponto] com; ou kb (at) ig (dot) com", "enviar a [e-mail]; ou [e-mail]"},
        {"celular com o primeiro dígito por extenso", "tratar no nove 8877-6655 com a filha",
         "tratar no [telefone] com a filha"},
        {"celular com DDD e o nove por extenso", "whatsapp (64) nove 9988 7766, após as 18h",
         "whatsapp [telefone], após as 18h"},
        {"celular por extenso sem palavra antes", "nove 9123.4567 é o número do inventariante",
         "[telefone] é o número do inventariante"},
    });
    conferirQueFicam({
        {"arroba de gado", "o arrendamento é pago por arroba do boi gordo. Juntar o contrato."},
        {"nove que conta", "apresentar nove vias e recolher em nove dias."},
        {"nove antes de uma medida", "recuo de nove 1500 m² não cabe; são nove lotes."},
    });
}

// A surname after a particle, elided or of another language, and a
// nickname in quotes or parentheses go with the name, in any case; what a
// parenthesis says of the person, and a place's elided particle, stay.
TEST(AnonimizarVazamentos, sobrenomeDepoisDeParticulaEApelido)
{
    conferirQueSaem({
        {"partícula elidida em minúsculas", "a vizinha giovanna dell'orto assinou.", "a vizinha [nome] assinou."},
        {"partícula elidida sem papel antes", "rafaela d'ornellas deverá assinar", "[nome] deverá assinar"},
        {"partícula elidida no meio do nome", "o confrontante Nilo d'Abadia Campos", "o confrontante [nome]"},
        {"partículas de duas palavras em minúsculas",
         "herdeiros: hendrik van de velde; inventariante: ana de los santos",
         "herdeiros: [nome]; inventariante: [nome]"},
        {"partículas de duas palavras com capitais", "Anuência de Otto von der Heyde e de Joost van der Meer",
         "Anuência de [nome] e de [nome]"},
        {"partícula francesa", "inventariante: rené du pont", "inventariante: [nome]"},
        {"apelido entre aspas", "Testemunha: Genaro \"Nego\" Farias, lavrador.", "Testemunha: [nome], lavrador."},
        {"apelido entre aspas curvas em minúsculas", "o vizinho joão “tuta” ferreira", "o vizinho [nome]"},
        {"apelido entre parênteses", "a confrontante Maria (Cida) Rezende assinou", "a confrontante [nome] assinou"},
        {"apelido entre apóstrofos", "Anuência de Sebastião 'Bastião' Gonçalves.", "Anuência de [nome]."},
        {"apelido no fim do nome", "recebido por Alcides \"Cidão\" na portaria", "recebido por [nome] na portaria"},
        {"sobrenome desconhecido depois do apelido entre parênteses", "Notificar josé (zeca) taveira sobre a divisa.",
         "Notificar [nome] sobre a divisa."},
        {"sobrenome desconhecido depois do apelido entre aspas", "assinatura de luiz \"tuca\" brandini, vizinho.",
         "assinatura de [nome], vizinho."},
    });
    conferirQueFicam({
        {"o que o parêntese diz da pessoa", "Anuência de [nome] (espólio) e de [nome] (menor), representados."},
        {"partícula elidida de um lugar", "situado no Córrego d'Anta, em Pirenópolis."},
        {"expressão entre aspas depois de uma palavra", "a averbação \"de acordo\" não supre a anuência."},
    });
}

// A name typed all in small letters, of any origin, after the role of a
// debt's, a lease's or a loan's party, the next ones of a list with it, and
// after a first name a surname the dictionary does not know; the roles
// alone, and a qualification after them, stay.
TEST(AnonimizarVazamentos, nomeEmMinusculasDeQualquerOrigem)
{
    conferirQueSaem({
        {"depois de devedora", "devedora: akemi watanabe, conforme a cédula", "devedora: [nome], conforme a cédula"},
        {"depois de fiador", "o fiador klaus richter deverá anuir", "o fiador [nome] deverá anuir"},
        {"depois de executado", "o executado arnaldo pietrangeli", "o executado [nome]"},
        {"depois de usufrutuária", "anuência da usufrutuária wilhelmina brandt", "anuência da usufrutuária [nome]"},
        {"lista depois do papel", "herdeiros: sven olsen, astrid olsen e lars olsen", "herdeiros: [nome], [nome]"},
        // The "e" between the two names may read as a particle of one name
        // of two people: masked with them, nothing of either leaves.
        {"lista com partícula estrangeira", "credores: joost van der meer e ingeborg lund", "credores: [nome]"},
        {"a qualificação depois do nome fica", "herdeiro: joost van der meer, lavrador", "herdeiro: [nome], lavrador"},
        {"sobrenome estrangeiro depois do prenome, sem papel", "marcelo tsukamoto compareceu ao cartório",
         "[nome] compareceu ao cartório"},
    });
    conferirQueFicam({
        {"o papel sem nome", "o devedor deverá quitar a dívida e o credor fiduciário deve anuir."},
        {"a qualificação depois do papel", "o fiador, lavrador, assinou o contrato."},
        {"uma instituição no papel", "comodatário: a prefeitura municipal."},
        {"o papel antes de um verbo", "o arrendatário não apresentou o contrato de arrendamento."},
    });
}

// A name the drawing knows, written one letter or one accent away from it
// (a letter changed, added or dropped, in any case, in its order or its
// surnames first), is masked by the pass of the known names as the name
// itself; two letters away, a short word apart, or a town's name, it is
// another name, left to the rules of every name.
TEST(AnonimizarVazamentos, nomeConhecidoEscritoDeOutroJeito)
{
    const struct
    {
        const char* protege;
        const char* conhecido;
        const char* texto;
        const char* anonimo;
    } casos[] = {
        {"uma letra trocada", "GRACIETE BORBA LEITÃO", "na escritura consta graciete borda leitão; retificar",
         "na escritura consta [nome]; retificar"},
        {"uma letra a mais", "ODORICO CAMPELO VIANA", "certidão de ODORICO CAMPELLO VIANA", "certidão de [nome]"},
        {"uma letra a menos", "ROSÂNGELA MARQUES TEIXEIRA", "a confrontante Rosângela Marques Teixera assinou",
         "a confrontante [nome] assinou"},
        {"sem acento e com uma letra trocada", "JOSÉ DE SOUZA", "anuência de Jose de Sousa", "anuência de [nome]"},
        {"sobrenomes antes, com a partícula no fim", "SEBASTIÃO PEREIRA DE ALMEIDA",
         "consta almeyda, sebastião pereira de. Corrigir.", "consta [nome]. Corrigir."},
        {"entre aspas, como a escritura traz", "GRACIETE BORBA LEITÃO", "a escritura traz \"Graciete Borba Leitao\".",
         "a escritura traz \"[nome]\"."},
        {"duas letras de diferença", "SEBASTIÃO PEREIRA DE ALMEIDA", "sebastião ferreira de almeyda",
         "sebastião ferreira de almeyda"},
        {"palavra curta com uma letra trocada", "LIA MOURA", "a filha Lea Moura", "a filha Lea Moura"},
        {"o nome de uma cidade", "GETÚLIO VARGA", "Imóvel em Getúlio Vargas, no Rio Grande do Sul.",
         "Imóvel em Getúlio Vargas, no Rio Grande do Sul."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.protege);
        const QStringList nomes{QString::fromUtf8(c.conhecido)};
        EXPECT_EQ(anonimizacao::semConhecidos(QString::fromUtf8(c.texto), nomes), QString::fromUtf8(c.anonimo));
    }
    // The whole anonymiser masks them so too, where the rules of every
    // name would leave the surname.
    conferirQueSaem({{"sobrenomes antes", "consta almeyda, sebastião pereira de", "consta [nome]"}},
                    {QStringLiteral("SEBASTIÃO PEREIRA DE ALMEIDA")});
}

// A street of a planned town named by letters and a number goes with or
// without a house number, with its block, lot and district; the district
// after any address goes with it; a road's code and a table's letter stay.
TEST(AnonimizarVazamentos, ruaDeLetrasENumeroEOBairroDepoisDoEndereco)
{
    conferirQueSaem({
        {"rua de código com quadra e lote", "residente na Rua RC-21, Qd. 7, Lt. 15, conforme cadastro",
         "residente na [endereço], conforme cadastro"},
        {"avenida de código sem número", "notificar na Avenida K-4 o confrontante",
         "notificar na [endereço] o confrontante"},
        {"avenida abreviada de código com número e setor", "endereço: Av. T-47, nº 88, Setor Oeste.",
         "endereço: [endereço]."},
        {"alameda de código com bairro", "mora na Alameda J-3, Jardim Europa, há dez anos",
         "mora na [endereço], há dez anos"},
        {"travessa de código com casa", "Travessa B-12, casa 2, Vila Brasília", "[endereço]"},
        {"bairro de residencial abreviado", "Rua Goiás, 410, Res. Itaipu, Goiânia/GO", "[endereço], Goiânia/GO"},
        {"bairro de condomínio", "Av. Brasil, 77, Condomínio Santa Clara", "[endereço]"},
        {"bairro de chácaras", "Rua 12, nº 5, Chácaras São Pedro, em Aparecida de Goiânia",
         "[endereço], em Aparecida de Goiânia"},
    });
    conferirQueFicam({
        {"rodovia de código", "acesso pela Rodovia GO-139, km 22, margem esquerda."},
        {"estrada de código", "confronta com a Estrada Municipal SVN-010 e a Rodovia BR-060."},
        {"tabela e anexo de código", "conforme a Tabela B-2 e o Anexo C-1 da norma."},
        {"cidade depois do endereço", "[endereço], Goiânia/GO"},
    });
}

// A CPF, a CNPJ or an identity card's number in whatever punctuation it was
// typed, after its word or alone; an amount, a list of numbers and a
// coordinate in the same digits stay what they are.
TEST(AnonimizarVazamentos, numeroDeIdentidadeEmQualquerPontuacao)
{
    conferirQueSaem({
        {"CPF com vírgulas e barra", "inscrito no CPF 321,654,987/10, casado", "inscrito no CPF [CPF], casado"},
        {"CPF com ponto e vírgula", "CPF/MF nº 321;654;987-10.", "CPF/MF nº [CPF]."},
        {"CPF com sublinhados", "cpf: 321_654_987_10", "cpf: [CPF]"},
        {"CPF com barras e asteriscos", "CPF 321/654/987*10 do anuente", "CPF [CPF] do anuente"},
        {"CPF sem a palavra, com vírgulas", "o anuente, 321,654,987-10, assinou", "o anuente, [CPF], assinou"},
        {"CNPJ com vírgulas", "CNPJ 45,987,321/0001-55", "CNPJ [CNPJ]"},
        {"CNPJ com espaços e barra", "a empresa de CNPJ 45 987 321/0001 55", "a empresa de CNPJ [CNPJ]"},
        {"RG com vírgulas", "RG 5,432,109-8 SSP/GO, lavrador", "[RG], lavrador"},
        {"RG com espaços entre os grupos", "portador do RG 5 432 109 SSP/GO", "portador do [RG]"},
        {"uma lista de números não é um CPF", "vértices 321, 654, 987, 10 e 11 do memorial.",
         "vértices [nº], [nº], [nº], 10 e 11 do memorial."},
    });
    conferirQueFicam({
        {"valor com milhares e centavos", "recolher R$ 321.654.987,10 de emolumentos."},
        {"área com vírgula decimal", "áreas de 321,654 ha e 987,10 ha."},
        {"número com decimais à americana", "coordenada 321,654,987.10 do arquivo."},
    });
}

// A surveyor's INCRA credential after "código INCRA" or "código do
// credenciado", in capitals or not; an acronym or a word after the same
// words stays.
TEST(AnonimizarVazamentos, credencialDepoisDoCodigoIncra)
{
    conferirQueSaem({
        {"depois de código INCRA", "responsável técnico de código INCRA HT7Q.",
         "responsável técnico de código INCRA [credencial]."},
        {"com dois-pontos e nº", "Código INCRA: nº B2WX; ART quitada", "Código INCRA [credencial]; ART quitada"},
        {"do profissional", "informar o código INCRA do profissional MKP3",
         "informar o código INCRA do profissional [credencial]"},
        {"no INCRA", "código no INCRA RR5T, vencido", "código no INCRA [credencial], vencido"},
        {"do credenciado", "código do credenciado Q9Z9 divergente", "código do credenciado [credencial] divergente"},
        {"em minúsculas, com dígito", "código incra ht7q", "código incra [credencial]"},
        // The property's code after the same words, all digits, goes as
        // numbers, never as a surveyor's credential.
        {"código do imóvel em grupos de dígitos", "código INCRA 950 041 006 742-3", "código INCRA [nº] [nº] [nº] [nº]"},
    });
    conferirQueFicam({
        {"sigla depois de código INCRA", "apresentar o código INCRA CCIR e a ART."},
        {"palavra depois de código INCRA", "o código INCRA da gleba não confere."},
    });
}

// A dwelling's number in the country or by a river goes: a shack's
// anywhere, a house's beside the country's or the river's words; a house
// that is the property's building, or counted, stays.
TEST(AnonimizarVazamentos, casaNoCampoOuNaBeiraDoRio)
{
    conferirQueSaem({
        {"casa antes do assentamento", "notificar na casa 14 do assentamento Canudos",
         "notificar na [endereço] do assentamento Canudos"},
        {"barraco sozinho", "o confrontante vive no barraco 6, sem energia",
         "o confrontante vive no [endereço], sem energia"},
        {"casa depois da linha", "intimar na Linha 9, casa 4, o lindeiro",
         "intimar na Linha 9, [endereço], o lindeiro"},
        {"casa com nº antes da margem", "moradia nº 3 na margem direita do córrego",
         "[endereço] na margem direita do córrego"},
        {"palafita na beira do rio", "a palafita 21 da beira do igarapé", "a [endereço] da beira do igarapé"},
        {"casa antes da comunidade ribeirinha", "a casa 5-A da comunidade ribeirinha",
         "a [endereço] da comunidade ribeirinha"},
    });
    conferirQueFicam({
        {"casa do imóvel sem número", "averbar a casa sede de 120 m² da fazenda."},
        {"casa de máquinas", "a casa de máquinas do sítio deve constar da planta."},
        {"casas contadas", "o imóvel tem 2 casas na margem do rio."},
        {"casa na cidade sem o campo", "averbar a construção da casa 2 no lote 5 da quadra 3."},
    });
}

// A town written before its state stays whole in each way a note joins
// them, a town no list knows and one whose every word is a person's among
// them; so does a town of hyphenated words followed by another, though its
// first word begins no other town's name. A person's hyphenated name is
// still a name.
TEST(AnonimizarVazamentos, cidadeAntesDaUfEMunicipioComHifenFicamInteiros)
{
    conferirQueFicam({
        {"região sem município, com barra", "Ceilândia/DF, conforme o mapa."},
        {"região sem município, com hífen", "Ceilândia-DF, conforme o mapa."},
        {"palavras de gente, com barra", "Pedro de Toledo/SP confronta com Cândido Mota/SP."},
        {"palavras de gente, com hífen colado", "Pedro de Toledo-SP confronta com Cândido Mota-SP."},
        {"palavras de gente, entre parênteses", "Pedro de Toledo (SP) e Cândido Mota (SP)."},
        {"município com hífen e outro", "Guajará-Mirim e Ji-Paraná; Ceará-Mirim e Orizona."},
        {"município com hífen numa lista", "Biritiba-Mirim, Embu das Artes e Vianópolis."},
    });
    for (const char* forma : {"GUAJARA", "CEARA", "BIRITIBA", "XIQUE"})
        EXPECT_TRUE(comecoDeMunicipio(QString::fromUtf8(forma))) << forma;
    conferirQueSaem({
        {"nome com hífen", "Anuência de Jean-Luc Moreau e Ana-Clara Reis.", "Anuência de [nome]."},
    });
}

} // namespace ZELVAR_ARQUIVO
} // namespace
