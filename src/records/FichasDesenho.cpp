#include "records/FichasDesenho.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <functional>

#include "QuarvelDesenho.h"
#include "records/AlinhamentoDeLinhas.h"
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

// How many of the holder's name, CPF and RG the host's row (nova) holds
// other than the card's row held when they last met (noQuarvel): replaced
// or emptied. One filled in where the row held none (the wizard writing
// what it read) changes nobody.
int identificacoesMudadas(const Ficha& guardada, const Ficha& nova)
{
    int mudadas = 0;
    for (const char* chave : {"nome", "cpf", "rg"}) {
        const QString k = QString::fromLatin1(chave);
        const auto forma = [&k](const QString& valor) {
            const QString primeiro = valor.section(QLatin1Char(';'), 0, 0);
            return k == QLatin1String("nome") ? normalizarTexto(primeiro) : soDigitos(primeiro);
        };
        const QString antes = forma(guardada.noQuarvel.value(k));
        if (!antes.isEmpty() && antes != forma(nova.confirmados.value(k)))
            ++mudadas;
    }
    return mudadas;
}

// Of the columns either row holds, how many hold the same value in both.
int colunasIguais(const QMap<QString, QString>& a, const QMap<QString, QString>& b)
{
    int iguais = 0;
    for (auto it = a.cbegin(); it != a.cend(); ++it)
        iguais += b.contains(it.key()) && b.value(it.key()) == it.value() ? 1 : 0;
    return iguais;
}

// Only the name changed, as a typo corrected: every other column as the
// row held it.
bool soONomeCorrigido(const QMap<QString, QString>& antes, const QMap<QString, QString>& depois)
{
    QMap<QString, QString> restoAntes = antes;
    QMap<QString, QString> restoDepois = depois;
    const QString nome = QStringLiteral("nome");
    return nomeCorrigido(restoAntes.take(nome), restoDepois.take(nome)) && restoAntes == restoDepois;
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

// Merges the stored cards of one list with the cards built from the host's
// rows (linhas, in row order). A card follows its row, never a row number
// nor a name alone: the host's rows are inserted, deleted and moved, and
// two people may share a name. The passes, in this order:
// 1. a row keeps the card of its own row number while it holds that
//    card's person for certain (evidencia Certa: one neighbour along
//    several segments keeps a card on each);
// 2. the rest of the table the cards last saw is aligned with the rest of
//    the host's (alinharLinhas): a card whose row is there unchanged, in
//    its place or moved, takes it, namesakes of equal rows in their order;
// 3. a changed row takes the card of the same person for certain, of the
//    row that stood in its place first;
// 4. a card made before the cards kept what their row held takes its own
//    row number when the name is all either holds;
// 5. a changed row takes the card of the row that stood in its place when
//    it still holds that person (mudouNoLugar), the most alike where
//    several could;
// 6. a card by the name alone, only when no other row or card left over
//    may be another of that name;
// 7. the card of the same place when either names nobody (a segment not
//    named yet, whose card took its name from a document, or a row the
//    engineer emptied);
// 8. between a card and a row that both name nobody, the segment's own
//    title ("Trecho 1 (V2 a V3)"), by which a segment the host gave no
//    number is known.
// Each card is taken by one row at most. A card no row took joins the card
// of a row of its person for certain; any other follows the rows,
// detached, with its documents. A row that meets no card starts with the
// documents of an earlier row of the same person for certain, never of a
// namesake.
class Juncao
{
public:
    Juncao(const std::vector<Ficha>& guardadas, const std::vector<Ficha>& linhas)
        : guardadas(guardadas),
          linhas(linhas),
          achada(linhas.size(), -1),
          tomada(guardadas.size(), false),
          ondeEstava(guardadas.size(), -1),
          ondeEsta(linhas.size(), -1)
    {
        for (const Ficha& f : guardadas)
            deQuem.push_back(pessoaDaFicha(f));
        for (const Ficha& f : linhas)
            daLinha.push_back(pessoaDaFicha(f));
    }

    void casar()
    {
        passo([&](size_t g, size_t l) { return mesmoNumero(g, l) && ev(g, l) == Evidencia::Certa; });
        alinhar();
        passo([&](size_t g, size_t l) { return noMesmoLugar(g, l) && ev(g, l) == Evidencia::Certa; });
        passo([&](size_t g, size_t l) { return ev(g, l) == Evidencia::Certa; });
        passo([&](size_t g, size_t l) {
            return guardadas[g].noQuarvel.isEmpty() && mesmoNumero(g, l) && ev(g, l) == Evidencia::SoONome;
        });
        passoDoMaisParecido([&](size_t g, size_t l) { return mudouNoLugar(g, l); });
        passo([&](size_t g, size_t l) { return ev(g, l) == Evidencia::SoONome && soEstesComONome(g, l); });
        passo([&](size_t g, size_t l) { return noMesmoLugar(g, l) && (deQuem[g].ninguem() || daLinha[l].ninguem()); });
        passo([&](size_t g, size_t l) {
            return deQuem[g].ninguem() && daLinha[l].ninguem() && mesmoNome(guardadas[g].titulo, linhas[l].titulo);
        });
    }

    std::vector<Ficha> resultado(Papel papel) const;

private:
    using Casa = std::function<bool(size_t guardada, size_t linha)>;

    void tomar(size_t g, size_t l)
    {
        achada[l] = int(g);
        tomada[g] = true;
    }

    // Each row in order takes the first card left that it meets.
    void passo(const Casa& casa)
    {
        for (size_t l = 0; l < linhas.size(); ++l) {
            for (size_t g = 0; achada[l] < 0 && g < guardadas.size(); ++g) {
                if (!tomada[g] && casa(g, l))
                    tomar(g, l);
            }
        }
    }

    Evidencia ev(size_t g, size_t l) const { return evidencia(deQuem[g], daLinha[l]); }

    bool mesmoNumero(size_t g, size_t l) const
    {
        return linhas[l].indiceGeo >= 0 && guardadas[g].indiceGeo == linhas[l].indiceGeo;
    }

    // The cards left that met a row, in the order of their rows with what
    // each row held then, against the rows left: the unchanged ones pair.
    void alinhar()
    {
        std::vector<size_t> vistas;
        for (size_t g = 0; g < guardadas.size(); ++g)
            if (!tomada[g] && guardadas[g].indiceGeo >= 0 && !guardadas[g].noQuarvel.isEmpty())
                vistas.push_back(g);
        std::stable_sort(vistas.begin(), vistas.end(),
                         [&](size_t a, size_t b) { return guardadas[a].indiceGeo < guardadas[b].indiceGeo; });
        QStringList antes;
        for (size_t g : vistas)
            antes << conteudoDaLinha(guardadas[g].noQuarvel);
        std::vector<size_t> livres;
        QStringList depois;
        for (size_t l = 0; l < linhas.size(); ++l)
            if (achada[l] < 0) {
                ondeEsta[l] = int(livres.size());
                livres.push_back(l);
                depois << conteudoDaLinha(linhas[l].confirmados);
            }
        alinhamento = alinharLinhas(antes, depois);
        for (size_t k = 0; k < vistas.size(); ++k) {
            ondeEstava[vistas[k]] = int(k);
            if (const int j = alinhamento.depoisDe[k]; j >= 0)
                tomar(vistas[k], livres[size_t(j)]);
        }
    }

    // A card made before the cards kept what their row held has only its
    // row number for a place.
    bool noMesmoLugar(size_t g, size_t l) const
    {
        if (ondeEstava[g] >= 0)
            return ondeEsta[l] >= 0 && alinhamento.noMesmoLugar(ondeEstava[g], ondeEsta[l]);
        return guardadas[g].noQuarvel.isEmpty() && mesmoNumero(g, l);
    }

    // The row that stood in the card's place still holds its person: the
    // name, CPF, RG or deed in common, and of the name, CPF and RG the row
    // held at most one replaced since (corrected in the host; two at once
    // is another person put in the row); or only the name changed, as a
    // typo corrected, every other column as it was.
    bool mudouNoLugar(size_t g, size_t l) const
    {
        if (ondeEstava[g] < 0 || !noMesmoLugar(g, l))
            return false;
        const Pessoa& a = deQuem[g];
        const Pessoa& b = daLinha[l];
        const bool algoEmComum = algumEmComum(a.nomes, b.nomes) || algumEmComum(a.documentos, b.documentos)
                                 || algumEmComum(a.rgs, b.rgs) || algumEmComum(a.matriculas, b.matriculas);
        return (algoEmComum && identificacoesMudadas(guardadas[g], linhas[l]) <= 1)
               || soONomeCorrigido(guardadas[g].noQuarvel, linhas[l].confirmados);
    }

    // The name is left on this row and this card only: every other row
    // still without its card, and every other card still without its row,
    // that holds it is another person's, or may be (the same person for
    // certain is no rival: one neighbour along two segments).
    bool soEstesComONome(size_t g, size_t l) const
    {
        for (size_t k = 0; k < linhas.size(); ++k)
            if (k != l && achada[k] < 0 && algumEmComum(daLinha[k].nomes, daLinha[l].nomes)
                && evidencia(daLinha[k], daLinha[l]) != Evidencia::Certa)
                return false;
        for (size_t k = 0; k < guardadas.size(); ++k)
            if (k != g && !tomada[k] && algumEmComum(deQuem[k].nomes, deQuem[g].nomes)
                && evidencia(deQuem[k], deQuem[g]) != Evidencia::Certa)
                return false;
        return true;
    }

    // Where more than one row could be a card's, or more than one card a
    // row's, the pair whose rows hold most columns alike, when no other is
    // as alike; otherwise neither.
    void passoDoMaisParecido(const Casa& casa)
    {
        for (bool achou = true; achou;) {
            achou = false;
            std::vector<int> melhorLinha(guardadas.size(), -1);
            std::vector<int> melhorFicha(linhas.size(), -1);
            std::vector<int> notaDaFicha(guardadas.size(), -1);
            std::vector<int> notaDaLinha(linhas.size(), -1);
            const auto melhor = [](int nota, int& notaAtual, int& escolha, int candidata) {
                escolha = nota > notaAtual ? candidata : nota == notaAtual ? -1 : escolha;
                notaAtual = std::max(notaAtual, nota);
            };
            for (size_t g = 0; g < guardadas.size(); ++g) {
                for (size_t l = 0; !tomada[g] && l < linhas.size(); ++l) {
                    if (achada[l] >= 0 || !casa(g, l))
                        continue;
                    const int nota = colunasIguais(guardadas[g].noQuarvel, linhas[l].confirmados);
                    melhor(nota, notaDaFicha[g], melhorLinha[g], int(l));
                    melhor(nota, notaDaLinha[l], melhorFicha[l], int(g));
                }
            }
            for (size_t g = 0; g < guardadas.size(); ++g) {
                const int l = melhorLinha[g];
                if (l >= 0 && melhorFicha[size_t(l)] == int(g)) {
                    tomar(g, size_t(l));
                    achou = true;
                }
            }
        }
    }

    const std::vector<Ficha>& guardadas;
    const std::vector<Ficha>& linhas;
    std::vector<Pessoa> deQuem;
    std::vector<Pessoa> daLinha;
    std::vector<int> achada;     // per row: the stored card it took, or -1
    std::vector<bool> tomada;    // per stored card
    Alinhamento alinhamento;     // of what the first pass left
    std::vector<int> ondeEstava; // per stored card: its row in the alignment's earlier table, or -1
    std::vector<int> ondeEsta;   // per row: its place in the alignment's present table, or -1
};

std::vector<Ficha> Juncao::resultado(Papel papel) const
{
    std::vector<Ficha> r;
    for (size_t l = 0; l < linhas.size(); ++l) {
        Ficha f; // a row that meets no stored card meets an empty one
        if (achada[l] >= 0)
            f = guardadas[size_t(achada[l])];
        juntar(f, linhas[l]);
        f.foraDaTabela = false;
        for (size_t k = 0; achada[l] < 0 && k < l && f.documentos.empty(); ++k) {
            if (evidencia(daLinha[k], daLinha[l]) == Evidencia::Certa)
                f.documentos = r[k].documentos;
        }
        f.papel = papel;
        r.push_back(f);
    }
    for (size_t g = 0; g < guardadas.size(); ++g) {
        if (tomada[g])
            continue;
        const auto daPessoa = std::find_if(daLinha.begin(), daLinha.end(), [&](const Pessoa& p) {
            return evidencia(deQuem[g], p) == Evidencia::Certa;
        });
        if (daPessoa != daLinha.end()) {
            juntarNaFichaDaPessoa(r[size_t(daPessoa - daLinha.begin())], guardadas[g]);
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

std::vector<Ficha> juntarLista(const std::vector<Ficha>& guardadas, const std::vector<Ficha>& linhas, Papel papel)
{
    Juncao juncao(guardadas, linhas);
    juncao.casar();
    return juncao.resultado(papel);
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
