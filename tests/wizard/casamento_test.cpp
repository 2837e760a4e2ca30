// The marriage row of the wizard's cards and the deed analysis panel.

#include <QComboBox>
#include <QFrame>
#include <QPointer>

#include "ApoioAssistente.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// Helpers for the marriage row of the first person on the owners' card. They look the widgets up
// by name on each call, so they also work after the card has been rebuilt.
class Casamento : public Assistente
{
protected:
    // The sample's owners with the first one's typed regime replaced.
    std::unique_ptr<ZelvarMaisJanela> donosComRegime(const QString& regime)
    {
        // QJsonArray hands out copies, so the changed object has to be written back into its place
        // before the window is opened with the rows.
        QJsonArray linhas = host.desenho()->lerProprietarios();
        QJsonObject primeira = linhas[0].toObject();
        primeira["regimeBens"] = regime;
        linhas[0] = primeira;
        return janela(true, {{"detentores", linhas}});
    }
    static QComboBox* regime(ZelvarMaisJanela* j) { return achar<QComboBox>(j, "zelMaisRegime_prop_0"); }
    static QComboBox* pacto(ZelvarMaisJanela* j) { return achar<QComboBox>(j, "zelMaisPacto_prop_0"); }
    static QString origem(ZelvarMaisJanela* j)
    {
        // The origin text is taken to be the last label of the row, so a label added after it
        // would break this helper. A row without labels gives an empty string.
        const QList<QLabel*> rotulos = achar<QFrame>(j, "zelMaisCasamento_prop_0")->findChildren<QLabel*>();
        return rotulos.isEmpty() ? QString() : rotulos.back()->text();
    }
};

TEST_F(Casamento, umaLinhaPorCasadoComOTitularEOConjuge)
{
    auto j = donos();
    QFrame* linha = achar<QFrame>(j.get(), "zelMaisCasamento_prop_0");
    ASSERT_NE(linha, nullptr);
    // The couple shares the one row under index 0; the other two people on the card get none.
    EXPECT_EQ(j->findChild<QFrame*>("zelMaisCasamento_prop_1"), nullptr);
    EXPECT_EQ(j->findChild<QFrame*>("zelMaisCasamento_prop_2"), nullptr);
    EXPECT_EQ(linha->parentWidget()->objectName(), "zelMaisCartao_prop");
    // Only the start of the style is compared, leaving the background colour open.
    EXPECT_TRUE(linha->styleSheet().startsWith(".QFrame{border:1px solid #c99a2e;border-radius:5px;background:#"));
    EXPECT_EQ(linha->findChildren<QLabel*>().front()->text(),
              "<b>CASAMENTO</b> &nbsp;José Antônio Ribeiro + Maria Aparecida Ribeiro");
    QStringList itens;
    for (int i = 0; i < regime(j.get())->count(); ++i)
        itens << regime(j.get())->itemText(i);
    // The placeholder must stay at index 0, in front of the known regimes: another test selects it
    // by that index.
    EXPECT_EQ(itens, QStringList{"— escolha —"} + regimesDeBens());
    EXPECT_EQ(regime(j.get())->currentText(), "comunhão parcial de bens");
    EXPECT_EQ(pacto(j.get())->currentText(), "não");
    EXPECT_TRUE(origem(j.get()).contains("digitado no GEO"));
}

// What the row shows for what was typed, read and chosen.
TEST_F(Casamento, regimePactoEOrigemMostrados)
{
    // The first five fields are the input (typed in the table, then read from documents), the last
    // three what the row must show. Typed text wins over a reading and is matched to its full name
    // in the list. The dates sit on both sides of the limit: 1977-12-25 counts as before,
    // 1977-12-26 itself as after. A regime outside the list falls back to the placeholder, and
    // only an exact "sim" shows as a pact, so "SIM" gives "não".
    const struct
    {
        const char* dado;
        const char* lido;
        const char* origem;
        const char* data;
        const char* pacto;
        const char* combo;
        const char* pactoMostrado;
        const char* textoDaOrigem;
    } casos[] = {
        {"Separação Total", "comunhão universal de bens", "certidão", "", "sim", "separação total de bens", "sim",
         "digitado no GEO"},
        {"", "comunhão universal de bens", "data", "1977-12-25", "SIM", "comunhão universal de bens", "não",
         "⚠ não consta na certidão — pela data (antes de 26/12/1977)"},
        {"", "comunhão parcial de bens", "data", "1977-12-26", "", "comunhão parcial de bens", "não",
         "⚠ não consta na certidão — pela data (depois de 26/12/1977)"},
        {"", "um regime qualquer", "", "", "", "— escolha —", "não", "da matrícula"},
        {"", "", "", "", "", "— escolha —", "não", "⚠ falta: solte a certidão de casamento ou escolha"},
    };
    for (const auto& c : casos) {
        // Names the failing case in the output by its expected origin text.
        SCOPED_TRACE(c.textoDaOrigem);
        auto j = donosComRegime(QString::fromUtf8(c.dado));
        mudarRegistros(j.get(), [&](RegistrosDoAssistente& r) {
            Titular& t = r.cartoes[0].titulares[0];
            t.lidos.insert("regimeBens", QString::fromUtf8(c.lido));
            t.lidos.insert("regimeOrigem", QString::fromUtf8(c.origem));
            t.lidos.insert("dataCasamento", c.data);
            t.lidos.insert("pactoAntenupcial", c.pacto);
        });
        j->montar();
        assentar();
        EXPECT_EQ(regime(j.get())->currentText(), QString::fromUtf8(c.combo));
        EXPECT_EQ(pacto(j.get())->currentText(), QString::fromUtf8(c.pactoMostrado));
        // The label holds rich text, so the expected words are escaped the same way before the
        // comparison.
        EXPECT_TRUE(origem(j.get()).contains(QString::fromUtf8(c.textoDaOrigem).toHtmlEscaped()))
            << origem(j.get()).toStdString();
        // Building the row chose nothing.
        EXPECT_TRUE(bloco().isEmpty());
    }
}

TEST_F(Casamento, escolherORegimeGuardaEReconstroi)
{
    auto j = donosComRegime("");
    // A QPointer turns null when its object is deleted, which makes a rebuild of the card visible
    // to the test.
    QPointer<QComboBox> combo = regime(j.get());
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->currentText(), "— escolha —");
    // Setting the index from code emits currentIndexChanged just as a user's pick does, so the
    // window's handler runs.
    combo->setCurrentIndex(combo->findText("separação total de bens"));
    const Titular& t = j->vista().cartoes[0].titulares[0];
    EXPECT_EQ(t.lidos.value("regimeOrigem"), "escolhido");
    EXPECT_EQ(t.informados.value("regimeBens"), "separação total de bens");
    // The choice is already saved before assentar(), so it does not depend on the rebuild. The
    // copy is compared again further down.
    const QJsonObject salvo = bloco();
    EXPECT_FALSE(salvo.isEmpty());
    assentar();
    EXPECT_FALSE(combo); // the card was rebuilt
    EXPECT_EQ(regime(j.get())->currentText(), "separação total de bens");
    EXPECT_TRUE(origem(j.get()).contains("digitado no GEO"));

    // "— escolha —" changes nothing and rebuilds nothing.
    combo = regime(j.get());
    // The placeholder is not a choice: the regime stays, the saved block stays equal, and the
    // combo survives because the card is left alone.
    combo->setCurrentIndex(0);
    assentar();
    EXPECT_TRUE(combo);
    EXPECT_EQ(bloco(), salvo);
    EXPECT_EQ(j->vista().cartoes[0].titulares[0].lidos.value("regimeBens"), "separação total de bens");

    // Opened again with nothing typed in the table: the choice was kept.
    j = donosComRegime("");
    EXPECT_EQ(regime(j.get())->currentText(), "separação total de bens");
    // In the new window the table holds no typed regime, so the value can only come from the saved
    // choice, and the origin text says so.
    EXPECT_TRUE(origem(j.get()).contains("escolhido aqui"));
}

TEST_F(Casamento, pactoGuardaSemReconstruirOCartao)
{
    auto j = donos();
    QPointer<QComboBox> combo = pacto(j.get());
    combo->setCurrentIndex(combo->findText("sim"));
    EXPECT_EQ(j->vista().cartoes[0].titulares[0].lidos.value("pactoAntenupcial"), "sim");
    EXPECT_FALSE(bloco().isEmpty());
    assentar();
    // The pact has no effect on the rest of the card, so its combo must be the same object after
    // pending work, unlike with the regime.
    EXPECT_TRUE(combo);
    j = donos();
    EXPECT_EQ(pacto(j.get())->currentText(), "sim");
}

TEST_F(Casamento, analiseDaMatriculaOuANota)
{
    auto j = donos();
    QLabel* analise = achar<QLabel>(j.get(), "zelMaisAnalise");
    EXPECT_TRUE(analise->text().contains("Depois de ler a matrícula aparece aqui"));
    mudarRegistros(j.get(), [](RegistrosDoAssistente& r) {
        r.cartoes[0].matricula = "23456";
        // Each finding is an object with a level, which gives the mark and its colour, and the
        // text shown beside it.
        r.cartoes[0].analise = {QJsonObject{{"nivel", "alerta"}, {"texto", "penhora no R.5"}}};
        // The analysis is of the deed read on the deed box.
        for (Vaga& v : r.cartoes[0].vagas)
            if (v.titular < 0)
                registrarLeitura(v, "H(matricula.pdf)", {});
    });
    j->montar();
    // The label fetched before montar() is used again here: the panel is updated in place and not
    // created anew.
    EXPECT_TRUE(analise->text().startsWith("<b>Matrícula 23456</b><br><span style='color:"));
    EXPECT_TRUE(analise->text().contains("⚠</span>&nbsp; penhora no R.5<br>"));
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
