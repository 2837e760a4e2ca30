#pragma once

// Answers the toolkit's own modal dialogs (QInputDialog, QFileDialog...)
// that a window opens by itself, without the host: the answer is armed
// before the click that opens the dialog and runs inside the dialog's own
// event loop.

#include <QApplication>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

// Runs fazer on the next visible dialog of class T, once, within ms
// milliseconds; returns a flag that becomes true when it ran.
template <typename T> std::shared_ptr<bool> responderProximoDialogo(std::function<void(T*)> fazer, int ms = 10000)
{
    auto respondeu = std::make_shared<bool>(false);
    auto* relogio = new QTimer;
    const QDeadlineTimer prazo(ms);
    relogio->setInterval(5);
    QObject::connect(relogio, &QTimer::timeout, [relogio, prazo, fazer, respondeu] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            T* dialogo = qobject_cast<T*>(w);
            if (!dialogo || !dialogo->isVisible())
                continue;
            relogio->stop();
            relogio->deleteLater();
            *respondeu = true;
            fazer(dialogo);
            return;
        }
        if (prazo.hasExpired()) {
            relogio->stop();
            relogio->deleteLater();
        }
    });
    relogio->start();
    return respondeu;
}

// The next QInputDialog: this text typed, then OK.
inline std::shared_ptr<bool> responderProximoTexto(const QString& texto)
{
    return responderProximoDialogo<QInputDialog>([texto](QInputDialog* d) {
        d->setTextValue(texto);
        d->accept();
    });
}

// The next QInputDialog: this number, then OK.
inline std::shared_ptr<bool> responderProximoInteiro(int valor)
{
    return responderProximoDialogo<QInputDialog>([valor](QInputDialog* d) {
        d->setIntValue(valor);
        d->accept();
    });
}

// The next QInputDialog: cancelled.
inline std::shared_ptr<bool> cancelarProximoTexto()
{
    return responderProximoDialogo<QInputDialog>([](QInputDialog* d) { d->reject(); });
}

// The next file or folder chooser of the toolkit: that path chosen, or
// cancelled when it is empty.
inline std::shared_ptr<bool> responderProximaEscolha(const QString& caminho)
{
    return responderProximoDialogo<QFileDialog>([caminho](QFileDialog* d) {
        if (caminho.isEmpty()) {
            d->reject();
            return;
        }
        d->selectFile(caminho);
        static_cast<QDialog*>(d)->accept(); // QFileDialog's own is protected; it checks the path
    });
}
