#include "recebidos/porta/IdentidadeDeArquivo.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace Zelvar {

#ifdef Q_OS_UNIX
namespace {

IdentidadeDeArquivo identidadeDoStat(const struct stat& s)
{
    IdentidadeDeArquivo id;
    id.existe = true;
    id.regular = S_ISREG(s.st_mode);
    id.tamanho = qint64(s.st_size);
    id.modificado = qint64(s.st_mtim.tv_sec) * 1000000000 + s.st_mtim.tv_nsec;
    id.alterado = qint64(s.st_ctim.tv_sec) * 1000000000 + s.st_ctim.tv_nsec;
    id.dispositivo = quint64(s.st_dev);
    id.inode = quint64(s.st_ino);
    return id;
}

} // namespace

IdentidadeDeArquivo identidadeDoAberto(int descritor)
{
    struct stat s;
    return ::fstat(descritor, &s) == 0 ? identidadeDoStat(s) : IdentidadeDeArquivo{};
}
#endif

IdentidadeDeArquivo identidadeDe(const QString& caminho)
{
#ifdef Q_OS_UNIX
    struct stat s;
    return ::stat(QFile::encodeName(caminho).constData(), &s) == 0 ? identidadeDoStat(s) : IdentidadeDeArquivo{};
#else
    IdentidadeDeArquivo id;
    const QFileInfo info(caminho);
    if (!info.exists())
        return id;
    id.existe = true;
    id.regular = info.isFile();
    id.tamanho = info.size();
    id.modificado = info.lastModified().toMSecsSinceEpoch() * 1000000;
    id.alterado = info.metadataChangeTime().toMSecsSinceEpoch() * 1000000;
    return id;
#endif
}

} // namespace Zelvar
