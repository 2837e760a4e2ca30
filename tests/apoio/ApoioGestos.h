#pragma once

// The gestures the window tests make, each written once and each failing one
// way: what is not there ends the test with a std::runtime_error that names
// it. Thrown in the test's body, googletest reports it as the test's failure
// and goes on with the next test; thrown inside an event (a callback that
// answers a modal dialog), the tests' main ends the program naming it and
// the event that carried it. Never a null pointer clicked, never a test
// that goes on past a button it could not press.
//
// The one query, botaoComTexto, answers null instead: a test may expect a
// button to be absent.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QWidget>

#include <stdexcept>

namespace Gestos {

// The one failure: what was sought, and where.
[[noreturn]] inline void faltou(const QString& oQue, const QObject* dentro)
{
    const QString onde = !dentro                          ? QStringLiteral("janela nenhuma")
                         : dentro->objectName().isEmpty() ? QString::fromLatin1(dentro->metaObject()->className())
                                                          : dentro->objectName();
    throw std::runtime_error(QStringLiteral("não há %1 em %2").arg(oQue, onde).toStdString());
}

// The widget of that type and object name below dentro; a failure naming
// both when dentro is null or holds none.
template <class T> T* filhoChamado(const QObject* dentro, const QString& nome)
{
    T* w = dentro ? dentro->findChild<T*>(nome) : nullptr;
    if (!w)
        faltou(QStringLiteral("\"%1\"").arg(nome), dentro);
    return w;
}

// The first button below dentro whose text is exactly texto; null when none.
template <class T = QAbstractButton> T* botaoComTexto(const QObject* dentro, const QString& texto)
{
    if (!dentro)
        return nullptr;
    for (T* b : dentro->findChildren<T*>())
        if (b->text() == texto)
            return b;
    return nullptr;
}

// The button below dentro whose text is exactly texto, which the test needs:
// a failure naming it when there is none.
template <class T = QAbstractButton> T* botaoDeTexto(const QObject* dentro, const QString& texto)
{
    T* b = botaoComTexto<T>(dentro, texto);
    if (!b)
        faltou(QStringLiteral("botão \"%1\"").arg(texto), dentro);
    return b;
}

// A click of the mouse on the button, as the user makes it.
inline void clicar(QAbstractButton* botao)
{
    if (!botao)
        faltou(QStringLiteral("botão para clicar"), nullptr);
    QTest::mouseClick(botao, Qt::LeftButton);
}

// A click on the button of that object name below dentro.
template <class T = QAbstractButton> void clicarNoBotao(const QObject* dentro, const QString& nome)
{
    clicar(filhoChamado<T>(dentro, nome));
}

// A click on the button whose text is exactly texto below dentro.
template <class T = QAbstractButton> void clicarNoTexto(const QObject* dentro, const QString& texto)
{
    clicar(botaoDeTexto<T>(dentro, texto));
}

// The item of a list whose data is dado, picked with the keyboard as the
// user does: the list given the focus and the arrows pressed until it is
// the current one; where the arrows open the list, they walk it open and
// Enter chooses. A failure naming it when the list has no such item or the
// arrows never reach it.
inline void escolherPeloTeclado(QComboBox* lista, const QString& dado)
{
    const int alvo = lista ? lista->findData(dado) : -1;
    if (alvo < 0)
        faltou(QStringLiteral("item \"%1\"").arg(dado), lista);
    const QPointer<QComboBox> viva(lista);
    lista->setFocus();
    const Qt::Key tecla = alvo < lista->currentIndex() ? Qt::Key_Up : Qt::Key_Down;
    if (alvo != lista->currentIndex())
        QTest::keyClick(lista, tecla);
    if (lista->view()->isVisible()) {
        QAbstractItemView* aberta = lista->view();
        for (int i = 0; i < lista->count() && aberta->currentIndex().row() != alvo; ++i)
            QTest::keyClick(aberta, tecla);
        QTest::keyClick(aberta, Qt::Key_Return);
    } else {
        // A list that chooses at each step; one the choice takes away (a row
        // that asks no more) was chosen.
        for (int i = 0; viva && i < lista->count() && lista->currentIndex() != alvo; ++i)
            QTest::keyClick(lista, tecla);
    }
    if (viva && lista->currentIndex() != alvo)
        faltou(QStringLiteral("item \"%1\" ao alcance das setas").arg(dado), lista);
}

// The same item picked with the mouse: the list opened and its row clicked.
inline void escolherPeloMouse(QComboBox* lista, const QString& dado)
{
    const int i = lista ? lista->findData(dado) : -1;
    if (i < 0)
        faltou(QStringLiteral("item \"%1\"").arg(dado), lista);
    lista->showPopup();
    QAbstractItemView* itens = lista->view();
    const QRect onde = itens->visualRect(itens->model()->index(i, lista->modelColumn()));
    QTest::mouseClick(itens->viewport(), Qt::LeftButton, {}, onde.center());
    if (lista->currentIndex() != i)
        faltou(QStringLiteral("item \"%1\" clicado").arg(dado), lista);
}

} // namespace Gestos
