#include <gtest/gtest.h>

#include "ApoioConferencia.h"
#include "registry_rules/Conferencia.h"

using namespace Zelvar;

namespace {

// The first line of the check: the deed certificate's age.
QString detalheDaCertidao(const std::vector<ItemConferencia>& itens)
{
    return itens.empty() ? QString() : itens.front().detalhe;
}

TEST(ConferenciaCompleta, cartaoDosProprietariosComOQueOAssistenteLeu)
{
    EntradaConferencia entrada;
    entrada.hoje = QDate(2025, 6, 30);
    entrada.bloco = objetoJson(R"({"imovel": "Sítio Pé de Serra", "matricula": "55", "municipioComarca": "Itu/SP",
                                   "areaTotal": "10,1 ha"})");
    entrada.proprietarios = arrayJson(R"([{"titular": {"nome": "Ana", "cpf": "111.444.777-35"}, "percentual": 100}])");
    entrada.mais = objetoJson(R"({"proprietarios": {"prop": {"dataCertidao": "2025-06-20", "areaMatricula": "10 ha",
                                  "denominacao": "Sitio Pe de Serra", "matricula": "56", "municipio": "Itu"}}})");
    const std::vector<ItemConferencia> itens = conferirAntesDoProtocolo(entrada);
    EXPECT_EQ(detalheDaCertidao(itens), QStringLiteral("emitida em 20/06/2025 (10 dias)"));
    const std::vector<QStringList> area = doGrupo(itens, QStringLiteral("Área e perímetro"));
    ASSERT_EQ(area.size(), 1u);
    EXPECT_EQ(area[0][3], QStringLiteral("10,0000 ha × 10,1000 ha = +1,00% — explicar no requerimento (retificação "
                                         "com anuência dos confrontantes)"));
    const std::vector<QStringList> textos = doGrupo(itens, QStringLiteral("Textos das peças"));
    ASSERT_EQ(textos.size(), 2u);
    EXPECT_EQ(textos[0][3], QStringLiteral("Sítio Pé de Serra"));
    EXPECT_EQ(textos[1][3], QStringLiteral("bloco 55 × matrícula lida 56"));
}

TEST(ConferenciaCompleta, estadoSalvoIlegivelDeixaOCartaoSemLeitura)
{
    EntradaConferencia entrada;
    entrada.hoje = QDate(2025, 6, 30);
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
    EntradaConferencia entrada;
    const QDate dezDiasAtras = QDate::currentDate().addDays(-10);
    entrada.mais = QJsonObject{
        {"proprietarios", QJsonObject{{"prop", QJsonObject{{"dataCertidao", dezDiasAtras.toString(Qt::ISODate)}}}}}};
    EXPECT_EQ(detalheDaCertidao(conferirAntesDoProtocolo(entrada)),
              QStringLiteral("emitida em %1 (10 dias)").arg(dezDiasAtras.toString(QStringLiteral("dd/MM/yyyy"))));
}

} // namespace
