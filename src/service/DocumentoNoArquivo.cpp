#include "service/DocumentoNoArquivo.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include "records/FormatosLidos.h"
#include "service/IaProtocolo.h"

namespace Zelvar {

namespace {

// A PDF reader accepts the "%PDF-" signature anywhere in the first 1024
// bytes (some writers put a byte-order mark or a line before it).
constexpr qint64 kInicioDoPdf = 1024;

QString semPaginas(QFile& arquivo, const QString& nome)
{
    if (!arquivo.read(kInicioDoPdf).contains("%PDF-"))
        return QStringLiteral("%1 não é um PDF que se possa abrir").arg(nome);
    if (paginasDoPdf(arquivo.fileName()) > 0)
        return QString();
    // The pages of a PDF saved with object streams sit compressed inside
    // them, where no search of the raw bytes finds them: such a file is
    // taken, as the estimate prices it by its size.
    arquivo.seek(0);
    if (arquivo.readAll().contains("/ObjStm"))
        return QString();
    return QStringLiteral("%1: PDF sem nenhuma página").arg(nome);
}

QString semImagem(const QString& caminho, const QString& nome)
{
    const QByteArray formato = QFileInfo(caminho).suffix().toLower().toLatin1();
    if (!QImageReader::supportedImageFormats().contains(formato))
        return QString(); // no reader here: the service judges it
    QImageReader leitor(caminho);
    const QString recusa = QStringLiteral("%1 não é uma imagem que se possa abrir").arg(nome);
    const QSize tamanho = leitor.size();
    if (!tamanho.isValid())
        return recusa;
    // An image whose pixels would pass the toolkit's allocation limit (0:
    // none) is judged by its header alone, as the toolkit would refuse to
    // decode it: a large scan is no broken file.
    const qint64 limite = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    if (limite > 0 && qint64(tamanho.width()) * tamanho.height() * 4 > limite)
        return QString();
    QImage imagem;
    return leitor.read(&imagem) ? QString() : recusa;
}

} // namespace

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
    return semImagem(caminho, nome);
}

} // namespace Zelvar
