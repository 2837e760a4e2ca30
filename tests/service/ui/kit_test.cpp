/*
 * Checks the widget kit the windows are built from, above all that Enter presses a button only
 * where the window has a default one. A small dialog made of kit widgets counts clicks while both
 * Enter keys are sent to a field or to a button. A standard button box then goes through the same
 * rule, and the remaining tests cover the names, tips and texts of new widgets, the reading of
 * cells and the column widths.
 */
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

#include "service/ui/KitDeJanelas.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

// A window as the module builds them: a text field above a row of kit
// buttons, none of them the default one unless a case makes it so.
struct JanelaDoKit
{
    QDialog janela;
    // The field and "Fechar" are created without a parent; adding them to the layout in the
    // constructor makes them children of the dialog, which then deletes them.
    QLineEdit* texto = campo("zelTexto", QStringLiteral("Buscar..."));
    QPushButton* buscar = nullptr;
    QPushButton* fechar = botao(QStringLiteral("Fechar"), "zelFechar");
    int cliquesEmBuscar = 0;
    int cliquesEmFechar = 0;

    JanelaDoKit()
    {
        auto* layout = new QVBoxLayout(&janela);
        layout->addWidget(texto);
        auto* linha = new QHBoxLayout;
        layout->addLayout(linha);
        // This overload adds the button to the row itself, whereas "Fechar" has to be added by
        // hand. "Buscar" therefore comes first in the row.
        buscar = botao(linha, QStringLiteral("Buscar"), "zelBuscar");
        linha->addWidget(fechar);
        // The lambdas keep this object's address, so it must stay where it was built. The QDialog
        // member, which cannot be copied, already ensures that.
        QObject::connect(buscar, &QPushButton::clicked, [this] { ++cliquesEmBuscar; });
        QObject::connect(fechar, &QPushButton::clicked, [this] { ++cliquesEmFechar; });
    }

    // Shows the window, puts the focus on the text field or on "Fechar" and
    // presses both Enter keys there.
    void apertarEnter(bool focoNoBotao)
    {
        // The cast gives both branches one type; a QPushButton* and a QLineEdit* have no common
        // type for the conditional operator to choose.
        QWidget* foco = focoNoBotao ? static_cast<QWidget*>(fechar) : texto;
        janela.show();
        // Keyboard focus takes effect in the active window, so the window is shown and activated
        // before setFocus().
        QApplication::setActiveWindow(&janela);
        foco->setFocus();
        QTest::keyClick(foco, Qt::Key_Return);
        // Key_Return is the main key and Key_Enter the one on the keypad; both have to behave
        // alike.
        QTest::keyClick(foco, Qt::Key_Enter);
    }
};

TEST(TeclaEnter, numaJanelaSemBotaoPadraoEnterNoCampoOuNumBotaoNaoApertaNenhum)
{
    for (bool focoNoBotao : {false, true}) {
        JanelaDoKit j;
        j.apertarEnter(focoNoBotao);
        EXPECT_EQ(j.cliquesEmBuscar, 0) << focoNoBotao;
        EXPECT_EQ(j.cliquesEmFechar, 0) << focoNoBotao;
        EXPECT_TRUE(j.janela.isVisible());
        EXPECT_FALSE(j.buscar->isDefault());
        EXPECT_FALSE(j.fechar->isDefault());
    }
}

TEST(TeclaEnter, aJanelaQueTemBotaoPadraoOConservaEEnterApertaSoEle)
{
    for (bool focoNoBotao : {false, true}) {
        JanelaDoKit j;
        j.buscar->setDefault(true);
        j.apertarEnter(focoNoBotao);
        // Two key presses give two clicks on "Buscar", even when the focus is on "Fechar": a
        // focused button without autoDefault does not take over Enter.
        EXPECT_EQ(j.cliquesEmBuscar, 2) << focoNoBotao;
        EXPECT_EQ(j.cliquesEmFechar, 0) << focoNoBotao;
        EXPECT_TRUE(j.buscar->isDefault());
    }
}

// The buttons Qt makes in a box follow the same rule; the box still makes
// its accepting button the window's default, so Enter there accepts.
TEST(TeclaEnter, caixaDeBotoesSemAutoPadraoAceitaComEnter)
{
    QDialog janela;
    auto* layout = new QVBoxLayout(&janela);
    QLineEdit* texto = campo("zelTexto");
    layout->addWidget(texto);
    auto* caixa = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addWidget(caixa);
    // Has to follow the creation of the standard buttons, since it changes the buttons it finds in
    // the box.
    semAutoDefault(caixa);
    int aceitos = 0;
    int recusados = 0;
    QObject::connect(caixa, &QDialogButtonBox::accepted, [&] { ++aceitos; });
    QObject::connect(caixa, &QDialogButtonBox::rejected, [&] { ++recusados; });
    for (QAbstractButton* b : caixa->buttons())
        EXPECT_FALSE(qobject_cast<QPushButton*>(b)->autoDefault()) << b->text().toStdString();
    // The box picks its default button when it is shown, so this must come after the autoDefault
    // change and before the key press.
    janela.show();
    QTest::keyClick(texto, Qt::Key_Return);
    EXPECT_TRUE(caixa->button(QDialogButtonBox::Ok)->isDefault());
    EXPECT_EQ(aceitos, 1);
    EXPECT_EQ(recusados, 0);
}

TEST(BotoesDoKit, nomeDicaETextoComoOChamadorPede)
{
    std::unique_ptr<QPushButton> semNome(botao(QStringLiteral("Duplicar")));
    EXPECT_EQ(semNome->text(), "Duplicar");
    EXPECT_TRUE(semNome->objectName().isEmpty());
    EXPECT_TRUE(semNome->toolTip().isEmpty());
    std::unique_ptr<QPushButton> completo(
        botao(QStringLiteral("Simular custo (não gasta)"), "zelMaisSimular", QStringLiteral("Não gasta créditos")));
    EXPECT_EQ(completo->objectName(), "zelMaisSimular");
    EXPECT_EQ(completo->toolTip(), "Não gasta créditos");
    for (const QPushButton* b : {semNome.get(), completo.get()})
        EXPECT_FALSE(b->autoDefault());

    std::unique_ptr<QLineEdit> linha(campo("zelCampo"));
    EXPECT_EQ(linha->objectName(), "zelCampo");
    EXPECT_TRUE(linha->text().isEmpty());
    EXPECT_TRUE(linha->placeholderText().isEmpty());
}

TEST(TabelasDoKit, celulaLidaSemBrancosEColunasLimitadasComAUltimaEsticada)
{
    // Cell (0, 1) is left without an item, and reading it must still give an empty text.
    QTableWidget tabela(2, 3);
    tabela.setItem(0, 0, new QTableWidgetItem(QStringLiteral("  N 45°30' E  ")));
    tabela.setItem(1, 0, new QTableWidgetItem(QString(60, QLatin1Char('x'))));
    tabela.setItem(1, 2, new QTableWidgetItem(QString(60, QLatin1Char('y'))));
    EXPECT_EQ(textoDaCelula(&tabela, 0, 0), "N 45°30' E");
    EXPECT_EQ(textoDaCelula(&tabela, 0, 1), "");

    // Sixty characters need more than 80 pixels, so column 0 stops exactly at the limit. The call
    // without a limit then widens it again, which shows that the default limit is above 80 and
    // that widths are measured anew.
    ajustarColunas(&tabela, 80);
    EXPECT_EQ(tabela.columnWidth(0), 80);
    EXPECT_TRUE(tabela.horizontalHeader()->stretchLastSection());
    ajustarColunas(&tabela);
    EXPECT_GT(tabela.columnWidth(0), 80);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
