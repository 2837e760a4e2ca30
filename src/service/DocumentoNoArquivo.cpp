#include "service/DocumentoNoArquivo.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <algorithm>

#include "formats/Inflate.h"
#include "records/FormatosLidos.h"
#include "service/IaProtocolo.h"

namespace Zelvar {

namespace {

// A PDF reader accepts the "%PDF-" signature anywhere in the first 1024
// bytes (some writers put a byte-order mark or a line before it).
constexpr qint64 kInicioDoPdf = 1024;

// ---- PDF object streams ----
//
// A PDF saved with object streams (PDF 1.5) packs its objects, the page tree
// among them, into streams "N 0 obj << /Type /ObjStm /N 3 /First 14
// /Filter /FlateDecode /Length 210 >> stream … endstream". The stream opens
// with N pairs "object-number offset", and the objects follow from the
// byte /First. No search of the raw bytes sees the pages there: the stream
// is decoded (zlib, the module's own inflater) and searched as the open
// bytes are. The words "/ObjStm" alone prove nothing: a stream that does not
// decode, or whose header is not its N pairs, holds no page.

// How far after "/ObjStm" its dictionary's "stream" keyword may come; a
// dictionary is a few dozen bytes.
constexpr qsizetype kDicionarioMaximo = 4096;
// The most bytes the object streams of one file are decoded to, all
// together: the page tree is among the first objects, and a crafted file
// of 12 MB may inflate to gigabytes.
constexpr long long kDecodificadoMaximo = 32LL * 1024 * 1024;

// The integer after that key in the dictionary (a direct value, not "5 0
// R"); -1 when there is none.
qint64 inteiroDoDicionario(const QString& dicionario, const QString& chave)
{
    const QRegularExpression re(QRegularExpression::escape(chave) + QStringLiteral(R"(\s+(\d{1,12})\b(?!\s+\d+\s+R))"));
    const QRegularExpressionMatch m = re.match(dicionario);
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

// The stream's decoded bytes: as they are without a filter, inflated
// behind their two-byte zlib header with /FlateDecode, up to *restante
// bytes, which they use up; empty when it does not decode or has another
// filter.
QByteArray decodificado(const QString& dicionario, const QByteArray& dados, long long* restante)
{
    if (!dicionario.contains(QLatin1String("/Filter")))
        return dados;
    if (!dicionario.contains(QLatin1String("/FlateDecode")) || dados.size() < 2)
        return {};
    // zlib: method 8 (deflate), no preset dictionary, a header check
    // making the first two bytes a multiple of 31.
    const uchar cmf = uchar(dados[0]);
    const uchar flg = uchar(dados[1]);
    if ((cmf & 0x0f) != 8 || (flg & 0x20) || ((cmf << 8) | flg) % 31 != 0)
        return {};
    QByteArray saida;
    bool cheio = false;
    const bool inteiro = Inflate::rawDeflateToSink(
        dados.mid(2),
        [&](const char* bytes, long long n) {
            const long long cabe = std::min<long long>(n, *restante);
            saida.append(bytes, qsizetype(cabe));
            *restante -= cabe;
            cheio = *restante <= 0;
            return !cheio;
        },
        kDecodificadoMaximo + 1);
    return inteiro || cheio ? saida : QByteArray();
}

// Whether the decoded stream opens with the n pairs of object numbers and
// offsets that its /First bytes hold.
bool cabecalhoDeObjetos(const QByteArray& objetos, qint64 n, qint64 primeiro)
{
    if (n <= 0 || primeiro <= 0 || primeiro > objetos.size())
        return false;
    const QList<QByteArray> numeros = objetos.left(primeiro).simplified().split(' ');
    if (numeros.size() != n * 2)
        return false;
    for (const QByteArray& numero : numeros) {
        bool ok = false;
        numero.toLongLong(&ok);
        if (!ok)
            return false;
    }
    return true;
}

// The object stream whose "/ObjStm" is at em holds a page.
bool caixaComPagina(const QByteArray& pdf, qsizetype em, long long* restante)
{
    const qsizetype abertura = pdf.lastIndexOf("obj", em);
    const qsizetype fluxo = pdf.indexOf("stream", em);
    if (abertura < 0 || fluxo < 0 || fluxo - em > kDicionarioMaximo || em - abertura > kDicionarioMaximo)
        return false;
    const QString dicionario = QString::fromLatin1(pdf.mid(abertura, fluxo - abertura));
    // The data begin after the end of the "stream" line (CR LF or LF).
    qsizetype inicio = fluxo + 6;
    if (pdf.mid(inicio, 2) == "\r\n")
        inicio += 2;
    else if (pdf.mid(inicio, 1) == "\n")
        ++inicio;
    else
        return false;
    qint64 tamanho = inteiroDoDicionario(dicionario, QStringLiteral("/Length"));
    if (tamanho < 0) { // /Length in another object: up to "endstream"
        const qsizetype fim = pdf.indexOf("endstream", inicio);
        tamanho = fim < 0 ? -1 : fim - inicio;
    }
    if (tamanho <= 0 || inicio + tamanho > pdf.size())
        return false;
    const QByteArray objetos = decodificado(dicionario, pdf.mid(inicio, qsizetype(tamanho)), restante);
    const qint64 primeiro = inteiroDoDicionario(dicionario, QStringLiteral("/First"));
    return cabecalhoDeObjetos(objetos, inteiroDoDicionario(dicionario, QStringLiteral("/N")), primeiro)
           && paginasNosBytes(objetos.mid(qsizetype(primeiro))) > 0;
}

bool paginaEmCaixaDeObjetos(const QByteArray& pdf)
{
    long long restante = kDecodificadoMaximo;
    for (qsizetype em = pdf.indexOf("/ObjStm"); em >= 0 && restante > 0; em = pdf.indexOf("/ObjStm", em + 1))
        if (caixaComPagina(pdf, em, &restante))
            return true;
    return false;
}

// An encrypted PDF's streams cannot be decoded without its key: its
// trailer (or cross-reference stream) points at the encryption dictionary
// beside the catalogue, and the service, which opens it, judges its pages.
bool cifrado(const QByteArray& pdf)
{
    static const QRegularExpression encrypt(QStringLiteral(R"(/Encrypt\s+\d+\s+\d+\s+R)"));
    static const QRegularExpression root(QStringLiteral(R"(/Root\s+\d+\s+\d+\s+R)"));
    const QString texto = QString::fromLatin1(pdf);
    return texto.contains(encrypt) && texto.contains(root);
}

QString semPaginas(QFile& arquivo, const QString& nome)
{
    const QByteArray pdf = arquivo.readAll();
    if (!pdf.left(kInicioDoPdf).contains("%PDF-"))
        return QStringLiteral("%1 não é um PDF que se possa abrir").arg(nome);
    if (paginasNosBytes(pdf) > 0 || paginaEmCaixaDeObjetos(pdf) || cifrado(pdf))
        return QString();
    return QStringLiteral("%1: PDF sem nenhuma página").arg(nome);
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
        return semPaginas(arquivo, nome);
    return semImagem(arquivo, nome);
}

} // namespace Zelvar
