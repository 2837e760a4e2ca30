#pragma once

#include "records/Documentos.h"

#include <QDate>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The document bank: the certificates, CCIR, ITR and CAR documents the
// office bought once and may use again, each version with its stored copy.
// The index is "banco/indice.json" of the data folder ({"documentos": [...]})
// and the copies lie in "banco/arquivos/". Nothing is kept in memory: each
// operation reads the index again, each change rewrites it whole. Writers
// return their outcome; erro (may be null) receives the text to show, on
// failure or when a damaged index was kept aside.
namespace Zelvar {

// One stored version of one document. Entries with the same kind, the same
// digits of number and, when given, of CNS are versions of one document.
struct EntradaBanco
{
    QString id; // given by the bank when empty
    TipoDoc tipo = TipoDoc::Matricula;
    QString uf;
    QString comarca; // entries made from a record card carry the municipality
    QString cartorio;
    QString cns;    // as typed or read; compared by its digits
    QString numero; // registration number, property code, NIRF or CAR code; compared by its digits
    QString descricao;
    QDate data;      // of the document (a certificate's date of issue); null when not given
    QString arquivo; // the stored copy, or whatever path the caller gave
    QJsonObject campos;
    QStringList projetos; // property identifiers of the drawings that used it
    QDate adicionado;     // day it entered the bank

    // The thirteen keys, always all written; a null date as the empty text.
    QJsonObject paraJson() const;
    // From the defaults, reading each key; texts only from strings. A
    // missing or unknown "tipo" gives Outro, not the default Matrícula.
    static EntradaBanco deJson(const QJsonObject& o);
};

// The whole bank in bank order: by state, district, CNS and number as texts
// (UTF-16, case-sensitive), then the latest date first, undated last. A copy
// no longer at its stored path but present in "banco/arquivos/" under the
// same file name is pointed at there (in the result only).
std::vector<EntradaBanco> banco();

// The bank index's path: a window that keeps what it read looks at its
// identity (storage/IdentidadeDeArquivo.h) to read it again only when it changed.
QString arquivoDoBanco();

// The versions of one document, newest first: the entries of the kind whose
// number has the digits of numero and, when cns is not empty, whose CNS has
// its digits.
std::vector<EntradaBanco> versoes(const QString& cns, const QString& numero, TipoDoc tipo);

// The entries of any kind whose number has the digits of numero (none when
// it has no digits) and, when cns is not empty, whose CNS has its digits; in
// bank order.
std::vector<EntradaBanco> procurarNoBanco(const QString& numero, const QString& cns);

// Replaces the index with the entries, in their order. A change of what is
// stored goes through alterarBanco instead.
bool gravarBanco(const std::vector<EntradaBanco>& entradas, QString* erro = nullptr);

// Every change of the index: under the index's lock (comTrava), loads the
// entries as banco() gives them, lets mudar change them and, when mudar
// returns true, writes them with gravarBanco. Two processes adding at once
// each keep the other's entries. False when mudar declined (erro then
// empty), the lock was not had within 5 seconds or the write failed (erro
// says why; nothing written). The writers below all go through it.
bool alterarBanco(const std::function<bool(std::vector<EntradaBanco>&)>& mudar, QString* erro = nullptr);

// The file a new entry keeps: the bytes copied (a received file's private
// copy, or the file itself) and the engineer's file they came from, which
// every message names (the private copy's path means nothing to them).
struct OrigemNoBanco
{
    QString arquivo; // what is copied; empty: no file
    QString nome;    // the engineer's file; empty: arquivo itself
    QString recusa;  // why the bytes read of nome are not to be had: nothing is copied nor added

    OrigemNoBanco(const QString& arquivo = QString(), const QString& nome = QString(),
                  const QString& recusa = QString())
        : arquivo(arquivo), nome(nome), recusa(recusa)
    {
    }
    QString nomeDito() const { return nome.isEmpty() ? arquivo : nome; }
};

// Adds the entry (a new id when it has none, today as adicionado when null)
// with a copy of the file at origem in "banco/arquivos/" as the safe id and
// the source's suffix in lower case. Returns the id, or the empty text when
// the copy or the index could not be written (nothing is then added, and
// erro says why, naming the engineer's file): a file gone from origem adds
// no entry without its file. Without an origem, arquivo stays as the caller
// gave it; an older copy under the same name is replaced only by a complete
// one, so adding an entry again with its own stored copy keeps that copy.
QString adicionarAoBanco(EntradaBanco entrada, const OrigemNoBanco& origem, QString* erro = nullptr);
// adicionarAoBanco on a thread of the pool, so that a copy of up to the
// bank's cap never holds the host's thread; aoTerminar then receives, on
// contexto's thread, the id (empty when nothing was added) and the message
// (why it failed, naming the file, or a note beside the id). A contexto
// gone meanwhile is not told, but the copy still finishes and its entry is
// written, or nothing is left in the bank.
void adicionarAoBanco(EntradaBanco entrada, const OrigemNoBanco& origem, QObject* contexto,
                      std::function<void(const QString& id, const QString& erro)> aoTerminar);

// Replaces every field of the first entry with the same id; no file is
// copied or deleted. False without such an entry or when the write fails.
bool atualizarNoBanco(const EntradaBanco& entrada, QString* erro = nullptr);

// Takes out the first entry with the id and, once the index is written,
// deletes its copy when the copy lies inside the data folder (by the real
// folders, after links and ".." are resolved). False without such an entry
// (nothing touched) or when the write fails (the copy stays).
bool removerDoBanco(const QString& id, QString* erro = nullptr);

} // namespace Zelvar
