#pragma once

#include <QApplication>
#include <QTemporaryDir>

#include "Relator.h"

// The environment a bench of the module's windows sets before its
// application: the windows drawn offscreen, and a data folder of its own
// (QUARVEL_ZELVAR_DIR) in a temporary folder that goes at the end.
class PastaDoBench
{
public:
    PastaDoBench()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        if (pasta.isValid())
            qputenv("QUARVEL_ZELVAR_DIR", pasta.filePath(QStringLiteral("zelvar")).toUtf8());
    }
    // Whether the data folder could be made.
    bool pronta() const { return pasta.isValid(); }

private:
    QTemporaryDir pasta;
};

// A bench of the module's windows as a program: that environment, then the
// application. Made first thing in main, and kept until it returns.
class ProgramaDeJanelas : public PastaDoBench
{
public:
    ProgramaDeJanelas(int& argc, char** argv) : app(argc, argv) {}

private:
    QApplication app;
};

// Runs the benchmarks over one Bancada, built once the application is up and
// reached by the benchmarks through onde while they run.
template <typename Bancada> int rodarSobre(int& argc, char** argv, Bancada*& onde)
{
    ProgramaDeJanelas programa(argc, argv);
    Bancada bancada;
    onde = &bancada;
    const int resultado = rodarBenchmarks(argc, argv);
    onde = nullptr;
    return resultado;
}
