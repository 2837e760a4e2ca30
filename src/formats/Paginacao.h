#pragma once

#include <QTextBlock>

class QPainter;
class QTextDocument;

// How the module's printed documents, laid out by Qt's rich-text engine in
// pages of the document's pageSize(), are cut into pages and painted one
// page at a time.
namespace Zelvar {

// Breaks doc as an office prints a page: a table's first row set in bold
// throughout (as a <th> row comes in) is its header, repeated at the head
// of every page the table runs over; a row of a table stands whole on one
// page, its borders included, and a row a page's end would cut starts the
// next page under the header; a table's header stands on the page of its
// first body row, and a table of one row (a box: a price, the signatures,
// a band) whole; a paragraph set in bold throughout, outside tables (a
// heading), stands on the page of the first line that follows it, or of
// the first body row when a table follows; from inteiroDesde, when given,
// the end of the document stands on one page, and when a page cannot hold
// it, what closes it (a signature) stands whole on the page of the last
// lines of the paragraph before it: that paragraph whole when it is short,
// else its last two lines. A run or a row a page cannot hold whole is left
// to break where it falls. Called once, after the page
// size is set and before pages are painted: a table a page turns in is
// split there into tables of their own, each after the first opening with
// a copy of the header rows.
void paginarComoImpresso(QTextDocument& doc, const QTextBlock& inteiroDesde = QTextBlock());

// The last section heading of doc numbered and named titulo ("9. Conclusão"
// for "Conclusão"), or no block when doc has none: where a document's
// closing section starts, to be kept whole with what signs it.
QTextBlock tituloNumerado(const QTextDocument& doc, const QString& titulo);

// Paints page pagina (counted from 0) of doc at the painter's origin and
// within the page alone, text in black where the document gives no colour.
// Every line is drawn on its own page only. The engine's own printing
// (print, drawContents) and its drawing clipped to a page also draw, at the
// head of a page, the line before it of a paragraph or a table cell the
// break cuts: out of sight, yet in the page's text, where a reader, a
// search or a registry office's system finds it twice.
void pintarPaginaDoDocumento(QPainter& pintor, QTextDocument& doc, int pagina);

} // namespace Zelvar
