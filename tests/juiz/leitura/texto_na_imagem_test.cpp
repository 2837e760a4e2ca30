// Whether a picture holds anything to read, as the judge decides it: a
// legible page is read whatever its ink and its format, a picture with
// nothing to read is refused though it is far from one flat colour.

#include <QString>
#include <gtest/gtest.h>

#include "ApoioArquivosDeDocumento.h"
#include "ApoioImprimirJuiz.h"
#include "ApoioPaginasGeradas.h"
#include "juiz/Julgamento.h"
#include "juiz/leitura/LeituraNoJuiz.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

// A faded deed photographed (pale ink on cream, large print) is read as a
// JPEG as it is as a PNG of the same pixels, and so are a screenshot's
// small text, a page on grainy paper and light letters on a dark card; a white page with a one-pixel frame, a
// blank sheet with its shading, grey noise and an empty window's
// screenshot hold no region of text and are refused, in either format.
TEST(TextoNaImagem, soAImagemSemRegiaoDeTextoELisa)
{
    PastaDeDocumentos pasta;
    const QSize a4A150Dpi(1240, 1754);
    QImage granulada = paginaComTexto({1600, 1200}, QColor(200, 200, 200), QColor(40, 40, 40), 40);
    const QImage grao = ruidoCinza(40);
    for (int y = 0; y < granulada.height(); ++y)
        for (int x = 0; x < granulada.width(); ++x) {
            const int n = qGray(granulada.pixel(x, y)) + qGray(grao.pixel(x, y)) - 128;
            granulada.setPixel(x, y, qRgb(qBound(0, n, 255), qBound(0, n, 255), qBound(0, n, 255)));
        }
    const struct
    {
        const char* nome;
        QByteArray bytes;
        Veredito veredito;
    } casos[] = {
        {"desbotada.jpg", bytesDaImagem(paginaDesbotada(), "JPG", 85), Veredito::Documento},
        {"desbotada.png", bytesDaImagem(paginaDesbotada(), "PNG"), Veredito::Documento},
        {"tela com texto.png", bytesDaImagem(telaComTexto(), "PNG"), Veredito::Documento},
        {"tela com texto.jpg", bytesDaImagem(telaComTexto(), "JPG", 80), Veredito::Documento},
        {"papel granulado.jpg", bytesDaImagem(granulada, "JPG", 85), Veredito::Documento},
        {"letras claras num cartao escuro.png",
         bytesDaImagem(paginaComTexto({1200, 800}, QColor(20, 40, 90), QColor(235, 235, 235), 30), "PNG"),
         Veredito::Documento},
        {"moldura de um pixel.png", bytesDaImagem(paginaComMoldura(a4A150Dpi), "PNG"), Veredito::Lisa},
        {"moldura de um pixel.jpg", bytesDaImagem(paginaComMoldura(a4A150Dpi), "JPG", 85), Veredito::Lisa},
        {"folha sombreada.jpg", bytesDaImagem(folhaSombreada(), "JPG", 85), Veredito::Lisa},
        {"ruido cinza.png", bytesDaImagem(ruidoCinza(128), "PNG"), Veredito::Lisa},
        {"ruido cinza medio.jpg", bytesDaImagem(ruidoCinza(40), "JPG", 85), Veredito::Lisa},
        {"janela vazia.png", bytesDaImagem(janelaVazia(), "PNG"), Veredito::Lisa},
        {"janela vazia.jpg", bytesDaImagem(janelaVazia(), "JPG", 85), Veredito::Lisa},
    };
    for (const auto& c : casos) {
        const QString caminho = pasta.gravar(QString::fromUtf8(c.nome), c.bytes);
        EXPECT_EQ(julgarConteudo(caminho).veredito, c.veredito) << c.nome << ", " << c.bytes.size() << " bytes";
    }
}

} // namespace ZELVAR_ARQUIVO
} // namespace
