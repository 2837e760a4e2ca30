#pragma once

// What the tests of the budget windows share: finding their windows and
// buttons, and the pictures of the windows in both themes.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMessageBox>
#include <QPalette>
#include <QPointer>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "ApoioArquivosTeste.h"
#include "ApoioDialogosAbertos.h"
#include "ApoioGestos.h"
#include "ApoioTemaDoHost.h"
#include "HostSimulado.h"

// The button below dentro whose text is texto; null when there is none.
using Gestos::botaoComTexto;

inline void clicar(QWidget* dentro, const QString& texto)
{
    Gestos::clicarNoTexto(dentro, texto);
}

// Every question before unsaved changes are let go answered with the
// button of that object name ("zelSalvarAlteracoesDescartar"); perguntas,
// when given, counts the questions.
inline void responderAsAlteracoes(HostSimulado& host, const char* botao, int* perguntas = nullptr)
{
    host.conduzirPorNome[QStringLiteral("zelSalvarAlteracoes")] = [botao, perguntas](QDialog* pergunta) {
        if (perguntas)
            ++*perguntas;
        auto* b = pergunta->findChild<QAbstractButton*>(QString::fromLatin1(botao));
        EXPECT_NE(b, nullptr) << botao;
        if (b)
            QTest::mouseClick(b, Qt::LeftButton);
        return 0;
    };
}

// Every test starts from an empty data folder and ends with every window of
// the module closed and deleted, typed work left unsaved let go. A question
// about unsaved changes that the test did not answer beforehand fails it: a
// window asks only when something typed would be lost.
class JanelaDoOrcamento : public DadosNovos
{
protected:
    JanelaDoOrcamento()
    {
        host.conduzirPorNome[QStringLiteral("zelSalvarAlteracoes")] = [](QDialog* pergunta) {
            auto* caixa = qobject_cast<QMessageBox*>(pergunta);
            ADD_FAILURE() << "pergunta inesperada: " << (caixa ? caixa->text().toStdString() : std::string());
            return 0;
        };
    }

    void TearDown() override
    {
        responderAsAlteracoes(host, "zelSalvarAlteracoesDescartar");
        fecharDialogos();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qApp->setProperty("quarvelEscuro", QVariant());
    }

    HostSimulado host;
};

// Saves the window's picture as <nome>.png into the folder named by
// ZELVAR_JANELAS_SAIDA (tests/budget_windows/renderizar_janelas.sh), else
// into a folder thrown away at the end of the test, and checks it is a
// picture of the window's size.
inline void fotografar(QWidget* janela, const QString& nome)
{
    QTemporaryDir temporaria;
    const QString pasta = qEnvironmentVariable("ZELVAR_JANELAS_SAIDA", temporaria.path());
    QDir().mkpath(pasta);
    QTest::qWait(50); // laid out and painted
    const QImage imagem = janela->grab().toImage();
    ASSERT_FALSE(imagem.isNull()) << nome.toStdString();
    EXPECT_EQ(imagem.size() / imagem.devicePixelRatio(), janela->size());
    const QString arquivo = QDir(pasta).filePath(nome + QStringLiteral(".png"));
    ASSERT_TRUE(imagem.save(arquivo, "PNG")) << arquivo.toStdString();
    EXPECT_FALSE(QImage(arquivo).isNull());
}
