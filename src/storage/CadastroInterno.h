#pragma once

#include "storage/Cadastro.h"

#include <QString>
#include <QStringList>

#include <vector>

// The registry's own merge rules, shared by its source files and the backup
// import; not for the windows.
namespace Zelvar {

// Appends to alvo each non-empty text of fonte, in order, that alvo does not
// hold yet (exact comparison; a text appended here counts as held).
void juntarLista(QStringList& alvo, const QStringList& fonte);

// Keeps one use per project and role: a use of the same projeto and papel
// takes the new trecho and nome when given and the new data always;
// otherwise the use is appended. Callers never pass an empty projeto.
void juntarUso(std::vector<UsoCadastro>& usos, const UsoCadastro& uso);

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
// comes with its holders that came over (resumo.imoveis). Matching goes
// through an index of the registry kept in step with each change, so a
// backup of 100,000 people merges in seconds.
void juntarCadastroDoBackup(Cadastro& local, const Cadastro& doBackup, ResumoImportacao& resumo);

} // namespace Zelvar
