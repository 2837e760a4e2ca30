#include <QFile>
#include <QTemporaryDir>
#include <climits>
#include <gtest/gtest.h>

#include "ApoioArquivosTeste.h"
#include "ApoioEsperar.h"
#include "service/IaProtocolo.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

// A PDF of the given objects, as text in the open (no streams).
QByteArray pdf(const QByteArray& objetos)
{
    return "%PDF-1.4\n" + objetos + "\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n";
}

QByteArray pdfDePaginas(int n)
{
    QByteArray objetos = "1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n2 0 obj << /Type /Pages /Count "
                         + QByteArray::number(n) + " /Kids [] >> endobj\n";
    for (int i = 0; i < n; ++i)
        objetos += QByteArray::number(i + 3) + " 0 obj << /Type /Page /Parent 2 0 R >> endobj\n";
    return pdf(objetos);
}

// Bytes of filler in which no keyword can be found.
QByteArray enchimento(qint64 n)
{
    return QByteArray(n, 'x');
}

class Estimativa : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(pasta.isValid()); }

    QString arquivo(const QString& nome, const QByteArray& bytes)
    {
        const QString caminho = pasta.filePath(nome);
        escreverBytes(caminho, bytes);
        return caminho;
    }

    QTemporaryDir pasta;
};

TEST_F(Estimativa, paginasPelaArvoreOuPelosObjetosDePagina)
{
    const struct
    {
        const char* nome;
        QByteArray conteudo;
        int paginas;
    } casos[] = {
        {"tres.pdf", pdfDePaginas(3), 3},
        {"contagem-antes.pdf", pdf("2 0 obj << /Count 3 /Kids [4 0 R] /Type /Pages >> endobj"), 3},
        {"sem-espacos.pdf", pdf("<</Type/Pages/Count 8>>"), 8},
        {"aninhada.pdf", pdf("<< /Type /Pages /Count 12 /Kids [3 0 R] >>\n<< /Type /Pages /Parent 2 0 R /Count 5 >>"),
         12},
        {"filha-primeiro.pdf", pdf("<< /Type /Pages /Count 5 >>\n<< /Type /Pages /Count 12 >>"), 12},
        {"so-paginas.pdf",
         pdf("<< /Type /Page >>\n<< /Type/Page >>\n<< /Type /Page /Rotate 90 >>\n<< /Type  /Page\n>>"), 4},
        {"marcador-pages.pdf", pdf("<< /Type /Pages >>\n<< /Type /Page >>\n<< /Type /Page >>"), 2},
        {"outras-palavras.pdf", pdf("<< /Type /PageLabel >>\n<< /Type /Page_x >>\n<< /Type /Page >>"), 1},
        {"contagem-zero.pdf", pdf("<< /Type /Pages /Count 0 >>\n<< /Type /Page >>\n<< /Type /Page >>"), 2},
        {"contagem-enorme.pdf", pdf("<< /Type /Pages /Count 99999999999 >>\n<< /Type /Page >>"), 1},
        // /Count belongs to another dictionary: ">" stands between.
        {"outro-dicionario.pdf", pdf("<< /Type /Pages >> << /Count 7 >>\n<< /Type /Page >>"), 1},
        {"vazio.pdf", QByteArray(), 0},
        {"texto.pdf", "não é um PDF", 0},
        {"MAIUSCULAS.PDF", pdfDePaginas(6), 6},
        {"foto.jpg", pdfDePaginas(6), 1},
        {"sem-sufixo", pdfDePaginas(6), 1},
    };
    for (const auto& c : casos)
        EXPECT_EQ(paginasDoPdf(arquivo(c.nome, c.conteudo)), c.paginas) << c.nome;

    EXPECT_EQ(paginasDoPdf(pasta.filePath("sumiu.pdf")), 0);
    EXPECT_EQ(paginasDoPdf(pasta.filePath("sumiu.jpg")), 1);
}

TEST_F(Estimativa, pdfMaiorQueUmPedidoSoNasPontas)
{
    const qint64 mib = 1024 * 1024;
    const QByteArray arvore = "<< /Type /Pages /Count 37 >>";
    const struct
    {
        const char* nome;
        QByteArray conteudo;
        int paginas;
    } casos[] = {
        // 40 MB whose page tree was saved last: in the final 4 MiB.
        {"fim.pdf", "%PDF-1.4\n" + enchimento(40 * mib) + arvore + "\n%%EOF\n", 37},
        {"inicio.pdf", "%PDF-1.4\n" + arvore + enchimento(40 * mib) + "\n%%EOF\n", 37},
        // The middle of a large file is not searched.
        {"meio.pdf", "%PDF-1.4\n" + enchimento(20 * mib) + arvore + enchimento(20 * mib), 0},
        // A file a request can carry is read whole.
        {"limite.pdf", enchimento(6 * mib) + arvore + enchimento(kTamanhoMaximoDoArquivo - 6 * mib - arvore.size()),
         37},
        {"um-byte-a-mais.pdf",
         enchimento(6 * mib) + arvore + enchimento(kTamanhoMaximoDoArquivo - 6 * mib - arvore.size() + 1), 0},
        // Pages written in the open, one in each end.
        {"paginas.pdf", "<< /Type /Page >>" + enchimento(20 * mib) + "<< /Type /Page >>", 2},
    };
    for (const auto& c : casos) {
        const QString caminho = arquivo(c.nome, c.conteudo);
        EXPECT_EQ(paginasDoPdf(caminho), c.paginas) << c.nome;
        QFile::remove(caminho);
    }
}

TEST_F(Estimativa, tokensDeUmaLeitura)
{
    const QString tres = arquivo("tres.pdf", pdfDePaginas(3));
    const QString foto = arquivo("rg.jpg", "jpeg");
    const QString png = arquivo("cnh.PNG", "png");
    const struct
    {
        const char* caso;
        QString tipo;
        QStringList arquivos;
        int tokens;
    } casos[] = {
        {"nada, matrícula", "matricula", {}, 9},
        {"nada, sem tipo", "", {}, 9},
        {"nada, identidade", "identidade", {}, 9},
        {"nada, matrícula final", "matricula_final", {}, 9},
        {"nada, casamento", "casamento", {}, 18},
        {"nada, automático", "auto", {}, 18},
        {"nada, comprovante", "comprovante", {}, 18},
        {"caixa conta", "Matricula", {}, 18},
        {"PDF de 3 páginas", "matricula", {tres}, 23},
        {"uma foto", "identidade", {foto}, 11},
        {"duas imagens", "identidade", {foto, png}, 12},
        {"PDF e foto no casamento", "casamento", {tres, foto}, 33},
        {"cinco PDFs: só quatro contam", "matricula", {tres, tres, tres, tres, tres}, 64},
    };
    for (const auto& c : casos)
        EXPECT_EQ(estimarQuarvelTokens(c.tipo, c.arquivos), c.tokens) << c.caso;
}

TEST_F(Estimativa, pdfSemPaginasContaPeloTamanho)
{
    const struct
    {
        qint64 bytes;
        int tokens; // 2500 + the file + 6000, in thousandths, rounded up
    } casos[] = {
        {0, 14},      // 4600
        {299999, 14}, // 4600
        {300000, 18}, // 2 x 4600
        {449999, 18}, // 2 x 4600
        {450000, 23}, // 3 x 4600
    };
    for (const auto& c : casos) {
        const QString caminho = arquivo(QString("sem-paginas-%1.pdf").arg(c.bytes), enchimento(c.bytes));
        EXPECT_EQ(paginasDoPdf(caminho), 0);
        EXPECT_EQ(estimarQuarvelTokens("matricula", {caminho}), c.tokens) << c.bytes;
    }
    EXPECT_EQ(estimarQuarvelTokens("matricula", {pasta.filePath("sumiu.pdf")}), 14);
}

TEST_F(Estimativa, contagensEnormesNaoTransbordam)
{
    const QString enorme = arquivo("enorme.pdf", pdf("<< /Type /Pages /Count 2000000000 >>"));
    EXPECT_EQ(paginasDoPdf(enorme), 2000000000);
    EXPECT_EQ(estimarQuarvelTokens("matricula", {enorme, enorme, enorme, enorme}), INT_MAX);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
