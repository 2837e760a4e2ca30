#pragma once

// Answers the toolkit's own modal input dialogs (QInputDialog::getText,
// getItem) that a window opens by itself, without the host. Arm the answer
// before the click that opens the dialog: it runs inside the dialog's own
// event loop, on the first visible QInputDialog, once. The answer stays armed
// only while the returned handle is held (and for ms at most), so an answer
// that found no dialog never answers a later test's.

#include <QApplication>
#include <QDeadlineTimer>
#include <QInputDialog>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

// What the answer saw: whether it ran, and the dialog's title, label and
// first text (the initial text of getText, the current item of getItem).
struct EntradaVista
{
    bool respondida = false;
    QString titulo, rotulo, texto;
    QStringList itens;
};

inline std::shared_ptr<EntradaVista> responderEntrada(std::function<void(QInputDialog*)> responder, int ms = 10000)
{
    auto vista = std::make_shared<EntradaVista>();
    auto* relogio = new QTimer(qApp);
    relogio->setInterval(5);
    const QDeadlineTimer prazo(ms);
    const std::weak_ptr<EntradaVista> fraca = vista;
    QObject::connect(relogio, &QTimer::timeout, [relogio, prazo, responder, fraca] {
        const std::shared_ptr<EntradaVista> vista = fraca.lock();
        if (!vista) {
            relogio->stop();
            relogio->deleteLater();
            return;
        }
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialogo = qobject_cast<QInputDialog*>(w);
            if (!dialogo || !dialogo->isVisible())
                continue;
            relogio->stop();
            relogio->deleteLater();
            vista->respondida = true;
            vista->titulo = dialogo->windowTitle();
            vista->rotulo = dialogo->labelText();
            vista->texto = dialogo->textValue();
            vista->itens = dialogo->comboBoxItems();
            responder(dialogo);
            return;
        }
        if (prazo.hasExpired()) {
            relogio->stop();
            relogio->deleteLater();
        }
    });
    relogio->start();
    return vista;
}

// The next input dialog gets this text (or this item), then OK.
inline std::shared_ptr<EntradaVista> responderTexto(const QString& texto)
{
    return responderEntrada([texto](QInputDialog* d) {
        d->setTextValue(texto);
        d->accept();
    });
}

// The next input dialog is cancelled.
inline std::shared_ptr<EntradaVista> cancelarEntrada()
{
    return responderEntrada([](QInputDialog* d) { d->reject(); });
}
