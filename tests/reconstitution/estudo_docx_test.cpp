/*
 * Tests the Word version of the study at three depths: the parts of the ZIP package and their
 * exact XML, the document as a Python reader sees it, and the pages that LibreOffice lays out from
 * it. Nearly every test writes its document with gerar() into the fixture's temporary folder and
 * then reads it back. The exact strings follow the element order the writer uses and the data of
 * estudoDeAmostra() and escritorioDoEstudo(), so a change to either has to be made here too. Tests
 * built on outside programs look for them first.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <numeric>

#include "ApoioEsquemaWord.h"
#include "ApoioEstudoDeAmostra.h"
#include "ApoioFerramentas.h"
#include "ApoioFormatos.h"
#include "ApoioPdf.h"
#include "ApoioRegistrosDoCrea.h"
#include "formats/OdsWriter.h"
#include "reconstitution/ReconstituicaoEstudo.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;
using ApoioFormatos::kPython;
using ApoioFormatos::rodar;
using ApoioFormatos::temPrograma;
using ApoioFormatos::temPythonDocx;

namespace {

// Run through bash with the output folder first and then one or more documents; each PDF is found
// there under its document's name. ZELVAR_RAIZ has to be a macro holding a string literal, or it
// could not be joined to the path.
const QString kConversor = QStringLiteral(ZELVAR_RAIZ "/tests/formats/docx_para_pdf.sh");

// Prints one JSON object with the page size, the text column, the tables with their column widths,
// the pictures and the paragraphs, which the tests below parse from its output.
const QString kLeitor = QStringLiteral(ZELVAR_RAIZ "/tests/reconstitution/estudo_docx.py");

// The order counts twice: it is compared with the order of entries in the package, and the xmllint
// test takes the first five as the XML parts, so the picture has to stay last.
const QStringList kPartes = {"[Content_Types].xml",          "_rels/.rels",     "word/document.xml",
                             "word/_rels/document.xml.rels", "word/styles.xml", "word/media/figura.png"};

// Writes the study and reads the package back. The writer's result and message are handed on, so a
// test sees a failed write in ok and erro before it looks at the parts.
ApoioFormatos::DocxLido gerar(const QString& caminho, const EstudoReconstituicao& estudo, const Escritorio& e)
{
    QString erro;
    const bool ok = gerarEstudoDocx(caminho, estudo, e, &erro);
    return ApoioFormatos::docxEscrito(caminho, ok, erro);
}

// The first paragraph's runs of text.
int runsDoPrimeiroParagrafo(const QString& documento)
{
    // The tag is searched with its closing bracket, so "<w:pPr>" is not taken for a paragraph.
    const qsizetype inicio = documento.indexOf(QStringLiteral("<w:p>"));
    const qsizetype fim = documento.indexOf(QStringLiteral("</w:p>"), inicio);
    // The blank after "<w:t" keeps out tags such as <w:tc> and <w:tbl>, and relies on the writer
    // giving each text its xml:space attribute.
    return int(documento.mid(inicio, fim - inicio).count(QStringLiteral("<w:t ")));
}

// Gives each test a temporary folder of its own, removed with its contents when the test ends, so
// tests may reuse a file name.
class EstudoDocx : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running without a folder to write to.
    void SetUp() override { ASSERT_TRUE(pasta.isValid()); }
    QString caminho(const QString& nome) const { return pasta.filePath(nome); }
    QTemporaryDir pasta;
};

} // namespace

TEST_F(EstudoDocx, seisPartesNaOrdemComAFiguraEmPng)
{
    const ApoioFormatos::DocxLido d = gerar(caminho("estudo.docx"), estudoDeAmostra(), escritorioDoEstudo());
    ASSERT_TRUE(d.ok) << d.erro.toStdString();
    EXPECT_EQ(d.nomes, kPartes);
    // Python's own ZIP reader sees the same six entries, each stored.
    const ApoioFormatos::Execucao zip =
        rodar(QStringLiteral("python3"),
              {QStringLiteral("-c"),
               QStringLiteral("import sys, zipfile\nfor i in zipfile.ZipFile(sys.argv[1]).infolist(): "
                              "print(i.filename, i.compress_type == zipfile.ZIP_STORED)"),
               caminho("estudo.docx")});
    // An extra check that counts just when the script ran well; without python3 the rest of the
    // test still applies.
    if (zip.codigo == 0) {
        QStringList esperado;
        for (const QString& nome : kPartes)
            esperado << nome + QStringLiteral(" True");
        EXPECT_EQ(zip.saida.trimmed().split(QLatin1Char('\n')), esperado);
    }
    // The format is named, so bytes that are not a PNG give a null image, and the size check below
    // fails.
    const QImage figura = QImage::fromData(d.partes.value("word/media/figura.png"), "PNG");
    EXPECT_EQ(figura.size(), QSize(1600, 1100));
    for (const char* parte :
         {"[Content_Types].xml", "_rels/.rels", "word/document.xml", "word/_rels/document.xml.rels", "word/styles.xml"})
        EXPECT_TRUE(d.parte(parte).startsWith(
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<")))
            << parte;
    EXPECT_TRUE(
        d.parte("word/_rels/document.xml.rels")
            .contains(QStringLiteral("<Relationship Id=\"rIdFig\" Type=\"http://schemas.openxmlformats.org/"
                                     "officeDocument/2006/relationships/image\" Target=\"media/figura.png\"/>")));
    EXPECT_TRUE(d.parte("[Content_Types].xml")
                    .contains(QStringLiteral("<Default Extension=\"png\" ContentType=\"image/png\"/>")));
    const QString doc = d.documento();
    // The width of 5,940,000 units at 36,000 to the millimetre is 165 mm, and the height keeps the
    // picture's proportions: 5,940,000 × 1100 / 1600 = 4,083,750. The size stands twice, for the
    // drawing and for the picture inside it, and the two must agree.
    EXPECT_EQ(doc.count(QStringLiteral("cx=\"5940000\" cy=\"4083750\"")), 2);
    EXPECT_TRUE(doc.contains(QStringLiteral("<wp:docPr id=\"1\" name=\"Figura\"/>")));
    EXPECT_TRUE(doc.contains(QStringLiteral("<pic:cNvPr id=\"1\" name=\"figura\"/>")));
    // The picture is reached through this id: the relationship of the same name checked above
    // leads to media/figura.png. Renaming it in one place alone would leave the document without
    // its figure.
    EXPECT_TRUE(doc.contains(QStringLiteral("<a:blip r:embed=\"rIdFig\"/>")));
    // The section's properties must close the body. In twentieths of a point the page is A4, and
    // its width less the side margins, 11906 - 2 × 1134 = 9638, is the text column that the tables
    // have to fill.
    EXPECT_TRUE(doc.endsWith(QStringLiteral(
        "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1021\" w:right=\"1134\" w:bottom=\"1021\" "
        "w:left=\"1134\" w:header=\"567\" w:footer=\"567\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>")));
    // Font sizes are in half points, so 19 is 9.5 pt.
    EXPECT_TRUE(d.parte("word/styles.xml")
                    .contains(QStringLiteral("<w:rPr><w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\" w:cs=\"Arial\"/>"
                                             "<w:color w:val=\"222222\"/><w:sz w:val=\"19\"/><w:lang w:val=\"pt-BR\"/>"
                                             "</w:rPr>")));
    // With the "auto" rule the line height counts in 240ths of a line: 259 is about 1.08 lines.
    // The space after, 80, is 4 pt.
    EXPECT_TRUE(d.parte("word/styles.xml")
                    .contains(QStringLiteral("<w:spacing w:after=\"80\" w:line=\"259\" w:lineRule=\"auto\"/>")));
}

TEST_F(EstudoDocx, xmllintLeCadaParteEOEsquemaDoWordSeCumpre)
{
    const ApoioFormatos::DocxLido d = gerar(caminho("estudo.docx"), estudoDeAmostra(), escritorioDoEstudo());
    ASSERT_TRUE(d.ok);
    // What does not fit the schema comes back as a list; joined and compared with an empty text, a
    // failure prints the offending items. This stands before the search for xmllint, so it runs
    // without that program too.
    for (const char* parte : {"word/document.xml", "word/styles.xml"})
        EXPECT_EQ(foraDoEsquemaWord(d.partes.value(QLatin1String(parte))).join(QStringLiteral(", ")), QString())
            << parte;
    if (!temPrograma(QStringLiteral("xmllint")))
        FALTA_FERRAMENTA("xmllint ausente");
    for (const QString& nome : kPartes.mid(0, 5)) {
        // Slashes become underscores so that the parts lie side by side in the folder:
        // "word/styles.xml" is written as "word_styles.xml", with no subfolders to create.
        const QString arquivo = caminho(QString(nome).replace(QLatin1Char('/'), QLatin1Char('_')));
        escreverBytes(arquivo, d.partes.value(nome));
        // With --noout xmllint prints nothing but errors, and its exit code says whether the part
        // is well-formed XML.
        const ApoioFormatos::Execucao r = rodar(QStringLiteral("xmllint"), {QStringLiteral("--noout"), arquivo});
        EXPECT_EQ(r.codigo, 0) << nome.toStdString() << r.saida.toStdString();
    }
}

TEST_F(EstudoDocx, corDoEscritorioTitulosEscapesEConclusao)
{
    EstudoReconstituicao e = estudoDeAmostra();
    // One text tries both rules at once: the line break must split it into two paragraphs, and & <
    // > must be escaped.
    e.conclusao = QStringLiteral("Primeira linha\nsegunda & <última>");
    const ApoioFormatos::DocxLido d = gerar(caminho("estudo.docx"), e, escritorioDoEstudo());
    ASSERT_TRUE(d.ok);
    const QString doc = d.documento();
    // Colours are written in capitals, as in the borders below; the lower-case form may not remain
    // in any place in the document.
    EXPECT_FALSE(doc.contains(QStringLiteral("1f4e3d")));
    EXPECT_TRUE(
        doc.contains(QStringLiteral("<w:bottom w:val=\"single\" w:sz=\"6\" w:space=\"1\" w:color=\"1F4E3D\"/>")));
    // Compared as one string because the order inside the paragraph properties is fixed by the
    // schema: keepNext, then the border, then the spacing. keepNext is what holds the heading to
    // the text under it.
    EXPECT_TRUE(
        doc.contains(QStringLiteral("<w:p><w:pPr><w:keepNext/><w:pBdr><w:bottom w:val=\"single\" w:sz=\"6\" "
                                    "w:space=\"1\" w:color=\"1F4E3D\"/></w:pBdr><w:spacing w:before=\"220\" "
                                    "w:after=\"80\"/></w:pPr><w:r><w:rPr><w:b/><w:color w:val=\"1F4E3D\"/>"
                                    "<w:sz w:val=\"21\"/></w:rPr><w:t xml:space=\"preserve\">9. Conclusão</w:t>")));
    // Heading rows: bold, in the office colour, shaded and repeated.
    EXPECT_TRUE(doc.contains(
        QStringLiteral("<w:tr><w:trPr><w:cantSplit/><w:tblHeader/></w:trPr><w:tc><w:tcPr><w:tcW w:w=\"800\" "
                       "w:type=\"dxa\"/><w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"E9EFEB\"/>"
                       "</w:tcPr><w:p><w:pPr><w:spacing w:after=\"0\"/><w:jc w:val=\"left\"/>"
                       "</w:pPr><w:r><w:rPr><w:b/><w:color w:val=\"1F4E3D\"/><w:sz w:val=\"16\"/>"
                       "</w:rPr><w:t xml:space=\"preserve\">Lance</w:t>")));
    EXPECT_TRUE(doc.contains(QStringLiteral(">Córrego Fundo &amp; Filhos</w:t>")));
    EXPECT_TRUE(doc.contains(QStringLiteral(">Maria &lt;Ltda&gt;</w:t>")));
    // Each line typed a paragraph of its own, the last kept with the signature.
    EXPECT_TRUE(
        doc.contains(QStringLiteral("<w:p><w:pPr><w:widowControl/><w:spacing w:after=\"80\"/><w:jc "
                                    "w:val=\"both\"/></w:pPr><w:r><w:rPr><w:sz w:val=\"19\"/></w:rPr>"
                                    "<w:t xml:space=\"preserve\">Primeira linha</w:t></w:r></w:p>"
                                    "<w:p><w:pPr><w:keepNext/><w:widowControl/><w:spacing w:after=\"80\"/>"
                                    "<w:jc w:val=\"both\"/></w:pPr><w:r><w:rPr><w:sz w:val=\"19\"/></w:rPr>"
                                    "<w:t xml:space=\"preserve\">segunda &amp; &lt;última&gt;</w:t></w:r></w:p>")));
    // The PDF's dashes and explanations stay in the PDF.
    EXPECT_TRUE(doc.contains(QStringLiteral(">2,20 m</w:t>")));
    // These values are whole cells, closed right after the figure, so an explanation added behind
    // the number would break the match.
    EXPECT_TRUE(doc.contains(QStringLiteral(">10,0 m</w:t>")));
    EXPECT_TRUE(doc.contains(QStringLiteral(">•  O 3º lance não traz medida.</w:t>")));
    // The office and the person responsible are separate runs here; without the latter just one
    // remains, as the test with an empty Escritorio expects.
    EXPECT_EQ(runsDoPrimeiroParagrafo(doc), 2);
    EXPECT_TRUE(doc.contains(QStringLiteral(">______________________________</w:t>")));
}

// Every row is kept whole, the figure is the one row of a table of its own
// (so its heading goes with it), and the signature is one block that the
// end of the conclusion goes with.
TEST_F(EstudoDocx, linhasInteirasFiguraNumaLinhaEAssinaturaComAConclusao)
{
    EstudoReconstituicao e = estudoDeAmostra();
    e.conclusao = QStringLiteral("A descrição fecha sobre o levantamento.");
    const QString doc = gerar(caminho("estudo.docx"), e, escritorioDoEstudo()).documento();
    const qsizetype linhas = doc.count(QStringLiteral("<w:tr>"));
    // Without it the next comparison would hold for a document with no rows at all, 0 against 0.
    EXPECT_GT(linhas, 0);
    // The longer string is the opening of a row followed at once by cantSplit. When it occurs as
    // often as the bare opening, no row lacks it.
    EXPECT_EQ(doc.count(QStringLiteral("<w:tr><w:trPr><w:cantSplit/>")), linhas);
    const qsizetype figura = doc.indexOf(QStringLiteral("<w:drawing>"));
    // Looks back from the drawing to the last table opened before it. The checks that follow make
    // sure that this table is still open there and that a single row has begun, so the figure is
    // in its first row.
    const qsizetype tabela = doc.lastIndexOf(QStringLiteral("<w:tbl>"), figura);
    ASSERT_GE(tabela, 0);
    const QString ateAFigura = doc.mid(tabela, figura - tabela);
    EXPECT_FALSE(ateAFigura.contains(QStringLiteral("</w:tbl>")));
    EXPECT_EQ(ateAFigura.count(QStringLiteral("<w:tr>")), 1);
    // The heading has to be the last thing before the table. Its keepNext binds it to the next
    // block, so a paragraph put in between would take the figure's place.
    EXPECT_TRUE(
        doc.mid(0, tabela).endsWith(QStringLiteral(">4. Levantamento × matrícula reconstituída</w:t></w:r></w:p>")));
    // A conclusion of one paragraph is also its own last paragraph, so it carries the keepNext
    // that ties it to the signature.
    EXPECT_TRUE(doc.contains(QStringLiteral("<w:p><w:pPr><w:keepNext/><w:widowControl/><w:spacing w:after=\"80\"/>"
                                            "<w:jc w:val=\"both\"/></w:pPr><w:r><w:rPr><w:sz w:val=\"19\"/></w:rPr>"
                                            "<w:t xml:space=\"preserve\">A descrição fecha sobre o "
                                            "levantamento.</w:t>")));
    // The signature is a single centred paragraph whose keepLines stops a page break from falling
    // inside it.
    EXPECT_TRUE(doc.contains(QStringLiteral("<w:p><w:pPr><w:keepLines/><w:spacing w:after=\"80\"/>"
                                            "<w:jc w:val=\"center\"/></w:pPr>")));
}

TEST_F(EstudoDocx, semResponsavelUmaLinhaNoTopoESemAssinatura)
{
    EstudoReconstituicao e = estudoDeAmostra();
    e.resultado = ResultadoReconstituicao(); // no rows: the courses print no measure at all
    // A default Escritorio names no one responsible, so there is nobody to sign, and the document
    // opens with "Estudo técnico" alone.
    const ApoioFormatos::DocxLido d = gerar(caminho("vazio.docx"), e, Escritorio());
    ASSERT_TRUE(d.ok);
    const QString doc = d.documento();
    EXPECT_EQ(runsDoPrimeiroParagrafo(doc), 1);
    EXPECT_TRUE(doc.contains(QStringLiteral(">Estudo técnico</w:t>")));
    EXPECT_FALSE(doc.contains(QStringLiteral("______")));
    EXPECT_FALSE(doc.contains(QStringLiteral("<w:keepNext/><w:spacing w:after=\"80\"/><w:jc w:val=\"both\"/>")));
    // With no result at all the courses may not be reported as lacking a measure: that text is
    // meant for a course the calculation has seen.
    EXPECT_FALSE(doc.contains(QStringLiteral("sem medida na descrição")));
    // Every course's measure cell is empty, not a dash as in the PDF.
    EXPECT_EQ(doc.count(QRegularExpression(QStringLiteral("<w:tcW w:w=\"3000\" w:type=\"dxa\"/></w:tcPr><w:p>"
                                                          "(?:(?!</w:tc>).)*<w:t xml:space=\"preserve\"></w:t>"))),
              5);
}

TEST_F(EstudoDocx, pastaInexistenteDaAMensagemDoGravadorDeZip)
{
    // Neither folder in this path exists. The writer is expected to fail and not to create them.
    const QString destino = caminho("nao/existe/estudo.docx");
    QString erro;
    EXPECT_FALSE(gerarEstudoDocx(destino, estudoDeAmostra(), Escritorio(), &erro));
    // The expected message is obtained from the ZIP writer with the same path, so its wording can
    // change without touching this test. The entry's name and contents are arbitrary, since the
    // write fails anyway.
    QString esperado;
    EXPECT_FALSE(OdsWriter::writeZip(destino, {{QStringLiteral("a"), QByteArray("b")}}, &esperado));
    EXPECT_EQ(erro, esperado);
    // Two empty messages would also be equal, so the text itself is required.
    EXPECT_FALSE(erro.isEmpty());
}

// With ZELVAR_ESTUDO_SAIDA set the sample goes there too.
TEST_F(EstudoDocx, pythonDocxLeTabelasDeLarguraTotalEAFigura)
{
    if (!temPythonDocx())
        FALTA_FERRAMENTA("python3-docx ausente");
    // The variable names a folder, and it has to exist already: as the test above shows, the
    // writer fails on a missing one.
    const QString docx = qEnvironmentVariable("ZELVAR_ESTUDO_SAIDA", pasta.path()) + QStringLiteral("/estudo.docx");
    ASSERT_TRUE(gerar(docx, estudoDeAmostra(), escritorioDoEstudo()).ok);
    const ApoioFormatos::Execucao r = rodar(kPython, {kLeitor, docx});
    ASSERT_EQ(r.codigo, 0) << r.saida.toStdString();
    const QJsonObject lido = QJsonDocument::fromJson(r.saida.toUtf8()).object();
    EXPECT_EQ(lido.value("paginaMm").toArray(), QJsonArray({210, 297}));
    // The column in twentieths of a point that the page and its margins leave, as worked out for
    // the section's properties above.
    EXPECT_EQ(lido.value("colunaTexto").toInt(), 9638);
    const QJsonArray larguras = lido.value("larguras").toArray();
    ASSERT_EQ(larguras.size(), 6); // identification, courses, parameters, figure, closure, deviations
    for (const QJsonValue& t : larguras) {
        int soma = 0;
        for (const QJsonValue& w : t.toArray())
            soma += w.toInt();
        // The columns of each table must add up to the text column exactly. Widths rounded one by
        // one could miss it by a unit or two, and the tables' edges would no longer line up.
        EXPECT_EQ(soma, 9638);
    }
    // One picture in the whole document, at the size in the XML.
    EXPECT_EQ(lido.value("imagens").toArray(), QJsonArray({QJsonArray({5940000, 4083750})}));
    const QJsonArray tabelas = lido.value("tabelas").toArray();
    EXPECT_EQ(tabelas[0].toArray().size(), 4);
    // Row 0 is the heading, so row 3 is the third course, the one without measure: each cell says
    // so in its own way and the neighbour is still named.
    EXPECT_EQ(tabelas[1][3].toArray(),
              QJsonArray({"L3", "sem medida", "—", "sem medida na descrição", "Estrada Velha"}));
    QStringList paragrafos;
    for (const QJsonValue& p : lido.value("paragrafos").toArray())
        paragrafos << p.toString();
    // The head is one paragraph with a line break inside, which is why the two lines arrive as one
    // text. The & shows that the escape is undone on reading.
    EXPECT_EQ(paragrafos.first(), QStringLiteral("Terra Firme & Agrimensura\nAna Paula Ribeiro · CREA 123456/D-GO"));
    EXPECT_TRUE(paragrafos.contains(QStringLiteral("9. Conclusão")));
    // The blank lines, the rule, the name and the registration also form a single paragraph, which
    // is what lets keepLines hold the signature together.
    EXPECT_TRUE(
        paragrafos.contains(QStringLiteral("\n\n______________________________\nAna Paula Ribeiro\nCREA 123456/D-GO")));
}

// The deed's neighbours and the survey's, as a word processor reads them:
// two lists, one after the other, no row setting a name of one beside a
// name of the other; a list without names says so under its heading.
TEST_F(EstudoDocx, confrontantesDaMatriculaEDoLevantamentoEmDuasListas)
{
    if (!temPythonDocx())
        FALTA_FERRAMENTA("python3-docx ausente");
    const QString matricula = QStringLiteral("Na matrícula");
    const QString levantamento = QStringLiteral("No levantamento (Inserir Confrontantes)");
    const struct
    {
        const char* nome;
        // The two lists have separate sources: the deed's names come from the courses'
        // confrontante, the survey's from the study's confrontantes. Each edit below empties one
        // source and must leave the other list as it was.
        std::function<void(EstudoReconstituicao&)> mudar;
        QStringList lidos; // the paragraphs between "7. Confrontantes" and "8. Observações da leitura"
    } casos[] = {
        {"as duas listas",
         [](EstudoReconstituicao&) {},
         {matricula, "•  Córrego Fundo & Filhos", "•  Maria <Ltda>", "•  Estrada Velha", levantamento,
          "•  Córrego Fundo & Filhos", "•  Maria Souza"}},
        {"nenhum no levantamento",
         [](EstudoReconstituicao& e) { e.confrontantes.clear(); },
         {matricula, "•  Córrego Fundo & Filhos", "•  Maria <Ltda>", "•  Estrada Velha", levantamento,
          "nenhum confrontante"}},
        {"nenhum na matrícula",
         [](EstudoReconstituicao& e) {
             // Clears the name in each course and not the courses themselves, so the other
             // sections keep their rows.
             for (Lance& l : e.lances)
                 l.confrontante.clear();
         },
         {matricula, "nenhum confrontante", levantamento, "•  Córrego Fundo & Filhos", "•  Maria Souza"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EstudoReconstituicao e = estudoDeAmostra();
        c.mudar(e);
        const QString docx = caminho(QStringLiteral("confrontantes.docx"));
        ASSERT_TRUE(gerar(docx, e, escritorioDoEstudo()).ok);
        const ApoioFormatos::Execucao lido = rodar(kPython, {kLeitor, docx});
        ASSERT_EQ(lido.codigo, 0) << lido.saida.toStdString();
        const QJsonObject docxLido = QJsonDocument::fromJson(lido.saida.toUtf8()).object();
        QStringList paragrafos;
        for (const QJsonValue& p : docxLido.value("paragrafos").toArray())
            paragrafos << p.toString();
        const qsizetype vizinhos = paragrafos.indexOf(QStringLiteral("7. Confrontantes"));
        ASSERT_GE(vizinhos, 0);
        // The slice is two longer than the expected names to take in both headings. A paragraph
        // too many would push "8. Observações da leitura" out of it, and a missing one would pull
        // in text from beyond.
        EXPECT_EQ(paragrafos.mid(vizinhos, c.lidos.size() + 2),
                  QStringList{"7. Confrontantes"} + c.lidos + QStringList{"8. Observações da leitura"});
        // No table may start with the deed's heading in its first row, so the lists stand as
        // paragraphs.
        for (const QJsonValue& tabela : docxLido.value("tabelas").toArray())
            EXPECT_FALSE(tabela.toArray().first().toArray().contains(matricula));
    }
}

// Studies of 3 to 120 courses, each neighbour's name of two to twenty-four
// words over several lines of its row, as LibreOffice lays them out: a
// course's row moves whole to the next page (every page shows all of a
// name's words or none, until the lists of neighbours begin); no page ends
// with a heading above what it heads (the figure's heading stands on the
// page of the figure); the signature stands whole with the end of the
// conclusion.
TEST_F(EstudoDocx, libreOfficeNaoParteLanceNemDeixaTituloOuAssinaturaSozinhos)
{
    if (!temPrograma(QStringLiteral("soffice")) || !ApoioPdf::temLeitoresDePdf())
        FALTA_FERRAMENTA("soffice, poppler-utils ou qpdf ausente");
    const QString tituloDaFigura = QStringLiteral("4. Levantamento × matrícula reconstituída");
    // 3 courses left the figure's heading at the foot of the first page;
    // 30, 60 and 120 split a row at each page break inside the table.
    const int tamanhos[] = {3, 30, 60, 120};
    std::vector<EstudoLongo> estudos;
    QStringList docx;
    for (const int lances : tamanhos) {
        estudos.push_back(estudoLongo(lances));
        docx << caminho(QStringLiteral("estudo-%1.docx").arg(lances));
        ASSERT_TRUE(gerar(docx.last(), estudos.back().estudo, escritorioDoEstudo()).ok) << lances;
    }
    // One run converts the whole set; the results are then found by the number of courses in the
    // file name. A failed conversion ends the test, as there would be no pages to read.
    const ApoioFormatos::Execucao conversao =
        rodar(QStringLiteral("bash"), QStringList{kConversor, caminho("pdf")} + docx);
    ASSERT_EQ(conversao.codigo, 0) << conversao.saida.toStdString();

    for (const EstudoLongo& longo : estudos) {
        const int lances = int(longo.estudo.lances.size());
        SCOPED_TRACE(lances);
        const QString pdf = caminho(QStringLiteral("pdf/estudo-%1.pdf").arg(lances));
        const QStringList paginas = ApoioPdf::textoDasPaginas(pdf);
        // Gives the page counted from 0, or -1 when no page has the text. Callers check for -1
        // before they use it as an index.
        const auto primeiraCom = [&paginas](const QString& texto) {
            const auto pagina =
                std::find_if(paginas.begin(), paginas.end(), [&texto](const QString& p) { return p.contains(texto); });
            return pagina == paginas.end() ? qsizetype(-1) : qsizetype(pagina - paginas.begin());
        };
        // The parameters' heading comes after the table of courses, so the page where it stands is
        // the last one that can hold a row of that table.
        const qsizetype fimDaTabela = primeiraCom(QStringLiteral("3. Parâmetros"));
        ASSERT_GE(fimDaTabela, 0);
        // The names occur again in the lists of neighbours. The table has to end on an earlier
        // page, or a name could show twice on one page and upset the count below.
        ASSERT_LT(fimDaTabela, primeiraCom(QStringLiteral("7. Confrontantes")));
        // On each page a name's words must be there 0 times or once, all of them alike. A row cut
        // by the page break would leave some words on one page and the rest on the next, so
        // neither count would fit.
        for (qsizetype p = 0; p <= fimDaTabela; ++p)
            for (const Lance& l : longo.estudo.lances)
                EXPECT_TRUE(ApoioPdf::palavrasForaDaConta({paginas[p]}, l.confrontante, 0).isEmpty()
                            || ApoioPdf::palavrasForaDaConta({paginas[p]}, l.confrontante, 1).isEmpty())
                    << p + 1 << ": " << l.confrontante.toStdString();

        const qsizetype paginaDaFigura = primeiraCom(tituloDaFigura);
        ASSERT_GE(paginaDaFigura, 0);
        // Pages are counted from 0 in the list and from 1 by imagensDoPdf(), hence the + 1. The
        // figure is recognised by its size in pixels.
        EXPECT_EQ(ApoioPdf::imagensDoPdf(pdf, 1600, 1100, int(paginaDaFigura) + 1), 1) << paginaDaFigura + 1;
        const QStringList comLinhas = ApoioPdf::textoDasPaginas(pdf, true);
        // The last page is left out, as no content follows it that a heading could be parted from.
        for (qsizetype p = 0; p + 1 < comLinhas.size(); ++p) {
            const QStringList linhas = ApoioPdf::linhasDaPagina(comLinhas[p]);
            ASSERT_FALSE(linhas.isEmpty()) << p + 1;
            // The figure has no text of its own on the page, so its heading may rightly be the
            // last line there. That exception holds only for the page on which the picture was
            // found.
            const bool tituloSozinho =
                ApoioPdf::ehTituloNumerado(linhas.last()) && !(linhas.last() == tituloDaFigura && p == paginaDaFigura);
            EXPECT_FALSE(tituloSozinho) << p + 1 << ": " << linhas.last().toStdString();
        }

        const QStringList comAssinatura = paginas.filter(QStringLiteral("______________________________"));
        // One page, and one alone, may show the signature line; the index below relies on it.
        ASSERT_EQ(comAssinatura.size(), 1);
        const QString assinatura = comAssinatura[0].simplified();
        // simplified() turns line breaks into single blanks, so this checks the sequence: the
        // conclusion's last word, f600, then the line, the name and the registration, all on one
        // page.
        EXPECT_TRUE(assinatura.contains(QStringLiteral("f600 ______________________________ Ana Paula Ribeiro CREA "
                                                       "123456/D-GO")))
            << assinatura.toStdString();
    }
}

// However long the conclusion, as LibreOffice lays the Word study out, the
// signature stands whole on the page of the conclusion's end, with the
// last paragraph when it is short, else with its last two lines or more.
// The lengths bring the signature to the page's end that follows the
// conclusion's first, second and third page breaks: in one paragraph (and
// one of a page, which with its heading fills a page), or in paragraphs of
// one line. Each says what LibreOffice did there when the last lines were
// not kept with the signature, or the signature not kept whole.
TEST_F(EstudoDocx, libreOfficePoeAAssinaturaComAsUltimasLinhasDaConclusao)
{
    if (!temPrograma(QStringLiteral("soffice")) || !ApoioPdf::temLeitoresDePdf())
        FALTA_FERRAMENTA("soffice, poppler-utils ou qpdf ausente");
    const struct
    {
        int palavras;
        // When equal to the number of words, the conclusion is a single paragraph. Otherwise it is
        // cut into short ones: 536 words at 8 each make 67 paragraphs.
        int porParagrafo;
        // Shown when the case fails, to tell which bad layout this length was chosen to bring out.
        // The lengths depend on the sample study and the page layout, and a change there can move
        // the breaks away from the signature.
        const char* soltaNaQuebra;
    } casos[] = {
        {820, 820, "o título e a conclusão enchem a página 3, a assinatura sozinha na 4"},
        {1216, 1216, "a assinatura sozinha na página 4, ou o traço na 3 e o nome e o CREA na 4"},
        {1960, 1960, "a assinatura sozinha na página 5"},
        {2720, 2720, "a assinatura sozinha na página 6"},
        {536, 8, "a assinatura sozinha na página 4, ou o traço na 3 e o nome e o CREA na 4"},
        {912, 8, "a assinatura sozinha na página 5, ou o traço na 4 e o nome e o CREA na 5"},
        {1288, 8, "a assinatura sozinha na página 6, ou o traço na 5 e o nome e o CREA na 6"},
    };
    QStringList docx;
    for (const auto& caso : casos) {
        EstudoReconstituicao e = estudoDeAmostra();
        e.conclusao = conclusaoDePalavras(caso.palavras, caso.porParagrafo);
        // Both numbers are in the name, so that each case has a file of its own in the shared
        // output folder.
        docx << caminho(QStringLiteral("estudo-%1-%2.docx").arg(caso.palavras).arg(caso.porParagrafo));
        ASSERT_TRUE(gerar(docx.last(), e, escritorioDoEstudo()).ok) << caso.palavras;
    }
    const ApoioFormatos::Execucao conversao =
        rodar(QStringLiteral("bash"), QStringList{kConversor, caminho("pdf")} + docx);
    ASSERT_EQ(conversao.codigo, 0) << conversao.saida.toStdString();
    for (const auto& caso : casos) {
        SCOPED_TRACE(
            QStringLiteral("%1 palavras, %2 por parágrafo").arg(caso.palavras).arg(caso.porParagrafo).toStdString());
        const QString pdf = caminho(QStringLiteral("pdf/estudo-%1-%2.pdf").arg(caso.palavras).arg(caso.porParagrafo));
        // The result is a description of what went wrong, empty when the signature stands with the
        // end of the conclusion. The text is built again from the same two numbers, so
        // conclusaoDePalavras() must give the same words each time.
        EXPECT_EQ(fimSemAAssinatura(ApoioPdf::textoDasPaginas(pdf, true),
                                    conclusaoDePalavras(caso.palavras, caso.porParagrafo)),
                  QString())
            << caso.soltaNaQuebra;
    }
}

// The study's Word signature, as a word processor reads it: the
// registration as typed, at the head and under the signature line; a
// council the text names gets no "CREA" before it.
TEST_F(EstudoDocx, assinaturaNaoPoeCreaAntesDoConselhoQueORegistroNomeia)
{
    if (!temPythonDocx())
        FALTA_FERRAMENTA("python3-docx ausente");
    Escritorio escritorio = escritorioDoEstudo();
    for (const RegistroDoCrea& r : kRegistrosDoCrea) {
        // Just the registration changes from case to case; the rest of the office's data stays, so
        // the name expected below is fixed.
        escritorio.crea = QString::fromUtf8(r.digitado);
        const QString docx = caminho(QStringLiteral("crea.docx"));
        ASSERT_TRUE(gerar(docx, estudoDeAmostra(), escritorio).ok) << r.digitado;
        const ApoioFormatos::Execucao lido = rodar(kPython, {kLeitor, docx});
        ASSERT_EQ(lido.codigo, 0) << lido.saida.toStdString();
        QStringList paragrafos;
        for (const QJsonValue& p : QJsonDocument::fromJson(lido.saida.toUtf8()).object().value("paragrafos").toArray())
            paragrafos << p.toString();
        const QString impresso = QString::fromUtf8(r.impresso);
        // The typed and the printed form may differ, so the expectation uses the printed one, here
        // after the name on the head's second line.
        EXPECT_EQ(paragrafos.value(0), QStringLiteral("Terra Firme & Agrimensura\nAna Paula Ribeiro · ") + impresso)
            << r.digitado;
        EXPECT_EQ(paragrafos.last(),
                  QStringLiteral("\n\n______________________________\nAna Paula Ribeiro\n") + impresso)
            << r.digitado;
        // Counts the word in any mix of capitals over the whole text. The registration is printed
        // twice, so the total is twice what one printing holds, and zero for a text that holds
        // none. A prefix added anywhere else would raise it.
        EXPECT_EQ(paragrafos.join('\n').count(QStringLiteral("crea"), Qt::CaseInsensitive), 2 * creaNoImpresso(r))
            << r.digitado;
    }
}

// LibreOffice reads the package as a word processor must, and prints the
// same text as the PDF.
TEST_F(EstudoDocx, libreOfficeConverteComOTextoDoPdf)
{
    if (!temPrograma(QStringLiteral("soffice")) || !temPrograma(QStringLiteral("pdftotext")))
        FALTA_FERRAMENTA("soffice ou pdftotext ausente");
    const EstudoReconstituicao e = estudoDeAmostra();
    ASSERT_TRUE(gerar(caminho("estudo.docx"), e, escritorioDoEstudo()).ok);
    // The PDF is made directly from the same study and office, so a difference between the two
    // texts comes from the writers and not from the data.
    ASSERT_TRUE(gerarEstudoPdf(caminho("direto.pdf"), e, escritorioDoEstudo()));
    const ApoioFormatos::Execucao conversao =
        rodar(QStringLiteral("bash"), {kConversor, caminho("lo"), caminho("estudo.docx")});
    ASSERT_EQ(conversao.codigo, 0) << conversao.saida.toStdString();
    const QString doDocx = ApoioPdf::textoDoPdf(caminho("lo/estudo.pdf"));
    const QString doPdf = ApoioPdf::textoDoPdf(caminho("direto.pdf"));
    // Passages from the title to the conclusion, compared as the PDF reader extracts them. The
    // braças are printed rounded: 454,55 × 2,20 would be 1.000,01, so the metres shown cannot have
    // been worked out from the printed figure.
    for (const QString& trecho : {QStringLiteral("Reconstituição da poligonal da matrícula"),
                                  QStringLiteral("1. Identificação"), QStringLiteral("6. Desvios por lance"),
                                  QStringLiteral("9. Conclusão"), QStringLiteral("Terra Firme & Agrimensura"),
                                  QStringLiteral("Maria <Ltda>"), QStringLiteral("454,55 braças × 2,20 m = 1.000,00 m"),
                                  QStringLiteral("4.000,00 m"), QStringLiteral("Sítio Três Irmãos")}) {
        // Both documents are checked for each passage, and the prefix in the message tells which
        // of them lacks it.
        EXPECT_TRUE(doDocx.contains(trecho)) << "docx: " << trecho.toStdString();
        EXPECT_TRUE(doPdf.contains(trecho)) << "pdf: " << trecho.toStdString();
    }
}

} // namespace ZELVAR_ARQUIVO
} // namespace
