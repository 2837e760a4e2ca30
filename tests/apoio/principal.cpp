#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ApoioTela.h"

#include <cstdlib>

// No test may touch a real user's files: home, configuration, data and the
// module's data folder all point into one temporary folder per process.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QTemporaryDir casa;
    if (!casa.isValid())
        return 2;
    const QByteArray raiz = casa.path().toUtf8();
    qputenv("HOME", raiz);
    qputenv("XDG_CONFIG_HOME", raiz + "/config");
    qputenv("XDG_DATA_HOME", raiz + "/dados");
    qputenv("XDG_CACHE_HOME", raiz + "/cache");
    qputenv("XDG_RUNTIME_DIR", raiz + "/run");
    qputenv("QUARVEL_ZELVAR_DIR", raiz + "/zelvar");
    qunsetenv("QUARVEL_ZELVAR_SERVIDOR");
    QDir().mkpath(casa.path() + "/run");
    QFile::setPermissions(casa.path() + "/run",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Windows open on a desk's screen, where each has the size it asks for;
    // the tests of how they fit a laptop run in a process of their own
    // (ApoioTela.h).
    if (qEnvironmentVariableIsEmpty("ZELVAR_TESTE_TELA")) {
        const QByteArray tela = telaOffscreen(casa.path() + "/tela.json", 1920, 1080);
        if (tela.isEmpty())
            return 2;
        qputenv("QT_QPA_PLATFORM", tela);
    }
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
