#pragma once

// Readings the stand-in service gives for one file, written into a samples
// folder of the test's own: "ler.<tipo>.<file name>.json", the file name
// without its suffix and with every character other than ASCII letters,
// digits, "_" and "-" made "_", as the service looks it up.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <gtest/gtest.h>

inline void gravarLeituraDeAmostra(const QString& pasta, const QString& tipo, const QString& arquivo,
                                   const QJsonObject& resultado)
{
    QString nome = QFileInfo(arquivo).completeBaseName();
    for (QChar& c : nome)
        if (c.unicode() > 127 || !(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-')))
            c = QLatin1Char('_');
    QFile f(QDir(pasta).filePath(QStringLiteral("ler.%1.%2.json").arg(tipo, nome)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << f.fileName().toStdString();
    f.write(QJsonDocument(resultado).toJson());
}
