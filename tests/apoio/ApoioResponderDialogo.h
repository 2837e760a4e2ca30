#pragma once

// Answers the toolkit's own modal dialogs (QInputDialog, QFileDialog...)
// that a window opens by itself, without the host. Arm the answer before the
// click that opens the dialog: it runs inside the dialog's own event loop,
// on the first visible dialog of the class, once. The answer stays armed
// only while the returned handle is held (and for ms at most), so an answer
// that found no dialog never answers a later test's.

#include <QApplication>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

// Runs fazer on the next visible dialog of class T with the handle's value,
// which records what the test wants to know of it.
template <typename T, typename Vista>
std::shared_ptr<Vista> responderDialogo(std::function<void(T*, Vista&)> fazer, int ms = 10000)
{
    auto vista = std::make_shared<Vista>();
    auto* relogio = new QTimer(qApp);
    relogio->setInterval(5);
    const QDeadlineTimer prazo(ms);
    const std::weak_ptr<Vista> fraca = vista;
    QObject::connect(relogio, &QTimer::timeout, [relogio, prazo, fazer, fraca] {
        const std::shared_ptr<Vista> vista = fraca.lock();
        if (!vista || prazo.hasExpired()) {
            relogio->stop();
            relogio->deleteLater();
            return;
        }
        for (QWidget* w : QApplication::topLevelWidgets()) {
            T* dialogo = qobject_cast<T*>(w);
            if (!dialogo || !dialogo->isVisible())
                continue;
            relogio->stop();
            relogio->deleteLater();
            fazer(dialogo, *vista);
            return;
        }
    });
    relogio->start();
    return vista;
}

// The next file or folder chooser of the toolkit: that path chosen, or
// cancelled when it is empty. The flag becomes true when it ran.
inline std::shared_ptr<bool> responderProximaEscolha(const QString& caminho)
{
    return responderDialogo<QFileDialog, bool>([caminho](QFileDialog* d, bool& respondeu) {
        respondeu = true;
        if (caminho.isEmpty()) {
            d->reject();
            return;
        }
        d->selectFile(caminho);
        static_cast<QDialog*>(d)->accept(); // QFileDialog's own is protected; it checks the path
    });
}
