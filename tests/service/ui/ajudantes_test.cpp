/*
 * Pins down the small helpers the windows share: state colours, the coloured dot, fixed table
 * cells, table set-up, notes and error markup. Each theme-dependent check first sets an
 * application property through the fixture, then calls the helper and compares its result with a
 * literal colour or string. The property is shared by the whole process, so the fixture clears it
 * after each test. Items and labels that come back without an owner are held in smart pointers
 * until a table, layout or scope takes them.
 */
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

#include "records/Documentos.h"
#include "service/ui/KitDeJanelas.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

// The theme is chosen by the application property the host sets.
class Ajudantes : public ::testing::Test
{
protected:
    // Setting an invalid QVariant removes a dynamic property, so the next test starts with no
    // theme chosen instead of inheriting this one's.
    void TearDown() override { qApp->setProperty("quarvelEscuro", QVariant()); }
    static void tema(bool escuro) { qApp->setProperty("quarvelEscuro", escuro); }
};

struct CasoDeCor
{
    // Kept as a plain int so that the table can hold values such as 3 and -1, which the tests cast
    // to Cor to stand for a damaged state.
    int cor;
    const char* fundo;
    const char* texto;
    const char* bolinha;
};

// Every value other than 0 and 1 is red: a state read from a damaged file
// must still look like a problem.
const CasoDeCor kCores[] = {
    {0, "#e3f4e5", "#1b5e20", "#2e8b50"}, {1, "#fff4cc", "#7a5800", "#e2aa1e"},  {2, "#fde2df", "#a01c12", "#d23c32"},
    {3, "#fde2df", "#a01c12", "#d23c32"}, {-1, "#fde2df", "#a01c12", "#d23c32"},
};

TEST_F(Ajudantes, temaClaroUsaAsCoresDaTabelaComoSao)
{
    tema(false);
    for (const CasoDeCor& c : kCores) {
        const Cor cor = static_cast<Cor>(c.cor);
        EXPECT_EQ(corFundo(cor).name(), c.fundo) << c.cor;
        EXPECT_EQ(corTexto(cor).name(), c.texto) << c.cor;
        EXPECT_EQ(bolinha(cor), QString("<span style='color:%1'>\u25CF</span>").arg(c.bolinha)) << c.cor;
    }
}

TEST_F(Ajudantes, temaEscuroEscureceOFundoEClareiaOTextoMasNaoABolinha)
{
    tema(true);
    for (const CasoDeCor& c : kCores) {
        const Cor cor = static_cast<Cor>(c.cor);
        const QColor fundo = corFundo(cor);
        const QColor texto = corTexto(cor);
        EXPECT_NE(fundo.name(), c.fundo) << c.cor;
        EXPECT_NE(texto.name(), c.texto) << c.cor;
        // Same hue as the light colour, dark background and light text.
        EXPECT_NEAR(fundo.hslHueF(), QColor(c.fundo).hslHueF(), 0.01) << c.cor;
        EXPECT_NEAR(texto.hslHueF(), QColor(c.texto).hslHueF(), 0.01) << c.cor;
        // One pair of lightness values serves all the states, so only the hue tells them apart in
        // the dark theme. The 0.01 margin leaves room for rounding between RGB and HSL.
        EXPECT_NEAR(fundo.lightnessF(), 0.20, 0.01) << c.cor;
        EXPECT_NEAR(texto.lightnessF(), 0.74, 0.01) << c.cor;
        EXPECT_EQ(bolinha(cor), QString("<span style='color:%1'>\u25CF</span>").arg(c.bolinha)) << c.cor;
    }
}

TEST_F(Ajudantes, celulaFixaNaoSeEditaMasSeSelecionaEAlinhaSoQuandoPedido)
{
    // A fresh item's flags are the reference: the comparison below proves that the editable bit is
    // the one difference, whatever Qt sets by default.
    const Qt::ItemFlags novas = QTableWidgetItem().flags();
    for (bool direita : {false, true}) {
        std::unique_ptr<QTableWidgetItem> item(fixo("1.234,50", direita));
        EXPECT_EQ(item->text(), "1.234,50");
        EXPECT_EQ(item->type(), int(QTableWidgetItem::Type));
        EXPECT_EQ(item->flags(), novas & ~Qt::ItemIsEditable) << direita;
        EXPECT_TRUE(item->flags() & Qt::ItemIsSelectable);
        // An alignment that was never set reads as an invalid QVariant, which is how "left alone"
        // is told from "set to left".
        const QVariant alinhamento = item->data(Qt::TextAlignmentRole);
        if (direita)
            EXPECT_EQ(alinhamento.toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
        else
            EXPECT_FALSE(alinhamento.isValid());
    }
    std::unique_ptr<QTableWidgetItem> padrao(fixo("texto"));
    EXPECT_FALSE(padrao->data(Qt::TextAlignmentRole).isValid());
}

TEST_F(Ajudantes, prepararTabelaArrumaColunasEEstiloSemMexerNasLinhas)
{
    for (bool escuro : {true, false}) {
        tema(escuro);
        // Starts with one column and three rows, so the three columns checked below must come from
        // the headers, while the three rows must have survived.
        QTableWidget tabela(3, 1);
        tabela.setItem(1, 0, new QTableWidgetItem("fica"));
        // Switched on beforehand; otherwise the check that it ends up off would pass without the
        // helper doing anything.
        tabela.setAlternatingRowColors(true);
        prepararTabela(&tabela, {"Campo", "Valor", "Situação"});

        EXPECT_EQ(tabela.columnCount(), 3);
        EXPECT_EQ(tabela.rowCount(), 3);
        ASSERT_NE(tabela.item(1, 0), nullptr);
        EXPECT_EQ(tabela.item(1, 0)->text(), "fica");
        EXPECT_EQ(tabela.horizontalHeaderItem(2)->text(), "Situação");
        EXPECT_TRUE(tabela.verticalHeader()->isHidden());
        EXPECT_EQ(tabela.selectionBehavior(), QAbstractItemView::SelectRows);
        EXPECT_TRUE(tabela.horizontalHeader()->stretchLastSection());
        EXPECT_FALSE(tabela.alternatingRowColors());
        EXPECT_TRUE(tabela.styleSheet().contains(escuro ? "#1b1f24" : "#ffffff")) << escuro;
    }

    // An empty header list takes the columns from 4 down to 0 and still leaves both rows.
    QTableWidget vazia(2, 4);
    prepararTabela(&vazia, {});
    EXPECT_EQ(vazia.columnCount(), 0);
    EXPECT_EQ(vazia.rowCount(), 2);
    // No expectation follows: the call passes by returning, since a null table has to be
    // tolerated.
    prepararTabela(nullptr, {"A"});
}

TEST_F(Ajudantes, notaNaCorDoTemaDeQuandoFoiFeita)
{
    tema(true);
    std::unique_ptr<QLabel> escura(nota("Confira os dados em amarelo."));
    EXPECT_EQ(escura->parent(), nullptr);
    EXPECT_TRUE(escura->wordWrap());
    EXPECT_EQ(escura->text(), "Confira os dados em amarelo.");
    EXPECT_EQ(escura->styleSheet(), "color:#9aa4ae;");

    tema(false);
    // The style was fixed when the label was made, so a later theme change leaves it as it was;
    // only the next note gets the light colour.
    EXPECT_EQ(escura->styleSheet(), "color:#9aa4ae;");
    std::unique_ptr<QLabel> clara(nota(""));
    EXPECT_EQ(clara->styleSheet(), "color:#4f5a63;");

    // Empty, it still takes its place in a layout.
    QWidget janela;
    auto* layout = new QVBoxLayout(&janela);
    // release() gives up ownership because the layout makes the label a child of janela, which
    // deletes it. Keeping it in the smart pointer would delete it twice.
    layout->addWidget(clara.release());
    EXPECT_EQ(layout->count(), 1);
    EXPECT_TRUE(qobject_cast<QLabel*>(layout->itemAt(0)->widget())->text().isEmpty());
}

TEST_F(Ajudantes, erroHtmlEscapaOTextoNaCorDeErroDoTema)
{
    // The second text ends in "%1", the mark QString::arg replaces. It has to come out literally,
    // so neither the colour nor the message may be substituted into it.
    const struct
    {
        bool escuro;
        const char* texto;
        const char* esperado;
    } casos[] = {
        {false, "Não foi possível abrir o arquivo.",
         "<span style='color:#c62828'>Não foi possível abrir o arquivo.</span>"},
        {true, "Falta <matrícula> & \"CNS\" 100%1",
         "<span style='color:#ff6b6b'>Falta &lt;matrícula&gt; &amp; &quot;CNS&quot; 100%1</span>"},
        {true, "", "<span style='color:#ff6b6b'></span>"},
    };
    for (const auto& c : casos) {
        tema(c.escuro);
        EXPECT_EQ(erroHtml(QString::fromUtf8(c.texto)), QString::fromUtf8(c.esperado));
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
