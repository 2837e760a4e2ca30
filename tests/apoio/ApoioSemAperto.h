#pragma once

// What the tests of a window at its smallest size check: nothing behind a
// horizontal scroll bar, every column as wide as what it shows, every piece
// of a scrolled panel inside its viewport. Each check returns what crowds,
// described for the failure message; an empty list is a face that fits.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>

// Shows the window at its minimum size and lets it lay itself out.
inline void mostrarNoMinimo(QWidget* janela)
{
    janela->resize(janela->minimumSize());
    janela->show();
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

inline bool rolaNaHorizontal(const QAbstractScrollArea* area)
{
    return area->horizontalScrollBar()->isVisible() && area->horizontalScrollBar()->maximum() > 0;
}

// What the view would make a column to show all of it; protected in the
// toolkit, reached through a member pointer taken in a subclass's scope.
struct AcessoAVista : QTableView
{
    static constexpr auto dicaDaColuna = &AcessoAVista::sizeHintForColumn;
};

inline int larguraDoConteudo(const QTableView* tabela, int coluna)
{
    return (tabela->*AcessoAVista::dicaDaColuna)(coluna);
}

// The columns narrower than their title and their cells (a cell widget's
// size hint counts), skipping the `elididas`, which give way and elide; `tetos`
// holds the widest a column is ever made, by column.
inline QStringList colunasApertadas(QTableView* tabela, const QList<int>& elididas = {},
                                    const QMap<int, int>& tetos = {})
{
    QStringList apertadas;
    QHeaderView* cabecalho = tabela->horizontalHeader();
    for (int c = 0; c < cabecalho->count(); ++c) {
        if (elididas.contains(c) || cabecalho->isSectionHidden(c))
            continue;
        int conteudo = std::max(cabecalho->sectionSizeHint(c), larguraDoConteudo(tabela, c));
        if (tetos.contains(c))
            conteudo = std::min(conteudo, tetos.value(c));
        if (cabecalho->sectionSize(c) < conteudo)
            apertadas << QStringLiteral("%1: %2 < %3")
                             .arg(tabela->model()->headerData(c, Qt::Horizontal).toString())
                             .arg(cabecalho->sectionSize(c))
                             .arg(conteudo);
    }
    return apertadas;
}

// The direct children of the panel's widget whose right edge passes the
// viewport's, or that are narrower than their layout's minimum.
inline QStringList foraDaVista(QScrollArea* area)
{
    QStringList fora;
    QWidget* conteudo = area->widget();
    if (!conteudo)
        return fora;
    const int largura = area->viewport()->width();
    for (QWidget* w : conteudo->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->isHidden())
            continue;
        const int direita = w->mapTo(area->viewport(), QPoint(w->width(), 0)).x();
        if (direita > largura || w->width() < w->minimumSizeHint().width())
            fora << QStringLiteral("%1: direita %2, vista %3, largura %4 < mínimo %5")
                        .arg(w->objectName())
                        .arg(direita)
                        .arg(largura)
                        .arg(w->width())
                        .arg(w->minimumSizeHint().width());
    }
    return fora;
}

// --- A whole window on a given screen ---------------------------------------
// What the window manager adds above and around a window: its title bar and
// borders, which must fit on the screen too.
constexpr int kBarraDeTitulo = 30;

// Whether a widget shows at all: shown, and not scrolled or clipped away
// entirely by the panels it sits in.
inline bool aparece(const QWidget* w)
{
    return w->isVisible() && !w->visibleRegion().isEmpty();
}

// A line of a failure: the widget's object name, else its class, and its text.
inline QString quem(const QWidget* w, const QString& texto = QString())
{
    const QString nome =
        w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    return texto.isEmpty() ? nome : QStringLiteral("%1 “%2”").arg(nome, texto.left(40));
}

// The least size a button needs to show its text whole: its size hint, but
// for a push button of one glyph ("×" beside a row) the glyph within the
// style's margins and frame. A text push button's size hint is never
// narrower than the style's dialog command button (80 px in Fusion), a
// width such an icon-like button does not need to show its glyph.
inline QSize precisaDoBotao(const QAbstractButton* botao)
{
    const QSize dica = botao->sizeHint();
    if (botao->text().size() != 1 || !qobject_cast<const QPushButton*>(botao))
        return dica;
    const QStyle* estilo = botao->style();
    const int volta = 2
                      * (estilo->pixelMetric(QStyle::PM_ButtonMargin, nullptr, botao)
                         + estilo->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, botao));
    return {std::min(dica.width(), botao->fontMetrics().horizontalAdvance(botao->text()) + volta), dica.height()};
}

// The least size a drop-down needs to show its choice whole: the text on
// one line within the style's frame and arrow, or, for one that draws its
// choice on several lines (its property "linhasDoTexto"), the text wrapped
// at its words into that many lines, which its height must hold too. A
// one-line drop-down's height is not measured (a table row may be lower).
inline QSize precisaDaLista(const QComboBox* lista)
{
    const int linhas = std::max(1, lista->property("linhasDoTexto").toInt());
    const QFontMetrics metrica = lista->fontMetrics();
    const QString texto = lista->currentText();
    QSize medida(metrica.horizontalAdvance(texto), metrica.height());
    if (linhas > 1) {
        const auto caixa = [&](int largura) {
            return metrica.boundingRect(QRect(0, 0, largura, 1 << 20), Qt::TextWordWrap, texto);
        };
        const auto cabe = [&](int largura) {
            const QRect r = caixa(largura);
            return r.width() <= largura && r.height() <= linhas * metrica.lineSpacing();
        };
        int menor = 0, maior = medida.width();
        while (menor < maior) {
            const int meio = (menor + maior) / 2;
            if (cabe(meio))
                maior = meio;
            else
                menor = meio + 1;
        }
        medida = {maior, caixa(maior).height()};
    }
    QStyleOptionComboBox opcao;
    opcao.initFrom(lista);
    const QSize precisa = lista->style()->sizeFromContents(QStyle::CT_ComboBox, &opcao, medida, lista);
    return linhas > 1 ? precisa : QSize(precisa.width(), 0);
}

// The view's own option for its items (word wrap, font, decoration size);
// protected in the toolkit, reached as the column's size hint is.
struct OpcaoDaVista : QAbstractItemView
{
    static constexpr auto opcao = &OpcaoDaVista::initViewItemOption;
};

// The rows of a list, or of a tree as far as it is expanded, top to bottom.
inline QList<QModelIndex> linhasDaVista(const QAbstractItemView* vista)
{
    QList<QModelIndex> linhas;
    const QAbstractItemModel* modelo = vista->model();
    const auto* arvore = qobject_cast<const QTreeView*>(vista);
    if (!arvore) {
        for (int linha = 0; linha < modelo->rowCount(vista->rootIndex()); ++linha)
            linhas << modelo->index(linha, 0, vista->rootIndex());
        return linhas;
    }
    for (QModelIndex i = modelo->index(0, 0, vista->rootIndex()); i.isValid(); i = arvore->indexBelow(i))
        linhas << i;
    return linhas;
}

// The text of a list's or tree's row a person cannot read: a list that
// scrolls sideways (a tree's, which has a header, is told by the header's
// check), and every cell whose text, wrapped as the view wraps, needs more
// than the part of its cell in view, unless its tool tip holds the whole
// text. Tables have their own width checks, which know the columns that
// give way on purpose.
inline QStringList textosCortadosNasListas(QWidget* janela)
{
    QStringList cortados;
    for (QAbstractItemView* vista : janela->findChildren<QAbstractItemView*>()) {
        const bool lista = qobject_cast<QListView*>(vista) != nullptr;
        if (!aparece(vista) || !vista->model() || (!lista && !qobject_cast<QTreeView*>(vista)))
            continue;
        if (lista && rolaNaHorizontal(vista))
            cortados << QStringLiteral("%1 rola para o lado").arg(quem(vista));
        const QRect emVista = vista->viewport()->rect();
        for (const QModelIndex& linha : linhasDaVista(vista)) {
            for (int coluna = 0; coluna < vista->model()->columnCount(linha.parent()); ++coluna) {
                const QModelIndex indice = linha.siblingAtColumn(coluna);
                const QString texto = indice.data().toString();
                QRect celula = vista->visualRect(indice);
                celula.setLeft(std::max(celula.left(), emVista.left()));
                celula.setRight(std::min(celula.right(), emVista.right()));
                if (texto.trimmed().isEmpty() || celula.width() <= 0
                    || indice.data(Qt::ToolTipRole).toString().contains(texto.trimmed()))
                    continue;
                QStyleOptionViewItem opcao;
                (vista->*OpcaoDaVista::opcao)(&opcao);
                opcao.rect = celula;
                const QSize precisa = vista->itemDelegateForIndex(indice)->sizeHint(opcao, indice);
                if (precisa.width() > celula.width() || precisa.height() > celula.height())
                    cortados << QStringLiteral("%1 “%2”: %3 × %4 < %5 × %6")
                                    .arg(quem(vista), texto.left(60).replace('\n', ' '))
                                    .arg(celula.width())
                                    .arg(celula.height())
                                    .arg(precisa.width())
                                    .arg(precisa.height());
            }
        }
    }
    return cortados;
}

// Everything of the window a person on its screen could not read or reach:
// the window with its title bar larger than the screen's available area, a
// table or panel that scrolls sideways or hides its pieces, a column
// narrower than its title, a list's or tree's text cut short, a label,
// button or check box cut short of its
// text, a drop-down narrower than its choice. Each described for the
// failure message; an empty list is a window that fits.
inline QStringList apertosDaJanela(QWidget* janela)
{
    QStringList apertos;
    const QRect area = janela->screen()->availableGeometry();
    if (janela->width() > area.width() || janela->height() + kBarraDeTitulo > area.height())
        apertos << QStringLiteral("janela %1 × %2 + título numa área de %3 × %4")
                       .arg(janela->width())
                       .arg(janela->height())
                       .arg(area.width())
                       .arg(area.height());
    for (QAbstractItemView* tabela : janela->findChildren<QAbstractItemView*>()) {
        auto* comoTabela = qobject_cast<QTableView*>(tabela);
        auto* comoArvore = qobject_cast<QTreeView*>(tabela);
        QHeaderView* cabecalho = comoTabela   ? comoTabela->horizontalHeader()
                                 : comoArvore ? comoArvore->header()
                                              : nullptr;
        if (!aparece(tabela) || !cabecalho || cabecalho->isHidden())
            continue;
        if (rolaNaHorizontal(tabela))
            apertos << QStringLiteral("%1 rola para o lado").arg(quem(tabela));
        for (int c = 0; c < cabecalho->count(); ++c) {
            const QString titulo = tabela->model()->headerData(c, Qt::Horizontal).toString();
            if (!cabecalho->isSectionHidden(c) && !titulo.isEmpty()
                && cabecalho->sectionSize(c) < cabecalho->sectionSizeHint(c))
                apertos << QStringLiteral("%1, coluna “%2”: %3 < título %4")
                               .arg(quem(tabela), titulo)
                               .arg(cabecalho->sectionSize(c))
                               .arg(cabecalho->sectionSizeHint(c));
        }
    }
    apertos << textosCortadosNasListas(janela);
    for (QScrollArea* painel : janela->findChildren<QScrollArea*>()) {
        if (!aparece(painel))
            continue;
        if (rolaNaHorizontal(painel))
            apertos << QStringLiteral("%1 rola para o lado").arg(quem(painel));
        for (const QString& fora : foraDaVista(painel))
            apertos << QStringLiteral("%1: %2").arg(quem(painel), fora);
    }
    for (QLabel* rotulo : janela->findChildren<QLabel*>()) {
        if (!aparece(rotulo) || rotulo->text().isEmpty())
            continue;
        // A label's height for a width takes its whole width and counts its
        // margins (a style sheet's padding and border) itself.
        const int altura = rotulo->wordWrap() ? rotulo->heightForWidth(rotulo->width()) : rotulo->sizeHint().height();
        if ((!rotulo->wordWrap() && rotulo->width() < rotulo->sizeHint().width()) || rotulo->height() < altura)
            apertos << QStringLiteral("%1: %2 × %3 < %4 × %5")
                           .arg(quem(rotulo, rotulo->text()))
                           .arg(rotulo->width())
                           .arg(rotulo->height())
                           .arg(rotulo->wordWrap() ? 0 : rotulo->sizeHint().width())
                           .arg(altura);
    }
    for (QAbstractButton* botao : janela->findChildren<QAbstractButton*>()) {
        if (!aparece(botao) || botao->text().isEmpty() || qobject_cast<QToolButton*>(botao))
            continue;
        const QSize dica = precisaDoBotao(botao);
        if (botao->width() < dica.width() || botao->height() < dica.height())
            apertos << QStringLiteral("%1: %2 × %3 < %4 × %5")
                           .arg(quem(botao, botao->text()))
                           .arg(botao->width())
                           .arg(botao->height())
                           .arg(dica.width())
                           .arg(dica.height());
    }
    for (QComboBox* lista : janela->findChildren<QComboBox*>()) {
        if (!aparece(lista) || lista->currentText().isEmpty() || lista->isEditable())
            continue;
        const QSize precisa = precisaDaLista(lista);
        if (lista->width() < precisa.width() || lista->height() < precisa.height())
            apertos << QStringLiteral("%1: %2 × %3 < %4 × %5")
                           .arg(quem(lista, lista->currentText()))
                           .arg(lista->width())
                           .arg(lista->height())
                           .arg(precisa.width())
                           .arg(precisa.height());
    }
    return apertos;
}
