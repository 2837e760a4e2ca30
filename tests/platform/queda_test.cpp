// What a test program does when a test falls: an exception that leaves an
// event handler ends the program at once, named, so no test after it runs
// on what it left; an exception a test throws itself stays that test's
// failure. Shown on this program run as a child process, whose end the
// helper tells in words.

#include <QApplication>
#include <QDialog>
#include <QMetaObject>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>

#include "ApoioEsperar.h"
#include "ApoioProcessoFilho.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

// --- What the child process runs, in this order --------------------------------

TEST(QuedaNoFilho, DISABLED_excecaoNumaChamadaDoLaco)
{
    QMetaObject::invokeMethod(
        qApp, [] { throw std::runtime_error("exceção plantada no laço"); }, Qt::QueuedConnection);
    esperarOQueFoiPostado();
}

// As a window's question runs its own loop.
TEST(QuedaNoFilho, DISABLED_excecaoNoLacoDeUmDialogo)
{
    QDialog dialogo;
    QTimer::singleShot(0, &dialogo, [] { throw std::runtime_error("exceção plantada no diálogo"); });
    dialogo.exec();
}

TEST(QuedaNoFilho, DISABLED_excecaoNoCorpoDoTeste)
{
    throw std::runtime_error("exceção plantada no corpo");
}

// Runs in the same child after the one that threw, unless that one ended it.
TEST(QuedaNoFilho, DISABLED_depois)
{
    SUCCEED();
}

// --- The tests -------------------------------------------------------------------

TEST(Queda, excecaoNumEventoEncerraOProgramaComONomeEONadaDepois)
{
    const struct
    {
        const char* teste;
        const char* excecao;
        bool cai; // else only its test fails and the next one passes
    } casos[] = {
        {"DISABLED_excecaoNumaChamadaDoLaco", "exceção plantada no laço", true},
        {"DISABLED_excecaoNoLacoDeUmDialogo", "exceção plantada no diálogo", true},
        {"DISABLED_excecaoNoCorpoDoTeste", "exceção plantada no corpo", false},
    };
    const QString depois = QStringLiteral("[ RUN      ] QuedaNoFilho.DISABLED_depois");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.teste);
        const TestesNoFilho filho =
            rodarTestesNoFilho(QStringLiteral("QuedaNoFilho.%1:QuedaNoFilho.DISABLED_depois").arg(c.teste), {});
        EXPECT_TRUE(filho.saida.contains(QString::fromUtf8(c.excecao))) << filho.saida.toStdString();
        if (c.cai) {
            EXPECT_EQ(filho.desfecho(), QStringLiteral("o processo filho caiu com o sinal SIGABRT (%1)").arg(SIGABRT))
                << filho.saida.toStdString();
            EXPECT_TRUE(filho.saida.contains("O Qt não admite exceções que passem por ele"))
                << filho.saida.toStdString();
            EXPECT_FALSE(filho.saida.contains(depois)) << filho.saida.toStdString();
        } else {
            EXPECT_EQ(filho.desfecho(), QStringLiteral("o processo filho terminou com o código 1"))
                << filho.saida.toStdString();
            EXPECT_TRUE(filho.saida.contains("[       OK ] QuedaNoFilho.DISABLED_depois")) << filho.saida.toStdString();
        }
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
