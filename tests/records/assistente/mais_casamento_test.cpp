// Where the marriage row says the regime comes from.

#include <QJsonArray>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "records/assistente/MaisCasamento.h"
#include "records/assistente/MaisRegras.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// Fixes the precedence of the sources. A typed regime wins over a read one even when regimeOrigem
// says "certidão"; without a typed one regimeOrigem chooses the wording, and with no regime at all
// the text asks for the certificate.
TEST(OrigemDoRegime, primeiraRegraQueSeAplica)
{
    const QString falta = "⚠ falta: solte a certidão de casamento ou escolha (antes de 26/12/1977 o padrão era a "
                          "comunhão universal; depois, a parcial)";
    struct Caso
    {
        // dado is the typed regime; lido, origem and data go to the read values. The date rows pin
        // the boundary: 1977-12-25 reads "antes de", while 1977-12-26 itself already reads "depois
        // de", and so does a missing date. An unknown origin such as "outra" gets the same text as
        // no origin, "da matrícula".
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
        // An empty string leaves its key out of the map, so these rows test absent values. The two
        // blanks of the second row are not empty, so they are stored and must still count as
        // nothing typed.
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

// Each colour spells its own role, so the expected HTML shows which role was picked.
const CoresDoAssistente kCores{"#nota", "#alerta", "#erro", "#ok"};

TEST(LinhaDoCasamento, regimeEPactoMostrados)
{
    const struct
    {
        // The typed value must win and come out in the full wording: " Comunhão Parcial " is
        // trimmed, lowered and completed to "comunhão parcial de bens" although the reading says
        // "separação total de bens". A missing accent is tolerated, and an unknown regime shows as
        // empty.
        QString dado, lido, regime;
    } regimes[] = {
        {" Comunhão Parcial ", "separação total de bens", "comunhão parcial de bens"},
        {"", "comunhao universal", "comunhão universal de bens"},
        {"", "regime de mentirinha", ""},
        {"", "", ""},
    };
    for (const auto& c : regimes) {
        Titular t;
        // Stored even when empty, unlike in the test above: an empty typed value must let the read
        // one through.
        t.informados.insert("regimeBens", c.dado);
        t.lidos.insert("regimeBens", c.lido);
        EXPECT_EQ(regimeMostrado(t), c.regime) << c.dado.toStdString() << "|" << c.lido.toStdString();
    }
    // The match is exact: a capitalised "SIM" or a leading blank counts as "não".
    for (const auto& [guardado, mostrado] : {std::pair<QString, QString>{"sim", "sim"},
                                             {"SIM", "não"},
                                             {" sim", "não"},
                                             {"não", "não"},
                                             {QString(), "não"}}) {
        Titular t;
        // A null string means the key is absent, which must also read as "não".
        if (!guardado.isNull())
            t.lidos.insert("pactoAntenupcial", guardado);
        EXPECT_EQ(pactoMostrado(t), mostrado) << guardado.toStdString();
    }
}

// One holder is carried through all the steps, each building on the values left by the one before,
// so their order matters.
TEST(LinhaDoCasamento, cabecalhoEOrigem)
{
    Titular t;
    t.informados.insert("nome", "ANA <B>");
    EXPECT_EQ(cabecalhoDoCasamento(t), "<b>CASAMENTO</b> &nbsp;ANA &lt;B&gt;");
    t.lidos.insert("conjugeNome", " CAIO ");
    t.lidos.insert("dataCasamento", "1977-12-25");
    EXPECT_EQ(cabecalhoDoCasamento(t), "<b>CASAMENTO</b> &nbsp;ANA &lt;B&gt; + CAIO · 25/12/1977");
    t.informados.insert("conjugeNome", "DIA & NOITE");
    // Overwrites the ISO date. Written with slashes the date is not shown, so the header loses it,
    // while the typed spouse replaces the read " CAIO ".
    t.lidos.insert("dataCasamento", "25/12/1977");
    EXPECT_EQ(cabecalhoDoCasamento(t), "<b>CASAMENTO</b> &nbsp;ANA &lt;B&gt; + DIA &amp; NOITE");

    // No regime is stored in either map yet, hence the warning in the alert colour.
    EXPECT_TRUE(linhaDaOrigem(t, kCores).startsWith("<span style='color:#alerta'>⚠ falta: "));
    // The choice is written to both maps along with its origin, which the next three checks pin.
    escolherRegime(t, "separação total de bens");
    EXPECT_EQ(t.informados.value("regimeBens"), "separação total de bens");
    EXPECT_EQ(t.lidos.value("regimeBens"), "separação total de bens");
    EXPECT_EQ(t.lidos.value("regimeOrigem"), "escolhido");
    // Given now, so it reads as typed while the window stays open.
    EXPECT_EQ(linhaDaOrigem(t, kCores), "<span style='color:#nota'>digitado no GEO</span>");
    // Only the typed copy goes. The read regime and its origin "escolhido" stay, so the same
    // choice is now described by its origin.
    t.informados.remove("regimeBens");
    EXPECT_EQ(linhaDaOrigem(t, kCores), "<span style='color:#nota'>escolhido aqui</span>");
}

// A card whose deed slot read its own deed, with that analysis.
Cartao comAnalise(const QString& letra, const QString& matricula, const QString& cns, const QJsonArray& itens)
{
    Cartao c;
    c.letra = letra;
    c.matricula = matricula;
    c.cns = cns;
    c.analise = itens;
    Vaga deed;
    // The deed belongs to the card as a whole, so its slot points to no holder.
    deed.titular = -1;
    deed.tipo = TipoVaga::Matricula;
    // Must come before the push_back, which copies the slot. Without a registered reading the
    // panel would leave this card's analysis out.
    registrarLeitura(deed, "H(m.pdf)", {});
    c.vagas.push_back(deed);
    return c;
}

TEST(TextoDaAnalise, cabecalhosMarcasENota)
{
    // The level "outro" is unknown and must get the same mark and colour as "info". The angle
    // brackets in "penhora <R.3>" check that finding texts are escaped.
    const QJsonArray tres{QJsonObject{{"nivel", "ok"}, {"texto", "donos atuais"}},
                          QJsonObject{{"nivel", "alerta"}, {"texto", "penhora <R.3>"}},
                          QJsonObject{{"nivel", "outro"}, {"texto", "área"}}};
    const QJsonArray um{QJsonObject{{"nivel", "info"}, {"texto", "CCIR"}}};
    // A fixed day keeps the result independent of when the test runs.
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
    // The deed was read but has no findings, which must give the same note as having no cards at
    // all.
    const QString nota = textoDaAnalise({comAnalise("A", "1", "", {})}, false, hoje, kCores);
    EXPECT_TRUE(nota.startsWith("<span style='color:#nota'>Nenhuma matrícula analisada. Depois de ler a matrícula "
                                "aparece aqui: se os últimos registros são mesmo os donos atuais"));
    EXPECT_EQ(textoDaAnalise({}, true, hoje, kCores), nota);
}

// Only a reading of this property's own deed is analysed: with the deed box
// empty, filled from the registry, read in a file where nothing was read, or
// refused as another property's deed, the panel shows none of the card's
// analysis nor the checks of the people of the host's table.
TEST(TextoDaAnalise, soDaMatriculaLidaDesteImovel)
{
    const QDate hoje(2026, 12, 14);
    const QJsonArray itens{QJsonObject{{"nivel", "alerta"}, {"texto", "penhora no R.5"}}};
    const struct
    {
        const char* caso;
        // Alters the deed slot after the card was built as read. The first row changes nothing and
        // is the control that proves the findings do appear.
        std::function<void(Vaga&)> caixa;
        bool analisada;
    } casos[] = {
        {"lida com a sua matrícula", [](Vaga&) {}, true},
        {"vazia", [](Vaga& v) { esquecerLeitura(v); }, false},
        {"do cadastro", [](Vaga& v) { preencherDoCadastro(v); }, false},
        {"nada lido", [](Vaga& v) { v.nadaLido = true; }, false},
        {"outra matrícula", [](Vaga& v) { v.outraMatricula = "77.777"; }, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        for (const bool proprietarios : {true, false}) {
            // Built anew on each pass, because the row's function changes the slot.
            Cartao cartao = comAnalise("A", "23.456", "", itens);
            Titular t;
            t.informados.insert("nome", "José");
            // Gives the checks of people something to report, so a missing "CPF de José" means the
            // panel held them back.
            t.informados.insert("cpf", "418.237.650-17");
            cartao.titulares.push_back(t);
            cartao.quantidade = 1;
            c.caixa(cartao.vagas[0]);
            const QString texto = textoDaAnalise({cartao}, proprietarios, hoje, kCores);
            // The note and the findings exclude each other, so the note is expected exactly where
            // the two checks below expect nothing.
            EXPECT_EQ(texto.contains("Nenhuma matrícula analisada"), !c.analisada) << texto.toStdString();
            EXPECT_EQ(texto.contains("penhora no R.5"), c.analisada);
            EXPECT_EQ(texto.contains("CPF de José"), c.analisada);
        }
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
