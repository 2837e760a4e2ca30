#pragma once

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

} // namespace Zelvar
