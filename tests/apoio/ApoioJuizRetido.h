#pragma once

// A judge of received files held back until the test lets it go: the doors'
// windows are seen while a file is still being checked, without a clock.
// While it lives, ZELVAR_JUIZ names a script that counts its starts, waits
// for its folder's "solto" and then runs the real judge. The time held
// counts against the judge's start bound (kLimiteDaPartidaDoJuizMs), which
// is left as it is: a reception waited for (ApoioRecepcaoEsperada.h) ends
// there, the reader named, and its test fails instead of hanging.

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ApoioEsperar.h"
#include "recebidos/DocumentoNoArquivo.h"
#include "recebidos/JuizDeArquivos.h"

// A relative path, under a folder of its own each time, for a made
// document whose bytes (which carry its path) no judge of this process has
// seen: the held judge is asked about it however often a test runs.
inline QString caminhoInedito(const QString& nome)
{
    static int vez = 0;
    return QStringLiteral("inedito %1/%2").arg(++vez).arg(nome);
}

class JuizRetido
{
public:
    JuizRetido()
    {
        EXPECT_TRUE(pasta.isValid());
        const QByteArray real = QFile::encodeName(Zelvar::programaDoJuiz());
        QFile roteiro(pasta.filePath("juiz"));
        EXPECT_TRUE(roteiro.open(QIODevice::WriteOnly));
        roteiro.write("#!/bin/sh\n"
                      "aqui=\"$(dirname \"$0\")\"\n"
                      "echo iniciado >> \"$aqui/iniciados\"\n"
                      // Its folder gone with the test, a judge still held goes on too.
                      "while [ -d \"$aqui\" ] && [ ! -e \"$aqui/solto\" ]; do sleep 0.02; done\n"
                      "exec '"
                      + real + "'\n");
        roteiro.close();
        roteiro.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("ZELVAR_JUIZ", QFile::encodeName(roteiro.fileName()));
    }
    ~JuizRetido()
    {
        soltar(); // a judge still held ends as the real one would
        qunsetenv("ZELVAR_JUIZ");
    }

    // How many judges were started (each waits until soltar).
    int iniciados() const
    {
        QFile arquivo(pasta.filePath("iniciados"));
        return arquivo.open(QIODevice::ReadOnly) ? int(arquivo.readAll().count('\n')) : 0;
    }

    // Every judge held, and every later one, goes on as the real judge.
    void soltar()
    {
        QFile solto(pasta.filePath("solto"));
        EXPECT_TRUE(solto.open(QIODevice::WriteOnly));
    }

    // soltar, then waits until the door's answer for those files came (each
    // kept by its private copy once received) and what it posted ran: with
    // the window closed meanwhile, it reaches no one.
    void soltarEEsperarARecepcao(const QStringList& arquivos)
    {
        soltar();
        EXPECT_TRUE(esperarAte([&] {
            for (const QString& a : arquivos)
                if (Zelvar::arquivoParaGuardar(a) == a)
                    return false;
            return true;
        }));
        EXPECT_TRUE(esperarOQueFoiPostado());
    }

private:
    QTemporaryDir pasta;
};
