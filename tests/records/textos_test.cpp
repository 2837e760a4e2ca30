#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "ApoioDocumentos.h"
#include "records/DocumentosInterno.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

TEST(TiposDeDocumento, chavesENomesIdaEVolta)
{
    const char* nomes[] = {"RG",
                           "CPF",
                           "CNH",
                           "Matrícula",
                           "CAR",
                           "ITR",
                           "CCIR",
                           "Devolução do CRI",
                           "Comprovante de endereço",
                           "Certidão de casamento",
                           "Outro"};
    const char* chaves[] = {"rg",   "cpf",       "cnh",         "matricula", "car",  "itr",
                            "ccir", "devolucao", "comprovante", "casamento", "outro"};
    for (int i = 0; i <= 10; ++i) {
        EXPECT_EQ(nomeTipoDoc(TipoDoc(i)), QString::fromUtf8(nomes[i]));
        EXPECT_EQ(chaveTipoDoc(TipoDoc(i)), QString::fromUtf8(chaves[i]));
        EXPECT_EQ(tipoDocDeChave(chaves[i]), TipoDoc(i));
    }
}

TEST(TiposDeDocumento, chaveDesconhecidaOuForaDaFaixaEhOutroOuVazia)
{
    EXPECT_EQ(tipoDocDeChave("  RG \t"), TipoDoc::Rg);
    EXPECT_EQ(tipoDocDeChave("CASAMENTO"), TipoDoc::Casamento);
    EXPECT_EQ(tipoDocDeChave("matrícula"), TipoDoc::Outro); // accented: not a key
    EXPECT_EQ(tipoDocDeChave(""), TipoDoc::Outro);
    EXPECT_EQ(tipoDocDeChave("xyz"), TipoDoc::Outro);
    EXPECT_EQ(chaveTipoDoc(TipoDoc(11)), QString());
    EXPECT_EQ(chaveTipoDoc(TipoDoc(-1)), QString());
    EXPECT_EQ(nomeTipoDoc(TipoDoc(11)), QString());
}

TEST(Cores, nomeEPior)
{
    EXPECT_EQ(nomeCor(Cor::Verde), "verde");
    EXPECT_EQ(nomeCor(Cor::Amarelo), "amarelo");
    EXPECT_EQ(nomeCor(Cor::Vermelho), "vermelho");
    EXPECT_EQ(nomeCor(Cor(7)), "vermelho");
    EXPECT_EQ(pior(Cor::Amarelo, Cor::Verde), Cor::Amarelo);
    EXPECT_EQ(pior(Cor::Amarelo, Cor::Vermelho), Cor::Vermelho);
}

TEST(Digitos, soDigitosGuardaQualquerDigitoDecimalComoEsta)
{
    EXPECT_EQ(soDigitos("529.982.247-25"), "52998224725");
    EXPECT_EQ(soDigitos("sem números"), "");
    EXPECT_EQ(soDigitos(""), "");
    // Arabic-Indic and full-width digits go through unchanged.
    EXPECT_EQ(soDigitos(QString::fromUtf8("a١٢b３")), QString::fromUtf8("١٢３"));
}

struct CasoDocumento
{
    const char* texto;
    bool valido;
};

TEST(Digitos, cpfValidoSoComDigitosVerificadoresCertos)
{
    const CasoDocumento casos[] = {
        {"529.982.247-25", true},
        {"52998224725", true},
        {"  111.444.777-35 ", true},
        {"304.011.980-06", true}, // first check digit from a remainder of 10
        {"592.451.959-70", true}, // second check digit from a remainder of 10
        {"529.982.247-24", false},
        {"529.982.247-35", false},
        {"111.111.111-11", false}, // consistent digits, but all the same
        {"000.000.000-00", false},
        {"5299822472", false},   // 10 digits
        {"529982247251", false}, // 12 digits
        {"", false},
        {"abc", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(cpfValido(c.texto), c.valido) << c.texto;
}

TEST(Digitos, cnpjValidoSoComDigitosVerificadoresCertos)
{
    const CasoDocumento casos[] = {
        {"11.222.333/0001-81", true},  {"11222333000181", true},      {" 11 . 444 . 777 / 0001 - 61 ", true},
        {"45.723.174/0001-10", true},  {"08.369.007/1284-01", true}, // first check digit from a remainder of 1
        {"11.222.333/0001-82", false}, {"11.222.333/0001-91", false}, {"00.000.000/0000-00", false},
        {"55555555555555", false},     {"11.222.333/0001-8", false}, // 13 digits
        {"1A.222.333/0001-81", false},                               // a letter in place of a digit
        {"529.982.247-25", false},                                   // a CPF
    };
    for (const auto& c : casos)
        EXPECT_EQ(cnpjValido(c.texto), c.valido) << c.texto;
}

TEST(Numeros, leituraDeTextosBrasileiros)
{
    const struct
    {
        const char* texto;
        double valor;
    } casos[] = {
        {"Área: 12,5 ha", 12.5}, {"1.234,56", 1234.56}, {"1.234.567", 1234567}, {"-3", -3},
        {"12.5", 12.5},          {"+7,25 %", 7.25},     {"33,333", 33.333},     {"lote 4 de 10", 4},
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(numeroDe(c.texto), c.valor) << c.texto;
    EXPECT_TRUE(std::isnan(numeroDe("sem número")));
    EXPECT_TRUE(std::isnan(numeroDe("")));
}

TEST(Normalizacao, acentosCaixaEspacosEPontuacao)
{
    const struct
    {
        const char* texto;
        const char* esperado;
    } casos[] = {
        {"  São   João,  Lote 3. ", "SAO JOAO LOTE 3"},
        {"A . B", "A  B"}, // the lone dot leaves its two spaces
        {"Conceição", "CONCEICAO"},
        {"ÁGUA\tBÔA\nÜ", "AGUA BOA U"},
        {"a;b:c,d.e", "ABCDE"},
        {"", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(normalizarTexto(QString::fromUtf8(c.texto)), QString::fromUtf8(c.esperado)) << c.texto;
}

// Latin text takes a quicker road than other scripts; both must give one
// form. A character outside Latin (U+4E00) at the end sends the same text
// down the general road, a Latin "A" keeps it on the quick one.
TEST(Normalizacao, textoLatinoDaAMesmaFormaQueOCaminhoGeral)
{
    auto pelosDois = [](const QString& texto) {
        const QString rapido = normalizarTexto(texto + QLatin1Char('A'));
        const QString geral = normalizarTexto(texto + QChar(0x4E00));
        EXPECT_EQ(rapido.chopped(1), geral.chopped(1)) << texto.toStdString();
    };
    for (char16_t u = 0; u < 0x250; ++u) {
        pelosDois(QString(QChar(u)));
        pelosDois(QStringLiteral(" x") + QChar(u) + QStringLiteral("y. "));
    }
    std::mt19937 gerador(7);
    const QString frequentes = QStringLiteral("  \t\n.,;:aAçÇãõéÊüßǰŉ\u00a0\u0085-/");
    std::uniform_int_distribution<int> latino(0, 0x24F);
    std::uniform_int_distribution<int> qual(0, frequentes.size() * 2 - 1);
    for (int n = 0; n < 5000; ++n) {
        QString texto;
        for (int k = n % 13; k >= 0; --k) {
            const int i = qual(gerador);
            texto += i < frequentes.size() ? frequentes[i] : QChar(char16_t(latino(gerador)));
        }
        pelosDois(texto);
    }
    const struct
    {
        const char* texto;
        const char* esperado;
    } casos[] = {
        {". A", " A"}, {"A .", "A "}, {"straße", "STRASSE"}, {"ǰ", "J"}, {"a\u00a0\u0085b", "A B"}, {"\t", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(normalizarTexto(QString::fromUtf8(c.texto)), QString::fromUtf8(c.esperado)) << c.texto;
}

// One buffer through texts long and short, on both roads: each time the
// form of that text alone, and a copy taken before is not written through.
TEST(Normalizacao, formaNoMesmoBufferIgualANormalizarTexto)
{
    QString forma;
    for (const char* texto : {"  São   João,  Lote 3. ", "A", "", "Conceição 一 da Silva", "ÁGUA\tBÔA", "x"}) {
        const QString t = QString::fromUtf8(texto);
        normalizarTextoEm(t, &forma);
        EXPECT_EQ(forma, normalizarTexto(t)) << texto;
        const QString copia = forma;
        normalizarTextoEm(QStringLiteral("outro texto bem mais longo"), &forma);
        EXPECT_EQ(copia, normalizarTexto(t)) << texto;
    }
}

TEST(MesmoValor, cadaRegraDeComparacao)
{
    const struct
    {
        const char* chave;
        const char* a;
        const char* b;
        bool igual;
    } casos[] = {
        // an empty value contradicts nothing
        {"cpf", "  ", "529.982.247-25", true},
        {"nome", "José", "", true},
        // identifiers by their digits
        {"cpf", "529.982.247-25", "52998224725", true},
        {"conjugeCpf", "529.982.247-25", "529.982.247-24", false},
        {"cns", "CNS 12.345-6", "123456", true},
        {"matricula", "Mat. 1.234", "1234", true},
        {"imovelNumero", "1234", "12345", false},
        // RG: eight digits, check digit and issuer ignored
        {"rg", "12.345.678-9", "12345678 SSP/SP", true},
        {"rg", "12.345.678-9", "12.345.679-9", false},
        {"rg", "1234", "1234-X", true},
        // area and share: half a per cent, never less than 0.01
        {"area", "10", "10,04", true},
        {"area", "10", "10,06", false},
        {"percentual", "0", "0,01", true},
        {"percentual", "0", "0,011", false},
        {"area", "sem medida", "SEM MEDIDA", true},
        {"area", "sem medida", "12", false},
        // marital status by its first five letters
        {"estadoCivil", "Casado", "CASADA", true},
        {"estadoCivil", "Solteiro", "Separado", false},
        // CAR code: letters and digits only
        {"car", "SP-3550308-ABCD.1234", "sp 3550308 abcd1234", true},
        {"car", "SP-3550308-ABCD", "SP-3550308-ABCE", false},
        // everything else by the comparison form
        {"nome", "José da Silva", "JOSE DA SILVA", true},
        {"nome", "José da Silva", "José Silva", false},
        // several holders: entry by entry
        {"cpf", "529.982.247-25; 111.444.777-35", "52998224725;11144477735", true},
        {"cpf", "529.982.247-25; 111.444.777-35", "111.444.777-35; 529.982.247-25", false},
        {"cpf", "12; 345", "123; 45", false},
        {"cpf", "529.982.247-25; 111.444.777-35", "529.982.247-25", false},
        {"cpf", "529.982.247-25; ", "529.982.247-25; 111.444.777-35", true},
        {"rg", "12.345.678-9 SSP; 98.765.432-1", "12345678; 98765432 SSP", true},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(mesmoValor(c.chave, QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.igual)
            << c.chave << ": " << c.a << " / " << c.b;
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
