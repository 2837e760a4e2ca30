#pragma once

// The screens the tests' windows open on. The test main gives every test
// program a desk's (1920 × 1080), where each window has the size it asks
// for; the tests of how the windows fit the screen most engineers' laptops
// have run in a child process of the same program on that laptop's screen.

#include <QByteArray>
#include <QFile>
#include <QString>

#include "ApoioProcessoFilho.h"

// 1366 × 768 less a 40 px task bar: the area a window may take.
constexpr int kNotebookLargura = 1366;
constexpr int kNotebookAltura = 728;

// Writes an offscreen screen of that size into arquivo; the platform value
// that opens it, or empty when the file cannot be written.
inline QByteArray telaOffscreen(const QString& arquivo, int largura, int altura)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly)
        || f.write(QStringLiteral(R"({"screens": [{"name": "tela", "x": 0, "y": 0, "width": %1, "height": %2,
                                     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                       .arg(largura)
                       .arg(altura)
                       .toUtf8())
               <= 0)
        return {};
    return "offscreen:configfile=" + arquivo.toUtf8();
}

// The offscreen platform with the screen this process has, for the programs
// a test runs: a demo run opens its windows on the same screen as the
// tests' own windows.
inline QByteArray plataformaDosTestes()
{
    const QByteArray nossa = qgetenv("QT_QPA_PLATFORM");
    return nossa.startsWith("offscreen") ? nossa : QByteArray("offscreen");
}

// Whether this process is the child that runs on the laptop's screen.
inline bool naTelaDoNotebook()
{
    return !qEnvironmentVariableIsEmpty("ZELVAR_TELA_NOTEBOOK");
}

// Runs the tests the gtest filter names (DISABLED_ ones, which ctest does not
// list) in a child process of this program on the laptop's screen; whether
// exactly quantos of them ran and passed, with the child's output and how it
// ended in saida. The count is the check: a filter that matches nothing
// passes zero tests.
inline bool rodarNaTelaDoNotebook(const QString& filtro, int quantos, QString* saida)
{
    const QString pasta = qEnvironmentVariable("HOME");
    const QByteArray tela = telaOffscreen(pasta + "/notebook.json", kNotebookLargura, kNotebookAltura);
    const TestesNoFilho filho = rodarTestesNoFilho(
        filtro,
        {{"ZELVAR_TESTE_TELA", "1"}, {"ZELVAR_TELA_NOTEBOOK", "1"}, {"QT_QPA_PLATFORM", QString::fromUtf8(tela)}});
    *saida = filho.saida + "\n" + filho.desfecho();
    const QString passaram = QStringLiteral("\n[  PASSED  ] %1 test%2.\n").arg(quantos).arg(quantos == 1 ? "" : "s");
    return quantos >= 1 && !tela.isEmpty() && filho.terminou && !filho.caiu && filho.codigo == 0
           && saida->contains(passaram) && !saida->contains("[  SKIPPED ]");
}
