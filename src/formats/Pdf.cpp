#include "formats/Pdf.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QPainter>
#include <QTextDocument>

#include <algorithm>

namespace Zelvar {

namespace {

// The marker may be followed by a line end or two, never by much more.
constexpr qint64 kCauda = 64;

bool completo(const QByteArray& inicio, const QByteArray& cauda, qint64 tamanho)
{
    return tamanho >= 16 && inicio.startsWith("%PDF-") && cauda.contains("%%EOF");
}

} // namespace

bool pdfCompleto(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray inicio = f.read(5);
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

void pintarPaginaDoDocumento(QPainter& pintor, QTextDocument& doc, int pagina)
{
    const QSizeF tamanho = doc.pageSize();
    const QRectF vista(QPointF(0, pagina * tamanho.height()), tamanho);
    QAbstractTextDocumentLayout::PaintContext contexto;
    // The layout draws every line that reaches into the clip, its edges
    // included: one pixel in from both ends, a line that only touches the
    // page's edge is left to the page it stands on.
    contexto.clip = vista.adjusted(0, 1, 0, -1);
    contexto.palette.setColor(QPalette::Text, Qt::black);
    pintor.save();
    pintor.translate(0, -vista.top());
    pintor.setClipRect(vista);
    doc.documentLayout()->draw(&pintor, contexto);
    pintor.restore();
}

} // namespace Zelvar
