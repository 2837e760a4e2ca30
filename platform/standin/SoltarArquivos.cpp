/*
 * Synthesises the Qt drag events a file manager's drop would produce, delivering them
 * synchronously with sendEvent so that the widget's answer is known on return.
 */
#include "SoltarArquivos.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <memory>

QMimeData* arrastoDe(const QStringList& caminhos)
{
    QList<QUrl> urls;
    for (const QString& c : caminhos)
        urls.append(QUrl::fromLocalFile(c));
    auto* mime = new QMimeData;
    mime->setUrls(urls);
    return mime;
}

bool arrastarPara(QWidget* zona, const QStringList& caminhos)
{
    // Both events point to this object without owning it, so it must outlive the drop.
    const std::unique_ptr<QMimeData> mime(arrastoDe(caminhos));
    QDragEnterEvent entrar(QPoint(5, 5), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(zona, &entrar);
    if (!entrar.isAccepted())
        return false;
    QDropEvent soltar(QPointF(5, 5), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(zona, &soltar);
    return soltar.isAccepted();
}
