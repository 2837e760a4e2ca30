// The judge's own reading: an image's structure whole to its end, a photo
// judged by its pixels within the judge's bounds, and the bounds the judge
// program sets on its own process.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "ApoioArquivosDeDocumento.h"
#include "ApoioFotosSemPixels.h"
#include "ApoioImprimirJuiz.h"
#include "juiz/Julgamento.h"
#include "juiz/leitura/LeituraNoJuiz.h"

namespace Zelvar {

inline void PrintTo(EstruturaDaImagem e, std::ostream* os)
{
    switch (e) {
    case EstruturaDaImagem::Inteira:
        *os << "Inteira";
        return;
    case EstruturaDaImagem::Cortada:
        *os << "Cortada";
        return;
    case EstruturaDaImagem::Desconhecida:
        *os << "Desconhecida";
        return;
    }
    *os << "EstruturaDaImagem(" << int(e) << ")";
}

} // namespace Zelvar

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

// A photo whose header promises pixels its bytes do not hold, or hold only
// as a bomb, is no photo, whole as its structure is; the same generators'
// whole pictures, the sample photos and a 50-megapixel phone photo are
// read. A PNG's pixels past the toolkit's allocation limit are refused
// undecoded; a JPEG's are decoded at an eighth of their side.
TEST(FotoPelosPixels, soAImagemQueSeDecodificaInteiraEDocumento)
{
    PastaDeDocumentos pasta;
    const struct
    {
        const char* nome;
        QByteArray bytes;
        Veredito veredito;
    } casos[] = {
        {"cabecalho de 65535.png", pngSoCabecalho(), Veredito::NaoImagem},
        {"cabecalho de 400.png", pngDeCabecalho(400, 300, 8, 2, zerosComprimidos(1)), Veredito::NaoImagem},
        {"bomba de 40000.png", pngBomba(40000, 40000), Veredito::NaoImagem},
        {"bomba de 144 megapixels.png", pngBomba(12000, 12000, 8, 2), Veredito::NaoImagem},
        {"inteira.png", pngBomba(400, 300, 8, 2), Veredito::Documento},
        {"cabecalho de 65535.jpg", jpegDeCabecalho(65535, 65535, 0), Veredito::NaoImagem},
        {"cabecalho de 400.jpg", jpegDeCabecalho(400, 304, 0), Veredito::NaoImagem},
        {"bomba de 16400.jpg", jpegDeCabecalho(16400, 16400, bytesDaBombaJpeg(16400, 16400)), Veredito::NaoImagem},
        {"inteira.jpg", jpegDeCabecalho(400, 304, bytesDaBombaJpeg(400, 304)), Veredito::Documento},
    };
    for (const auto& c : casos) {
        const QString caminho = pasta.gravar(QString::fromUtf8(c.nome), c.bytes);
        EXPECT_EQ(julgarConteudo(caminho).veredito, c.veredito) << c.nome << ", " << c.bytes.size() << " bytes";
    }
    const QDir amostras(QStringLiteral(ZELVAR_RAIZ "/platform/samples/documentos"));
    const QStringList fotos = amostras.entryList({QStringLiteral("*.png"), QStringLiteral("*.jpg")}, QDir::Files);
    ASSERT_FALSE(fotos.isEmpty());
    for (const QString& foto : fotos)
        EXPECT_EQ(julgarConteudo(amostras.filePath(foto)).veredito, Veredito::Documento) << foto.toStdString();
}

// A phone's 50-megapixel photo (8192 x 6144), its pixels varied as a
// camera's are, is read whole.
TEST(FotoPelosPixels, umaFotoDeCelularDe50MegapixelsELida)
{
    PastaDeDocumentos pasta;
    QImage foto(8192, 6144, QImage::Format_RGB32);
    for (int y = 0; y < foto.height(); ++y) {
        auto* linha = reinterpret_cast<QRgb*>(foto.scanLine(y));
        for (int x = 0; x < foto.width(); ++x)
            linha[x] = qRgb(x / 32, y / 24, (x ^ y) & 0xff);
    }
    const QString caminho = pasta.caminho(QStringLiteral("IMG_20250301_101500.jpg"));
    ASSERT_TRUE(foto.save(caminho, "JPG", 85));
    EXPECT_EQ(julgarConteudo(caminho).veredito, Veredito::Documento);
}

// The judge program bounds its own memory from its start and each file's
// CPU time, and leaves no core file: a bomb past the toolkit's checks ends
// the judge, never the machine.
TEST(LimitesDoJuiz, oProgramaLimitaMemoriaTempoENucleo)
{
    PastaDeDocumentos pasta;
    QProcess juiz;
    juiz.start(QStringLiteral(ZELVAR_JUIZ_PROGRAMA), {});
    ASSERT_TRUE(juiz.waitForStarted(30000));
    ASSERT_TRUE(juiz.waitForReadyRead(30000));
    EXPECT_EQ(juiz.readLine().trimmed(), QByteArray(kJuizPronto));
    juiz.write(QFile::encodeName(pasta.png(QStringLiteral("foto.png"))) + '\0');
    ASSERT_TRUE(juiz.waitForReadyRead(30000));
    EXPECT_EQ(juiz.readLine().trimmed(), QByteArray("documento 1"));

    QFile limites(QStringLiteral("/proc/%1/limits").arg(juiz.processId()));
    ASSERT_TRUE(limites.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(limites.readAll());
    const auto suave = [&](const char* nome) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("%1 +(\\S+)").arg(QLatin1String(nome))).match(texto);
        return m.captured(1);
    };
    QFile statm(QStringLiteral("/proc/%1/statm").arg(juiz.processId()));
    ASSERT_TRUE(statm.open(QIODevice::ReadOnly));
    const qint64 mapeados = statm.readAll().split(' ').constFirst().toLongLong() * 4096;
    bool numero = false;
    const qint64 memoria = suave("Max address space").toLongLong(&numero);
    EXPECT_TRUE(numero) << texto.toStdString();
    EXPECT_GT(memoria, mapeados);
    EXPECT_LT(memoria, mapeados + 4LL * 1024 * 1024 * 1024);
    EXPECT_NE(suave("Max cpu time"), QStringLiteral("unlimited")) << texto.toStdString();
    EXPECT_EQ(suave("Max core file size"), QStringLiteral("0")) << texto.toStdString();
    juiz.closeWriteChannel();
    EXPECT_TRUE(juiz.waitForFinished(30000));
}

} // namespace ZELVAR_ARQUIVO
} // namespace
