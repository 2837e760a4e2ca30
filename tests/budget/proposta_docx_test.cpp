/*
 * These tests write a proposal as a Word package and judge it at three depths: the raw XML of its
 * parts, what python-docx reads from it, and the PDF that LibreOffice makes of it. Nearly all of
 * them go through gerar, which hands the writer's success flag and message on with the parts read
 * back, so a test can also expect a failure. The fixture gives each test a temporary folder of its
 * own. Expected texts come from the sample budget and office, so a change to those samples has to
 * be carried into the literals here.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <map>

#include "ApoioEsquemaWord.h"
#include "ApoioFerramentas.h"
#include "ApoioFormatos.h"
#include "ApoioPdf.h"
#include "ApoioPropostaDeAmostra.h"
#include "ApoioRegistrosDoCrea.h"
#include "budget/Proposta.h"
#include "formats/DocxSimples.h"
#include "formats/OdsWriter.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;
using ApoioFormatos::kPython;
using ApoioFormatos::rodar;
using ApoioFormatos::temPrograma;
using ApoioFormatos::temPythonDocx;

namespace {

// Run through bash with the output folder first and then one or more documents, so a single run
// can serve many files.
const QString kConversor = QStringLiteral(ZELVAR_RAIZ "/tests/formats/docx_para_pdf.sh");

// Run with the document's path as its argument; what it prints is parsed as one JSON object.
const QString kLeitor = QStringLiteral(ZELVAR_RAIZ "/tests/budget/proposta_docx.py");
// Writes the proposal and reads the package back.
ApoioFormatos::DocxLido gerar(const QString& caminho, const Orcamento& o, const Escritorio& e, double preco = 7410)
{
    // Only the final price is filled in, so the document's price does not depend on the
    // calculation. The default of 7410 is what other tests look for as "sete mil quatrocentos e
    // dez reais" and "R$ 7.410,00".
    Resultado r;
    r.precoFinal = preco;
    QString erro;
    const bool ok = gerarPropostaDocx(caminho, o, r, e, &erro);
    // Nothing is asserted here: ok and erro travel in the result, and the missing-folder test
    // relies on getting them back.
    return ApoioFormatos::docxEscrito(caminho, ok, erro);
}

// A failed script is reported without stopping the test. Output that is not JSON parses to an
// empty object, whose lookups give empty arrays, so the caller's comparisons fail too.
QJsonObject lerComPythonDocx(const QString& caminho)
{
    const ApoioFormatos::Execucao r = rodar(kPython, {kLeitor, caminho});
    EXPECT_EQ(r.codigo, 0) << r.saida.toStdString();
    return QJsonDocument::fromJson(r.saida.toUtf8()).object();
}

// A value that is not an array gives an empty list, and an element that is not a string gives an
// empty string, so a wrong shape shows up as a mismatch in the caller's comparison.
QStringList textos(const QJsonValue& v)
{
    QStringList l;
    for (const QJsonValue& x : v.toArray())
        l << x.toString();
    return l;
}

// Tests may reuse simple file names because the folder is new for each of them and is removed with
// the fixture.
class PropostaDocx : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test writes to a path built
    // from a folder that was not created.
    void SetUp() override { ASSERT_TRUE(pasta.isValid()); }
    QString caminho(const QString& nome) const { return pasta.path() + QLatin1Char('/') + nome; }
    QTemporaryDir pasta;
};

} // namespace

TEST_F(PropostaDocx, pacoteComESemLogo)
{
    // The comparison is of ordered lists, so the order of the parts counts as well as their
    // presence, and the logo has to come after these six.
    const QStringList seisPartes = {"[Content_Types].xml",          "_rels/.rels",     "word/document.xml",
                                    "word/_rels/document.xml.rels", "word/styles.xml", "word/footer1.xml"};
    Escritorio e = escritorioDeAmostra();
    const ApoioFormatos::DocxLido sem = gerar(caminho("sem.docx"), orcamentoDeAmostra(), e);
    ASSERT_TRUE(sem.ok) << sem.erro.toStdString();
    EXPECT_EQ(sem.nomes, seisPartes);
    const QString relacoes = QString::fromUtf8(sem.partes.value("word/_rels/document.xml.rels"));
    // The space after the name matters: without it the enclosing "<Relationships" element would be
    // counted as well.
    EXPECT_EQ(relacoes.count(QStringLiteral("<Relationship ")), 2);
    EXPECT_FALSE(relacoes.contains(QStringLiteral("rIdLogo")));
    EXPECT_FALSE(sem.documento().contains(QStringLiteral("<w:drawing>")));

    // Sizes are in EMU, 36000 to the millimetre, so 576000 is 16 mm of height. An image of 400 by
    // 200 is twice as wide as high and gives 576000 × 2 = 1152000; one of 100 by 400 gives 576000
    // / 4 = 144000.
    const struct
    {
        int largura;
        int altura;
        const char* extensao;
    } logos[] = {{400, 200, "cx=\"1152000\" cy=\"576000\""},
                 {1000, 100, "cx=\"1440000\" cy=\"576000\""},
                 {100, 400, "cx=\"144000\" cy=\"576000\""}};
    // Each round writes to the same com.docx, so from the second round on the writer also has to
    // replace an existing package.
    for (const auto& l : logos) {
        e.logo = caminho(QStringLiteral("logo%1x%2.png").arg(l.largura).arg(l.altura));
        ASSERT_TRUE(gravarLogoDeAmostra(e.logo, l.largura, l.altura));
        const ApoioFormatos::DocxLido com = gerar(caminho("com.docx"), orcamentoDeAmostra(), e);
        ASSERT_TRUE(com.ok) << com.erro.toStdString();
        EXPECT_EQ(com.nomes, seisPartes + QStringList{"word/media/logo.png"});
        // These are the first four bytes of the PNG signature. The hex escape ends at 89 because P
        // is not a hex digit.
        EXPECT_TRUE(com.partes.value("word/media/logo.png").startsWith("\x89PNG"));
        EXPECT_TRUE(
            QString::fromUtf8(com.partes.value("word/_rels/document.xml.rels"))
                .contains(QStringLiteral("Id=\"rIdLogo\" Type=\"http://schemas.openxmlformats.org/"
                                         "officeDocument/2006/relationships/image\" Target=\"media/logo.png\"")));
        // A DrawingML picture states its size twice, once for the space it takes in the text and
        // once for the shape itself, and both must carry the same numbers.
        EXPECT_EQ(com.documento().count(QLatin1String(l.extensao)), 2) << l.extensao;
    }

    // Not an image: the document goes without a logo, and without a word.
    e.logo = caminho("logo.png.txt");
    escreverBytes(e.logo, "não sou imagem");
    const ApoioFormatos::DocxLido texto = gerar(caminho("texto.docx"), orcamentoDeAmostra(), e);
    ASSERT_TRUE(texto.ok);
    EXPECT_EQ(texto.nomes, seisPartes);
}

TEST_F(PropostaDocx, corListasEInvestimento)
{
    Orcamento o = orcamentoDeAmostra();
    // The middle line holds only spaces. It must not become a bullet, which is why two bullets are
    // expected further down and not three.
    o.pagamento = QStringLiteral("50% na assinatura\n   \n50% na entrega");
    Escritorio e = escritorioDeAmostra();
    // In the short form each digit is doubled, so #c00 becomes CC0000, written in the document in
    // capitals and without the hash.
    e.cor = QStringLiteral("#c00");
    ApoioFormatos::DocxLido d = gerar(caminho("cor.docx"), o, e);
    ASSERT_TRUE(d.ok);
    QString xml = d.documento();
    EXPECT_TRUE(xml.contains(QStringLiteral("w:fill=\"CC0000\"")));
    // w:sz counts half-points, so 21 is 10.5 pt, the size the HTML proposal gives its section
    // headings. The properties are matched in sequence because the schema fixes their order inside
    // w:rPr.
    EXPECT_TRUE(
        xml.contains(QStringLiteral("<w:b/><w:color w:val=\"CC0000\"/><w:sz w:val=\"21\"/><w:szCs w:val=\"21\"/>"
                                    "</w:rPr><w:t xml:space=\"preserve\">7. Condições de pagamento</w:t>")));
    const QString bala = QStringLiteral("<w:t xml:space=\"preserve\">•  50% na ");
    EXPECT_EQ(xml.count(bala), 2);
    EXPECT_TRUE(xml.contains(QStringLiteral("(sete mil quatrocentos e dez reais)")));
    // A one-line text is justified; one the user broke into lines stays one
    // paragraph with line breaks, flush left, so no line is stretched.
    const QString run = QStringLiteral("<w:r><w:rPr><w:sz w:val=\"19\"/><w:szCs w:val=\"19\"/></w:rPr>"
                                       "<w:t xml:space=\"preserve\">");
    // The run's size of 19 half-points is 9.5 pt. The alignment is matched together with the start
    // of the text, so a justified paragraph elsewhere cannot satisfy the check.
    EXPECT_TRUE(xml.contains(QStringLiteral("<w:jc w:val=\"both\"/></w:pPr>") + run
                             + QStringLiteral("Georreferenciamento do imóvel")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<w:jc w:val=\"left\"/></w:pPr>") + run
                             + QStringLiteral("Valores para pagamento por PIX ou transferência bancária.</w:t></w:r>"
                                              "<w:r><w:br/></w:r>")
                             + run + QStringLiteral("Deslocamentos adicionais")));

    // With no colour set, the writer falls back to the green 1F4E3D. The search for CC0000 below
    // shows that no element kept the earlier colour.
    e.cor.clear();
    e.valorExtenso = false;
    xml = gerar(caminho("padrao.docx"), o, e).documento();
    EXPECT_TRUE(xml.contains(QStringLiteral("w:fill=\"1F4E3D\"")));
    EXPECT_FALSE(xml.contains(QStringLiteral("CC0000")));
    EXPECT_FALSE(xml.contains(QStringLiteral("reais)")));
    // The cell closes right after the label, so switching off the price in words leaves no empty
    // second line in the price box.
    EXPECT_TRUE(xml.contains(QStringLiteral(">Valor total dos serviços</w:t></w:r></w:p></w:tc>")));
}

// WordprocessingML fixes the order of child elements, and Word can refuse a package that breaks it
// even when the XML is well formed. A full document and a nearly empty one are checked because
// they take different branches of the writer.
TEST_F(PropostaDocx, pacoteNaOrdemQueOWordExigeTambemSemNadaIdentificado)
{
    Escritorio cheio = escritorioDeAmostra();
    cheio.logo = caminho("logo.png");
    ASSERT_TRUE(gravarLogoDeAmostra(cheio.logo));
    // No client, property, place, area or boundary: the identification has
    // no row to show.
    Orcamento vazio;
    // Only the date is filled in; every other field keeps its default value.
    vazio.data = QDate(2025, 3, 10);
    const struct
    {
        const char* nome;
        Orcamento orcamento;
        Escritorio escritorio;
    } casos[] = {{"amostra.docx", orcamentoDeAmostra(), cheio}, {"vazio.docx", vazio, Escritorio()}};
    for (const auto& c : casos) {
        const ApoioFormatos::DocxLido d = gerar(caminho(QString::fromLatin1(c.nome)), c.orcamento, c.escritorio);
        ASSERT_TRUE(d.ok) << d.erro.toStdString();
        // The problems found are joined into one string and compared with the empty one, so a
        // failure prints their list along with the document and the part.
        for (const char* parte : {"word/document.xml", "word/footer1.xml", "word/styles.xml"})
            EXPECT_EQ(foraDoEsquemaWord(d.partes.value(QLatin1String(parte))).join(QStringLiteral(", ")).toStdString(),
                      "")
                << c.nome << " " << parte;
    }
    // The section is still there, so both documents number alike.
    const QString xml = gerar(caminho("vazio.docx"), vazio, Escritorio()).documento();
    EXPECT_TRUE(xml.contains(QStringLiteral(">1. Identificação</w:t>")));
    EXPECT_TRUE(xml.contains(QStringLiteral(">2. Investimento</w:t>")));
}

// Like the sample PDF, the sample DOCX goes to ZELVAR_PROPOSTA_SAIDA when
// that is set, for the reference pages.
TEST_F(PropostaDocx, abreNoPythonDocxComTabelasRodapeECampoDePagina)
{
    if (!temPythonDocx())
        FALTA_FERRAMENTA("python3-docx ausente");
    Escritorio e = escritorioDeAmostra();
    e.logo = caminho("logo.png");
    ASSERT_TRUE(gravarLogoDeAmostra(e.logo));
    const QString docx = qEnvironmentVariable("ZELVAR_PROPOSTA_SAIDA", pasta.path()) + QStringLiteral("/proposta.docx");
    const Orcamento o = orcamentoDeAmostra();
    // The price is calculated from the sample here instead of taking gerar's default, and the
    // expectations below call the same functions on the same budget.
    ASSERT_TRUE(gerar(docx, o, e, calcular(o).precoFinal).ok);

    const QJsonObject lido = lerComPythonDocx(docx);
    // This is A4 in portrait, width first, in millimetres.
    EXPECT_EQ(lido.value("paginaMm").toArray(), QJsonArray({210, 297}));
    EXPECT_EQ(lido.value("imagens").toArray().size(), 1);
    const QJsonArray tabelas = lido.value("tabelas").toArray();
    // This has to be fatal because the lines below index the tables by position: 3 is the
    // boundaries, 4 the price and 5 the signatures.
    ASSERT_EQ(tabelas.size(), 6); // header band, strip, identification, boundaries, price, signatures
    // The indexes are table, row and cell. The office's text is in the second cell, and the
    // escaping test finds it there without a logo as well, so the band has a first cell in both
    // cases.
    EXPECT_EQ(
        tabelas[0][0][1].toString(),
        QStringLiteral("Terra Firme Agrimensura\nCNPJ 12.345.678/0001-90\nRua Goiás, 1250, Centro · Rio Verde - GO\n"
                       "(64) 99876-5432 · contato@terrafirme.eng.br · www.terrafirme.eng.br"));
    EXPECT_EQ(textos(tabelas[3][0]), QStringList({"Divisa", "Extensão", "Confrontação"}));
    // Row 0 is the heading, so row 2 is the second boundary. The length uses a dot for thousands,
    // and the neighbours are grouped by kind with a middle dot between groups.
    EXPECT_EQ(textos(tabelas[3][2]),
              QStringList({"Cerca com marcos", "4.350 m", "2 imóveis particulares · 1 certificado no SIGEF"}));
    EXPECT_EQ(textos(tabelas[4][0]),
              QStringList({"Valor total dos serviços\n(" + porExtenso(calcular(o).precoFinal) + ")",
                           moeda(calcular(o).precoFinal)}));
    // The empty middle cell is the gap that keeps the two signature lines apart.
    EXPECT_EQ(textos(tabelas[5][0]), QStringList({"Ana Paula Ribeiro\nResponsável técnico", "",
                                                  "José Antônio da Conceição\nContratante · Data: ____/____/______"}));

    // The two lists run in parallel: the index found in one is used to look up the style in the
    // other. A heading that is missing gives -1, hence the fatal check before that lookup.
    const QStringList paragrafos = textos(lido.value("paragrafos"));
    const QStringList estilos = textos(lido.value("estilos"));
    EXPECT_TRUE(paragrafos.contains(QStringLiteral("Proposta Técnica e Comercial")));
    const qsizetype aceite = paragrafos.indexOf(QStringLiteral("11. Aceite"));
    ASSERT_GE(aceite, 0);
    // python-docx reports the style's display name, with a space; the XML refers to it by the
    // identifier Heading2.
    EXPECT_EQ(estilos[aceite], QStringLiteral("Heading 2"));

    // After the tab comes the result stored in the PAGE field. It is the literal 1 here because
    // nothing has laid out the pages; a word processor replaces it on each page.
    EXPECT_EQ(textos(lido.value("rodape")),
              QStringList({QStringLiteral("Terra Firme Agrimensura · contato@terrafirme.eng.br\t1")}));
    EXPECT_EQ(textos(lido.value("camposRodape")), QStringList({" PAGE "}));
    // The page number stands at the right margin, where the tables end.
    EXPECT_EQ(lido.value("tabRodape").toArray(), QJsonArray({lido.value("colunaTexto").toInt()}));
}

// The registration as a word processor reads it: once, on the responsible's
// line, as the engineer wrote it.
TEST_F(PropostaDocx, registroDoCreaSaiUmaVezComoDigitado)
{
    if (!temPythonDocx())
        FALTA_FERRAMENTA("python3-docx ausente");
    Escritorio e = escritorioDeAmostra();
    // Neither this code nor the rest of the expected line contains "crea", not even "Credenciado",
    // so the count below is not disturbed by them.
    e.credenciamento = QStringLiteral("QZ7K");
    for (const RegistroDoCrea& r : kRegistrosDoCrea) {
        e.crea = QString::fromUtf8(r.digitado);
        const QString docx = caminho(QStringLiteral("crea.docx"));
        ASSERT_TRUE(gerar(docx, orcamentoDeAmostra(), e).ok) << r.digitado;
        const QStringList paragrafos = textos(lerComPythonDocx(docx).value("paragrafos"));
        const QString linha = QStringLiteral("Ana Paula Ribeiro · Engenheira Agrimensora · %1 · Credenciado INCRA QZ7K")
                                  .arg(QString::fromUtf8(r.impresso));
        EXPECT_TRUE(paragrafos.contains(linha)) << r.digitado;
        // The search ignores case and covers the joined paragraphs, so a label added in front of a
        // registration that already has one raises the count and fails. The expected number comes
        // from the table entry, since it depends on what was typed.
        EXPECT_EQ(paragrafos.join('\n').count(QStringLiteral("crea"), Qt::CaseInsensitive), creaNoImpresso(r))
            << r.digitado;
    }
}

// The raw XML is checked first, so the escaping is judged even where python-docx is not installed.
// The second half reads the same file through a parser, which must give back the original
// characters and not their entities.
TEST_F(PropostaDocx, nomeComEComercialEMenorQueEscapadoEmTodaParte)
{
    Escritorio e;
    e.empresa = QStringLiteral("Silva & Filhos <Agrimensura>");
    e.rodapeQuarvel = false;
    Orcamento o = orcamentoDeAmostra();
    o.cliente = QStringLiteral("\"Zé\" & <Cia>");
    const ApoioFormatos::DocxLido d = gerar(caminho("escapado.docx"), o, e);
    ASSERT_TRUE(d.ok);
    EXPECT_TRUE(d.documento().contains(QStringLiteral(">Silva &amp; Filhos &lt;Agrimensura&gt;</w:t>")));
    EXPECT_TRUE(d.documento().contains(QStringLiteral(">&quot;Zé&quot; &amp; &lt;Cia&gt;</w:t>")));
    // An empty e-mail leaves the office's name alone in the footer.
    EXPECT_TRUE(d.parte("word/footer1.xml").contains(QStringLiteral(">Silva &amp; Filhos &lt;Agrimensura&gt;</w:t>")));

    if (!temPythonDocx())
        FALTA_FERRAMENTA("python3-docx ausente");
    const QJsonObject lido = lerComPythonDocx(caminho("escapado.docx"));
    EXPECT_EQ(lido.value("tabelas").toArray()[0][0][1].toString(), e.empresa);
    // With no e-mail the name is followed directly by the tab, with no separator dot left hanging.
    EXPECT_EQ(textos(lido.value("rodape")), QStringList({e.empresa + QStringLiteral("\t1")}));
}

// One LibreOffice run for both documents: it is the slow judge.
TEST_F(PropostaDocx, libreOfficeConverteComESemLogo)
{
    if (!temPrograma(QStringLiteral("soffice")) || !temPrograma(QStringLiteral("pdftotext")))
        FALTA_FERRAMENTA("soffice ou pdftotext ausente");
    Escritorio e = escritorioDeAmostra();
    // The name holds the characters that XML escapes, and the PDF's text must show them plain. An
    // ampersand escaped twice would come out as "&amp;" on the page.
    e.empresa = QStringLiteral("Silva & Filhos <Agrimensura>");
    ASSERT_TRUE(gerar(caminho("sem_logo.docx"), orcamentoDeAmostra(), e).ok);
    e.logo = caminho("logo.png");
    ASSERT_TRUE(gravarLogoDeAmostra(e.logo));
    ASSERT_TRUE(gerar(caminho("com_logo.docx"), orcamentoDeAmostra(), e).ok);

    const ApoioFormatos::Execucao conversao =
        rodar(QStringLiteral("bash"), {kConversor, caminho("pdf"), caminho("sem_logo.docx"), caminho("com_logo.docx")});
    ASSERT_EQ(conversao.codigo, 0) << conversao.saida.toStdString();
    for (const char* nome : {"pdf/sem_logo.pdf", "pdf/com_logo.pdf"}) {
        const QString texto = ApoioPdf::textoDoPdf(caminho(nome), true);
        for (const QString& trecho : {QStringLiteral("Silva & Filhos <Agrimensura>"),
                                      QStringLiteral("Proposta Técnica e Comercial"), QStringLiteral("R$ 7.410,00"),
                                      QStringLiteral("4. Características das divisas"), QStringLiteral("11. Aceite")})
            EXPECT_TRUE(texto.contains(trecho)) << nome << ": " << trecho.toStdString();
        // Two pages, each numbered by the PAGE field.
        EXPECT_EQ(texto.count(QLatin1Char('\f')), 2) << nome;
        // The pattern wants a 2 standing alone as the last thing before the final form feed,
        // somewhere after the closing words of the remarks. The group (.|\n)* is needed because a
        // dot does not match a line break by default.
        EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("orçados à parte\\.(.|\\n)*\\s2\\s*\\f$"))))
            << nome;
    }
}

// Every row is kept whole, the boundaries' heading row repeated, and the
// acceptance's heading, text and room to sign go with the signatures.
TEST_F(PropostaDocx, linhasInteirasEAceiteJuntoDasAssinaturas)
{
    const QString xml = gerar(caminho("proposta.docx"), orcamentoDeAmostra(), escritorioDeAmostra()).documento();
    const qsizetype linhas = xml.count(QStringLiteral("<w:tr>"));
    // The sum is 1 + 1 + 5 + 1 + 4 + 1 + 1 = 14. The closing bracket in the search keeps
    // "<w:trPr>" from being counted as a row.
    EXPECT_EQ(linhas, 14); // header band, strip, 5 identified, heading and 4 boundaries, price, signatures
    // Equal counts mean that every row opens with cantSplit; a new table whose rows lack it fails
    // here.
    EXPECT_EQ(xml.count(QStringLiteral("<w:tr><w:trPr><w:cantSplit/>")), linhas);
    EXPECT_EQ(xml.count(QStringLiteral("<w:tblHeader/>")), 1);
    // The repeated row is tied to its table by the width of its first cell, 3200 twentieths of a
    // point, so changing that column's width means changing this text.
    EXPECT_TRUE(xml.contains(QStringLiteral("<w:tr><w:trPr><w:cantSplit/><w:tblHeader/></w:trPr><w:tc><w:tcPr>"
                                            "<w:tcW w:w=\"3200\" w:type=\"dxa\"/>")));

    const qsizetype aceite = xml.indexOf(QStringLiteral(">11. Aceite</w:t>"));
    ASSERT_GE(aceite, 0);
    // Searching backwards from the heading's text finds the start of its own paragraph, and the
    // slice then runs up to the next table, which holds the signatures.
    const qsizetype inicio = xml.lastIndexOf(QStringLiteral("<w:p>"), aceite);
    const QString ateAssinaturas = xml.mid(inicio, xml.indexOf(QStringLiteral("<w:tbl>"), aceite) - inicio);
    EXPECT_EQ(ateAssinaturas.count(QStringLiteral("<w:p>")), 3); // heading, text, room to sign
    // There are two spellings because a paragraph style, where present, must come before keepNext.
    // The heading gives one match and the other two paragraphs give the rest. Each paragraph holds
    // on to the next, and the last one to the table; one without keepNext would let a page break
    // in.
    EXPECT_EQ(ateAssinaturas.count(QStringLiteral("<w:p><w:pPr><w:pStyle w:val=\"Heading2\"/><w:keepNext/>"))
                  + ateAssinaturas.count(QStringLiteral("<w:p><w:pPr><w:keepNext/>")),
              3);
}

// Proposals of 1 to 70 scope items of one line each, for a short and a long
// client name, as LibreOffice lays them out: the page breaks fall on every
// part of what follows the scope. A fence with private, certified and
// public neighbours gives the boundaries a row of two lines, the long name
// a signature of three. No row is split across pages (each cell's text
// whole on one page, the price box's three texts together), the acceptance's
// heading and text stand on the page of both signatures, and no page ends
// with a heading, nor with the boundaries' heading row, above what it heads.
TEST_F(PropostaDocx, libreOfficeNaoParteLinhaNemAfastaAssinaturasNemDeixaTituloNoPe)
{
    if (!temPrograma(QStringLiteral("soffice")) || !ApoioPdf::temLeitoresDePdf())
        FALTA_FERRAMENTA("soffice, poppler-utils ou qpdf ausente");
    const Escritorio e = escritorioDeAmostra();
    const QStringList clientes = {
        QStringLiteral("Ana Lima"),
        QStringLiteral("Agropecuária Santa Luzia do Vale do Rio Verde Participações e Empreendimentos Rurais Ltda")};
    struct Caso
    {
        QString nome;
        QString cliente;
        Resultado resultado;
    };
    std::vector<Caso> casos;
    QStringList docx;
    for (qsizetype c = 0; c < clientes.size(); ++c) {
        // Adding one item at a time moves everything after the scope down by one line per
        // document, so breaks reach places that a few chosen lengths would miss. With two clients
        // this makes 140 documents.
        for (int itens = 1; itens <= 70; ++itens) {
            Orcamento o = orcamentoDeAmostra();
            o.cliente = clientes[c];
            // The sample's fence already has private and certified neighbours. The drawn neighbour
            // takes the place of the stretch's own type, so the row still says two private
            // properties and gains "área pública".
            Trecho cerca = trechoDeAmostra(TipoTrecho::Cerca, 500, 2, TipoVizinho::NaoCertificado);
            VizinhoDoTrecho rio;
            rio.nome = QStringLiteral("Rio Claro");
            rio.publico = true;
            cerca.vizinhosDoDesenho = {rio};
            o.trechos.push_back(cerca);
            QStringList escopo;
            for (int i = 1; i <= itens; ++i)
                escopo << QStringLiteral("Implantação do marco M-%1 no vértice da divisa").arg(i);
            o.escopo = escopo.join(QLatin1Char('\n'));
            // The number is padded to two digits, giving names from c0-01 to c1-70. The same name
            // serves the document, the PDF and the failure trace.
            Caso caso{QStringLiteral("c%1-%2").arg(c).arg(itens, 2, 10, QLatin1Char('0')), o.cliente, calcular(o)};
            docx << caminho(caso.nome + QStringLiteral(".docx"));
            ASSERT_TRUE(gerar(docx.last(), o, e, caso.resultado.precoFinal).ok) << caso.nome.toStdString();
            casos.push_back(caso);
        }
    }
    // All the documents go into a single conversion, since starting LibreOffice once per file
    // would multiply the cost by 140.
    const ApoioFormatos::Execucao conversao =
        rodar(QStringLiteral("bash"), QStringList{kConversor, caminho("pdf")} + docx);
    ASSERT_EQ(conversao.codigo, 0) << conversao.saida.toStdString();

    const QRegularExpression rodape(QStringLiteral("^Terra Firme Agrimensura · contato@"));
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome.toStdString());
        const QString pdf = caminho(QStringLiteral("pdf/") + caso.nome + QStringLiteral(".pdf"));
        QStringList paginas;
        // Collapsing white space turns line ends into single spaces, so an expected text matches
        // even where the layout wrapped it.
        for (const QString& pagina : ApoioPdf::textoDasPaginas(pdf))
            paginas << pagina.simplified();
        // Each group's texts all on one page.
        const QStringList grupos[] = {
            {QStringLiteral("2 imóveis particulares · 1 certificado no SIGEF · área pública")},
            {QStringLiteral("Valor total dos serviços"), moeda(caso.resultado.precoFinal),
             QStringLiteral("(%1)").arg(porExtenso(caso.resultado.precoFinal))},
            {QStringLiteral("11. Aceite De acordo com as condições desta proposta."),
             QStringLiteral("Ana Paula Ribeiro Responsável técnico"),
             caso.cliente + QStringLiteral(" Contratante · Data: ____/____/______")},
        };
        for (const QStringList& grupo : grupos) {
            // It is not enough for each text to be on some page: one and the same page has to hold
            // every text of the group.
            const bool juntos = std::any_of(paginas.begin(), paginas.end(), [&grupo](const QString& pagina) {
                return std::all_of(grupo.begin(), grupo.end(),
                                   [&pagina](const QString& texto) { return pagina.contains(texto); });
            });
            EXPECT_TRUE(juntos) << grupo.join(QStringLiteral(" | ")).toStdString();
        }
        // The pages are read a second time because the simplified texts above have lost their line
        // ends, and this check needs the last line.
        const QStringList comLinhas = ApoioPdf::textoDasPaginas(pdf, true);
        // The last page is left out, as nothing follows it from which a heading could have been
        // separated.
        for (qsizetype p = 0; p + 1 < comLinhas.size(); ++p) {
            QStringList corpo;
            for (const QString& linha : ApoioPdf::linhasDaPagina(comLinhas[p]))
                if (!rodape.match(linha).hasMatch())
                    corpo << linha;
            // The check is fatal because last() needs at least one line. It also fails a page that
            // carries nothing but its footer.
            ASSERT_FALSE(corpo.isEmpty()) << p + 1;
            const QString& ultima = corpo.last();
            // The second test catches the boundaries' heading row, which begins with "Divisa" and
            // a space before its next column.
            const bool tituloNoPe = ApoioPdf::ehTituloNumerado(ultima) || ultima.startsWith(QStringLiteral("Divisa "));
            EXPECT_FALSE(tituloNoPe) << p + 1 << ": " << ultima.toStdString();
        }
    }
}

// The package writer's own message must reach the caller unchanged, so the expected text is
// obtained by calling that writer on the same path.
TEST_F(PropostaDocx, pastaInexistenteDaAMensagemDoGravadorDeZip)
{
    const QString destino = caminho("nao/existe/proposta.docx");
    const ApoioFormatos::DocxLido d = gerar(destino, orcamentoDeAmostra(), escritorioDeAmostra());
    EXPECT_FALSE(d.ok);
    QString esperado;
    // The entry's content does not matter, because the folder is missing. The call is there only
    // to obtain the message.
    EXPECT_FALSE(OdsWriter::writeZip(destino, {{QStringLiteral("a"), QByteArray("b")}}, &esperado));
    // Without this line, two empty messages would count as equal and the test would pass with
    // nothing to tell the user.
    EXPECT_FALSE(d.erro.isEmpty());
    EXPECT_EQ(d.erro, esperado);
    EXPECT_FALSE(QFile::exists(destino));
}

} // namespace ZELVAR_ARQUIVO
} // namespace
