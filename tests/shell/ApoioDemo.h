#pragma once

// The demo program run as a person runs it without a screen, for the tests
// that judge what it does from outside.

#include <QImage>
#include <QMap>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>

#include "ApoioTela.h"

struct SaidaDaDemo
{
    int codigo = -1; // -1: it did not end in two minutes
    QString erros;
};

// Runs the demo offscreen with these arguments; with dados, in that data
// folder (the wizard records the people it reads in the registry); with
// ambiente, these variables set or replaced (an empty value unsets one);
// with pasta, in that working folder.
inline SaidaDaDemo rodarDemo(const QStringList& argumentos, const QString& dados = QString(),
                             const QMap<QString, QString>& ambiente = {}, const QString& pasta = QString())
{
    QProcess demo;
    if (!pasta.isEmpty())
        demo.setWorkingDirectory(pasta);
    QProcessEnvironment variaveis = QProcessEnvironment::systemEnvironment();
    variaveis.insert("QT_QPA_PLATFORM", plataformaDosTestes());
    if (!dados.isEmpty())
        variaveis.insert("QUARVEL_ZELVAR_DIR", dados);
    for (auto it = ambiente.cbegin(); it != ambiente.cend(); ++it)
        if (it.value().isEmpty())
            variaveis.remove(it.key());
        else
            variaveis.insert(it.key(), it.value());
    demo.setProcessEnvironment(variaveis);
    demo.start(QStringLiteral(QUARVEL_DEMO), argumentos);
    if (!demo.waitForFinished(120000))
        return {};
    return {demo.exitCode(), QString::fromUtf8(demo.readAllStandardError())};
}

// A picture's size in the window's own units; invalid when there is no
// picture to read.
inline QSize tamanhoDaImagem(const QString& caminho)
{
    const QImage imagem(caminho);
    return imagem.isNull() ? QSize() : imagem.size() / imagem.devicePixelRatio();
}
