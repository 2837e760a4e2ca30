#include "formats/DocxSimples.h"

#include "formats/OdsWriter.h"

#include <algorithm>

// Every part is one line after the XML declaration. The namespaces and
// relationship types are the standard ones of ECMA-376 (Transitional) and of
// the Open Packaging Conventions.
namespace DocxSimples {
namespace {

const char kDeclaracao[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";

// Page sizes and margins in twentieths of a point: A4 is 11,906 x 16,838;
// portrait margins 2.5 cm at top and left and 2 cm at right and bottom,
// landscape 2 cm all round.
const char kSecaoRetrato[] =
    "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1418\" w:right=\"1134\" w:bottom=\"1134\""
    " w:left=\"1418\" w:header=\"709\" w:footer=\"709\" w:gutter=\"0\"/></w:sectPr>";
const char kSecaoPaisagem[] =
    "<w:sectPr><w:pgSz w:w=\"16838\" w:h=\"11906\" w:orient=\"landscape\"/><w:pgMar w:top=\"1134\" w:right=\"1134\""
    " w:bottom=\"1134\" w:left=\"1134\" w:header=\"709\" w:footer=\"709\" w:gutter=\"0\"/></w:sectPr>";

const char kQuebraLinha[] = "<w:r><w:br/></w:r>";

// Text for a w:t element. The apostrophe needs no escape there.
QString escapar(const QString& texto)
{
    QString s = OdsWriter::removerProibidosXml(texto);
    s.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    s.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    s.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    s.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return s;
}

// One run per line of texto, joined by line breaks.
QString runs(const QString& texto, bool negrito, int tamanho)
{
    QStringList partes;
    for (const QString& linha : texto.split(QLatin1Char('\n')))
        partes << QStringLiteral("<w:r><w:rPr>") + (negrito ? QStringLiteral("<w:b/>") : QString())
                      + QStringLiteral("<w:sz w:val=\"") + QString::number(tamanho)
                      + QStringLiteral("\"/></w:rPr><w:t xml:space=\"preserve\">") + escapar(linha)
                      + QStringLiteral("</w:t></w:r>");
    return partes.join(QLatin1String(kQuebraLinha));
}

QString celula(const QString& largura, const QString& sombra, const QString& conteudo)
{
    return QStringLiteral("<w:tc><w:tcPr>") + largura + sombra
           + QStringLiteral("</w:tcPr><w:p><w:pPr><w:spacing w:after=\"0\"/></w:pPr>") + conteudo
           + QStringLiteral("</w:p></w:tc>");
}

QString larguraCelula(const std::vector<int>& larguras, size_t coluna)
{
    return coluna < larguras.size() ? QStringLiteral("<w:tcW w:w=\"%1\" w:type=\"dxa\"/>").arg(larguras[coluna])
                                    : QStringLiteral("<w:tcW w:w=\"0\" w:type=\"auto\"/>");
}

} // namespace

QByteArray parte(const QString& xml)
{
    return (QLatin1String(kDeclaracao) + xml).toUtf8();
}

bool escrever(const QString& caminho, const QString& corpo, bool paisagem, QString* erro)
{
    const QString tipos =
        QStringLiteral("<Types xmlns=\"%1\">").arg(QLatin1String(kNsTiposConteudo))
        + QStringLiteral(
            "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
            "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
            "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
            "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
            "<Override PartName=\"/word/styles.xml\" ContentType=\"application/"
            "vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
            "</Types>");
    const QString relacoes = QStringLiteral("<Relationships xmlns=\"%1\"><Relationship Id=\"rId1\" "
                                            "Type=\"%2/officeDocument\" Target=\"word/document.xml\"/></Relationships>")
                                 .arg(QLatin1String(kNsRelacoesPacote), QLatin1String(kNsRelacoesDocumento));
    const QString documento = QStringLiteral("<w:document xmlns:w=\"%1\" xmlns:r=\"%2\"><w:body>")
                                  .arg(QLatin1String(kNsWord), QLatin1String(kNsRelacoesDocumento))
                              + corpo + QLatin1String(paisagem ? kSecaoPaisagem : kSecaoRetrato)
                              + QStringLiteral("</w:body></w:document>");
    const QString relacoesDocumento =
        QStringLiteral("<Relationships xmlns=\"%1\"><Relationship Id=\"rId1\" Type=\"%2/styles\" "
                       "Target=\"styles.xml\"/></Relationships>")
            .arg(QLatin1String(kNsRelacoesPacote), QLatin1String(kNsRelacoesDocumento));
    const QString estilos =
        QStringLiteral("<w:styles xmlns:w=\"%1\">").arg(QLatin1String(kNsWord))
        + QStringLiteral(
            "<w:docDefaults><w:rPrDefault><w:rPr>"
            "<w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\" w:cs=\"Arial\"/>"
            "<w:sz w:val=\"22\"/><w:szCs w:val=\"22\"/><w:lang w:val=\"pt-BR\"/>"
            "</w:rPr></w:rPrDefault><w:pPrDefault><w:pPr>"
            "<w:spacing w:after=\"160\" w:line=\"276\" w:lineRule=\"auto\"/>"
            "</w:pPr></w:pPrDefault></w:docDefaults>"
            "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/></w:style>"
            "</w:styles>");

    return OdsWriter::writeZip(caminho,
                               {
                                   {QStringLiteral("[Content_Types].xml"), parte(tipos)},
                                   {QStringLiteral("_rels/.rels"), parte(relacoes)},
                                   {QStringLiteral("word/document.xml"), parte(documento)},
                                   {QStringLiteral("word/_rels/document.xml.rels"), parte(relacoesDocumento)},
                                   {QStringLiteral("word/styles.xml"), parte(estilos)},
                               },
                               erro);
}

QString par(const QString& texto, const QString& alinhamento, bool negrito, int tamanho, int espacoDepois)
{
    // Built by concatenation, not arg(): a "%1" in the text stays text.
    return QStringLiteral("<w:p><w:pPr><w:spacing w:after=\"") + QString::number(espacoDepois)
           + QStringLiteral("\"/><w:jc w:val=\"") + alinhamento + QStringLiteral("\"/></w:pPr>")
           + runs(texto, negrito, tamanho) + QStringLiteral("</w:p>");
}

QString tabela(const QStringList& cabecalho, const std::vector<QStringList>& linhas, const std::vector<int>& larguras,
               int tamanho)
{
    const size_t colunas = std::max<size_t>(cabecalho.size(), linhas.empty() ? 0 : linhas.front().size());

    QString borda;
    for (const char* lado : {"top", "left", "bottom", "right", "insideH", "insideV"})
        borda += QStringLiteral("<w:%1 w:val=\"single\" w:sz=\"4\" w:color=\"000000\"/>").arg(QLatin1String(lado));
    QString xml = QStringLiteral("<w:tbl><w:tblPr><w:tblW w:w=\"5000\" w:type=\"pct\"/><w:tblBorders>") + borda
                  + QStringLiteral("</w:tblBorders><w:tblCellMar><w:left w:w=\"70\" w:type=\"dxa\"/>"
                                   "<w:right w:w=\"70\" w:type=\"dxa\"/></w:tblCellMar></w:tblPr><w:tblGrid>");
    for (size_t c = 0; c < colunas; ++c)
        xml += QStringLiteral("<w:gridCol w:w=\"%1\"/>").arg(c < larguras.size() ? larguras[c] : 1500);
    xml += QStringLiteral("</w:tblGrid>");

    if (!cabecalho.isEmpty()) {
        const QString sombra = QStringLiteral("<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"E7ECEF\"/>");
        xml += QStringLiteral("<w:tr><w:trPr><w:tblHeader/></w:trPr>");
        for (size_t c = 0; c < size_t(cabecalho.size()); ++c)
            xml += celula(larguraCelula(larguras, c), sombra, runs(cabecalho[qsizetype(c)], true, tamanho));
        xml += QStringLiteral("</w:tr>");
    }
    for (const QStringList& linha : linhas) {
        xml += QStringLiteral("<w:tr><w:trPr><w:cantSplit/></w:trPr>");
        for (size_t c = 0; c < colunas; ++c) {
            const QString texto = c < size_t(linha.size()) ? linha[qsizetype(c)] : QString();
            xml += celula(larguraCelula(larguras, c), QString(), runs(texto, false, tamanho));
        }
        xml += QStringLiteral("</w:tr>");
    }
    return xml + QStringLiteral("</w:tbl>") + par(QString(), QStringLiteral("left"), false, 12, 80);
}

QString quebraPagina()
{
    return QStringLiteral("<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>");
}

} // namespace DocxSimples
