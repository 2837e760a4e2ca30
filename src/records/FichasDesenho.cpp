#include "records/FichasDesenho.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

#include "QuarvelDesenho.h"
#include "records/CasamentoDePessoas.h"
#include "records/DocumentosInterno.h"
#include "records/MesmaPessoa.h"
#include "records/RegrasDasFichas.h"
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

// Whether the card holds anything the host's row did not give it: a
// document, a value the engineer confirmed or accepted, a change in the host
// still to be seen. A card of a person who left the table without any is
// not kept: there is nothing of it to lose.
bool temAlgoSeu(const Ficha& f)
{
    return !f.documentos.empty() || !f.aceitos.isEmpty() || !f.alteradosNoQuarvel.isEmpty()
           || f.confirmados != f.noQuarvel;
}

// A card left without a row whose person the evidence finds on another row
// (a neighbour along two segments, one of them given to someone else) is
// that person's still: what it holds joins that row's card, the documents
// it lacks and the values the engineer accepted where that card holds none
// or the same, instead of a card "fora da tabela" of someone in the table.
void juntarNaFichaDaPessoa(Ficha& destino, const Ficha& solta)
{
    for (const Documento& d : solta.documentos) {
        if (indiceDoDocumento(destino, d) < 0)
            destino.documentos.push_back(d);
    }
    for (const QString& chave : solta.aceitos) {
        const QString valor = solta.confirmados.value(chave);
        const QString tem = destino.confirmados.value(chave);
        if (destino.aceitos.contains(chave) || (!tem.isEmpty() && tem != valor))
            continue;
        destino.confirmados.insert(chave, valor);
        destino.aceitos.insert(chave);
    }
}

// A card as the matcher of people sees it: the row it last met, who it
// is by that row, its values and documents, its row number and title.
LinhaDePessoa comoLinhaDePessoa(const Ficha& f, const QMap<QString, QString>& linha)
{
    LinhaDePessoa p;
    p.valores = linha;
    p.pessoa = pessoaDaFicha(f);
    p.numero = f.indiceGeo;
    p.titulo = f.titulo;
    return p;
}

// Merges the stored cards of one list with the cards built from the host's
// rows (linhas, in row order). A card follows its row, never a row number
// nor a name alone: the host's rows are inserted, deleted and moved, and
// two people may share a name. Who is who is the matcher's
// (casarPessoas): each card is taken by one row at most. A card no row
// took joins the card of a row of its person for certain, unless another
// card left is that row's person too without being this one's; any other
// follows the rows, detached, with its documents. A row that meets no card starts
// with the documents of an earlier row of the same person for certain,
// never of a namesake.
std::vector<Ficha> juntarLista(const std::vector<Ficha>& guardadas, const std::vector<Ficha>& linhas, Papel papel)
{
    std::vector<LinhaDePessoa> antes;
    for (const Ficha& f : guardadas)
        antes.push_back(comoLinhaDePessoa(f, f.noQuarvel));
    std::vector<LinhaDePessoa> agora;
    for (const Ficha& f : linhas)
        agora.push_back(comoLinhaDePessoa(f, f.confirmados));
    const std::vector<int> achada = casarPessoas(antes, agora).deAgora;
    std::vector<bool> tomada(guardadas.size(), false);
    std::vector<Ficha> r;
    for (size_t l = 0; l < linhas.size(); ++l) {
        Ficha f; // a row that meets no stored card meets an empty one
        if (achada[l] >= 0) {
            f = guardadas[size_t(achada[l])];
            tomada[size_t(achada[l])] = true;
        }
        juntar(f, linhas[l]);
        f.foraDaTabela = false;
        for (size_t k = 0; achada[l] < 0 && k < l && f.documentos.empty(); ++k) {
            if (evidencia(agora[k].pessoa, agora[l].pessoa) == Evidencia::Certa)
                f.documentos = r[k].documentos;
        }
        f.papel = papel;
        r.push_back(f);
    }
    const auto certa = [](const LinhaDePessoa& x, const LinhaDePessoa& y) {
        return evidencia(x.pessoa, y.pessoa) == Evidencia::Certa;
    };
    for (size_t g = 0; g < guardadas.size(); ++g) {
        if (tomada[g])
            continue;
        const auto daPessoa =
            std::find_if(agora.begin(), agora.end(), [&](const LinhaDePessoa& p) { return certa(antes[g], p); });
        // Another card left that is that row's person too, and not this
        // card's for certain: a tie, which joins neither.
        const auto rival = [&](size_t k) {
            return k != g && !tomada[k] && certa(antes[k], *daPessoa) && !certa(antes[k], antes[g]);
        };
        bool empate = false;
        for (size_t k = 0; daPessoa != agora.end() && k < guardadas.size(); ++k)
            empate = empate || rival(k);
        if (daPessoa != agora.end() && !empate) {
            juntarNaFichaDaPessoa(r[size_t(daPessoa - agora.begin())], guardadas[g]);
            continue;
        }
        Ficha solta = guardadas[g];
        // A card that has met a row is its person's, who left the table: it
        // is never sent again, unlike a card made before its person had a row.
        solta.foraDaTabela = solta.foraDaTabela || solta.indiceGeo >= 0 || !solta.noQuarvel.isEmpty();
        solta.indiceGeo = -1;
        if (!solta.foraDaTabela || temAlgoSeu(solta))
            r.push_back(solta);
    }
    return r;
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
