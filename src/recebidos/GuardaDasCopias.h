#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

// The keeper of the private copies of received files ("recebidos" in the
// data folder): a copy stays while anything refers to it — a window's listed
// row or reading waiting for its insertion, a record card's document on its
// way to the bank — on every host that shares the data folder. Each process
// holds what it uses as the stores hold their locks: a lock file of its own
// beside the copy, "<copia>.uso-<host>-<pid>" (QLockFile), which a process
// gone on this host, or a host silent for kDiasDasCopias (its holds are
// touched every hour while it runs), lets go. A copy no process holds goes
// when its last holder lets it go, or, left by a session that ended, at the
// clean-up of the next. Holding and removing happen under one lock of the
// folder, so that no copy is removed between another process's hold and its
// write. Code in recebidos/GuardaDasCopias.cpp.
namespace Zelvar {

// Days after which a copy no process holds, or a hold of a host that no
// longer touches it, is taken as left by a session long gone.
inline constexpr int kDiasDasCopias = 2;

// The folder of the private copies, the user's alone (0700).
QString pastaDasCopias();

// Holds the copy while dono lives, or until largarCopia: once per dono and
// copy, however often it is asked. Called on the host's thread. A path
// outside the copies' folder (a file never received) is no copy: nothing
// is held, here and in seguroDaCopia.
void segurarCopia(const QString& copia, QObject* dono);
// Lets dono's hold go; the copy goes with it when no other holds it.
void largarCopia(const QString& copia, QObject* dono);
// A hold of the copy for as long as the value lives, from any thread: a
// copy written and judged, or copied to the bank off the host's thread.
// Taken before the copy is written, so that no clean-up removes it between.
std::shared_ptr<const void> seguroDaCopia(const QString& copia);

// Whether some process, on this host or another sharing the folder, holds
// the copy now. Holds of processes gone are removed on the way.
bool copiaSegura(const QString& copia);

// Removes, for the erasure of a person under the LGPD, the copies of those
// contents (impressaoDoConteudo, which names each copy) that no process
// holds. A copy held stays: one content is one copy, and a window may hold
// it for another person's document of the same content (a deed of two
// holders); it goes when its last holder lets it go. False, with erro
// naming it, when one could not be removed (the others are).
bool apagarCopiasDosConteudos(const QStringList& impressoes, QString* erro = nullptr);

// Removes the copies last written more than kDiasDasCopias days ago that no
// process holds (and what older versions left in folders of their own),
// with the holds of processes gone: what the first reception of a process
// does once.
void limparCopiasAntigas();

} // namespace Zelvar
