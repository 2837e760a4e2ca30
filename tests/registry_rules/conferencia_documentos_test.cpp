/*
 * Pins the lines for the documents, the owners and the deed analysis. The first two groups are
 * called directly through linhasDoGrupo, with tables of JSON inputs and expected lines. The
 * analysis goes a longer way: a card is built, marked as read and saved with estadoDosCartoes,
 * then the complete check loads it again and the lines of that group are picked out. That path
 * covers the saved format as well as the rules.
 */
#include <gtest/gtest.h>

#include "ApoioConferencia.h"
#include "registry_rules/Conferencia.h"
#include "registry_rules/ConferenciaInterno.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

const QString kDocs = QStringLiteral("Documentos");
// Fixed reference date, so that the ages in the tables do not depend on the day of the run.
const QDate kHoje(2025, 6, 30);

// The validity is part of the line's text, so a row with another validity has to pass it here too.
ItemConferencia certidao(EstadoDaConferencia estado, const QString& detalhe, int validade = 30)
{
    return {kDocs,
            estado,
            QStringLiteral("Certidão da matrícula dentro do prazo (%1 dias)").arg(validade),
            detalhe,
            QStringLiteral("Documentos..."),
            kBanco};
}

ItemConferencia doChecklist(const char* texto, EstadoDaConferencia estado, const QString& detalhe)
{
    return {kDocs, estado, QString::fromUtf8(texto), detalhe, QStringLiteral("Checklist..."), kCheck};
}

struct CasoCertidao
{
    const char* caso;
    const char* dataCertidao;
    int validade;
    ItemConferencia linha;
};

TEST(ConferenciaDocumentos, idadeDaCertidaoDaMatricula)
{
    // The age is the reference date minus the certificate's date, and an age equal to the validity
    // still passes: 31 May to 30 June is 30 days and Ok, 30 May is 31 days and Falta, unless the
    // validity is 60. A later date gives a negative age, -2 for 2 July, and passes. Dates are read
    // in ISO layout; 31/05/2025 counts as not read.
    const CasoCertidao casos[] = {
        {"exactly the validity", "2025-05-31", 30,
         certidao(EstadoDaConferencia::Ok, "emitida em 31/05/2025 (30 dias)")},
        {"one day older", "2025-05-30", 30, certidao(EstadoDaConferencia::Falta, "emitida em 30/05/2025 (31 dias)")},
        {"dated after the reference date", "2025-07-02", 30,
         certidao(EstadoDaConferencia::Ok, "emitida em 02/07/2025 (-2 dias)")},
        {"the settings' validity", "2025-05-30", 60,
         certidao(EstadoDaConferencia::Ok, "emitida em 30/05/2025 (31 dias)", 60)},
        {"a date in another layout is no date", "31/05/2025", 30,
         certidao(EstadoDaConferencia::Falta, "matrícula não lida nem marcada no Checklist")},
    };
    for (const CasoCertidao& c : casos) {
        EntradaConferencia entrada;
        entrada.validadeDias = c.validade;
        Cartao cartao;
        cartao.dataCertidao = QString::fromUtf8(c.dataCertidao);
        // The certificate line comes first in the group. The empty checklist adds pending lines
        // after it, which are not looked at here.
        EXPECT_EQ(linhasDoGrupo(conferirDocumentos, entrada, cartao, kHoje).front(), c.linha) << c.caso;
    }
}

struct CasoChecklist
{
    const char* caso;
    const char* checklist;
    const char* ccir;
    std::vector<ItemConferencia> linhas;
};

TEST(ConferenciaDocumentos, documentosMarcadosNoChecklist)
{
    const QString semData = QStringLiteral("matrícula não lida nem marcada no Checklist");
    const QString pendente = QStringLiteral("pendente no Checklist");
    // State 1 means ready and state 2 takes CCIR, ITR and CAR out of the result; 0, 5 or a missing
    // entry is pending. The deed is different: in state 2 its line stays as Falta, and ticked
    // without a date it becomes Alerta, since its age cannot be judged. Entries are found in upper
    // case and with a suffix, as CCIR 2025 shows. The block's CCIR code is trimmed and added
    // whether ready or pending; an empty one adds nothing.
    const CasoChecklist casos[] = {
        {"nothing in the checklist",
         "[]",
         "",
         {certidao(EstadoDaConferencia::Falta, semData),
          doChecklist("CCIR do exercício atual", EstadoDaConferencia::Falta, pendente),
          doChecklist("ITR (últimos 5 exercícios) / CND", EstadoDaConferencia::Falta, pendente),
          doChecklist("Recibo do CAR", EstadoDaConferencia::Falta, pendente)}},
        {"all kept out of the check; the deed in state 2 still reported",
         R"([{"nome": "Matrícula", "estado": 2}, {"nome": "CCIR", "estado": 2}, {"nome": "ITR/CND", "estado": 2},
             {"nome": "CAR", "estado": 2}])",
         "950.041.123.456-7",
         {certidao(EstadoDaConferencia::Falta, semData)}},
        {"ready, with the block's CCIR code; a deed ticked without its date read",
         R"([{"nome": "MATRÍCULA", "estado": 1}, {"nome": "CCIR 2025", "estado": 1},
             {"nome": "ITR/CND", "estado": 1}, {"nome": "CAR", "estado": 1}])",
         " 950.041.123.456-7 ",
         {certidao(EstadoDaConferencia::Alerta, "marcada no Checklist, mas a data da certidão não foi lida (Zelvar +)"),
          doChecklist("CCIR do exercício atual", EstadoDaConferencia::Ok,
                      "pronto no Checklist · código 950.041.123.456-7"),
          doChecklist("ITR (últimos 5 exercícios) / CND", EstadoDaConferencia::Ok, "pronto no Checklist"),
          doChecklist("Recibo do CAR", EstadoDaConferencia::Ok, "pronto no Checklist")}},
        {"pending CCIR with its code; other states count as pending",
         R"([{"nome": "CCIR", "estado": 0}, {"nome": "ITR/CND", "estado": 5}, {"nome": "CAR", "estado": 2}])",
         "950.041",
         {certidao(EstadoDaConferencia::Falta, semData),
          doChecklist("CCIR do exercício atual", EstadoDaConferencia::Falta, "pendente no Checklist · código 950.041"),
          doChecklist("ITR (últimos 5 exercícios) / CND", EstadoDaConferencia::Falta, pendente)}},
    };
    for (const CasoChecklist& c : casos) {
        EntradaConferencia entrada;
        entrada.checklist = arrayJson(c.checklist);
        entrada.bloco.insert(QStringLiteral("ccir"), QString::fromUtf8(c.ccir));
        EXPECT_EQ(linhasDoGrupo(conferirDocumentos, entrada), c.linhas) << c.caso;
    }
}

// ---------------------------------------------------------------- owners

const QString kProps = QStringLiteral("Proprietários");

ItemConferencia deProps(EstadoDaConferencia estado, const QString& texto, const QString& detalhe)
{
    return {kProps, estado, texto, detalhe, QStringLiteral("Proprietários..."), kProp};
}

ItemConferencia cadastrados(int n)
{
    return deProps(EstadoDaConferencia::Ok, "Proprietários cadastrados",
                   QStringLiteral("%1 no Inserir Proprietários").arg(n));
}

ItemConferencia soma(EstadoDaConferencia estado, const QString& detalhe)
{
    return deProps(estado, "Soma da detenção = 100%", detalhe);
}

// Expected when no CPF is missing and none fails its check digits; it takes the place of either
// error line.
const ItemConferencia kCpfsOk = deProps(EstadoDaConferencia::Ok, "CPF de cada proprietário", "todos com dígito válido");

struct CasoProprietarios
{
    const char* caso;
    // Here the input rows as JSON text, not the expected lines as in the tables above.
    const char* linhas;
    std::vector<ItemConferencia> esperado;
};

// The CPF line reports one problem at a time: while any owner has no CPF, wrong check digits are
// not mentioned, so Bia's 111.444.777-36 stays hidden behind Ana. A spouse's CPF is checked too
// and listed under the spouse's name with its blanks kept, whereas the name in the missing list is
// trimmed. Numbers that do not have eleven digits are not judged, so 12345 and a CNPJ pass. A
// blank name or CPF in "titular" falls back to the row's own.
TEST(ConferenciaProprietarios, detencaoCpfERegime)
{
    // Shares may miss 100 by 0.005: 50 + 49.995 = 99.995 passes and prints 100,00%, while 50 +
    // 49.99 = 99.99 fails. This also absorbs the rounding of 33.33 + 33.33 + 33.34. The regime
    // line appears just when a married owner lacks one. Ana has hers in "titular"; Bia, married by
    // the holder's "CASADOS", has none; Caio's is blank; Davi's união estável does not count as
    // married. So Bia and Caio are listed.
    const CasoProprietarios casos[] = {
        {"no owners",
         "[]",
         {deProps(EstadoDaConferencia::Falta, "Proprietários cadastrados", "nenhum no Inserir Proprietários")}},
        {"shares 50 and 49.995 add up within the tolerance",
         R"([{"titular": {"nome": "Ana", "cpf": "111.444.777-35"}, "percentual": 50},
             {"titular": {"nome": "Bia", "cpf": "12345678909"}, "percentual": 49.995}])",
         {cadastrados(2), soma(EstadoDaConferencia::Ok, "100,00%"), kCpfsOk}},
        {"shares 50 and 49.99 do not",
         R"([{"titular": {"nome": "Ana", "cpf": "111.444.777-35"}, "percentual": 50},
             {"titular": {"nome": "Bia", "cpf": "123.456.789-09"}, "percentual": 49.99}])",
         {cadastrados(2), soma(EstadoDaConferencia::Falta, "99,99%"), kCpfsOk}},
        {"three shares that binary doubles cannot hold exactly",
         R"([{"nome": "Ana", "cpf": "111.444.777-35", "percentual": 33.33},
             {"nome": "Bia", "cpf": "111.444.777-35", "percentual": 33.33},
             {"nome": "Caio", "cpf": "111.444.777-35", "percentual": 33.34}])",
         {cadastrados(3), soma(EstadoDaConferencia::Ok, "100,00%"), kCpfsOk}},
        {"a share written as text counts nothing",
         R"([{"nome": "Ana", "cpf": "111.444.777-35", "percentual": "100"}])",
         {cadastrados(1), soma(EstadoDaConferencia::Falta, "0,00%"), kCpfsOk}},
        {"a missing CPF hides a wrong one",
         R"([{"titular": {"nome": " Ana "}, "percentual": 50},
             {"titular": {"nome": "Bia", "cpf": "111.444.777-36"}, "percentual": 50}])",
         {cadastrados(2), soma(EstadoDaConferencia::Ok, "100,00%"),
          deProps(EstadoDaConferencia::Falta, "CPF de cada proprietário", "sem CPF: Ana")}},
        {"wrong check digits, the spouse's under the spouse's name as stored",
         R"([{"titular": {"nome": "Bia", "cpf": "111.444.777-36"}, "percentual": 50,
              "conjuge": {"nome": " Caio ", "cpf": "123.456.789-00"}},
             {"titular": {"nome": "Davi", "cpf": "123.456.789-09"}, "percentual": 50,
              "conjuge": {"nome": "Eva", "cpf": "123.456.789-09"}}])",
         {cadastrados(2), soma(EstadoDaConferencia::Ok, "100,00%"),
          deProps(EstadoDaConferencia::Falta, "CPF com dígito verificador válido",
                  "Bia (111.444.777-36),  Caio  (123.456.789-00)")}},
        {"only eleven digits are judged: five digits and a CNPJ pass",
         R"([{"nome": "Ana", "cpf": "12345", "percentual": 50},
             {"nome": "Agro Ltda", "cpf": "34.567.890/0001-30", "percentual": 50}])",
         {cadastrados(2), soma(EstadoDaConferencia::Ok, "100,00%"), kCpfsOk}},
        {"the row's own name and CPF when the holder has none",
         R"([{"titular": {"nome": "", "cpf": " "}, "nome": "Fábio", "cpf": "111.444.777-36", "percentual": 100}])",
         {cadastrados(1), soma(EstadoDaConferencia::Ok, "100,00%"),
          deProps(EstadoDaConferencia::Falta, "CPF com dígito verificador válido", "Fábio (111.444.777-36)")}},
        {"married owners: a regime anywhere is enough",
         R"([{"titular": {"nome": "Ana", "cpf": "111.444.777-35", "regimeBens": "comunhão parcial"},
              "estadoCivil": "Casado", "percentual": 25},
             {"titular": {"nome": "Bia", "cpf": "111.444.777-35", "estadoCivil": "CASADOS"}, "percentual": 25},
             {"titular": {"nome": "Caio", "cpf": "111.444.777-35"}, "estadoCivil": "casada", "regimeBens": " ",
              "percentual": 25},
             {"titular": {"nome": "Davi", "cpf": "111.444.777-35"}, "estadoCivil": "união estável",
              "percentual": 25}])",
         {cadastrados(4), soma(EstadoDaConferencia::Ok, "100,00%"), kCpfsOk,
          deProps(EstadoDaConferencia::Falta, "Regime de bens de quem é casado", "falta: Bia, Caio")}},
        {"rows that are not objects are owners without anything",
         R"([7, {"nome": "Ana", "cpf": "111.444.777-35", "percentual": 100}])",
         {cadastrados(2), soma(EstadoDaConferencia::Ok, "100,00%"),
          deProps(EstadoDaConferencia::Falta, "CPF de cada proprietário", "sem CPF: ")}},
        {"a name holding %1 comes out as written",
         R"([{"titular": {"nome": "%1 Souza %2", "cpf": "111.444.777-36"}, "percentual": 100}])",
         {cadastrados(1), soma(EstadoDaConferencia::Ok, "100,00%"),
          deProps(EstadoDaConferencia::Falta, "CPF com dígito verificador válido", "%1 Souza %2 (111.444.777-36)")}},
    };
    for (const CasoProprietarios& c : casos) {
        EntradaConferencia entrada;
        entrada.proprietarios = arrayJson(c.linhas);
        EXPECT_EQ(linhasDoGrupo(conferirProprietarios, entrada), c.esperado) << c.caso;
    }
}

} // namespace

// ------------------------------------------------------- deed analysis

namespace {

const QString kAnalise = QStringLiteral("Análise da matrícula");

// The detail is empty by default because a finding from the analysis carries its whole message in
// the text field.
ItemConferencia daAnalise(EstadoDaConferencia estado, const QString& texto, const QString& detalhe = QString())
{
    return {kAnalise, estado, texto, detalhe, QStringLiteral("Proprietários..."), kProp};
}

// The wizard's block "zelvarMais" after it read the deed: the owners card
// of those rows with its deed slot read, that analysis and that certificate
// date, saved the way the wizard saves it.
QJsonObject maisComMatriculaLida(const QJsonArray& linhas, const char* analise, const QString& dataCertidao)
{
    Cartao cartao = cartaoDosProprietarios(linhas);
    for (Vaga& vaga : cartao.vagas) {
        // The deed's slot is the one that belongs to no owner, with titular below zero. Marking it
        // as read is what separates a deed with nothing to report from one that was not read. The
        // loop variable has to be a reference, or the mark would go to a copy.
        if (vaga.titular < 0)
            registrarLeitura(vaga, QStringLiteral("0123456789abcdef"), {});
    }
    cartao.analise = arrayJson(analise);
    cartao.dataCertidao = dataCertidao;
    // The key must be the one the check looks under; a card saved under another name reads as no
    // deed.
    return QJsonObject{{"proprietarios", estadoDosCartoes({cartao})}};
}

std::vector<ItemConferencia> analiseDoCheck(const QJsonObject& mais)
{
    EntradaConferencia entrada;
    entrada.hoje = kHoje;
    entrada.mais = mais;
    return doGrupo(conferirAntesDoProtocolo(entrada), kAnalise);
}

TEST(ConferenciaAnaliseDaMatricula, linhasDaAnaliseDoAssistente)
{
    // Without a saved card the group has one Info line, so the user learns that the comparison was
    // not made.
    EXPECT_EQ(analiseDoCheck(QJsonObject()),
              (std::vector<ItemConferencia>{daAnalise(EstadoDaConferencia::Info, "Matrícula lida pelo Zelvar +",
                                                      "não lida — sem a conferência matrícula × documentos")}));

    // The certificate's 45 days give an analysis item of its own: left out,
    // as is a reading's item that begins the same way.
    const char* analise = R"([{"nivel": "ok", "texto": "Área da matrícula confere"},
                              {"nivel": "alerta", "texto": "Hipoteca em favor de %1 Banco"},
                              {"nivel": "ok", "texto": "Proprietários da matrícula conferem"},
                              {"nivel": "info", "texto": "Reserva legal averbada"},
                              {"nivel": "ok", "texto": "Certidão emitida pelo 1º CRI"},
                              {"nivel": "usufruto", "texto": "Usufruto vitalício"}])";
    // Of the six items, the two "ok" ones about area and owners are merged into one closing line
    // with their count, 2. The "ok" item that starts with Certidão is dropped and not counted. The
    // others keep their order, and the unknown level "usufruto" becomes Info, so a finding is not
    // lost. The %1 in the mortgage text has to survive unchanged.
    EXPECT_EQ(analiseDoCheck(maisComMatriculaLida(QJsonArray(), analise, "2025-05-16")),
              (std::vector<ItemConferencia>{
                  daAnalise(EstadoDaConferencia::Alerta, "Hipoteca em favor de %1 Banco"),
                  daAnalise(EstadoDaConferencia::Info, "Reserva legal averbada"),
                  daAnalise(EstadoDaConferencia::Info, "Usufruto vitalício"),
                  daAnalise(EstadoDaConferencia::Ok, "Matrícula × documentos × GEO", "2 conferência(s) batem")}));

    // One agreeing item gives a count of 1; the certificate, 10 days old here, neither adds a line
    // nor raises the count.
    EXPECT_EQ(analiseDoCheck(
                  maisComMatriculaLida(QJsonArray(), R"([{"nivel": "ok", "texto": "Área confere"}])", "2025-06-20")),
              (std::vector<ItemConferencia>{
                  daAnalise(EstadoDaConferencia::Ok, "Matrícula × documentos × GEO", "1 conferência(s) batem")}));

    // A deed that was read but gave no items and no date yields no line: neither the "não lida"
    // notice nor a summary with a count of zero.
    EXPECT_TRUE(analiseDoCheck(maisComMatriculaLida(QJsonArray(), "[]", QString())).empty());
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
