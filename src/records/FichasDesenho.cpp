#include "records/FichasDesenho.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <functional>

#include "QuarvelDesenho.h"
#include "records/DocumentosInterno.h"
#include "storage/pasta/Armazem.h"

namespace Zelvar {

namespace {

const QString kProjeto = QStringLiteral("zelvarProjeto");
const QString kDocumentos = QStringLiteral("zelvarDocumentos");

QJsonArray fichasParaJson(const std::vector<Ficha>& fichas)
{
    QJsonArray lista;
    for (const Ficha& f : fichas)
        lista.append(f.paraJson());
    return lista;
}

std::vector<Ficha> fichasDeJson(const QJsonValue& valor)
{
    std::vector<Ficha> fichas;
    for (const QJsonValue& v : valor.toArray())
        fichas.push_back(Ficha::deJson(v.toObject()));
    return fichas;
}

Ficha fichaDoImovelVazia()
{
    Ficha f;
    f.papel = Papel::Imovel;
    f.titulo = QStringLiteral("Imóvel");
    f.indiceGeo = -1;
    return f;
}

// A neighbour card of a segment without a name is titled after the segment
// ("Trecho 1 (V2 a V3)"), which a name, from a document or the engineer,
// replaces.
bool semNomeProprio(const QString& titulo)
{
    return titulo.isEmpty() || titulo.startsWith(QLatin1String("Trecho "));
}

// Whom a card or a host row is about, in the comparison form: the digits of
// the holder's CPF or CNPJ when valid, and the holder's name; a segment of
// several holders is about its first one. A card may know its person by
// more than one of each: the value the engineer confirmed, the one the host
// held when they last met, its title.
struct Pessoa
{
    QStringList documentos;
    QStringList nomes;

    bool ninguem() const { return documentos.isEmpty() && nomes.isEmpty(); }
};

void acrescentar(QStringList& lista, const QString& forma)
{
    if (!forma.isEmpty() && !lista.contains(forma))
        lista.append(forma);
}

void acrescentarPessoa(Pessoa& p, const QString& cpf, const QString& nome)
{
    const QString digitos = soDigitos(cpf.section(QLatin1Char(';'), 0, 0));
    if (cpfValido(digitos) || cnpjValido(digitos))
        acrescentar(p.documentos, digitos);
    acrescentar(p.nomes, normalizarTexto(nome.section(QLatin1Char(';'), 0, 0)));
}

Pessoa pessoaDaFicha(const Ficha& f)
{
    Pessoa p;
    acrescentarPessoa(p, f.confirmados.value(QStringLiteral("cpf")), f.confirmados.value(QStringLiteral("nome")));
    acrescentarPessoa(p, f.noQuarvel.value(QStringLiteral("cpf")), f.noQuarvel.value(QStringLiteral("nome")));
    acrescentarPessoa(p, QString(), semNomeProprio(f.titulo) ? QString() : f.titulo);
    return p;
}

bool algumEmComum(const QStringList& a, const QStringList& b)
{
    return std::any_of(a.begin(), a.end(), [&b](const QString& x) { return b.contains(x); });
}

// The same person: by the CPF or CNPJ when both know one, else by the name
// when both know one; never when either knows neither.
bool mesmaPessoa(const Pessoa& a, const Pessoa& b)
{
    if (!a.documentos.isEmpty() && !b.documentos.isEmpty())
        return algumEmComum(a.documentos, b.documentos);
    return !a.nomes.isEmpty() && !b.nomes.isEmpty() && algumEmComum(a.nomes, b.nomes);
}

// Who held the card's row may have had the CPF or the name corrected in the
// host, not both: either one still in common keeps the card on its row.
bool umEmComum(const Pessoa& a, const Pessoa& b)
{
    return algumEmComum(a.documentos, b.documentos) || algumEmComum(a.nomes, b.nomes);
}

// Whether the card holds anything the host's row did not give it: a
// document, a value the engineer confirmed or accepted, a change in the host
// still to be seen. A card of a person who left the table without any is
// not kept: there is nothing of it to lose.
bool temAlgoSeu(const Ficha& f)
{
    return !f.documentos.empty() || !f.aceitos.isEmpty() || !f.alteradosNoQuarvel.isEmpty()
           || f.confirmados != f.noQuarvel;
}

// Merges the stored cards of one list with the cards built from the host's
// rows (linhas, in row order). A card follows its person, never a row
// number: the host's rows are deleted, added and reordered. A row takes, in
// this order of passes, its own card still holding the same person; the
// card of the same person anywhere; its own card when the CPF or the name
// still agrees (one of them corrected in the host); its own card when either
// names nobody (neither CPF nor name: a segment not named yet, whose card
// took its name from a document, or a row the engineer emptied), nothing
// then saying the card is another's; last, between a card and a row that
// both name nobody, the segment's own title ("Trecho 1 (V2 a V3)"), by which
// a segment the host gave no number is known. Each card is taken by one row
// at most, so a card is never repeated, and every card no row took follows
// the rows, detached, with its documents: a card with anything of its own
// is never lost either. A row that meets no card while an earlier row of the
// same person did starts with that card's documents (a neighbour along
// several segments).
std::vector<Ficha> juntarLista(const std::vector<Ficha>& guardadas, const std::vector<Ficha>& linhas, Papel papel)
{
    std::vector<Pessoa> deQuem;
    for (const Ficha& f : guardadas)
        deQuem.push_back(pessoaDaFicha(f));
    std::vector<Pessoa> daLinha;
    for (const Ficha& f : linhas)
        daLinha.push_back(pessoaDaFicha(f));
    std::vector<int> achada(linhas.size(), -1);
    std::vector<bool> tomada(guardadas.size(), false);
    const auto passo = [&](const std::function<bool(size_t guardada, size_t linha)>& casa) {
        for (size_t l = 0; l < linhas.size(); ++l) {
            for (size_t g = 0; achada[l] < 0 && g < guardadas.size(); ++g) {
                if (!tomada[g] && casa(g, l)) {
                    achada[l] = int(g);
                    tomada[g] = true;
                }
            }
        }
    };
    const auto daMesmaLinha = [&](size_t g, size_t l) {
        return linhas[l].indiceGeo >= 0 && guardadas[g].indiceGeo == linhas[l].indiceGeo;
    };
    passo([&](size_t g, size_t l) { return daMesmaLinha(g, l) && mesmaPessoa(deQuem[g], daLinha[l]); });
    passo([&](size_t g, size_t l) { return mesmaPessoa(deQuem[g], daLinha[l]); });
    passo([&](size_t g, size_t l) { return daMesmaLinha(g, l) && umEmComum(deQuem[g], daLinha[l]); });
    passo([&](size_t g, size_t l) { return daMesmaLinha(g, l) && (deQuem[g].ninguem() || daLinha[l].ninguem()); });
    passo([&](size_t g, size_t l) {
        return deQuem[g].ninguem() && daLinha[l].ninguem() && mesmoNome(guardadas[g].titulo, linhas[l].titulo);
    });

    std::vector<Ficha> resultado;
    for (size_t l = 0; l < linhas.size(); ++l) {
        Ficha f; // a row that meets no stored card meets an empty one
        if (achada[l] >= 0)
            f = guardadas[size_t(achada[l])];
        juntar(f, linhas[l]);
        f.foraDaTabela = false;
        for (size_t k = 0; achada[l] < 0 && k < l && f.documentos.empty(); ++k) {
            if (mesmaPessoa(daLinha[k], daLinha[l]))
                f.documentos = resultado[k].documentos;
        }
        f.papel = papel;
        resultado.push_back(f);
    }
    for (size_t g = 0; g < guardadas.size(); ++g) {
        if (tomada[g])
            continue;
        Ficha solta = guardadas[g];
        // A card that has met a row is its person's, who left the table: it
        // is never sent again, unlike a card made before its person had a row.
        solta.foraDaTabela = solta.foraDaTabela || solta.indiceGeo >= 0 || !solta.noQuarvel.isEmpty();
        solta.indiceGeo = -1;
        if (!solta.foraDaTabela || temAlgoSeu(solta))
            resultado.push_back(solta);
    }
    return resultado;
}

} // namespace

FichasDoDesenho fichasAtualizadas(QuarvelDesenho* desenho)
{
    FichasDoDesenho r = lerFichas(desenho);
    if (!desenho)
        return r;

    const QJsonObject bloco = desenho->lerBlocoDeIdentificacao();
    if (!bloco.isEmpty())
        juntar(r.imovel, fichaDoBloco(bloco));
    r.imovel.titulo = QStringLiteral("Imóvel");

    std::vector<Ficha> donos;
    const QJsonArray linhas = desenho->lerProprietarios();
    for (int i = 0; i < linhas.size(); ++i)
        donos.push_back(fichaDoDetentor(linhas.at(i).toObject(), i));
    r.proprietarios = juntarLista(r.proprietarios, donos, Papel::Detentor);

    std::vector<Ficha> vizinhos;
    for (const QJsonValue& v : desenho->lerConfrontantes())
        vizinhos.push_back(fichaDoConfrontante(v.toObject()));
    r.confrontantes = juntarLista(r.confrontantes, vizinhos, Papel::Confrontante);
    return r;
}

QString imovelGuardado(const QuarvelDesenho* desenho)
{
    return desenho ? desenho->lerDados(kProjeto).value("imovel").toString() : QString();
}

bool aindaODesenho(const QuarvelDesenho* atual, const void* origem, QString& imovelDeOrigem)
{
    if (!atual || static_cast<const void*>(atual) != origem)
        return false;
    const QString imovel = imovelGuardado(atual);
    if (imovelDeOrigem.isEmpty())
        imovelDeOrigem = imovel;
    return imovel == imovelDeOrigem;
}

QString imovelDoDesenho(QuarvelDesenho* desenho)
{
    if (!desenho)
        return {};
    QJsonObject projeto = desenho->lerDados(kProjeto);
    QString id = projeto.value("imovel").toString();
    if (id.isEmpty()) {
        id = novoId();
        projeto.insert("imovel", id); // the other keys (the budget) stay as they are
        desenho->gravarDados(kProjeto, projeto);
    }
    return id;
}

void gravarFichas(QuarvelDesenho* desenho, const FichasDoDesenho& fichas)
{
    if (!desenho)
        return;
    QJsonObject o;
    o.insert("imovel", fichas.imovel.paraJson());
    o.insert("proprietarios", fichasParaJson(fichas.proprietarios));
    o.insert("confrontantes", fichasParaJson(fichas.confrontantes));
    desenho->gravarDados(kDocumentos, o);
}

FichasDoDesenho lerFichas(QuarvelDesenho* desenho)
{
    FichasDoDesenho r;
    r.imovel = fichaDoImovelVazia();
    if (!desenho)
        return r;
    const QJsonObject o = desenho->lerDados(kDocumentos);
    if (o.contains("imovel"))
        r.imovel = Ficha::deJson(o.value("imovel").toObject());
    r.imovel.papel = Papel::Imovel;
    r.imovel.titulo = QStringLiteral("Imóvel");
    r.proprietarios = fichasDeJson(o.value("proprietarios"));
    r.confrontantes = fichasDeJson(o.value("confrontantes"));
    return r;
}

void juntar(Ficha& guardada, const Ficha& nova)
{
    bool nomeDoHost = false; // the card holds the name the host's row gives
    for (auto it = nova.confirmados.cbegin(); it != nova.confirmados.cend(); ++it) {
        const QString& chave = it.key();
        const QString& doHost = it.value();
        // What the card sent comes back in the host's own form ("33,3" as
        // 33,30): the value is the same, and stays as the engineer wrote it.
        // A value the card lacks is none the host's form may stand for (an
        // empty holding reads as "Proprietário").
        const QString guardado = guardada.confirmados.value(chave);
        const bool mesmo = guardado == doHost || (!guardado.isEmpty() && comoOHostDevolve(chave, guardado) == doHost);
        // Accepted against what the host still holds: it waits for the send.
        const bool aEnviar = !mesmo && guardada.aceitos.contains(chave) && guardada.noQuarvel.value(chave) == doHost;
        if (!mesmo && !aEnviar) {
            if (guardada.aceitos.remove(chave)) // changed in the host since the engineer's word
                guardada.alteradosNoQuarvel.insert(chave, guardado);
            guardada.confirmados.insert(chave, doHost);
        }
        if (chave == QLatin1String("nome"))
            nomeDoHost = !aEnviar;
    }
    // A value the host held and holds no more was emptied there: a change
    // like any other, shown as the host holds it (nothing, whatever the
    // documents say), never green, so no send writes it back unseen.
    for (auto it = guardada.noQuarvel.cbegin(); it != guardada.noQuarvel.cend(); ++it) {
        const QString& chave = it.key();
        if (nova.confirmados.contains(chave) || it.value().isEmpty())
            continue;
        const QString antes = guardada.confirmados.value(chave);
        guardada.aceitos.remove(chave);
        guardada.confirmados.remove(chave);
        guardada.alteradosNoQuarvel.insert(chave, antes.isEmpty() ? it.value() : antes);
    }
    guardada.noQuarvel = nova.confirmados;
    if (!nova.titulo.isEmpty() && (nomeDoHost || semNomeProprio(guardada.titulo)))
        guardada.titulo = nova.titulo;
    guardada.indiceGeo = nova.indiceGeo;
    guardada.publico = nova.publico;
}

} // namespace Zelvar
