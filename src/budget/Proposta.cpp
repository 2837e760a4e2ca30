#include "budget/Proposta.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <map>

#include "formats/DocxSimples.h"
#include "formats/OdsWriter.h"

namespace Zelvar {
namespace {

const QString kCorPadrao = QStringLiteral("#1f4e3d");
const QString kPonto = QStringLiteral(" · ");

// Outside text for HTML and WordprocessingML alike: the characters XML
// forbids dropped, then "&", "<", ">" and the double quote as entities.
QString esc(const QString& texto)
{
    return OdsWriter::removerProibidosXml(texto).toHtmlEscaped();
}

// "#rrggbb" in lower case; any text Qt cannot read as a colour gives the
// office green.
QString corDaProposta(const Escritorio& e)
{
    const QColor cor = QColor::fromString(e.cor);
    return cor.isValid() ? cor.name().toLower() : kCorPadrao;
}

// The lines of a multi-line field, trimmed, blank ones dropped.
QStringList itens(const QString& texto)
{
    QStringList resultado;
    for (const QString& parte : texto.split(QLatin1Char('\n'))) {
        const QString linha = parte.trimmed();
        if (!linha.isEmpty())
            resultado.append(linha);
    }
    return resultado;
}

// Under the office's name in the header band: document number, address and
// contacts, each only when it says something.
QStringList linhasDoCabecalho(const Escritorio& e)
{
    const QString endereco = e.cidadeUf.isEmpty() ? e.endereco : e.endereco + kPonto + e.cidadeUf;
    QStringList linhas;
    for (const QString& candidata : {e.documento, endereco, contato(e)}) {
        const QString linha = candidata.trimmed();
        if (!linha.isEmpty() && linha != QStringLiteral("·"))
            linhas.append(linha);
    }
    return linhas;
}

QString subtitulo(const Orcamento& o)
{
    return o.tipo.subtitulo.isEmpty() ? o.tipo.nome : o.tipo.subtitulo;
}

QString numeroDaProposta(const Orcamento& o)
{
    return o.numero.isEmpty() ? o.id : o.numero;
}

QString emitidaEm(const Orcamento& o)
{
    return o.data.toString(QStringLiteral("dd/MM/yyyy"));
}

QString validaAte(const Orcamento& o)
{
    return o.data.addDays(o.validadeDias).toString(QStringLiteral("dd/MM/yyyy"));
}

// The rows of the identification table that have a value: label, value.
std::vector<std::pair<QString, QString>> identificacao(const Orcamento& o)
{
    const double perimetro = o.perimetro();
    const std::pair<QString, QString> candidatas[] = {
        {QStringLiteral("Cliente"), o.cliente},
        {QStringLiteral("Imóvel"), o.imovel},
        {QStringLiteral("Município / UF"), o.uf.isEmpty() ? o.municipio : o.municipio + QStringLiteral(" / ") + o.uf},
        {QStringLiteral("Área aproximada"), o.areaHa > 0 ? numero(o.areaHa, 2) + QStringLiteral(" ha") : QString()},
        {QStringLiteral("Perímetro aproximado"),
         perimetro > 0 ? numero(perimetro / 1000, 2) + QStringLiteral(" km") : QString()},
    };
    std::vector<std::pair<QString, QString>> linhas;
    for (const auto& c : candidatas)
        if (!c.second.trimmed().isEmpty())
            linhas.push_back(c);
    return linhas;
}

QString textoRodape(const Escritorio& e)
{
    if (e.rodapeQuarvel)
        return QStringLiteral("Orçamento elaborado com Quarvel");
    return e.email.isEmpty() ? e.empresa : e.empresa + kPonto + e.email;
}

const QString kAceite = QStringLiteral("De acordo com as condições desta proposta.");
const QString kContratante = QStringLiteral("Contratante · Data: ____/____/______");

// The sections both writers follow, in their order; each is written only
// when it has something to say, and numbered as it is written.
enum class Secao {
    Identificacao,
    Objeto,
    Escopo,
    Divisas,
    Prazo,
    Investimento,
    Pagamento,
    NaoIncluso,
    Observacoes,
    Responsavel,
    Aceite
};

std::vector<std::pair<Secao, QString>> secoes(const Orcamento& o, const Escritorio& e)
{
    std::vector<std::pair<Secao, QString>> lista;
    auto se = [&lista](bool condicao, Secao s, const char* titulo) {
        if (condicao)
            lista.emplace_back(s, QString::fromUtf8(titulo));
    };
    se(true, Secao::Identificacao, "Identificação");
    se(!o.objeto.trimmed().isEmpty(), Secao::Objeto, "Objeto");
    se(!itens(o.escopo).isEmpty(), Secao::Escopo, "Escopo");
    se(e.mostrarDivisas && !o.trechos.empty(), Secao::Divisas, "Características das divisas");
    se(!o.prazo.trimmed().isEmpty(), Secao::Prazo, "Prazo");
    se(true, Secao::Investimento, "Investimento");
    se(!itens(o.pagamento).isEmpty(), Secao::Pagamento, "Condições de pagamento");
    se(!itens(o.naoIncluso).isEmpty(), Secao::NaoIncluso, "Não incluso");
    se(!o.observacoes.trimmed().isEmpty(), Secao::Observacoes, "Observações");
    se(!responsavelLinha(e).isEmpty(), Secao::Responsavel, "Responsável técnico");
    se(e.mostrarAceite, Secao::Aceite, "Aceite");
    return lista;
}

// ---- HTML ----

QString paragrafoHtml(const QString& texto)
{
    return QStringLiteral("<p style='margin-top:0;'>") + esc(texto).replace(QLatin1Char('\n'), QStringLiteral("<br>"))
           + QStringLiteral("</p>");
}

QString listaHtml(const QString& texto)
{
    QString html = QStringLiteral("<ul style='margin-top:0; margin-bottom:0;'>");
    for (const QString& item : itens(texto))
        html += QStringLiteral("<li>") + esc(item) + QStringLiteral("</li>");
    return html + QStringLiteral("</ul>");
}

// A local file as a file:/// URL inside a single-quoted attribute. The URL
// form encodes blanks and accents but leaves the apostrophe, which would end
// the attribute, and the ampersand, which Qt's rich text keeps as "&amp;"
// inside the URL; both are percent-encoded, so the URL needs no entity.
QString urlDoLogo(const QString& caminho)
{
    QString url = QString::fromLatin1(QUrl::fromLocalFile(QFileInfo(caminho).absoluteFilePath()).toEncoded());
    url.replace(QLatin1Char('\''), QStringLiteral("%27"));
    url.replace(QLatin1Char('&'), QStringLiteral("%26"));
    return esc(url);
}

QString cabecalhoHtml(const Escritorio& e, const QString& cor)
{
    QString html =
        QStringLiteral("<table width='100%' cellspacing='0' cellpadding='10' style='background-color:%1;'><tr>")
            .arg(cor);
    if (!e.logo.isEmpty() && QFile::exists(e.logo))
        html += QStringLiteral("<td width='70' valign='middle'><img src='%1' height='56'></td>").arg(urlDoLogo(e.logo));
    html += QStringLiteral("<td align='right' valign='middle' style='color:#ffffff; font-size:8.5pt;'>"
                           "<span style='font-size:11pt; font-weight:bold;'>%1</span>")
                .arg(esc(e.empresa));
    for (const QString& linha : linhasDoCabecalho(e))
        html += QStringLiteral("<br>") + esc(linha);
    return html + QStringLiteral("</td></tr></table>");
}

QString identificacaoHtml(const Orcamento& o)
{
    QString html =
        QStringLiteral("<table width='100%' cellspacing='0' cellpadding='4' style='border-collapse:collapse;'>");
    for (const auto& [rotulo, valor] : identificacao(o))
        html += QStringLiteral("<tr><td width='32%' style='background-color:#f3f6f4; border:1px solid #d0d0d0;'>%1</td>"
                               "<td style='border:1px solid #d0d0d0;'>%2</td></tr>")
                    .arg(esc(rotulo), esc(valor));
    return html + QStringLiteral("</table>");
}

QString divisasHtml(const Orcamento& o, const QString& cor)
{
    QString html =
        QStringLiteral("<table width='100%' cellspacing='0' cellpadding='4' style='border-collapse:collapse;'><tr>");
    for (const char* titulo : {"Divisa", "Extensão", "Confrontação"})
        html += QStringLiteral(
                    "<th align='left' style='background-color:#e9efeb; color:%1; border:1px solid #d0d0d0;'>%2</th>")
                    .arg(cor, QString::fromUtf8(titulo));
    html += QStringLiteral("</tr>");
    for (const QStringList& linha : divisasDaProposta(o))
        html += QStringLiteral("<tr><td style='border:1px solid #d0d0d0;'>%1</td>"
                               "<td align='right' style='border:1px solid #d0d0d0;'>%2</td>"
                               "<td style='border:1px solid #d0d0d0;'>%3</td></tr>")
                    .arg(esc(linha[0]), esc(linha[1]), esc(linha[2]));
    return html + QStringLiteral("</table>");
}

QString investimentoHtml(const Resultado& r, const Escritorio& e, const QString& cor)
{
    const QString extenso = e.valorExtenso
                                ? QStringLiteral("<br><span style='font-size:8.5pt; color:#555555;'>(%1)</span>")
                                      .arg(esc(porExtenso(r.precoFinal)))
                                : QString();
    return QStringLiteral("<table width='100%' border='1.5' cellspacing='0' cellpadding='0' "
                          "style='border-color:%1; border-style:solid;'><tr><td>"
                          "<table width='100%' cellspacing='0' cellpadding='10' style='background-color:#f3f6f4;'>"
                          "<tr><td>Valor total dos serviços%2</td>"
                          "<td align='right' style='font-size:16pt; font-weight:bold; color:%1;'>%3</td></tr>"
                          "</table></td></tr></table>")
        .arg(cor, extenso, esc(moeda(r.precoFinal)));
}

QString assinaturasHtml(const Orcamento& o, const Escritorio& e)
{
    return QStringLiteral(
               "<table width='100%' cellspacing='18' cellpadding='4' style='margin-top:26px; font-size:8.5pt;'>"
               "<tr><td width='50%' align='center' style='border-top:1px solid #444444;'>%1<br>"
               "Responsável técnico</td>"
               "<td width='50%' align='center' style='border-top:1px solid #444444;'>%2<br>%3</td>"
               "</tr></table>")
        .arg(esc(e.responsavel), esc(o.cliente), kContratante);
}

QString conteudoHtml(Secao s, const Orcamento& o, const Resultado& r, const Escritorio& e, const QString& cor)
{
    switch (s) {
    case Secao::Identificacao:
        return identificacaoHtml(o);
    case Secao::Objeto:
        return paragrafoHtml(o.objeto.trimmed());
    case Secao::Escopo:
        return listaHtml(o.escopo);
    case Secao::Divisas:
        return divisasHtml(o, cor);
    case Secao::Prazo:
        return paragrafoHtml(o.prazo.trimmed());
    case Secao::Investimento:
        return investimentoHtml(r, e, cor);
    case Secao::Pagamento:
        return listaHtml(o.pagamento);
    case Secao::NaoIncluso:
        return listaHtml(o.naoIncluso);
    case Secao::Observacoes:
        return paragrafoHtml(o.observacoes.trimmed());
    case Secao::Responsavel:
        return paragrafoHtml(responsavelLinha(e));
    case Secao::Aceite:
        return paragrafoHtml(kAceite) + assinaturasHtml(o, e);
    }
    return QString();
}

// ---- PDF ----

// Whether the file at caminho is a whole PDF: its header at the start and
// the end-of-file marker in its last bytes. A write that failed half-way
// leaves one of them missing.
bool pdfCompleto(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly) || f.size() < 16 || f.read(5) != "%PDF-")
        return false;
    const qint64 cauda = 64;
    if (!f.seek(std::max<qint64>(0, f.size() - cauda)))
        return false;
    return f.read(cauda).contains("%%EOF");
}

// Paints the pages of the laid-out proposal and the footer of each. False
// when the painter could not start, a page could not be added or the
// painting did not end cleanly.
bool pintarPaginas(QPdfWriter& pdf, QTextDocument& doc, const Escritorio& e)
{
    const QRect area = pdf.pageLayout().paintRectPixels(pdf.resolution());
    const double largura = area.right() - area.left() + 1;
    const double altura = area.bottom() - area.top() + 1;
    const double rodape = 0.3 * pdf.resolution();
    const double alturaUtil = altura - rodape;
    doc.setPageSize(QSizeF(largura, alturaUtil));
    const int paginas = doc.pageCount();

    QPainter pintor;
    if (!pintor.begin(&pdf))
        return false;
    bool ok = true;
    QFont fonteRodape(QStringLiteral("Arial"));
    fonteRodape.setPointSizeF(7);
    for (int i = 0; i < paginas && ok; ++i) {
        if (i > 0)
            ok = pdf.newPage();
        pintor.save();
        pintor.translate(0, -i * alturaUtil);
        doc.drawContents(&pintor, QRectF(0, i * alturaUtil, largura, alturaUtil));
        pintor.restore();

        pintor.save();
        pintor.setFont(fonteRodape);
        const double y0 = altura - 0.55 * rodape;
        pintor.setPen(QPen(QColor(210, 210, 210), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        pintor.drawLine(QPointF(0, y0 - 0.25 * rodape), QPointF(largura, y0 - 0.25 * rodape));
        pintor.setPen(QColor(136, 136, 136));
        pintor.drawText(QRectF(0, y0, 0.8 * largura, 0.5 * rodape), Qt::AlignLeft | Qt::AlignVCenter, textoRodape(e));
        pintor.drawText(QRectF(0, y0, largura, 0.5 * rodape), Qt::AlignRight | Qt::AlignVCenter,
                        QStringLiteral("%1/%2").arg(i + 1).arg(paginas));
        pintor.restore();
    }
    return pintor.end() && ok;
}

// ---- DOCX ----
//
// WordprocessingML measures text in half-points, lengths in twentieths of a
// point (567 to the centimetre) and drawings in English Metric Units
// (360,000 to the centimetre). Every table is as wide as the text column.

const char kNsWp[] = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
const char kNsA[] = "http://schemas.openxmlformats.org/drawingml/2006/main";
const char kNsPic[] = "http://schemas.openxmlformats.org/drawingml/2006/picture";
const char kQuebra[] = "<w:r><w:br/></w:r>";

// One run per line of the text, line breaks between them.
QString run(const QString& texto, int tamanho, bool negrito, const QString& cor)
{
    const QString propriedades = (negrito ? QStringLiteral("<w:b/>") : QString())
                                 + (cor.isEmpty() ? QString() : QStringLiteral("<w:color w:val=\"%1\"/>").arg(cor))
                                 + QStringLiteral("<w:sz w:val=\"%1\"/><w:szCs w:val=\"%1\"/>").arg(tamanho);
    QStringList partes;
    for (const QString& linha : texto.split(QLatin1Char('\n')))
        partes.append(QStringLiteral("<w:r><w:rPr>%1</w:rPr><w:t xml:space=\"preserve\">%2</w:t></w:r>")
                          .arg(propriedades, esc(linha)));
    return partes.join(QLatin1String(kQuebra));
}

QString p(const QString& conteudo, const QString& alinhamento, int depois, const QString& extra)
{
    return QStringLiteral(
               "<w:p><w:pPr>%1<w:spacing w:before=\"0\" w:after=\"%2\"/><w:jc w:val=\"%3\"/></w:pPr>%4</w:p>")
        .arg(extra, QString::number(depois), alinhamento, conteudo);
}

// The cell's extra properties (its borders) come before the shading, as
// the schema orders them.
QString cel(const QString& conteudo, int largura, const QString& fundo, const QString& extra, const QString& vertical)
{
    const QString sombra = fundo.isEmpty()
                               ? QString()
                               : QStringLiteral("<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"%1\"/>").arg(fundo);
    return QStringLiteral(
               "<w:tc><w:tcPr><w:tcW w:w=\"%1\" w:type=\"dxa\"/>%2%3<w:vAlign w:val=\"%4\"/></w:tcPr>%5</w:tc>")
        .arg(QString::number(largura), extra, sombra, vertical, conteudo);
}

// Full width, fixed layout; the borders precede the layout as the schema
// orders them, which strict readers insist on.
QString tabela(const QString& linhas, std::initializer_list<int> larguras, const QString& bordas)
{
    QString grade;
    for (int largura : larguras)
        grade += QStringLiteral("<w:gridCol w:w=\"%1\"/>").arg(largura);
    return QStringLiteral(
               "<w:tbl><w:tblPr><w:tblW w:w=\"5000\" w:type=\"pct\"/><w:tblBorders>%1</w:tblBorders>"
               "<w:tblLayout w:type=\"fixed\"/><w:tblCellMar><w:top w:w=\"60\" w:type=\"dxa\"/>"
               "<w:left w:w=\"100\" w:type=\"dxa\"/><w:bottom w:w=\"60\" w:type=\"dxa\"/>"
               "<w:right w:w=\"100\" w:type=\"dxa\"/></w:tblCellMar></w:tblPr><w:tblGrid>%2</w:tblGrid>%3</w:tbl>")
        .arg(bordas, grade, linhas);
}

const char* const kLadosTabela[] = {"top", "left", "bottom", "right", "insideH", "insideV"};

QString semBordas()
{
    QString xml;
    for (const char* lado : kLadosTabela)
        xml += QStringLiteral("<w:%1 w:val=\"nil\"/>").arg(QLatin1String(lado));
    return xml;
}

QString bordasTodas(const QString& cor)
{
    QString xml;
    for (const char* lado : kLadosTabela)
        xml += QStringLiteral("<w:%1 w:val=\"single\" w:sz=\"4\" w:color=\"%2\"/>").arg(QLatin1String(lado), cor);
    return xml;
}

struct Logo
{
    QByteArray png;
    qint64 cx = 0;
    qint64 cy = 0;
};

// The office logo as PNG, 1.6 cm high and at most 4 cm wide. Any image the
// reader knows will do; anything else leaves the band without a logo.
Logo logoDocx(const QString& caminho)
{
    Logo logo;
    QImage imagem;
    if (caminho.isEmpty() || !imagem.load(caminho))
        return logo;
    QBuffer buffer(&logo.png);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
    if (logo.png.isEmpty())
        return logo;
    logo.cy = 576000;
    logo.cx = qint64(std::min(imagem.width() * 1.6 / std::max(imagem.height(), 1), 4.0) * 360000);
    return logo;
}

QString runDoLogo(const Logo& logo)
{
    const QString extensao = QStringLiteral("cx=\"%1\" cy=\"%2\"").arg(logo.cx).arg(logo.cy);
    return QStringLiteral(
               "<w:r><w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\">"
               "<wp:extent %1/><wp:docPr id=\"1\" name=\"Logotipo\"/>"
               "<a:graphic xmlns:a=\"%2\"><a:graphicData uri=\"%3\"><pic:pic xmlns:pic=\"%3\">"
               "<pic:nvPicPr><pic:cNvPr id=\"1\" name=\"logo\"/><pic:cNvPicPr/></pic:nvPicPr>"
               "<pic:blipFill><a:blip r:embed=\"rIdLogo\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>"
               "<pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext %1/></a:xfrm>"
               "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr>"
               "</pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>")
        .arg(extensao, QLatin1String(kNsA), QLatin1String(kNsPic));
}

// The body of document.xml, section by section.
class CorpoDocx
{
public:
    CorpoDocx(const Orcamento& o, const Resultado& r, const Escritorio& e, const Logo& logo)
        : o_(o), r_(r), e_(e), cor_(corDaProposta(e).mid(1).toUpper())
    {
        cabecalho(logo);
        xml_ += p(QString(), QStringLiteral("left"), 120, QString());
        xml_ += QStringLiteral("<w:p><w:pPr><w:pStyle w:val=\"Title\"/>"
                               "<w:spacing w:before=\"120\" w:after=\"0\"/></w:pPr>%1</w:p>")
                    .arg(run(QStringLiteral("Proposta Técnica e Comercial"), 32, false, cor_));
        xml_ += p(run(subtitulo(o), 20, false, QStringLiteral("666666")), QStringLiteral("left"), 160, QString());
        faixaInformativa();
        int numero = 0;
        for (const auto& [tipo, titulo] : secoes(o, e)) {
            secao(++numero, titulo);
            conteudo(tipo);
        }
    }

    const QString& xml() const { return xml_; }

private:
    void cabecalho(const Logo& logo)
    {
        const QString celulaLogo =
            cel(p(logo.png.isEmpty() ? QString() : runDoLogo(logo), QStringLiteral("left"), 0, QString()), 2400, cor_,
                QString(), QStringLiteral("center"));
        QString linhas = run(e_.empresa, 24, true, QStringLiteral("FFFFFF"));
        for (const QString& linha : linhasDoCabecalho(e_))
            linhas += QLatin1String(kQuebra) + run(linha, 17, false, QStringLiteral("FFFFFF"));
        const QString celulaEmpresa =
            cel(p(linhas, QStringLiteral("right"), 0, QString()), 6954, cor_, QString(), QStringLiteral("center"));
        xml_ += tabela(QStringLiteral("<w:tr><w:trPr><w:trHeight w:val=\"1250\"/></w:trPr>%1%2</w:tr>")
                           .arg(celulaLogo, celulaEmpresa),
                       {2400, 6954}, semBordas());
    }

    void faixaInformativa()
    {
        auto celula = [](const QString& texto, const char* alinhamento) {
            return cel(p(run(texto, 17, false, QStringLiteral("444444")), QLatin1String(alinhamento), 0, QString()),
                       3118, QString(), QString(), QStringLiteral("center"));
        };
        const QString linha = QStringLiteral("<w:tr>%1%2%3</w:tr>")
                                  .arg(celula(QStringLiteral("Proposta nº ") + numeroDaProposta(o_), "left"),
                                       celula(QStringLiteral("Emitida em ") + emitidaEm(o_), "center"),
                                       celula(QStringLiteral("Válida até ") + validaAte(o_), "right"));
        // Rules above and below only; the sides in the schema's order.
        xml_ +=
            tabela(linha, {3118, 3118, 3118},
                   QStringLiteral("<w:top w:val=\"single\" w:sz=\"4\" w:color=\"CCCCCC\"/><w:left w:val=\"nil\"/>"
                                  "<w:bottom w:val=\"single\" w:sz=\"4\" w:color=\"CCCCCC\"/><w:right w:val=\"nil\"/>"
                                  "<w:insideH w:val=\"nil\"/><w:insideV w:val=\"nil\"/>"));
    }

    void secao(int numero, const QString& titulo)
    {
        xml_ +=
            QStringLiteral("<w:p><w:pPr><w:pStyle w:val=\"Heading2\"/><w:keepNext/><w:pBdr><w:bottom w:val=\"single\" "
                           "w:sz=\"6\" w:space=\"1\" w:color=\"%1\"/></w:pBdr><w:spacing w:before=\"240\" "
                           "w:after=\"80\"/></w:pPr>%2</w:p>")
                .arg(cor_, run(QStringLiteral("%1. %2").arg(QString::number(numero), titulo), 21, true, cor_));
    }

    // Word processors stretch a justified line that ends in a line break
    // across the whole column; text the user broke into lines is set flush
    // left instead, as the PDF sets it.
    void justificado(const QString& texto)
    {
        const QString alinhamento = texto.contains(QLatin1Char('\n')) ? QStringLiteral("left") : QStringLiteral("both");
        xml_ += p(run(texto, 19, false, QString()), alinhamento, 80, QString());
    }

    void lista(const QString& texto)
    {
        for (const QString& item : itens(texto))
            xml_ += QStringLiteral("<w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"40\"/>"
                                   "<w:ind w:left=\"360\" w:hanging=\"220\"/></w:pPr>%1</w:p>")
                        .arg(run(QStringLiteral("•  ") + item, 19, false, QString()));
    }

    static QString celulaTexto(const QString& texto, int largura, const char* alinhamento, const QString& fundo = {})
    {
        return cel(p(run(texto, 19, false, QString()), QLatin1String(alinhamento), 0, QString()), largura, fundo,
                   QString(), QStringLiteral("center"));
    }

    // Word takes a table without rows for a damaged file: with nothing to
    // identify, the section keeps its heading and has no table.
    void tabelaIdentificacao()
    {
        QString linhas;
        for (const auto& [rotulo, valor] : identificacao(o_))
            linhas +=
                QStringLiteral("<w:tr>%1%2</w:tr>")
                    .arg(celulaTexto(rotulo, 3000, "left", QStringLiteral("F3F6F4")), celulaTexto(valor, 6354, "left"));
        if (!linhas.isEmpty())
            xml_ += tabela(linhas, {3000, 6354}, bordasTodas(QStringLiteral("D0D0D0")));
    }

    void divisas()
    {
        const int larguras[] = {3200, 1800, 4354};
        const char* const alinhamentos[] = {"left", "right", "left"};
        const char* const titulos[] = {"Divisa", "Extensão", "Confrontação"};
        QString linhas = QStringLiteral("<w:tr><w:trPr><w:tblHeader/></w:trPr>");
        for (int c = 0; c < 3; ++c)
            linhas +=
                cel(p(run(QString::fromUtf8(titulos[c]), 18, true, cor_), QLatin1String(alinhamentos[c]), 0, QString()),
                    larguras[c], QStringLiteral("E9EFEB"), QString(), QStringLiteral("center"));
        linhas += QStringLiteral("</w:tr>");
        for (const QStringList& linha : divisasDaProposta(o_)) {
            linhas += QStringLiteral("<w:tr>");
            for (int c = 0; c < 3; ++c)
                linhas += celulaTexto(linha[c], larguras[c], alinhamentos[c]);
            linhas += QStringLiteral("</w:tr>");
        }
        xml_ += tabela(linhas, {3200, 1800, 4354}, bordasTodas(QStringLiteral("D0D0D0")));
    }

    void investimento()
    {
        QString rotulo = run(QStringLiteral("Valor total dos serviços"), 19, false, QString());
        if (e_.valorExtenso)
            rotulo += QLatin1String(kQuebra)
                      + run(QStringLiteral("(") + porExtenso(r_.precoFinal) + QStringLiteral(")"), 16, false,
                            QStringLiteral("555555"));
        const QString linha =
            QStringLiteral("<w:tr><w:trPr><w:trHeight w:val=\"700\"/></w:trPr>%1%2</w:tr>")
                .arg(cel(p(rotulo, QStringLiteral("left"), 0, QString()), 5954, QStringLiteral("F3F6F4"), QString(),
                         QStringLiteral("center")),
                     cel(p(run(moeda(r_.precoFinal), 32, true, cor_), QStringLiteral("right"), 0, QString()), 3400,
                         QStringLiteral("F3F6F4"), QString(), QStringLiteral("center")));
        QString bordas;
        for (const char* lado : {"top", "left", "bottom", "right"})
            bordas +=
                QStringLiteral("<w:%1 w:val=\"single\" w:sz=\"12\" w:color=\"%2\"/>").arg(QLatin1String(lado), cor_);
        bordas += QStringLiteral("<w:insideH w:val=\"nil\"/><w:insideV w:val=\"nil\"/>");
        xml_ += tabela(linha, {5954, 3400}, bordas);
    }

    void aceite()
    {
        justificado(kAceite);
        xml_ += p(QString(), QStringLiteral("left"), 600, QString());
        const QString traco =
            QStringLiteral("<w:tcBorders><w:top w:val=\"single\" w:sz=\"6\" w:color=\"444444\"/></w:tcBorders>");
        auto assinatura = [&traco](const QString& texto) {
            return cel(p(run(texto, 17, false, QString()), QStringLiteral("center"), 0, QString()), 4277, QString(),
                       traco, QStringLiteral("top"));
        };
        const QString linha = QStringLiteral("<w:tr>%1%2%3</w:tr>")
                                  .arg(assinatura(e_.responsavel + QStringLiteral("\nResponsável técnico")),
                                       cel(p(QString(), QStringLiteral("left"), 0, QString()), 800, QString(),
                                           QString(), QStringLiteral("center")),
                                       assinatura(o_.cliente + QLatin1Char('\n') + kContratante));
        xml_ += tabela(linha, {4277, 800, 4277}, semBordas());
    }

    void conteudo(Secao s)
    {
        switch (s) {
        case Secao::Identificacao:
            tabelaIdentificacao();
            break;
        case Secao::Objeto:
            justificado(o_.objeto.trimmed());
            break;
        case Secao::Escopo:
            lista(o_.escopo);
            break;
        case Secao::Divisas:
            divisas();
            break;
        case Secao::Prazo:
            justificado(o_.prazo.trimmed());
            break;
        case Secao::Investimento:
            investimento();
            break;
        case Secao::Pagamento:
            lista(o_.pagamento);
            break;
        case Secao::NaoIncluso:
            lista(o_.naoIncluso);
            break;
        case Secao::Observacoes:
            justificado(o_.observacoes.trimmed());
            break;
        case Secao::Responsavel:
            justificado(responsavelLinha(e_));
            break;
        case Secao::Aceite:
            aceite();
            break;
        }
    }

    const Orcamento& o_;
    const Resultado& r_;
    const Escritorio& e_;
    const QString cor_; // RRGGBB
    QString xml_;
};

QString estilosDocx()
{
    return QStringLiteral(
               "<w:styles xmlns:w=\"%1\"><w:docDefaults><w:rPrDefault><w:rPr>"
               "<w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\" w:cs=\"Arial\"/><w:color w:val=\"222222\"/>"
               "<w:sz w:val=\"19\"/><w:szCs w:val=\"19\"/><w:lang w:val=\"pt-BR\"/></w:rPr></w:rPrDefault>"
               "<w:pPrDefault><w:pPr><w:spacing w:after=\"80\" w:line=\"264\" w:lineRule=\"auto\"/></w:pPr>"
               "</w:pPrDefault></w:docDefaults>"
               "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/></w:style>"
               "<w:style w:type=\"paragraph\" w:styleId=\"Title\"><w:name w:val=\"Title\"/>"
               "<w:basedOn w:val=\"Normal\"/><w:qFormat/></w:style>"
               "<w:style w:type=\"paragraph\" w:styleId=\"Heading2\"><w:name w:val=\"heading 2\"/>"
               "<w:basedOn w:val=\"Normal\"/><w:qFormat/><w:pPr><w:outlineLvl w:val=\"1\"/></w:pPr></w:style>"
               "</w:styles>")
        .arg(QLatin1String(DocxSimples::kNsWord));
}

// The footer: a thin rule, the office line on the left and, at a right tab
// on the right margin (21 cm less two margins of 2 cm: 9638), the PAGE
// field, which every page fills with its own number.
QString rodapeDocx(const Escritorio& e)
{
    const QString cinza = QStringLiteral("<w:rPr><w:color w:val=\"888888\"/><w:sz w:val=\"15\"/></w:rPr>");
    QString campo;
    for (const char* parte :
         {"<w:fldChar w:fldCharType=\"begin\"/>", "<w:instrText xml:space=\"preserve\"> PAGE </w:instrText>",
          "<w:fldChar w:fldCharType=\"separate\"/>", "<w:t>1</w:t>", "<w:fldChar w:fldCharType=\"end\"/>"})
        campo += QStringLiteral("<w:r>") + cinza + QLatin1String(parte) + QStringLiteral("</w:r>");
    return QStringLiteral(
               "<w:ftr xmlns:w=\"%1\"><w:p><w:pPr><w:pBdr><w:top w:val=\"single\" w:sz=\"4\" w:space=\"4\" "
               "w:color=\"D0D0D0\"/></w:pBdr><w:tabs><w:tab w:val=\"right\" w:pos=\"9638\"/></w:tabs></w:pPr>"
               "<w:r>%2<w:t xml:space=\"preserve\">%3</w:t></w:r>"
               "<w:r><w:rPr><w:sz w:val=\"15\"/></w:rPr><w:tab/></w:r>%4</w:p></w:ftr>")
        .arg(QLatin1String(DocxSimples::kNsWord), cinza, esc(textoRodape(e)), campo);
}

QString relacao(const char* id, const char* tipo, const char* alvo)
{
    return QStringLiteral("<Relationship Id=\"%1\" Type=\"%2/%3\" Target=\"%4\"/>")
        .arg(QLatin1String(id), QLatin1String(DocxSimples::kNsRelacoesDocumento), QLatin1String(tipo),
             QLatin1String(alvo));
}

} // namespace

std::vector<QStringList> divisasDaProposta(const Orcamento& o)
{
    struct Totais
    {
        double metros = 0;
        long long marcos = 0; // summed from stored counts, which may be absurd
        int naoCertificados = 0;
        int certificados = 0;
        int publicos = 0;
    };
    std::map<int, Totais> porTipo;
    for (const Trecho& t : o.trechos) {
        Totais& x = porTipo[int(t.tipo)];
        x.metros += t.comprimento;
        x.marcos += t.marcos;
        if (t.vizinho == TipoVizinho::NaoCertificado)
            ++x.naoCertificados;
        else if (t.vizinho == TipoVizinho::Certificado)
            ++x.certificados;
        else
            ++x.publicos;
    }

    std::vector<QStringList> linhas;
    for (const auto& [valor, x] : porTipo) {
        const TipoTrecho tipo = TipoTrecho(valor);
        const QString rotulo =
            tipo == TipoTrecho::Cerca && x.marcos > 0 ? QStringLiteral("Cerca com marcos") : nomeTipoTrecho(tipo);
        QStringList vizinhos;
        if (x.naoCertificados != 0) {
            const bool um = x.naoCertificados == 1;
            vizinhos.append(QStringLiteral("%1 imóve%2 particular%3")
                                .arg(QString::number(x.naoCertificados),
                                     um ? QStringLiteral("l") : QStringLiteral("is"),
                                     um ? QString() : QStringLiteral("es")));
        }
        if (x.certificados != 0)
            vizinhos.append(
                QStringLiteral("%1 certificado%2 no SIGEF")
                    .arg(QString::number(x.certificados), x.certificados == 1 ? QString() : QStringLiteral("s")));
        if (x.publicos != 0)
            vizinhos.append(tipo == TipoTrecho::Corrego   ? QStringLiteral("curso d'água")
                            : tipo == TipoTrecho::Estrada ? QStringLiteral("via pública")
                                                          : QStringLiteral("área pública"));
        linhas.push_back({rotulo, numero(x.metros, 0) + QStringLiteral(" m"), vizinhos.join(kPonto)});
    }
    return linhas;
}

QString propostaHtml(const Orcamento& o, const Resultado& r, const Escritorio& e)
{
    const QString cor = corDaProposta(e);
    QString html = QStringLiteral("<html><body style='font-family:Arial; font-size:9.5pt; color:#222222;'>");
    html += cabecalhoHtml(e, cor);
    html += QStringLiteral("<p style='margin-top:14px; margin-bottom:0; font-size:15pt; color:%1;'>"
                           "Proposta Técnica e Comercial</p>")
                .arg(cor);
    html += QStringLiteral("<p style='margin-top:2px; color:#666666; font-size:10pt;'>%1</p>").arg(esc(subtitulo(o)));
    html += QStringLiteral("<table width='100%' cellspacing='0' cellpadding='4' style='border-top:1px solid #cccccc; "
                           "border-bottom:1px solid #cccccc; font-size:8.5pt; color:#444444;'><tr>"
                           "<td>Proposta nº %1</td><td align='center'>Emitida em %2</td>"
                           "<td align='right'>Válida até %3</td></tr></table>")
                .arg(esc(numeroDaProposta(o)), emitidaEm(o), validaAte(o));
    int numero = 0;
    for (const auto& [secao, titulo] : secoes(o, e)) {
        html += QStringLiteral("<p style='margin-top:14px; margin-bottom:4px; font-size:10.5pt; font-weight:bold; "
                               "color:%1; border-bottom:1px solid %1;'>%2. %3</p>")
                    .arg(cor, QString::number(++numero), esc(titulo));
        html += conteudoHtml(secao, o, r, e, cor);
    }
    return html + QStringLiteral("</body></html>");
}

bool gerarPropostaPdf(const QString& caminho, const Orcamento& o, const Resultado& r, const Escritorio& e,
                      QString* erro)
{
    bool pintou = false;
    {
        QPdfWriter pdf(caminho);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(16, 14, 16, 18), QPageLayout::Millimeter);
        pdf.setResolution(300);
        pdf.setTitle(QStringLiteral("Proposta ") + o.numero);
        pdf.setCreator(e.empresa.isEmpty() ? QStringLiteral("Quarvel") : e.empresa);

        QTextDocument doc;
        doc.documentLayout()->setPaintDevice(&pdf);
        QFont fonte(QStringLiteral("Arial"));
        fonte.setPointSizeF(9.5);
        doc.setDefaultFont(fonte);
        doc.setDocumentMargin(0);
        doc.setHtml(propostaHtml(o, r, e));
        pintou = pintarPaginas(pdf, doc, e);
    } // the writer closes the file here
    if (pintou && pdfCompleto(caminho))
        return true;
    if (erro)
        *erro = QStringLiteral("não foi possível gravar o PDF");
    return false;
}

bool gerarPropostaDocx(const QString& caminho, const Orcamento& o, const Resultado& r, const Escritorio& e,
                       QString* erro)
{
    const Logo logo = logoDocx(e.logo);
    const bool comLogo = !logo.png.isEmpty();

    const QString tipos =
        QStringLiteral(
            "<Types xmlns=\"%1\">"
            "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
            "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
            "<Default Extension=\"png\" ContentType=\"image/png\"/>"
            "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
            "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
            "<Override PartName=\"/word/styles.xml\" ContentType=\"application/"
            "vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
            "<Override PartName=\"/word/footer1.xml\" ContentType=\"application/"
            "vnd.openxmlformats-officedocument.wordprocessingml.footer+xml\"/></Types>")
            .arg(QLatin1String(DocxSimples::kNsTiposConteudo));
    const QString relacoesPacote =
        QStringLiteral("<Relationships xmlns=\"%1\">%2</Relationships>")
            .arg(QLatin1String(DocxSimples::kNsRelacoesPacote), relacao("rId1", "officeDocument", "word/document.xml"));
    const QString relacoesDocumento =
        QStringLiteral("<Relationships xmlns=\"%1\">%2</Relationships>")
            .arg(QLatin1String(DocxSimples::kNsRelacoesPacote),
                 relacao("rId1", "styles", "styles.xml") + relacao("rIdFooter", "footer", "footer1.xml")
                     + (comLogo ? relacao("rIdLogo", "image", "media/logo.png") : QString()));
    const QString documento =
        QStringLiteral(
            "<w:document xmlns:w=\"%1\" xmlns:r=\"%2\" xmlns:wp=\"%3\"><w:body>%4"
            "<w:sectPr><w:footerReference w:type=\"default\" r:id=\"rIdFooter\"/>"
            "<w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1021\" w:right=\"1134\" w:bottom=\"1134\" "
            "w:left=\"1134\" w:header=\"567\" w:footer=\"567\" w:gutter=\"0\"/></w:sectPr>"
            "</w:body></w:document>")
            .arg(QLatin1String(DocxSimples::kNsWord), QLatin1String(DocxSimples::kNsRelacoesDocumento),
                 QLatin1String(kNsWp), CorpoDocx(o, r, e, logo).xml());

    OdsWriter::Entradas partes = {
        {QStringLiteral("[Content_Types].xml"), DocxSimples::parte(tipos)},
        {QStringLiteral("_rels/.rels"), DocxSimples::parte(relacoesPacote)},
        {QStringLiteral("word/document.xml"), DocxSimples::parte(documento)},
        {QStringLiteral("word/_rels/document.xml.rels"), DocxSimples::parte(relacoesDocumento)},
        {QStringLiteral("word/styles.xml"), DocxSimples::parte(estilosDocx())},
        {QStringLiteral("word/footer1.xml"), DocxSimples::parte(rodapeDocx(e))},
    };
    if (comLogo)
        partes.emplace_back(QStringLiteral("word/media/logo.png"), logo.png);
    return OdsWriter::writeZip(caminho, partes, erro);
}

} // namespace Zelvar
