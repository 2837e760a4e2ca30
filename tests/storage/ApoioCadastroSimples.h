/*
 * Works each answer out from the registry it is given and keeps nothing between calls. A search
 * parses the text, scores every record, sorts and cuts the hits, and only then writes titles and
 * details; the window's rows reuse that search and find the records again by identifier. The merge
 * runs in three passes over the backup: people, spouse links, properties. The first pass fills the
 * map from backup identifiers to local ones that the other two read, so their order matters.
 * Pointers returned by the lookups point into the registry's vectors and last only until a record
 * is added.
 */
#pragma once

// The registry's searches the plain way, as they were before the index
// (storage/CadastroIndice.h): every digit and normal form computed again at
// each call, the likely duplicates by all pairs (each judged by the one
// matcher of people), and the import's merge of a
// backup's registry finding each match by a pass over the whole registry.
// The oracle of the differential tests of the searches; never used by the
// module.

#include "records/Textos.h"
#include "storage/Backup.h"
#include "storage/Cadastro.h"
#include "storage/CadastroInterno.h"
#include "storage/CadastroTela.h"
#include "storage/pasta/Armazem.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace Zelvar::Simples {

namespace detalhe {

inline const QString kSeparador = QStringLiteral(" · ");

// What the user typed, in the forms the records are compared in.
struct Consulta
{
    // Filled even when the text is not numeric: "Lote 12" has the digits 12 but is searched by its
    // words.
    QString digitos;
    bool numerica = false; // digits with only points, hyphens, slashes and blanks among them
    QStringList palavras;  // of the normal form, in order
};

// The characters a number may be written with besides its digits: ASCII
// digits, ".", "-", "/" and the ASCII blanks (tab, line feed, vertical tab,
// form feed, carriage return, space).
inline bool deNumero(QChar c)
{
    // Only ASCII counts here, so a text with digits of another script or a no-break space is not
    // numeric and is searched by words.
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || u == '.' || u == '-' || u == '/' || u == ' ' || (u >= '\t' && u <= '\r');
}

inline Consulta analisar(const QString& texto)
{
    Consulta q;
    q.digitos = soDigitos(texto);
    // At least one digit is required; without that test a text of only hyphens and points would
    // pass as a number.
    q.numerica = !q.digitos.isEmpty() && std::all_of(texto.begin(), texto.end(), deNumero);
    q.palavras = normalizarTexto(texto).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return q;
}

// The stored value without copying it; empty when the key is absent.
inline const QString& valorDe(const QMap<QString, QString>& dados, const QString& chave)
{
    // Static, so that the reference returned for an absent key outlives the call. The other
    // reference points into the map and lasts only while that entry does.
    static const QString vazio;
    const auto it = dados.constFind(chave);
    return it == dados.cend() ? vazio : it.value();
}

// Words may match in any order and inside longer words: "silva" and "jo" are both found in "joao
// da silva". The empty list is refused explicitly because all_of is true for it, and every record
// would match.
inline bool temTodas(const QString& forma, const QStringList& palavras)
{
    return !palavras.isEmpty()
           && std::all_of(palavras.begin(), palavras.end(), [&](const QString& p) { return forma.contains(p); });
}

// forma: storage for the normal forms, used again from record to record.
inline int pontosDaPessoa(const PessoaCad& p, const Consulta& q, QString& forma)
{
    // From three digits on, only the CPF decides and the name is never read. For 52998224725, the
    // search 529 gives 90, 982 gives 50 and the whole number 120. A shorter number such as 12 goes
    // on to be compared with the name as a word.
    if (q.numerica && q.digitos.size() >= 3) {
        const QString d = soDigitos(valorDe(p.dados, QStringLiteral("cpf")));
        if (d.isEmpty())
            return 0;
        if (d == q.digitos)
            return 120;
        if (d.startsWith(q.digitos))
            return 90;
        return d.contains(q.digitos) ? 50 : 0;
    }
    if (q.palavras.isEmpty())
        return 0;
    normalizarTextoEm(valorDe(p.dados, QStringLiteral("nome")), &forma);
    if (!temTodas(forma, q.palavras))
        return 0;
    // Only the first word typed is tested against the start of the name, and as a prefix: "jo" is
    // enough to give 90 for "joao silva", while "silva" gives 70.
    return forma.startsWith(q.palavras.front()) ? 90 : 70;
}

// A numeric search looks only at the property's number, whatever its length. One digit must equal
// the whole number; from two digits on a prefix counts, so 12 gives 80 for 120 and 1 gives 0.
// Digits in the middle of the number score nothing.
inline int pontosDoImovel(const ImovelCad& i, const Consulta& q, QString& forma)
{
    if (q.numerica) {
        const QString d = soDigitos(valorDe(i.dados, QStringLiteral("numero")));
        if (d == q.digitos)
            return 130;
        return q.digitos.size() >= 2 && d.startsWith(q.digitos) ? 80 : 0;
    }
    // All the words must lie in the same field: one word in the denomination and another in the
    // town give no hit. The denomination is tried first, so a property matching in both scores 75.
    normalizarTextoEm(valorDe(i.dados, QStringLiteral("denominacao")), &forma);
    if (temTodas(forma, q.palavras))
        return 75;
    normalizarTextoEm(valorDe(i.dados, QStringLiteral("municipio")), &forma);
    return temTodas(forma, q.palavras) ? 40 : 0;
}

// A hit refers to its record by position, which holds only while the registry is unchanged.
struct Acerto
{
    bool imovel;
    // Position in imoveis when imovel is true, otherwise in pessoas.
    size_t indice;
    int pontos;
};

// The hits of every person, then of every property, in registry order.
inline std::vector<Acerto> pontuar(const Cadastro& cadastro, const Consulta& q)
{
    // Records that score 0 are left out. The order built here also settles ties later, since the
    // sort is stable: people come before properties, each in registry order.
    std::vector<Acerto> acertos;
    QString forma;
    for (size_t k = 0; k < cadastro.pessoas.size(); ++k) {
        if (const int pontos = pontosDaPessoa(cadastro.pessoas[k], q, forma))
            acertos.push_back({false, k, pontos});
    }
    for (size_t k = 0; k < cadastro.imoveis.size(); ++k) {
        if (const int pontos = pontosDoImovel(cadastro.imoveis[k], q, forma))
            acertos.push_back({true, k, pontos});
    }
    return acertos;
}

// The first person of each of the given identifiers; the hits shown may name
// hundreds of spouses and holders in a large registry.
inline QHash<QString, const PessoaCad*> pessoasDe(const Cadastro& cadastro, const QSet<QString>& ids)
{
    QHash<QString, const PessoaCad*> achadas;
    if (ids.isEmpty())
        return achadas;
    for (const PessoaCad& p : cadastro.pessoas) {
        // The first person with an identifier wins, and counting each identifier once is what lets
        // the size test below stop the pass. If some identifier belongs to nobody, the sizes never
        // meet and the whole registry is read.
        if (ids.contains(p.id) && !achadas.contains(p.id)) {
            achadas.insert(p.id, &p);
            if (achadas.size() == ids.size())
                break; // every one found: the rest of the registry would add nothing
        }
    }
    return achadas;
}

// A CPF without any digit, such as "abc", is reported as missing; otherwise it is shown as it was
// written. The map needs to hold only the spouses of the hits shown, and a spouse not in it is
// left out of the text.
inline QString detalheDaPessoa(const PessoaCad& p, const QHash<QString, const PessoaCad*>& pessoas)
{
    QStringList partes;
    partes.append(soDigitos(p.cpf()).isEmpty() ? QStringLiteral("sem CPF") : p.cpf());
    const QString estadoCivil = p.dados.value(QStringLiteral("estadoCivil"));
    if (!estadoCivil.isEmpty())
        partes.append(estadoCivil);
    if (const PessoaCad* conjuge = pessoas.value(p.conjuge))
        partes.append(QStringLiteral("cônjuge ") + conjuge->nome());
    if (!p.usos.empty())
        partes.append(QStringLiteral("%1 projeto(s)").arg(p.usos.size()));
    return partes.join(kSeparador);
}

// Types other than 1 and 2 all read as Matrícula, so 0 and 7 give the same title.
inline QString tituloDoImovel(const ImovelCad& i)
{
    const QString tipo = i.tipo == 1   ? QStringLiteral("Transcrição")
                         : i.tipo == 2 ? QStringLiteral("Posse")
                                       : QStringLiteral("Matrícula");
    QString titulo = tipo + QLatin1Char(' ') + i.numero();
    const QString denominacao = i.dados.value(QStringLiteral("denominacao"));
    if (!denominacao.isEmpty())
        titulo += kSeparador + denominacao;
    return titulo;
}

inline QString detalheDoImovel(const ImovelCad& i, const QHash<QString, const PessoaCad*>& pessoas)
{
    QStringList partes;
    const QString cartorio = i.dados.value(QStringLiteral("cartorio"));
    const QString cns = i.dados.value(QStringLiteral("cns"));
    // The CNS is shown only when the registry office has no name.
    if (!cartorio.isEmpty())
        partes.append(cartorio);
    else if (!cns.isEmpty())
        partes.append(QStringLiteral("CNS ") + cns);
    QStringList nomes;
    // Holders keep the order of the list, and those not found in the map are skipped without a
    // mark.
    for (const QString& id : i.titulares)
        if (const PessoaCad* titular = pessoas.value(id))
            nomes.append(titular->nome());
    if (!nomes.isEmpty())
        partes.append(nomes.join(QStringLiteral(" e ")));
    if (i.certidao.isValid())
        partes.append(QStringLiteral("certidão ") + i.certidao.toString(QStringLiteral("dd/MM/yyyy")));
    return partes.join(kSeparador);
}

// The spouses and holders that the kept hits show. An empty link names
// nobody, even when some record lacks an identifier.
inline QSet<QString> idsMostrados(const Cadastro& cadastro, const std::vector<Acerto>& acertos)
{
    QSet<QString> ids;
    for (const Acerto& a : acertos) {
        if (!a.imovel)
            ids.insert(cadastro.pessoas[a.indice].conjuge);
        else
            for (const QString& id : cadastro.imoveis[a.indice].titulares)
                ids.insert(id);
    }
    // A null and an empty QString compare equal, so this removes both kinds of missing link.
    ids.remove(QString());
    return ids;
}

} // namespace detalhe

using namespace detalhe;

inline std::vector<ResultadoCadastro> buscarNoCadastro(const Cadastro& cadastro, const QString& texto, int limite)
{
    const Consulta q = analisar(texto);
    // Gives up only when there are no words and at most two digits; a text with any word is always
    // scored.
    if (q.palavras.isEmpty() && q.digitos.size() <= 2)
        return {};

    std::vector<Acerto> acertos = pontuar(cadastro, q);
    // Stability makes the result exact: hits with equal points stay in the order pontuar gave
    // them. An unstable sort could order them differently and make a comparison of two searches
    // fail without a real difference.
    std::stable_sort(acertos.begin(), acertos.end(),
                     [](const Acerto& a, const Acerto& b) { return a.pontos > b.pontos; });
    // A negative limit counts as zero. It is raised to 0 before the cast, since -1 as size_t would
    // be a huge number and keep every hit.
    acertos.resize(std::min(acertos.size(), size_t(std::max(limite, 0))));

    // Titles and details only for the hits that are shown.
    const QHash<QString, const PessoaCad*> pessoas = pessoasDe(cadastro, idsMostrados(cadastro, acertos));
    std::vector<ResultadoCadastro> resultado;
    resultado.reserve(acertos.size());
    for (const Acerto& a : acertos) {
        ResultadoCadastro r;
        // The flag becomes the result's type: 0 for a person, 1 for a property; linhasDaAba
        // filters on it.
        r.tipo = a.imovel;
        r.pontos = a.pontos;
        if (a.imovel) {
            const ImovelCad& i = cadastro.imoveis[a.indice];
            r.id = i.id;
            r.titulo = tituloDoImovel(i);
            r.detalhe = detalheDoImovel(i, pessoas);
        } else {
            const PessoaCad& p = cadastro.pessoas[a.indice];
            r.id = p.id;
            r.titulo = p.nome();
            r.detalhe = detalheDaPessoa(p, pessoas);
        }
        resultado.push_back(r);
    }
    return resultado;
}

// Every person in turn: those of the values' digits or name, judged by the
// one matcher of people; the first it ties to them, else none, with the
// namesakes only the name ties to them in homonimas.
inline PessoaCad* acharPessoa(Cadastro& cadastro, const QMap<QString, QString>& valores,
                              std::vector<size_t>* homonimas = nullptr)
{
    // Cleared at the start, so a return with a certain match leaves the list empty even when
    // namesakes were seen before it.
    if (homonimas)
        homonimas->clear();
    const QString digitos = soDigitos(valores.value(QStringLiteral("cpf")));
    const QString forma = normalizarTexto(valores.value(QStringLiteral("nome")));
    const Pessoa dosValores = pessoaDosValores(valores);
    // Positions in the registry, not pointers, in the order the people are stored.
    std::vector<size_t> soONome;
    for (size_t k = 0; k < cadastro.pessoas.size(); ++k) {
        PessoaCad& p = cadastro.pessoas[k];
        // A person is judged when either the digits or the name agree; both need not. Empty digits
        // or an empty name on the searched side agree with nobody, otherwise all the people
        // without a CPF would be candidates for one another.
        if ((digitos.isEmpty() || soDigitos(p.cpf()) != digitos)
            && (forma.isEmpty() || normalizarTexto(p.nome()) != forma))
            continue;
        const Evidencia e = evidencia(pessoaDosValores(p.dados), dosValores);
        // The search ends at the first certain match in registry order; a namesake is only noted,
        // as a later person may still be certain.
        if (e == Evidencia::Certa)
            return &p;
        if (e == Evidencia::SoONome)
            soONome.push_back(k);
    }
    if (homonimas)
        *homonimas = soONome;
    return nullptr;
}

inline ImovelCad* acharImovel(Cadastro& cadastro, int tipo, const QString& numero, const QString& cns)
{
    const QString digitos = soDigitos(numero);
    // Without digits there is nothing to match by, and every property without a number would
    // otherwise look alike.
    if (digitos.isEmpty())
        return nullptr;
    const QString cnsDigitos = soDigitos(cns);
    for (ImovelCad& i : cadastro.imoveis) {
        // Numbers are compared by digits, so "1.234" and "1234" agree, but only within the same
        // type.
        if (i.tipo != tipo || soDigitos(i.numero()) != digitos)
            continue;
        const QString outro = soDigitos(i.dados.value(QStringLiteral("cns")));
        // Only two CNS that are both present and differ keep properties apart. The first property
        // accepted is returned, even if a later one has the very same CNS.
        if (cnsDigitos.isEmpty() || outro.isEmpty() || outro == cnsDigitos)
            return &i;
    }
    return nullptr;
}

inline std::vector<std::pair<QString, QString>> duplicados(const Cadastro& cadastro)
{
    const std::vector<PessoaCad>& pessoas = cadastro.pessoas;
    // Computed once per person, before the loops over pairs, which would otherwise repeat the work
    // for each pair.
    std::vector<QString> digitos;
    std::vector<QString> nomes;
    digitos.reserve(pessoas.size());
    nomes.reserve(pessoas.size());
    for (const PessoaCad& p : pessoas) {
        digitos.push_back(soDigitos(p.cpf()));
        nomes.push_back(normalizarTexto(p.nome()));
    }
    std::vector<std::pair<QString, QString>> pares;
    // Starting b after a gives each pair once, the earlier person first, and never pairs a person
    // with themselves: four people make six comparisons.
    for (size_t a = 0; a < pessoas.size(); ++a) {
        for (size_t b = a + 1; b < pessoas.size(); ++b) {
            // When both have a CPF it alone decides, so namesakes with different numbers are not
            // paired. When either lacks one, the names decide.
            const bool ambosComNumero = !digitos[a].isEmpty() && !digitos[b].isEmpty();
            // A name of blanks or punctuation names nobody: it pairs with no one.
            const bool mesmo = ambosComNumero ? digitos[a] == digitos[b] : !nomes[a].isEmpty() && nomes[a] == nomes[b];
            // What the matcher sets apart (another RG, another birth date)
            // is two people.
            const Evidencia e = mesmo ? evidenciaEntre(pessoas[a], pessoas[b]) : Evidencia::Nenhuma;
            if (e == Evidencia::Certa || e == Evidencia::SoONome)
                pares.emplace_back(pessoas[a].id, pessoas[b].id);
        }
    }
    return pares;
}

// ------------------------------------------------------------------ the import's merge

namespace juncao {

// An unset date counts as older than any valid one, and nothing is older than an unset date. Equal
// dates, or two unset ones, give false.
inline bool anterior(const QDate& a, const QDate& b)
{
    return b.isValid() && (!a.isValid() || a < b);
}

// On a tie, or when b is unset, a is kept; the result is unset only when both are.
inline QDate maisTarde(const QDate& a, const QDate& b)
{
    return anterior(a, b) ? b : a;
}

// An empty value in the backup never erases a local one, and keys found only locally stay. Without
// substituir the backup only fills gaps: a local "casado" survives "solteira", but an empty one
// takes it.
inline void juntarDados(QMap<QString, QString>& local, const QMap<QString, QString>& doBackup, bool substituir)
{
    for (auto it = doBackup.cbegin(); it != doBackup.cend(); ++it)
        if (!it.value().isEmpty() && (substituir || local.value(it.key()).isEmpty()))
            local.insert(it.key(), it.value());
}

template <class Registro> void juntarDocumentosEUsos(Registro& local, const Registro& doBackup)
{
    juntarLista(local.documentos, doBackup.documentos);
    // Uses that name no project are skipped rather than handed to the merge of uses.
    for (const UsoCadastro& uso : doBackup.usos)
        if (!uso.projeto.isEmpty())
            juntarUso(local.usos, uso);
}

// Returns the first record with the identifier. The pointer must not be used after a person is
// added, since the vector may move its elements.
inline PessoaCad* pessoaDeId(Cadastro& c, const QString& id)
{
    for (PessoaCad& p : c.pessoas)
        if (p.id == id)
            return &p;
    return nullptr;
}

inline ImovelCad* imovelDeId(Cadastro& c, const QString& id)
{
    for (ImovelCad& i : c.imoveis)
        if (i.id == id)
            return &i;
    return nullptr;
}

inline void juntarPessoa(ResumoImportacao& resumo, Cadastro& local, const PessoaCad& p, QHash<QString, QString>& mapa)
{
    // Three attempts in order: the matcher, then the person with the same identifier, then a
    // namesake with the same values. Only when all three fail is a new person added.
    std::vector<size_t> homonimas;
    PessoaCad* achada = Simples::acharPessoa(local, p.dados, &homonimas);
    // The same identifier is not enough, since two registries may have given it to different
    // people: name and CPF digits must agree too, and the evidence must not be contrary.
    if (PessoaCad* mesma = achada ? nullptr : pessoaDeId(local, p.id);
        mesma && normalizarTexto(mesma->nome()) == normalizarTexto(p.nome())
        && soDigitos(mesma->cpf()) == soDigitos(p.cpf()) && evidenciaEntre(*mesma, p) != Evidencia::Contraria)
        achada = mesma;
    if (!achada)
        achada = homonimaDeMesmosValores(local, homonimas, p.dados);
    if (achada) {
        // Later passes translate spouses and holders through this map. If the backup repeats an
        // identifier, the last record merged decides where it leads.
        mapa.insert(p.id, achada->id);
        // Decided before the check date is overwritten below. With equal dates the local values
        // stay and the backup only fills what is empty.
        const bool maisNova = anterior(achada->conferido, p.conferido);
        juntarDados(achada->dados, p.dados, maisNova);
        if (maisNova) {
            achada->conferido = p.conferido;
            ++resumo.pessoasAtualizadas;
        }
        juntarDocumentosEUsos(*achada, p);
        return;
    }
    PessoaCad copia = p;
    // A taken identifier is replaced by a new one, so that lookups do not lead to the other
    // person; the map then carries the change to the links.
    if (pessoaDeId(local, copia.id))
        copia.id = novoId() + QStringLiteral("-p") + QString::number(local.pessoas.size());
    // The link still holds an identifier of the backup, which could name someone else here.
    // ligarConjuge sets it once everyone is mapped.
    copia.conjuge.clear();
    // Must come before the push, which moves the copy and its identifier away.
    mapa.insert(p.id, copia.id);
    local.pessoas.push_back(std::move(copia));
    ++resumo.pessoasNovas;
    // Counts the person added, not the namesakes: three of them still add 1.
    resumo.pessoasAoLadoDeHomonimas += homonimas.empty() ? 0 : 1;
}

inline void ligarConjuge(Cadastro& local, const PessoaCad& p, const QHash<QString, QString>& mapa)
{
    if (p.conjuge.isEmpty())
        return;
    // The person is looked up again through the map, because the local identifier may differ from
    // the backup's.
    PessoaCad* alvo = pessoaDeId(local, mapa.value(p.id));
    // A spouse already recorded locally is kept, even if the backup names another. A spouse the
    // map does not know gives an empty text, and the link stays empty.
    if (alvo && alvo->conjuge.isEmpty())
        alvo->conjuge = mapa.value(p.conjuge);
}

inline void juntarImovel(ResumoImportacao& resumo, Cadastro& local, const ImovelCad& i,
                         const QHash<QString, QString>& mapa)
{
    // Holders are translated to local identifiers, in order; those the map does not know are
    // dropped, as their identifiers would mean nothing here.
    QStringList titulares;
    for (const QString& t : i.titulares)
        if (!mapa.value(t).isEmpty())
            titulares << mapa.value(t);
    ImovelCad* achado = Simples::acharImovel(local, i.tipo, i.numero(), i.dados.value(QStringLiteral("cns")));
    // By identifier, the type and the digits of the number must agree as well; the CNS is not
    // compared on this path.
    if (ImovelCad* mesmo = achado ? nullptr : imovelDeId(local, i.id);
        mesmo && mesmo->tipo == i.tipo && soDigitos(mesmo->numero()) == soDigitos(i.numero()))
        achado = mesmo;
    if (achado) {
        // Unlike for people, an older or equally old backup does not even fill gaps in the values.
        // A newer one replaces the whole list of holders, unless none of its own could be
        // translated.
        if (anterior(achado->conferido, i.conferido)) {
            juntarDados(achado->dados, i.dados, true);
            if (!titulares.isEmpty())
                achado->titulares = titulares;
            achado->conferido = i.conferido;
        }
        // The certificate date follows its own order: the later one is kept, whichever record was
        // checked last.
        achado->certidao = maisTarde(achado->certidao, i.certidao);
        juntarDocumentosEUsos(*achado, i);
        return;
    }
    ImovelCad copia = i;
    copia.titulares = titulares;
    if (imovelDeId(local, copia.id))
        copia.id = novoId() + QStringLiteral("-i") + QString::number(local.imoveis.size());
    local.imoveis.push_back(std::move(copia));
    // Counts only the properties added, not those merged into existing ones.
    ++resumo.imoveis;
}

} // namespace juncao

// The import's merge of a backup's registry as it was (storage/CadastroJuncao.cpp),
// but for the records with nothing to merge by, left out and counted.
inline void juntarCadastroDoBackup(Cadastro& local, const Cadastro& doBackup, ResumoImportacao& resumo)
{
    // Both passes over the people use this one test, so a record left out of the merge is not
    // linked either. A record with an identifier is kept even if it has no name and no CPF.
    const auto vazia = [](const PessoaCad& p) {
        return p.id.isEmpty() && p.nome().trimmed().isEmpty() && p.cpf().trimmed().isEmpty();
    };
    QHash<QString, QString> mapa;
    // Each record is matched against the local registry as it grows, so two backup records of one
    // person can end up as one.
    for (const PessoaCad& p : doBackup.pessoas) {
        if (vazia(p))
            ++resumo.registrosVazios;
        else
            juncao::juntarPessoa(resumo, local, p, mapa);
    }
    // A separate pass, because a spouse may come later in the backup than the person who names
    // them.
    for (const PessoaCad& p : doBackup.pessoas)
        if (!vazia(p))
            juncao::ligarConjuge(local, p, mapa);
    for (const ImovelCad& i : doBackup.imoveis) {
        // The number only has to be blank here; one without digits, such as "abc", is still
        // merged.
        if (i.id.isEmpty() && i.numero().trimmed().isEmpty())
            ++resumo.registrosVazios;
        else
            juncao::juntarImovel(resumo, local, i, mapa);
    }
}

// ------------------------------------------------------------------ the window's rows

namespace tela {

inline const QString kTraco = QStringLiteral("\u2014");

// The first record with an identifier wins, as in the lookups by pass. The map points into the
// vector, which must not change while it is in use.
template <class Registro> QHash<QString, const Registro*> indicePorId(const std::vector<Registro>& registros)
{
    QHash<QString, const Registro*> indice;
    for (const Registro& r : registros)
        if (!indice.contains(r.id))
            indice.insert(r.id, &r);
    return indice;
}

// Only an empty CPF counts as missing here; one without digits is shown as written, unlike in the
// search's details.
inline QString cpfOuSem(const PessoaCad& p)
{
    return p.cpf().isEmpty() ? QStringLiteral("sem CPF") : p.cpf();
}

inline QString nomeDoTipo(int tipo)
{
    if (tipo == 1)
        return QStringLiteral("Transcrição");
    if (tipo == 2)
        return QStringLiteral("Posse");
    return QStringLiteral("Matrícula");
}

inline QString dataBr(const QDate& data)
{
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : kTraco;
}

inline QStringList nomesDosTitulares(const ImovelCad& imovel, const QHash<QString, const PessoaCad*>& pessoas)
{
    QStringList nomes;
    for (const QString& id : imovel.titulares)
        if (const PessoaCad* p = pessoas.value(id))
            nomes << p->nome();
    return nomes;
}

inline LinhaCadastro linhaDaPessoa(const PessoaCad& p, const QHash<QString, const PessoaCad*>& pessoas,
                                   const QDate& hoje)
{
    // The empty link is tested first because the index also holds people without an identifier,
    // and one of them would be shown as the spouse.
    const PessoaCad* conjuge = p.conjuge.isEmpty() ? nullptr : pessoas.value(p.conjuge);
    const bool conferir = precisaConferir(p.conferido, hoje, 365);
    LinhaCadastro l;
    l.id = p.id;
    // Cells are known by position: name, CPF, marital status, spouse, number of uses, check date.
    l.celulas = {p.nome(),
                 cpfOuSem(p),
                 p.dados.value(QStringLiteral("estadoCivil")),
                 conjuge ? conjuge->nome() : kTraco,
                 QString::number(p.usos.size()),
                 dataBr(p.conferido) + (conferir ? QStringLiteral(" \u00B7 confira") : QString())};
    // Either reason is enough for yellow: a check that is due or a missing CPF.
    l.amarelo = conferir || p.cpf().isEmpty();
    return l;
}

inline LinhaCadastro linhaDoImovel(const ImovelCad& i, const QHash<QString, const PessoaCad*>& pessoas)
{
    QString titulo = nomeDoTipo(i.tipo) + QLatin1Char(' ') + i.numero();
    const QString denominacao = i.dados.value(QStringLiteral("denominacao"));
    if (!denominacao.isEmpty())
        titulo += QStringLiteral(" \u00B7 ") + denominacao;
    const QString cartorio = i.dados.value(QStringLiteral("cartorio"));
    LinhaCadastro l;
    l.id = i.id;
    // The CNS takes the office's column when the office has no name.
    l.celulas = {titulo, cartorio.isEmpty() ? i.dados.value(QStringLiteral("cns")) : cartorio,
                 nomesDosTitulares(i, pessoas).join(QStringLiteral(", ")), dataBr(i.certidao),
                 i.dados.value(QStringLiteral("municipio"))};
    return l;
}

inline std::vector<LinhaCadastro> linhasDosDuplicados(const ParesDuplicados& pares,
                                                      const QHash<QString, const PessoaCad*>& pessoas)
{
    std::vector<LinhaCadastro> linhas;
    // A pair with an identifier nobody holds is dropped. Identifiers are looked up again here, so
    // one shared by several people shows the first of them.
    for (const auto& [primeiro, segundo] : pares) {
        const PessoaCad* a = pessoas.value(primeiro);
        const PessoaCad* b = pessoas.value(segundo);
        if (!a || !b)
            continue;
        LinhaCadastro l;
        l.id = primeiro;
        l.segundo = segundo;
        l.celulas = {a->nome(), b->nome(), cpfOuSem(*a) + QStringLiteral(" / ") + cpfOuSem(*b),
                     textoDaEvidencia(evidenciaEntre(*a, *b))};
        linhas.push_back(l);
    }
    return linhas;
}

} // namespace tela

// The registry window's rows as they were (storage/CadastroTela.cpp).
inline std::vector<LinhaCadastro> linhasDaAba(const Cadastro& cadastro, int aba, const QString& termo,
                                              const ParesDuplicados& pares, const QDate& hoje)
{
    using namespace tela;
    const QHash<QString, const PessoaCad*> pessoas = indicePorId(cadastro.pessoas);
    if (aba == AbaDuplicados)
        return linhasDosDuplicados(pares, pessoas);
    // Any tab that is neither the duplicates nor the properties shows people.
    const bool deImoveis = aba == AbaImoveis;
    std::vector<LinhaCadastro> linhas;
    const QString busca = termo.trimmed();
    // A blank search lists every record in registry order, without points or limit.
    if (busca.isEmpty()) {
        if (deImoveis)
            for (const ImovelCad& i : cadastro.imoveis)
                linhas.push_back(linhaDoImovel(i, pessoas));
        else
            for (const PessoaCad& p : cadastro.pessoas)
                linhas.push_back(linhaDaPessoa(p, pessoas, hoje));
        return linhas;
    }
    // The people's tab does not need this index, so it stays empty there.
    const QHash<QString, const ImovelCad*> imoveis =
        deImoveis ? indicePorId(cadastro.imoveis) : QHash<QString, const ImovelCad*>();
    // The limit is applied to people and properties together, before the other kind is filtered
    // out, so a tab may show fewer rows than the limit even when more of its records match.
    for (const ResultadoCadastro& r : Simples::buscarNoCadastro(cadastro, busca, kLimiteDaBuscaNoCadastro)) {
        if (r.tipo != deImoveis)
            continue;
        if (deImoveis) {
            // A result carries only the identifier, so hits that share one all show the first
            // record that has it.
            if (const ImovelCad* i = imoveis.value(r.id))
                linhas.push_back(linhaDoImovel(*i, pessoas));
        } else if (const PessoaCad* p = pessoas.value(r.id)) {
            linhas.push_back(linhaDaPessoa(*p, pessoas, hoje));
        }
    }
    return linhas;
}

} // namespace Zelvar::Simples
