// The judge's own reading: an image's structure whole to its end, a photo
// judged by its pixels within the judge's bounds, and the bounds the judge
// program sets on its own process.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

#include "ApoioArquivosDeDocumento.h"
#include "ApoioFotosSemPixels.h"
#include "ApoioImprimirJuiz.h"
#include "juiz/Julgamento.h"
#include "juiz/leitura/LeituraNoJuiz.h"
#include "juiz/leitura/LimitesDoJuiz.h"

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

// A page of that size: its background, and rows of "words" in ink, each
// stroke traco pixels thick (a scan's text, as far as variation goes).
QImage pagina(int largura, int altura, QRgb fundo, QRgb tinta, int traco = 6,
              QImage::Format formato = QImage::Format_RGB32)
{
    QImage imagem(largura, altura, formato);
    imagem.fill(fundo);
    for (int y = altura / 10; y + traco < altura * 9 / 10; y += 3 * traco)
        for (int x = largura / 10; x < largura * 9 / 10; ++x)
            if (x % (6 * traco) < 5 * traco)
                for (int dy = 0; dy < traco; ++dy)
                    imagem.setPixel(x, y + dy, tinta);
    return imagem;
}

QByteArray salvar(const QImage& imagem, const char* formato, int qualidade = -1)
{
    QByteArray bytes;
    QBuffer saida(&bytes);
    saida.open(QIODevice::WriteOnly);
    EXPECT_TRUE(imagem.save(&saida, formato, qualidade)) << formato;
    return bytes;
}

// A band of a deed's words across that width, 40 rows high, dark on white:
// the rows a scan's line of text is made of.
QImage faixaDePalavras(int largura)
{
    QImage faixa(largura, 40, QImage::Format_RGB888);
    faixa.fill(Qt::white);
    QPainter pintor(&faixa);
    QFont fonte(QStringLiteral("DejaVu Sans"));
    fonte.setPixelSize(30);
    pintor.setFont(fonte);
    pintor.setPen(QColor(30, 30, 40));
    pintor.drawText(
        40, 32,
        QStringLiteral("Imóvel rural denominado Sítio Recanto, matrícula 12.345. ").repeated(largura / 800 + 1));
    return faixa;
}

// A scan of that size saved as an 8-bit RGB PNG: white, with a line of
// words every 64 rows, deflated row by row, so that tens of megapixels take
// a few megabytes and a fraction of a second to write.
QByteArray pngDeScan(quint32 largura, quint32 altura)
{
    const QImage faixa = faixaDePalavras(int(largura));
    QByteArray branca(1 + 3 * qsizetype(largura), '\xff');
    branca[0] = '\0'; // each row's filter: none
    std::vector<QByteArray> escritas;
    for (int y = 0; y < faixa.height(); ++y)
        escritas.push_back('\0'
                           + QByteArray(reinterpret_cast<const char*>(faixa.constScanLine(y)), 3 * qsizetype(largura)));
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, 1, Z_DEFLATED, 15, 9, Z_RLE), Z_OK);
    QByteArray saida;
    QByteArray pedaco(1 << 16, '\0');
    for (quint32 y = 0; y < altura; ++y) {
        const QByteArray& linha = y % 64 < escritas.size() ? escritas[y % 64] : branca;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(linha.constData()));
        z.avail_in = uInt(linha.size());
        const int fim = y + 1 == altura ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = reinterpret_cast<Bytef*>(pedaco.data());
            z.avail_out = uInt(pedaco.size());
            deflate(&z, fim);
            saida.append(pedaco.constData(), pedaco.size() - qsizetype(z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return pngDeCabecalho(largura, altura, 8, 2, saida);
}

// A colour JPEG of that size: white, with a line of words every 64 rows.
// Decoded whole it would take 4 bytes a pixel.
QByteArray jpegDeScan(int largura, int altura)
{
    QImage imagem(largura, altura, QImage::Format_RGB888);
    imagem.fill(Qt::white);
    const QImage faixa = faixaDePalavras(largura);
    for (int y = 0; y < altura; ++y)
        if (y % 64 < faixa.height())
            std::memcpy(imagem.scanLine(y), faixa.constScanLine(y % 64), std::size_t(faixa.bytesPerLine()));
    return salvar(imagem, "JPG", 50);
}

// The largest pictures a surveyor sends, written once per test program: an
// A3 page scanned at 600 dpi (7016 x 9921, 70 megapixels) saved as PNG,
// 278 MB decoded, past the toolkit's default allocation limit (256 MB); a
// 108-megapixel phone photo (12000 x 9000), which would take 432 MB decoded
// whole, past the judge's own limit.
const QByteArray& scanDeA3()
{
    static const QByteArray png = pngDeScan(7016, 9921);
    return png;
}
const QByteArray& fotoDe108Megapixels()
{
    static const QByteArray jpg = jpegDeScan(12000, 9000);
    return jpg;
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

// A photo whose header promises pixels its bytes do not hold, or hold only
// as a bomb, is no photo, whole as its structure is; the same generators'
// whole pictures decode (and are of one flat colour), the sample photos and
// a 50-megapixel phone photo are read. A PNG's pixels past the toolkit's
// allocation limit are refused undecoded; a JPEG's are decoded at the
// largest of its scales within what the analysis looks at.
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
        // Decoded whole, and then of one flat colour.
        {"inteira.png", pngBomba(400, 300, 8, 2), Veredito::Lisa},
        {"cabecalho de 65535.jpg", jpegDeCabecalho(65535, 65535, 0), Veredito::NaoImagem},
        {"cabecalho de 400.jpg", jpegDeCabecalho(400, 304, 0), Veredito::NaoImagem},
        {"bomba de 16400.jpg", jpegDeCabecalho(16400, 16400, bytesDaBombaJpeg(16400, 16400)), Veredito::NaoImagem},
        {"inteira.jpg", jpegDeCabecalho(400, 304, bytesDaBombaJpeg(400, 304)), Veredito::Lisa},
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

// A picture with nothing to read is no document, whatever it costs to
// decode: too small to hold a legible page, or of one flat colour (a JPEG's
// noise or rounding is no text). A page with a single thin line of text,
// text drawn on transparency, and a page just large enough are read. The format is the
// bytes', not the name's.
TEST(FotoSemNadaParaLer, pequenaDemaisOuDeUmaCorSoNaoEDocumento)
{
    PastaDeDocumentos pasta;
    const QRgb branco = qRgb(255, 255, 255);
    const QRgb preto = qRgb(0, 0, 0);
    QImage ruido(1600, 1200, QImage::Format_RGB32);
    QRandomGenerator sorte(7);
    for (int y = 0; y < ruido.height(); ++y)
        for (int x = 0; x < ruido.width(); ++x) {
            const int n = 245 + int(sorte.bounded(11));
            ruido.setPixel(x, y, qRgb(n, n, n));
        }
    QImage transparenteComCores = pagina(800, 600, qRgb(200, 30, 30), qRgb(20, 20, 200), 6, QImage::Format_ARGB32);
    for (int y = 0; y < transparenteComCores.height(); ++y)
        for (int x = 0; x < transparenteComCores.width(); ++x)
            transparenteComCores.setPixel(x, y, transparenteComCores.pixel(x, y) & 0x00ffffff);
    // An A4 page at 300 dpi holding one line of words, strokes 2 pixels
    // thick; and words drawn on transparency.
    QImage umaLinha = pagina(2480, 3508, branco, branco);
    QImage naTransparencia(800, 600, QImage::Format_ARGB32);
    naTransparencia.fill(Qt::transparent);
    for (QImage* imagem : {&umaLinha, &naTransparencia}) {
        QPainter pintor(imagem);
        QFont fonte(QStringLiteral("DejaVu Sans"));
        fonte.setPixelSize(24);
        pintor.setFont(fonte);
        pintor.setPen(Qt::black);
        pintor.drawText(80, 300, QStringLiteral("Certidão de inteiro teor da matrícula 12.345"));
    }
    const QByteArray umaCor16000 = jpegDeCabecalho(16000, 16000, bytesDaBombaJpeg(16000, 16000));
    EXPECT_EQ(umaCor16000.size() / 1000000, 1); // 16000 x 16000 in 1 MB
    const struct
    {
        const char* nome;
        QByteArray bytes;
        Veredito veredito;
    } casos[] = {
        {"um pixel.png", salvar(pagina(1, 1, branco, preto), "PNG"), Veredito::Pequena},
        {"miniatura.jpg", salvar(pagina(160, 99, branco, preto, 2), "JPG"), Veredito::Pequena},
        {"tira de 99.png", salvar(pagina(3000, 99, branco, preto, 2), "PNG"), Veredito::Pequena},
        {"cem por cem.png", salvar(pagina(100, 100, branco, preto, 2), "PNG"), Veredito::Documento},
        {"toda branca.jpg", salvar(pagina(4000, 3000, branco, branco), "JPG"), Veredito::Lisa},
        {"toda preta.png", salvar(pagina(1200, 900, preto, preto), "PNG"), Veredito::Lisa},
        {"toda preta.webp", salvar(pagina(1200, 900, preto, preto), "WEBP"), Veredito::Lisa},
        {"parede branca com ruido.jpg", salvar(ruido, "JPG", 85), Veredito::Lisa},
        {"16000 de uma cor.jpg", umaCor16000, Veredito::Lisa},
        {"transparente, cores por baixo.png", salvar(transparenteComCores, "PNG"), Veredito::Lisa},
        {"uma linha fina.png", salvar(umaLinha, "PNG"), Veredito::Documento},
        {"texto na transparencia.png", salvar(naTransparencia, "PNG"), Veredito::Documento},
        {"pagina.webp", salvar(pagina(800, 600, branco, preto), "WEBP"), Veredito::Documento},
        {"tiff com nome de foto.jpg", salvar(pagina(800, 600, branco, preto), "TIFF"), Veredito::NaoImagem},
        {"png com nome de foto.jpg", salvar(pagina(800, 600, branco, preto), "PNG"), Veredito::Documento},
    };
    for (const auto& c : casos) {
        const QString caminho = pasta.gravar(QString::fromUtf8(c.nome), c.bytes);
        EXPECT_EQ(julgarConteudo(caminho).veredito, c.veredito) << c.nome << ", " << c.bytes.size() << " bytes";
    }
}

// The largest pictures a surveyor sends are read: the PNG within the
// judge's allocation limit, the JPEG decoded at half its side.
TEST(FotoPelosPixels, scanDe70MegapixelsEFotoDe108SaoLidos)
{
    PastaDeDocumentos pasta;
    const QString png = pasta.gravar(QStringLiteral("A3 600 dpi.png"), scanDeA3());
    const QString jpg = pasta.gravar(QStringLiteral("IMG_108MP.jpg"), fotoDe108Megapixels());
    EXPECT_EQ(julgarConteudo(png).veredito, Veredito::Documento);
    EXPECT_EQ(julgarConteudo(jpg).veredito, Veredito::Documento);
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

// The soft limit of core files raised to the hard one in the child before
// it runs, so that the judge's own limit is seen (the shell that runs the
// tests often says 0 already, and the address sanitiser sets 0 at its
// start unless told not to).
void comNucleoPermitido(QProcess& processo)
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    const QString asan = ambiente.value(QStringLiteral("ASAN_OPTIONS"));
    ambiente.insert(QStringLiteral("ASAN_OPTIONS"),
                    (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) + QStringLiteral("disable_coredump=0"));
    processo.setProcessEnvironment(ambiente);
    processo.setChildProcessModifier([] {
        rlimit nucleo{};
        getrlimit(RLIMIT_CORE, &nucleo);
        nucleo.rlim_cur = nucleo.rlim_max;
        setrlimit(RLIMIT_CORE, &nucleo);
    });
}

// A soft limit of /proc/<pid>/limits by its name ("Max cpu time").
QString limiteSuave(qint64 pid, const char* nome)
{
    QFile limites(QStringLiteral("/proc/%1/limits").arg(pid));
    EXPECT_TRUE(limites.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(limites.readAll());
    return QRegularExpression(QStringLiteral("%1 +(\\S+)").arg(QLatin1String(nome))).match(texto).captured(1);
}

// The CPU seconds a process has spent, from /proc/<pid>/stat.
double segundosDeCpu(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    EXPECT_TRUE(stat.open(QIODevice::ReadOnly));
    const QByteArray linha = stat.readAll();
    // After the name's closing parenthesis: the state is field 3, utime 14, stime 15.
    const QList<QByteArray> campos = linha.mid(linha.lastIndexOf(')') + 2).split(' ');
    return double(campos.at(11).toLongLong() + campos.at(12).toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

// The judge's answer on one path.
QByteArray julgarNoPrograma(QProcess& juiz, const QString& caminho)
{
    juiz.write(QFile::encodeName(caminho) + '\0');
    if (!juiz.waitForReadyRead(60000))
        return {};
    return juiz.readLine().trimmed();
}

// The judge program bounds its own memory from its start, within which the
// largest pictures are read; gives each file its CPU time past what it has
// spent already (a judge kept ready for hours has spent minutes); and
// leaves no core file, though the shell that started it allowed them.
TEST(LimitesDoJuiz, oProgramaLimitaMemoriaTempoENucleo)
{
    rlimit nucleo{};
    ASSERT_EQ(getrlimit(RLIMIT_CORE, &nucleo), 0);
    ASSERT_NE(nucleo.rlim_max, rlim_t(0)) << "o sistema não permite arquivos de núcleo: o limite do juiz não se vê";
    QProcess shell;
    comNucleoPermitido(shell);
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("ulimit -c")});
    ASSERT_TRUE(shell.waitForFinished(30000));
    ASSERT_NE(shell.readAll().trimmed(), QByteArray("0"));

    PastaDeDocumentos pasta;
    const QString png = pasta.gravar(QStringLiteral("A3 600 dpi.png"), scanDeA3());
    const QString jpg = pasta.gravar(QStringLiteral("IMG_108MP.jpg"), fotoDe108Megapixels());
    QProcess juiz;
    comNucleoPermitido(juiz);
    juiz.start(QStringLiteral(ZELVAR_JUIZ_PROGRAMA), {});
    ASSERT_TRUE(juiz.waitForStarted(30000));
    ASSERT_TRUE(juiz.waitForReadyRead(30000));
    EXPECT_EQ(juiz.readLine().trimmed(), QByteArray(kJuizPronto));
    EXPECT_EQ(julgarNoPrograma(juiz, png), QByteArray("documento 1"));
    EXPECT_EQ(julgarNoPrograma(juiz, jpg), QByteArray("documento 1"));
    // Two seconds of CPU spent and more: a bound set once, or not moved
    // past them, would be below what the next file is given.
    for (int i = 0; i < 20 && segundosDeCpu(juiz.processId()) < 2.5; ++i)
        ASSERT_EQ(julgarNoPrograma(juiz, png), QByteArray("documento 1"));
    const double gastos = segundosDeCpu(juiz.processId());
    ASSERT_GE(gastos, 2.5);
    EXPECT_EQ(julgarNoPrograma(juiz, pasta.png(QStringLiteral("foto.png"))), QByteArray("documento 1"));

    QFile statm(QStringLiteral("/proc/%1/statm").arg(juiz.processId()));
    ASSERT_TRUE(statm.open(QIODevice::ReadOnly));
    const qint64 mapeados = statm.readAll().split(' ').constFirst().toLongLong() * 4096;
    bool numero = false;
    const qint64 memoria = limiteSuave(juiz.processId(), "Max address space").toLongLong(&numero);
    EXPECT_TRUE(numero);
    EXPECT_GT(memoria, mapeados);
    EXPECT_LT(memoria, mapeados + 4LL * 1024 * 1024 * 1024);
    const qint64 cpu = limiteSuave(juiz.processId(), "Max cpu time").toLongLong(&numero);
    EXPECT_TRUE(numero);
    EXPECT_GE(cpu, qint64(gastos) + kSegundosDeCpuPorArquivo);
    EXPECT_LE(cpu, qint64(segundosDeCpu(juiz.processId())) + 1 + kSegundosDeCpuPorArquivo);
    EXPECT_EQ(limiteSuave(juiz.processId(), "Max core file size"), QStringLiteral("0"));
    juiz.closeWriteChannel();
    EXPECT_TRUE(juiz.waitForFinished(30000));
}

} // namespace ZELVAR_ARQUIVO
} // namespace
