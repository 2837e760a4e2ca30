// Where the marriage row says the regime comes from.

#include <QJsonArray>
#include <gtest/gtest.h>
#include <utility>

#include "records/assistente/MaisCasamento.h"
#include "records/assistente/MaisRegras.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

TEST(OrigemDoRegime, primeiraRegraQueSeAplica)
{
    const QString falta = "⚠ falta: solte a certidão de casamento ou escolha (antes de 26/12/1977 o padrão era a "
                          "comunhão universal; depois, a parcial)";
    struct Caso
    {
        QString dado, lido, origem, data, texto;
    } casos[] = {
        {"comunhão parcial", "separação total de bens", "certidão", "", "digitado no GEO"},
        {"  ", "comunhão universal de bens", "certidão", "", "da certidão"},
        {"", "comunhão universal de bens", "data", "1977-12-25",
         "⚠ não consta na certidão — pela data (antes de 26/12/1977)"},
        {"", "comunhão parcial de bens", "data", "1977-12-26",
         "⚠ não consta na certidão — pela data (depois de 26/12/1977)"},
        {"", "comunhão parcial de bens", "data", "", "⚠ não consta na certidão — pela data (depois de 26/12/1977)"},
        {"", "separação total de bens", "escolhido", "", "escolhido aqui"},
        {"", "separação total de bens", "", "", "da matrícula"},
        {"", "separação total de bens", "outra", "", "da matrícula"},
        {"", "", "", "", falta},
    };
    for (const Caso& c : casos) {
        Titular t;
        if (!c.dado.isEmpty())
            t.informados.insert("regimeBens", c.dado);
        if (!c.lido.isEmpty())
            t.lidos.insert("regimeBens", c.lido);
        if (!c.origem.isEmpty())
            t.lidos.insert("regimeOrigem", c.origem);
        if (!c.data.isEmpty())
            t.lidos.insert("dataCasamento", c.data);
        EXPECT_EQ(origemDoRegime(t), c.texto) << c.origem.toStdString() << " " << c.data.toStdString();
    }
}

const CoresDoAssistente kCores{"#nota", "#alerta", "#erro", "#ok"};

TEST(LinhaDoCasamento, regimeEPactoMostrados)
{
    const struct
    {
        QString dado, lido, regime;
    } regimes[] = {
        {" Comunhão Parcial ", "separação total de bens", "comunhão parcial de bens"},
        {"", "comunhao universal", "comunhão universal de bens"},
        {"", "regime de mentirinha", ""},
        {"", "", ""},
    };
    for (const auto& c : regimes) {
        Titular t;
        t.informados.insert("regimeBens", c.dado);
        t.lidos.insert("regimeBens", c.lido);
        EXPECT_EQ(regimeMostrado(t), c.regime) << c.dado.toStdString() << "|" << c.lido.toStdString();
    }
    for (const auto& [guardado, mostrado] : {std::pair<QString, QString>{"sim", "sim"},
                                             {"SIM", "não"},
                                             {" sim", "não"},
                                             {"não", "não"},
                                             {QString(), "não"}}) {
        Titular t;
        if (!guardado.isNull())
            t.lidos.insert("pactoAntenupcial", guardado);
        EXPECT_EQ(pactoMostrado(t), mostrado) << guardado.toStdString();
    }
}

TEST(LinhaDoCasamento, cabecalhoEOrigem)
{
    Titular t;
    t.informados.insert("nome", "ANA <B>");
    EXPECT_EQ(cabecalhoDoCasamento(t), "<b>CASAMENTO</b> &nbsp;ANA &lt;B&gt;");
    t.lidos.insert("conjugeNome", " CAIO ");
    t.lidos.insert("dataCasamento", "1977-12-25");
    EXPECT_EQ(cabecalhoDoCasamento(t), "<b>CASAMENTO</b> &nbsp;ANA &lt;B&gt; + CAIO · 25/12/1977");
    t.informados.insert("conjugeNome", "DIA & NOITE");
    t.lidos.insert("dataCasamento", "25/12/1977");
    EXPECT_EQ(cabecalhoDoCasamento(t), "<b>CASAMENTO</b> &nbsp;ANA &lt;B&gt; + DIA &amp; NOITE");

    EXPECT_TRUE(linhaDaOrigem(t, kCores).startsWith("<span style='color:#alerta'>⚠ falta: "));
    escolherRegime(t, "separação total de bens");
    EXPECT_EQ(t.informados.value("regimeBens"), "separação total de bens");
    EXPECT_EQ(t.lidos.value("regimeBens"), "separação total de bens");
    EXPECT_EQ(t.lidos.value("regimeOrigem"), "escolhido");
    // Given now, so it reads as typed while the window stays open.
    EXPECT_EQ(linhaDaOrigem(t, kCores), "<span style='color:#nota'>digitado no GEO</span>");
    t.informados.remove("regimeBens");
    EXPECT_EQ(linhaDaOrigem(t, kCores), "<span style='color:#nota'>escolhido aqui</span>");
}

Cartao comAnalise(const QString& letra, const QString& matricula, const QString& cns, const QJsonArray& itens)
{
    Cartao c;
    c.letra = letra;
    c.matricula = matricula;
    c.cns = cns;
    c.analise = itens;
    return c;
}

TEST(TextoDaAnalise, cabecalhosMarcasENota)
{
    const QJsonArray tres{QJsonObject{{"nivel", "ok"}, {"texto", "donos atuais"}},
                          QJsonObject{{"nivel", "alerta"}, {"texto", "penhora <R.3>"}},
                          QJsonObject{{"nivel", "outro"}, {"texto", "área"}}};
    const QJsonArray um{QJsonObject{{"nivel", "info"}, {"texto", "CCIR"}}};
    const QDate hoje(2026, 12, 14);
    EXPECT_EQ(textoDaAnalise({comAnalise("", "", "", tres)}, true, hoje, kCores),
              "<b>Matrícula do imóvel</b><br><span style='color:#ok'>✓</span>&nbsp; donos atuais<br>"
              "<span style='color:#alerta'>⚠</span>&nbsp; penhora &lt;R.3&gt;<br>"
              "<span style='color:#nota'>ℹ</span>&nbsp; área<br>");
    EXPECT_EQ(textoDaAnalise({comAnalise("", "123", "02.547-8", um)}, true, hoje, kCores),
              "<b>Matrícula 123 (CNS 02.547-8)</b><br><span style='color:#nota'>ℹ</span>&nbsp; CCIR<br>");
    // Neighbours: the letter, and a dash for a missing number; a card without findings adds nothing.
    EXPECT_EQ(textoDaAnalise({comAnalise("A", "", "", um), comAnalise("B", "9", "", {}), comAnalise("C", "77", "", um)},
                             false, hoje, kCores),
              "<b>A · matrícula —</b><br><span style='color:#nota'>ℹ</span>&nbsp; CCIR<br><br>"
              "<b>C · matrícula 77</b><br><span style='color:#nota'>ℹ</span>&nbsp; CCIR<br>");
    const QString nota = textoDaAnalise({comAnalise("A", "1", "", {})}, false, hoje, kCores);
    EXPECT_TRUE(nota.startsWith("<span style='color:#nota'>Depois de ler a matrícula aparece aqui: se os últimos "
                                "registros são mesmo os donos atuais"));
    EXPECT_EQ(textoDaAnalise({}, true, hoje, kCores), nota);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
