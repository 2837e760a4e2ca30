#include "storage/Cadastro.h"

#include "storage/CadastroInterno.h"

#include <algorithm>

// Merging two records of one person and deleting a person. Both keep the
// registry consistent: the identifier that disappears is left nowhere, not
// as a person, a spouse link or a holder.
namespace Zelvar {

namespace {

void removerPessoas(Cadastro& cadastro, const QString& id)
{
    std::vector<PessoaCad>& pessoas = cadastro.pessoas;
    pessoas.erase(std::remove_if(pessoas.begin(), pessoas.end(), [&](const PessoaCad& p) { return p.id == id; }),
                  pessoas.end());
}

// A null date is earlier than every date; equal dates are not later.
bool conferidaDepois(const QDate& a, const QDate& b)
{
    return a.isValid() && (!b.isValid() || a > b);
}

void incorporar(PessoaCad& manter, const PessoaCad& juntar)
{
    const bool maisNova = conferidaDepois(juntar.conferido, manter.conferido);
    for (auto it = juntar.dados.cbegin(); it != juntar.dados.cend(); ++it) {
        if (it.value().trimmed().isEmpty())
            continue;
        if (maisNova || manter.dados.value(it.key()).trimmed().isEmpty())
            manter.dados.insert(it.key(), it.value());
    }
    if (manter.conjuge.isEmpty())
        manter.conjuge = juntar.conjuge;
    juntarLista(manter.documentos, juntar.documentos);
    for (const UsoCadastro& uso : juntar.usos)
        if (!uso.projeto.isEmpty())
            juntarUso(manter.usos, uso);
    if (maisNova)
        manter.conferido = juntar.conferido;
}

} // namespace

void juntarPessoas(Cadastro& cadastro, const QString& manter, const QString& juntar)
{
    // An empty identifier would take every record that lacks one.
    if (manter.isEmpty() || juntar.isEmpty() || manter == juntar)
        return;
    PessoaCad* kept = cadastro.pessoa(manter);
    if (!kept || !cadastro.pessoa(juntar))
        return;
    // Every record of the merged identifier goes, so each one is merged in
    // first (a hand-edited file may repeat an identifier): none is lost.
    for (const PessoaCad& p : cadastro.pessoas)
        if (p.id == juntar)
            incorporar(*kept, p);
    for (PessoaCad& p : cadastro.pessoas)
        if (p.conjuge == juntar)
            p.conjuge = manter;
    // Two records of one couple merged are one person, not its own spouse.
    if (kept->conjuge == manter)
        kept->conjuge.clear();
    for (ImovelCad& i : cadastro.imoveis) {
        std::replace(i.titulares.begin(), i.titulares.end(), juntar, manter);
        i.titulares.removeDuplicates();
    }
    removerPessoas(cadastro, juntar);
}

QStringList excluirPessoa(Cadastro& cadastro, const QString& id)
{
    if (id.isEmpty())
        return {};
    // Every record of the identifier goes, and with it all their documents.
    QStringList documentos;
    for (const PessoaCad& p : cadastro.pessoas)
        if (p.id == id)
            juntarLista(documentos, p.documentos);
    for (PessoaCad& p : cadastro.pessoas)
        if (p.conjuge == id)
            p.conjuge.clear();
    for (ImovelCad& i : cadastro.imoveis)
        i.titulares.removeAll(id);
    removerPessoas(cadastro, id);
    return documentos;
}

} // namespace Zelvar
