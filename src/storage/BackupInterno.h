#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringList>

// What the backup's export and import agree on: the names of the archive's
// entries and how an entry's name becomes a place in the data folder. For
// the backup's own files (storage/Backup*.cpp), not for the windows.
namespace Zelvar {

// The manifest that marks an archive as a backup of the module, the bank
// index and the index's list of entries.
inline constexpr QLatin1String kManifesto("quarvel-zelvar.json");
inline constexpr QLatin1String kIndice("banco/indice.json");
inline constexpr QLatin1String kDocumentosDoBanco("documentos");

// A path as the system writes it, for a message.
QString nativo(const QString& caminho);

// The data folder, absolute and clean.
QString raizAbsoluta();

// The entry's path below the data folder, or the empty text when the entry
// is to be skipped: a name that the ZIP reader's check refuses (a ".."
// segment, a "/", a drive or network prefix, a ":" or a control character),
// folder entries, lock files and the module's save files. A ".." inside a
// segment ("memorial...pdf") climbs nowhere.
QString caminhoDaEntrada(const QString& nome);

// The file name a bank copy goes by in the folder's "banco/arquivos/": the
// last part of the stored path, or none when that part is empty, "." or
// "..", which name no file.
QString nomeDaCopia(const QString& arquivo);

// The files named in a message: the first twenty, then how many more.
QString listaDeArquivos(const QStringList& nomes);

} // namespace Zelvar
