/*
 * Exercises the window that lists the saved budgets and its actions: open, duplicate, delete and
 * new. Each test first puts budgets in the store, opens the window through the simulated host,
 * selects a row and presses a button, then compares the table with the store. The host counts the
 * windows shown, which tells whether an action opened an editor beside the list, and answers the
 * yes or no question asked before a deletion. Budgets have to be stored before the window opens,
 * and the helpers that read the table need the window that abrir() finds.
 */
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "ApoioJanelas.h"
#include "ApoioSemAperto.h"
#include "budget/TextosBr.h"
#include "budget_windows/OrcamentoJanelas.h"
#include "storage/Listas.h"
#include "storage/Orcamentos.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

// Holds the window under test and the helpers around it. Call guardar() first, then abrir(); the
// table, button and row helpers go through janela and cannot be used before it is set.
class JanelaDosSalvos : public JanelaDoOrcamento
{
protected:
    // A priced budget saved under a fixed identifier, so that the
    // newest-first order is known.
    static Orcamento guardar(const char* id, const QString& cliente, int diasAtras, bool fechado = false,
                             double combinado = 0)
    {
        Orcamento o;
        o.aplicarPerfil(PerfilRegiao());
        o.aplicarTipo(tiposPadrao().front());
        Trecho cerca;
        // A single section of 2000 gives the calculation a length to put a price on.
        cerca.comprimento = 2000;
        o.trechos = {cerca};
        o.id = QString::fromLatin1(id);
        o.data = QDate::currentDate().addDays(-diasAtras);
        // With 15 days of validity, a budget made 15 days ago is on its last open day and one made
        // 16 days ago is the first to count as expired.
        o.validadeDias = 15;
        o.cliente = cliente;
        o.imovel = QStringLiteral("Imóvel de ") + cliente;
        o.fechado = fechado;
        // Number and closing date are constants here, so the row of a closed budget can be
        // compared with plain text whatever the day of the run.
        if (fechado) {
            o.numero = QStringLiteral("2024/003");
            o.dataFechamento = QDate(2024, 2, 10);
        }
        o.precoCombinado = combinado;
        EXPECT_TRUE(gravarOrcamento(o));
        return o;
    }

    // Also returns the window, so a test can assert that it was found before using the other
    // helpers.
    QDialog* abrir()
    {
        abrirOrcamentosSalvos(&host);
        janela = janelaAberta(QStringLiteral("zelOrcamentosDialog"));
        return janela;
    }
    QTableWidget* tabela() { return janela->findChild<QTableWidget*>("zelOrcamentosTabela"); }
    QPushButton* botao(const char* nome) { return janela->findChild<QPushButton*>(nome); }
    // The row as the user reads it, one text per column. Each cell must have an item, since the
    // text is read without checking for null.
    QStringList linha(int i)
    {
        QStringList textos;
        for (int c = 0; c < tabela()->columnCount(); ++c)
            textos << tabela()->item(i, c)->text();
        return textos;
    }
    // Reads the store and not the table, in the order in which orcamentos() gives the budgets.
    // Comparing both shows a change that reached the screen but not the disk, or the other way
    // round.
    QStringList clientes()
    {
        QStringList nomes;
        for (const Orcamento& o : orcamentos())
            nomes << o.cliente;
        return nomes;
    }
    // The column makes no difference to the actions, because the table selects whole rows.
    void selecionar(int linhaDaTabela) { tabela()->setCurrentCell(linhaDaTabela, 2); }

    // Not owned here. It dangles once the window has closed and been deleted, so tests that close
    // the list watch it through a QPointer.
    QDialog* janela = nullptr;
};

// The identifiers put Caio first and Ana last, although by budget date Caio's is the oldest at 400
// days and Ana's the newest at 15. The list therefore follows the identifier and not the date.
TEST_F(JanelaDosSalvos, listaComSituacaoNaFronteiraDaValidadeEOPrecoDoCalculo)
{
    const Orcamento aberto = guardar("20240101-000000-1000", "Ana", 15);
    const Orcamento vencido = guardar("20240102-000000-1000", "Bruno", 16);
    const Orcamento fechado = guardar("20240103-000000-1000", "Caio", 400, true, 12345);

    ASSERT_NE(abrir(), nullptr);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Orçamentos Salvos \u2014 Quarvel Zelvar"));
    EXPECT_EQ(janela->minimumSize(), QSize(860, 460));
    EXPECT_EQ(janela->parentWidget(), static_cast<QWidget*>(host.janelaPrincipal()));
    for (const char* texto : {"Novo...", "Fechar"})
        EXPECT_TRUE(botaoComTexto(janela, QString::fromUtf8(texto))) << texto;
    QStringList cabecalhos;
    for (int c = 0; c < tabela()->columnCount(); ++c)
        cabecalhos << tabela()->horizontalHeaderItem(c)->text();
    EXPECT_EQ(cabecalhos, (QStringList{"Nº", "Data", "Cliente", "Imóvel", "Serviço", "Preço", "Situação"}));

    const QString data = QStringLiteral("dd/MM/yyyy");
    const QString servico = tiposPadrao().front().nome;
    ASSERT_EQ(tabela()->rowCount(), 3);
    // An agreed price of 12345 takes the place of the calculated one in the list. The two budgets
    // without an agreed price show what calcular() suggests.
    EXPECT_EQ(linha(0), (QStringList{"2024/003", fechado.data.toString(data), "Caio", "Imóvel de Caio", servico,
                                     "R$ 12.345,00", "Fechado em 10/02/2024"}));
    EXPECT_EQ(linha(1), (QStringList{"", vencido.data.toString(data), "Bruno", "Imóvel de Bruno", servico,
                                     moeda(calcular(vencido).precoSugerido), "Vencido"}));
    EXPECT_EQ(linha(2), (QStringList{"", aberto.data.toString(data), "Ana", "Imóvel de Ana", servico,
                                     moeda(calcular(aberto).precoSugerido), "Em aberto"}));
    // The identifier sits unseen in the first column's user data. The number shown there cannot
    // serve to find the budget, as it is empty until one is given.
    EXPECT_EQ(tabela()->item(0, 0)->data(Qt::UserRole).toString(), fechado.id);
    EXPECT_EQ(tabela()->item(0, 5)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_NE(tabela()->item(0, 4)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_FALSE(tabela()->item(0, 2)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(tabela()->selectionBehavior(), QAbstractItemView::SelectRows);
}

// A copy of a closed budget starts over: a new identifier, no number, today's date, open again.
// The agreed 12345 is dropped as well, so the copy's row shows the suggested price, which equals
// the one calculated from the original because the work is the same.
TEST_F(JanelaDosSalvos, duplicarDeUmFechadoDaUmAbertoDeHojePeloPrecoSugerido)
{
    guardar("20240101-000000-1000", "Ana", 3);
    const Orcamento fechado = guardar("20240102-000000-1000", "Caio", 40, true, 12345);
    ASSERT_NE(abrir(), nullptr);
    selecionar(0);
    QTest::mouseClick(botao("zelOrcamentosDuplicar"), Qt::LeftButton);

    EXPECT_EQ(clientes(), (QStringList{"Caio", "Caio", "Ana"}));
    const Orcamento copia = orcamentos().front();
    EXPECT_NE(copia.id, fechado.id);
    EXPECT_TRUE(copia.numero.isEmpty());
    EXPECT_EQ(copia.data, QDate::currentDate());
    EXPECT_FALSE(copia.fechado);
    EXPECT_EQ(copia.precoCombinado, 0);
    EXPECT_EQ(copia.imovel, fechado.imovel);
    ASSERT_EQ(tabela()->rowCount(), 3);
    EXPECT_EQ(linha(0),
              (QStringList{"", QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), "Caio", "Imóvel de Caio",
                           tiposPadrao().front().nome, moeda(calcular(fechado).precoSugerido), "Em aberto"}));
    // Duplicating stays within the list. The one window shown is the list itself, so no editor was
    // opened for the copy.
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(host.janelasMostradas().size(), 1);
}

TEST_F(JanelaDosSalvos, apagarPerguntaENaoGuardaOArquivo)
{
    guardar("20240101-000000-1000", "Ana", 3);
    guardar("20240102-000000-1000", "Bruno", 3);
    QStringList perguntas;
    // Captured by reference, so that the same callback says no the first time and yes the second.
    bool resposta = false;
    host.responderSimNao = [&](const QString& titulo, const QString& pergunta) {
        perguntas << titulo + QStringLiteral(" | ") + pergunta;
        return resposta;
    };
    ASSERT_NE(abrir(), nullptr);
    selecionar(1);
    QTest::mouseClick(botao("zelOrcamentosApagar"), Qt::LeftButton);
    EXPECT_EQ(perguntas, QStringList{"Apagar orçamento | Apagar o orçamento selecionado?"});
    EXPECT_EQ(clientes(), (QStringList{"Bruno", "Ana"}));
    EXPECT_EQ(tabela()->rowCount(), 2);

    resposta = true;
    // Selected anew, so the second attempt does not depend on the selection having outlived the
    // refused one. Row 1 is Ana, whose identifier is the older of the two.
    selecionar(1);
    QTest::mouseClick(botao("zelOrcamentosApagar"), Qt::LeftButton);
    EXPECT_EQ(perguntas.size(), 2);
    EXPECT_EQ(clientes(), QStringList{"Bruno"});
    ASSERT_EQ(tabela()->rowCount(), 1);
    EXPECT_EQ(tabela()->item(0, 2)->text(), "Bruno");
}

TEST_F(JanelaDosSalvos, cliqueDuploAbreOEditorEFechaALista)
{
    guardar("20240101-000000-1000", "Ana", 3);
    guardar("20240102-000000-1000", "Bruno", 3);
    ASSERT_NE(abrir(), nullptr);
    // A QPointer turns null when its object is destroyed, which tells a window that is gone from
    // one that is merely hidden. janela would keep the old address.
    const QPointer<QDialog> lista = janela;
    selecionar(1);
    // Emitting the signal stands for the double click without depending on where the cell lies on
    // the screen.
    emit tabela()->cellDoubleClicked(1, 2);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(lista.isNull());
    ASSERT_EQ(host.janelasMostradas().size(), 2);
    QWidget* editor = host.janelasMostradas().last();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->objectName(), "zelOrcamentoDialog");
    EXPECT_EQ(editor->size(), QSize(1040, 740));
    EXPECT_EQ(editor->findChild<QLineEdit*>("zelOrcCliente")->text(), "Ana");
}

// The budget is deleted from the store while its row is still on the list. Opening that row must
// fall back to a default budget, seen by the empty client, and not fail on an identifier that no
// longer exists.
TEST_F(JanelaDosSalvos, orcamentoApagadoNoMeioAbreUmPadrao)
{
    const Orcamento o = guardar("20240101-000000-1000", "Ana", 3);
    ASSERT_NE(abrir(), nullptr);
    selecionar(0);
    ASSERT_TRUE(apagarOrcamento(o.id));
    QTest::mouseClick(botao("zelOrcamentosAbrir"), Qt::LeftButton);
    ASSERT_EQ(host.janelasMostradas().size(), 2);
    EXPECT_EQ(host.janelasMostradas().last()->findChild<QLineEdit*>("zelOrcCliente")->text(), QString());
}

TEST_F(JanelaDosSalvos, semNadaGuardadoOsBotoesNaoFazemNada)
{
    bool perguntou = false;
    // The assignment is also the answer, so a question asked by mistake is both recorded and
    // answered with yes.
    host.responderSimNao = [&](const QString&, const QString&) { return perguntou = true; };
    ASSERT_NE(abrir(), nullptr);
    EXPECT_EQ(tabela()->rowCount(), 0);
    for (const char* nome : {"zelOrcamentosAbrir", "zelOrcamentosDuplicar", "zelOrcamentosApagar"})
        QTest::mouseClick(botao(nome), Qt::LeftButton);
    EXPECT_FALSE(perguntou);
    EXPECT_TRUE(orcamentos().empty());
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(host.janelasMostradas().size(), 1);
}

// Runs on an empty store, since a new budget depends on no selected row. As with a double click,
// the list is deleted and the editor is the second window shown.
TEST_F(JanelaDosSalvos, novoFechaAListaEAbreUmOrcamentoNovo)
{
    ASSERT_NE(abrir(), nullptr);
    const QPointer<QDialog> lista = janela;
    clicar(janela, QStringLiteral("Novo..."));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(lista.isNull());
    ASSERT_EQ(host.janelasMostradas().size(), 2);
    EXPECT_EQ(host.janelasMostradas().last()->objectName(), "zelOrcamentoDialog");
}

// At the opening size, with the names an engineer's clients have: every
// column shows without scrolling sideways, the client, the property and the
// service giving way, elided.
TEST_F(JanelaDosSalvos, noTamanhoDeAberturaTodasAsColunasAparecem)
{
    // The closed budget fills the number column and has the long status with its closing date, so
    // the columns that must not be cut are tested at a demanding width.
    guardar("a", "Agropecuária Vale do Corumbá Ltda.", 0, true);
    guardar("b", "José Antônio Ribeiro", 0);
    ASSERT_TRUE(abrir());
    mostrarNoMinimo(janela);
    ASSERT_EQ(janela->size(), QSize(860, 460));
    ASSERT_EQ(tabela()->rowCount(), 2);
    EXPECT_FALSE(rolaNaHorizontal(tabela()));
    // Columns 2, 3 and 4 are the client, property and service. They are left out of this check
    // because they may be elided, but each must still keep at least 120 pixels.
    EXPECT_EQ(colunasApertadas(tabela(), {2, 3, 4}), QStringList());
    for (int coluna : {2, 3, 4})
        EXPECT_GE(tabela()->columnWidth(coluna), 120) << coluna;
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
