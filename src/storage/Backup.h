#pragma once

#include <QString>

// The backup of the whole data folder as one ZIP file, to carry it to
// another computer or keep it safe, and its import, which merges and never
// deletes or overwrites: the registry record by record, the bank entries it
// does not know, every other file only where the folder has none.
namespace Zelvar {

// What an import added.
struct ResumoImportacao
{
    int pessoasNovas = 0;       // persons added as new records
    int pessoasAtualizadas = 0; // local persons overwritten by a more recently confirmed one
    int imoveis = 0;            // properties added (matched ones are not counted)
    int documentos = 0;         // bank entries added
    int arquivos = 0;           // other files written into the data folder
};

// Writes every file of the data folder (hidden ones aside) into a ZIP at
// caminho, after the manifest "quarvel-zelvar.json"; the bank index goes with
// its copies named "banco/arquivos/<file>". total (may be null) receives
// the number of files. A file that cannot be read fails the export, naming
// it; a folder beyond what a ZIP holds (65,535 entries, 4 GiB) fails before
// any file is read. erro (may be null) receives the reason.
bool exportarZelvar(const QString& caminho, QString* erro = nullptr, int* total = nullptr);

// Merges the backup at caminho into the data folder. False with erro when
// the file cannot be opened or read as a ZIP, or holds no manifest (nothing
// changes then), and when any write fails (what could be written stays).
// Entries whose names could lead outside the folder are skipped, and so is
// the backup's service address: the local one, or the default, stays. On
// success resumo (may be null) receives the counters and erro, when not
// empty, a note to show (a damaged file kept aside).
bool importarZelvar(const QString& caminho, QString* erro = nullptr, ResumoImportacao* resumo = nullptr);

} // namespace Zelvar
