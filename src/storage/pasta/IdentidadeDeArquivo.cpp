/*
 * Builds a file's identity from its metadata alone, never opening it, so that two looks at a path
 * can be compared for change.
 */
#include "storage/pasta/IdentidadeDeArquivo.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace Zelvar {

IdentidadeDeArquivo identidadeDe(const QString& caminho)
{
    IdentidadeDeArquivo id;
#ifdef Q_OS_UNIX
    struct stat s;
    // Follows links, so a link yields its target's identity; on failure the record returns as
    // initialised.
    if (::stat(QFile::encodeName(caminho).constData(), &s) != 0)
        return id;
    id.existe = true;
    id.tamanho = qint64(s.st_size);
    // Nanoseconds since 1970: 2 s and 5 ns give 2000000005.
    id.modificado = qint64(s.st_mtim.tv_sec) * 1000000000 + s.st_mtim.tv_nsec;
    id.alterado = qint64(s.st_ctim.tv_sec) * 1000000000 + s.st_ctim.tv_nsec;
    id.dispositivo = quint64(s.st_dev);
    id.inode = quint64(s.st_ino);
#else
    const QFileInfo info(caminho);
    if (!info.exists())
        return id;
    id.existe = true;
    id.tamanho = info.size();
    // Milliseconds scaled to the other branch's nanoseconds; dispositivo and inode stay as
    // initialised here.
    id.modificado = info.lastModified().toMSecsSinceEpoch() * 1000000;
    id.alterado = info.metadataChangeTime().toMSecsSinceEpoch() * 1000000;
#endif
    return id;
}

} // namespace Zelvar
