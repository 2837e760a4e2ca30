#include "record_windows/DocumentosJanelasInterno.h"

#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <array>

#include "service/ui/KitDeJanelas.h"

namespace Zelvar {

int ModeloDoBanco::preencher(const QString& filtro, const QDate& hoje, int validadeDias)
{
    const bool lido = banco.acompanhar();
    const std::vector<char>& passam = banco.filtrar(filtro);
    // A letter that turns no version leaves the rows as they are, unless a
    // group was collapsed: the view then neither lays out nor paints again.
    if (!lido && passam == passamDaArvore && hoje == hojeMostrado && validadeDias == validadeMostrada
        && std::find(arvore.recolhidos.begin(), arvore.recolhidos.end(), 1) == arvore.recolhidos.end())
        return quantasVersoes;
    beginResetModel();
    banco.montar(filtro, &arvore);
    passamDaArvore = passam;
    quantasVersoes = int(std::count(passam.begin(), passam.end(), 1));
    hojeMostrado = hoje;
    validadeMostrada = validadeDias;
    vencida = QBrush(corTexto(Cor::Amarelo));
    endResetModel();
    return quantasVersoes;
}

void ModeloDoBanco::recolher(int linha, bool recolhido)
{
    // Changed on a copy: the view hears of the rows before they go or come.
    ArvoreDoBanco depois = arvore;
    const int quantas = Zelvar::recolher(&depois, linha, recolhido);
    if (quantas == 0)
        return;
    if (recolhido)
        beginRemoveRows({}, linha + 1, linha + quantas);
    else
        beginInsertRows({}, linha + 1, linha + quantas);
    arvore = std::move(depois);
    if (recolhido)
        endRemoveRows();
    else
        endInsertRows();
    emit dataChanged(index(linha, 0), index(linha, 0), {kPapelAberto});
}

int ModeloDoBanco::rowCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : int(arvore.linhas.size());
}

int ModeloDoBanco::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : 3;
}

QVariant ModeloDoBanco::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid())
        return {};
    const auto no = size_t(arvore.linhas[size_t(indice.row())]);
    const ArvoreDoBanco::No& n = arvore.nos[no];
    const int coluna = indice.column();
    if (coluna == 0 && papel == kPapelNivel)
        return n.nivel;
    if (coluna == 0 && papel == kPapelAberto)
        return n.nivel < 4 ? QVariant(!arvore.recolhidos[no]) : QVariant();
    // A group shows its label alone; the view may elide it, so the whole
    // label is its tool tip too.
    if (n.nivel < 4)
        return (papel == Qt::DisplayRole || papel == Qt::ToolTipRole) && coluna == 0
                   ? QVariant(banco.grupos(n.entrada)[size_t(n.nivel)].rotulo)
                   : QVariant();
    if (papel == Qt::DisplayRole)
        return banco.colunas(n.entrada).value(coluna);
    if (papel == Qt::ForegroundRole && coluna == 1
        && certidaoVencida(banco.entrada(n.entrada), hojeMostrado, validadeMostrada))
        return vencida;
    if (papel == Qt::UserRole && coluna == 0)
        return banco.entrada(n.entrada).id;
    return {};
}

QVariant ModeloDoBanco::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    static const QStringList kColunas{QStringLiteral("Documento"), QStringLiteral("Data"), QStringLiteral("Descrição")};
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole)
        return {};
    return kColunas.value(secao);
}

Qt::ItemFlags ModeloDoBanco::flags(const QModelIndex& indice) const
{
    // A list for the view: it then neither keeps a row as expanded nor asks
    // whether it is, at each of the thousands of rows it lays out.
    return indice.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

// Draws the bank's rows as a tree: each row indented by its depth, a group
// with its branch arrow, as the toolkit draws a tree's own rows; and
// measures each text of a column once: the header fits the date and the
// description columns to their contents at every fill, which measured a
// thousand rows of both each time, while every version reads "versão" and
// most dates and descriptions repeat. The bank's rows carry no font, icon
// or check of their own: a text's size is the same in every row.
class DesenhoDoBanco : public QStyledItemDelegate
{
public:
    explicit DesenhoDoBanco(QTreeView* vista) : QStyledItemDelegate(vista), vista(vista) {}

    // Where the text of a row of that depth begins in column 0.
    int recuo(int nivel) const { return (nivel + 1) * vista->indentation(); }
    // The arrow of a group of that depth within its cell.
    QRect seta(const QRect& celula, int nivel) const
    {
        return {celula.left() + recuo(nivel - 1), celula.top(), vista->indentation(), celula.height()};
    }

    void paint(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
    QSize sizeHint(const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;

private:
    QTreeView* vista;
    mutable std::array<QHash<QString, QSize>, 3> medidasGuardadas; // per column of ModeloDoBanco
};

void DesenhoDoBanco::paint(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const
{
    if (indice.column() != 0)
        return QStyledItemDelegate::paint(pintor, opcao, indice);
    QStyle* estilo = vista->style();
    const int nivel = indice.data(kPapelNivel).toInt();
    // The row's background under the indentation too, as the text's.
    QStyleOptionViewItem fundo = opcao;
    initStyleOption(&fundo, indice);
    fundo.text.clear();
    estilo->drawPrimitive(QStyle::PE_PanelItemViewItem, &fundo, pintor, vista);
    const QVariant aberto = indice.data(kPapelAberto);
    if (aberto.isValid()) {
        // A view item's option, as the toolkit's tree gives: the style sheet
        // style draws no branch for a plain one.
        QStyleOptionViewItem ramo = opcao;
        ramo.rect = seta(opcao.rect, nivel);
        ramo.state = QStyle::State_Item | QStyle::State_Children | (opcao.state & QStyle::State_Enabled);
        if (aberto.toBool())
            ramo.state |= QStyle::State_Open;
        estilo->drawPrimitive(QStyle::PE_IndicatorBranch, &ramo, pintor, vista);
    }
    QStyleOptionViewItem texto = opcao;
    texto.rect.setLeft(opcao.rect.left() + recuo(nivel));
    QStyledItemDelegate::paint(pintor, texto, indice);
}

QSize DesenhoDoBanco::sizeHint(const QStyleOptionViewItem& opcao, const QModelIndex& indice) const
{
    QHash<QString, QSize>& medidas = medidasGuardadas[size_t(indice.column())];
    const QString texto = indice.data().toString();
    auto medida = medidas.constFind(texto);
    if (medida == medidas.cend())
        medida = medidas.insert(texto, QStyledItemDelegate::sizeHint(opcao, indice));
    return indice.column() == 0 ? *medida + QSize(recuo(indice.data(kPapelNivel).toInt()), 0) : *medida;
}

VistaDoBanco::VistaDoBanco(ModeloDoBanco* modelo) : modelo(modelo), desenho(new DesenhoDoBanco(this))
{
    setModel(modelo);
    setItemDelegate(desenho);
    setRootIsDecorated(false); // the delegate draws the branches
}

std::optional<bool> VistaDoBanco::aberto(const QModelIndex& indice) const
{
    const QVariant aberto = indice.siblingAtColumn(0).data(kPapelAberto);
    return aberto.isValid() ? std::optional<bool>(aberto.toBool()) : std::nullopt;
}

void VistaDoBanco::mousePressEvent(QMouseEvent* evento)
{
    const QModelIndex indice = indexAt(evento->position().toPoint());
    if (indice.column() == 0 && aberto(indice)
        && desenho->seta(visualRect(indice), nivel(indice.row())).contains(evento->position().toPoint()))
        return modelo->recolher(indice.row(), *aberto(indice));
    QTreeView::mousePressEvent(evento);
}

void VistaDoBanco::mouseDoubleClickEvent(QMouseEvent* evento)
{
    const QModelIndex indice = indexAt(evento->position().toPoint());
    if (aberto(indice))
        return modelo->recolher(indice.row(), *aberto(indice));
    QTreeView::mouseDoubleClickEvent(evento);
}

void VistaDoBanco::keyPressEvent(QKeyEvent* evento)
{
    const QModelIndex atual = currentIndex();
    const bool esquerda = evento->key() == Qt::Key_Left;
    if (!atual.isValid() || (!esquerda && evento->key() != Qt::Key_Right))
        return QTreeView::keyPressEvent(evento);
    const std::optional<bool> grupo = aberto(atual);
    // Left collapses an open group, right opens a collapsed one.
    if (grupo && *grupo == esquerda)
        return modelo->recolher(atual.row(), esquerda);
    if (!esquerda) { // on an open group its first row, on a version nothing
        if (grupo)
            setCurrentIndex(modelo->index(atual.row() + 1, atual.column()));
        return;
    }
    // Left on a version or a collapsed group: the group that holds it.
    int linha = atual.row() - 1;
    while (linha >= 0 && nivel(linha) >= nivel(atual.row()))
        --linha;
    if (linha >= 0)
        setCurrentIndex(modelo->index(linha, atual.column()));
}

} // namespace Zelvar
