#include "juiz/leitura/LeituraNoJuiz.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPdfDocument>
#include <QSize>
#include <algorithm>
#include <optional>

#include "juiz/leitura/TextoNaImagem.h"

namespace Zelvar {

namespace {

Julgamento julgarPdf(const QString& caminho)
{
    QPdfDocument pdf;
    pdf.load(caminho);
    // Ready only once every page the tree lists can be read: a tree that
    // claims 40 pages and holds none is counted 40 yet never ready.
    if (pdf.status() == QPdfDocument::Status::Ready && pdf.pageCount() > 0)
        return {Veredito::Documento, pdf.pageCount()};
    switch (pdf.error()) {
    case QPdfDocument::Error::IncorrectPassword:
    case QPdfDocument::Error::UnsupportedSecurityScheme:
        return {Veredito::ComSenha};
    case QPdfDocument::Error::None: // parsed whole, no page to read
        return {Veredito::SemPaginas};
    default:
        return {Veredito::Danificado};
    }
}

// ---- Images whole to their end ----

quint32 grandeEndian(const QByteArray& b, qsizetype em, int bytes)
{
    quint32 n = 0;
    for (int i = 0; i < bytes; ++i)
        n = (n << 8) | uchar(b[em + i]);
    return n;
}

EstruturaDaImagem estruturaDoJpeg(const QByteArray& b)
{
    qsizetype em = 2;
    while (em + 4 <= b.size()) {
        if (uchar(b[em]) != 0xff)
            return EstruturaDaImagem::Cortada;
        const uchar marcador = uchar(b[em + 1]);
        if (marcador == 0xff) { // fill byte before a marker
            ++em;
            continue;
        }
        if (marcador == 0xd9) // the end before any scan: no picture
            return EstruturaDaImagem::Cortada;
        if ((marcador >= 0xd0 && marcador <= 0xd7) || marcador == 0x01) { // markers without a segment
            em += 2;
            continue;
        }
        const qsizetype depois = em + 2 + grandeEndian(b, em + 2, 2);
        if (marcador == 0xda)
            return b.indexOf("\xff\xd9", depois) >= 0 ? EstruturaDaImagem::Inteira : EstruturaDaImagem::Cortada;
        em = depois;
    }
    return EstruturaDaImagem::Cortada;
}

EstruturaDaImagem estruturaDoPng(const QByteArray& b)
{
    qsizetype em = 8;
    while (em + 12 <= b.size()) {
        const qsizetype fim = em + 12 + grandeEndian(b, em, 4);
        if (fim > b.size())
            return EstruturaDaImagem::Cortada;
        if (b.mid(em + 4, 4) == "IEND")
            return EstruturaDaImagem::Inteira;
        em = fim;
    }
    return EstruturaDaImagem::Cortada;
}

// Whether the toolkit's decoder said the data ended before the last row:
// the JPEG decoder then fills the rows with grey and reports success. Its
// other warnings (a few extraneous bytes before a marker, which some
// cameras write) leave the picture whole.
bool faltaramLinhas = false;

void anotarAviso(QtMsgType, const QMessageLogContext&, const QString& mensagem)
{
    if (mensagem.contains(QLatin1String("premature end"), Qt::CaseInsensitive))
        faltaramLinhas = true;
}

// The side a JPEG of that size is decoded at, divided: the smallest of its
// decoder's own scales (1, 2, 4, 8) whose pixels the analysis takes whole,
// so that no stroke is averaged away that a smaller one would keep.
int divisorDoJpeg(const QSize& tamanho)
{
    int divisor = 1;
    while (divisor < 8 && qint64(tamanho.width() / divisor) * (tamanho.height() / divisor) > kPixelsDaAnalise)
        divisor *= 2;
    return divisor;
}

// The photo decoded, every row of it, within the judge's bounds; nothing
// when it does not decode whole.
std::optional<QImage> pixelsDecodificados(QImageReader& leitor, const QSize& tamanho)
{
    // The JPEG decoder reads every block of the scan at any of its scales:
    // all the pixels are judged, those of the scale kept.
    const int divisor = leitor.format() == "jpeg" ? divisorDoJpeg(tamanho) : 1;
    if (divisor > 1)
        leitor.setScaledSize(QSize(std::max(1, tamanho.width() / divisor), std::max(1, tamanho.height() / divisor)));
    QImage imagem;
    faltaramLinhas = false;
    const QtMessageHandler anterior = qInstallMessageHandler(anotarAviso);
    const bool lida = leitor.read(&imagem);
    qInstallMessageHandler(anterior);
    if (!lida || faltaramLinhas)
        return std::nullopt;
    return imagem;
}

// A picture by its bytes' format, whatever its name: its structure, the
// size its header announces, its pixels decoded within the judge's bounds,
// and whether they hold anything to read.
Julgamento julgarImagem(QFile& arquivo)
{
    QByteArray bytes = arquivo.readAll();
    const QByteArray formato = formatoDaImagem(bytes);
    if (formato.isEmpty() || estruturaDaImagem(bytes) == EstruturaDaImagem::Cortada)
        return {Veredito::NaoImagem};
    // Without the toolkit's reader for it (WEBP without its plug-in) a
    // photo of a format the service reads is judged by its structure alone.
    if (!QImageReader::supportedImageFormats().contains(formato))
        return {Veredito::Documento, 1};
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader leitor(&buffer, formato);
    leitor.setAutoDetectImageFormat(false);
    const QSize tamanho = leitor.size();
    if (!tamanho.isValid() || qint64(tamanho.width()) * tamanho.height() > kPixelsDaMaiorFoto)
        return {Veredito::NaoImagem};
    QImageReader::setAllocationLimit(kMegabytesDaFotoDecodificada);
    const std::optional<QImage> imagem = pixelsDecodificados(leitor, tamanho);
    if (!imagem)
        return {Veredito::NaoImagem};
    if (std::min(tamanho.width(), tamanho.height()) < kMenorLadoLegivel)
        return {Veredito::Pequena};
    if (!temRegiaoDeTexto(*imagem))
        return {Veredito::Lisa};
    return {Veredito::Documento, 1};
}

} // namespace

QByteArray formatoDaImagem(const QByteArray& b)
{
    if (b.startsWith("\xff\xd8"))
        return "jpeg";
    if (b.startsWith("\x89PNG\r\n\x1a\n"))
        return "png";
    if (b.startsWith("RIFF") && b.mid(8, 4) == "WEBP")
        return "webp";
    return {};
}

EstruturaDaImagem estruturaDaImagem(const QByteArray& b)
{
    const QByteArray formato = formatoDaImagem(b);
    if (formato == "jpeg")
        return estruturaDoJpeg(b);
    if (formato == "png")
        return estruturaDoPng(b);
    if (formato == "webp") {
        const qint64 anunciado = 8 + qint64(uchar(b[4])) + (qint64(uchar(b[5])) << 8) + (qint64(uchar(b[6])) << 16)
                                 + (qint64(uchar(b[7])) << 24);
        return anunciado <= b.size() ? EstruturaDaImagem::Inteira : EstruturaDaImagem::Cortada;
    }
    return EstruturaDaImagem::Desconhecida;
}

Julgamento julgarConteudo(const QString& caminho)
{
    const QFileInfo info(caminho);
    QFile arquivo(caminho);
    if (!info.isFile() || !arquivo.open(QIODevice::ReadOnly))
        return {};
    if (info.suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0)
        return julgarPdf(caminho);
    return julgarImagem(arquivo);
}

} // namespace Zelvar
