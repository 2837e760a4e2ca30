#pragma once

// The wizard's drops as the benchmarks time them: a drop returns at once
// and its files are listed when their check at the door answers, so each
// is waited for as the user waits for it.

#include <QApplication>

#include "wizard/ZelvarMaisJanelaInterno.h"

inline void esperarVerificacao(const Zelvar::ZelvarMaisJanela& janela)
{
    while (!janela.vista().verificando.isEmpty())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}
