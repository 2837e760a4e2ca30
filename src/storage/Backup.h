#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "storage/Banco.h"

// The backup of the whole data folder as one ZIP file, to carry it to
// another computer or keep it safe, and its import, which merges and never
// deletes or overwrites: the registry record by record, the bank entries it
// does not know, every other file only where the folder has none.
//
// Each section names the file of its code; the names of the archive's
// entries that both sides share are in storage/Backup.cpp
// (storage/BackupInterno.h).
namespace Zelvar {

// ---- what an import merges besides the registry, the bound on its lists
// ---- and what it says: storage/BackupJuncao.cpp ----

// What an import added.
struct ResumoImportacao
{
    int pessoasNovas = 0;       // persons added as new records
    int pessoasAtualizadas = 0; // local persons overwritten by a more recently confirmed one
    int imoveis = 0;            // properties added (matched ones are not counted)
    int documentos = 0;         // bank entries added
    int arquivos = 0;           // other files written into the data folder
    int registrosVazios = 0;    // backup people and properties with nothing to merge, left out
    int pessoasExcluidas = 0;   // backup people erased here under the LGPD, not brought back
    // Of pessoasNovas, those added beside a local namesake whom only the
    // name ties to them: possible duplicates for the engineer to judge.
    int pessoasAoLadoDeHomonimas = 0;
    QStringList lojasRestauradas; // the stores' files the folder had none of, written from the backup
};

// What the registry window says after an import: the people, properties and
// documents added, that nothing was erased, which of the module's stores
// (settings, the paid readings of return notes, ...) came from the backup,
// the people added beside a namesake they may be (to confirm in
// "Duplicados"), and the people erased under the LGPD that were not brought
// back.
QString textoDaImportacao(const ResumoImportacao& resumo);

// What an import takes in one list of a backup's registry or bank index at
// most: people, properties, a record's documents or uses, the bank's
// entries. Far above any office; past it the import changes nothing, and
// nothing is built of the text (listaAlemDoLimite, cadastroDeTextoLimitado).
inline constexpr qsizetype kMaxRegistrosDoBackup = 1000000;

// Whether some list of a JSON text holds more than maximo values, counted
// over its bytes with nothing built: the toolkit's parser, where the
// registry's own reader gives way (a raw U+FEFF or a lone escaped surrogate
// in a string is enough), builds the whole tree before any list of it can
// be counted. A list counts its commas and one, never fewer than the values
// the parser finds in it, so a text the parser reads with a list past
// maximo always gives true. Lists nested deeper than the parser reads (1,024
// levels) are not counted.
bool listaAlemDoLimite(const QByteArray& texto, qsizetype maximo);

// ---- the export: storage/BackupExportacao.cpp; the import:
// ---- storage/BackupImportacao.cpp ----

// Called between two files of an export or import with the files done and
// the files in all; answering false cancels. Nothing runs on another
// thread: a window that wants to stay responsive processes its events here.
using ProgressoBackup = std::function<bool(int feitos, int total)>;

// Writes every file of the data folder (hidden ones, lock files and the
// module's save files aside) into a ZIP at caminho, after the manifest
// "quarvel-zelvar.json"; the bank index goes with its copies named
// "banco/arquivos/<file>". Links are followed, so the copies an office keeps
// on a file server behind a link go too; each folder is walked once, so a
// link back to a folder above ends. Each file is read and written in pieces,
// so memory does not grow with the documents. total (may be null) receives
// the number of entries the archive holds once all of them are in, the
// manifest one of them: what the user sees who opens it. A file or folder
// that cannot be read fails the export, naming it; a folder beyond what a ZIP
// holds (65,535 entries, 4 GiB) fails before any file is read. A failed or
// cancelled export leaves no archive (an older one of the same name stays).
// erro (may be null) receives the reason. A file the archive cannot carry (a
// name that is not UTF-8 or that the import refuses, an older version's save
// file left beside a store: sobraDeGravacaoAntiga, a link that leads
// nowhere, a pipe, a socket or a device, a file of the user's named
// "quarvel-zelvar.json" at the top of the folder, which would be a second
// manifest) stays out: its path goes to
// deixados (may be null) and, on success, erro receives "N arquivos não
// foram para o backup: ..." (else it is emptied), for the caller to show.
bool exportarZelvar(const QString& caminho, QString* erro = nullptr, int* total = nullptr,
                    const ProgressoBackup& progresso = {}, QStringList* deixados = nullptr);

// Merges the backup at caminho into the data folder. The manifest, the
// central directory and the places of the entries are checked first; then
// every entry is read in pieces and its CRC-32 checked, the new files going
// to a staging folder inside the data folder. Only when every entry is whole
// do they move into place and are the bank and the registry merged: an
// archive that cannot be opened or read, holds no manifest or has a damaged
// entry, an entry that would put a file where a folder goes or a folder where
// a file goes (a store's or another entry's, or a file the folder holds), a
// registry or bank index with a list of more than kMaxRegistrosDoBackup
// values (people, properties, entries), and an import cancelled or whose
// staging write fails, give false with erro and change nothing. After that
// point a failed write gives false too (what could be written stays). Entries
// whose names could lead outside the folder (a segment "..", an absolute
// name, a ":" or a control character, a folder reached through a link), lock
// files and the module's save files are refused and named in the note; the
// backup's service address is never taken: the local one, or the default,
// stays. The first entry named "quarvel-zelvar.json" is the manifest; a later
// one, a file of the user's that an older export carried, is placed as any
// other file. A kill leaves the folder as it was or with some new files whole
// in place; the new files' bytes reach the disk with one sync of the file
// system before any takes its name, the names and stores with one more at the
// end (never one per file). On success resumo (may be null) receives the
// counters and erro, when not empty, a note to show (a damaged file kept
// aside, the entries refused, "N registros vazios ignorados").
bool importarZelvar(const QString& caminho, QString* erro = nullptr, ResumoImportacao* resumo = nullptr,
                    const ProgressoBackup& progresso = {});

// ---- storage/BackupJuncao.cpp ----

// The merge of a backup's bank index, over records in memory, so that a
// caller can run it wherever it loads and writes the bank (the registry's,
// juntarCadastroDoBackup, lies beside the registry's other merges in
// storage/Cadastro.h). Appends the entries of the backup's index whose id
// the bank does not hold, each pointing at its copy under raiz +
// "/banco/arquivos/" (no copy when the stored file name is empty, "." or
// ".."); returns how many.
int juntarBancoDoBackup(std::vector<EntradaBanco>& local, const QJsonObject& indice, const QString& raiz);

} // namespace Zelvar
