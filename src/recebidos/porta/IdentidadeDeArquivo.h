#pragma once

#include <QJsonObject>
#include <QString>
#include <QtGlobal>

// What tells one state of a file from another without reading it: its size,
// its modification and status-change times and, where the system has them,
// its device and inode. The stores write by a new file renamed over the old
// one, so every write gives another inode; an edit in place changes the
// times. A window that keeps what it read of a file reads it again only when
// this changed.
namespace Zelvar {

struct IdentidadeDeArquivo
{
    bool existe = false;
    bool regular = false; // a regular file (a link followed), not a folder, pipe or device
    qint64 tamanho = -1;
    qint64 modificado = 0; // nanoseconds since the epoch
    qint64 alterado = 0;   // status change, nanoseconds since the epoch (0 where the system has none)
    quint64 dispositivo = 0;
    quint64 inode = 0;

    bool operator==(const IdentidadeDeArquivo& o) const
    {
        return existe == o.existe && regular == o.regular && tamanho == o.tamanho && modificado == o.modificado
               && alterado == o.alterado && dispositivo == o.dispositivo && inode == o.inode;
    }
    bool operator!=(const IdentidadeDeArquivo& o) const { return !(*this == o); }
};

// The file's identity now; existe false when it cannot be looked at.
IdentidadeDeArquivo identidadeDe(const QString& caminho);
#ifdef Q_OS_UNIX
// The identity of the file open under that descriptor: what was opened,
// whatever the path names now.
IdentidadeDeArquivo identidadeDoAberto(int descritor);
#endif

// What a window says of a file it read when the file on disk is no longer
// the one read (antes): gone, no longer a regular file, or changed; empty
// when it is the same. Tells by the file's metadata alone: nothing is read.
QString mudancaDoArquivo(const IdentidadeDeArquivo& antes, const IdentidadeDeArquivo& agora);

// The identity as a drawing keeps it beside what was read of the file, by
// its parts (numbers as text: a JSON number loses the low digits of
// nanoseconds); nothing when unknown.
QJsonObject identidadeParaJson(const IdentidadeDeArquivo& id);
// The identity kept so; unknown (existe false) when a part is missing or
// mistyped, so that the file is looked at afresh.
IdentidadeDeArquivo identidadeDeJson(const QJsonObject& o);

} // namespace Zelvar
