/*
 * Checks the small pieces the budget windows are built from, each called directly: number, money,
 * integer and text fields, tickable cells, the readers that turn table cells back into values, and
 * the bare dialog. The field and cell builders hand back objects with no owner yet, so the tests
 * hold them in smart pointers or give them to a table. What a field shows is compared as well as
 * its value, since rounding, range and Brazilian formatting all meet in that text. Only the dialog
 * needs a simulated host, whose main window becomes its parent.
 */
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "HostSimulado.h"
#include "budget_windows/OrcamentoJanelasInterno.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

// The text the engineer sees in the field, suffix and prefix included.
QString mostrado(QAbstractSpinBox* caixa)
{
    // A spin box keeps its editor as a child widget and its lineEdit() is protected, so the editor
    // is looked up from outside. The box must not be null.
    return caixa->findChild<QLineEdit*>()->text();
}

TEST(BlocosDaJanela, celulaDeNumeroDevolveOQueOEngenheiroDigitou)
{
    // Rows 0 to 5 take the six texts, row 6 a true number, row 7 an untouched item and row 8 a
    // tickable cell; column 1 stays without items.
    QTableWidget tabela(9, 2);
    const struct
    {
        const char* texto;
        double valor;
    } textos[] = {
        {"3,5", 3.5},      {"1.234,50", 1234.5},
        {"12.5", 12.5},  // read with the decimal point when the Brazilian way does not read it
        {"1.500", 1500}, // a thousands point: one thousand five hundred, never 1,5
        {"sem número", 0}, {"", 0},
    };
    int linha = 0;
    for (const auto& t : textos)
        tabela.setItem(linha++, 0, new QTableWidgetItem(QString::fromUtf8(t.texto)));
    tabela.setItem(linha, 0, numeroItem(2.75)); // a number stays as it is
    auto* so = new QTableWidgetItem;            // an item that never held anything
    tabela.setItem(linha + 1, 0, so);
    tabela.setItem(linha + 2, 0, marcavel(true));

    // Back to row 0 so that each text meets its own cell; the loop leaves linha at 6 again, which
    // the offsets below count from.
    linha = 0;
    for (const auto& t : textos)
        EXPECT_DOUBLE_EQ(numItem(&tabela, linha++, 0), t.valor) << t.texto;
    EXPECT_DOUBLE_EQ(numItem(&tabela, linha, 0), 2.75);
    EXPECT_DOUBLE_EQ(numItem(&tabela, linha + 1, 0), 0);
    EXPECT_DOUBLE_EQ(numItem(&tabela, linha + 2, 0), 0);
    EXPECT_DOUBLE_EQ(numItem(&tabela, 0, 1), 0);  // a cell never filled
    EXPECT_DOUBLE_EQ(numItem(&tabela, 40, 0), 0); // beyond the table
    EXPECT_DOUBLE_EQ(numItem(&tabela, -1, 0), 0);

    // Replaces the "3,5" item, which the table deletes. The spaces around the word must be gone
    // when it is read back.
    tabela.setItem(0, 0, new QTableWidgetItem(QStringLiteral("  Topógrafo ")));
    EXPECT_EQ(txtItem(&tabela, 0), QStringLiteral("Topógrafo"));
    EXPECT_EQ(txtItem(&tabela, 8), QString());
    EXPECT_EQ(txtItem(&tabela, 99), QString());
}

TEST(BlocosDaJanela, campoDeNumeroArredondaPrendeNaFaixaEEscreveComoNoBrasil)
{
    const struct
    {
        double minimo, maximo;
        int casas;
        double inicial;
        const char* sufixo;
        double valor;
        const char* texto;
    } casos[] = {
        {0, 100, 1, 0.26, " por km", 0.3, "0,3 por km"},
        {0, 10, 2, 20, "", 10, "10,00"},               // above the range: its maximum
        {0.1, 10, 2, 0, "", 0.1, "0,10"},              // below: its minimum
        {0, 5000, 0, 1234.4, " km", 1234, "1.234 km"}, // thousands grouped
        {1, 24, 1, 7.25, " h", 7.3, "7,3 h"},          // half away from zero
    };
    for (const auto& c : casos) {
        std::unique_ptr<QDoubleSpinBox> caixa(
            numeroBox(c.minimo, c.maximo, c.casas, c.inicial, QString::fromUtf8(c.sufixo), "zelCampo"));
        // The value itself is rounded, not just its display: 0.26 with one decimal is held as 0.3.
        // The 7.25 case is an exact tie in binary, so 7.3 really tests the rounding rule and not a
        // representation error.
        EXPECT_DOUBLE_EQ(caixa->value(), c.valor) << c.inicial;
        EXPECT_EQ(mostrado(caixa.get()), QString::fromUtf8(c.texto)) << c.inicial;
        EXPECT_EQ(caixa->decimals(), c.casas);
        EXPECT_EQ(caixa->objectName(), QStringLiteral("zelCampo"));
        EXPECT_EQ(caixa->prefix(), QString());
        // The locale belongs to the box, so the decimal comma does not depend on the machine
        // running the test.
        EXPECT_EQ(caixa->locale(), QLocale(QLocale::Portuguese, QLocale::Brazil));
        // With no parent to delete it, the box is the unique_ptr's to free.
        EXPECT_EQ(caixa->parent(), nullptr);
    }
}

TEST(BlocosDaJanela, campoDeReaisVaiDeZeroACemMilhoes)
{
    const struct
    {
        double inicial;
        double valor;
        const char* texto;
    } casos[] = {
        {1500, 1500, "R$ 1.500,00 /L"},
        {-5, 0, "R$ 0,00 /L"},
        {2e8, 1e8, "R$ 100.000.000,00 /L"},
        {6.204, 6.2, "R$ 6,20 /L"},
    };
    for (const auto& c : casos) {
        std::unique_ptr<QDoubleSpinBox> caixa(reaisBox(c.inicial, "zelValor", QStringLiteral(" /L")));
        // 6.204 becomes 6.2 because money keeps two decimals; -5 and 2e8 land on the two ends of
        // the range.
        EXPECT_DOUBLE_EQ(caixa->value(), c.valor) << c.inicial;
        EXPECT_EQ(mostrado(caixa.get()), QString::fromUtf8(c.texto));
        EXPECT_EQ(caixa->minimum(), 0);
        EXPECT_EQ(caixa->maximum(), 1e8);
        EXPECT_EQ(caixa->objectName(), QStringLiteral("zelValor"));
    }
    // What is typed is held to the range too.
    std::unique_ptr<QDoubleSpinBox> caixa(reaisBox(10, "zelValor"));
    // Selects the number without prefix or suffix, so the keys that follow replace it.
    caixa->selectAll();
    QTest::keyClicks(caixa.get(), QStringLiteral("-300"));
    // Turns the typed text into the value now, without waiting for Enter or loss of focus. Keys
    // pass the validator one by one, so only the bound is asserted, not what remains of the text.
    caixa->interpretText();
    EXPECT_GE(caixa->value(), 0);
    caixa->selectAll();
    QTest::keyClicks(caixa.get(), QStringLiteral("200.000.000"));
    caixa->interpretText();
    EXPECT_LE(caixa->value(), 1e8);
    EXPECT_EQ(caixa->suffix(), QString());
}

TEST(BlocosDaJanela, camposDeInteiroETexto)
{
    std::unique_ptr<QSpinBox> inteiro(inteiroBox(1, 99999, 12345, "zelNumero", QStringLiteral(" min")));
    EXPECT_EQ(inteiro->value(), 12345);
    EXPECT_EQ(inteiro->minimum(), 1);
    EXPECT_EQ(inteiro->maximum(), 99999);
    EXPECT_EQ(mostrado(inteiro.get()), QStringLiteral("12345 min")); // no grouping
    EXPECT_EQ(inteiro->objectName(), QStringLiteral("zelNumero"));
    // 900 lies above the maximum and must be held at 600, as in the decimal fields.
    std::unique_ptr<QSpinBox> fora(inteiroBox(0, 600, 900, "zelFora"));
    EXPECT_EQ(fora->value(), 600);
    EXPECT_EQ(fora->suffix(), QString());

    std::unique_ptr<QPlainTextEdit> texto(textoBox("zelTexto"));
    EXPECT_EQ(texto->objectName(), QStringLiteral("zelTexto"));
    EXPECT_TRUE(texto->toPlainText().isEmpty());
}

TEST(BlocosDaJanela, celulaMarcavelSoSeMarcaNaoSeEscreve)
{
    for (bool marcada : {true, false}) {
        std::unique_ptr<QTableWidgetItem> item(marcavel(marcada));
        // Compared whole, so an editable flag slipping in fails here: the user could then type
        // text into a cell meant only for a tick.
        EXPECT_EQ(item->flags(), Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        EXPECT_EQ(item->checkState(), marcada ? Qt::Checked : Qt::Unchecked);
        EXPECT_TRUE(item->text().isEmpty());
    }

    QTableWidget tabela(3, 1);
    tabela.setItem(0, 0, marcavel(false));
    tabela.setItem(1, 0, marcavel(true));
    tabela.item(1, 0)->setCheckState(Qt::PartiallyChecked);
    tabela.show();
    // Space acts on the current cell, so one must be chosen before the key is sent.
    tabela.setCurrentCell(0, 0);
    QTest::keyClick(&tabela, Qt::Key_Space); // the user ticks the box
    EXPECT_EQ(tabela.item(0, 0)->checkState(), Qt::Checked);
    EXPECT_TRUE(tabela.item(0, 0)->text().isEmpty());
    EXPECT_TRUE(marcado(&tabela, 0, 0));
    EXPECT_FALSE(marcado(&tabela, 1, 0)); // partly checked is not checked
    EXPECT_FALSE(marcado(&tabela, 2, 0)); // no cell
}

TEST(BlocosDaJanela, janelaNovaDoModuloFilhaDoQuarvelSomeAoFechar)
{
    // Declared before the windows so that it is destroyed after them. A main window going first
    // would delete its child dialogs and leave semNome freeing one of them a second time.
    HostSimulado host;
    QPointer<QDialog> janela = novaJanela(&host, "zelTiposDialog", QStringLiteral("Tipos de Serviço"), 700, 480);
    ASSERT_TRUE(janela);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Tipos de Serviço \u2014 Quarvel Zelvar"));
    EXPECT_EQ(janela->objectName(), QStringLiteral("zelTiposDialog"));
    EXPECT_EQ(janela->parentWidget(), static_cast<QWidget*>(host.janelaPrincipal()));
    EXPECT_EQ(janela->minimumSize(), QSize(700, 480));
    // A plain dialog with the same parent is the measure, so the builder may add no window hints
    // of its own.
    EXPECT_EQ(janela->windowFlags(), QDialog(host.janelaPrincipal()).windowFlags());
    EXPECT_TRUE(janela->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_FALSE(janela->isVisible());

    host.mostrarJanela(janela);
    janela->close();
    // Closing only posts the deletion, and no event loop runs here to carry it out; without this
    // line the QPointer would still be set.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(janela.isNull());

    std::unique_ptr<QDialog> semNome(novaJanela(&host, "", QStringLiteral("X"), 1, 1));
    EXPECT_TRUE(semNome->objectName().isEmpty());
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
