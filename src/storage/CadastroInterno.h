#pragma once

#include "recebidos/porta/IdentidadeDeArquivo.h"
#include "storage/Cadastro.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// The registry's own reading and merge rules, shared by its source files and
// the backup import; not for the windows.
namespace Zelvar {

// Appends a person with every field at its default and a fresh identifier
// (novoId() followed by "-p" and the number of people before it, drawn again
// while taken), and returns it: valid until the people's vector changes.
PessoaCad& pessoaNova(Cadastro& cadastro);

// Appends to alvo each non-empty text of fonte, in order, that alvo does not
// hold yet (exact comparison; a text appended here counts as held).
void juntarLista(QStringList& alvo, const QStringList& fonte);

// Keeps one use per project and role: a use of the same projeto and papel
// takes the new trecho and nome when given and the new data always;
// otherwise the use is appended. Callers never pass an empty projeto.
void juntarUso(std::vector<UsoCadastro>& usos, const UsoCadastro& uso);

// Of the namesakes IndiceDoCadastro::pessoaAchada gave (positions in
// cadastro), the first whose record holds exactly the values, every key of
// kCamposPessoa alike in digits or normal form (the name the matcher's), and
// that tomadas does not name: the same person's row brought again, to which
// nothing is written but its use. Null when none: another person of that
// name. storage/CadastroRegistro.cpp.
PessoaCad* homonimaDeMesmosValores(Cadastro& cadastro, const std::vector<size_t>& homonimas,
                                   const QMap<QString, QString>& valores, const QStringList& tomadas = {});

// The key of a record's "dados" as read: the one shared copy of its text
// when it is a known field. The second for a key read as bytes, with no
// text made for a known one.
QString chaveDoCadastro(const QString& chave);
QString chaveDoCadastro(QLatin1String chave);

// The registry file as read: its bytes in memory of the process's own,
// without a byte-order mark, and the file's identity before and after the
// reading. The file itself is never mapped: another program may rewrite it
// in place (a copy over it, a sync client, a restore by hand), and a mapped
// page past its new end kills the process at the next touch. A file that
// changed during the reading is read again; estavel false when it never held
// still, and then the text is no registry's.
struct LeituraDoCadastro
{
    QByteArray texto; // empty when the file is missing or unreadable
    IdentidadeDeArquivo identidade;
    bool estavel = false;
    std::shared_ptr<const void> memoria; // where texto lies, when not in texto itself
};
// depoisDeLer(leitura), when given, is called after each reading (0 the
// first), before the file's identity is taken again: where a test rewrites
// the file under the reading.
LeituraDoCadastro lerArquivoDoCadastro(const QString& caminho,
                                       const std::function<void(int leitura)>& depoisDeLer = {});

// A property's kind as read from a number: brought into 0..2, a fraction
// cut towards zero.
int tipoDoCadastro(double valor);

} // namespace Zelvar
