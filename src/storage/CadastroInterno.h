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

// The key of a record's "dados" as read: the one shared copy of its text
// when it is a known field. The second for a key read as bytes, with no
// text made for a known one.
QString chaveDoCadastro(const QString& chave);
QString chaveDoCadastro(QLatin1String chave);

// A property's kind as read from a number: brought into 0..2, a fraction
// cut towards zero.
int tipoDoCadastro(double valor);

} // namespace Zelvar
