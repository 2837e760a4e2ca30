#pragma once

// Stand-in judges of received files: shell scripts named by ZELVAR_JUIZ
// while they live, each failing one way, or the real judge behind a script
// that counts its starts.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "recebidos/JuizDeArquivos.h"

// A stand-in judge, a shell script, named by ZELVAR_JUIZ while it lives,
// with the bounds given on a file and on its start (the real ones when 0).
class JuizSubstituto
{
public:
    JuizSubstituto(const QByteArray& roteiro, int limiteMs = 0, int partidaMs = 0)
        : limiteDeAntes(qgetenv("ZELVAR_JUIZ_LIMITE_MS"))
    {
        EXPECT_TRUE(pasta.isValid());
        QFile arquivo(programa());
        EXPECT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("#!/bin/sh\n" + roteiro);
        arquivo.close();
        arquivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("ZELVAR_JUIZ", QFile::encodeName(programa()));
        if (limiteMs > 0)
            qputenv("ZELVAR_JUIZ_LIMITE_MS", QByteArray::number(limiteMs));
        if (partidaMs > 0)
            qputenv("ZELVAR_JUIZ_PARTIDA_MS", QByteArray::number(partidaMs));
    }
    ~JuizSubstituto()
    {
        qunsetenv("ZELVAR_JUIZ");
        qunsetenv("ZELVAR_JUIZ_PARTIDA_MS");
        qputenv("ZELVAR_JUIZ_LIMITE_MS", limiteDeAntes);
    }

    QString programa() const { return pasta.filePath("juiz"); }
    QString registro() const { return pasta.filePath("iniciados"); }
    // How many times it was started, when its script writes a line each time.
    int iniciados() const { return int(linhas("iniciados").size()); }
    // The lines its script wrote to that file of its folder (process ids).
    QList<QByteArray> linhas(const char* nome) const
    {
        QFile arquivo(pasta.filePath(QString::fromLatin1(nome)));
        const QByteArray texto = arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll().trimmed() : QByteArray();
        return texto.isEmpty() ? QList<QByteArray>() : texto.split('\n');
    }

private:
    QTemporaryDir pasta;
    const QByteArray limiteDeAntes;
};

// A script's first line: it counts its starts.
inline const QByteArray kContar = "echo iniciado >> \"$(dirname \"$0\")/iniciados\"\n";

// The real judge behind a script that counts its starts (after antes, a
// line of the shell's).
inline QByteArray contarEJulgar(const QByteArray& antes = {})
{
    return antes + kContar + "exec '" + QFile::encodeName(Zelvar::programaDoJuiz()) + "'\n";
}

// A judge that fails as falha says the first time it is started, and is the
// real one from then on.
inline QByteArray falharUmaVez(const QByteArray& falha)
{
    return kContar + "if [ -e \"$(dirname \"$0\")/falhou\" ]; then exec '" + QFile::encodeName(Zelvar::programaDoJuiz())
           + "'; fi\ntouch \"$(dirname \"$0\")/falhou\"\n" + falha;
}

// Whether the process has ended (gone, or a zombie nobody reaped yet).
inline bool acabou(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray linha = stat.readAll();
    return linha.mid(linha.lastIndexOf(')') + 2, 1) == "Z";
}
