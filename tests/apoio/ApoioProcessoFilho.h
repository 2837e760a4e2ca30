#pragma once

// This test program's own tests run in a child process (another screen, a
// second holder of a lock), and how that child ended in words: a child that
// falls says so by its signal, not only by the tests it never reported.

#include <QCoreApplication>
#include <QMap>
#include <QProcess>
#include <QString>

#include <string.h>

struct TestesNoFilho
{
    bool terminou = false; // false: it did not start, or did not end within the wait and was killed
    bool caiu = false;     // a signal ended it: an abort, or a crash that no sanitizer reported
    int codigo = -1;       // the exit code, or the number of the signal that ended it
    QString erro;          // why it did not start
    QString saida;         // its standard output and error together

    // How it ended, for a failure's message.
    QString desfecho() const
    {
        if (!erro.isEmpty())
            return QStringLiteral("o processo filho não iniciou: %1").arg(erro);
        if (!terminou)
            return QStringLiteral("o processo filho não terminou no prazo e foi encerrado");
        if (caiu)
            return QStringLiteral("o processo filho caiu com o sinal SIG%1 (%2)")
                .arg(QString::fromLatin1(sigabbrev_np(codigo)))
                .arg(codigo);
        return QStringLiteral("o processo filho terminou com o código %1").arg(codigo);
    }
};

// Runs the tests the gtest filter names, DISABLED_ ones included (ctest does
// not list those), in a child process of this program with these variables
// added to its environment, and waits up to ms for it to end.
inline TestesNoFilho rodarTestesNoFilho(const QString& filtro, const QMap<QString, QString>& variaveis, int ms = 600000)
{
    QProcess filho;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (auto v = variaveis.cbegin(); v != variaveis.cend(); ++v)
        ambiente.insert(v.key(), v.value());
    filho.setProcessEnvironment(ambiente);
    filho.setProcessChannelMode(QProcess::MergedChannels);
    filho.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests", "--gtest_filter=" + filtro});
    TestesNoFilho r;
    if (!filho.waitForStarted()) {
        r.erro = filho.errorString();
        return r;
    }
    r.terminou = filho.waitForFinished(ms);
    r.saida = QString::fromUtf8(filho.readAll());
    if (r.terminou) {
        r.caiu = filho.exitStatus() == QProcess::CrashExit;
        r.codigo = filho.exitCode();
    }
    return r;
}
