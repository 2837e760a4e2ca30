#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

// Word documents without an office library. This is the module's one
// WordprocessingML vocabulary: escaped text, runs, paragraphs, cells,
// full-width tables, borders, the logo, the footer with the page number,
// the style sheet and the package writer; every document the module writes
// is composed from these. escrever() is the plain report: the caller builds
// the body, mostly with par() and tabela(), and gets the smallest package
// word processors accept, in Arial 11 pt and Brazilian Portuguese.
//
// Units are WordprocessingML's own: text sizes in half-points, lengths in
// twentieths of a point (567 to the centimetre), border lines in eighths of
// a point and drawings in English Metric Units (360,000 to the centimetre).
// Colours are "RRGGBB". Every builder returns a fragment to concatenate, and
// writes the properties it is given in the order the schema requires, which
// Word insists on where LibreOffice forgives.
namespace DocxSimples {

// The namespaces every Word package uses (ECMA-376 Transitional and the Open
// Packaging Conventions). Relationship types are kNsRelacoesDocumento
// followed by "/" and the type.
inline constexpr char kNsTiposConteudo[] = "http://schemas.openxmlformats.org/package/2006/content-types";
inline constexpr char kNsRelacoesPacote[] = "http://schemas.openxmlformats.org/package/2006/relationships";
inline constexpr char kNsWord[] = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr char kNsRelacoesDocumento[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// ---- Text ----

// The text without the characters XML 1.0 forbids (control characters other
// than tab, line feed and carriage return; lone surrogates; U+FFFE and
// U+FFFF), which make a whole document unreadable. For every writer that
// puts outside text into XML.
QString removerProibidosXml(const QString& texto);

// Outside text for element content or a double-quoted attribute: the
// forbidden characters dropped, then "&", "<", ">" and the double quote as
// entities. The apostrophe needs no escape there.
QString escapar(const QString& texto);

// ---- Borders ----

// One line of a border. A default Borda says nothing, so the line comes from
// the style or the table; semBorda() removes the line explicitly.
struct Borda
{
    enum class Tipo { Herdada, Nenhuma, Simples };
    Tipo tipo = Tipo::Herdada;
    int espessura = 0; // eighths of a point
    QString cor;
    int espaco = -1; // points between the line and the text; negative: left out
};

Borda bordaSimples(int espessura, const QString& cor, int espaco = -1);
Borda semBorda();

// The lines around a table, a cell or a paragraph. The inner lines, between
// rows and between columns, belong to tables and cells; a paragraph ignores
// them.
struct Bordas
{
    Borda topo;
    Borda esquerda;
    Borda base;
    Borda direita;
    Borda entreLinhas;
    Borda entreColunas;
};

// The same line on all six sides.
Bordas bordasIguais(const Borda& borda);

// ---- Runs ----

// A run's character properties; whatever is left at its default comes from
// the style.
struct FormatoTexto
{
    int tamanho = 0; // half-points; 0: the style's
    bool negrito = false;
    bool italico = false;
    QString cor;
    bool tamanhoComplexo = false; // the size also for complex scripts (w:szCs)
    QString fonte;                // for Latin and complex scripts alike
    QString idioma;               // "pt-BR"
};

// A line break between runs.
inline constexpr char kQuebraLinha[] = "<w:r><w:br/></w:r>";

// The w:rPr element for formato; empty when it sets nothing.
QString propriedadesTexto(const FormatoTexto& formato);

// The text as one run per line, joined by line breaks, escaped.
QString run(const QString& texto, const FormatoTexto& formato);

// ---- Paragraphs ----

// A paragraph's properties; negative numbers and empty texts are left out.
struct FormatoParagrafo
{
    QString estilo;                 // a style id of the style sheet
    bool manterComOProximo = false; // on the page of the next paragraph or table row
    bool manterLinhas = false;      // never split across pages
    bool semLinhaSozinha = false;   // widow and orphan control: no page holds one line of it alone
    Bordas bordas;
    int tabulacaoDireita = -1; // a right-aligned tab stop at this position
    int antes = -1;            // space before and after
    int depois = -1;
    int entrelinhas = -1; // line spacing in 240ths of a line
    int recuoEsquerdo = -1;
    int deslocamento = -1;  // hanging indent of all lines but the first
    QString alinhamento;    // a w:jc value: "left", "both", "center", "right"
    int nivelDeTopico = -1; // 0 for a first-level heading
};

// The w:pPr element for formato; empty when it sets nothing.
QString propriedadesParagrafo(const FormatoParagrafo& formato);

// A paragraph holding conteudo (runs, put in as given).
QString paragrafo(const QString& conteudo, const FormatoParagrafo& formato = {});

// One paragraph: the text escaped, one run per line joined by line breaks.
// alinhamento is a w:jc value, tamanho in half-points, espacoDepois in
// twentieths of a point.
QString par(const QString& texto, const QString& alinhamento, bool negrito, int tamanho, int espacoDepois);

// A paragraph holding a page break. No document of the module breaks a
// page by hand yet: only its test calls it.
QString quebraPagina();

// ---- Tables ----

struct FormatoCelula
{
    int largura = -1; // negative: automatic
    Bordas bordas;
    QString fundo;               // the shading colour; empty: none
    QString alinhamentoVertical; // "top", "center", "bottom"; empty: the default
};

// A cell holding blocos, its paragraphs and tables. Word takes a cell
// without a paragraph for a damaged file: blocos must hold at least one.
QString celula(const QString& blocos, const FormatoCelula& formato);

struct FormatoLinha
{
    bool cabecalho = false;  // repeated at the top of every page the table spans
    bool naoDividir = false; // never split across pages
    int altura = -1;         // least height; negative: the content's
};

// A table row holding celulas.
QString linhaTabela(const QString& celulas, const FormatoLinha& formato = {});

struct FormatoTabela
{
    Bordas bordas;
    bool larguraFixa = false;  // columns as the grid says, whatever the content
    int margemVertical = -1;   // the cells' top and bottom margins
    int margemHorizontal = -1; // the cells' left and right margins
};

// A table as wide as the text column with the columns' widths in colunas
// and linhas, its rows. Word takes a table without rows for a damaged file.
QString tabelaLarguraTotal(const QString& linhas, const std::vector<int>& colunas, const FormatoTabela& formato);

// A bordered table filling the page width with a shaded header row (left
// out when cabecalho is empty), followed by a small empty paragraph.
// larguras are in twentieths of a point; columns without one get 1500.
// Rows are cut or padded to the column count: the larger of the header's and
// the first row's sizes.
QString tabela(const QStringList& cabecalho, const std::vector<QStringList>& linhas, const std::vector<int>& larguras,
               int tamanho);

// ---- The logo ----

// The logo as PNG with its size in EMU; an empty png means no logo. A
// document's one picture may also be a figure: it then takes another part
// name, relationship id and title.
struct Logo
{
    QByteArray png;
    qint64 largura = 0;
    qint64 altura = 0;
    QString parte = QStringLiteral("logo");      // word/media/<parte>.png, and the picture's own name
    QString id = QStringLiteral("rIdLogo");      // the document's relationship to the part
    QString titulo = QStringLiteral("Logotipo"); // the drawing's name, as word processors list it
};

// The image at caminho, in any format Qt reads, as a PNG alturaCm high and
// at most larguraMaximaCm wide. Anything unreadable gives an empty Logo.
Logo carregarLogo(const QString& caminho, double alturaCm, double larguraMaximaCm);

// A run drawing the logo in line with the text. It refers to the package's
// image, so the package must carry the same logo (Documento::logo).
QString runLogo(const Logo& logo);

// ---- Footer, styles and package ----

// The footer part: one paragraph under a rule (regua, drawn above it) with
// texto on the left and, at a right tab at posicaoNumero (the text column's
// width puts it on the right margin), the PAGE field, which every page fills
// with its own number. Both are in formato.
QString rodape(const QString& texto, const FormatoTexto& formato, const Borda& regua, int posicaoNumero);

// The style sheet: the document's default character and paragraph
// properties, the default paragraph style "Normal" and then outrosEstilos.
QString estilos(const FormatoTexto& texto, const FormatoParagrafo& paragrafo, const QString& outrosEstilos = {});

// A paragraph style based on "Normal", shown among the quick styles; a
// nivelDeTopico of 0 or more makes it a heading of that outline level.
QString estiloParagrafo(const QString& id, const QString& nome, int nivelDeTopico = -1);

// An A4 page, landscape when paisagem is set; the margins and the distances
// of header and footer from the edge in twentieths of a point.
struct Pagina
{
    bool paisagem = false;
    int topo = 1418;
    int direita = 1134;
    int base = 1134;
    int esquerda = 1418;
    int cabecalho = 709;
    int rodape = 709;
};

// The width of the text column.
int larguraUtil(const Pagina& pagina);

struct Documento
{
    QString corpo; // paragraphs and tables, put in as given
    Pagina pagina;
    QString estilos; // from estilos()
    QString rodape;  // from rodape(); empty: none
    Logo logo;       // the image runLogo() draws; empty: none
};

// Writes documento as a DOCX at caminho: content types, relationships, the
// document, the styles and, when given, the footer and the logo as
// word/media/<parte>.png. The file is written beside caminho and renamed
// into place (Zip::EscritorZip): on failure erro (may be null) gets the ZIP
// writer's message, an earlier file at caminho is as it was and nothing is
// left behind.
bool escreverPacote(const QString& caminho, const Documento& documento, QString* erro = nullptr);

// Writes the plain report at caminho with corpo on an A4 page, landscape
// when paisagem is set, in Arial 11 pt, as escreverPacote writes. True on
// success; on failure erro (may be null) gets the ZIP writer's message.
bool escrever(const QString& caminho, const QString& corpo, bool paisagem, QString* erro = nullptr);

} // namespace DocxSimples
