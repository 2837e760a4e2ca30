#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMetaObject>
#include <QString>
#include <functional>
#include <memory>

// Runs the event loop until pronto() holds or ms milliseconds have passed;
// whether it held.
inline bool esperarAte(const std::function<bool()>& pronto, int ms = 30000)
{
    QDeadlineTimer prazo(ms);
    while (!pronto()) {
        if (prazo.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Runs the event loop for ms milliseconds, for what must not happen.
inline void deixarCorrer(int ms)
{
    esperarAte([] { return false; }, ms);
}

// Runs the event loop until everything posted before the call has run (a
// call queued behind it has run: posted calls run in their order) or ms
// milliseconds have passed; whether it ran.
inline bool esperarOQueFoiPostado(int ms = 30000)
{
    const auto rodou = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [rodou] { *rodou = true; }, Qt::QueuedConnection);
    return esperarAte([rodou] { return *rodou; }, ms);
}
