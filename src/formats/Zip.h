#pragma once

#include <QString>

#include <functional>
#include <memory>

// ZIP archives read and written by the module's own code entry by entry,
// from and to a file: a backup holds the documents of a whole data folder,
// gigabytes that are never held in memory at once. Whole archives in memory
// are OdsWriter's (formats/OdsWriter.h). Every operation that can fail
// takes a QString* for its Portuguese error text as last argument; it may be
// null and is set only on failure. Code in Zip.cpp.
namespace Zip {

// A ZIP written to a file entry by entry, all stored: each entry's bytes go
// to the file as they come and only the names, sizes and CRC-32s stay in
// memory for the central directory, so an archive of gigabytes takes no more
// memory than one of kilobytes. Names that are not pure ASCII carry the
// UTF-8 flag. More than 65,535 entries, a name longer than 65,535 bytes or an
// archive of 4 GiB or more are refused when the entry that passes the limit
// is added. The archive is written beside caminho and takes its place only
// when concluir succeeds (formats/GravacaoAoLado.h): after a failure, or a
// writer destroyed before concluir, an earlier file at caminho is as it was
// and nothing is left behind.
class EscritorZip
{
public:
    EscritorZip();
    ~EscritorZip();

    // Creates the save file beside caminho; caminho itself is not touched.
    bool abrir(const QString& caminho, QString* erro = nullptr);
    bool adicionar(const QString& nome, const QByteArray& dados, QString* erro = nullptr);
    // An entry whose bytes come from ler(buffer, at most) until it gives 0;
    // -1 is a failure of the source, which ends the call with false and erro
    // untouched (the caller knows what it was reading). The CRC-32 and the
    // size go into the local header once the bytes are written.
    bool adicionarDe(const QString& nome, const std::function<qint64(char*, qint64)>& ler, QString* erro = nullptr);
    // The central directory and the end record; the file is closed and put
    // in the place of caminho.
    bool concluir(QString* erro = nullptr);

private:
    struct Estado;
    std::unique_ptr<Estado> d;
};

// A ZIP read from a file entry by entry: only the central directory is held
// in memory, read and checked whole, as readZip checks it, with every
// entry's local header, when the file is opened; then each entry's bytes are
// handed on in pieces as they are read and decompressed, and its size and
// CRC-32 are checked at its end. A deflated entry may give 256 MiB; all the
// entries together, stored and deflated, the archive's own size and 1 GiB
// more. Entries that share bytes are refused when the file is opened. The
// file is read, never mapped: a deflated entry's compressed bytes are read
// whole before they inflate (at most some 290 MiB, what can inflate to the
// limit), and a file another program shortens meanwhile gives a truncated
// entry ("entrada do zip truncada"), never a crash.
class LeitorZip
{
public:
    LeitorZip();
    ~LeitorZip();

    // False with erro when the file cannot be opened ("não foi possível abrir
    // o arquivo"), its central directory is damaged, too large (more than
    // 64 MiB) or ZIP64, an entry's local header is damaged or its bytes run
    // past the file, or two entries, headers and bytes, overlap each other
    // or the central directory ("arquivo zip inválido: as entradas A e B
    // ocupam os mesmos bytes").
    bool abrir(const QString& caminho, QString* erro = nullptr);
    // The entries in central-directory order.
    int quantidade() const;
    QString nome(int indice) const;
    // Hands the entry's bytes to destino in consecutive pieces (pointer,
    // length). False with erro when the entry is damaged (its size or its
    // CRC-32 is not what the central directory declares), too large or past
    // the archive's total (pieces already handed stay handed), and false
    // with erro untouched when destino answered false.
    bool ler(int indice, const std::function<bool(const char*, qint64)>& destino, QString* erro = nullptr);

private:
    struct Estado;
    std::unique_ptr<Estado> d;
};

// Whether an entry name can safely become a path below a folder: not empty,
// at most 4,096 characters and 64 segments (with "/" or "\\" between them),
// checked before anything else, not absolute ("/x", "\\x", "C:x",
// "//servidor"), no ".." among its segments, no ":" and no control
// character. Empty and "." segments are harmless and pass.
bool nomeDeEntradaSeguro(const QString& nome);

} // namespace Zip
