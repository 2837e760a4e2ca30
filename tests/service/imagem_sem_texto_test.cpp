// A picture with nothing to read that is far from one flat colour is
// refused at its reception as every picture with nothing to read is, by
// name and before anything is paid; a faded page beside it is received.

#include <QString>
#include <gtest/gtest.h>

#include "ApoioArquivosDeDocumento.h"
#include "ApoioPaginasGeradas.h"
#include "ApoioRecepcaoEsperada.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

TEST(ImagemSemTexto, recusadaComAMensagemDeQuemNadaTemParaLer)
{
    PastaDeDocumentos pasta;
    const QString umaCor = QStringLiteral("%1: imagem de uma cor só, sem nada para ler");
    // Small, so that a judge of a sanitised build answers within the tests' bound.
    const QSize folha(800, 600);
    const struct
    {
        const char* nome;
        QByteArray bytes;
        QString recusa;
    } casos[] = {
        {"moldura.png", bytesDaImagem(paginaComMoldura(folha), "PNG"), umaCor},
        {"folha sombreada.jpg", bytesDaImagem(folhaSombreada(folha), "JPG", 85), umaCor},
        {"ruido.png", bytesDaImagem(ruidoCinza(128, folha), "PNG"), umaCor},
        {"janela vazia.png", bytesDaImagem(janelaVazia(), "PNG"), umaCor},
        {"desbotada.jpg",
         bytesDaImagem(paginaComTexto(folha, QColor(245, 236, 212), QColor(196, 184, 160), 30), "JPG", 85), QString()},
    };
    for (const auto& c : casos) {
        const QString nome = QString::fromUtf8(c.nome);
        EXPECT_EQ(semDocumento(pasta.gravar(nome, c.bytes)), c.recusa.isEmpty() ? QString() : c.recusa.arg(nome))
            << c.nome;
    }
}

} // namespace ZELVAR_ARQUIVO
} // namespace
