/*
 * Checks the functions that judge what a person types into a form. Each refusal takes the field's
 * label and the text and returns an empty string to accept, or a message that starts with the
 * label to refuse. One large table tries accepted and refused texts field by field, and the later
 * tests pin exact messages, the printed form of a registration and the parsing of dates. Today's
 * date is passed in as an argument, so the results do not depend on the day the tests run.
 */
#include "records/ValoresDigitados.h"

#include <gtest/gtest.h>

#include "ApoioRegistrosDoCrea.h"

#include <functional>

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

struct CasoDigitado
{
    const char* oQue;
    // std::function lets the table hold plain functions next to the date lambda, as long as they
    // can be called with a label and a text.
    std::function<QString(const QString&, const QString&)> conferir;
    const char* valor;
    bool aceito;
};

// The limit is inclusive: 16/12/2026 is accepted as today and 17/12/2026 is refused.
const QDate kHoje(2026, 12, 16);

TEST(ValoresDigitados, cadaCampoRecusaOQueNinguemQuisDizerENomeiaOCampo)
{
    // recusaDaData needs today's date as a third argument. The lambda fixes it, so the date check
    // fits the two-argument shape of the table.
    const auto data = [](const QString& rotulo, const QString& valor) { return recusaDaData(rotulo, valor, kHoje); };
    // The accepted and refused numbers differ in a single digit, so the check digits have to be
    // computed. For 418.237.650 the weighted sum is 219, which leaves 10 modulo 11 and gives 11 -
    // 10 = 1; the second sum is 257, which leaves 4 and gives 7, hence 17 passes and 18 does not.
    // Blank text passes for CPF and e-mail but not for a name. Eleven digits are refused for CREA
    // yet accepted after CFT or CFTA, so the council's letters decide which length is valid.
    const CasoDigitado casos[] = {
        {"CPF certo, com ou sem pontos", recusaDoCpf, "418.237.650-17", true},
        {"CPF de dígito errado", recusaDoCpf, "418.237.650-18", false},
        {"CPF curto", recusaDoCpf, "123", false},
        {"CPF com letra", recusaDoCpf, "418.237.650-1a", false},
        {"CPF vazio passa: o formulário diz se é obrigatório", recusaDoCpf, "  ", true},
        {"CNPJ certo", recusaDoCpfOuCnpj, "11.222.333/0001-81", true},
        {"CNPJ de dígito errado", recusaDoCpfOuCnpj, "11.222.333/0001-82", false},
        {"CPF no campo de CPF ou CNPJ", recusaDoCpfOuCnpj, "41823765017", true},
        {"CPF de dígito errado no campo de CPF ou CNPJ", recusaDoCpfOuCnpj, "418.237.650-18", false},
        {"data que existe", data, "29/02/1960", true},
        {"31 de fevereiro", data, "31/02/1960", false},
        {"data sem ano", data, "12/05", false},
        {"hoje", data, "16/12/2026", true},
        {"amanhã: ninguém nasceu nem tirou certidão no futuro", data, "17/12/2026", false},
        {"o ano trocado de 1990 por 2090", data, "03/02/2090", false},
        {"UF por sigla, em minúsculas", recusaDaUf, "go", true},
        {"UF por nome", recusaDaUf, "Goiás", true},
        {"UF que não existe", recusaDaUf, "ZZ", false},
        {"CNS de seis dígitos", recusaDoCns, "025477", true},
        {"CNS escrito com ponto e hífen", recusaDoCns, "02.547-7", true},
        {"CNS com letra", recusaDoCns, "02x547", false},
        {"CNS de cinco dígitos", recusaDoCns, "02547", false},
        {"número de matrícula agrupado", recusaDoNumero, "12.345", true},
        {"prenotação com o ano, como o cartório escreve", recusaDoNumero, "2024/77", true},
        {"número com letra no meio", recusaDoNumero, "12a34", false},
        {"número só de sinais", recusaDoNumero, "-", false},
        {"RG com X no fim", recusaDoRg, "12.345.678-X", true},
        {"RG sem algarismos", recusaDoRg, "abc", false},
        {"RG com o órgão emissor", recusaDoRg, "4.321.098 SSP/GO", true},
        {"RG com o órgão por hífen", recusaDoRg, "12.345.678-9 SSP-SP", true},
        {"RG de Minas", recusaDoRg, "MG-12.345.678", true},
        {"RG de letras com órgão", recusaDoRg, "abc SSP/GO", false},
        {"celular com DDD", recusaDoTelefone, "(62) 98765-4321", true},
        {"fixo com país", recusaDoTelefone, "+55 62 3201-4455", true},
        {"telefone sem DDD", recusaDoTelefone, "3201-4455", true},
        {"telefone de letras", recusaDoTelefone, "abcdef", false},
        {"telefone curto", recusaDoTelefone, "1234", false},
        {"nome", recusaDoNome, "Ana Souza", true},
        {"nome vazio", recusaDoNome, " ", false},
        {"nome sem letras", recusaDoNome, "123", false},
        {"credenciado", recusaDoCredenciado, " abcd ", true},
        {"credenciado de três", recusaDoCredenciado, "XY9", true},
        {"código de vértice no lugar do credenciado", recusaDoCredenciado, "ABCD-M-0001", false},
        {"credenciado curto", recusaDoCredenciado, "AB", false},
        {"credenciado com sinal", recusaDoCredenciado, "AB.C", false},
        {"e-mail", recusaDoEmail, "contato@serra.com.br", true},
        {"e-mail com ponto no nome", recusaDoEmail, " ana.souza@geo.eng.br ", true},
        {"e-mail sem arroba", recusaDoEmail, "abc", false},
        {"e-mail sem domínio", recusaDoEmail, "ana@", false},
        {"e-mail de domínio sem ponto", recusaDoEmail, "ana@serra", false},
        {"e-mail com duas arrobas", recusaDoEmail, "ana@@serra.com", false},
        {"e-mail com espaço", recusaDoEmail, "ana souza@serra.com", false},
        {"e-mail de domínio com ponto no fim", recusaDoEmail, "ana@serra.", false},
        {"e-mail vazio passa", recusaDoEmail, "  ", true},
        {"CREA nacional", recusaDoCrea, "1412345678", true},
        {"CREA do estado com visto", recusaDoCrea, "12.345/D-GO", true},
        {"CREA com o conselho", recusaDoCrea, "CREA-GO 12345/D", true},
        {"CREA com a UF antes", recusaDoCrea, "sc-123456/d", true},
        {"CREA nacional com a UF", recusaDoCrea, "GO-1012345678", true},
        {"CREA de letras", recusaDoCrea, "abc", false},
        {"CREA curto", recusaDoCrea, "123", false},
        {"CREA de onze algarismos", recusaDoCrea, "14123456789", false},
        {"CREA de UF que não existe", recusaDoCrea, "ZZ-12345/D", false},
        {"CREA com letra no número", recusaDoCrea, "12a45/D-GO", false},
        {"CREA só com o conselho e o estado", recusaDoCrea, "CREA-GO", false},
        {"CAU de arquiteto", recusaDoCrea, "CAU A12345-6", true},
        {"registro nacional de técnico de onze algarismos", recusaDoCrea, "CFT 12345678901", true},
        {"técnico agrícola de onze algarismos", recusaDoCrea, "CFTA 12345678901", true},
        {"CREA de onze algarismos com o conselho", recusaDoCrea, "CREA 14123456789", false},
        {"técnico de doze algarismos", recusaDoCrea, "CFT 123456789012", false},
        {"CAU só com o conselho e o estado", recusaDoCrea, "CAU/SP", false},
    };
    for (const CasoDigitado& c : casos) {
        const QString r = c.conferir(QStringLiteral("Campo X"), QString::fromUtf8(c.valor));
        // An empty result has to agree with the row in both directions, so a wrongly refused text
        // fails just as a wrongly accepted one does. The message is printed to show the reason
        // given.
        EXPECT_EQ(r.isEmpty(), c.aceito) << c.oQue << ": " << r.toStdString();
        if (!c.aceito) {
            // A form may show several refusals together, so the label must come first for the
            // reader to know which field to correct.
            EXPECT_TRUE(r.startsWith(QStringLiteral("Campo X: "))) << c.oQue << ": " << r.toStdString();
        }
    }
}

// A registration is the engineer's own text: every form they write it in
// passes as typed and prints once; only a text without a number is refused,
// naming the field.
TEST(ValoresDigitados, registroDoCreaComoOEngenheiroEscreveSaiUmaVez)
{
    // Both functions run on the same typed text, so a form that is accepted but printed wrongly,
    // or printed well but refused, fails here.
    for (const RegistroDoCrea& r : kRegistrosDoCrea) {
        const QString digitado = QString::fromUtf8(r.digitado);
        EXPECT_EQ(recusaDoCrea(QStringLiteral("CREA"), digitado), QString()) << r.digitado;
        EXPECT_EQ(creaImpresso(digitado), QString::fromUtf8(r.impresso)) << r.digitado;
    }
    // An empty registration prints as nothing, without a lone "CREA" in front. Text that already
    // begins with its council, even joined to the number as in "CREA12345", gets no second prefix,
    // and CFT keeps its own name.
    EXPECT_EQ(creaImpresso(QString()), QString());
    EXPECT_EQ(creaImpresso(QStringLiteral("CREA12345")), QStringLiteral("CREA12345"));
    EXPECT_EQ(creaImpresso(QStringLiteral("CFT 12345678901")), QStringLiteral("CFT 12345678901"));
    // Letters that only begin like a council, joined to no state, name none.
    EXPECT_EQ(creaImpresso(QStringLiteral("Cauby 12345")), QStringLiteral("CREA Cauby 12345"));
    // The two refusals have different causes. The first text holds no number at all, so the
    // message shows how to write one; the second has a number but a state that does not exist, so
    // the message quotes the "ZZ" that has to be corrected.
    EXPECT_EQ(recusaDoCrea(QStringLiteral("CREA"), QStringLiteral("engenheira agrimensora")),
              QStringLiteral("CREA: escreva o número do registro, como 1412345678 ou 12.345/D-GO."));
    EXPECT_EQ(recusaDoCrea(QStringLiteral("CREA"), QStringLiteral("ZZ-12345/D")),
              QStringLiteral("CREA: \"ZZ\" não é a sigla de um estado."));
}

// A future date is refused with what was typed and today's date, so the
// engineer sees the year slipped; a date field's empty date passes.
TEST(ValoresDigitados, dataDepoisDeHojeRecusadaComOsDoisDias)
{
    EXPECT_EQ(recusaDaData(QStringLiteral("Nascimento"), QStringLiteral("03/02/2090"), kHoje),
              QStringLiteral("Nascimento: 03/02/2090 é depois de hoje (16/12/2026); confira o ano."));
    // This variant takes a QDate instead of text and has to word its message the same way, with
    // the date written as day, month and year.
    EXPECT_EQ(recusaDaDataFutura(QStringLiteral("Data"), QDate(2027, 1, 1), kHoje),
              QStringLiteral("Data: 01/01/2027 é depois de hoje (16/12/2026); confira o ano."));
    EXPECT_EQ(recusaDaDataFutura(QStringLiteral("Data"), kHoje, kHoje), QString());
    EXPECT_EQ(recusaDaDataFutura(QStringLiteral("Data"), QDate(), kHoje), QString());
}

TEST(ValoresDigitados, aDataDigitadaSoExisteQuandoPassa)
{
    // Outer spaces are dropped and one-digit days and months are accepted, with the day read
    // first: 7/1/1949 is 7 January. An impossible or empty date comes back as an invalid QDate, so
    // callers test isValid() before using it.
    EXPECT_EQ(dataDigitada(QStringLiteral(" 7/1/1949 ")), QDate(1949, 1, 7));
    EXPECT_FALSE(dataDigitada(QStringLiteral("31/02/1960")).isValid());
    EXPECT_FALSE(dataDigitada(QString()).isValid());
}

} // namespace ZELVAR_ARQUIVO
} // namespace
