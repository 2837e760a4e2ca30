// Whether a file holds a document: what is refused before it is listed,
// priced or sent, and why; poppler's pdfinfo agrees on every PDF; an
// image's structure whole to its end.

#include <QDir>
#include <QImage>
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

// A PNG of that size whose chunks are all there, from its header to IEND,
// but whose one data chunk is empty: its pixels never come.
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
    return png + QByteArray("\x00\x00\x00\x00IDAT\x35\xaf\x06\x1e", 12)
           + QByteArray("\x00\x00\x00\x00IEND\xae\x42\x60\x82", 12);
}

// The JPEG with a comment segment right after its start marker that holds
// the bytes of the end marker, FF D9, as an embedded thumbnail does: an end
// before the scan, which proves nothing of the scan's.
QByteArray jpegComFimAntesDaImagem(const QByteArray& jpg)
{
    return jpg.left(2)
           + QByteArray("\xff\xfe\x00\x06"
                        "ab\xff\xd9",
                        8)
           + jpg.mid(2);
}

// "%PDF-1.4", bytes at random and the words of an object stream, which
// prove nothing: 5,000 bytes in all.
QByteArray pdfDeAcasoComObjStm()
{
    const QByteArray acaso = PastaDeDocumentos::bytesAoAcaso(4985);
    return "%PDF-1.4\n" + acaso.left(2500) + "/ObjStm" + acaso.mid(2500);
}

// A PDF whose catalogue, page tree and one page sit in one object stream,
// deflated, its /Length in another object (as a writer that streams its
// output leaves it); n is the count of objects the stream's dictionary
// claims (3 is true).
QByteArray pdfDeCaixaDeObjetos(int n)
{
    const QByteArray objetos[] = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >>"};
    QByteArray cabecalho;
    QByteArray corpo;
    for (int i = 0; i < 3; ++i) {
        cabecalho += QByteArray::number(i + 1) + " " + QByteArray::number(corpo.size()) + " ";
        corpo += objetos[i] + "\n";
    }
    const QByteArray zlib = qCompress(cabecalho + corpo).mid(4); // behind Qt's 4-byte size
    return "%PDF-1.5\n4 0 obj\n<< /Type /ObjStm /N " + QByteArray::number(n) + " /First "
           + QByteArray::number(cabecalho.size()) + " /Filter /FlateDecode /Length 15 0 R >>\nstream\n" + zlib
           + "\nendstream\nendobj\n15 0 obj\n" + QByteArray::number(zlib.size()) + "\nendobj\n%%EOF\n";
}

// A dictionary of an object stream whose data do not inflate.
QByteArray caixaQueNaoDescomprime()
{
    return "%PDF-1.5\n1 0 obj\n<< /Type /ObjStm /N 2 /First 9 /Filter /FlateDecode /Length 400 >>\nstream\n"
           + PastaDeDocumentos::bytesAoAcaso(400) + "\nendstream\nendobj\n%%EOF\n";
}

// A PDF whose catalogue and page tree hold no page.
const QByteArray kArvoreSemPaginas = "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                                     "2 0 obj << /Type /Pages /Count 0 /Kids [] >> endobj\n"
                                     "trailer\n<< /Root 1 0 R >>\n%%EOF\n";

} // namespace

TEST(SemDocumento, oQueNaoTemDocumentoDizPorQue)
{
    PastaDeDocumentos pasta;
    const QByteArray png = PastaDeDocumentos::fotoSalva("PNG");
    const QByteArray jpg = PastaDeDocumentos::fotoSalva("JPG");
    const QByteArray webp = PastaDeDocumentos::fotoSalva("WEBP");
    const QByteArray comComentario = jpegComFimAntesDaImagem(jpg);
    const struct
    {
        const char* caso;
        QString caminho;
        QString recusa;
    } casos[] = {
        {"um PDF vazio", pasta.gravar("vazio.pdf", {}), "vazio.pdf: arquivo vazio"},
        {"uma foto vazia", pasta.gravar("vazia.jpg", {}), "vazia.jpg: arquivo vazio"},
        {"bytes ao acaso com nome de PDF", pasta.gravar("documento.pdf", PastaDeDocumentos::bytesAoAcaso(3000)),
         "documento.pdf não é um PDF que se possa abrir"},
        {"um PDF sem página nenhuma", pasta.gravar("sem folhas.pdf", "%PDF-1.4\n%%EOF\n"),
         "sem folhas.pdf: PDF sem nenhuma página"},
        {"a árvore de páginas vazia", pasta.gravar("arvore.pdf", kArvoreSemPaginas),
         "arvore.pdf: PDF sem nenhuma página"},
        {"um PNG cortado ao meio", pasta.gravar("cortado.png", png.left(png.size() / 2)),
         "cortado.png não é uma imagem que se possa abrir"},
        {"um JPEG cortado antes da imagem", pasta.gravar("cortado.jpg", jpg.left(300)),
         "cortado.jpg não é uma imagem que se possa abrir"},
        // The toolkit decodes it, the missing rows grey, and reports success.
        {"um JPEG cortado no meio da imagem", pasta.gravar("meio baixado.jpg", jpg.left(jpg.size() * 2 / 3)),
         "meio baixado.jpg não é uma imagem que se possa abrir"},
        {"um JPEG sem os dois bytes do fim", pasta.gravar("sem fim.jpg", jpg.chopped(2)),
         "sem fim.jpg não é uma imagem que se possa abrir"},
        // The toolkit decodes it, the missing rows grey: only the end marker
        // after the scan tells it is cut.
        {"um JPEG com um fim antes da imagem, cortado nela",
         pasta.gravar("miniatura.jpg", comComentario.left(comComentario.size() * 2 / 3)),
         "miniatura.jpg não é uma imagem que se possa abrir"},
        {"um JPEG com um fim antes da imagem, inteiro", pasta.gravar("miniatura inteira.jpg", comComentario), ""},
        {"um PNG sem o pedaço final", pasta.gravar("sem iend.png", png.chopped(12)),
         "sem iend.png não é uma imagem que se possa abrir"},
        // The toolkit decodes both, its pixels all there.
        {"um PNG sem o último byte do pedaço final", pasta.gravar("iend sem um byte.png", png.chopped(1)),
         "iend sem um byte.png não é uma imagem que se possa abrir"},
        {"um PNG sem a soma do pedaço final", pasta.gravar("iend sem soma.png", png.chopped(4)),
         "iend sem soma.png não é uma imagem que se possa abrir"},
        {"um WEBP cortado", pasta.gravar("cortado.webp", webp.left(webp.size() - 10)),
         "cortado.webp não é uma imagem que se possa abrir"},
        {"bytes ao acaso com nome de WEBP", pasta.gravar("foto.webp", PastaDeDocumentos::bytesAoAcaso(4000)),
         "foto.webp não é uma imagem que se possa abrir"},
        {"bytes ao acaso de PDF com as palavras de uma caixa de objetos",
         pasta.gravar("objstm.pdf", pdfDeAcasoComObjStm()), "objstm.pdf: PDF sem nenhuma página"},
        {"uma caixa de objetos que não se descomprime", pasta.gravar("caixa.pdf", caixaQueNaoDescomprime()),
         "caixa.pdf: PDF sem nenhuma página"},
        {"uma caixa de objetos que não tem os objetos que diz", pasta.gravar("caixa de 4.pdf", pdfDeCaixaDeObjetos(4)),
         "caixa de 4.pdf: PDF sem nenhuma página"},
        {"as páginas numa caixa de objetos", pasta.gravar("caixa de 3.pdf", pdfDeCaixaDeObjetos(3)), ""},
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
        // A phone's motion photo carries its video after the end marker.
        {"um JPEG com dados depois do fim", pasta.gravar("movimento.jpg", jpg + PastaDeDocumentos::bytesAoAcaso(300)),
         ""},
        {"um WEBP", pasta.gravar("foto de verdade.webp", webp), ""},
        // Too many pixels to decode here: a large scan is judged by its
        // header, not refused as broken.
        {"uma digitalização grande demais para abrir aqui", pasta.gravar("scan.png", cabecalhoDePng(20000, 20000)), ""},
        {"um PNG pequeno só com o cabeçalho", pasta.gravar("so cabecalho.png", cabecalhoDePng(20, 20)),
         "so cabecalho.png não é uma imagem que se possa abrir"},
        // Its size refuses it where it would be listed or sent; its bytes
        // are not read here.
        {"um arquivo maior que um pedido", pasta.esparso("grande.pdf", kTamanhoMaximoDoArquivo + 1), ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(semDocumento(c.caminho), c.recusa) << c.caso;
}

// Every PDF the rule judges, poppler judges the same: a refused one has no
// page pdfinfo can read; a PDF saved with compressed object streams, whose
// pages no search of its bytes finds, is taken, encrypted too; and so is one
// whose signature follows a few bytes.
TEST(SemDocumento, pdfDePaginasComprimidasEntraEPopplerConcordaEmCadaPdf)
{
    if (!ApoioPdf::temLeitoresDePdf())
        FALTA_FERRAMENTA("poppler-utils e qpdf julgam os PDFs");
    PastaDeDocumentos pasta;
    const QString aberto = pasta.pdf("aberto.pdf", 2);
    const QString comprimido = pasta.caminho("comprimido.pdf");
    ASSERT_EQ(ApoioFormatos::rodar("qpdf", {"--object-streams=generate", aberto, comprimido}).codigo, 0);
    ASSERT_EQ(paginasDoPdf(comprimido), 0); // its pages hide in the object streams
    const QString cifrado = pasta.caminho("cifrado.pdf");
    ASSERT_EQ(ApoioFormatos::rodar("qpdf",
                                   {"--object-streams=generate", "--encrypt", "", "dono", "256", "--", aberto, cifrado})
                  .codigo,
              0);
    ASSERT_EQ(paginasDoPdf(cifrado), 0);
    const struct
    {
        QString caminho;
        bool aceito;
    } casos[] = {
        {aberto, true},
        {comprimido, true},
        {cifrado, true},
        {pasta.gravar("com prefixo.pdf", "\xef\xbb\xbf\r\n" + pdfDePaginas(1, "com prefixo")), true},
        {pasta.gravar("objstm.pdf", pdfDeAcasoComObjStm()), false},
        {pasta.gravar("caixa.pdf", caixaQueNaoDescomprime()), false},
        {pasta.gravar("documento.pdf", PastaDeDocumentos::bytesAoAcaso(3000)), false},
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

// Cut by a byte or by many, each format is told by its structure; what
// follows a JPEG's end is not judged.
TEST(EstruturaDaImagem, cadaFormatoAteOFimQueAnuncia)
{
    const QByteArray png = PastaDeDocumentos::fotoSalva("PNG");
    const QByteArray jpg = PastaDeDocumentos::fotoSalva("JPG");
    const QByteArray webp = PastaDeDocumentos::fotoSalva("WEBP");
    const QByteArray miniatura = jpegComFimAntesDaImagem(jpg);
    const struct
    {
        const char* caso;
        QByteArray bytes;
        EstruturaDaImagem estrutura;
    } casos[] = {
        {"JPEG inteiro", jpg, EstruturaDaImagem::Inteira},
        {"JPEG com dados depois do fim", jpg + "video", EstruturaDaImagem::Inteira},
        {"JPEG sem o marcador do fim", jpg.chopped(2), EstruturaDaImagem::Cortada},
        {"JPEG com um fim antes da imagem", miniatura, EstruturaDaImagem::Inteira},
        {"JPEG com um fim antes da imagem, cortado nela", miniatura.left(miniatura.size() * 2 / 3),
         EstruturaDaImagem::Cortada},
        {"PNG inteiro", png, EstruturaDaImagem::Inteira},
        {"PNG sem um byte da soma do IEND", png.chopped(1), EstruturaDaImagem::Cortada},
        {"PNG sem a soma do IEND", png.chopped(4), EstruturaDaImagem::Cortada},
        {"PNG sem o IEND", png.chopped(12), EstruturaDaImagem::Cortada},
        {"WEBP inteiro", webp, EstruturaDaImagem::Inteira},
        {"WEBP com um byte a menos", webp.chopped(1), EstruturaDaImagem::Cortada},
        {"WEBP com oito bytes a menos", webp.chopped(8), EstruturaDaImagem::Cortada},
        {"WEBP com dez bytes a menos", webp.chopped(10), EstruturaDaImagem::Cortada},
        {"um PDF", pdfDePaginas(1, "pdf"), EstruturaDaImagem::Desconhecida},
    };
    for (const auto& c : casos)
        EXPECT_EQ(estruturaDaImagem(c.bytes), c.estrutura) << c.caso;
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
