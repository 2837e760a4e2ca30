/*
 * Runs the complete check through conferirAntesDoProtocolo and pins how its groups work together.
 * The owners card saved under "mais" has to reach the document, area and text groups, and an
 * unusable card has to read as no deed at all. An empty input fixes the order of the groups, and
 * an input full of wrong JSON types has to give lines as well. Ages are counted from entrada.hoje,
 * so the tests set it before the call, except the one about the current date.
 */
#include <gtest/gtest.h>

#include "ApoioConferencia.h"
#include "registry_rules/Conferencia.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// The first line of the check: the deed certificate's age.
QString detalheDaCertidao(const std::vector<ItemConferencia>& itens)
{
    // Calling front() on an empty vector is undefined; the empty string makes the comparison fail
    // instead.
    return itens.empty() ? QString() : itens.front().detalhe;
}

TEST(ConferenciaCompleta, cartaoDosProprietariosComOQueOAssistenteLeu)
{
    EntradaConferencia entrada;
    entrada.hoje = QDate(2025, 6, 30);
    entrada.bloco = objetoJson(R"({"imovel": "Sítio Pé de Serra", "matricula": "55", "municipioComarca": "Itu/SP",
                                   "areaTotal": "10,1 ha"})");
    entrada.proprietarios = arrayJson(R"([{"titular": {"nome": "Ana", "cpf": "111.444.777-35"}, "percentual": 100}])");
    // The card differs from the block on purpose of the comparison: 10 ha against 10,1 ha gives
    // (10.1 - 10) / 10 = +1,00%, and 56 against 55 gives a mismatch line. From 20 to 30 June the
    // certificate is 10 days old.
    entrada.mais = objetoJson(R"({"proprietarios": {"prop": {"dataCertidao": "2025-06-20", "areaMatricula": "10 ha",
                                  "denominacao": "Sitio Pe de Serra", "matricula": "56", "municipio": "Itu"}}})");
    const std::vector<ItemConferencia> itens = conferirAntesDoProtocolo(entrada);
    EXPECT_EQ(detalheDaCertidao(itens), QStringLiteral("emitida em 20/06/2025 (10 dias)"));
    const std::vector<ItemConferencia> area = doGrupo(itens, QStringLiteral("Área e perímetro"));
    ASSERT_EQ(area.size(), 1u);
    EXPECT_EQ(area[0].detalhe,
              QStringLiteral("10,0000 ha × 10,1000 ha = +1,00% — explicar no requerimento (retificação "
                             "com anuência dos confrontantes)"));
    const std::vector<ItemConferencia> textos = doGrupo(itens, QStringLiteral("Textos das peças"));
    // Two lines, for the property name and the deed number. The name passes without its accents
    // and is shown as the block writes it; Itu/SP against Itu brings no third line.
    ASSERT_EQ(textos.size(), 2u);
    EXPECT_EQ(textos[0].detalhe, QStringLiteral("Sítio Pé de Serra"));
    EXPECT_EQ(textos[1].detalhe, QStringLiteral("bloco 55 × matrícula lida 56"));
}

TEST(ConferenciaCompleta, estadoSalvoIlegivelDeixaOCartaoSemLeitura)
{
    EntradaConferencia entrada;
    entrada.hoje = QDate(2025, 6, 30);
    // An array where the cards belong, a number where the card belongs, and a good card under
    // another key. The last holds a readable date, yet it is not used, because the deed's card is
    // looked up under "proprietarios".
    for (const char* mais : {R"({"proprietarios": []})", R"({"proprietarios": {"prop": 3}})",
                             R"({"confrontantes": {"prop": {"dataCertidao": "2025-06-20"}}})"}) {
        entrada.mais = objetoJson(mais);
        EXPECT_EQ(detalheDaCertidao(conferirAntesDoProtocolo(entrada)),
                  QStringLiteral("matrícula não lida nem marcada no Checklist"))
            << mais;
    }
}

TEST(ConferenciaCompleta, dataInvalidaEHoje)
{
    // With hoje left unset, the age has to be counted from the current date, so the certificate
    // dated ten days back shows 10 days.
    EntradaConferencia entrada;
    const QDate dezDiasAtras = QDate::currentDate().addDays(-10);
    entrada.mais = QJsonObject{
        {"proprietarios", QJsonObject{{"prop", QJsonObject{{"dataCertidao", dezDiasAtras.toString(Qt::ISODate)}}}}}};
    EXPECT_EQ(detalheDaCertidao(conferirAntesDoProtocolo(entrada)),
              QStringLiteral("emitida em %1 (10 dias)").arg(dezDiasAtras.toString(QStringLiteral("dd/MM/yyyy"))));
}

TEST(ConferenciaCompleta, entradaVaziaDaUmaLinhaPorPontoEmFalta)
{
    EntradaConferencia entrada;
    entrada.hoje = QDate(2025, 6, 30);
    const QString pendente = QStringLiteral("pendente no Checklist");
    // The full list in its fixed order, from documents to the texts of the pieces. The missing
    // area has a line in its own group and is therefore not named again in the last line, which
    // lists property, deed and municipality.
    const std::vector<ItemConferencia> esperado{
        {"Documentos", EstadoDaConferencia::Falta, "Certidão da matrícula dentro do prazo (30 dias)",
         "matrícula não lida nem marcada no Checklist", "Documentos...", kBanco},
        {"Documentos", EstadoDaConferencia::Falta, "CCIR do exercício atual", pendente, "Checklist...", kCheck},
        {"Documentos", EstadoDaConferencia::Falta, "ITR (últimos 5 exercícios) / CND", pendente, "Checklist...",
         kCheck},
        {"Documentos", EstadoDaConferencia::Falta, "Recibo do CAR", pendente, "Checklist...", kCheck},
        {"Proprietários", EstadoDaConferencia::Falta, "Proprietários cadastrados", "nenhum no Inserir Proprietários",
         "Proprietários...", kProp},
        {"Análise da matrícula", EstadoDaConferencia::Info, "Matrícula lida pelo Zelvar +",
         "não lida — sem a conferência matrícula × documentos", "Proprietários...", kProp},
        {"Área e perímetro", EstadoDaConferencia::Falta, "Área no Bloco de Identificação", "vazia", "Bloco...", kBloco},
        {"Confrontantes", EstadoDaConferencia::Falta, "Confrontantes cadastrados",
         "nenhum trecho no Inserir Confrontantes", "Confrontantes...", kConf},
        {"Confrontantes", EstadoDaConferencia::Falta, "Cartas de anuência assinadas", "pendentes no Checklist",
         "Cartas...", kAnu},
        {"Planilha SIGEF", EstadoDaConferencia::Alerta, "Vértices com código SIGEF",
         "nenhum ponto com código (XXXX-M-123) — rode a Pontuação Automática", "Controle de Pontuação...", kCtrl},
        {"Planilha SIGEF", EstadoDaConferencia::Info, "Sobreposição com SIGEF e SNCI",
         "confira as bases em volta do imóvel antes de enviar", "Importar Bases...", kBases},
        {"Textos das peças", EstadoDaConferencia::Falta, "Bloco de Identificação completo",
         "falta: imóvel, matrícula, município/comarca", "Bloco...", kBloco},
    };
    EXPECT_EQ(conferirAntesDoProtocolo(entrada), esperado);
}

// Values of the wrong JSON type read as empty: lines as for missing data.
TEST(ConferenciaCompleta, tiposErradosNaoDerrubam)
{
    EntradaConferencia entrada;
    entrada.hoje = QDate(2025, 6, 30);
    entrada.bloco = objetoJson(R"({"imovel": 1, "matricula": [], "municipioComarca": {}, "cns": null,
                                   "estado": true, "ccir": 5, "areaTotal": false})");
    // Four rows, none with a usable holder, and still four owners. The share "50" is text and adds
    // nothing, so the sum is 0,00%, and four empty names joined by commas give ", , , " below.
    entrada.proprietarios = arrayJson(R"([null, [], "Ana", {"titular": "Ana", "conjuge": 3, "percentual": "50"}])");
    // Two segments without name or number. The codes are absent and de and ate are no numbers, so
    // both labels are bare dashes. Neither divisaTipo "2" as text nor imovelTipo 2.5 counts as
    // type 2, so the deed number is still asked for.
    entrada.confrontantes = arrayJson(R"([null, {"de": [1], "ate": {"x": 1}, "divisaTipo": "2", "imovelTipo": 2.5}])");
    entrada.checklist = arrayJson(R"([null, {"nome": 3, "estado": 1}, {"nome": "CAR", "estado": 1.5}])");
    entrada.mais = objetoJson(R"({"proprietarios": {"prop": {"vagas": 3, "analise": {}, "dataCertidao": 20250601}}})");
    entrada.carimbos = QStringList{QString(), QStringLiteral("sem número")};
    entrada.nomesPontos = QStringList{QString(), QStringLiteral("----")};
    entrada.notas.resize(2);
    const std::vector<ItemConferencia> itens = conferirAntesDoProtocolo(entrada);
    const QStringList relatorio = linhasDoRelatorio(itens);
    // A change in the number of report lines fails here, and the message prints the whole report
    // to show which line came or went.
    EXPECT_EQ(relatorio.size(), 29) << relatorio.join("\n").toStdString();
    const std::vector<ItemConferencia> proprietarios = doGrupo(itens, QStringLiteral("Proprietários"));
    ASSERT_EQ(proprietarios.size(), 3u);
    EXPECT_EQ(proprietarios[1].detalhe, QStringLiteral("0,00%"));
    EXPECT_EQ(proprietarios[2].detalhe, QStringLiteral("sem CPF: , , , "));
    const std::vector<ItemConferencia> confrontantes = doGrupo(itens, QStringLiteral("Confrontantes"));
    ASSERT_EQ(confrontantes.size(), 3u);
    EXPECT_EQ(confrontantes[0].detalhe, QStringLiteral("sem nome: –, –"));
    EXPECT_EQ(confrontantes[1].detalhe, QStringLiteral("sem número: –, –"));
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
