/*
 * Drives the budget editor as the engineer would: cost lines, parameters, composition, region
 * defaults and sections. After an edit a test calls passar() before it reads the tables or the
 * summary, and it finds a cost line again by its id, because row numbers are not kept as a line's
 * identity. What is shown is checked in the widgets, and what is kept is checked in the stored
 * budgets and regions after a save.
 */
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "ApoioGestos.h"
#include "ApoioOrcamento.h"
#include "budget_windows/OrcamentoJanelasInterno.h"
#include "records/Documentos.h"
#include "service/ui/KitDeJanelas.h"
#include "storage/Listas.h"
#include "storage/Orcamentos.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// The row of the cost line with that id; -1 when there is none.
int linhaDoId(QTableWidget* custos, const QString& id)
{
    // The id lies in the Qt::UserRole data of the first column. A cell without an item gives a
    // null pointer, hence the test before reading it.
    for (int r = 0; r < custos->rowCount(); ++r)
        if (custos->item(r, 0) && custos->item(r, 0)->data(Qt::UserRole).toString() == id)
            return r;
    return -1;
}

// Ids of the lines the engineer added, told apart by the prefix "extra:" and returned in row
// order.
QStringList idsExtras(QTableWidget* custos)
{
    QStringList ids;
    for (int r = 0; r < custos->rowCount(); ++r)
        if (custos->item(r, 0) && custos->item(r, 0)->data(Qt::UserRole).toString().startsWith("extra:"))
            ids << custos->item(r, 0)->data(Qt::UserRole).toString();
    return ids;
}

} // namespace

TEST_F(EditorDoOrcamento, linhaAlteradaAMaoRemoverEVoltarAoCalculado)
{
    abrir();
    QTableWidget* custos = em<QTableWidget>("zelOrcCustos");
    int art = linhaDoId(custos, QStringLiteral("art"));
    ASSERT_GE(art, 0);
    // The edit role gives the number itself, while text() gives it formatted for reading. The
    // calculated quantity of this line is 1, and the empty tooltip below means that it is not
    // marked as changed.
    EXPECT_EQ(custos->item(art, 1)->data(Qt::EditRole).toDouble(), 1);
    EXPECT_TRUE(custos->item(art, 1)->toolTip().isEmpty());
    EXPECT_EQ(custos->item(custos->rowCount() - 1, 0)->text(), QStringLiteral("Custo total"));
    EXPECT_EQ(custos->item(custos->rowCount() - 1, 0)->font().weight(), QFont::Bold);

    custos->item(art, 1)->setData(Qt::EditRole, 12.345);
    passar();
    art = linhaDoId(custos, QStringLiteral("art"));
    EXPECT_EQ(custos->item(art, 1)->data(Qt::EditRole).toDouble(), 12.35); // rounded to 2 decimals
    // Only the quantity was edited, yet the quantity and the unit price are both marked.
    for (int c : {1, 3}) {
        EXPECT_EQ(custos->item(art, c)->foreground().color(), corTexto(Cor::Amarelo)) << c;
        EXPECT_EQ(custos->item(art, c)->toolTip(), QStringLiteral("alterado à mão")) << c;
    }
    const double unitario = custos->item(art, 3)->data(Qt::EditRole).toDouble();
    // The total uses the rounded quantity: at a unit price of 100 it would read 1.235,00, where
    // the typed 12.345 would give 1.234,50.
    EXPECT_EQ(custos->item(art, 4)->text(), numero(12.35 * unitario, 2));

    // "Voltar ao calculado" on that row, then on the total row (every line).
    custos->setCurrentCell(art, 0);
    // Acts on the current row, so the cell has to be selected first.
    clicarEm("zelOrcRestaurar");
    passar();
    art = linhaDoId(custos, QStringLiteral("art"));
    EXPECT_EQ(custos->item(art, 1)->data(Qt::EditRole).toDouble(), 1);
    EXPECT_TRUE(custos->item(art, 1)->toolTip().isEmpty());

    custos->setCurrentCell(art, 0);
    clicarEm("zelOrcRemLinha");
    passar();
    art = linhaDoId(custos, QStringLiteral("art"));
    ASSERT_GE(art, 0); // a calculated line removed stays, at quantity 0
    EXPECT_EQ(custos->item(art, 1)->data(Qt::EditRole).toDouble(), 0);
    EXPECT_EQ(custos->item(art, 4)->text(), QStringLiteral("0,00"));
    EXPECT_EQ(custos->item(art, 1)->toolTip(), QStringLiteral("alterado à mão"));
    // The last row is the total, so no single line is selected; the removed line must still come
    // back from 0 to its calculated 1.
    custos->setCurrentCell(custos->rowCount() - 1, 0);
    clicarEm("zelOrcRestaurar");
    passar();
    art = linhaDoId(custos, QStringLiteral("art"));
    EXPECT_EQ(custos->item(art, 1)->data(Qt::EditRole).toDouble(), 1);
}

// Every amount of the editor's tables reads as the proposal prints it: a
// unit price as its total beside it, the team's daily rates; each one still
// a number to edit.
TEST_F(EditorDoOrcamento, valoresEmReaisComoNaProposta)
{
    abrir();
    QTableWidget* custos = em<QTableWidget>("zelOrcCustos");
    // An added line gives a price the test controls. 2500 is above a thousand, so the grouping dot
    // has to appear.
    clicarEm("zelOrcAddLinha");
    passar();
    const QString id = idsExtras(custos).value(0);
    custos->item(linhaDoId(custos, id), 3)->setData(Qt::EditRole, 2500.0);
    passar();
    const int linha = linhaDoId(custos, id);
    EXPECT_EQ(custos->item(linha, 3)->text(), QStringLiteral("2.500,00"));
    // The same as the unit price, as a new line starts with quantity 1.
    EXPECT_EQ(custos->item(linha, 4)->text(), QStringLiteral("2.500,00"));
    // The number must still be readable from the cell although its text now has a dot and a comma.
    EXPECT_DOUBLE_EQ(numItem(custos, linha, 3), 2500);

    // One to three digits, then groups of three after dots, then a comma and two decimals:
    // "2.500,00" matches, "2500,00" does not.
    const QRegularExpression emReais(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d{2}$"));
    QTableWidget* equipe = em<QTableWidget>("zelOrcEquipe");
    // With no team rows the loop below would check nothing in that table and still pass.
    ASSERT_GT(equipe->rowCount(), 0);
    const struct
    {
        QTableWidget* tabela;
        int coluna;
        // Rows to check from the top. The unit price column stops one short of the end, while the
        // total column includes the last row.
        int linhas; // the cost table's last row, "Custo total", has no unit price
    } colunas[] = {
        {custos, 3, custos->rowCount() - 1}, {custos, 4, custos->rowCount()}, {equipe, 2, equipe->rowCount()}};
    for (const auto& c : colunas) {
        for (int r = 0; r < c.linhas; ++r) {
            const QString texto = c.tabela->item(r, c.coluna)->text();
            // EXPECT lets the loop go on, so one run names every cell with a wrong format.
            EXPECT_TRUE(emReais.match(texto).hasMatch())
                << c.tabela->objectName().toStdString() << " " << r << ": " << texto.toStdString();
        }
    }
}

TEST_F(EditorDoOrcamento, linhasDoEngenheiroPeloId)
{
    abrir();
    QTableWidget* custos = em<QTableWidget>("zelOrcCustos");
    clicarEm("zelOrcAddLinha");
    passar();
    clicarEm("zelOrcAddLinha");
    passar();
    const QStringList ids = idsExtras(custos);
    ASSERT_EQ(ids.size(), 2);
    // Both lines start with the same texts, so only the id tells them apart.
    EXPECT_NE(ids[0], ids[1]);
    const int primeira = linhaDoId(custos, ids[0]);
    EXPECT_EQ(primeira, custos->rowCount() - 3); // before the second and "Custo total"
    EXPECT_EQ(custos->item(primeira, 0)->text(), QStringLiteral("Outro custo"));
    EXPECT_EQ(custos->item(primeira, 2)->text(), QStringLiteral("vb"));
    EXPECT_TRUE(custos->item(primeira, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(custos->item(primeira, 1)->toolTip().isEmpty()); // never marked as changed

    custos->item(primeira, 3)->setData(Qt::EditRole, 350.0);
    passar();
    EXPECT_EQ(custos->item(linhaDoId(custos, ids[0]), 4)->text(), QStringLiteral("350,00"));
    // The price went to the first line alone; the second still has the price 0 it was created
    // with.
    EXPECT_EQ(custos->item(linhaDoId(custos, ids[1]), 4)->text(), QStringLiteral("0,00"));
    custos->item(linhaDoId(custos, ids[1]), 0)->setText(QStringLiteral("Balsa"));
    passar();
    EXPECT_EQ(custos->item(linhaDoId(custos, ids[1]), 0)->text(), QStringLiteral("Balsa"));

    custos->setCurrentCell(linhaDoId(custos, ids[0]), 0);
    clicarEm("zelOrcRemLinha");
    passar();
    // A line added by hand disappears when removed, unlike a calculated one, which stays at
    // quantity 0.
    EXPECT_EQ(idsExtras(custos), QStringList{ids[1]});
    clicarEm("zelOrcSalvar");
    ASSERT_EQ(orcamentos().size(), 1u);
    ASSERT_EQ(orcamentos()[0].linhasExtras.size(), 1u);
    EXPECT_EQ(orcamentos()[0].linhasExtras[0].item, QStringLiteral("Balsa"));
}

TEST_F(EditorDoOrcamento, parametrosAceitosECancelados)
{
    abrir();
    QString titulo;
    // Changes the tax and then cancels, so the 15 exists in the dialog but must not reach the
    // budget. The checks inside use EXPECT because the lambda returns a value.
    host.conduzirDialogo = [&](QDialog* d) {
        titulo = d->windowTitle();
        EXPECT_EQ(d->objectName(), QStringLiteral("zelOrcParametrosDialog"));
        d->findChild<QDoubleSpinBox*>(QStringLiteral("zelPerfilImpostos"))->setValue(15);
        return 0; // cancelled
    };
    clicarEm("zelOrcParametros");
    passar();
    EXPECT_EQ(titulo, QStringLiteral("Parâmetros deste orçamento"));
    EXPECT_EQ(em<QDoubleSpinBox>("zelOrcImpostos")->value(), 6);

    host.conduzirDialogo = [&](QDialog* d) {
        d->findChild<QDoubleSpinBox*>(QStringLiteral("zelPerfilImpostos"))->setValue(15);
        // Presses the dialog's own button and returns the result that it left, so the button
        // itself has to accept the dialog.
        Gestos::clicarNoBotao<QPushButton>(d, QStringLiteral("zelOrcParametrosOk"));
        return d->result();
    };
    clicarEm("zelOrcParametros");
    passar();
    EXPECT_EQ(em<QDoubleSpinBox>("zelOrcImpostos")->value(), 15);
    clicarEm("zelOrcSalvar");
    ASSERT_EQ(orcamentos().size(), 1u);
    // The budget carries its own copy of the region profile: it keeps the name "Padrão" with a tax
    // of 15, while the stored region stays at 6.
    EXPECT_EQ(orcamentos()[0].perfil.impostosPct, 15);
    EXPECT_EQ(orcamentos()[0].perfil.nome, QStringLiteral("Padrão"));
    EXPECT_EQ(perfis().front().impostosPct, 6); // the stored region is not touched
}

TEST_F(EditorDoOrcamento, personalizadaESalvarComoPadraoDaRegiao)
{
    abrir();
    QComboBox* composicao = em<QComboBox>("zelOrcComposicao");
    ASSERT_GE(composicao->count(), 2);
    // "Personalizada" is the last entry, after at least one stored composition, so index 0 used
    // below is a different one.
    EXPECT_EQ(composicao->itemText(composicao->count() - 1), QStringLiteral("Personalizada"));
    composicao->setCurrentIndex(composicao->count() - 1);
    passar();
    EXPECT_EQ(recalculos, 0); // nothing changes at once
    em<QDoubleSpinBox>("zelOrcFatorTempo")->setValue(1.5);
    passar();
    // One changed field gives exactly one recalculation; the choice of "Personalizada" before it
    // gave none.
    EXPECT_EQ(recalculos, 1);
    clicarEm("zelOrcSalvar");
    ASSERT_EQ(orcamentos().size(), 1u);
    EXPECT_EQ(orcamentos()[0].composicao, QStringLiteral("Personalizada"));

    composicao->setCurrentIndex(0);
    passar();
    em<QDoubleSpinBox>("zelOrcLucroPct")->setValue(33);
    // Pressed right after the field is set, without passar() in between, so the new profit must
    // already count.
    clicarEm("zelOrcSalvarPadrao");
    // The quotes appear as &quot; because the status text is HTML.
    EXPECT_EQ(estado(), QStringLiteral("Região &quot;Padrão&quot; atualizada com os valores deste orçamento."));
    // The region is updated in place: there is still one, not a second with the same name.
    ASSERT_EQ(perfis().size(), 1u);
    EXPECT_EQ(perfis()[0].lucroPct, 33);
}

// Sections added and never measured: named before the price, not priced as
// neighbours, no trip for no kilometre, and no proposal until each is
// measured or removed.
TEST_F(EditorDoOrcamento, trechosSemComprimentoNomeadosAntesDeOrcar)
{
    abrir();
    // Being asked for a file name is itself a failure here, since a refused proposal must stop
    // before that point. The empty name stands for a cancelled choice.
    host.responderArquivoParaSalvar = [](const QString&, const QString&, const QString&) {
        ADD_FAILURE() << "perguntou onde gravar";
        return QString();
    };
    clicarEm("zelOrcAddTrecho");
    clicarEm("zelOrcAddTrecho");
    passar();
    const QString aviso = QStringLiteral("2 trecho(s) sem comprimento: meça ou remova antes de orçar");
    // The warning comes first, but a price still follows it: the unmeasured sections do not stop
    // the calculation.
    EXPECT_TRUE(resumo().startsWith(erroHtml(aviso) + QStringLiteral(" · <b>R$ "))) << resumo().toStdString();
    QTableWidget* custos = em<QTableWidget>("zelOrcCustos");
    EXPECT_EQ(linhaDoId(custos, QStringLiteral("vizNaoCert")), -1);
    EXPECT_FALSE(em<QLabel>("zelOrcTempo")->text().contains(QStringLiteral("viagem")))
        << em<QLabel>("zelOrcTempo")->text().toStdString();

    QTabWidget* abas = em<QTabWidget>("zelOrcAbas");
    // Starts from the last tab, so that the first refusal has to move the editor to the sections
    // tab.
    abas->setCurrentIndex(abas->count() - 1);
    for (const char* proposta : {"zelOrcPdf", "zelOrcDocx"}) {
        clicarEm(proposta);
        EXPECT_EQ(estado(), erroHtml(aviso)) << proposta;
        EXPECT_EQ(abas->tabText(abas->currentIndex()), QStringLiteral("2 · Divisas")) << proposta;
        // A refused proposal must not take a number either, so the field stays empty.
        EXPECT_TRUE(em<QLineEdit>("zelOrcNumero")->text().isEmpty()) << proposta;
    }

    // One measured, the other removed: priced, its neighbour and the trip with it.
    qobject_cast<QDoubleSpinBox*>(trechos()->cellWidget(0, 1))->setValue(350);
    // Row 0 now has 350 and row 1 is still unmeasured, so the count in the warning drops from 2 to
    // 1.
    passar();
    EXPECT_TRUE(resumo().startsWith(erroHtml(QStringLiteral("1 trecho(s) sem comprimento: meça ou remova antes de "
                                                            "orçar"))));
    // Selects the row still without a length; once it is gone the summary begins with the price,
    // with no warning before it.
    trechos()->setCurrentCell(1, 4);
    clicarEm("zelOrcRemTrecho");
    passar();
    EXPECT_TRUE(resumo().startsWith(QStringLiteral("<b>R$ "))) << resumo().toStdString();
    const int vizinhos = linhaDoId(custos, QStringLiteral("vizNaoCert"));
    ASSERT_GE(vizinhos, 0);
    // One neighbour for the one measured section left; while both sections had no length this line
    // was not in the table at all.
    EXPECT_EQ(custos->item(vizinhos, 1)->data(Qt::EditRole).toDouble(), 1);
    EXPECT_TRUE(em<QLabel>("zelOrcTempo")->text().contains(QStringLiteral(" · viagem ")));
}

} // namespace ZELVAR_ARQUIVO
} // namespace
