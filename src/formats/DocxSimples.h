#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

// Plain reports as Word documents, without an office library: the caller
// builds the body as WordprocessingML, mostly with par(), and escrever()
// wraps it into the smallest package word processors accept (content types,
// two relationship files, the document and one style sheet with Arial 11 pt
// and Brazilian Portuguese) and writes it with OdsWriter::writeZip.
namespace DocxSimples {

// The namespaces every Word package uses (ECMA-376 Transitional and the Open
// Packaging Conventions), for writers that build a package of their own.
// Relationship types are kNsRelacoesDocumento followed by "/" and the type.
inline constexpr char kNsTiposConteudo[] = "http://schemas.openxmlformats.org/package/2006/content-types";
inline constexpr char kNsRelacoesPacote[] = "http://schemas.openxmlformats.org/package/2006/relationships";
inline constexpr char kNsWord[] = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr char kNsRelacoesDocumento[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// One part of a package: the XML declaration followed by xml, in UTF-8.
QByteArray parte(const QString& xml);

// Writes the DOCX at caminho with corpo (WordprocessingML paragraphs and
// tables, put in as given) on an A4 page, landscape when paisagem is set.
// True on success; on failure erro (may be null) gets the ZIP writer's message.
bool escrever(const QString& caminho, const QString& corpo, bool paisagem, QString* erro = nullptr);

// One paragraph: the text escaped for XML (characters XML forbids dropped),
// one run per line joined by line breaks. alinhamento is a w:jc value
// ("left", "both", "center"...), tamanho in half-points, espacoDepois in
// twentieths of a point.
QString par(const QString& texto, const QString& alinhamento, bool negrito, int tamanho, int espacoDepois);

// A bordered table filling the page width with a shaded header row (left
// out when cabecalho is empty), followed by a small empty paragraph.
// larguras are in twentieths of a point; columns without one get 1500.
// Rows are cut or padded to the column count: the larger of the header's and
// the first row's sizes.
QString tabela(const QStringList& cabecalho, const std::vector<QStringList>& linhas, const std::vector<int>& larguras,
               int tamanho);

// A paragraph holding a page break.
QString quebraPagina();

} // namespace DocxSimples
