#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QString>
#include <functional>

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
