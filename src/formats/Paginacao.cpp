#include "formats/Paginacao.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <cmath>
#include <utility>
#include <vector>

namespace Zelvar {

namespace {

// The layout of doc, finished: the engine lays a document out lazily.
QAbstractTextDocumentLayout& disposto(const QTextDocument& doc)
{
    QAbstractTextDocumentLayout& layout = *doc.documentLayout();
    layout.pageCount();
    return layout;
}

// Lays doc out again, whole. After a format changes, the engine lays out
// the changed part alone and leaves some blocks after it with no lines.
void redispor(QTextDocument& doc)
{
    doc.setPageSize(doc.pageSize());
    disposto(doc);
}

// The point bloco's lines are drawn from: a block in a table cell is laid
// out within its cell. The engine gives a block's bounds at that point, as
// wide and high as its lines, yet the lines may start further in (a list
// item's indent) or down (a first line moved to the next page).
QPointF origemDoBloco(const QTextBlock& bloco)
{
    return disposto(*bloco.document()).blockBoundingRect(bloco).topLeft();
}

// Where line i of bloco stands in the document.
QRectF retanguloDaLinha(const QTextBlock& bloco, int i)
{
    const QPointF origem = origemDoBloco(bloco);
    return bloco.layout()->lineAt(i).rect().translated(origem);
}

// The page a height of the document falls on. The engine moves a line
// that would cross a page's end to the next page (the first line of a list
// item excepted, which the runs below move), so a line's middle tells its
// page.
int paginaDe(const QTextDocument& doc, double y)
{
    return int(std::floor(y / doc.pageSize().height()));
}

int paginaDaLinha(const QTextBlock& bloco, int i)
{
    return paginaDe(*bloco.document(), retanguloDaLinha(bloco, i).center().y());
}

bool emNegrito(const QTextBlock& bloco)
{
    if (bloco.text().trimmed().isEmpty())
        return false;
    for (QTextBlock::iterator it = bloco.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().fontWeight() < QFont::Bold)
            return false;
    return true;
}

QTextBlock primeiroBloco(const QTextTable& tabela, int linha)
{
    return tabela.cellAt(linha, 0).firstCursorPosition().block();
}

void repetirCabecalhos(QTextFrame& quadro)
{
    for (QTextFrame* filho : quadro.childFrames()) {
        if (auto* tabela = qobject_cast<QTextTable*>(filho); tabela && tabela->rows() > 1) {
            bool cabecalho = true;
            for (int c = 0; c < tabela->columns(); ++c)
                cabecalho = cabecalho && emNegrito(tabela->cellAt(0, c).firstCursorPosition().block());
            QTextTableFormat formato = tabela->format();
            if (cabecalho && formato.headerRowCount() == 0) {
                formato.setHeaderRowCount(1);
                tabela->setFormat(formato);
            }
        }
        repetirCabecalhos(*filho);
    }
}

// A paragraph or a table of the document's body, in the order they stand.
struct Peca
{
    QTextBlock bloco;
    QTextTable* tabela = nullptr;

    bool titulo() const { return !tabela && emNegrito(bloco); }
    bool caixa() const { return tabela && tabela->rows() == 1; }

    QRectF limites() const
    {
        if (tabela)
            return disposto(*tabela->document()).frameBoundingRect(tabela);
        return disposto(*bloco.document()).blockBoundingRect(bloco);
    }

    double topo() const { return tabela ? limites().top() : retanguloDaLinha(bloco, 0).top(); }

    // Where what a heading is kept with ends: a box whole, a table's first
    // body row, a paragraph's first line.
    double fimDoComeco() const
    {
        if (!tabela)
            return retanguloDaLinha(bloco, 0).bottom();
        if (caixa())
            return limites().bottom();
        const QTextBlock corpo =
            primeiroBloco(*tabela, std::min(tabela->format().headerRowCount(), tabela->rows() - 1));
        return retanguloDaLinha(corpo, 0).bottom();
    }

    void quebrarAntes(QTextDocument& doc) const
    {
        if (tabela) {
            QTextTableFormat formato = tabela->format();
            formato.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            tabela->setFormat(formato);
        } else {
            QTextBlockFormat formato;
            formato.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(bloco).mergeBlockFormat(formato);
        }
        redispor(doc);
    }
};

std::vector<Peca> pecasDoCorpo(QTextDocument& doc)
{
    std::vector<Peca> pecas;
    for (QTextFrame::iterator it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (auto* tabela = qobject_cast<QTextTable*>(it.currentFrame()))
            pecas.push_back({QTextBlock(), tabela});
        else if (it.currentBlock().isValid() && !it.currentBlock().text().isEmpty())
            pecas.push_back({it.currentBlock(), nullptr});
    }
    return pecas;
}

// The last piece of the run that starts at pecas[i], and where the run
// ends: a heading, with the headings right under it, down to the first
// line of what they head; the end of the document from inteiroDesde, when
// a page can hold it; any other piece down to its first line, or a box
// whole.
std::pair<size_t, double> corrida(const std::vector<Peca>& pecas, size_t i, const QTextBlock& inteiroDesde)
{
    if (inteiroDesde.isValid() && pecas[i].bloco == inteiroDesde) {
        const double fim = pecas.back().limites().bottom();
        if (fim - pecas[i].topo() <= pecas[i].bloco.document()->pageSize().height())
            return {pecas.size() - 1, fim};
    }
    size_t fim = i;
    while (pecas[fim].titulo() && fim + 1 < pecas.size())
        ++fim;
    return {fim, pecas[fim].fimDoComeco()};
}

// Runs kept on one page: a paragraph's first line, which the engine lets
// cross a page's end at the head of a list item; a heading with what it
// heads; a box; the end from inteiroDesde. When a run crosses a page's end,
// and the page holds something before it, the run starts the next page.
// Only what comes after a break moves, so one pass in order settles every
// run.
void manterJuntos(QTextDocument& doc, const QTextBlock& inteiroDesde)
{
    const std::vector<Peca> pecas = pecasDoCorpo(doc);
    const double altura = doc.pageSize().height();
    for (size_t i = 1; i < pecas.size(); ++i) {
        if (pecas[i].tabela && !pecas[i].caixa())
            continue;
        const auto [fim, base] = corrida(pecas, i, inteiroDesde);
        const double topo = pecas[i].topo();
        const int pagina = paginaDe(doc, topo + 0.5);
        const bool cruza = paginaDe(doc, base - 0.5) != pagina;
        const bool haAntes = paginaDe(doc, pecas[i - 1].limites().bottom() - 0.5) == pagina;
        if (cruza && haAntes && base - topo <= altura)
            pecas[i].quebrarAntes(doc);
        i = fim;
    }
}

} // namespace

void paginarComoImpresso(QTextDocument& doc, const QTextBlock& inteiroDesde)
{
    repetirCabecalhos(*doc.rootFrame());
    redispor(doc);
    manterJuntos(doc, inteiroDesde);
}

void pintarPaginaDoDocumento(QPainter& pintor, QTextDocument& doc, int pagina)
{
    const QSizeF tamanho = doc.pageSize();
    const QRectF vista(QPointF(0, pagina * tamanho.height()), tamanho);
    QAbstractTextDocumentLayout::PaintContext contexto;
    // The engine draws every block that reaches into the clip, its edges
    // included: one pixel in from both ends, a block that only touches the
    // page's edge is left to the page it stands on.
    contexto.clip = vista.adjusted(0, 1, 0, -1);
    contexto.palette.setColor(QPalette::Text, Qt::black);

    // A block begun on an earlier page is hidden from the engine, which
    // would draw the line before the page too, and its lines on this page
    // are drawn here. Its list bullet stands with its first line, before.
    // A hidden block has no place in the layout: where it stands is taken
    // before it is hidden.
    std::vector<std::pair<QTextBlock, QPointF>> vindos;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const int linhas = b.layout()->lineCount();
        if (b.isVisible() && linhas > 1 && paginaDaLinha(b, 0) < pagina && paginaDaLinha(b, linhas - 1) >= pagina)
            vindos.emplace_back(b, origemDoBloco(b));
    }
    for (auto& [bloco, origem] : vindos)
        bloco.setVisible(false);

    pintor.save();
    pintor.translate(0, -vista.top());
    pintor.setClipRect(vista);
    doc.documentLayout()->draw(&pintor, contexto);
    pintor.setPen(contexto.palette.color(QPalette::Text));
    for (auto& [bloco, origem] : vindos) {
        bloco.setVisible(true);
        for (int i = 0; i < bloco.layout()->lineCount(); ++i) {
            const QTextLine linha = bloco.layout()->lineAt(i);
            if (paginaDe(doc, linha.rect().translated(origem).center().y()) == pagina)
                linha.draw(&pintor, origem);
        }
    }
    pintor.restore();
}

} // namespace Zelvar
