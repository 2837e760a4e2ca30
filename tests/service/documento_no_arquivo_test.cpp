// Whether a file holds a document: what is refused before it is listed,
// priced or sent, and why; poppler's pdfinfo agrees on every PDF.

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include "ApoioArquivosDeDocumento.h"
#include "ApoioFerramentas.h"
#include "ApoioPdf.h"
#include "formats/Crc32.h"
#include "service/DocumentoNoArquivo.h"
#include "service/IaProtocolo.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// Bytes that no reader takes, the same in every run.
QByteArray bytesAleatorios(int n)
{
    QRandomGenerator gerador(2718);
    QByteArray b(n, '\0');
    for (char& c : b)
        c = char(gerador.bounded(256));
    return b;
}

// A photo's bytes in that format, large enough to have a scan to cut.
QByteArray foto(const char* formato)
{
    QImage imagem(120, 80, QImage::Format_RGB32);
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            imagem.setPixel(x, y, qRgb(x * 2, y * 3, (x * y) & 0xff));
    QByteArray bytes;
    QBuffer saida(&bytes);
    saida.open(QIODevice::WriteOnly);
    EXPECT_TRUE(imagem.save(&saida, formato));
    return bytes;
}

// The start of a PNG of that size: its signature, its header chunk and an
// empty first data chunk; its pixels never come.
QByteArray cabecalhoDePng(quint32 largura, quint32 altura)
{
    QByteArray ihdr = "IHDR";
    for (const quint32 n : {largura, altura})
        for (int deslocamento : {24, 16, 8, 0})
            ihdr += char((n >> deslocamento) & 0xff);
    ihdr += QByteArray("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, no interlace
    QByteArray png("\x89PNG\r\n\x1a\n\x00\x00\x00\x0d", 12);
    png += ihdr;
    const quint32 crc = Crc32::continuar(0, ihdr.constData(), ihdr.size());
    for (int deslocamento : {24, 16, 8, 0})
        png += char((crc >> deslocamento) & 0xff);
    return png + QByteArray("\x00\x00\x00\x00IDAT\x35\xaf\x06\x1e", 12);
}

// A PDF whose catalogue and page tree hold no page.
const QByteArray kArvoreSemPaginas = "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                                     "2 0 obj << /Type /Pages /Count 0 /Kids [] >> endobj\n"
                                     "trailer\n<< /Root 1 0 R >>\n%%EOF\n";

} // namespace

TEST(SemDocumento, oQueNaoTemDocumentoDizPorQue)
{
    PastaDeDocumentos pasta;
    const QByteArray png = foto("PNG");
    const QByteArray jpg = foto("JPG");
    const bool leWebp = QImageReader::supportedImageFormats().contains("webp");
    const struct
    {
        const char* caso;
        QString caminho;
        QString recusa;
    } casos[] = {
        {"um PDF vazio", pasta.gravar("vazio.pdf", {}), "vazio.pdf: arquivo vazio"},
        {"uma foto vazia", pasta.gravar("vazia.jpg", {}), "vazia.jpg: arquivo vazio"},
        {"bytes ao acaso com nome de PDF", pasta.gravar("documento.pdf", bytesAleatorios(3000)),
         "documento.pdf não é um PDF que se possa abrir"},
        {"um PDF sem página nenhuma", pasta.gravar("sem folhas.pdf", "%PDF-1.4\n%%EOF\n"),
         "sem folhas.pdf: PDF sem nenhuma página"},
        {"a árvore de páginas vazia", pasta.gravar("arvore.pdf", kArvoreSemPaginas),
         "arvore.pdf: PDF sem nenhuma página"},
        {"um PNG cortado ao meio", pasta.gravar("cortado.png", png.left(png.size() / 2)),
         "cortado.png não é uma imagem que se possa abrir"},
        {"um JPEG cortado antes da imagem", pasta.gravar("cortado.jpg", jpg.left(300)),
         "cortado.jpg não é uma imagem que se possa abrir"},
        {"texto com nome de PNG", pasta.gravar("rg.png", "RG de José"), "rg.png não é uma imagem que se possa abrir"},
        {"um arquivo de texto", pasta.gravar("notas.txt", "notas"), "notas.txt: o Zelvar lê PDF, JPG, PNG e WEBP"},
        {"um arquivo que sumiu", pasta.caminho("sumiu.pdf"), "sumiu.pdf não pôde ser aberto"},
        {"uma pasta com nome de PDF",
         [&] {
             QDir().mkpath(pasta.caminho("pasta.pdf"));
             return pasta.caminho("pasta.pdf");
         }(),
         "pasta.pdf não pôde ser aberto"},
        {"um PDF de uma página", pasta.pdf("matricula.pdf", 1), ""},
        {"um PNG", pasta.png("rg.png.png"), ""},
        {"um JPEG", pasta.gravar("cnh.jpg", jpg), ""},
        {"um JPEG com extensão em maiúsculas", pasta.gravar("CNH.JPEG", jpg), ""},
        // Its size refuses it where it would be listed or sent; its bytes
        // are not read here.
        // Too many pixels to decode here: a large scan is judged by its
        // header, not refused as broken.
        {"uma digitalização grande demais para abrir aqui", pasta.gravar("scan.png", cabecalhoDePng(20000, 20000)), ""},
        {"um PNG pequeno só com o cabeçalho", pasta.gravar("so cabecalho.png", cabecalhoDePng(20, 20)),
         "so cabecalho.png não é uma imagem que se possa abrir"},
        {"um arquivo maior que um pedido", pasta.esparso("grande.pdf", kTamanhoMaximoDoArquivo + 1), ""},
        {"um WEBP", pasta.gravar("foto.webp", bytesAleatorios(500)),
         leWebp ? "foto.webp não é uma imagem que se possa abrir" : ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(semDocumento(c.caminho), c.recusa) << c.caso;
}

// Every PDF the rule judges, poppler judges the same: a refused one has no
// page pdfinfo can read; a PDF saved with compressed object streams, whose
// pages no search of its bytes finds, is taken.
TEST(SemDocumento, pdfDePaginasComprimidasEntraEPopplerConcordaEmCadaPdf)
{
    if (!ApoioPdf::temLeitoresDePdf())
        FALTA_FERRAMENTA("poppler-utils e qpdf julgam os PDFs");
    PastaDeDocumentos pasta;
    const QString aberto = pasta.pdf("aberto.pdf", 2);
    const QString comprimido = pasta.caminho("comprimido.pdf");
    ASSERT_EQ(ApoioFormatos::rodar("qpdf", {"--object-streams=generate", aberto, comprimido}).codigo, 0);
    ASSERT_EQ(paginasDoPdf(comprimido), 0); // its pages hide in the object streams
    const struct
    {
        QString caminho;
        bool aceito;
    } casos[] = {
        {aberto, true},
        {comprimido, true},
        {pasta.gravar("documento.pdf", bytesAleatorios(3000)), false},
        {pasta.gravar("sem folhas.pdf", "%PDF-1.4\n%%EOF\n"), false},
        {pasta.gravar("arvore.pdf", kArvoreSemPaginas), false},
    };
    for (const auto& c : casos) {
        const QString nome = QFileInfo(c.caminho).fileName();
        EXPECT_EQ(semDocumento(c.caminho).isEmpty(), c.aceito) << nome.toStdString();
        const QString paginas = ApoioFormatos::campoPdfinfo(ApoioPdf::infoDoPdf(c.caminho), "Pages");
        EXPECT_EQ(paginas.toInt() > 0, c.aceito) << nome.toStdString() << " " << paginas.toStdString();
    }
}

// The documents of the sample folder the demo walks through are all taken.
TEST(SemDocumento, osDocumentosDaAmostraPassam)
{
    const QDir amostras(QStringLiteral(ZELVAR_RAIZ "/platform/samples/documentos"));
    const QStringList nomes = amostras.entryList(QDir::Files);
    ASSERT_FALSE(nomes.isEmpty());
    for (const QString& nome : nomes)
        EXPECT_EQ(semDocumento(amostras.filePath(nome)), QString()) << nome.toStdString();
}

} // namespace ZELVAR_ARQUIVO
} // namespace
