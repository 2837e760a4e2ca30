#pragma once

// How the demo drives a window as a user would: the --soltar values as drags
// from the file manager, and each --clicar as a press of a button, a row or
// a tab made current, or a field typed into key by key.

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;
class QWidget;

// What a --clicar does once its target is found: run after the next step is
// queued, since a row or a tab made current may raise the unsaved-changes
// question, whose own event loop returns only once it is answered.
using Acao = std::function<void()>;

// The windows a --clicar looks in, in order: the modal dialog on top (a
// question, or a dialog an earlier button opened), the active window, the
// window the command opened, and any other window shown since antes (a
// window an earlier button opened beside it, as the office form).
QList<QWidget*> janelasDoPasso(QWidget* alvo, const QList<QPointer<QWidget>>& antes);

// A --clicar of the form NOME:LINHA makes row LINHA (from 0) of the list or
// table of that name the current one, as a click on it does: the action
// when the step has that form (none otherwise), with erro set when there is
// no such list or row.
std::optional<Acao> clicarLinha(const QList<QWidget*>& janelas, QWidget* alvo, const QString& passo, QString* erro);

// A --clicar of the form NOME=TEXTO types TEXTO into the field of that
// name, in the windows the step looks in: the field takes the focus, its
// text is selected (Ctrl+A) and each character arrives as a key press, so
// the window sees what a user's typing makes it see; a date box is typed
// into by digitarNaData. True when the step has that form, with erro set
// when there is no such field or it does not take the text.
bool digitarNoCampo(const QList<QWidget*>& janelas, QWidget* alvo, const QString& passo, QString* erro);

// A --clicar that names no button but a tab's title makes that tab the
// current one, as a click on it does: the action, or none when no visible
// tab bar of the windows has that title.
std::optional<Acao> clicarAba(const QList<QWidget*>& janelas, const QString& titulo);

// The button a --clicar names, in the windows the step looks in.
QAbstractButton* acharBotao(const QString& nome, const QList<QWidget*>& janelas);

// What the demo does in the window the command or the button opened, in
// this order: drops files, then presses buttons; the picture comes last.
struct Passo
{
    QString alvo;         // the object name of the box the files are dropped on; empty: the general zone
    QStringList arquivos; // files and folders to drop, as absolute paths; empty: a click
    QString botao;        // the button to press
};

// The --soltar values as drops, one drag for each run of values aimed at the
// same place ("NOME=CAMINHO" aims at the box of that object name); false
// with the missing path in erro.
bool passosDeSoltar(const QStringList& valores, std::vector<Passo>* passos, QString* erro);

// Drops the step's files as a drag from the file manager; false with the
// reason in erro when the window has no such box or refuses them.
bool soltar(QWidget* janela, const Passo& passo, QString* erro);
