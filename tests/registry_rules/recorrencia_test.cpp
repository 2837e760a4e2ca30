#include <gtest/gtest.h>

#include "registry_rules/Cartorio.h"

using namespace Zelvar;

namespace {

using C = CategoriaExig;

// What leaves the computer with "contribuir": each rule's own example, and
// what the rules knowingly leave or take too, so that a change is deliberate.
TEST(Anonimizar, oQueSaiOQueFicaEOQueSaiDemais)
{
    const struct
    {
        const char* protege;
        const char* texto;
        const char* anonimo;
    } casos[] = {
        // Removed.
        {"CPF com pontuação", "CPF 123.456.789-09", "CPF [CPF]"},
        {"CPF sem pontuação", "cpf 12345678909 do titular", "cpf [CPF] do titular"},
        {"celular com DDD entre parênteses", "Tel. (11) 98765-4321", "Tel. [telefone]"},
        {"fixo com DDD sem parênteses", "fone 15 3271-1234.", "fone [telefone]."},
        {"CNPJ com pontuação", "CNPJ 12.345.678/0001-90", "CNPJ [CNPJ]"},
        {"CNPJ sem pontuação", "CNPJ 12345678000190", "CNPJ [CNPJ]"},
        {"e-mail", "Enviar a joao.silva+cri@mail.com.br hoje", "Enviar a [e-mail] hoje"},
        {"número da matrícula, a palavra fica", "Matrícula nº 12.345 do 1º CRI", "Matrícula [nº] do 1º CRI"},
        {"prenotação e protocolo, sem caixa", "prenotação 187.452 e PROTOCOLO n. 2024/77",
         "prenotação [nº] e PROTOCOLO [nº]"},
        {"transcrição", "Transcrição nº 4.567", "Transcrição [nº]"},
        {"RG com órgão emissor", "rg 1.234.567 SSP/SP", "[RG]"},
        {"R.G. com número", "R.G. nº 12.345.678-X", "[RG]"},
        {"nome em maiúsculas com partículas", "Anuência de JOSÉ DA SILVA E MARIA SOUZA", "Anuência de [nome]"},
        {"nome acentuado com DOS", "ANTÔNIO DOS SANTOS assina", "[nome] assina"},
        // Left as they are.
        {"uma palavra em maiúsculas", "Apresentar o CCIR", "Apresentar o CCIR"},
        {"siglas unidas por e minúsculo", "CCIR e ITR quitados", "CCIR e ITR quitados"},
        {"nome que não está em maiúsculas", "Anuência de José da Silva", "Anuência de José da Silva"},
        {"endereço", "Rua das Flores, 123, Centro, CEP 18200-000", "Rua das Flores, 123, Centro, CEP 18200-000"},
        {"CNS do cartório", "CNS 12.345-6", "CNS 12.345-6"},
        {"CCIR com pontuação", "CCIR 950.068.010.030-5", "CCIR 950.068.010.030-5"},
        {"número do CAR", "recibo do car: MG-3106200-4F1B3A2C1D0E4F5A6B7C8D9E0F1A2B3C",
         "recibo do car: MG-3106200-4F1B3A2C1D0E4F5A6B7C8D9E0F1A2B3C"},
        {"datas", "Certidão de 05/03/2025 ou 2025-03-05", "Certidão de 05/03/2025 ou 2025-03-05"},
        // Taken too.
        {"frase inteira em maiúsculas", "conforme NOTA DEVOLUTIVA anterior", "conforme [nome] anterior"},
        {"siglas unidas por E maiúsculo", "apresentar CCIR E ITR", "apresentar [nome]"},
        {"sigla e UF do CAR lidas como nome", "CAR MG-3106200-4F1B3A2C", "[nome]-3106200-4F1B3A2C"},
        {"a palavra RG seguida de ponto", "Apresentar o RG.", "Apresentar o [RG]"},
        {"a regra do telefone come o fim de números longos", "CCIR 9500680100305", "CCIR 950[telefone]"},
        {"vazio", "", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(anonimizar(QString::fromUtf8(c.texto)), QString::fromUtf8(c.anonimo)) << c.protege;
}

// The names of the property's people are taken out however the office
// wrote them; names of one word, and other names, stay.
TEST(Anonimizar, nomesConhecidosDoImovelSaemDeQualquerJeito)
{
    const QStringList nomes{"Sebastião Pereira de Almeida", "Agropecuária Vale do Corumbá Ltda.", "Rio", " "};
    const struct
    {
        const char* protege;
        const char* texto;
        const char* anonimo;
    } casos[] = {
        {"como escrito", "Apresentar a anuência do confrontante Sebastião Pereira de Almeida com firma reconhecida.",
         "Apresentar a anuência do confrontante [nome] com firma reconhecida."},
        {"sem acentos e com dois espaços", "anuencia de sebastiao  pereira de almeida", "anuencia de [nome]"},
        {"em maiúsculas acentuadas", "SEBASTIÃO PEREIRA DE ALMEIDA assina", "[nome] assina"},
        {"empresa", "Contrato social da Agropecuária Vale do Corumbá Ltda. atualizado",
         "Contrato social da [nome]. atualizado"},
        {"parte de outra palavra não", "Sebastião Pereira de Almeidas", "Sebastião Pereira de Almeidas"},
        {"uma palavra só fica", "Rio Corumbá", "Rio Corumbá"},
        {"outro nome fica", "Anuência de José da Silva", "Anuência de José da Silva"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(anonimizar(QString::fromUtf8(c.texto), nomes), QString::fromUtf8(c.anonimo)) << c.protege;
}

Exigencia exigencia(C categoria, const QString& texto, bool resolvida = false)
{
    Exigencia e;
    e.categoria = categoria;
    e.texto = texto;
    e.resolvida = resolvida;
    return e;
}

NotaDevolutiva nota(const char* id, const char* cns, const char* comarca, const char* uf,
                    std::vector<Exigencia> exigencias)
{
    NotaDevolutiva n;
    n.id = id;
    n.cns = cns;
    n.comarca = QString::fromUtf8(comarca);
    n.uf = uf;
    n.exigencias = std::move(exigencias);
    return n;
}

struct Contagem
{
    C categoria;
    int vezes;
    const char* onde;
};

void conferir(const std::vector<ExigenciaRecorrente>& r, std::vector<Contagem> esperado, const char* caso)
{
    ASSERT_EQ(r.size(), esperado.size()) << caso;
    for (size_t i = 0; i < r.size(); ++i) {
        EXPECT_EQ(r[i].categoria, esperado[i].categoria) << caso << " #" << i;
        EXPECT_EQ(r[i].vezes, esperado[i].vezes) << caso << " #" << i;
        EXPECT_EQ(r[i].onde, QString::fromUtf8(esperado[i].onde)) << caso << " #" << i;
    }
}

// Notes of São José (SC), CNS 123456, and of its neighbours.
std::vector<NotaDevolutiva> notasDaRegiao()
{
    return {
        nota("a", "123456", "Outra", "RS", {exigencia(C::DocumentoFaltando, "RG")}),
        nota("b", "12.345-6", "", "", {exigencia(C::DocumentoFaltando, "CPF", true)}),
        nota("c", "999", "SAO JOSE", "sc", {exigencia(C::DocumentoFaltando, "x"), exigencia(C::DivergenciaArea, "y")}),
        nota("d", "", "Florianópolis", "SC",
             {exigencia(C::DocumentoFaltando, "x"), exigencia(C::DivergenciaArea, "y"),
              exigencia(C::CertidoesImovel, "z")}),
        nota("e", "", "São José", "PR", {exigencia(C::Retificacao, "outra UF")}),
        nota("f", "", "São José", "", {exigencia(C::Anuencia, "sem UF")}),
        nota("g", "", "", "", {exigencia(C::Outra, "nada")}),
    };
}

TEST(ExigenciasRecorrentes, nivelDaNotaMaisProxima)
{
    const std::vector<NotaDevolutiva> notas = notasDaRegiao();
    conferir(
        exigenciasRecorrentes(notas, "123.456", "São José", "SC"),
        {{C::DocumentoFaltando, 4, "cartório"}, {C::DivergenciaArea, 2, "comarca"}, {C::CertidoesImovel, 1, "estado"}},
        "CNS com e sem pontuação, comarca com UF, só a UF; outra UF da mesma comarca fica fora");
    conferir(exigenciasRecorrentes(notas, "", "Sao José", ""), {{C::Anuencia, 1, "comarca"}},
             "comarca com as duas UFs vazias");
    conferir(
        exigenciasRecorrentes(notas, "", "", "sc"),
        {{C::DocumentoFaltando, 2, "estado"}, {C::DivergenciaArea, 2, "estado"}, {C::CertidoesImovel, 1, "estado"}},
        "só a UF");
    conferir(exigenciasRecorrentes(notas, "CNS", "", ""), {}, "CNS sem dígitos não casa com notas sem CNS");
    conferir(exigenciasRecorrentes(notas, "", "", ""), {}, "sem nada para comparar");
    conferir(exigenciasRecorrentes({}, "123456", "São José", "SC"), {}, "sem notas");
}

TEST(ExigenciasRecorrentes, maisFrequentesPrimeiroEmpateNaOrdemDaCategoria)
{
    const std::vector<NotaDevolutiva> notas = {
        nota("a", "1", "", "", {exigencia(C::CertidoesImovel, "a"), exigencia(C::CorrecaoPeca, "b")}),
        nota("b", "1", "", "",
             {exigencia(C::DocumentoFaltando, "c"), exigencia(C::CorrecaoPeca, "d"), exigencia(C::Outra, "e")}),
        nota("c", "1", "", "",
             {exigencia(C::CertidoesImovel, "f"), exigencia(C::DocumentoFaltando, "g"),
              exigencia(C::CorrecaoPeca, "h")}),
    };
    conferir(exigenciasRecorrentes(notas, "1", "", ""),
             {{C::CorrecaoPeca, 3, "cartório"},
              {C::DocumentoFaltando, 2, "cartório"},
              {C::CertidoesImovel, 2, "cartório"},
              {C::Outra, 1, "cartório"}},
             "ordem");
}

TEST(ExigenciasRecorrentes, exemplosAnonimosCortadosEDistintos)
{
    const QString longo =
        QString(150, QLatin1Char('a')) + QStringLiteral(" JOSÉ SILVA ") + QString(40, QLatin1Char('b'));
    const std::vector<NotaDevolutiva> notas = {
        nota("a", "1", "", "",
             {exigencia(C::DocumentoFaltando, "CPF 111.111.111-11"),
              exigencia(C::DocumentoFaltando, "CPF 222.222.222-22"), exigencia(C::DocumentoFaltando, "CPF 33333333333"),
              exigencia(C::DocumentoFaltando, "CPF [CPF]")}),
        nota("b", "1", "", "",
             {exigencia(C::Anuencia, "um"), exigencia(C::Anuencia, "dois"), exigencia(C::Anuencia, "um"),
              exigencia(C::Anuencia, "três"), exigencia(C::Anuencia, "quatro")}),
        nota("c", "1", "", "", {exigencia(C::Retificacao, longo), exigencia(C::Retificacao, longo + "c")}),
    };
    const std::vector<ExigenciaRecorrente> r = exigenciasRecorrentes(notas, "1", "", "");
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[1].categoria, C::DocumentoFaltando);
    EXPECT_EQ(r[1].vezes, 4);
    EXPECT_EQ(r[1].exemplos, QStringList{"CPF [CPF]"});
    EXPECT_EQ(r[0].categoria, C::Anuencia);
    EXPECT_EQ(r[0].vezes, 5);
    EXPECT_EQ(r[0].exemplos, (QStringList{"um", "dois", "três"}));
    // Anonymised first (the name becomes "[nome]"), then cut: two texts
    // that differ only past 160 characters are one example.
    EXPECT_EQ(r[2].exemplos, QStringList{(QString(150, QLatin1Char('a')) + QStringLiteral(" [nome] bb"))});
    EXPECT_EQ(r[2].exemplos[0].size(), 160);
}

TEST(ResumoRecorrentes, linhaDoBanner)
{
    const QString cem = QString(100, QLatin1Char('x'));
    const QString setenta = QString(70, QLatin1Char('y'));
    const std::vector<NotaDevolutiva> notas = {
        nota("a", "1", "Tatuí", "SP",
             {exigencia(C::DocumentoFaltando, "  Apresentar   a planta.;. "), exigencia(C::DocumentoFaltando, "outro"),
              exigencia(C::CertidoesImovel, cem)}),
        nota("b", "2", "Tatuí", "SP", {exigencia(C::Anuencia, setenta + "...;")}),
        nota("c", "3", "Sorocaba", "SP", {exigencia(C::Retificacao, setenta + "z")}),
        nota("d", "4", "Itu", "SP", {exigencia(C::Outra, "")}),
    };
    NotaDevolutiva nova = nota("", "1", "Tatuí", "SP", {});
    const QString esperado =
        QStringLiteral("Documento faltando (2×): \"Apresentar a planta\" · Anuência ou assinatura (1×, na comarca): \"")
        + setenta + QStringLiteral("\" · CCIR, ITR e certidões (1×): \"") + QString(69, QLatin1Char('x'))
        + QStringLiteral("…\" · Retificação (1×, no estado): \"") + QString(69, QLatin1Char('y'))
        + QStringLiteral("…\" · Outra (1×, no estado)");
    EXPECT_EQ(resumoRecorrentes(notas, nova, 10), esperado);
    EXPECT_EQ(resumoRecorrentes(notas, nova, 4), esperado.section(QStringLiteral(" · "), 0, 3));
    EXPECT_EQ(resumoRecorrentes(notas, nova, 2), esperado.section(QStringLiteral(" · "), 0, 1));
    EXPECT_EQ(resumoRecorrentes(notas, nova, 1), "Documento faltando (2×): \"Apresentar a planta\"");
    EXPECT_EQ(resumoRecorrentes(notas, nova, 0), "Documento faltando (2×): \"Apresentar a planta\"");
    EXPECT_EQ(resumoRecorrentes(notas, nova, -3), "Documento faltando (2×): \"Apresentar a planta\"");
}

TEST(ResumoRecorrentes, aPropriaNotaNuncaConta)
{
    const std::vector<NotaDevolutiva> notas = {
        nota("a", "1", "", "", {exigencia(C::Anuencia, "Anuência")}),
        nota("b", "1", "", "", {exigencia(C::DocumentoFaltando, "RG"), exigencia(C::DocumentoFaltando, "CPF")}),
        nota("", "1", "", "", {exigencia(C::CertidoesImovel, "CCIR")}),
    };
    EXPECT_EQ(resumoRecorrentes(notas, notas[1], 4), "Anuência ou assinatura (1×): \"Anuência\" · CCIR, ITR e "
                                                     "certidões (1×): \"CCIR\"");
    // Unsaved: every stored note is another one, even one without an id.
    NotaDevolutiva nova = notas[1];
    nova.id.clear();
    EXPECT_EQ(resumoRecorrentes(notas, nova, 4), "Documento faltando (2×): \"RG\" · Anuência ou assinatura (1×): "
                                                 "\"Anuência\" · CCIR, ITR e certidões (1×): \"CCIR\"");
    EXPECT_EQ(resumoRecorrentes({notas[0]}, notas[0], 4), "");
    EXPECT_EQ(resumoRecorrentes(notas, nota("x", "", "", "", {}), 4), "");
}

TEST(ResumoRecorrentes, exemploComPorCentoComoEscrito)
{
    const std::vector<NotaDevolutiva> notas = {nota("a", "1", "", "", {exigencia(C::Outra, "Juros de 2%1 e %2")})};
    EXPECT_EQ(resumoRecorrentes(notas, nota("b", "1", "", "", {}), 4), "Outra (1×): \"Juros de 2%1 e %2\"");
}

} // namespace
