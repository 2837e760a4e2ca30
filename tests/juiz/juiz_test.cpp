// The judge's own reading, free of any PDF: an image's structure whole to
// its end; and the line it answers in, which the host reads back.

#include <gtest/gtest.h>

#include "ApoioArquivosDeDocumento.h"
#include "ApoioImprimirJuiz.h"
#include "juiz/Julgamento.h"
#include "juiz/LeituraNoJuiz.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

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

// Each verdict the judge writes is read back as it was; any other line,
// a host's own verdict among them, is no answer.
TEST(Julgamento, aLinhaDoJuizVoltaComoFoiEOutraNaoEResposta)
{
    for (const Julgamento& j :
         {Julgamento{Veredito::Documento, 1}, Julgamento{Veredito::Documento, 37}, Julgamento{Veredito::Danificado, 0},
          Julgamento{Veredito::ComSenha, 0}, Julgamento{Veredito::SemPaginas, 0}, Julgamento{Veredito::NaoImagem, 0}}) {
        const QByteArray linha = linhaDoJulgamento(j);
        SCOPED_TRACE(linha.toStdString());
        ASSERT_TRUE(linha.endsWith('\n'));
        const std::optional<Julgamento> lido = julgamentoDaLinha(linha.chopped(1));
        ASSERT_TRUE(lido.has_value());
        EXPECT_EQ(lido->veredito, j.veredito);
        EXPECT_EQ(lido->paginas, j.paginas);
    }
    for (const char* linha : {"", "documento", "documento 0", "documento -1", "senha 2", "documento 1 2",
                              "documento  1", "travou 0", "caiu 0", "Documento 1", "documento um"})
        EXPECT_FALSE(julgamentoDaLinha(linha).has_value()) << linha;
}

} // namespace ZELVAR_ARQUIVO
} // namespace
