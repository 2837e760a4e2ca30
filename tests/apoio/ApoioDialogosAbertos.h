#pragma once

// The module's windows as the screen has them: the host's dialogs are
// top-level windows, found and closed by object name.

#include <QApplication>
#include <QDialog>
#include <QString>
#include <QTest>

// The visible top-level dialog of that object name, if one is open.
inline QDialog* janelaAberta(const QString& nome)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->objectName() == nome)
            return d;
    return nullptr;
}

// Closes every top-level dialog; those deleted on close go when the event
// loop next runs.
inline void fecharDialogos()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QDialog*>(w))
            w->close();
}

// Closes every top-level dialog and lets them go: the event loop runs a
// moment, for what a closing window still sends, and the dialogs deleted
// on close are deleted.
inline void fecharJanelas()
{
    fecharDialogos();
    QTest::qWait(20);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
