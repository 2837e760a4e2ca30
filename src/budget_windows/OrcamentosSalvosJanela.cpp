/*
 * Shows the stored budgets in a table and lets the user open, duplicate or delete one, or start a
 * new one. Each action takes the id from the current row and goes back to storage with it.
 * Duplicating and deleting end in encher(), which builds the table again, while opening or
 * starting a budget closes this window first.
 */
#include "budget_windows/OrcamentoJanelas.h"
#include "budget_windows/OrcamentoJanelasInterno.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <vector>

#include "QuarvelHost.h"
#include "budget/Salvos.h"
#include "budget/TextosBr.h"
#include "service/ui/KitDeJanelas.h"
#include "storage/Orcamentos.h"

namespace Zelvar {

namespace {

// The columns that may be shortened, counted from 0 in the order of the headers given in the
// constructor. encher() fills the cells by the same positions, so moving a column means changing
// all three places.
constexpr int kColunaCliente = 2;
constexpr int kColunaImovel = 3;
constexpr int kColunaServico = 4;

// The saved budgets, read again for every fill and every action: the window
// keeps nothing but the ids in its first column.
class OrcamentosSalvos : public QObject
{
public:
    OrcamentosSalvos(QuarvelHost* host, QDialog* janela);
    void encher();

private:
    QString idSelecionado() const;
    void abrirSelecionado();
    void duplicarSelecionado();
    void apagarSelecionado();

    QuarvelHost* host;
    QDialog* janela;
    QTableWidget* tabela = nullptr;
};

// The dialog is the QObject parent and so deletes this object with itself; the connections made
// here end at the same time.
OrcamentosSalvos::OrcamentosSalvos(QuarvelHost* host, QDialog* janela) : QObject(janela), host(host), janela(janela)
{
    auto* coluna = new QVBoxLayout(janela);
    tabela = new QTableWidget;
    tabela->setObjectName(QStringLiteral("zelOrcamentosTabela"));
    prepararTabela(tabela,
                   {QStringLiteral("Nº"), QStringLiteral("Data"), QStringLiteral("Cliente"), QStringLiteral("Imóvel"),
                    QStringLiteral("Serviço"), QStringLiteral("Preço"), QStringLiteral("Situação")});
    // Without this a double click would start editing the cell, while here it opens the budget.
    tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabela->setSelectionBehavior(QAbstractItemView::SelectRows);
    coluna->addWidget(tabela, 1);

    auto* botoes = new QHBoxLayout;
    auto* novo = botao(QStringLiteral("Novo..."));
    auto* abrir = botao(QStringLiteral("Abrir"), QStringLiteral("zelOrcamentosAbrir"));
    auto* duplicar = botao(QStringLiteral("Duplicar"), QStringLiteral("zelOrcamentosDuplicar"));
    auto* apagar = botao(QStringLiteral("Apagar"), QStringLiteral("zelOrcamentosApagar"));
    auto* fechar = botao(QStringLiteral("Fechar"));
    for (QPushButton* b : {novo, abrir, duplicar, apagar})
        botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(fechar);
    coluna->addLayout(botoes);

    connect(novo, &QPushButton::clicked, this, [host, janela] {
        janela->close();
        abrirNovoOrcamento(host);
    });
    connect(abrir, &QPushButton::clicked, this, [this] { abrirSelecionado(); });
    // Goes through the button's click, so both ways of opening run the same code.
    connect(tabela, &QTableWidget::cellDoubleClicked, abrir, &QPushButton::click);
    connect(duplicar, &QPushButton::clicked, this, [this] { duplicarSelecionado(); });
    connect(apagar, &QPushButton::clicked, this, [this] { apagarSelecionado(); });
    connect(fechar, &QPushButton::clicked, janela, &QDialog::close);
}

void OrcamentosSalvos::encher()
{
    // Drops the old rows first; otherwise a refill after duplicating or deleting would list the
    // budgets twice.
    tabela->setRowCount(0);
    // Read once, so every row's situation is judged on the same day.
    const QDate hoje = QDate::currentDate();
    for (const Orcamento& o : orcamentos()) {
        const int linha = tabela->rowCount();
        tabela->insertRow(linha);
        QTableWidgetItem* numero = fixo(o.numero);
        // The id travels hidden in the first cell, because the number shown there can be empty and
        // would not identify the budget.
        numero->setData(Qt::UserRole, o.id);
        tabela->setItem(linha, 0, numero);
        tabela->setItem(linha, 1, fixo(o.data.toString(QStringLiteral("dd/MM/yyyy"))));
        tabela->setItem(linha, 2, fixo(o.cliente));
        tabela->setItem(linha, 3, fixo(o.imovel));
        tabela->setItem(linha, 4, fixo(o.tipo.nome));
        // The price is calculated anew from the budget for each row.
        tabela->setItem(linha, 5, fixo(moeda(calcular(o).precoFinal), true));
        tabela->setItem(linha, 6, fixo(situacaoOrcamento(o, hoje)));
    }
    // Long names of clients, properties and services are elided, the price
    // and the situation never are.
    colunasAoConteudo(tabela, {kColunaCliente, kColunaImovel, kColunaServico});
}

QString OrcamentosSalvos::idSelecionado() const
{
    // currentRow() is -1 when no cell is current. The empty id returned then makes every caller do
    // nothing.
    const int linha = tabela->currentRow();
    if (linha < 0 || !tabela->item(linha, 0))
        return QString();
    return tabela->item(linha, 0)->data(Qt::UserRole).toString();
}

void OrcamentosSalvos::abrirSelecionado()
{
    const QString id = idSelecionado();
    if (id.isEmpty())
        return;
    // The host is copied before the dialog closes, so that nothing after close() reads a member of
    // this object, which lives only as long as the dialog.
    QuarvelHost* h = host;
    janela->close();
    abrirOrcamento(h, orcamentoGuardado(id));
}

// The outcome shows in the refilled table, which lists what is really stored.
void OrcamentosSalvos::duplicarSelecionado()
{
    const QString id = idSelecionado();
    if (id.isEmpty())
        return;
    Orcamento copia = duplicarOrcamento(orcamentoGuardado(id), QDate::currentDate());
    gravarOrcamento(copia);
    encher();
}

void OrcamentosSalvos::apagarSelecionado()
{
    // The id is taken before the question, so the answer applies to the row that was current when
    // the button was pressed.
    const QString id = idSelecionado();
    if (id.isEmpty())
        return;
    if (!host->perguntarSimNao(janela, QStringLiteral("Apagar orçamento"),
                               QStringLiteral("Apagar o orçamento selecionado?")))
        return;
    apagarOrcamento(id);
    encher();
}

} // namespace

void abrirOrcamentosSalvos(QuarvelHost* host)
{
    // The dialog comes first because OrcamentosSalvos builds its layout inside it and then belongs
    // to it; that is why the pointer from new is not kept. The table is filled before the window
    // is shown.
    QDialog* janela = novaJanela(host, "zelOrcamentosDialog", QStringLiteral("Orçamentos Salvos"), 860, 460);
    (new OrcamentosSalvos(host, janela))->encher();
    aprontarJanela(janela, {});
    host->mostrarJanela(janela);
}

} // namespace Zelvar
