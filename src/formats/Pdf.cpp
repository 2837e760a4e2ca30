/*
 * Judges whether a PDF, on disk or in memory, is complete from its first five bytes, its tail and
 * its size, without parsing it, and words the error for a failed save.
 */
#include "formats/Pdf.h"

#include <QFile>

#include <algorithm>

namespace Zelvar {

namespace {

// The marker may be followed by a line end or two, never by much more.
constexpr qint64 kCauda = 64;

bool completo(const QByteArray& inicio, const QByteArray& cauda, qint64 tamanho)
{
    // The ten bytes "%PDF-%%EOF" pass both text checks; only the size floor refuses them.
    return tamanho >= 16 && inicio.startsWith("%PDF-") && cauda.contains("%%EOF");
}

} // namespace

bool pdfCompleto(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray inicio = f.read(5);
    // A 40-byte file gives max(0, -24), so its tail is read from the start.
    if (!f.seek(std::max<qint64>(0, f.size() - kCauda)))
        return false;
    return completo(inicio, f.read(kCauda), f.size());
}

bool pdfCompleto(const QByteArray& bytes)
{
    return completo(bytes.left(5), bytes.right(kCauda), bytes.size());
}

QString pdfNaoGravado(const QString& motivo)
{
    const QString mensagem = QStringLiteral("não foi possível gravar o PDF");
    return motivo.isEmpty() ? mensagem : mensagem + QStringLiteral(": ") + motivo;
}

} // namespace Zelvar
