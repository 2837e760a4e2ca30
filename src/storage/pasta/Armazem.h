#pragma once

#include "formats/GravacaoAoLado.h"
#include "recebidos/porta/ArquivoNaPorta.h"
#include "recebidos/porta/IdentidadeDeArquivo.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <functional>

// The module's data folder and the JSON files in it. Nothing is cached:
// every read opens and parses its file again, every write replaces the whole
// file through a save-and-commit file, so a reader sees either the old or
// the new file, never a mixture.
namespace Zelvar {

// The data folder (QUARVEL_ZELVAR_DIR when set and not empty, else the
// generic data location followed by "/Quarvel/Zelvar"), created on demand.
// A folder that cannot be created is not reported here: reads then come back
// empty and writes fail with their message.
QString pastaBase();

// The sub-folder nome ("orcamentos", "banco/arquivos") of the data folder,
// created with every missing level.
QString sub(const QString& nome);

// The sub-folder of the private copies of received files
// (recebidos/DocumentoNoArquivo.h): a session's working copies, the user's
// alone, never carried by a backup.
inline constexpr char kPastaDosRecebidos[] = "recebidos";

// The path of the file nome ("escritorio.json") at the top of the data folder.
QString arquivoDaPasta(const QString& nome);

// A new record identifier: local "yyyyMMdd-HHmmss", "-", and four lower-case
// hexadecimal digits from 1000 to fffe. Identifiers sort by creation time.
QString novoId();

// The identifier with every character other than A-Z, a-z, 0-9, "_" and "-"
// replaced by "_", for use as a file name; the length stays the same.
QString nomeSeguro(const QString& id);

// A file name offered to the user, built from outside text (a prenotation
// number, a client's name): every character that a file system refuses in a
// name or reads as a folder ("/", "\\", ":", "*", "?", the double quote,
// "<", ">", "|" and control characters) becomes "-", and blanks around the
// name and dots at its end (which Windows drops) go. Letters, accents and
// inner blanks stay; the result may be empty.
QString nomeArquivo(const QString& nome);

// The JSON object stored at caminho. A missing, unreadable or malformed file,
// or one whose top level is not an object, reads as an empty object. A UTF-8
// byte-order mark at the start is skipped.
QJsonObject lerJson(const QString& caminho);

// The bytes of the file at caminho with a UTF-8 byte-order mark at the start
// skipped; empty when it is missing or unreadable. What lerJson parses, for
// a store that reads its own file its own way.
QByteArray lerTextoJson(const QString& caminho);

// objeto as the stores write it: indented JSON with every U+FEFF escaped as
// "\ufeff". The toolkit's JSON reader drops a raw U+FEFF that opens a
// string (a name pasted from a file with a byte-order mark), and reads the
// escape back whole, as older readers do.
QByteArray textoJson(const QJsonObject& objeto);

// Writes objeto to caminho (textoJson), creating the folder, and returns
// true once the new file is in place. On failure mensagem receives the reason
// and the previous file is untouched. An existing file that cannot be read as
// a JSON object is never lost: it is first copied aside in the same folder as
// "<nome>.danificado-yyyyMMdd-HHmmss" and, on success, mensagem says so
// (otherwise mensagem is left empty). Callers show a non-empty mensagem.
// Save files that a killed write left beside it (the module's own names:
// ".<nome>.zelvar-" and six letters or digits) are removed first, unless
// its lock (below) is held; every other file beside it stays.
bool gravarJson(const QString& caminho, const QJsonObject& objeto, QString* mensagem = nullptr);

// As gravarJson, for a store that writes its own text (textoJson's bytes).
// lidoInteiro: the file's identity when the caller, holding the store's
// lock, read it whole as one JSON object; while the file keeps it, it is not
// read again to see whether it is damaged (a large registry's second read).
bool gravarTextoJson(const QString& caminho, const QByteArray& texto, QString* mensagem = nullptr,
                     const IdentidadeDeArquivo* lidoInteiro = nullptr);

// gravarInteiro, the bytes of a file written beside it and renamed into
// place, is formats/GravacaoAoLado.h's.

// Copies origem over destino through a save file, as gravarInteiro: the old destino stays
// until a complete copy takes its place, and a source that is destino
// itself is read whole before it is replaced. origem is opened at its door
// (recebidos/porta/ArquivoNaPorta.h): only a regular file, and no more than
// kTamanhoMaximoRecebido bytes of it, however it grows meanwhile. On
// failure motivo receives why, as a lower-case clause.
bool copiarInteiro(const QString& origem, const QString& destino, QString* motivo = nullptr);
// Why a file over kTamanhoMaximoRecebido is not copied: textoDoTamanhoMaximo
// (recebidos/porta/Limites.h).

// Copies the file at caminho beside it as "<nome>.danificado-yyyyMMdd-HHmmss"
// (a free name: "-2", "-3"... when taken) and returns the copy's path; the
// empty text when the copy could not be made. For a file whose content a
// write is about to replace although it could not be read.
QString guardarAParte(const QString& caminho);

// The stores that every window and the wizard change (the registry, the
// bank's index, the settings) are shared by every process of the host on
// the computer: each change is made under a lock file beside the store,
// "<store file>.trava" (QLockFile; while it takes over an abandoned lock Qt
// also makes "<store file>.trava.rmlock"), so that two writers never load
// the same old file and each write back their own change alone.
inline constexpr int kEsperaPelaTravaPadraoMs = 5000; // then the change fails
inline constexpr int kTravaVelhaPadraoMs = 30000;     // a lock older than this is abandoned

// The lock file of the store at caminho.
QString arquivoDaTrava(const QString& caminho);

// A lock file beside a store ("….trava", "….trava.rmlock"), or a save file
// of the module's (".<file>.zelvar-" and six letters or digits), being
// written or left by a write killed midway: the state of a write on this
// computer, never data to carry.
bool arquivoDeGravacao(const QString& nomeDoArquivo);

// Whether the file at caminho is what an older version's write, killed
// midway, left beside a store. Its name is another file's in the same
// folder, "." and six letters or digits: the toolkit's save-file form, which
// a person's "cadastro.json.backup" or "indice.json.copia1" also has. So it
// must besides be older than that file, and never have been the store: not
// renamed, linked or given other permissions since its last write (its
// status changed when its content last did; a store moved aside by hand
// changed status at the move), and not holding one whole JSON object (a
// store and a copy of one do; a write cut midway does not). Such a file is
// no data to carry; nothing removes it.
bool sobraDeGravacaoAntiga(const QString& caminho);

// Runs alterar while holding the lock of the store at caminho, and returns
// what it returns. The lock is waited for up to 5 seconds; one whose
// process is gone, or older than 30 seconds, is taken over. Once it is had,
// save files that a killed write left beside the store go (as in
// gravarJson). When it is not had, alterar does not run, erro says why (a
// lock file that cannot be read, empty or garbage, is said to be damaged,
// with the time it will be taken over) and the result is false. erro
// (may be null) is emptied first; alterar may write its own text there.
bool comTrava(const QString& caminho, const std::function<bool()>& alterar, QString* erro);

// How long comTrava waits and when a lock counts as abandoned; tests
// shorten them.
void definirTemposDaTrava(int esperaMs, int velhaMs);

// The array under nome in the file at caminho; empty when absent or not an array.
QJsonArray lerArray(const QString& caminho, const QString& nome);

// Writes {nome: lista} with gravarJson.
bool gravarArray(const QString& caminho, const QString& nome, const QJsonArray& lista, QString* mensagem = nullptr);

// The online service's address when neither the settings nor the
// environment give one. Every request carries identity documents, CPFs and
// deeds, so until the real service has an address of its own the default is
// a name reserved never to exist (".invalid", RFC 2606): a fresh
// installation fails with "sem conexão" instead of sending them to whoever
// happens to hold some real-looking public name.
inline constexpr char kServidorPadrao[] = "https://servico.zelvar.invalid/v1";

// The module settings, kept in "config.json" of the data folder. Every user
// reads the file again when it needs a value; writers read, change their own
// fields and write the whole record back.
struct ConfigZelvar
{
    QString servidor = QString::fromLatin1(kServidorPadrao); // URL of every request
    bool bancoColetivo = false;                              // takes part in the collective bank of requirements
    int validadeMatriculaDias = 30;                          // days a deed certificate stays valid
    int creditosRestantes = -1;                              // QuarvelTokens left at the last reply; -1 unknown
    int creditosPlano = -1;                                  // QuarvelTokens of the plan at the last reply; -1 unknown

    // From the defaults, taking each of the five keys only when it holds a
    // usable value; other keys are ignored.
    static ConfigZelvar deJson(const QJsonObject& json);
    // The five keys, always all written.
    QJsonObject paraJson() const;
};

// The settings as stored now; the defaults without a file.
ConfigZelvar config();

// Replaces "config.json" with the record; as gravarJson.
bool gravarConfig(const ConfigZelvar& cfg, QString* mensagem = nullptr);

// The settings' read-change-write under their lock (comTrava): loads them,
// lets mudar change its own fields and, when it returns true, writes them.
// False when mudar declined (mensagem then empty), the lock was not had or
// the write failed (mensagem says why).
bool alterarConfig(const std::function<bool(ConfigZelvar&)>& mudar, QString* mensagem = nullptr);

} // namespace Zelvar
