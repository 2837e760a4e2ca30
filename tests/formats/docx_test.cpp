/*
 * Checks the document writer at three depths. String comparisons pin the markup of single
 * paragraphs and tables; then whole packages are written to temporary folders and read back as ZIP
 * entries; last, python-docx and LibreOffice open them as outside readers. The steps with outside
 * readers need installed programs and are guarded by checks for them. One sample body serves both
 * readers, so its contents and the texts expected there must change together.
 */
#include "ApoioFerramentas.h"
#include "formats/DocxSimples.h"
#include "formats/OdsWriter.h"

#include "ApoioFormatos.h"
#include "ApoioPdf.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
namespace ZELVAR_ARQUIVO {

using namespace ApoioFormatos;

namespace {

const QString kScriptPdf = QStringLiteral(ZELVAR_RAIZ "/tests/formats/docx_para_pdf.sh");

// Text that has tripped XML writers: markup characters, quotes, a percent
// placeholder, a line break and a control character XML 1.0 forbids.
const QString kTextoDificil = QStringLiteral("Fazenda \"São João\" & Cia <ltda> 100% d'água\nsegunda linha ")
                              + QChar(0x0B) + QStringLiteral("fim");
// kTextoDificil as a reader gives it back: the vertical tab 0x0B is gone and the line break is
// still there. Change the two together.
const QString kTextoLido = QStringLiteral("Fazenda \"São João\" & Cia <ltda> 100% d'água\nsegunda linha fim");

// Made for the later checks: a bold first paragraph, the hard text, a table whose second data row
// lacks a cell and whose second column lacks a width, and a page break that brings the document to
// two pages. The last paragraph is empty, so the second page carries no text.
QString corpoDeExemplo()
{
    return DocxSimples::par(QStringLiteral("Relatório"), "center", true, 28, 240)
           + DocxSimples::par(kTextoDificil, "both", false, 22, 160)
           + DocxSimples::tabela({"Vértice", "Coordenadas"}, {{"M-01", "E 123 & N 456"}, {"M-02"}}, {1500}, 20)
           + DocxSimples::quebraPagina() + DocxSimples::par(QString(), "left", false, 22, 0);
}

} // namespace

TEST(Docx, paragrafoDeDuasLinhasTemDoisRunsEUmaQuebra)
{
    // Compared whole, so the order of elements and attributes counts too. w:sz is in half points,
    // 22 being 11 pt, and w:after in twentieths of a point, 120 being 6 pt. The break sits in a
    // run of its own and each text run repeats the properties.
    EXPECT_EQ(
        DocxSimples::par("marco\ncerca", "left", false, 22, 120),
        QStringLiteral("<w:p><w:pPr><w:spacing w:after=\"120\"/><w:jc w:val=\"left\"/></w:pPr>"
                       "<w:r><w:rPr><w:sz w:val=\"22\"/></w:rPr><w:t xml:space=\"preserve\">marco</w:t></w:r>"
                       "<w:r><w:br/></w:r>"
                       "<w:r><w:rPr><w:sz w:val=\"22\"/></w:rPr><w:t xml:space=\"preserve\">cerca</w:t></w:r></w:p>"));
    EXPECT_TRUE(DocxSimples::par("x", "both", true, 24, 0).contains("<w:rPr><w:b/><w:sz w:val=\"24\"/></w:rPr>"));
}

// A paragraph kept whole, on the page of the next one and with no line
// alone on a page: the marks in the schema's order, after the style and
// before the spacing.
TEST(Docx, paragrafoInteiroEComOProximoNaOrdemDoEsquema)
{
    DocxSimples::FormatoParagrafo f;
    f.estilo = QStringLiteral("Heading2");
    f.manterComOProximo = true;
    f.manterLinhas = true;
    f.semLinhaSozinha = true;
    f.depois = 80;
    EXPECT_EQ(DocxSimples::propriedadesParagrafo(f),
              QStringLiteral("<w:pPr><w:pStyle w:val=\"Heading2\"/><w:keepNext/><w:keepLines/><w:widowControl/>"
                             "<w:spacing w:after=\"80\"/></w:pPr>"));
    // Two marks off, the others left as they were: each flag writes its own element and removes no
    // other.
    f.semLinhaSozinha = false;
    f.manterComOProximo = false;
    EXPECT_EQ(DocxSimples::propriedadesParagrafo(f),
              QStringLiteral("<w:pPr><w:pStyle w:val=\"Heading2\"/><w:keepLines/><w:spacing w:after=\"80\"/></w:pPr>"));
}

TEST(Docx, textoEscapadoSemOsCaracteresQueOXmlProibe)
{
    const QString surrogateSozinho = QString(QChar(0xD800)) + "a" + QChar(0xDC00);
    // Each pair is the raw text and the content expected in w:t. Markup characters and double
    // quotes become entities and the apostrophe stays. 0x00, 0x01, 0x1F, 0xFFFE, 0xFFFF and lone
    // surrogates are dropped, while tab, carriage return and a valid surrogate pair pass through.
    // The case with %1 checks that the text is not taken for an arg() placeholder.
    const std::vector<std::pair<QString, QString>> casos = {
        {"P&D d'água", "P&amp;D d'água"},
        {"<a href=\"x\">", "&lt;a href=&quot;x&quot;&gt;"},
        {"%1 e %2", "%1 e %2"},
        {QString("a") + QChar(0x00) + QChar(0x01) + QChar(0x1F) + "b", "ab"},
        {QString("tab\tcr\r"), QString("tab\tcr\r")},
        {surrogateSozinho, "a"},
        {QString("fim") + QChar(0xFFFE) + QChar(0xFFFF), "fim"},
        {QString::fromUtf8("marco 📍 ok"), QString::fromUtf8("marco 📍 ok")},
    };
    for (const auto& [texto, escapado] : casos) {
        const QString xml = DocxSimples::par(texto, "left", false, 22, 0);
        EXPECT_TRUE(xml.contains("preserve\">" + escapado + "</w:t>")) << xml.toStdString();
    }
}

TEST(Docx, tabelaComLargurasFaltandoUsa1500EAutomatica)
{
    // Three columns, two widths and a second row of four cells: one value too few and one too
    // many.
    const QString xml =
        DocxSimples::tabela({"A", "B", "C"}, {{"1", "2", "3"}, {"x", "y", "z", "sobra"}}, {2000, 3000}, 20);
    EXPECT_TRUE(
        xml.contains("<w:gridCol w:w=\"2000\"/><w:gridCol w:w=\"3000\"/><w:gridCol w:w=\"1500\"/></w:tblGrid>"));
    // Every row has three cells, the third of automatic width; the extra cell is dropped.
    EXPECT_EQ(xml.count("<w:tcW w:w=\"0\" w:type=\"auto\"/>"), 3);
    EXPECT_EQ(xml.count("<w:tc>"), 9);
    EXPECT_FALSE(xml.contains("sobra"));
    EXPECT_EQ(xml.count("w:fill=\"E7ECEF\""), 3);
    // The table's markup ends with an empty paragraph, so a caller adding content after it gets
    // that gap without asking.
    EXPECT_TRUE(xml.endsWith("</w:tbl>" + DocxSimples::par(QString(), "left", false, 12, 80)));
}

TEST(Docx, pacoteTemAsCincoPartesNaOrdemEOCorpoComoDado)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("vazio.docx");
    QString erro;
    // An empty body is the smallest package: what remains in w:body is the section alone.
    ASSERT_TRUE(DocxSimples::escrever(caminho, QString(), false, &erro)) << erro.toStdString();
    const OdsWriter::Entradas partes = OdsWriter::readZip(lerBytes(caminho));
    ASSERT_EQ(partes.size(), 5u);
    EXPECT_EQ(OdsWriter::zipEntryNames(lerBytes(caminho)),
              QStringList({"[Content_Types].xml", "_rels/.rels", "word/document.xml", "word/_rels/document.xml.rels",
                           "word/styles.xml"}));
    // Index 2 relies on the order asserted just above, where word/document.xml is third.
    const QByteArray documento = partes[2].second;
    EXPECT_TRUE(documento.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<w:document "));
    // The section closes the body, as the schema requires. Sizes are in twentieths of a point:
    // 11906 by 16838 is A4, 595.3 by 841.9 pt.
    EXPECT_TRUE(documento.endsWith("<w:body><w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1418\" "
                                   "w:right=\"1134\" w:bottom=\"1134\" w:left=\"1418\" w:header=\"709\" "
                                   "w:footer=\"709\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>"));

    // The folder doesn't exist, so the file can't be created: the call returns false and explains
    // in erro instead of creating the folder.
    EXPECT_FALSE(DocxSimples::escrever(pasta.filePath("nao/existe.docx"), QString(), false, &erro));
    EXPECT_TRUE(erro.startsWith("Não foi possível criar o arquivo: "));
}

// Each optional part comes with everything that names it, and nothing names
// a part the package does not carry: Word refuses a document whose section
// refers to a missing footer or whose drawing refers to a missing image.
TEST(Docx, rodapeELogoVemComTudoQueOsNomeiaESoEntao)
{
    QTemporaryDir pasta;
    const QString imagem = pasta.filePath("logo.png");
    QImage desenho(400, 200, QImage::Format_RGB32);
    desenho.fill(Qt::darkGreen);
    ASSERT_TRUE(desenho.save(imagem));
    const DocxSimples::Logo logo = DocxSimples::carregarLogo(imagem, 1.6, 4.0);
    ASSERT_FALSE(logo.png.isEmpty());
    // In EMU, 360000 to a centimeter: 576000 is the 1.6 cm of height, and the 2:1 image is then
    // 3.2 cm wide, 1152000, under the limit of 4.0.
    EXPECT_EQ(logo.largura, 1152000);
    EXPECT_EQ(logo.altura, 576000);

    DocxSimples::FormatoTexto arial;
    arial.fonte = "Arial";
    // Four combinations with 5, 6, 6 and 7 parts. The one with both must stay last, because every
    // turn writes the same file and the Python check after the loop reads what was left there.
    for (bool comRodape : {false, true})
        for (bool comLogo : {false, true}) {
            SCOPED_TRACE(std::string(comRodape ? "com" : "sem") + " rodapé, " + (comLogo ? "com" : "sem") + " logo");
            DocxSimples::Documento d;
            d.corpo = DocxSimples::par("Relatório", "left", false, 22, 0)
                      + (comLogo ? DocxSimples::paragrafo(DocxSimples::runLogo(logo)) : QString());
            d.estilos = DocxSimples::estilos(arial, {});
            if (comRodape)
                d.rodape = DocxSimples::rodape("Escritório & Cia", {}, DocxSimples::bordaSimples(4, "D0D0D0", 4),
                                               DocxSimples::larguraUtil(d.pagina));
            if (comLogo)
                d.logo = logo;
            const QString caminho = pasta.filePath("pacote.docx");
            QString erro;
            ASSERT_TRUE(DocxSimples::escreverPacote(caminho, d, &erro)) << erro.toStdString();

            QMap<QString, QByteArray> partes;
            // Going through a map also catches a part written twice: the names would merge and the
            // count fall short.
            for (const auto& [nome, bytes] : OdsWriter::readZip(lerBytes(caminho)))
                partes.insert(nome, bytes);
            EXPECT_EQ(partes.size(), 5 + int(comRodape) + int(comLogo));
            const QString tipos = QString::fromUtf8(partes.value("[Content_Types].xml"));
            const QString relacoes = QString::fromUtf8(partes.value("word/_rels/document.xml.rels"));
            const QString documento = QString::fromUtf8(partes.value("word/document.xml"));
            EXPECT_EQ(partes.contains("word/footer1.xml"), comRodape);
            EXPECT_EQ(tipos.contains("PartName=\"/word/footer1.xml\""), comRodape);
            EXPECT_EQ(relacoes.contains("Id=\"rIdFooter\""), comRodape);
            EXPECT_EQ(documento.contains("r:id=\"rIdFooter\""), comRodape);
            // A missing key gives an empty array, so this one line checks both the absence of the
            // image and its exact bytes.
            EXPECT_EQ(partes.value("word/media/logo.png"), comLogo ? logo.png : QByteArray());
            EXPECT_EQ(tipos.contains("Extension=\"png\""), comLogo);
            EXPECT_EQ(relacoes.contains("Id=\"rIdLogo\""), comLogo);
            EXPECT_EQ(documento.contains("xmlns:wp="), comLogo);
        }

    // Importing docx tests the module as well as the interpreter. It's done after the loop, so the
    // ZIP checks above run on machines without it.
    if (!temPrograma(kPython) || rodar(kPython, {"-c", "import docx"}).codigo != 0)
        FALTA_FERRAMENTA("python3-docx ausente em /usr/bin/python3");
    const Execucao r = rodar(kPython, {"-c", R"(
import json, sys, docx
from docx.oxml.ns import qn
d = docx.Document(sys.argv[1])
rodape = d.sections[0].footer
print(json.dumps({
    "rodape": [p.text for p in rodape.paragraphs],
    "campos": [t.text for t in rodape._element.iter(qn("w:instrText"))],
    "imagens": [[s.width, s.height] for s in d.inline_shapes],
}))
)",
                                       pasta.filePath("pacote.docx")});
    ASSERT_EQ(r.codigo, 0) << r.saida.toStdString();
    const QJsonObject lido = QJsonDocument::fromJson(r.saida.toUtf8()).object();
    // A tab separates the text from the page number; the 1 is the text stored in the file, while
    // the field instruction is the PAGE checked next.
    EXPECT_EQ(lido["rodape"].toArray(), QJsonArray({QStringLiteral("Escritório & Cia\t1")}));
    EXPECT_EQ(lido["campos"].toArray(), QJsonArray({" PAGE "}));
    EXPECT_EQ(lido["imagens"].toArray(), QJsonArray({QJsonArray({1152000, 576000})}));
}

// python-docx reads the package the way Word does: parts found through
// the relationships, orientation and page size from the section.
TEST(Docx, pythonDocxAbreRetratoEPaisagem)
{
    if (!temPrograma(kPython) || rodar(kPython, {"-c", "import docx"}).codigo != 0)
        FALTA_FERRAMENTA("python3-docx ausente em /usr/bin/python3");
    QTemporaryDir pasta;
    for (bool paisagem : {false, true}) {
        SCOPED_TRACE(paisagem ? "paisagem" : "retrato");
        const QString caminho = pasta.filePath(paisagem ? "paisagem.docx" : "retrato.docx");
        ASSERT_TRUE(DocxSimples::escrever(caminho, corpoDeExemplo(), paisagem));
        // python-docx gives lengths in EMU; 635 of them make one twentieth of a point (914400 /
        // 1440), so dividing returns the numbers written in the section. The font is taken from
        // the document defaults, not from a run.
        const Execucao r = rodar(kPython, {"-c", R"(
import json, sys, docx
from docx.enum.section import WD_ORIENT
d = docx.Document(sys.argv[1])
s = d.sections[0]
print(json.dumps({
    "paisagem": s.orientation == WD_ORIENT.LANDSCAPE,
    "pagina": [round(s.page_width.emu / 635), round(s.page_height.emu / 635)],
    "margens": [round(m.emu / 635) for m in (s.top_margin, s.right_margin, s.bottom_margin, s.left_margin)],
    "paragrafos": [p.text for p in d.paragraphs],
    "tabela": [[c.text for c in linha.cells] for linha in d.tables[0].rows],
    "negrito": d.paragraphs[0].runs[0].bold,
    "fonte": d.styles.element.xpath("w:docDefaults/w:rPrDefault/w:rPr/w:rFonts/@w:ascii")[0],
}))
)",
                                           caminho});
        ASSERT_EQ(r.codigo, 0) << r.saida.toStdString();
        const QJsonObject lido = QJsonDocument::fromJson(r.saida.toUtf8()).object();
        EXPECT_EQ(lido["paisagem"].toBool(), paisagem);
        EXPECT_EQ(lido["pagina"].toArray(), paisagem ? QJsonArray({16838, 11906}) : QJsonArray({11906, 16838}));
        // Turning the page swaps width and height, but the margins aren't rotated: landscape uses
        // 1134 on all four sides.
        EXPECT_EQ(lido["margens"].toArray(),
                  paisagem ? QJsonArray({1134, 1134, 1134, 1134}) : QJsonArray({1418, 1134, 1134, 1418}));
        const QJsonArray paragrafos = lido["paragrafos"].toArray();
        ASSERT_GE(paragrafos.size(), 3);
        EXPECT_EQ(paragrafos[0].toString(), QStringLiteral("Relatório"));
        EXPECT_EQ(paragrafos[1].toString(), kTextoLido);
        // The missing cell of M-02 was written empty, so each row has two.
        EXPECT_EQ(lido["tabela"].toArray(),
                  QJsonArray({QJsonArray({"Vértice", "Coordenadas"}), QJsonArray({"M-01", "E 123 & N 456"}),
                              QJsonArray({"M-02", ""})}));
        EXPECT_TRUE(lido["negrito"].toBool());
        EXPECT_EQ(lido["fonte"].toString(), QStringLiteral("Arial"));
    }
}

// LibreOffice lays the documents out and prints them: A4 pages in each
// orientation, the texts on them. Takes a few seconds.
TEST(Docx, libreOfficeConverteEmPdf)
{
    QTemporaryDir pasta;
    const QString retrato = pasta.filePath("retrato.docx"), paisagem = pasta.filePath("paisagem.docx");
    ASSERT_TRUE(DocxSimples::escrever(retrato, corpoDeExemplo(), false));
    ASSERT_TRUE(DocxSimples::escrever(paisagem, corpoDeExemplo(), true));
    const Execucao conversao = rodar("bash", {kScriptPdf, pasta.filePath("pdf"), retrato, paisagem});
    // 77 is the code for a missing tool, so it's tested before the assertion that treats any other
    // nonzero code as a failure.
    if (conversao.codigo == 77)
        FALTA_FERRAMENTA(conversao.saida.toStdString());
    ASSERT_EQ(conversao.codigo, 0) << conversao.saida.toStdString();
    if (!temPrograma("pdfinfo") || !temPrograma("pdftotext"))
        FALTA_FERRAMENTA("poppler-utils ausente: PDF não conferido");

    for (const char* nome : {"retrato", "paisagem"}) {
        SCOPED_TRACE(nome);
        const QString pdf = pasta.filePath(QStringLiteral("pdf/%1.pdf").arg(nome));
        const QString info = ApoioPdf::infoDoPdf(pdf);
        // The newline in the pattern keeps 2 from matching 20 or more pages.
        EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\n"))) << info.toStdString();
        const QRegularExpressionMatch pagina =
            QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+) pts").match(info);
        ASSERT_TRUE(pagina.hasMatch()) << info.toStdString();
        // A4 is 595.3 x 841.9 points.
        const double largura = pagina.captured(1).toDouble(), altura = pagina.captured(2).toDouble();
        // Smaller and larger side are checked first, so a wrong paper size and a wrong orientation
        // fail on separate lines.
        EXPECT_NEAR(std::min(largura, altura), 595.3, 0.5);
        EXPECT_NEAR(std::max(largura, altura), 841.9, 0.5);
        EXPECT_EQ(largura > altura, QString(nome) == "paisagem");
        // Justified lines come out with wide gaps: compare with blanks simplified.
        const QString texto = ApoioPdf::textoDoPdf(pdf, true).simplified();
        // The two lines of the hard paragraph are looked up apart, and the table row as one piece
        // with its cells side by side.
        for (const char* trecho :
             {"Relatório", "Fazenda \"São João\" & Cia <ltda> 100% d'água", "segunda linha fim", "M-01 E 123 & N 456"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(trecho))) << trecho << "\n" << texto.toStdString();
    }
}

} // namespace ZELVAR_ARQUIVO
} // namespace
