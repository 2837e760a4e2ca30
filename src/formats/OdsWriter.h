#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

// ZIP archives with the module's own code, read and written whole in
// memory, and the OpenDocument spreadsheet written as one; an archive read
// or written entry by entry from and to a file is Zip's (formats/Zip.h). The
// writers store every entry uncompressed; the readers take stored and
// deflated entries. Every operation that can fail takes a QString* for its
// Portuguese error text as last argument; it may be null and is set only on
// failure. Code in OdsWriter.cpp; the ZIP records it reads and writes with
// the file classes in Zip.cpp (formats/ZipInterno.h).
namespace OdsWriter {

// Entries in archive order: the name (folders separated by "/") and the bytes.
using Entradas = std::vector<std::pair<QString, QByteArray>>;

// A sheet for writeSpreadsheet: its name and its rows, each the texts of its
// cells from the first column on.
struct Sheet
{
    QString name;
    std::vector<QStringList> rows;
};

// The entries of the archive held in arquivo, in central-directory order,
// each decompressed and checked against its CRC-32. Names come back exactly
// as stored: before turning one into a path, check it with
// Zip::nomeDeEntradaSeguro (formats/Zip.h). A hostile archive cannot make this read outside the
// buffer or make its deflated entries produce more than 256 MiB for one
// entry or 1 GiB in all; stored entries are only as large as the archive
// itself. The archive is read whole or not at all: on any failure,
// including a ZIP64 archive ("arquivo ZIP64 não é suportado") and an entry
// count that disagrees with the central directory, the result is empty (no
// entry at all) and erro says why.
Entradas readZip(const QByteArray& arquivo, QString* erro = nullptr);

// Writes the entries, all stored, to the file at caminho: an entry named
// exactly "mimetype" first, then the others in their order. The entries'
// bytes go to the file as they are, never copied into the archive first.
// Names that are not pure ASCII carry the UTF-8 flag. More than 65,535
// entries, a name longer than 65,535 bytes or an archive of 4 GiB or more
// are refused before the file is touched.
bool writeZip(const QString& caminho, const Entradas& entradas, QString* erro = nullptr);

// The entry names in central-directory order, without reading any entry's
// data. A damaged archive gives the names read before the damage. No tool of
// the module lists an archive yet: only the tests call it, to look into the
// files the module writes.
QStringList zipEntryNames(const QByteArray& arquivo);

// Writes the archive's files into pasta, flattened: each entry goes to
// pasta + "/" + the part of its name after the last "/". Folder entries and
// entries the filter (when set) refuses are skipped; a later entry with the
// same file name replaces an earlier one. gravados (may be null) receives
// the paths written. The central directory is checked whole, as readZip
// does, before anything is written; a later failure can leave a partial
// file behind. No tool of the module unpacks an archive into a folder yet:
// only its tests call it.
bool extractZipToDir(const QByteArray& arquivo, const QString& pasta, const std::function<bool(const QString&)>& filtro,
                     QStringList* gravados, QString* erro = nullptr);

// Writes a minimal OpenDocument spreadsheet, one table per sheet, every
// cell a text. No tool of the module writes a spreadsheet yet: only its
// tests call it.
bool writeSpreadsheet(const QString& caminho, const std::vector<Sheet>& planilhas, QString* erro = nullptr);

} // namespace OdsWriter
