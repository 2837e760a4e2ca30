#include "formats/Paginacao.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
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

// The lines of a row of a table (a fileira, apart from the lines of text
// it holds), those of a table nested in one of its cells included: the
// bottom of its lowest line, and how tall its tallest cell's lines stand
// one under the other.
struct Fileira
{
    double fundo = 0;
    double altura = 0;
};

Fileira fileiraDe(const QTextTable& tabela, int linha)
{
    const QTextDocument& doc = *tabela.document();
    Fileira fileira;
    for (int c = 0; c < tabela.columns(); ++c) {
        const QTextTableCell celula = tabela.cellAt(linha, c);
        if (celula.row() != linha || celula.column() != c)
            continue; // a cell spanning from above or from the left
        double alturaDaCelula = 0;
        for (QTextBlock b = doc.findBlock(celula.firstPosition()); b.isValid() && b.position() <= celula.lastPosition();
             b = b.next()) {
            for (int i = 0; i < b.layout()->lineCount(); ++i) {
                const QRectF retangulo = retanguloDaLinha(b, i);
                fileira.fundo = std::max(fileira.fundo, retangulo.bottom());
                alturaDaCelula += retangulo.height();
            }
        }
        fileira.altura = std::max(fileira.altura, alturaDaCelula);
    }
    return fileira;
}

// How far the table's frame reaches below the lowest line of its last row:
// the padding and borders that close a row, as the engine lays them out (a
// cell's formats give them in CSS pixels, which the engine scales to the
// device). A row ends that far below its lowest line, or less.
double fechoDaTabela(QTextTable& tabela)
{
    return disposto(*tabela.document()).frameBoundingRect(&tabela).bottom()
           - fileiraDe(tabela, tabela.rows() - 1).fundo;
}

// A paragraph or a table of the document's body, in the order they stand.
struct Peca
{
    QTextBlock bloco;
    QTextTable* tabela = nullptr;

    bool titulo() const { return !tabela && emNegrito(bloco); }

    QRectF limites() const
    {
        if (tabela)
            return disposto(*tabela->document()).frameBoundingRect(tabela);
        return disposto(*bloco.document()).blockBoundingRect(bloco);
    }

    double topo() const { return tabela ? limites().top() : retanguloDaLinha(bloco, 0).top(); }

    // Where what a heading is kept with ends: a paragraph's first line; a
    // table's header rows with its first body row whole, down to where the
    // row would close the table (a box, a table of one row, whole: a price,
    // the signatures, a band).
    double fimDoComeco() const
    {
        if (!tabela)
            return retanguloDaLinha(bloco, 0).bottom();
        const int corpo = std::min(tabela->format().headerRowCount(), tabela->rows() - 1);
        return fileiraDe(*tabela, corpo).fundo + fechoDaTabela(*tabela);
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
// ends: a heading, with the headings right under it, down to the start of
// what they head; the end of the document from inteiroDesde, when a page
// can hold it; any other piece down to its own start (fimDoComeco).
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

// Splits tabela before row linha: a copy of the whole table goes right
// after it (the engine copies a table with its formats only whole), the
// table keeps the rows before linha, and the copy its header rows and the
// rows from linha on. The copy's start, its header with that row, is a run
// of its own, which then starts the next page.
void partirAntes(QTextTable& tabela, int linha)
{
    QTextDocument& doc = *tabela.document();
    QTextCursor selecao(&doc);
    selecao.setPosition(tabela.firstPosition() - 1);
    selecao.setPosition(tabela.lastPosition() + 1, QTextCursor::KeepAnchor);
    QTextCursor(doc.findBlock(tabela.lastPosition() + 1)).insertFragment(selecao.selection());
    const QList<QTextFrame*> irmaos = tabela.parentFrame()->childFrames();
    auto* copia = qobject_cast<QTextTable*>(irmaos.at(irmaos.indexOf(&tabela) + 1));
    const int cabecalho = tabela.format().headerRowCount();
    copia->removeRows(cabecalho, linha - cabecalho);
    tabela.removeRows(linha, tabela.rows() - linha);
    redispor(doc);
}

// The engine moves a table's row to the next page whole only when none of
// its cells has a line that fits above the page's end, and then stretches
// the row before it down to the page's end, with no border under it;
// otherwise it moves each line that does not fit, and the row is cut: its
// last lines stand on the next page as a row of their own. Here the first
// row past the first body row (which a heading or the table's own start
// keeps) that would close on a later page than the row before it, the
// page turned before it or within it, goes with the rows after it to a
// table of its own, when a page holds it whole under the header. True when
// the table was split.
bool partirOndeAPaginaVira(QTextTable& tabela)
{
    const QTextDocument& doc = *tabela.document();
    const double fecho = fechoDaTabela(tabela);
    const int cabecalho = tabela.format().headerRowCount();
    double alturaDoCabecalho = 0;
    for (int linha = 0; linha < cabecalho; ++linha)
        alturaDoCabecalho += fileiraDe(tabela, linha).altura + 2 * fecho;
    int paginaAnterior = paginaDe(doc, fileiraDe(tabela, cabecalho).fundo + fecho - 0.5);
    for (int linha = cabecalho + 1; linha < tabela.rows(); ++linha) {
        const Fileira fileira = fileiraDe(tabela, linha);
        const int pagina = paginaDe(doc, fileira.fundo + fecho - 0.5);
        if (pagina > paginaAnterior && alturaDoCabecalho + fileira.altura + 2 * fecho <= doc.pageSize().height()) {
            partirAntes(tabela, linha);
            return true;
        }
        paginaAnterior = pagina;
    }
    return false;
}

// Runs kept on one page: a paragraph's first line, which the engine lets
// cross a page's end at the head of a list item; a heading with what it
// heads; a table's start; the end from inteiroDesde. When a run crosses a
// page's end, and the page holds something before it, the run starts the
// next page; with nothing before it on its page, a break would only set it
// lower (the engine breaks from below a margin run over from the page
// before), or leave the page blank. A table is split where a page breaks
// it, so that no row is cut. Only what comes after a break moves, so one
// pass in order settles every run and row.
void manterJuntos(QTextDocument& doc, const QTextBlock& inteiroDesde)
{
    std::vector<Peca> pecas = pecasDoCorpo(doc);
    const double altura = doc.pageSize().height();
    for (size_t i = 0; i < pecas.size(); ++i) {
        const auto [fim, base] = corrida(pecas, i, inteiroDesde);
        const double topo = pecas[i].topo();
        const int pagina = paginaDe(doc, topo + 0.5);
        const bool cruza = paginaDe(doc, base - 0.5) != pagina;
        const bool haAntes = i > 0 && paginaDe(doc, pecas[i - 1].limites().bottom() - 0.5) == pagina;
        if (cruza && haAntes && base - topo <= altura)
            pecas[i].quebrarAntes(doc);
        i = fim;
        if (pecas[i].tabela && partirOndeAPaginaVira(*pecas[i].tabela))
            pecas = pecasDoCorpo(doc);
    }
}

// Starts a paragraph of its own at line i of bloco, in the same formats,
// which then opens with no space above it, as the lines it goes on. A line
// the writer broke by hand ends the paragraph before it.
QTextBlock partirAntesDaLinha(QTextBlock bloco, int i)
{
    QTextCursor cursor(bloco);
    cursor.setPosition(bloco.position() + bloco.layout()->lineAt(i).textStart());
    if (cursor.positionInBlock() > 0 && bloco.text().at(cursor.positionInBlock() - 1) == QChar::LineSeparator)
        cursor.deletePreviousChar();
    cursor.insertBlock();
    QTextBlockFormat continuacao;
    continuacao.setTopMargin(0);
    continuacao.setTextIndent(0);
    cursor.mergeBlockFormat(continuacao);
    return cursor.block();
}

// The end of a document that a page cannot hold whole from inteiroDesde:
// what closes it (the signature) stands whole, and with the last lines of
// the paragraph it signs, so that no page holds the signature alone nor
// half of it. The paragraph goes with it whole when it has no more than
// twice kLinhasLevadas lines, else its last kLinhasLevadas lines, and at
// least as many stay behind. When the lines carried and what closes the
// document cross a page's end, they start the next page together.
constexpr int kLinhasLevadas = 2;

void manterOFimComOQueOAssina(QTextDocument& doc)
{
    const std::vector<Peca> pecas = pecasDoCorpo(doc);
    if (pecas.size() < 2 || pecas[pecas.size() - 2].tabela)
        return;
    const Peca& fecho = pecas.back();
    QTextBlock assinado = pecas[pecas.size() - 2].bloco;
    const int linhas = assinado.layout()->lineCount();
    const int primeira = linhas > 2 * kLinhasLevadas ? linhas - kLinhasLevadas : 0;
    const double topo = retanguloDaLinha(assinado, primeira).top();
    const double base = fecho.tabela ? fecho.limites().bottom()
                                     : retanguloDaLinha(fecho.bloco, fecho.bloco.layout()->lineCount() - 1).bottom();
    const int pagina = paginaDe(doc, topo + 0.5);
    const bool haAntes =
        primeira > 0 ? paginaDaLinha(assinado, primeira - 1) == pagina
                     : pecas.size() > 2 && paginaDe(doc, pecas[pecas.size() - 3].limites().bottom() - 0.5) == pagina;
    if (paginaDe(doc, base - 0.5) == pagina || !haAntes || base - topo > doc.pageSize().height())
        return;
    if (primeira > 0)
        assinado = partirAntesDaLinha(assinado, primeira);
    Peca{assinado, nullptr}.quebrarAntes(doc);
}

} // namespace

void paginarComoImpresso(QTextDocument& doc, const QTextBlock& inteiroDesde)
{
    repetirCabecalhos(*doc.rootFrame());
    redispor(doc);
    manterJuntos(doc, inteiroDesde);
    if (inteiroDesde.isValid())
        manterOFimComOQueOAssina(doc);
}

QTextBlock tituloNumerado(const QTextDocument& doc, const QString& titulo)
{
    const QRegularExpression numerado(QStringLiteral("^\\d+\\. %1$").arg(QRegularExpression::escape(titulo)));
    QTextBlock bloco = doc.lastBlock();
    while (bloco.isValid() && !numerado.match(bloco.text()).hasMatch())
        bloco = bloco.previous();
    return bloco;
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
