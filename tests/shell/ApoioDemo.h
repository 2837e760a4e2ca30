#pragma once

// The demo program run as a person runs it without a screen, for the tests
// that judge what it does from outside.

#include <QProcess>
#include <QString>
#include <QStringList>

#include "ApoioTela.h"

struct SaidaDaDemo
{
    int codigo = -1; // -1: it did not end in two minutes
    QString erros;
};

// Runs the demo offscreen with these arguments; with dados, in that data
// folder (the wizard records the people it reads in the registry).
inline SaidaDaDemo rodarDemo(const QStringList& argumentos, const QString& dados = QString())
{
    QProcess demo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("QT_QPA_PLATFORM", plataformaDosTestes());
    if (!dados.isEmpty())
        ambiente.insert("QUARVEL_ZELVAR_DIR", dados);
    demo.setProcessEnvironment(ambiente);
    demo.start(QStringLiteral(QUARVEL_DEMO), argumentos);
    if (!demo.waitForFinished(120000))
        return {};
    return {demo.exitCode(), QString::fromUtf8(demo.readAllStandardError())};
}
