// Whether a file holds a document: what is refused before it is listed,
// priced or sent, and why; what the judge makes of a PDF, and poppler's
// pdfinfo agreeing on every one; the PDFs that hang the PDF library,
// refused at the judge's bound.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "ApoioArquivosDeDocumento.h"
#include "ApoioEsperar.h"
#include "ApoioFerramentas.h"
#include "ApoioImprimirJuiz.h"
#include "ApoioPdf.h"
#include "ApoioRecepcaoEsperada.h"
#include "recebidos/DocumentoNoArquivo.h"
#include "recebidos/JuizDeArquivos.h"
#include "service/IaProtocolo.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// A page tree that claims 40 pages and holds none, in a PDF otherwise
// well formed.
QByteArray arvoreDeQuarentaSemPaginas()
{
    return pdfDeObjetos({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 40 >>"}, "quarenta");
}

// The PDF with a later revision appended (an incremental update, as an
// editor saves): each of novos, its number and body, replaces that object.
QByteArray comRevisao(const QByteArray& pdf, const QList<std::pair<int, QByteArray>>& novos)
{
    const qsizetype inicio = pdf.lastIndexOf("startxref\n") + 10;
    const QByteArray anterior = pdf.mid(inicio, pdf.indexOf('\n', inicio) - inicio);
    QByteArray revisto = pdf;
    QByteArray xref = "xref\n";
    for (const auto& [numero, corpo] : novos) {
        xref += QByteArray::number(numero) + " 1\n" + QByteArray::number(revisto.size()).rightJustified(10, '0')
                + " 00000 n \n";
        revisto += QByteArray::number(numero) + " 0 obj\n" + corpo + "\nendobj\n";
    }
    const QByteArray posicao = QByteArray::number(revisto.size());
    return revisto + xref + "trailer\n<< /Size 5 /Root 1 0 R /Prev " + anterior + " >>\nstartxref\n" + posicao
           + "\n%%EOF\n";
}

// A valid PDF of one page whose second revision rebuilds the page tree:
// the first hangs its page under node 3, a child of node 2; the second
// makes 3 the root and 2 its child. Read whole, its text names a /Kids of
// 2 that leads to 3 and one of 3 that leads to 2; only the last revision
// counts, and its tree holds no loop.
QByteArray arvoreRefeitaNumaRevisao()
{
    const QByteArray primeira =
        pdfDeObjetos({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                      "<< /Type /Pages /Parent 2 0 R /Kids [4 0 R] /Count 1 >>",
                      "<< /Type /Page /Parent 3 0 R /MediaBox [0 0 595 842] >>"},
                     "revisada");
    return comRevisao(primeira, {{1, "<< /Type /Catalog /Pages 3 0 R >>"},
                                 {3, "<< /Type /Pages /Kids [2 0 R] /Count 1 >>"},
                                 {2, "<< /Type /Pages /Parent 3 0 R /Kids [4 0 R] /Count 1 >>"},
                                 {4, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >>"}});
}

// A named pipe at caminho, which no reader may open: reading it blocks
// until someone writes.
QString pipeComNome(const QString& caminho)
{
    EXPECT_EQ(mkfifo(QFile::encodeName(caminho).constData(), 0600), 0);
    return caminho;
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
        {"um arquivo que sumiu", pasta.caminho("sumiu.pdf"),
         "sumiu.pdf não pôde ser aberto: o arquivo não existe mais"},
        // Reading it would block, as a hang does.
        {"um pipe com nome de PDF", pipeComNome(pasta.caminho("x.pdf")),
         "x.pdf não pôde ser aberto: não é um arquivo comum (é uma pasta, um pipe ou um dispositivo)"},
        {"uma pasta com nome de PDF",
         [&] {
             QDir().mkpath(pasta.caminho("pasta.pdf"));
             return pasta.caminho("pasta.pdf");
         }(),
         "pasta.pdf não pôde ser aberto: não é um arquivo comum (é uma pasta, um pipe ou um dispositivo)"},
        {"um PDF de uma página", pasta.pdf("matricula.pdf", 1), ""},
        {"um PNG", pasta.png("rg.png.png"), ""},
        {"um JPEG", pasta.gravar("cnh.jpg", jpg), ""},
        {"um JPEG com extensão em maiúsculas", pasta.gravar("CNH.JPEG", jpg), ""},
        // A phone's motion photo carries its video after the end marker.
        {"um JPEG com dados depois do fim", pasta.gravar("movimento.jpg", jpg + PastaDeDocumentos::bytesAoAcaso(300)),
         ""},
        {"um WEBP", pasta.gravar("foto de verdade.webp", webp), ""},
        // A header that promises pixels the file does not hold is no
        // picture, however many it promises.
        {"um PNG grande só com o cabeçalho", pasta.gravar("scan.png", pngDeCabecalho(20000, 20000, 8, 2, {})),
         "scan.png não é uma imagem que se possa abrir"},
        {"um PNG pequeno só com o cabeçalho", pasta.gravar("so cabecalho.png", pngDeCabecalho(20, 20, 8, 2, {})),
         "so cabecalho.png não é uma imagem que se possa abrir"},
        // Its size refuses it, its bytes unread.
        {"um arquivo maior que um pedido", pasta.esparso("grande.pdf", kTamanhoMaximoDoArquivo + 1),
         "grande.pdf tem mais de 12 MB — reduza a resolução ou separe as páginas"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(semDocumento(c.caminho), c.recusa) << c.caso;
}

// What the judge makes of each PDF, all judged at once, and the pages the
// estimate and the wizard then count: none but in a PDF that opens with a
// page. A page tree that holds itself, however written, hangs the PDF
// library: its judge is ended at the bound, the others answer.
TEST(JuizDePdf, julgaCadaPdfEContaSuasPaginas)
{
    PastaDeDocumentos pasta;
    const QByteArray escrito = pdfEscrito(3, "escrito");
    const struct
    {
        const char* caso;
        QString caminho;
        Veredito veredito;
        int paginas;
    } casos[] = {
        {"escrito por um programa", pasta.gravar("escrito.pdf", escrito), Veredito::Documento, 3},
        {"as páginas em aberto", pasta.pdf("duas.pdf", 2), Veredito::Documento, 2},
        {"protegido só contra edição", pasta.gravar("certidao.pdf", pdfProtegido(3, "certidao", "")),
         Veredito::Documento, 3},
        {"com bytes antes da assinatura", pasta.gravar("prefixo.pdf", "lixo\r\n" + pdfDePaginas(2, "prefixo")),
         Veredito::Documento, 2},
        {"o mesmo com extensão em maiúsculas", pasta.gravar("MAIUSCULAS.PDF", pdfDePaginas(6, "maiusculas")),
         Veredito::Documento, 6},
        {"uma revisão que refaz a árvore de páginas", pasta.gravar("revisada.pdf", arvoreRefeitaNumaRevisao()),
         Veredito::Documento, 1},
        {"com senha para abrir", pasta.gravar("senha.pdf", pdfProtegido(3, "senha", "1234")), Veredito::ComSenha, 0},
        {"sem páginas", pasta.pdf("sem folhas.pdf", 0), Veredito::SemPaginas, 0},
        {"uma árvore de 40 páginas sem nenhuma", pasta.gravar("quarenta.pdf", arvoreDeQuarentaSemPaginas()),
         Veredito::SemPaginas, 0},
        {"cortado pela metade", pasta.gravar("metade.pdf", escrito.left(escrito.size() / 2)), Veredito::Danificado, 0},
        {"só as palavras de uma árvore",
         pasta.gravar("palavras.pdf", "%PDF-1.4\n<< /Type /Pages /Count 40 >>\n%%EOF\n"), Veredito::Danificado, 0},
        // Without a cross-reference table the library rebuilds the file
        // and finds no page in a tree that holds itself; with one, it
        // never returns from it.
        {"árvore de páginas que contém a si mesma",
         pasta.gravar("ciclo.pdf", "%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n"
                                   "2 0 obj\n<< /Type /Pages /Kids [2 0 R] /Count 1 >>\nendobj\n"
                                   "3 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >>\nendobj\n"
                                   "trailer\n<< /Root 1 0 R >>\n%%EOF\n"),
         Veredito::SemPaginas, 0},
        // Found by the fuzzing: the library spins without end on it.
        {"árvore em ciclo que o leitor não larga", QStringLiteral(ZELVAR_DADOS_TESTE "/paginas-em-ciclo.pdf"),
         Veredito::Travou, 0},
        {"árvore de páginas em ciclo por outro nó",
         pasta.gravar("volta.pdf", "%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n"
                                   "2 0 obj\n<< /Type /Pages /Kids [7 0 R] /Count 1 >>\nendobj\n"
                                   "7 0 obj\n<< /Type /Pages /Parent 2 0 R /Kids [2 0 R 3 0 R] /Count 1 >>\nendobj\n"
                                   "3 0 obj\n<< /Type /Page /Parent 7 0 R /MediaBox [0 0 595 842] >>\nendobj\n"
                                   "trailer\n<< /Root 1 0 R >>\n%%EOF\n"),
         Veredito::SemPaginas, 0},
        {"árvore em ciclo com os filhos num objeto à parte", pasta.gravar("a parte.pdf", pdfComKidsAParte("a parte")),
         Veredito::Travou, 0},
        {"árvore em ciclo com o nome escrito com escape", pasta.gravar("escape.pdf", pdfComKidsEscapado("escape")),
         Veredito::Travou, 0},
        {"vazio", pasta.gravar("vazio.pdf", {}), Veredito::Danificado, 0},
        {"que sumiu", pasta.caminho("sumiu.pdf"), Veredito::Danificado, 0},
        {"uma pasta",
         [&] {
             QDir().mkpath(pasta.caminho("pasta.pdf"));
             return pasta.caminho("pasta.pdf");
         }(),
         Veredito::Danificado, 0},
        {"um pipe", pipeComNome(pasta.caminho("pipe.pdf")), Veredito::Danificado, 0},
    };
    QStringList caminhos;
    for (const auto& c : casos)
        caminhos << c.caminho;
    const QList<Julgamento> julgados = julgarArquivos(caminhos);
    ASSERT_EQ(julgados.size(), caminhos.size());
    for (qsizetype i = 0; i < caminhos.size(); ++i) {
        const auto& c = casos[i];
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(julgados.at(i).veredito, c.veredito);
        EXPECT_EQ(julgados.at(i).paginas, c.paginas);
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
        if (s.caminho.endsWith(".pdf") && !s.motivo.contains("travou"))
            pdfs << s.caminho; // those poppler reads whole with a warning: below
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

// The page trees that hold themselves: poppler opens each, warning of the
// loop, and the PDF library hangs on each; the judge is ended at its bound
// and the file refused, named. A valid PDF whose later revision rebuilds
// its tree, which a look at its text took for such a loop, opens as poppler
// and qpdf open it.
TEST(SemDocumento, arvoreEmCicloRecusadaNoLimiteERevisaoValidaAceita)
{
    if (!ApoioPdf::temLeitoresDePdf())
        FALTA_FERRAMENTA("poppler-utils e qpdf julgam os PDFs");
    PastaDeDocumentos pasta;
    const QStringList ciclos = {QStringLiteral(ZELVAR_DADOS_TESTE "/paginas-em-ciclo.pdf"),
                                pasta.gravar("a parte.pdf", pdfComKidsAParte("a parte")),
                                pasta.gravar("escape.pdf", pdfComKidsEscapado("escape"))};
    const QStringList recusas = semDocumentos(ciclos);
    for (qsizetype i = 0; i < ciclos.size(); ++i) {
        const QString nome = QFileInfo(ciclos.at(i)).fileName();
        SCOPED_TRACE(nome.toStdString());
        EXPECT_TRUE(ApoioPdf::infoDoPdf(ciclos.at(i)).contains("Loop in Pages tree"));
        EXPECT_EQ(recusas.at(i), nome + ": não foi possível abrir: o arquivo travou o leitor de documentos");
    }
    const QString revisada = pasta.gravar("revisada.pdf", arvoreRefeitaNumaRevisao());
    EXPECT_EQ(semDocumento(revisada), QString());
    EXPECT_EQ(paginasDoPdf(revisada), 1);
    const QString info = ApoioPdf::infoDoPdf(revisada);
    EXPECT_EQ(ApoioFormatos::campoPdfinfo(info, "Pages"), "1") << info.toStdString();
    EXPECT_FALSE(info.contains("Error")) << info.toStdString();
    EXPECT_EQ(ApoioFormatos::rodar("qpdf", {"--check", revisada}).codigo, 0);
    EXPECT_EQ(ApoioFormatos::rodar("pdftotext", {revisada, "-"}).codigo, 0);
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

// While its files are read and judged the pointer says the host is busy
// but takes input (the demo waits on it), and the answer puts it back.
TEST(SemDocumento, aRecepcaoMostraOcupadoSemPrenderOPonteiro)
{
    PastaDeDocumentos pasta;
    const QString pdf = pasta.gravar("ocupado.pdf", pdfDePaginas(1, "ocupado enquanto julga"));
    bool recebido = false;
    receberArquivos({pdf}, nullptr, [&](const QList<ArquivoRecebido>&) { recebido = true; });
    ASSERT_FALSE(recebido);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
    ASSERT_TRUE(esperarAte([&] { return recebido; }));
    EXPECT_TRUE(esperarAte([] { return QGuiApplication::overrideCursor() == nullptr; }));
}

} // namespace ZELVAR_ARQUIVO
} // namespace
