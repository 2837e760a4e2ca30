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
namespace Zelvar {

struct Cadastro;

// What an import added.
struct ResumoImportacao
{
    int pessoasNovas = 0;       // persons added as new records
    int pessoasAtualizadas = 0; // local persons overwritten by a more recently confirmed one
    int imoveis = 0;            // properties added (matched ones are not counted)
    int documentos = 0;         // bank entries added
    int arquivos = 0;           // other files written into the data folder
    int registrosVazios = 0;    // backup people and properties with nothing to merge, left out
};

// What an import merges of a backup's registry at most: people, and
// properties. Far above any office; past it the import changes nothing, and
// the registry's reading stops there (cadastroDeTextoLimitado).
inline constexpr qsizetype kMaxRegistrosDoBackup = 1000000;

// Called between two files of an export or import with the files done and
// the files in all; answering false cancels. Nothing runs on another
// thread: a window that wants to stay responsive processes its events here.
using ProgressoBackup = std::function<bool(int feitos, int total)>;

// Writes every file of the data folder (hidden ones, lock files and the
// module's save files aside) into a ZIP at caminho, after the manifest
// "quarvel-zelvar.json"; the bank index goes with its copies named
// "banco/arquivos/<file>". Each file is read and written in pieces, so
// memory does not grow with the documents. total (may be null) receives the
// number of entries the archive holds once all of them are in, the manifest
// one of them: what the user sees who opens it. A file that cannot be read fails
// the export, naming it; a folder beyond what a ZIP holds (65,535 entries,
// 4 GiB) fails before any file is read. A failed or cancelled export leaves
// no archive (an older one of the same name stays). erro (may be null)
// receives the reason. A file the archive cannot carry (a name that is not
// UTF-8 or that the import refuses, an older version's save file left beside
// a store: sobraDeGravacaoAntiga) stays out: its path goes to deixados (may
// be null) and, on success, erro receives "N arquivos não foram para o
// backup: ..." (else it is emptied), for the caller to show.
bool exportarZelvar(const QString& caminho, QString* erro = nullptr, int* total = nullptr,
                    const ProgressoBackup& progresso = {}, QStringList* deixados = nullptr);

// Merges the backup at caminho into the data folder. The manifest, the
// central directory and the places of the entries are checked first; then
// every entry is read in pieces and its CRC-32 checked, the new files going
// to a staging folder inside the data folder. Only when every entry is whole
// do they move into place and are the bank and the registry merged: an
// archive that cannot be opened or read, holds no manifest or has a damaged
// entry, an entry that would put a file where a folder goes or a folder
// where a file goes (a store's or another entry's, or a file the folder
// holds), a registry of more than kMaxRegistrosDoBackup people or
// properties, and an import cancelled or whose staging write fails, give
// false with erro and change nothing. After that point a failed write
// gives false too (what could be written stays).
// Entries whose names could lead outside the folder (a segment "..", an
// absolute name, a ":" or a control character, a folder reached through a
// link), lock files and the module's save files are refused and named in the
// note; the backup's service address is never taken: the local one, or the
// default, stays. A kill leaves the folder as it was or with some new files
// whole in place; the new files' bytes reach the disk with one sync of the
// file system before any takes its name, the names and stores with one more
// at the end (never one per file). On success resumo (may be null) receives
// the counters and erro, when not empty, a note to show (a damaged file kept
// aside, the entries refused, "N registros vazios ignorados").
bool importarZelvar(const QString& caminho, QString* erro = nullptr, ResumoImportacao* resumo = nullptr,
                    const ProgressoBackup& progresso = {});

// The merges of an import, over records in memory, so that a caller can run
// them wherever it loads and writes the stores.
// Appends the entries of the backup's index whose id the bank does not hold,
// each pointing at its copy under raiz + "/banco/arquivos/" (no copy when the
// stored file name is empty, "." or ".."); returns how many.
int juntarBancoDoBackup(std::vector<EntradaBanco>& local, const QJsonObject& indice, const QString& raiz);
// Merges a backup's registry into the local one, record by record, as the
// import does; it never deletes. Each backup person is matched by
// acharPessoa's rule against the local people and those of the backup
// appended before it: a match takes the backup's non-empty values where its
// own are empty, or all of them when the backup's was confirmed later (its
// check date then too, counted in resumo.pessoasAtualizadas), and the
// documents and uses; otherwise the person is appended without a spouse
// (resumo.pessoasNovas), with a fresh identifier when the local registry
// already has its one. Then each backup spouse link goes where the local
// person has none, and each property is matched by acharImovel's rule: a
// match takes the backup's values and holders when the backup's was
// confirmed later, the latest certificate date, documents and uses; a new one
// comes with its holders that came over (resumo.imoveis). A person with no
// identifier, name or CPF and a property with no identifier or number carry
// nothing to merge: they are left out and counted (resumo.registrosVazios).
// Matching goes through an index of the registry kept in step with each
// change, so a backup of 100,000 people merges in seconds.
void juntarCadastroDoBackup(Cadastro& local, const Cadastro& doBackup, ResumoImportacao& resumo);

} // namespace Zelvar
