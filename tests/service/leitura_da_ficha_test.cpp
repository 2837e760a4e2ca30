#include <QJsonArray>
#include <gtest/gtest.h>

#include "service/LeituraDaFicha.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

TEST(LinhaDaLeitura, dadosAlertasGastoECreditos)
{
    Documento lido;
    lido.campos = {{"nome", "Ana"}, {"cpf", "1"}, {"rg", "2"}};
    Resposta r;
    r.ok = true;
    const struct
    {
        QJsonArray alertas;
        int gasto;
        const char* linha;
    } casos[] = {
        {{}, 7, "Lido: 3 dado(s). Gastou 7 QuarvelTokens. QuarvelTokens: —"},
        {{}, 0, "Lido: 3 dado(s). Gastou 0 QuarvelTokens. QuarvelTokens: —"},
        {{}, -1, "Lido: 3 dado(s). QuarvelTokens: —"},
        {{" RG antigo ", "", 3, "CPF <ilegível> & borrado"},
         12500,
         "Lido: 3 dado(s) — ⚠ RG antigo; CPF &lt;ilegível&gt; &amp; borrado. Gastou 12.500 QuarvelTokens. "
         "QuarvelTokens: —"},
    };
    for (const auto& c : casos) {
        r.resultado = QJsonObject{{"alertas", c.alertas}};
        r.gasto = c.gasto;
        EXPECT_EQ(linhaDaLeitura(lido, r, QStringLiteral("QuarvelTokens: —")), QString::fromUtf8(c.linha));
    }
    r.resultado = QJsonObject{{"alertas", "não é lista"}};
    r.gasto = -1;
    EXPECT_EQ(linhaDaLeitura(Documento(), r, "%1"), "Lido: 0 dado(s). %1");
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
