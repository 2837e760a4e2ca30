#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <ostream>
#include <utility>
#include <vector>

#include "ApoioFerramentas.h"
#include "ApoioPdf.h"
#include "formats/Paginacao.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

// The documents below are laid out on pages of 400 px with every line 20 px
// high (its text 14 px), so a page holds 20 lines and a case tells where its
// lines fall by counting them. Each line is a word of its own, "<prefixo>1",
// "<prefixo>2" …, which the printed file is searched for.

QString linhas(const QString& prefixo, int quantas)
{
    QStringList palavras;
    for (int i = 1; i <= quantas; ++i)
        palavras << prefixo + QString::number(i);
    return palavras.join(QStringLiteral("<br>"));
}

QString paragrafo(const QString& prefixo, int quantas, const QString& estilo = QString())
{
    return QStringLiteral("<p style='%1'>%2</p>").arg(estilo, linhas(prefixo, quantas));
}

// A heading: a paragraph set in bold throughout.
QString titulo(const QString& texto, const QString& estilo = QString())
{
    return QStringLiteral("<p style='%1'><b>%2</b></p>").arg(estilo, texto);
}

// A table with no spacing or border and, unless given, no padding, so a
// row is as high as its tallest cell's lines; a header row (a <th> row,
// bold) when cabecalho names its cells. Each cell is given as its lines'
// HTML.
QString tabela(const QStringList& cabecalho, const std::vector<QStringList>& fileiras, int espaco = 0)
{
    QString html = QStringLiteral("<table width='100%' cellspacing='0' cellpadding='%1' border='0'>").arg(espaco);
    if (!cabecalho.isEmpty())
        html += QStringLiteral("<tr><th>") + cabecalho.join(QStringLiteral("</th><th>")) + QStringLiteral("</th></tr>");
    for (const QStringList& celulas : fileiras)
        html += QStringLiteral("<tr><td>") + celulas.join(QStringLiteral("</td><td>")) + QStringLiteral("</td></tr>");
    return html + QStringLiteral("</table>");
}

// Rows of one line each, "q1", "q2" …
std::vector<QStringList> fileirasDeUmaLinha(int quantas)
{
    std::vector<QStringList> fileiras;
    for (int i = 1; i <= quantas; ++i)
        fileiras.push_back({QStringLiteral("q%1").arg(i)});
    return fileiras;
}

// A table of a deed's courses: rows of two cells, a word to the left,
// "<prefixo>0", and the lines of a neighbour's name to the right; under a
// header row "cab cabn" when asked.
QString tabelaDeCursos(const std::vector<std::pair<const char*, int>>& fileiras, bool comCabecalho = true)
{
    std::vector<QStringList> celulas;
    for (const auto& [prefixo, quantas] : fileiras)
        celulas.push_back({QLatin1String(prefixo) + QStringLiteral("0"), linhas(QLatin1String(prefixo), quantas)});
    return tabela(comCabecalho ? QStringList{QStringLiteral("cab"), QStringLiteral("cabn")} : QStringList(), celulas);
}

struct CasoDePaginacao
{
    const char* nome;
    QString html;
    QString inteiroDesde; // the text of the block the end is kept whole from; empty: none
    // Words and the pages (from 1) each is printed on, and only those.
    std::vector<std::pair<QString, std::vector<int>>> paginas;
};

void PrintTo(const CasoDePaginacao& caso, std::ostream* saida)
{
    *saida << caso.nome;
}

const std::vector<CasoDePaginacao>& casos()
{
    static const std::vector<CasoDePaginacao> lista = {
        // A row of three lines from line 19 on: its first two fit the first
        // page, which the engine leaves there. The row goes whole to the
        // next page, under the header; the same again at the next page's
        // end, so the table runs over three pages, each opening with its
        // header.
        {"linhaDaTabelaVaiInteiraParaAPaginaSeguinte",
         paragrafo(QStringLiteral("f"), 16)
             + tabelaDeCursos({{"a", 1},
                               {"b", 3},
                               {"c", 2},
                               {"d", 2},
                               {"e", 2},
                               {"g", 2},
                               {"h", 2},
                               {"i", 2},
                               {"j", 2},
                               {"k", 3},
                               {"m", 1}})
             + paragrafo(QStringLiteral("fim"), 1),
         QString(),
         {{"cab", {1, 2, 3}},
          {"a1", {1}},
          {"b0", {2}},
          {"b1", {2}},
          {"b3", {2}},
          {"j2", {2}},
          {"k0", {3}},
          {"k1", {3}},
          {"k3", {3}},
          {"m1", {3}},
          {"fim1", {3}}}},
        // Without a header row the row moves alone.
        {"linhaDeTabelaSemCabecalhoVaiInteira",
         paragrafo(QStringLiteral("f"), 18) + tabelaDeCursos({{"a", 1}, {"b", 2}}, false),
         QString(),
         {{"a1", {1}}, {"b0", {2}}, {"b1", {2}}, {"b2", {2}}}},
        // Rows with a padding of 8 px: the 11th one's line fits the first
        // page, its padding and border would not. The engine would leave it
        // there and close the table on the next page; it goes whole.
        {"linhaCujaBordaNaoCabeVaiInteira",
         tabela({}, fileirasDeUmaLinha(12), 8),
         QString(),
         {{"q10", {1}}, {"q11", {2}}, {"q12", {2}}}},
        // A box, a table of one row (a price, the signatures), whole on the
        // next page though two of its lines fit this one.
        {"caixaDeUmaLinhaFicaInteira",
         paragrafo(QStringLiteral("f"), 18)
             + tabela({}, {{linhas(QStringLiteral("ca"), 2), linhas(QStringLiteral("cb"), 3)}}),
         QString(),
         {{"f18", {1}}, {"ca1", {2}}, {"ca2", {2}}, {"cb1", {2}}, {"cb3", {2}}}},
        // A table of a header and one row taller than a page: the row breaks
        // where it falls, and the next page opens with the header again.
        {"cabecalhoRepeteNaTabelaDeDuasLinhas",
         paragrafo(QStringLiteral("f"), 2) + tabela({QStringLiteral("cab")}, {{linhas(QStringLiteral("b"), 25)}}),
         QString(),
         {{"cab", {1, 2}}, {"b1", {1}}, {"b25", {2}}}},
        // A heading and a table's header row at a page's foot with the first
        // line of the first body row, its second line on the next page:
        // all start the next page.
        {"tituloECabecalhoNaoTerminamAPagina",
         paragrafo(QStringLiteral("f"), 17) + titulo(QStringLiteral("tit")) + tabelaDeCursos({{"a", 2}, {"b", 1}}),
         QString(),
         {{"f17", {1}}, {"tit", {2}}, {"cab", {2}}, {"a1", {2}}, {"a2", {2}}}},
        // Two headings in a row, the first line they head on the next page:
        // both go with it.
        {"doisTitulosSeguidosFicamComOQueEncabecam",
         paragrafo(QStringLiteral("f"), 18) + titulo(QStringLiteral("tum")) + titulo(QStringLiteral("tdois"))
             + paragrafo(QStringLiteral("c"), 2),
         QString(),
         {{"f18", {1}}, {"tum", {2}}, {"tdois", {2}}, {"c1", {2}}}},
        // A paragraph whose bottom margin runs over onto the next page, then
        // a heading a little down that page, with a box that crosses the
        // page's end though the two are lower than a page: nothing before
        // them on the page, they stay where they stand (a break before the
        // heading would set them lower still) and the box breaks where it
        // falls.
        {"corridaNoTopoDaPaginaNaoQuebraAntesDeSi",
         paragrafo(QStringLiteral("f"), 19, QStringLiteral("margin-bottom:50px;")) + titulo(QStringLiteral("tit"))
             + tabela({}, {{linhas(QStringLiteral("c"), 18)}}),
         QString(),
         {{"f19", {1}}, {"tit", {2}}, {"c1", {2}}, {"c17", {2}}, {"c18", {3}}}},
        // The end from its heading kept on one page: an acceptance with
        // its signatures.
        {"fimInteiroNumaPagina",
         paragrafo(QStringLiteral("f"), 12) + titulo(QStringLiteral("ace")) + paragrafo(QStringLiteral("d"), 3)
             + tabela({}, {{linhas(QStringLiteral("sa"), 2), linhas(QStringLiteral("sb"), 2)}})
             + paragrafo(QStringLiteral("z"), 4),
         QStringLiteral("ace"),
         {{"f12", {1}}, {"ace", {2}}, {"d1", {2}}, {"sa1", {2}}, {"sb2", {2}}, {"z4", {2}}}},
        // The same after a table the pages split, as the proposal's
        // boundaries come before its acceptance.
        {"fimInteiroDepoisDeUmaTabelaPartida",
         tabelaDeCursos({{"a", 3}, {"b", 3}, {"c", 3}, {"e", 3}, {"g", 3}, {"h", 3}, {"i", 3}, {"j", 3}})
             + paragrafo(QStringLiteral("f"), 2) + titulo(QStringLiteral("ace")) + paragrafo(QStringLiteral("ac"), 3)
             + tabela({}, {{linhas(QStringLiteral("sa"), 2), linhas(QStringLiteral("sb"), 2)}})
             + paragrafo(QStringLiteral("z"), 12),
         QStringLiteral("ace"),
         {{"cab", {1, 2}},
          {"h3", {1}},
          {"i1", {2}},
          {"f2", {2}},
          {"ace", {3}},
          {"ac1", {3}},
          {"sa1", {3}},
          {"sb2", {3}},
          {"z12", {3}}}},
        // An end taller than a page runs over; its heading still goes with
        // the first line it heads.
        {"fimMaisAltoQueAPaginaNaoDeixaOTituloSozinho",
         paragrafo(QStringLiteral("f"), 19) + titulo(QStringLiteral("ace")) + paragrafo(QStringLiteral("d"), 25),
         QStringLiteral("ace"),
         {{"f19", {1}}, {"ace", {2}}, {"d1", {2}}, {"d25", {3}}}},
        // An end taller than a page closed by a signature of three lines,
        // "s1" to "s3": the signature never breaks and never stands alone
        // on a page, but takes with it the last two lines of the paragraph
        // it signs. Left to break, the first page would end with the
        // signature's first line.
        {"assinaturaPartidaLevaAsDuasUltimasLinhas",
         titulo(QStringLiteral("con")) + paragrafo(QStringLiteral("d"), 10) + paragrafo(QStringLiteral("e"), 8)
             + paragrafo(QStringLiteral("s"), 3),
         QStringLiteral("con"),
         {{"con", {1}}, {"d10", {1}}, {"e6", {1}}, {"e7", {2}}, {"e8", {2}}, {"s1", {2}}, {"s3", {2}}}},
        // Left to break, the signature would open the next page alone.
        {"assinaturaSozinhaLevaAsDuasUltimasLinhas",
         titulo(QStringLiteral("con")) + paragrafo(QStringLiteral("d"), 10) + paragrafo(QStringLiteral("e"), 9)
             + paragrafo(QStringLiteral("s"), 3),
         QStringLiteral("con"),
         {{"con", {1}}, {"e7", {1}}, {"e8", {2}}, {"e9", {2}}, {"s1", {2}}, {"s3", {2}}}},
        // A last paragraph too short to leave two lines on each page goes
        // with the signature whole.
        {"ultimoParagrafoCurtoVaiInteiroComAAssinatura",
         titulo(QStringLiteral("con")) + paragrafo(QStringLiteral("d"), 16) + paragrafo(QStringLiteral("e"), 3)
             + paragrafo(QStringLiteral("s"), 3),
         QStringLiteral("con"),
         {{"con", {1}}, {"d16", {1}}, {"e1", {2}}, {"e3", {2}}, {"s1", {2}}, {"s3", {2}}}},
        // One paragraph over two page breaks, the second one within the
        // signature.
        {"assinaturaNaTerceiraPaginaComAsUltimasLinhas",
         titulo(QStringLiteral("con")) + paragrafo(QStringLiteral("d"), 38) + paragrafo(QStringLiteral("s"), 3),
         QStringLiteral("con"),
         {{"con", {1}},
          {"d19", {1}},
          {"d20", {2}},
          {"d36", {2}},
          {"d37", {3}},
          {"d38", {3}},
          {"s1", {3}},
          {"s3", {3}}}},
    };
    return lista;
}

// The document of html printed as the module prints, into caminho.
void imprimir(const CasoDePaginacao& caso, const QString& caminho)
{
    QPdfWriter pdf(caminho);
    // 96 dpi, at which the engine lays out CSS pixels one to one.
    pdf.setResolution(96);
    pdf.setPageSize(QPageSize(QSizeF(225, 300), QPageSize::Point));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(&pdf);
    doc.setDocumentMargin(0);
    doc.setDefaultStyleSheet(QStringLiteral("p { margin-top:0; margin-bottom:0; }"));
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPixelSize(12);
    doc.setDefaultFont(fonte);
    doc.setHtml(caso.html);
    QTextBlock inteiroDesde;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QTextBlockFormat linha;
        linha.setLineHeight(20, QTextBlockFormat::FixedHeight);
        QTextCursor(b).mergeBlockFormat(linha);
        if (!caso.inteiroDesde.isEmpty() && b.text() == caso.inteiroDesde)
            inteiroDesde = b;
    }
    ASSERT_EQ(inteiroDesde.isValid(), !caso.inteiroDesde.isEmpty());
    doc.setPageSize(QSizeF(pdf.width(), pdf.height()));
    ASSERT_EQ(doc.pageSize(), QSizeF(300, 400));
    paginarComoImpresso(doc, inteiroDesde);
    QPainter pintor(&pdf);
    for (int pagina = 0; pagina < doc.pageCount(); ++pagina) {
        if (pagina > 0)
            pdf.newPage();
        pintarPaginaDoDocumento(pintor, doc, pagina);
    }
}

class Paginacao : public ::testing::TestWithParam<CasoDePaginacao>
{
};

TEST_P(Paginacao, cadaLinhaNasPaginasEsperadas)
{
    if (!ApoioPdf::temLeitoresDePdf())
        FALTA_FERRAMENTA("poppler-utils ou qpdf ausente");
    const CasoDePaginacao& caso = GetParam();
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString pdf = pasta.filePath(QStringLiteral("caso.pdf"));
    imprimir(caso, pdf);
    const QStringList paginas = ApoioPdf::textoDasPaginas(pdf);
    ASSERT_FALSE(paginas.isEmpty());
    for (int p = 0; p < int(paginas.size()); ++p)
        for (const auto& [palavra, esperadas] : caso.paginas) {
            std::vector<int> onde;
            for (int p = 0; p < int(paginas.size()); ++p)
                if (paginas[p].split(QRegularExpression(QStringLiteral("\\s+"))).contains(palavra))
                    onde.push_back(p + 1);
            EXPECT_EQ(onde, esperadas) << palavra.toStdString();
        }
}

INSTANTIATE_TEST_SUITE_P(Casos, Paginacao, ::testing::ValuesIn(casos()),
                         [](const ::testing::TestParamInfo<CasoDePaginacao>& info) { return info.param.nome; });

} // namespace ZELVAR_ARQUIVO
} // namespace
