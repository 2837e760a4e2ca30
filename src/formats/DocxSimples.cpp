/*
 * Builds the XML of a Word document as strings and packs it into a .docx file. Text becomes runs,
 * runs become paragraphs, and paragraphs fill the body or table cells, each function wrapping the
 * markup another one returned. Plain text is escaped where it enters the markup, while parameters
 * such as conteudo, blocos and linhas are taken as finished markup. A Documento gathers body,
 * styles, footer, page and logo; escreverPacote turns it into parts and hands them to
 * OdsWriter::writeZip. Whether there is a footer or a logo is decided in several functions by the
 * same emptiness tests, which have to agree.
 */
#include "formats/DocxSimples.h"

#include "formats/OdsWriter.h"

#include <QBuffer>
#include <QImage>

#include <algorithm>

// Every part is one line after the XML declaration. Fragments are built by
// concatenation, not arg(): a "%1" in a text stays text.
namespace DocxSimples {
namespace {

const char kDeclaracao[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";

// The namespaces a drawing needs besides the document's own.
const char kNsWp[] = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
const char kNsA[] = "http://schemas.openxmlformats.org/drawingml/2006/main";
const char kNsPic[] = "http://schemas.openxmlformats.org/drawingml/2006/picture";

// The relationship id of the footer; the logo's is its own.
const char kIdRodape[] = "rIdFooter";

// A4 in twentieths of a point.
const int kA4Largura = 11906;
// 297 mm / 25.4 * 1440 = 16837.8, rounded. Landscape pages swap the two sides.
const int kA4Altura = 16838;

// One part of a package: the XML declaration followed by xml, in UTF-8.
QByteArray parte(const QString& xml)
{
    // The bytes have to be UTF-8 because the declaration says so.
    return (QLatin1String(kDeclaracao) + xml).toUtf8();
}

// Takes 64 bits because the logo's sizes pass through here as well as the small layout numbers.
QString n(qint64 valor)
{
    return QString::number(valor);
}

// An attribute, with its leading blank.
QString atributo(const char* nome, const QString& valor)
{
    // The value is escaped here, so callers pass it raw; escaping it beforehand would show up as a
    // doubled &amp;amp; in the file.
    return QLatin1Char(' ') + QLatin1String(nome) + QStringLiteral("=\"") + escapar(valor) + QLatin1Char('"');
}

QString atributo(const char* nome, qint64 valor)
{
    return atributo(nome, n(valor));
}

// An empty element with the attributes given (each from atributo()).
QString vazio(const char* nome, const QString& atributos = {})
{
    // The attributes go in as they are, since atributo() has already escaped them.
    return QLatin1Char('<') + QLatin1String(nome) + atributos + QStringLiteral("/>");
}

// A value element such as <w:sz w:val="22"/>.
QString valor(const char* nome, const QString& v)
{
    return vazio(nome, atributo("w:val", v));
}

// An element around conteudo, or nothing when conteudo is empty.
QString seHouver(const char* nome, const QString& conteudo)
{
    // Callers collect the children first and wrap them afterwards, so a format with nothing set
    // leaves no empty container behind.
    if (conteudo.isEmpty())
        return QString();
    return QLatin1Char('<') + QLatin1String(nome) + QLatin1Char('>') + conteudo + QStringLiteral("</")
           + QLatin1String(nome) + QLatin1Char('>');
}

// Tab, line feed and carriage return are the control characters XML 1.0 accepts. Surrogates are
// not judged here: whether one is valid depends on its neighbour, which removerProibidosXml looks
// at.
bool caracterProibidoXml(char16_t c)
{
    return (c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D) || c == 0xFFFE || c == 0xFFFF;
}

// Herdada and Nenhuma differ in the file: the first writes no element, so the line comes from the
// style or the table, the second writes "nil", which switches that line off.
QString linhaDeBorda(const char* lado, const Borda& b)
{
    QString atributos;
    switch (b.tipo) {
    case Borda::Tipo::Herdada:
        return QString();
    case Borda::Tipo::Nenhuma:
        atributos = atributo("w:val", QStringLiteral("nil"));
        break;
    case Borda::Tipo::Simples:
        // The thickness counts eighths of a point, so 4 is half a point. A negative espaco leaves
        // the attribute out, while 0 is written.
        atributos = atributo("w:val", QStringLiteral("single")) + atributo("w:sz", b.espessura)
                    + (b.espaco >= 0 ? atributo("w:space", b.espaco) : QString()) + atributo("w:color", b.cor);
        break;
    }
    return QStringLiteral("<w:") + QLatin1String(lado) + atributos + QStringLiteral("/>");
}

// The lines set, in the schema's order; the inner ones only when dentro.
QString linhasDeBorda(const Bordas& b, bool dentro)
{
    // Top, left, bottom, right, then the inner lines: the schema fixes this sequence, so a new
    // side cannot simply go at the end.
    QString xml = linhaDeBorda("top", b.topo) + linhaDeBorda("left", b.esquerda) + linhaDeBorda("bottom", b.base)
                  + linhaDeBorda("right", b.direita);
    if (dentro)
        xml += linhaDeBorda("insideH", b.entreLinhas) + linhaDeBorda("insideV", b.entreColunas);
    return xml;
}

// propriedades is a whole w:rPr element or empty, and has to stand ahead of the content inside the
// run.
QString runCom(const QString& propriedades, const QString& conteudo)
{
    return QStringLiteral("<w:r>") + propriedades + conteudo + QStringLiteral("</w:r>");
}

// Without xml:space="preserve" a reader may drop blanks at the ends of the text, and words in
// neighbouring runs would join.
QString textoPreservado(const QString& texto)
{
    return QStringLiteral("<w:t xml:space=\"preserve\">") + escapar(texto) + QStringLiteral("</w:t>");
}

// tipo is just the last segment of the relationship type, such as "styles" or "image"; the common
// prefix is added here.
QString relacao(const QString& id, const char* tipo, const QString& alvo)
{
    return QStringLiteral("<Relationship Id=\"") + escapar(id) + QStringLiteral("\" Type=\"")
           + QLatin1String(kNsRelacoesDocumento) + QLatin1Char('/') + QLatin1String(tipo)
           + QStringLiteral("\" Target=\"") + escapar(alvo) + QStringLiteral("\"/>");
}

QString relacoes(const QString& lista)
{
    return QStringLiteral("<Relationships xmlns=\"") + QLatin1String(kNsRelacoesPacote) + QStringLiteral("\">") + lista
           + QStringLiteral("</Relationships>");
}

// For "document.main" the content type ends in "wordprocessingml.document.main+xml". The part name
// starts with a slash, unlike the entry names in the zip.
QString sobreposicao(const char* parte, const char* tipo)
{
    return QStringLiteral("<Override PartName=\"") + QLatin1String(parte)
           + QStringLiteral("\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.")
           + QLatin1String(tipo) + QStringLiteral("+xml\"/>");
}

// Declares the same parts escreverPacote writes: the png extension with a logo, the footer with a
// footer text. A part packed without a content type makes the package invalid.
QString tiposDeConteudo(const Documento& d)
{
    return QStringLiteral("<Types xmlns=\"") + QLatin1String(kNsTiposConteudo)
           + QStringLiteral("\"><Default Extension=\"rels\" "
                            "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                            "<Default Extension=\"xml\" ContentType=\"application/xml\"/>")
           + (d.logo.png.isEmpty() ? QString()
                                   : QStringLiteral("<Default Extension=\"png\" ContentType=\"image/png\"/>"))
           + sobreposicao("/word/document.xml", "document.main") + sobreposicao("/word/styles.xml", "styles")
           + (d.rodape.isEmpty() ? QString() : sobreposicao("/word/footer1.xml", "footer"))
           + QStringLiteral("</Types>");
}

QString secao(const Documento& d)
{
    const Pagina& p = d.pagina;
    // Landscape needs both the swapped sides, 16838 wide by 11906 high, and the orient attribute;
    // the attribute alone does not turn the page.
    const QString tamanho = p.paisagem ? atributo("w:w", kA4Altura) + atributo("w:h", kA4Largura)
                                             + atributo("w:orient", QStringLiteral("landscape"))
                                       : atributo("w:w", kA4Largura) + atributo("w:h", kA4Altura);
    // The id has to be the one escreverPacote gives the footer's relationship, hence the shared
    // constant. The reference stands first in the section, as the schema wants it.
    const QString referenciaRodape = d.rodape.isEmpty()
                                         ? QString()
                                         : vazio("w:footerReference", atributo("w:type", QStringLiteral("default"))
                                                                          + atributo("r:id", QLatin1String(kIdRodape)));
    return QStringLiteral("<w:sectPr>") + referenciaRodape + vazio("w:pgSz", tamanho)
           + vazio("w:pgMar", atributo("w:top", p.topo) + atributo("w:right", p.direita) + atributo("w:bottom", p.base)
                                  + atributo("w:left", p.esquerda) + atributo("w:header", p.cabecalho)
                                  + atributo("w:footer", p.rodape) + atributo("w:gutter", 0))
           + QStringLiteral("</w:sectPr>");
}

// The drawing's namespace is declared only where there is a drawing.
QString documentoXml(const Documento& d)
{
    // Each piece begins by closing the quote of the attribute before it, so the optional wp
    // namespace can drop out and the last piece still closes the right one. The section properties
    // come after d.corpo because they have to be the body's last element.
    return QStringLiteral("<w:document xmlns:w=\"") + QLatin1String(kNsWord) + QStringLiteral("\" xmlns:r=\"")
           + QLatin1String(kNsRelacoesDocumento)
           + (d.logo.png.isEmpty() ? QString() : QStringLiteral("\" xmlns:wp=\"") + QLatin1String(kNsWp))
           + QStringLiteral("\"><w:body>") + d.corpo + secao(d) + QStringLiteral("</w:body></w:document>");
}

QString celulaDeTexto(const QString& texto, int largura, const QString& fundo, int tamanho, bool negrito)
{
    FormatoTexto f;
    f.tamanho = tamanho;
    f.negrito = negrito;
    FormatoParagrafo p;
    // Zero is written out, so the cell does not take on the spacing after a paragraph that the
    // document defaults set, 160 in escrever.
    p.depois = 0;
    FormatoCelula c;
    c.largura = largura;
    c.fundo = fundo;
    return celula(paragrafo(run(texto, f), p), c);
}

} // namespace

// ---- Text ----

QString removerProibidosXml(const QString& texto)
{
    // Says whether the character at i may stay and sets largura to the units it takes up: 2 for a
    // complete surrogate pair, otherwise 1. A lone surrogate is refused with width 1, so the scan
    // goes on right behind it.
    auto valido = [&](qsizetype i, qsizetype& largura) {
        const char16_t c = texto.at(i).unicode();
        largura = 1;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 < texto.size() && QChar::isLowSurrogate(texto.at(i + 1).unicode())) {
                largura = 2;
                return true;
            }
            return false;
        }
        return !QChar::isLowSurrogate(c) && !caracterProibidoXml(c);
    };
    qsizetype largura = 1;
    qsizetype i = 0;
    while (i < texto.size() && valido(i, largura))
        i += largura;
    // The usual case: nothing to remove, so the string is returned without building a new one.
    if (i == texto.size())
        return texto;
    QString limpo = texto.left(i);
    // Each call of valido sets largura before the loop's step uses it. For "a", U+0001, "b" the
    // first scan stops at 1, limpo starts as "a", the control character is passed over and "b" is
    // appended.
    for (; i < texto.size(); i += largura)
        if (valido(i, largura))
            limpo += texto.mid(i, largura);
    return limpo;
}

QString escapar(const QString& texto)
{
    QString s = removerProibidosXml(texto);
    // The ampersand goes first: replaced later, it would also hit the entities just written and
    // turn "&lt;" into "&amp;lt;". Apostrophes can stay, because the attributes here are put in
    // double quotes.
    s.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    s.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    s.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    s.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return s;
}

// ---- Borders ----

Borda bordaSimples(int espessura, const QString& cor, int espaco)
{
    Borda b;
    b.tipo = Borda::Tipo::Simples;
    b.espessura = espessura;
    b.cor = cor;
    b.espaco = espaco;
    return b;
}

// Switches a line off explicitly, which a Borda of type Herdada does not do.
Borda semBorda()
{
    Borda b;
    b.tipo = Borda::Tipo::Nenhuma;
    return b;
}

// Sets the inner lines too. On a paragraph these two have no effect, as propriedadesParagrafo asks
// for the outer ones alone.
Bordas bordasIguais(const Borda& borda)
{
    return Bordas{borda, borda, borda, borda, borda, borda};
}

// ---- Runs ----

QString propriedadesTexto(const FormatoTexto& f)
{
    // Fields left unset write nothing, so the style or the document defaults decide. The order of
    // the elements follows the schema; a new property belongs at its place in it, not at the end.
    QString xml;
    if (!f.fonte.isEmpty())
        xml +=
            vazio("w:rFonts", atributo("w:ascii", f.fonte) + atributo("w:hAnsi", f.fonte) + atributo("w:cs", f.fonte));
    if (f.negrito)
        xml += QStringLiteral("<w:b/>");
    if (f.italico)
        xml += QStringLiteral("<w:i/>");
    if (!f.cor.isEmpty())
        xml += valor("w:color", f.cor);
    // Sizes are in half-points, so 22 is 11 pt; zero or less means unset. The size for complex
    // scripts is written only together with the plain one.
    if (f.tamanho > 0) {
        xml += valor("w:sz", n(f.tamanho));
        if (f.tamanhoComplexo)
            xml += valor("w:szCs", n(f.tamanho));
    }
    if (!f.idioma.isEmpty())
        xml += valor("w:lang", f.idioma);
    return seHouver("w:rPr", xml);
}

QString run(const QString& texto, const FormatoTexto& formato)
{
    const QString propriedades = propriedadesTexto(formato);
    // Line breaks in the text cannot be written as such, since Word shows them as blanks. "a\nb"
    // becomes a run for "a", kQuebraLinha and a run for "b", both with the same properties; an
    // empty text still gives one empty run.
    QStringList runs;
    for (const QString& linha : texto.split(QLatin1Char('\n')))
        runs << runCom(propriedades, textoPreservado(linha));
    return runs.join(QLatin1String(kQuebraLinha));
}

// ---- Paragraphs ----

QString propriedadesParagrafo(const FormatoParagrafo& f)
{
    // In the numeric fields a negative value means unset and 0 is a real value that gets written,
    // overriding the style. As with runs, the sequence of the elements is the schema's.
    QString xml;
    if (!f.estilo.isEmpty())
        xml += valor("w:pStyle", f.estilo);
    if (f.manterComOProximo)
        xml += QStringLiteral("<w:keepNext/>");
    if (f.manterLinhas)
        xml += QStringLiteral("<w:keepLines/>");
    if (f.semLinhaSozinha)
        xml += QStringLiteral("<w:widowControl/>");
    xml += seHouver("w:pBdr", linhasDeBorda(f.bordas, false));
    if (f.tabulacaoDireita >= 0)
        xml += QStringLiteral("<w:tabs>")
               + vazio("w:tab", atributo("w:val", QStringLiteral("right")) + atributo("w:pos", f.tabulacaoDireita))
               + QStringLiteral("</w:tabs>");
    // Collected first because before, after and line spacing are attributes of one w:spacing
    // element; the indents below work the same way.
    QString espacos;
    if (f.antes >= 0)
        espacos += atributo("w:before", f.antes);
    if (f.depois >= 0)
        espacos += atributo("w:after", f.depois);
    // With the rule "auto" the number counts 240ths of a line: 276 is 1.15 lines.
    if (f.entrelinhas >= 0)
        espacos += atributo("w:line", f.entrelinhas) + atributo("w:lineRule", QStringLiteral("auto"));
    if (!espacos.isEmpty())
        xml += vazio("w:spacing", espacos);
    QString recuo;
    if (f.recuoEsquerdo >= 0)
        recuo += atributo("w:left", f.recuoEsquerdo);
    if (f.deslocamento >= 0)
        recuo += atributo("w:hanging", f.deslocamento);
    if (!recuo.isEmpty())
        xml += vazio("w:ind", recuo);
    if (!f.alinhamento.isEmpty())
        xml += valor("w:jc", f.alinhamento);
    // Outline levels start at 0, the topmost, so 0 has to be written as well.
    if (f.nivelDeTopico >= 0)
        xml += valor("w:outlineLvl", n(f.nivelDeTopico));
    return seHouver("w:pPr", xml);
}

QString paragrafo(const QString& conteudo, const FormatoParagrafo& formato)
{
    return QStringLiteral("<w:p>") + propriedadesParagrafo(formato) + conteudo + QStringLiteral("</w:p>");
}

// Shorthand for a one-format paragraph: tamanho is in half-points, espacoDepois in twentieths of a
// point. Line breaks in texto stay inside the one paragraph, as run() handles them.
QString par(const QString& texto, const QString& alinhamento, bool negrito, int tamanho, int espacoDepois)
{
    FormatoTexto t;
    t.tamanho = tamanho;
    t.negrito = negrito;
    FormatoParagrafo p;
    p.depois = espacoDepois;
    p.alinhamento = alinhamento;
    return paragrafo(run(texto, t), p);
}

QString quebraPagina()
{
    // The break sits in a paragraph of its own, so it can be placed between any two blocks of the
    // body.
    return paragrafo(QStringLiteral("<w:r><w:br w:type=\"page\"/></w:r>"));
}

// ---- Tables ----

QString celula(const QString& blocos, const FormatoCelula& f)
{
    // A negative width becomes "auto" and leaves the column to the reader. blocos has to end with
    // a paragraph, even for an empty cell, because Word rejects a cell without one.
    QString xml = f.largura >= 0
                      ? vazio("w:tcW", atributo("w:w", f.largura) + atributo("w:type", QStringLiteral("dxa")))
                      : vazio("w:tcW", atributo("w:w", 0) + atributo("w:type", QStringLiteral("auto")));
    xml += seHouver("w:tcBorders", linhasDeBorda(f.bordas, true));
    if (!f.fundo.isEmpty())
        xml += vazio("w:shd", atributo("w:val", QStringLiteral("clear")) + atributo("w:color", QStringLiteral("auto"))
                                  + atributo("w:fill", f.fundo));
    if (!f.alinhamentoVertical.isEmpty())
        xml += valor("w:vAlign", f.alinhamentoVertical);
    return QStringLiteral("<w:tc><w:tcPr>") + xml + QStringLiteral("</w:tcPr>") + blocos + QStringLiteral("</w:tc>");
}

// The w:trPr element vanishes when no option is set. cabecalho makes the row repeat at the top of
// each page the table runs on to, naoDividir keeps a row from breaking across two pages.
QString linhaTabela(const QString& celulas, const FormatoLinha& f)
{
    QString xml;
    if (f.naoDividir)
        xml += QStringLiteral("<w:cantSplit/>");
    if (f.altura >= 0)
        xml += valor("w:trHeight", n(f.altura));
    if (f.cabecalho)
        xml += QStringLiteral("<w:tblHeader/>");
    return QStringLiteral("<w:tr>") + seHouver("w:trPr", xml) + celulas + QStringLiteral("</w:tr>");
}

QString tabelaLarguraTotal(const QString& linhas, const std::vector<int>& colunas, const FormatoTabela& f)
{
    // 5000 fiftieths of a percent: the whole width of the text column.
    QString propriedades = QStringLiteral("<w:tblW w:w=\"5000\" w:type=\"pct\"/>")
                           + seHouver("w:tblBorders", linhasDeBorda(f.bordas, true));
    if (f.larguraFixa)
        propriedades += QStringLiteral("<w:tblLayout w:type=\"fixed\"/>");
    // A negative margin is left out and the reader's default applies. The vertical value serves
    // top and bottom, the horizontal one left and right.
    auto margem = [](const char* lado, int largura) {
        return largura >= 0 ? vazio(lado, atributo("w:w", largura) + atributo("w:type", QStringLiteral("dxa")))
                            : QString();
    };
    propriedades +=
        seHouver("w:tblCellMar", margem("w:top", f.margemVertical) + margem("w:left", f.margemHorizontal)
                                     + margem("w:bottom", f.margemVertical) + margem("w:right", f.margemHorizontal));
    // One grid column per entry in colunas, in twentieths of a point; the count should match the
    // cells of the rows in linhas.
    QString grade;
    for (int largura : colunas)
        grade += vazio("w:gridCol", atributo("w:w", largura));
    return QStringLiteral("<w:tbl><w:tblPr>") + propriedades + QStringLiteral("</w:tblPr><w:tblGrid>") + grade
           + QStringLiteral("</w:tblGrid>") + linhas + QStringLiteral("</w:tbl>");
}

QString tabela(const QStringList& cabecalho, const std::vector<QStringList>& linhas, const std::vector<int>& larguras,
               int tamanho)
{
    // The wider of the header and the first data row sets the column count. With 2 header cells
    // and a first row of 3 it is 3: a later row of 1 cell gets two empty ones, and a row of 5
    // shows its first 3.
    const size_t colunas = std::max<size_t>(cabecalho.size(), linhas.empty() ? 0 : linhas.front().size());
    // A column without a given width yields -1, which celula turns into "auto".
    auto largura = [&larguras](size_t c) { return c < larguras.size() ? larguras[c] : -1; };

    QString xml;
    if (!cabecalho.isEmpty()) {
        QString celulas;
        for (size_t c = 0; c < size_t(cabecalho.size()); ++c)
            celulas += celulaDeTexto(cabecalho[qsizetype(c)], largura(c), QStringLiteral("E7ECEF"), tamanho, true);
        FormatoLinha f;
        f.cabecalho = true;
        xml += linhaTabela(celulas, f);
    }
    for (const QStringList& linha : linhas) {
        QString celulas;
        for (size_t c = 0; c < colunas; ++c)
            celulas += celulaDeTexto(c < size_t(linha.size()) ? linha[qsizetype(c)] : QString(), largura(c), QString(),
                                     tamanho, false);
        FormatoLinha f;
        f.naoDividir = true;
        xml += linhaTabela(celulas, f);
    }

    std::vector<int> grade;
    // The grid has no "auto", so a column without a width gets 1500 here, about 2.6 cm.
    for (size_t c = 0; c < colunas; ++c)
        grade.push_back(c < larguras.size() ? larguras[c] : 1500);
    FormatoTabela f;
    f.bordas = bordasIguais(bordaSimples(4, QStringLiteral("000000")));
    f.margemHorizontal = 70;
    // The small paragraph after the table keeps it apart from what follows; Word would join two
    // tables that stand directly one after the other.
    return tabelaLarguraTotal(xml, grade, f) + par(QString(), QStringLiteral("left"), false, 12, 80);
}

// ---- The logo ----

Logo carregarLogo(const QString& caminho, double alturaCm, double larguraMaximaCm)
{
    // Any failure returns the Logo with its png empty, which the rest of this code reads as "no
    // logo".
    Logo logo;
    QImage imagem;
    if (caminho.isEmpty() || !imagem.load(caminho))
        return logo;
    QBuffer buffer(&logo.png);
    buffer.open(QIODevice::WriteOnly);
    // Whatever format the file had, it is stored as PNG, the one image type tiposDeConteudo
    // declares.
    imagem.save(&buffer, "PNG");
    if (logo.png.isEmpty())
        return logo;
    const double emuPorCm = 360000;
    logo.altura = qRound64(alturaCm * emuPorCm);
    // For an image of 400 by 200 pixels and a height of 2 cm the width is 400 * 2 / 200 = 4 cm, or
    // 1440000 units at 360000 per centimetre. larguraMaximaCm limits the width alone, and the max
    // with 1 keeps the division away from zero.
    logo.largura =
        qint64(std::min(imagem.width() * alturaCm / std::max(imagem.height(), 1), larguraMaximaCm) * emuPorCm);
    return logo;
}

// The returned run goes into the body by the caller's hand. The same logo has to be set in
// Documento::logo, since documentoXml declares the wp prefix and escreverPacote adds the image and
// its relationship from there.
QString runLogo(const Logo& logo)
{
    // Used twice below, for the space in the line and for the picture itself, so that the two
    // sizes agree.
    const QString extensao = atributo("cx", logo.largura) + atributo("cy", logo.altura);
    return QStringLiteral("<w:r><w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\"><wp:extent")
           + extensao + QStringLiteral("/><wp:docPr id=\"1\"") + atributo("name", logo.titulo)
           + QStringLiteral("/><a:graphic xmlns:a=\"") + QLatin1String(kNsA)
           + QStringLiteral("\"><a:graphicData uri=\"") + QLatin1String(kNsPic)
           + QStringLiteral("\"><pic:pic xmlns:pic=\"") + QLatin1String(kNsPic)
           + QStringLiteral("\"><pic:nvPicPr><pic:cNvPr id=\"1\"") + atributo("name", logo.parte)
           + QStringLiteral("/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip") + atributo("r:embed", logo.id)
           + QStringLiteral("/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>"
                            "<pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext")
           + extensao
           + QStringLiteral("/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr>"
                            "</pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>");
}

// ---- Footer, styles and package ----

QString rodape(const QString& texto, const FormatoTexto& formato, const Borda& regua, int posicaoNumero)
{
    const QString propriedades = propriedadesTexto(formato);
    // The tab takes only the size, which sets the line's height.
    FormatoTexto tamanhoApenas;
    tamanhoApenas.tamanho = formato.tamanho;
    // A field is its instruction between begin and separate marks, then the
    // last result, which readers show until they compute their own.
    QString campo;
    // These pieces are markup already and so bypass textoPreservado. Each mark gets its own run
    // with the footer's properties, so the number looks like the text beside it.
    for (const char* parteDoCampo :
         {"<w:fldChar w:fldCharType=\"begin\"/>", "<w:instrText xml:space=\"preserve\"> PAGE </w:instrText>",
          "<w:fldChar w:fldCharType=\"separate\"/>", "<w:t>1</w:t>", "<w:fldChar w:fldCharType=\"end\"/>"})
        campo += runCom(propriedades, QLatin1String(parteDoCampo));

    FormatoParagrafo p;
    p.bordas.topo = regua;
    // A right-aligned stop: the page number ends at posicaoNumero and grows to the left as it
    // gains digits.
    p.tabulacaoDireita = posicaoNumero;
    // One run, line breaks and all: the footer is one line.
    const QString conteudo = runCom(propriedades, textoPreservado(texto))
                             + runCom(propriedadesTexto(tamanhoApenas), QStringLiteral("<w:tab/>")) + campo;
    return QStringLiteral("<w:ftr xmlns:w=\"") + QLatin1String(kNsWord) + QStringLiteral("\">") + paragrafo(conteudo, p)
           + QStringLiteral("</w:ftr>");
}

// The two formats become the document defaults, which apply wherever a style or a paragraph sets
// nothing itself. outrosEstilos is finished markup, such as what estiloParagrafo returns.
QString estilos(const FormatoTexto& texto, const FormatoParagrafo& paragrafo, const QString& outrosEstilos)
{
    return QStringLiteral("<w:styles xmlns:w=\"") + QLatin1String(kNsWord)
           + QStringLiteral("\"><w:docDefaults><w:rPrDefault>") + propriedadesTexto(texto)
           + QStringLiteral("</w:rPrDefault><w:pPrDefault>") + propriedadesParagrafo(paragrafo)
           + QStringLiteral("</w:pPrDefault></w:docDefaults>"
                            "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\">"
                            "<w:name w:val=\"Normal\"/></w:style>")
           + outrosEstilos + QStringLiteral("</w:styles>");
}

// The style inherits from "Normal" and sets nothing but the outline level, which a negative
// nivelDeTopico leaves out. Paragraphs refer to it by id, through FormatoParagrafo::estilo.
QString estiloParagrafo(const QString& id, const QString& nome, int nivelDeTopico)
{
    FormatoParagrafo p;
    p.nivelDeTopico = nivelDeTopico;
    return QStringLiteral("<w:style w:type=\"paragraph\"") + atributo("w:styleId", id) + QLatin1Char('>')
           + valor("w:name", nome) + QStringLiteral("<w:basedOn w:val=\"Normal\"/><w:qFormat/>")
           + propriedadesParagrafo(p) + QStringLiteral("</w:style>");
}

// In twentieths of a point, like the column widths. With 1134 on both sides a portrait page leaves
// 11906 - 2268 = 9638 and a landscape one 14570.
int larguraUtil(const Pagina& pagina)
{
    return (pagina.paisagem ? kA4Altura : kA4Largura) - pagina.esquerda - pagina.direita;
}

bool escreverPacote(const QString& caminho, const Documento& d, QString* erro)
{
    const bool comRodape = !d.rodape.isEmpty();
    const bool comLogo = !d.logo.png.isEmpty();
    // Relative to word/, because relationship targets are resolved from the folder of the part
    // that owns them; the zip entry below puts "word/" in front.
    const QString imagem = QStringLiteral("media/") + d.logo.parte + QStringLiteral(".png");
    // Ids must be unique within this list, so d.logo.id may be neither "rId1" nor the footer's.
    const QString relacoesDocumento =
        relacao(QStringLiteral("rId1"), "styles", QStringLiteral("styles.xml"))
        + (comRodape ? relacao(QLatin1String(kIdRodape), "footer", QStringLiteral("footer1.xml")) : QString())
        + (comLogo ? relacao(d.logo.id, "image", imagem) : QString());
    OdsWriter::Entradas partes = {
        {QStringLiteral("[Content_Types].xml"), parte(tiposDeConteudo(d))},
        {QStringLiteral("_rels/.rels"),
         parte(relacoes(relacao(QStringLiteral("rId1"), "officeDocument", QStringLiteral("word/document.xml"))))},
        {QStringLiteral("word/document.xml"), parte(documentoXml(d))},
        {QStringLiteral("word/_rels/document.xml.rels"), parte(relacoes(relacoesDocumento))},
        {QStringLiteral("word/styles.xml"), parte(d.estilos)},
    };
    if (comRodape)
        partes.emplace_back(QStringLiteral("word/footer1.xml"), parte(d.rodape));
    // The image goes in as raw bytes; parte() would put an XML declaration ahead of them.
    if (comLogo)
        partes.emplace_back(QStringLiteral("word/") + imagem, d.logo.png);
    return OdsWriter::writeZip(caminho, partes, erro);
}

bool escrever(const QString& caminho, const QString& corpo, bool paisagem, QString* erro)
{
    Documento d;
    d.corpo = corpo;
    // Landscape pages keep 2 cm all round; portrait ones 2.5 cm at top and
    // left, 2 cm at right and bottom (the defaults).
    if (paisagem) {
        d.pagina.paisagem = true;
        // 1134 is 2 cm: 2 / 2.54 * 1440 = 1133.9. Right and bottom need no change.
        d.pagina.topo = d.pagina.esquerda = 1134;
    }
    // The defaults of the whole document: Arial at 11 pt, 8 pt after each paragraph and 1.15 line
    // spacing. A format in corpo that sets its own values overrides them.
    FormatoTexto texto;
    texto.fonte = QStringLiteral("Arial");
    texto.tamanho = 22;
    texto.tamanhoComplexo = true;
    texto.idioma = QStringLiteral("pt-BR");
    FormatoParagrafo paragrafo;
    paragrafo.depois = 160;
    paragrafo.entrelinhas = 276;
    d.estilos = estilos(texto, paragrafo);
    return escreverPacote(caminho, d, erro);
}

} // namespace DocxSimples
