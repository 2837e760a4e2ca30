/*
 * Captures a file's metadata as a comparable value, by path or by open descriptor, words the
 * difference between two such values, and carries one through JSON and back. A default value, with
 * existe false, stands for a file that could not be looked at, and the JSON form keeps that
 * meaning as an empty object. Times are held in nanoseconds on each platform, so values compare
 * field by field.
 */
#include "recebidos/porta/IdentidadeDeArquivo.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <iterator>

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
    // Seconds and nanoseconds join in one number: 2 s and 5 ns give 2000000005.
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
    // Qt gives milliseconds, scaled here to the field's nanoseconds; changes within one
    // millisecond look equal. The device and inode stay 0 on this branch.
    id.modificado = info.lastModified().toMSecsSinceEpoch() * 1000000;
    id.alterado = info.metadataChangeTime().toMSecsSinceEpoch() * 1000000;
    return id;
#endif
}

QString mudancaDoArquivo(const IdentidadeDeArquivo& antes, const IdentidadeDeArquivo& agora)
{
    // Anything but a regular file is read by no one, whatever was kept of it.
    if (agora == antes && agora.regular)
        return {};
    // Asked before regular, because a missing file has regular false too and would otherwise be
    // reported as a folder or pipe.
    if (!agora.existe)
        return QStringLiteral("sumiu do disco desde a leitura");
    if (!agora.regular)
        return QStringLiteral("virou pasta, pipe ou dispositivo: não é lido");
    return QStringLiteral("mudou desde a leitura: solte de novo");
}

QJsonObject identidadeParaJson(const IdentidadeDeArquivo& id)
{
    if (!id.existe)
        return {};
    return QJsonObject{{"regular", id.regular},
                       {"tamanho", QString::number(id.tamanho)},
                       {"modificado", QString::number(id.modificado)},
                       {"alterado", QString::number(id.alterado)},
                       {"dispositivo", QString::number(id.dispositivo)},
                       {"inode", QString::number(id.inode)}};
}

IdentidadeDeArquivo identidadeDeJson(const QJsonObject& o)
{
    IdentidadeDeArquivo id;
    // One flag for each number parsed below. A missing key, or a JSON number in place of text,
    // becomes an empty string, which fails to parse and clears its flag.
    bool certos[5] = {};
    id.tamanho = o.value("tamanho").toString().toLongLong(&certos[0]);
    id.modificado = o.value("modificado").toString().toLongLong(&certos[1]);
    id.alterado = o.value("alterado").toString().toLongLong(&certos[2]);
    id.dispositivo = o.value("dispositivo").toString().toULongLong(&certos[3]);
    id.inode = o.value("inode").toString().toULongLong(&certos[4]);
    // A part missing or mistyped leaves the file unknown: looked at afresh.
    if (!std::all_of(std::begin(certos), std::end(certos), [](bool c) { return c; }))
        return {};
    id.existe = true;
    id.regular = o.value("regular").toBool(false);
    return id;
}

} // namespace Zelvar
