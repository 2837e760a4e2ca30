#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ApoioTela.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

// An exception that leaves an event handler passes through the toolkit,
// which does not support it. Googletest would take it for its test's
// failure and go on in the state it left: a dialog whose own event loop the
// exception left keeps pointing into a stack frame that is gone, and crashes
// wherever it is next hidden, the report naming that place and not the
// exception; the tests after it in the same process (a child run of
// several) run on whatever else it left half done. So such an exception
// ends the program at once, as a crash, named with the event that carried
// it. An exception a test throws itself, outside any event, stays that
// test's failure.
class AplicacaoDosTestes : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject* receptor, QEvent* evento) override
    {
        // Taken before the handler runs, which may delete the receiver.
        const char* classe = receptor->metaObject()->className();
        try {
            return QApplication::notify(receptor, evento);
        } catch (const std::exception& e) {
            cair(classe, evento, e.what());
        } catch (...) {
            cair(classe, evento, "(uma exceção que não é std::exception)");
        }
    }

private:
    [[noreturn]] static void cair(const char* classe, const QEvent* evento, const char* texto)
    {
        QString tipo;
        QDebug(&tipo).noquote().nospace() << evento->type();
        std::fflush(stdout);
        std::fprintf(stderr, "Exceção saída do evento %s entregue a um %s: %s\n", qPrintable(tipo), classe, texto);
        std::fprintf(stderr, "O Qt não admite exceções que passem por ele: o programa de testes cai aqui.\n");
        std::abort();
    }
};

} // namespace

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
    // The real judge of received files, ended sooner on a PDF that hangs it
    // (those of the doors' shared list do) than by the module's own bound:
    // it answers on the largest file the tests give it (12 MB) in about half
    // a second here, several judges and tests at once on a busy machine.
    qunsetenv("ZELVAR_JUIZ");
    qputenv("ZELVAR_JUIZ_LIMITE_MS", "3000");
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
    AplicacaoDosTestes app(argc, argv);
    return RUN_ALL_TESTS();
}
