#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "ApoioArquivosTeste.h"
#include "ApoioDialogosAbertos.h"
#include "HostSimulado.h"
#include "shell/ZelvarCatalogo.h"
#include "shell/ZelvarModule.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

QString nomeDoBotao(const QAbstractButton* b)
{
    return b->objectName().isEmpty() ? b->text() : b->objectName();
}

// The window's own default button: one it made so (a button box makes its
// accepting button so), never one Qt chose for being auto-default, since no
// button of the module's windows is.
QPushButton* botaoPadrao(QDialog* janela)
{
    for (QPushButton* b : janela->findChildren<QPushButton*>())
        if (b->isDefault() && !b->autoDefault() && b->isVisible())
            return b;
    return nullptr;
}

// Presses Enter in every visible, enabled text field of the window not yet
// in feitos (those of spin boxes and editable lists included, which hand
// Enter on to the window as well) and expects that no button answers it, or
// only the window's default one. Returns how many fields got Enter.
int enterNosCampos(QDialog* janela, const QString& comando, QSet<const QLineEdit*>& feitos)
{
    QList<QPointer<QLineEdit>> campos;
    for (QLineEdit* c : janela->findChildren<QLineEdit*>())
        if (c->isVisible() && c->isEnabled() && !feitos.contains(c))
            campos << c;
    const QPointer<QDialog> viva(janela);
    int apertados = 0;
    for (const QPointer<QLineEdit>& campo : campos) {
        // The default button may have closed the window at the field before.
        if (!viva || !campo || !campo->isVisible())
            continue;
        QPushButton* padrao = botaoPadrao(janela);
        const QStringList esperado = padrao && padrao->isEnabled() ? QStringList{nomeDoBotao(padrao)} : QStringList{};
        QStringList clicados;
        QList<QMetaObject::Connection> ligacoes;
        for (QAbstractButton* b : janela->findChildren<QAbstractButton*>())
            ligacoes << QObject::connect(b, &QAbstractButton::clicked,
                                         [&clicados, nome = nomeDoBotao(b)] { clicados << nome; });
        QTest::keyClick(campo, Qt::Key_Return);
        for (const QMetaObject::Connection& l : ligacoes)
            QObject::disconnect(l);
        EXPECT_EQ(clicados, esperado) << comando.toStdString() << " " << janela->objectName().toStdString() << " campo "
                                      << campo->objectName().toStdString();
        feitos << campo;
        ++apertados;
    }
    return apertados;
}

// No button of the window is auto-default; and Enter as above on every page
// of the window's tabs, which show their fields one page at a time.
int enterEmTodasAsAbas(QDialog* janela, const QString& comando)
{
    for (const QPushButton* b : janela->findChildren<QPushButton*>())
        EXPECT_FALSE(b->autoDefault()) << comando.toStdString() << " " << nomeDoBotao(b).toStdString();
    const QPointer<QDialog> viva(janela);
    QSet<const QLineEdit*> feitos;
    int apertados = enterNosCampos(janela, comando, feitos);
    for (QTabWidget* achadas : janela->findChildren<QTabWidget*>()) {
        const QPointer<QTabWidget> abas(achadas); // Enter may close the window
        for (int i = 0; viva && abas && i < abas->count(); ++i) {
            abas->setCurrentIndex(i);
            apertados += enterNosCampos(janela, comando, feitos);
        }
    }
    return apertados;
}

// Every typed command's window on the sample drawing: windows shown by the
// host and dialogs it runs modally (the wizard) alike.
class EnterInstalado : public DadosNovos
{
protected:
    void TearDown() override { fecharJanelas(); }
};

TEST_F(EnterInstalado, enterNumCampoSoApertaOBotaoPadraoDaJanela)
{
    QStringList comandos{QStringLiteral("ZELCONFIG")};
    for (const Zelvar::Ferramenta& f : Zelvar::catalogo())
        comandos << f.codigo;
    ASSERT_EQ(comandos.size(), 18);

    int campos = 0;
    for (const QString& comando : comandos) {
        HostSimulado host;
        host.definirDesenho(DesenhoSimulado::amostra());
        ZelvarModule().install(&host);
        int conduzidas = 0;
        host.conduzirDialogo = [&](QDialog* dialogo) {
            ++conduzidas;
            campos += enterEmTodasAsAbas(dialogo, comando);
            return 0;
        };
        ASSERT_TRUE(host.executarComando(comando)) << comando.toStdString();
        // The import commands open the host's table first and reach the
        // wizard through its button a few ticks later.
        EXPECT_TRUE(QTest::qWaitFor([&] { return conduzidas > 0 || !host.janelasMostradas().isEmpty(); }, 5000))
            << comando.toStdString();
        for (const QPointer<QWidget>& j : host.janelasMostradas())
            if (auto* janela = qobject_cast<QDialog*>(j.data()); janela && janela->isVisible())
                campos += enterEmTodasAsAbas(janela, comando);
        fecharJanelas();
    }
    // The windows do have text fields: the test pressed Enter somewhere.
    EXPECT_GT(campos, 10);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
