#include "storage/Cadastro.h"

#include "records/Textos.h"
#include "storage/Backup.h"
#include "storage/CadastroIndice.h"
#include "storage/CadastroInterno.h"
#include "storage/pasta/Armazem.h"

#include <QHash>

#include <algorithm>

// Merging two records of one person and deleting a person. Both keep the
// registry consistent: the identifier that disappears is left nowhere, not
// as a person, a spouse link or a holder. Also the merge of a backup's
// registry into the local one.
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

} // namespace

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

QStringList excluirPessoa(Cadastro& cadastro, const QString& id, const QDate& hoje)
{
    if (id.isEmpty())
        return {};
    // Every record of the identifier goes, and with it all their documents;
    // what identified each stays only as its mark.
    QStringList documentos;
    for (const PessoaCad& p : cadastro.pessoas) {
        if (p.id != id)
            continue;
        juntarLista(documentos, p.documentos);
        ExclusaoLgpd marca = ExclusaoLgpd::de(p, hoje);
        if (!marca.cpf.isEmpty() || !marca.nome.isEmpty())
            cadastro.excluidas.push_back(std::move(marca));
    }
    for (PessoaCad& p : cadastro.pessoas)
        if (p.conjuge == id)
            p.conjuge.clear();
    for (ImovelCad& i : cadastro.imoveis)
        i.titulares.removeAll(id);
    removerPessoas(cadastro, id);
    return documentos;
}

// ------------------------------------------------------------------ a backup's registry

namespace {

// A null date is earlier than every date.
bool anterior(const QDate& a, const QDate& b)
{
    return b.isValid() && (!a.isValid() || a < b);
}

QDate maisTarde(const QDate& a, const QDate& b)
{
    return anterior(a, b) ? b : a;
}

// The backup's values: all that are not empty over the local ones, or only
// where the local one is empty or absent.
void juntarDados(QMap<QString, QString>& local, const QMap<QString, QString>& doBackup, bool substituir)
{
    for (auto it = doBackup.cbegin(); it != doBackup.cend(); ++it)
        if (!it.value().isEmpty() && (substituir || local.value(it.key()).isEmpty()))
            local.insert(it.key(), it.value());
}

template <class Registro> void juntarDocumentosEUsos(Registro& local, const Registro& doBackup)
{
    juntarLista(local.documentos, doBackup.documentos);
    for (const UsoCadastro& uso : doBackup.usos)
        if (!uso.projeto.isEmpty())
            juntarUso(local.usos, uso);
}

// The last day a record shows it was written: its check or a use's day,
// the later; null when it shows none.
QDate ultimoDiaEscrito(const PessoaCad& p)
{
    QDate dia = p.conferido;
    for (const UsoCadastro& uso : p.usos)
        dia = maisTarde(dia, uso.data);
    return dia;
}

// A person with no identifier, name or CPF, or a property with no
// identifier or number: nothing to match it by or to show, only room taken.
bool vazia(const PessoaCad& p)
{
    return p.id.isEmpty() && p.nome().trimmed().isEmpty() && p.cpf().trimmed().isEmpty();
}

bool vazio(const ImovelCad& i)
{
    return i.id.isEmpty() && i.numero().trimmed().isEmpty();
}

struct Juncao
{
    Cadastro& local;
    IndiceDoCadastro indice;
    ResumoImportacao& resumo;
    QHash<QString, QString> mapa; // backup person id -> local person id

    // The local person the backup's record is about, or -1: whom the
    // matcher ties to it; else the record of its identifier when it bears
    // its name and number and the matcher does not set the two apart (the
    // person an earlier import of this backup brought, not one to add
    // again); else a namesake holding exactly its values. A namesake that
    // the name alone ties to it stays another person: homonima says there
    // was one.
    std::ptrdiff_t pessoaLocal(const PessoaCad& p, bool* homonima)
    {
        std::vector<size_t> homonimas;
        const std::ptrdiff_t k = indice.pessoaAchada(p.dados, &homonimas);
        *homonima = !homonimas.empty();
        if (k >= 0)
            return k;
        if (const std::ptrdiff_t j = indice.pessoaDeId(p.id);
            j >= 0 && indice.nomeDaPessoa(size_t(j)) == normalizarTexto(p.nome())
            && indice.cpfDaPessoa(size_t(j)) == soDigitos(p.cpf())
            && evidenciaEntre(local.pessoas[size_t(j)], p) != Evidencia::Contraria)
            return j;
        const PessoaCad* mesma = homonimaDeMesmosValores(local, homonimas, p.dados);
        return mesma ? mesma - local.pessoas.data() : -1;
    }

    void pessoa(const PessoaCad& p)
    {
        bool homonima = false;
        const std::ptrdiff_t k = pessoaLocal(p, &homonima);
        // Someone erased: left out, and nothing of the backup points at the
        // person (no mapping, no link, no holder). Brought back only into
        // the person the engineer registered here again, and only by a
        // record written after the erasure: the erased one, under whatever
        // new identifier the person has now, stays erased.
        if (k < 0 ? local.exclusaoDe(p.cpf(), p.nome()) != nullptr
                  : local.excluidaDepoisDe(p.cpf(), p.nome(), ultimoDiaEscrito(p))) {
            ++resumo.pessoasExcluidas;
            return;
        }
        if (k >= 0) {
            PessoaCad& achada = local.pessoas[size_t(k)];
            mapa.insert(p.id, achada.id);
            const bool maisNova = anterior(achada.conferido, p.conferido);
            juntarDados(achada.dados, p.dados, maisNova);
            if (maisNova) {
                achada.conferido = p.conferido;
                ++resumo.pessoasAtualizadas;
            }
            juntarDocumentosEUsos(achada, p);
            indice.pessoaMudou(local, size_t(k)); // its name or number may be the backup's now
            return;
        }
        PessoaCad copia = p;
        if (indice.pessoaDeId(copia.id) >= 0)
            copia.id = novoId() + QStringLiteral("-p") + QString::number(local.pessoas.size());
        copia.conjuge.clear();
        mapa.insert(p.id, copia.id);
        local.pessoas.push_back(std::move(copia));
        indice.pessoaMudou(local, local.pessoas.size() - 1);
        ++resumo.pessoasNovas;
        if (homonima)
            ++resumo.pessoasAoLadoDeHomonimas;
    }

    // A spouse link of the backup where the local person has none yet.
    void conjuge(const PessoaCad& p)
    {
        if (p.conjuge.isEmpty() || !mapa.contains(p.id))
            return;
        const std::ptrdiff_t k = indice.pessoaDeId(mapa.value(p.id));
        if (k >= 0 && local.pessoas[size_t(k)].conjuge.isEmpty())
            local.pessoas[size_t(k)].conjuge = mapa.value(p.conjuge);
    }

    void imovel(const ImovelCad& i)
    {
        QStringList titulares;
        for (const QString& t : i.titulares)
            if (!mapa.value(t).isEmpty())
                titulares << mapa.value(t);
        std::ptrdiff_t k = indice.imovelAchado(i.tipo, i.numero(), i.dados.value(QStringLiteral("cns")));
        // As for a person: the same identifier, kind and number.
        if (const std::ptrdiff_t j = k < 0 ? indice.imovelDeId(i.id) : -1;
            j >= 0 && local.imoveis[size_t(j)].tipo == i.tipo
            && soDigitos(local.imoveis[size_t(j)].numero()) == soDigitos(i.numero()))
            k = j;
        if (k >= 0) {
            ImovelCad& achado = local.imoveis[size_t(k)];
            if (anterior(achado.conferido, i.conferido)) {
                juntarDados(achado.dados, i.dados, true);
                if (!titulares.isEmpty())
                    achado.titulares = titulares;
                achado.conferido = i.conferido;
                indice.imovelMudou(local, size_t(k)); // its number or CNS may be the backup's now
            }
            achado.certidao = maisTarde(achado.certidao, i.certidao);
            juntarDocumentosEUsos(achado, i);
            return;
        }
        ImovelCad copia = i;
        copia.titulares = titulares;
        if (indice.imovelDeId(copia.id) >= 0)
            copia.id = novoId() + QStringLiteral("-i") + QString::number(local.imoveis.size());
        local.imoveis.push_back(std::move(copia));
        indice.imovelMudou(local, local.imoveis.size() - 1);
        ++resumo.imoveis;
    }
};

} // namespace

void juntarCadastroDoBackup(Cadastro& local, const Cadastro& doBackup, ResumoImportacao& resumo)
{
    // The backup's erasures come over first: a person erased on the other
    // computer is not brought here either.
    for (const ExclusaoLgpd& e : doBackup.excluidas)
        if (std::find(local.excluidas.begin(), local.excluidas.end(), e) == local.excluidas.end())
            local.excluidas.push_back(e);
    Juncao juncao{local, IndiceDoCadastro(local), resumo, {}};
    for (const PessoaCad& p : doBackup.pessoas) {
        if (vazia(p))
            ++resumo.registrosVazios;
        else
            juncao.pessoa(p);
    }
    for (const PessoaCad& p : doBackup.pessoas)
        if (!vazia(p))
            juncao.conjuge(p);
    for (const ImovelCad& i : doBackup.imoveis) {
        if (vazio(i))
            ++resumo.registrosVazios;
        else
            juncao.imovel(i);
    }
}

} // namespace Zelvar
