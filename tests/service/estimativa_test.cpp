#include <QFile>
#include <QTemporaryDir>
#include <climits>
#include <gtest/gtest.h>

#include "ApoioArquivosDeDocumento.h"
#include "ApoioArquivosTeste.h"
#include "ApoioEsperar.h"
#include "ApoioRecepcaoEsperada.h"
#include "recebidos/Impressao.h"
#include "service/IaProtocolo.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

// Bytes of filler, which no PDF reader opens.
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

// A PDF larger than a request carries is refused by its size and never
// read, its pages not counted however its page tree lies; its estimate
// comes from its size.
TEST_F(Estimativa, pdfMaiorQueUmPedidoNaoELido)
{
    // Pages, then a stream of filler that no page uses: the cross-reference
    // table comes after it, past the request's size.
    QList<QByteArray> objetos = objetosDePaginas(37);
    const QByteArray dados = enchimento(kTamanhoMaximoDoArquivo);
    objetos.append("<< /Length " + QByteArray::number(dados.size()) + " >>\nstream\n" + dados + "\nendstream");
    const QString caminho = arquivo("grande.pdf", pdfDeObjetos(objetos, "grande"));
    const qint64 lidos = bytesLidosPelasImpressoes();
    EXPECT_EQ(paginasDoPdf(caminho), 0);
    EXPECT_EQ(bytesLidosPelasImpressoes(), lidos);
}

TEST_F(Estimativa, tokensDeUmaLeitura)
{
    const QString tres = arquivo("tres.pdf", pdfDePaginas(3, "tres"));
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
    const QString enorme = arquivo("enorme.pdf", pdfDePaginas(1, "enorme"));
    EXPECT_EQ(
        estimarQuarvelTokens("matricula", {enorme, enorme, enorme, enorme}, [](const QString&) { return 2000000000; }),
        INT_MAX);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
