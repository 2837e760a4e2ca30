// Whether a file holds a document: what is refused before it is listed,
// priced or sent, and why; what the PDF reader makes of a PDF, and poppler's
// pdfinfo agreeing on every one; an image's structure whole to its end.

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

// A page tree that claims 40 pages and holds none, in a PDF otherwise
// well formed.
QByteArray arvoreDeQuarentaSemPaginas()
{
    return pdfDeObjetos({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 40 >>"}, "quarenta");
}

} // namespace

// Every file of the doors' list is refused as it says; and the rest of the
// cases: what each format holds whole, and where a file is not read at all.
TEST(SemDocumento, oQueNaoTemDocumentoDizPorQue)
{
    PastaDeDocumentos pasta;
    for (const PastaDeDocumentos::SemDocumento& s : pasta.semDocumento())
        EXPECT_EQ(semDocumento(s.caminho), s.motivo);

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
        {"uma foto vazia", pasta.gravar("vazia.jpg", {}), "vazia.jpg: arquivo vazio"},
        {"um PDF escrito por um programa", pasta.gravar("escrito.pdf", pdfEscrito(3, "escrito")), ""},
        {"um PDF protegido só contra edição e impressão", pasta.gravar("certidao.pdf", pdfProtegido(1, "certidao", "")),
         ""},
        {"um PDF com bytes antes da assinatura",
         pasta.gravar("com prefixo.pdf", "\xef\xbb\xbf\r\n" + pdfDePaginas(1, "com prefixo")), ""},
        {"a árvore de páginas que diz 40 e não tem nenhuma", pasta.gravar("arvore.pdf", arvoreDeQuarentaSemPaginas()),
         "arvore.pdf: PDF sem nenhuma página"},
        {"um PNG cortado ao meio", pasta.gravar("cortado.png", png.left(png.size() / 2)),
         "cortado.png não é uma imagem que se possa abrir"},
        {"um JPEG cortado antes da imagem", pasta.gravar("cortado.jpg", jpg.left(300)),
         "cortado.jpg não é uma imagem que se possa abrir"},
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

// What the one PDF reader makes of each PDF, and the pages the estimate and
// the wizard then count: none but in a PDF that opens with a page.
TEST(LeitorDePdf, abreOQueUmLeitorDePdfAbreEContaSuasPaginas)
{
    PastaDeDocumentos pasta;
    const QByteArray escrito = pdfEscrito(3, "escrito");
    const struct
    {
        const char* caso;
        QString caminho;
        AberturaDoPdf abertura;
        int paginas;
    } casos[] = {
        {"escrito por um programa", pasta.gravar("escrito.pdf", escrito), AberturaDoPdf::Aberto, 3},
        {"as páginas em aberto", pasta.pdf("duas.pdf", 2), AberturaDoPdf::Aberto, 2},
        {"protegido só contra edição", pasta.gravar("certidao.pdf", pdfProtegido(3, "certidao", "")),
         AberturaDoPdf::Aberto, 3},
        {"com bytes antes da assinatura", pasta.gravar("prefixo.pdf", "lixo\r\n" + pdfDePaginas(2, "prefixo")),
         AberturaDoPdf::Aberto, 2},
        {"o mesmo com extensão em maiúsculas", pasta.gravar("MAIUSCULAS.PDF", pdfDePaginas(6, "maiusculas")),
         AberturaDoPdf::Aberto, 6},
        {"com senha para abrir", pasta.gravar("senha.pdf", pdfProtegido(3, "senha", "1234")), AberturaDoPdf::ComSenha,
         0},
        {"sem páginas", pasta.pdf("sem folhas.pdf", 0), AberturaDoPdf::SemPaginas, 0},
        {"uma árvore de 40 páginas sem nenhuma", pasta.gravar("quarenta.pdf", arvoreDeQuarentaSemPaginas()),
         AberturaDoPdf::SemPaginas, 0},
        {"cortado pela metade", pasta.gravar("metade.pdf", escrito.left(escrito.size() / 2)), AberturaDoPdf::Danificado,
         0},
        {"só as palavras de uma árvore",
         pasta.gravar("palavras.pdf", "%PDF-1.4\n<< /Type /Pages /Count 40 >>\n%%EOF\n"), AberturaDoPdf::Danificado, 0},
        // The library never returns from a page tree that holds itself.
        {"árvore de páginas que contém a si mesma",
         pasta.gravar("ciclo.pdf", "%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n"
                                   "2 0 obj\n<< /Type /Pages /Kids [2 0 R] /Count 1 >>\nendobj\n"
                                   "3 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >>\nendobj\n"
                                   "trailer\n<< /Root 1 0 R >>\n%%EOF\n"),
         AberturaDoPdf::Danificado, 0},
        // Found by the fuzzing: the library spins without end on it.
        {"árvore em ciclo que o leitor não larga", QStringLiteral(ZELVAR_DADOS_TESTE "/paginas-em-ciclo.pdf"),
         AberturaDoPdf::Danificado, 0},
        {"árvore de páginas em ciclo por outro nó",
         pasta.gravar("volta.pdf", "%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n"
                                   "2 0 obj\n<< /Type /Pages /Kids [7 0 R] /Count 1 >>\nendobj\n"
                                   "7 0 obj\n<< /Type /Pages /Parent 2 0 R /Kids [2 0 R 3 0 R] /Count 1 >>\nendobj\n"
                                   "3 0 obj\n<< /Type /Page /Parent 7 0 R /MediaBox [0 0 595 842] >>\nendobj\n"
                                   "trailer\n<< /Root 1 0 R >>\n%%EOF\n"),
         AberturaDoPdf::Danificado, 0},
        {"vazio", pasta.gravar("vazio.pdf", {}), AberturaDoPdf::Danificado, 0},
        {"que sumiu", pasta.caminho("sumiu.pdf"), AberturaDoPdf::Danificado, 0},
        {"uma pasta",
         [&] {
             QDir().mkpath(pasta.caminho("pasta.pdf"));
             return pasta.caminho("pasta.pdf");
         }(),
         AberturaDoPdf::Danificado, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const PdfAberto aberto = abrirPdf(c.caminho);
        EXPECT_EQ(aberto.abertura, c.abertura);
        EXPECT_EQ(aberto.paginas, c.paginas);
        EXPECT_EQ(paginasDoPdf(c.caminho), c.paginas);
    }
    // Whatever its bytes, a file not named as a PDF is one image.
    EXPECT_EQ(paginasDoPdf(pasta.gravar("foto.jpg", escrito)), 1);
    EXPECT_EQ(paginasDoPdf(pasta.caminho("sumiu.jpg")), 1);
}

// Every PDF the rule judges, poppler judges the same: an accepted one has
// the pages pdfinfo reads, a refused one none it can read. Among them the
// PDFs qpdf writes: with compressed object streams, and encrypted with
// AES-256, only against editing (read) or with a password to open it.
TEST(SemDocumento, pdfDePaginasComprimidasEntraEPopplerConcordaEmCadaPdf)
{
    if (!ApoioPdf::temLeitoresDePdf())
        FALTA_FERRAMENTA("poppler-utils e qpdf julgam os PDFs");
    PastaDeDocumentos pasta;
    const QString aberto = pasta.gravar("aberto.pdf", pdfEscrito(3, "aberto"));
    const QString comprimido = pasta.caminho("comprimido.pdf");
    ASSERT_EQ(ApoioFormatos::rodar("qpdf", {"--object-streams=generate", aberto, comprimido}).codigo, 0);
    const QString soDono = pasta.caminho("so dono.pdf");
    ASSERT_EQ(ApoioFormatos::rodar("qpdf",
                                   {"--object-streams=generate", "--encrypt", "", "dono", "256", "--", aberto, soDono})
                  .codigo,
              0);
    const QString comSenha = pasta.caminho("com senha de abrir.pdf");
    ASSERT_EQ(ApoioFormatos::rodar("qpdf", {"--encrypt", "usuario", "dono", "256", "--", aberto, comSenha}).codigo, 0);
    QStringList pdfs = {aberto,
                        comprimido,
                        soDono,
                        comSenha,
                        pasta.gravar("certidao.pdf", pdfProtegido(2, "certidao", "")),
                        pasta.gravar("com prefixo.pdf", "\xef\xbb\xbf\r\n" + pdfDePaginas(1, "com prefixo")),
                        pasta.gravar("arvore.pdf", arvoreDeQuarentaSemPaginas())};
    for (const PastaDeDocumentos::SemDocumento& s : pasta.semDocumento())
        if (s.caminho.endsWith(".pdf"))
            pdfs << s.caminho;
    for (const QString& pdf : pdfs) {
        SCOPED_TRACE(QFileInfo(pdf).fileName().toStdString());
        const bool aceito = semDocumento(pdf).isEmpty();
        const QString info = ApoioPdf::infoDoPdf(pdf);
        EXPECT_EQ(ApoioFormatos::campoPdfinfo(info, "Pages").toInt(), aceito ? paginasDoPdf(pdf) : 0)
            << info.toStdString();
    }
    EXPECT_EQ(paginasDoPdf(comprimido), 3);
    EXPECT_EQ(paginasDoPdf(soDono), 3);
    EXPECT_EQ(semDocumento(comSenha),
              QStringLiteral("com senha de abrir.pdf: protegido por senha: abra-o e salve uma cópia sem senha"));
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

// The documents of the sample folder the demo walks through, and the deed
// and the return note the other doors take, are all taken, each counted as
// one page, as before: every PDF of them has one.
TEST(SemDocumento, osDocumentosDaAmostraPassam)
{
    const QDir amostras(QStringLiteral(ZELVAR_RAIZ "/platform/samples"));
    QStringList caminhos;
    for (const QString& nome : amostras.entryList({"*.pdf"}, QDir::Files))
        caminhos << amostras.filePath(nome);
    const QDir documentos(amostras.filePath("documentos"));
    for (const QString& nome : documentos.entryList(QDir::Files))
        caminhos << documentos.filePath(nome);
    ASSERT_EQ(caminhos.size(), 14);
    for (const QString& caminho : caminhos) {
        SCOPED_TRACE(QFileInfo(caminho).fileName().toStdString());
        EXPECT_EQ(semDocumento(caminho), QString());
        EXPECT_EQ(paginasDoPdf(caminho), 1);
    }
}

} // namespace ZELVAR_ARQUIVO
} // namespace
