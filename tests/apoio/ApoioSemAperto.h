#pragma once

// What the tests of a window at its smallest size check: nothing behind a
// horizontal scroll bar, every column as wide as what it shows, every piece
// of a scrolled panel inside its viewport. Each check returns what crowds,
// described for the failure message; an empty list is a face that fits.

#include <QAbstractScrollArea>
#include <QApplication>
#include <QHeaderView>
#include <QMap>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QTableView>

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
