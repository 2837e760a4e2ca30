/*
 * Builds the team and cost tab of the budget editor and carries edits between its tables and the
 * window's budget. The team table is read back by coletar at every pricing, while edits in the
 * cost table go straight into the budget through functions of budget/, because coletar does not
 * read that table. Handlers that change the budget end in mudou, whose later recalculation comes
 * back through preencherCustos to rebuild the cost rows. The flags pronto, preenchendoEquipe and
 * preenchendoCustos keep signals fired by filling widgets from passing as user edits.
 */
#include "budget_windows/OrcamentoEditorInterno.h"
#include "budget_windows/OrcamentoJanelasInterno.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

#include "QuarvelHost.h"
#include "budget/Edicao.h"
#include "budget/TextosBr.h"
#include "records/Documentos.h"
#include "service/ui/KitDeJanelas.h"
#include "storage/Listas.h"

namespace Zelvar {

namespace {

// Rounds to cents by scaling, halves away from zero: 33.337 becomes 3333.7, then 3334, then 33.34.
// It shapes only what the quantity and unit price cells hold; the totals shown come from the
// calculation itself.
double duasCasas(double valor)
{
    return std::round(valor * 100) / 100;
}

} // namespace

// Runs from the constructor while pronto is still false, so a change signalled during construction
// prices nothing. The tables are filled later, by carregarEquipe and preencherCustos.
void OrcamentoJanela::montarEquipe()
{
    auto* pagina = new QWidget;
    auto* layout = new QVBoxLayout(pagina);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Equipe:")));
    escolhaComposicao = new QComboBox;
    escolhaComposicao->setObjectName(QStringLiteral("zelOrcComposicao"));
    topo->addWidget(escolhaComposicao, 1);
    topo->addWidget(new QLabel(QStringLiteral("Fator de tempo:")));
    valorFatorTempo = numeroBox(0.1, 5, 2, 1, QString(), "zelOrcFatorTempo");
    valorFatorTempo->setSingleStep(0.05);
    topo->addWidget(valorFatorTempo);
    QPushButton* parametros = botao(topo, "Parâmetros...", "zelOrcParametros");
    QPushButton* padrao = botao(topo, "Salvar como padrão da região", "zelOrcSalvarPadrao");
    layout->addLayout(topo);

    tabelaEquipe = new QTableWidget;
    tabelaEquipe->setObjectName(QStringLiteral("zelOrcEquipe"));
    tabelaEquipe->setLocale(localeBr());
    prepararTabela(tabelaEquipe, {QStringLiteral("Função"), QStringLiteral("Qtd"), QStringLiteral("Diária (R$)"),
                                  QStringLiteral("Do proprietário")});
    tabelaEquipe->setMaximumHeight(120);
    layout->addWidget(tabelaEquipe);
    rotuloTempo = new QLabel;
    rotuloTempo->setObjectName(QStringLiteral("zelOrcTempo"));
    rotuloTempo->setTextFormat(Qt::RichText);
    layout->addWidget(rotuloTempo);
    tabelaCustos = new QTableWidget;
    tabelaCustos->setObjectName(QStringLiteral("zelOrcCustos"));
    tabelaCustos->setLocale(localeBr());
    prepararTabela(tabelaCustos, {QStringLiteral("Item"), QStringLiteral("Quantidade"), QStringLiteral("Un"),
                                  QStringLiteral("Unitário (R$)"), QStringLiteral("Total (R$)")});
    tabelaCustos->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                                  | QAbstractItemView::EditKeyPressed);
    layout->addWidget(tabelaCustos, 1);
    auto* baixo = new QHBoxLayout;
    QPushButton* adicionar = botao(baixo, "Adicionar linha", "zelOrcAddLinha");
    QPushButton* remover = botao(baixo, "Remover linha", "zelOrcRemLinha");
    QPushButton* restaurar = botao(baixo, "Voltar ao calculado", "zelOrcRestaurar");
    baixo->addStretch();
    layout->addLayout(baixo);
    abas->addTab(pagina, QStringLiteral("4 · Equipe e custos"));

    // This signal also fires when carregarEquipe refills the selector; escolherComposicao ignores
    // it then, because pronto is false.
    connect(escolhaComposicao, &QComboBox::currentIndexChanged, this, [this](int i) { escolherComposicao(i); });
    connect(valorFatorTempo, &QDoubleSpinBox::valueChanged, this, [this] { mudou(); });
    // Putting an item into the table fires itemChanged too, so without the flag each cell filled
    // by carregarEquipe would count as an edit.
    connect(tabelaEquipe, &QTableWidget::itemChanged, this, [this] {
        if (!preenchendoEquipe)
            mudou();
    });
    connect(tabelaCustos, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) { custoEditado(i); });
    connect(parametros, &QPushButton::clicked, this, [this] { editarParametros(); });
    connect(padrao, &QPushButton::clicked, this, [this] { salvarComoPadrao(); });
    // The line goes into the budget, not into the table: the next preencherCustos draws it.
    connect(adicionar, &QPushButton::clicked, this, [this] {
        orcamento.linhasExtras.push_back(novaLinhaExtra());
        mudou();
    });
    connect(remover, &QPushButton::clicked, this, [this] {
        if (tabelaCustos->currentRow() < 0)
            return;
        // The row is found by its id, not its position. The "Custo total" row gets no id from
        // preencherCustos.
        removerLinhaDeCusto(orcamento, idDaLinhaAtual());
        mudou();
    });
    connect(restaurar, &QPushButton::clicked, this, [this] {
        voltarAoCalculado(orcamento, idDaLinhaAtual());
        mudou();
    });
}

// Shows the budget's team, time factor and price percentages again after the team or the profile
// was replaced. It must run before the next coletar, which would otherwise write the old rows and
// fields back over the new values.
void OrcamentoJanela::carregarEquipe()
{
    // The earlier value is put back at the end instead of true, since the constructor's first load
    // runs before the window is ready and must leave it so.
    const bool estava = pronto;
    pronto = false;
    escolhaComposicao->clear();
    for (const Composicao& c : orcamento.perfil.composicoes)
        escolhaComposicao->addItem(c.nome);
    // "Personalizada" stays last, so that the indexes before it match perfil.composicoes: with
    // three teams they are 0 to 2 and this item is 3. escolherComposicao and coletar both rely on
    // that order.
    escolhaComposicao->addItem(QStringLiteral("Personalizada"));
    const int i = escolhaComposicao->findText(orcamento.composicao, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A team name the profile does not have gives -1 from findText and selects "Personalizada".
    escolhaComposicao->setCurrentIndex(i >= 0 ? i : escolhaComposicao->count() - 1);
    valorFatorTempo->setValue(orcamento.fatorTempo);

    preenchendoEquipe = true;
    tabelaEquipe->setRowCount(0);
    for (const MembroEquipe& m : orcamento.equipe) {
        const int r = tabelaEquipe->rowCount();
        tabelaEquipe->insertRow(r);
        tabelaEquipe->setItem(r, 0, new QTableWidgetItem(m.funcao));
        tabelaEquipe->setItem(r, 1, numeroItem(m.quantidade));
        tabelaEquipe->setItem(r, 2, reaisItem(m.diaria));
        tabelaEquipe->setItem(r, 3, marcavel(m.proprietario));
    }
    tabelaEquipe->setColumnWidth(0, 260);
    preenchendoEquipe = false;

    // These three belong to the budget's copy of the profile, which editarParametros may just have
    // changed.
    valorImpostos->setValue(orcamento.perfil.impostosPct);
    valorLucro->setValue(orcamento.perfil.lucroPct);
    valorMercado->setValue(orcamento.perfil.fatorMercado);
    pronto = estava;
}

// "Personalizada" has the index composicoes.size(), so choosing it stops at the guard and leaves
// the team rows as they are.
void OrcamentoJanela::escolherComposicao(int indice)
{
    if (!pronto || indice < 0 || size_t(indice) >= orcamento.perfil.composicoes.size())
        return;
    orcamento.aplicarComposicao(orcamento.perfil.composicoes[size_t(indice)]);
    carregarEquipe();
    mudou();
}

// The budget's own copy of the region, edited in a modal dialog run by the
// host; the stored regions are not touched.
void OrcamentoJanela::editarParametros()
{
    // Collecting first takes the tax, profit and market values now in the fields into the profile
    // the dialog opens with.
    coletar();
    QDialog dialogo(this);
    dialogo.setObjectName(QStringLiteral("zelOrcParametrosDialog"));
    dialogo.setWindowTitle(QStringLiteral("Parâmetros deste orçamento"));
    dialogo.resize(640, 520);
    auto* layout = new QVBoxLayout(&dialogo);
    auto* editor = new PerfilEditor;
    editor->definir(orcamento.perfil);
    layout->addWidget(editor, 1);
    auto* linha = new QHBoxLayout;
    linha->addStretch();
    QPushButton* ok = botao(linha, "OK", "zelOrcParametrosOk");
    QPushButton* cancelar = botao(linha, "Cancelar", "zelOrcParametrosCancelar");
    layout->addLayout(linha);
    connect(ok, &QPushButton::clicked, &dialogo, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, &dialogo, &QDialog::reject);
    // 1 is QDialog::Accepted; any other result leaves the budget's parameters unchanged. The
    // editor is a child of the dialog, so its value is read while the dialog still exists.
    if (host->executarDialogo(&dialogo) != 1)
        return;
    aplicarParametros(orcamento, editor->valor());
    carregarEquipe();
    mudou();
}

// Collects first, so that the region gets the values now on screen. Other windows are told only
// after the write succeeded; a failure ends with its message in the status line.
void OrcamentoJanela::salvarComoPadrao()
{
    coletar();
    QString erro;
    const std::vector<PerfilRegiao> antes = perfis();
    const std::vector<PerfilRegiao> depois = perfisComOrcamento(antes, orcamento);
    if (!gravarPerfis(depois, &erro)) {
        rotuloEstado->setText(erroHtml(erro));
        return;
    }
    // Other open budgets of this region follow it; this one already holds it.
    emit avisoDasListas().perfisGravados(trocasNoLugar(antes, depois));
    estado(QStringLiteral("Região \"%1\" atualizada com os valores deste orçamento.").arg(orcamento.perfil.nome));
}

// The id of a cost line is kept under Qt::UserRole in the first cell of its row. Empty when no row
// is current or that cell is missing.
QString OrcamentoJanela::idDaLinhaAtual() const
{
    const int r = tabelaCustos->currentRow();
    const QTableWidgetItem* primeira = r >= 0 ? tabelaCustos->item(r, 0) : nullptr;
    return primeira ? primeira->data(Qt::UserRole).toString() : QString();
}

// Whatever column was edited, the line's id comes from the first cell. The table is not rebuilt
// here: mudou defers that, because preencherCustos deletes every item, including the one whose
// signal is still being handled.
void OrcamentoJanela::custoEditado(QTableWidgetItem* item)
{
    if (preenchendoCustos || !item)
        return;
    const int r = item->row();
    const QTableWidgetItem* primeira = tabelaCustos->item(r, 0);
    const QString id = primeira ? primeira->data(Qt::UserRole).toString() : QString();
    if (id.isEmpty())
        return;
    const QTableWidgetItem* un = tabelaCustos->item(r, 2);
    editarLinhaDeCusto(orcamento, id, item->column(), txtItem(tabelaCustos, r), numItem(tabelaCustos, r, 1),
                       un ? un->text().trimmed() : QString(), numItem(tabelaCustos, r, 3));
    mudou();
}

// Rebuilds all rows from the result, so anything a cell shows must already be in the budget.
void OrcamentoJanela::preencherCustos(const Resultado& r)
{
    preenchendoCustos = true;
    const int atual = tabelaCustos->currentRow();
    tabelaCustos->setRowCount(0);
    const QColor amarelo = corTexto(Cor::Amarelo);
    for (const LinhaCusto& l : r.linhas) {
        const bool extra = ehLinhaExtra(l.id);
        const int linha = tabelaCustos->rowCount();
        tabelaCustos->insertRow(linha);
        // Extra lines get ordinary editable items for name and unit; calculated lines get theirs
        // from fixo.
        QTableWidgetItem* item = extra ? new QTableWidgetItem(l.item) : fixo(l.item);
        item->setData(Qt::UserRole, l.id);
        QTableWidgetItem* q = numeroItem(duasCasas(l.q));
        QTableWidgetItem* u = reaisItem(duasCasas(l.u));
        if (l.ajustado && !extra) {
            for (QTableWidgetItem* c : {q, u}) {
                c->setForeground(amarelo);
                c->setToolTip(QStringLiteral("alterado à mão"));
            }
        }
        tabelaCustos->setItem(linha, 0, item);
        tabelaCustos->setItem(linha, 1, q);
        tabelaCustos->setItem(linha, 2, extra ? new QTableWidgetItem(l.un) : fixo(l.un));
        tabelaCustos->setItem(linha, 3, u);
        tabelaCustos->setItem(linha, 4, fixo(numero(l.total, 2), true));
    }
    // The total takes the row after the last line: with seven lines, 0 to 6, it is row 7.
    const int total = tabelaCustos->rowCount();
    tabelaCustos->insertRow(total);
    QFont negrito = tabelaCustos->font();
    negrito.setWeight(QFont::Bold);
    const QString textos[] = {QStringLiteral("Custo total"), {}, {}, {}, numero(r.custo, 2)};
    for (int c = 0; c < 5; ++c) {
        QTableWidgetItem* celula = fixo(textos[c], c == 4);
        celula->setFont(negrito);
        tabelaCustos->setItem(total, c, celula);
    }
    const int larguras[] = {300, 100, 100, 110};
    for (int c = 0; c < 4; ++c)
        tabelaCustos->setColumnWidth(c, larguras[c]);
    // The selection returns by position, not by id. Removing row 7 of eight lines leaves seven
    // lines and the total at row 7, which is then selected; a position past the end is dropped.
    if (atual >= 0 && atual < tabelaCustos->rowCount())
        tabelaCustos->setCurrentCell(atual, 0);
    preenchendoCustos = false;
}

} // namespace Zelvar
