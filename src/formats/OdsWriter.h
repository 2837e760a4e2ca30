#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// ZIP archives with the module's own code, read and written whole in
// memory, or entry by entry from and to a file (EscritorZip, LeitorZip) when
// they hold the documents of a whole data folder. The writers store every
// entry uncompressed; the readers take stored and deflated entries. Every operation that can fail takes a QString* for
// its Portuguese error text as last argument; it may be null and is set only
// on failure.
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
// nomeDeEntradaSeguro. A hostile archive cannot make this read outside the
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

// A ZIP written to a file entry by entry, all stored: each entry's bytes go
// to the file as they come and only the names, sizes and CRC-32s stay in
// memory for the central directory, so an archive of gigabytes takes no more
// memory than one of kilobytes. Names that are not pure ASCII carry the
// UTF-8 flag. More than 65,535 entries, a name longer than 65,535 bytes or an
// archive of 4 GiB or more are refused when the entry that passes the limit
// is added. The file is left as it is after a failure: the caller removes it.
class EscritorZip
{
public:
    EscritorZip();
    ~EscritorZip();

    // Creates (or truncates) the file.
    bool abrir(const QString& caminho, QString* erro = nullptr);
    bool adicionar(const QString& nome, const QByteArray& dados, QString* erro = nullptr);
    // An entry whose bytes come from ler(buffer, at most) until it gives 0;
    // -1 is a failure of the source, which ends the call with false and erro
    // untouched (the caller knows what it was reading). The CRC-32 and the
    // size go into the local header once the bytes are written.
    bool adicionarDe(const QString& nome, const std::function<qint64(char*, qint64)>& ler, QString* erro = nullptr);
    // The central directory and the end record; the file is closed.
    bool concluir(QString* erro = nullptr);

private:
    struct Estado;
    std::unique_ptr<Estado> d;
};

// A ZIP read from a file entry by entry: only the central directory is held
// in memory, read and checked whole, as readZip checks it, when the file is
// opened; then each entry's bytes are handed on in pieces as they are read
// and decompressed, and its CRC-32 is checked at its end. The limits of
// readZip apply to the deflated entries (256 MiB an entry, 1 GiB in all).
class LeitorZip
{
public:
    LeitorZip();
    ~LeitorZip();

    // False with erro when the file cannot be opened ("não foi possível abrir
    // o arquivo") or its central directory is damaged, too large (more than
    // 64 MiB) or ZIP64.
    bool abrir(const QString& caminho, QString* erro = nullptr);
    // The entries in central-directory order.
    int quantidade() const;
    QString nome(int indice) const;
    // Hands the entry's bytes to destino in consecutive pieces (pointer,
    // length). False with erro when the entry is damaged, too large or its
    // CRC-32 does not match (pieces already handed stay handed), and false
    // with erro untouched when destino answered false.
    bool ler(int indice, const std::function<bool(const char*, qint64)>& destino, QString* erro = nullptr);

private:
    struct Estado;
    std::unique_ptr<Estado> d;
};

// Writes a minimal OpenDocument spreadsheet, one table per sheet, every
// cell a text. No tool of the module writes a spreadsheet yet: only its
// tests call it.
bool writeSpreadsheet(const QString& caminho, const std::vector<Sheet>& planilhas, QString* erro = nullptr);

// Whether an entry name can safely become a path below a folder: not empty,
// not absolute ("/x", "\\x", "C:x", "//servidor"), no ".." among its
// segments (with "/" or "\\" between them), no ":" and no control
// character. Empty and "." segments are harmless and pass.
bool nomeDeEntradaSeguro(const QString& nome);

} // namespace OdsWriter
