#include <gtest/gtest.h>

#include <QFile>

#include "records/Textos.h"
#include "registry_rules/anonimizacao/Anonimizar.h"
#include "registry_rules/anonimizacao/AnonimizarInterno.h"
#include "registry_rules/anonimizacao/VocabularioInterno.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

struct Caso
{
    const char* protege;
    const char* texto;
    const char* anonimo;
};

void conferir(const std::vector<Caso>& casos)
{
    for (const Caso& c : casos)
        EXPECT_EQ(anonimizar(QString::fromUtf8(c.texto), {}), QString::fromUtf8(c.anonimo)) << c.protege;
}

// A date is a person's unless it is a citation's or the note's own: its
// prenotação, its protocol, a deadline, a validity, its heading.
TEST(AnonimizarNaDuvida, dataSaiSalvoDaCitacaoEDosTermosDaNota)
{
    conferir({
        // Goes, in any form.
        {"data em algarismos de uma escritura", "escritura lavrada em 03/04/2001 no Livro 2",
         "escritura lavrada em [data] no Livro 2"},
        {"data com pontos", "instrumento firmado em 12.03.1999", "instrumento firmado em [data]"},
        {"data ISO", "registro de 1999-03-12", "registro de [data]"},
        {"data por extenso", "divórcio decretado em 19 de novembro de 2012", "divórcio decretado em [data]"},
        {"data toda por extenso", "posse desde dez de outubro de dois mil e dez", "posse desde [data]"},
        {"mês abreviado", "contrato de 7/jan/1990", "contrato de [data]"},
        // Stays.
        {"data de uma lei", "Lei nº 13.465, de 11 de julho de 2017", "Lei nº 13.465, de 11 de julho de 2017"},
        {"data de um provimento", "Provimento CGJ/GO nº 46, de 14/12/2020", "Provimento CGJ/GO nº 46, de 14/12/2020"},
        {"data de uma resolução de conselho", "Resolução CONFEA nº 1.073, de 19 de abril de 2016.",
         "Resolução CONFEA nº 1.073, de 19 de abril de 2016."},
        {"data do edital", "edital publicado em 14/03/2025", "edital publicado em 14/03/2025"},
        {"data da prenotação", "contados da prenotação de 05/02/2025", "contados da prenotação de 05/02/2025"},
        {"data do protocolo", "protocolado em 10/01/2025", "protocolado em 10/01/2025"},
        {"prazo", "prazo até 28/02/2025", "prazo até 28/02/2025"},
        {"validade de uma certidão", "certidão emitida em 10/12/2024, vencida",
         "certidão emitida em 10/12/2024, vencida"},
        {"cabeçalho da nota", "Silvânia, 20 de março de 2025.", "Silvânia, 20 de março de 2025."},
        {"cabeçalho depois da assinatura", "Oficial: Cleiton Rodrigues. Silvânia, 20 de março de 2025.",
         "Oficial: [nome]. Silvânia, 20 de março de 2025."},
        {"a citação não alcança outra frase", "Lei 6.015/73. Escritura de 12/03/1961.",
         "Lei 6.015/73. Escritura de [data]."},
    });
}

// A number of three digits or more is a person's unless it measures,
// counts, cites, or is a year; one the rules mask by its kind keeps its tag.
TEST(AnonimizarNaDuvida, numeroSaiSalvoMedidaCitacaoContagemEAno)
{
    conferir({
        // Goes.
        {"livro e folhas da escritura", "Livro 245, fls. 112/114", "Livro [nº], fls. [nº]"},
        {"número de uma certidão", "certidão de casamento nº 3.210", "certidão de casamento nº [nº]"},
        {"número de um processo", "autos nº 5001234-56.2020.8.09.0172", "autos nº [nº]"},
        {"número da nota", "Ofício nº 123/2025", "Ofício nº [nº]"},
        {"registro de uma matrícula", "R-3/4.321", "R-3/[nº]"},
        {"grupos de um título sem a palavra", "inscrição 0123 4567 8901", "inscrição [nº]"},
        {"credencial do vértice em minúsculas", "vertice abx2-m-0009 sem descricao",
         "vertice [credencial]-m-0009 sem descricao"},
        {"CEP na linha depois do bairro", "Rua Tiradentes, nº 88, Centro\nCEP 38400-100 – Uberlândia/MG",
         "[endereço] – Uberlândia/MG"},
        // Stays.
        {"medidas", "1.432,18 m; 12,5000 ha; 1.500 m; 100 metros; 100%; 45°; 500 m²; 2.000 m2; 300 km",
         "1.432,18 m; 12,5000 ha; 1.500 m; 100 metros; 100%; 45°; 500 m²; 2.000 m2; 300 km"},
        {"contagens", "120 dias; 120 (cento e vinte) dias; 150 herdeiros",
         "120 dias; 120 (cento e vinte) dias; 150 herdeiros"},
        {"citações e artigos", "Lei 6.015/73, arts. 212 e 213; Resolução Confea nº 1.025/2009; NBR 13.133",
         "Lei 6.015/73, arts. 212 e 213; Resolução Confea nº 1.025/2009; NBR 13.133"},
        {"código civil, súmula e lei federal",
         "Código Civil, art. 1.647, I; Súmula 308 do STJ; Lei Federal nº 10.267/2001",
         "Código Civil, art. 1.647, I; Súmula 308 do STJ; Lei Federal nº 10.267/2001"},
        {"anos", "CCIR 2024; DITR 2019/2023; CCIR 2024-25; SIRGAS 2000",
         "CCIR 2024; DITR 2019/2023; CCIR 2024-25; SIRGAS 2000"},
        {"códigos de rodovia e de vértice", "Rodovia GO-330, km 112; vértice M-0231",
         "Rodovia GO-330, km 112; vértice M-0231"},
        {"valor e registros da obra", "R$ 1.234,56; ART nº 1020250012345; CNS 12.345-6",
         "R$ 1.234,56; ART nº 1020250012345; CNS 12.345-6"},
        {"um e dois algarismos", "Lote 5 da Quadra 12, item 3, Livro 2", "Lote 5 da Quadra 12, item 3, Livro 2"},
    });
}

// A capitalised word alone that no list knows (the vocabulary, the
// municipalities, the institutions, the documents, the laws), where a name
// stands, goes; what a list knows stays.
TEST(AnonimizarNaDuvida, palavraQueNenhumaListaConheceSai)
{
    conferir({
        // Goes.
        {"depois de \"de\"", "Anuência de Zuleica.", "Anuência de [nome]."},
        {"no começo da frase", "Zuleica deverá assinar.", "[nome] deverá assinar."},
        {"depois de vírgula", "Assinam Zuleica, Kethlen.", "Assinam [nome], [nome]."},
        {"imóvel que o desenho não conhece", "a Fazenda Córrego Fundo II e o Sítio Recanto (12 ha)",
         "a [imóvel] e o [imóvel] (12 ha)"},
        {"imóvel em minúsculas", "a chácara dois irmãos não consta; estância são joaquim, de",
         "a [imóvel] não consta; [imóvel], de"},
        {"em maiúsculas depois do ato", "ANUÊNCIA DE ZULEICA.", "ANUÊNCIA DE [nome]."},
        {"em minúsculas depois de com", "tratar com kethlen na sexta", "tratar com [nome] na sexta"},
        {"em minúsculas depois de um papel", "o confrontante kethlen assinou", "o confrontante [nome] assinou"},
        {"inicial do meio em minúsculas", "de propriedade de joaquim m. bezerra — apresentar",
         "de propriedade de [nome] — apresentar"},
        {"iniciais em minúsculas antes do sobrenome", "como proprietário s. p. de almeida, sem qualificação",
         "como proprietário [nome], sem qualificação"},
        // Stays.
        {"municípios", "Anápolis, Vianópolis e Goiânia; Vara de Família de Goiânia",
         "Anápolis, Vianópolis e Goiânia; Vara de Família de Goiânia"},
        {"bairro depois de um endereço", "Rua 15, nº 342, Ceilândia", "[endereço], Ceilândia"},
        {"lugar depois de \"em\"", "residente em Brazlândia", "residente em Brazlândia"},
        {"abreviatura", "Eng. Agrim. responsável", "Eng. Agrim. responsável"},
        {"a Fazenda do Estado", "Secretaria da Fazenda. Fazenda Pública. Fazenda do Estado de Goiás.",
         "Secretaria da Fazenda. Fazenda Pública. Fazenda do Estado de Goiás."},
    });
}

// The words a requirement needs stay because a list knows them: a council
// in ordinary capitals, a bank, a town's office even when the town is also a
// first name.
TEST(AnonimizarNaDuvida, palavrasDaExigenciaFicamPorqueUmaListaAsConhece)
{
    conferir({
        {"conselho em maiúsculas comuns", "Resolução Confea nº 1.025/2009", "Resolução Confea nº 1.025/2009"},
        {"conselho e banco", "Crea-GO e Sicredi", "Crea-GO e Sicredi"},
        {"tabelionato de uma cidade que é prenome", "Tabelionato de Silvânia e Vianópolis",
         "Tabelionato de Silvânia e Vianópolis"},
        {"tabelionato de notas", "2º Tabelionato de Notas de Silvânia", "2º Tabelionato de Notas de Silvânia"},
        {"a pessoa de mesmo prenome sai", "a confrontante Silvânia Rodrigues", "a confrontante [nome]"},
    });
}

// A town followed by its state is a place, in each way a note writes it,
// even a town whose name is a first name.
TEST(AnonimizarNaDuvida, cidadeSeguidaDaUfFica)
{
    conferir({
        {"com hífen", "Silvânia-GO", "Silvânia-GO"},
        {"com barra", "Silvânia/GO", "Silvânia/GO"},
        {"entre parênteses", "Silvânia (GO)", "Silvânia (GO)"},
        {"com travessão entre espaços", "Silvânia - GO", "Silvânia - GO"},
        {"depois de \"de\"", "Cartório de Silvânia/GO", "Cartório de Silvânia/GO"},
        {"cidade de duas palavras", "Leopoldo de Bulhões - GO", "Leopoldo de Bulhões - GO"},
    });
}

// The dictionary lists many first names as ordinary words ("maria",
// "antônio", "dito"); the vocabulary's build drops every first name and
// nickname of the word lists, or a name would pass for a word.
TEST(AnonimizarNaDuvida, vocabularioNaoTemPrenomeComoPalavra)
{
    for (const char* forma : {"MARIA", "JOSE", "ANTONIO", "JOAO", "FRANCISCO", "DITO"})
        EXPECT_EQ(classeDaPalavra(QString::fromUtf8(forma)), ClasseDaPalavra::Desconhecida) << forma;
    for (const char* lista : {"prenomes", "apelidos"}) {
        for (const QString& forma : anonimizacao::palavrasDe(lista))
            EXPECT_EQ(classeDaPalavra(forma), ClasseDaPalavra::Desconhecida) << lista << ": " << forma.toStdString();
    }
}

// The municipalities come from the data file of IBGE's list, all of them by
// their whole names, not from the dictionary, which keeps only each name's
// last word ("Paulo-SP") and lacks some towns (Orizona).
TEST(AnonimizarNaDuvida, municipiosDaListaDoIbge)
{
    QFile arquivo(QStringLiteral(ZELVAR_RAIZ "/src/registry_rules/anonimizacao/municipios.tsv"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly | QIODevice::Text));
    int municipios = 0;
    for (const QString& linha : QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (linha.startsWith(QLatin1Char('#')))
            continue;
        ++municipios;
        const QString nome = linha.section(QLatin1Char('\t'), 2);
        EXPECT_TRUE(nomeDeMunicipio(normalizarTexto(nome))) << nome.toStdString();
    }
    EXPECT_EQ(municipios, 5570);
    for (const char* forma : {"SAO PAULO", "ORIZONA", "SANTA RITA D'OESTE", "EMBU DAS ARTES", "APARECIDA DE GOIANIA",
                              "EMBU-GUACU", "SANT'ANA DO LIVRAMENTO", "SAO PAULO DE OLIVENCA"})
        EXPECT_TRUE(nomeDeMunicipio(QString::fromUtf8(forma))) << forma;
    // The last word alone, half a name, ordinary words and people's names.
    for (const char* forma :
         {"PAULO", "BULHOES", "ARTES", "SAO", "APARECIDA DE", "PRAZO", "ZULEICA", "CEILANDIA", "", "orizona"})
        EXPECT_FALSE(nomeDeMunicipio(QString::fromUtf8(forma))) << forma;
    for (const char* forma : {"SAO", "SAO PAULO", "APARECIDA DE", "EMBU", "SANTA RITA"})
        EXPECT_TRUE(comecoDeMunicipio(QString::fromUtf8(forma))) << forma;
    for (const char* forma : {"ORIZONA", "SAO PAULO DE OLIVENCA", "VIANOPOLIS", "SA", ""})
        EXPECT_FALSE(comecoDeMunicipio(QString::fromUtf8(forma))) << forma;
}

// A town the list knows by its whole name stays in a requirement's text,
// of several words, with a person's first name among them, or one the
// dictionary lacked; a name whose every word is a person's, or no town's,
// still goes.
TEST(AnonimizarNaDuvida, municipioDeVariasPalavrasFicaInteiro)
{
    conferir({
        // Stay.
        {"tabelionato", "Tabelionato de Silvânia", "Tabelionato de Silvânia"},
        {"cidade sozinha", "Vianópolis", "Vianópolis"},
        {"comarca de cidade que faltava", "comarca de Orizona", "comarca de Orizona"},
        {"cidade que faltava, sozinha", "Orizona", "Orizona"},
        {"cidades que faltavam numa lista", "Vianópolis e Orizona; Leopoldo de Bulhões e Orizona",
         "Vianópolis e Orizona; Leopoldo de Bulhões e Orizona"},
        {"nome com hífen", "Embu-Guaçu e Orizona", "Embu-Guaçu e Orizona"},
        {"nome que começa por prenome", "Aparecida de Goiânia", "Aparecida de Goiânia"},
        {"fim do nome que sozinho seria de gente, depois de \"em\"",
         "Imóvel situado em Nossa Senhora Aparecida e em Entre Rios de Minas.",
         "Imóvel situado em Nossa Senhora Aparecida e em Entre Rios de Minas."},
        {"várias cidades de várias palavras", "Vianópolis, Embu das Artes e Aparecida de Goiânia",
         "Vianópolis, Embu das Artes e Aparecida de Goiânia"},
        {"nomes com apóstrofo", "Olho d'Água das Flores e Sant'Ana do Livramento",
         "Olho d'Água das Flores e Sant'Ana do Livramento"},
        {"começo de lugar e oeste", "Santa Rita d'Oeste e São Paulo", "Santa Rita d'Oeste e São Paulo"},
        {"com a UF depois do travessão", "São Miguel do Passa Quatro - GO", "São Miguel do Passa Quatro - GO"},
        {"com a UF depois da barra", "Santo Antônio do Descoberto/GO", "Santo Antônio do Descoberto/GO"},
        {"cabeçalho de cidade que faltava", "Orizona, 20 de março de 2025.", "Orizona, 20 de março de 2025."},
        {"cabeçalho de cidade de várias palavras", "Aparecida de Goiânia, 20 de março de 2025.",
         "Aparecida de Goiânia, 20 de março de 2025."},
        {"cabeçalho depois da comarca", "Comarca de Embu das Artes, 20 de março de 2025.",
         "Comarca de Embu das Artes, 20 de março de 2025."},
        // Go.
        {"nome de ninguém", "Zuleica deverá assinar", "[nome] deverá assinar"},
        {"município cujas palavras são todas de gente", "Pedro de Toledo assinou; Maria Helena também",
         "[nome] assinou; [nome] também"},
        {"o último nome de um município não é cidade", "Paulo, 20 de março de 2025.", "[data]."},
        {"no lugar de uma pessoa", "o confrontante Embu das Artes assinou", "o confrontante [nome] assinou"},
        {"em minúsculas", "pedro canário deverá assinar", "[nome] canário deverá assinar"},
    });
}

} // namespace ZELVAR_ARQUIVO
} // namespace
