#include "service/DocumentoNoArquivo.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPdfDocument>

#include <cctype>
#include <functional>

#include "records/FormatosLidos.h"
#include "service/IaProtocolo.h"

namespace Zelvar {

namespace {

QString semPdf(const QString& caminho, const QString& nome)
{
    switch (abrirPdf(caminho).abertura) {
    case AberturaDoPdf::Aberto:
        return QString();
    case AberturaDoPdf::ComSenha:
        return QStringLiteral("%1: protegido por senha: abra-o e salve uma cópia sem senha").arg(nome);
    case AberturaDoPdf::SemPaginas:
        return QStringLiteral("%1: PDF sem nenhuma página").arg(nome);
    case AberturaDoPdf::Danificado:
        break;
    }
    return QStringLiteral("%1: arquivo incompleto ou danificado").arg(nome);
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

QString semImagem(QFile& arquivo, const QString& nome)
{
    const QString recusa = QStringLiteral("%1 não é uma imagem que se possa abrir").arg(nome);
    const EstruturaDaImagem estrutura = estruturaDaImagem(arquivo.readAll());
    if (estrutura == EstruturaDaImagem::Cortada)
        return recusa;
    const QByteArray formato = QFileInfo(nome).suffix().toLower().toLatin1();
    // Without the toolkit's reader for it (WEBP without its plug-in) a
    // photo of a format the service reads is judged by its structure alone.
    if (!QImageReader::supportedImageFormats().contains(formato))
        return estrutura == EstruturaDaImagem::Inteira ? QString() : recusa;
    QImageReader leitor(arquivo.fileName());
    const QSize tamanho = leitor.size();
    if (!tamanho.isValid())
        return recusa;
    // An image whose pixels would pass the toolkit's allocation limit (0:
    // none) is judged by its header and structure alone, as the toolkit would
    // refuse to decode it: a large scan is no broken file.
    const qint64 limite = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    if (limite > 0 && qint64(tamanho.width()) * tamanho.height() * 4 > limite)
        return QString();
    QImage imagem;
    return leitor.read(&imagem) ? QString() : recusa;
}

// The number of the object whose body holds the byte at pos ("12 0 obj"
// before it); -1 when none does.
int objetoEm(const QByteArray& b, qsizetype pos)
{
    const qsizetype obj = b.lastIndexOf(" obj", pos);
    if (obj < 0)
        return -1;
    qsizetype fim = obj;
    while (fim > 0 && b.at(fim - 1) == ' ')
        --fim;
    qsizetype inicio = fim;
    while (inicio > 0 && std::isdigit(uchar(b.at(inicio - 1))))
        --inicio; // the generation
    while (inicio > 0 && std::isspace(uchar(b.at(inicio - 1))))
        --inicio;
    qsizetype numero = inicio;
    while (numero > 0 && std::isdigit(uchar(b.at(numero - 1))))
        --numero;
    bool ok = false;
    const int n = b.mid(numero, inicio - numero).toInt(&ok);
    return ok && inicio > numero ? n : -1;
}

// Whether a page tree written in the open holds itself: a "/Kids" array
// that leads, directly or through other nodes, back to its own object. The
// PDF library of the toolkit (PDFium, in Qt 6.4) never returns from such a
// tree, and the host would hang on a damaged download.
bool arvoreDePaginasEmCiclo(const QByteArray& b)
{
    QHash<int, QList<int>> filhos;
    for (qsizetype k = b.indexOf("/Kids"); k >= 0; k = b.indexOf("/Kids", k + 5)) {
        const int dono = objetoEm(b, k);
        const qsizetype abre = b.indexOf('[', k);
        const qsizetype fecha = abre < 0 ? -1 : b.indexOf(']', abre);
        if (dono < 0 || fecha < 0)
            continue;
        const QList<QByteArray> partes = b.mid(abre + 1, fecha - abre - 1).simplified().split(' ');
        for (qsizetype i = 0; i + 2 < partes.size(); ++i) {
            if (partes.at(i + 2) == "R")
                filhos[dono].append(partes.at(i).toInt());
        }
    }
    // Depth-first, each node once: 1 on the path being walked, 2 done.
    QHash<int, int> visto;
    std::function<bool(int)> volta = [&](int no) {
        visto[no] = 1;
        for (const int filho : filhos.value(no)) {
            if (visto.value(filho) == 1 || (visto.value(filho) == 0 && volta(filho)))
                return true;
        }
        visto[no] = 2;
        return false;
    };
    for (auto it = filhos.cbegin(); it != filhos.cend(); ++it) {
        if (visto.value(it.key()) == 0 && volta(it.key()))
            return true;
    }
    return false;
}

} // namespace

EstruturaDaImagem estruturaDaImagem(const QByteArray& b)
{
    if (b.startsWith("\xff\xd8"))
        return estruturaDoJpeg(b);
    if (b.startsWith("\x89PNG\r\n\x1a\n"))
        return estruturaDoPng(b);
    if (b.startsWith("RIFF") && b.mid(8, 4) == "WEBP") {
        const qint64 anunciado = 8 + qint64(uchar(b[4])) + (qint64(uchar(b[5])) << 8) + (qint64(uchar(b[6])) << 16)
                                 + (qint64(uchar(b[7])) << 24);
        return anunciado <= b.size() ? EstruturaDaImagem::Inteira : EstruturaDaImagem::Cortada;
    }
    return EstruturaDaImagem::Desconhecida;
}

PdfAberto abrirPdf(const QString& caminho)
{
    if (!QFileInfo(caminho).isFile())
        return {};
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly) || arvoreDePaginasEmCiclo(arquivo.readAll()))
        return {};
    QPdfDocument pdf;
    pdf.load(caminho);
    // Ready only once every page the tree lists can be read: a tree that
    // claims 40 pages and holds none is counted 40 yet never ready.
    if (pdf.status() == QPdfDocument::Status::Ready && pdf.pageCount() > 0)
        return {AberturaDoPdf::Aberto, pdf.pageCount()};
    switch (pdf.error()) {
    case QPdfDocument::Error::IncorrectPassword:
    case QPdfDocument::Error::UnsupportedSecurityScheme:
        return {AberturaDoPdf::ComSenha};
    case QPdfDocument::Error::None: // parsed whole, no page to read
        return {AberturaDoPdf::SemPaginas};
    default:
        return {};
    }
}

QString semDocumento(const QString& caminho)
{
    const QFileInfo info(caminho);
    const QString nome = info.fileName();
    if (!extensaoAceita(caminho))
        return QStringLiteral("%1: o Zelvar lê %2").arg(nome, QString::fromUtf8(kFormatosLidos));
    QFile arquivo(caminho);
    // Only regular files: reading a pipe or a device named x.pdf would never end.
    if (!info.isFile() || !arquivo.open(QIODevice::ReadOnly))
        return QStringLiteral("%1 não pôde ser aberto").arg(nome);
    if (arquivo.size() == 0)
        return QStringLiteral("%1: arquivo vazio").arg(nome);
    if (arquivo.size() > kTamanhoMaximoDoArquivo)
        return QString();
    if (mimeDoArquivo(caminho) == QLatin1String("application/pdf"))
        return semPdf(caminho, nome);
    return semImagem(arquivo, nome);
}

} // namespace Zelvar
