#include "records/FichasDesenho.h"

#include <QJsonArray>
#include <QJsonObject>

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

// A card built from one host row, with the name by which a stored card that
// has no row yet may claim it (already in the comparison form; empty: none).
struct CartaoDaLinha
{
    Ficha ficha;
    QString nome;
};

// Merges the stored cards of one list with the cards of the host's rows. A
// stored card meets a row by the row's index first and, when it has no row
// of its own, by name (nomeDoTitulo gives a stored card's name in the
// comparison form); each stored card is taken by one row at most, so a card
// is never repeated, and every card no row took follows the rows, detached,
// with its documents: a card is never lost either. A row that meets no
// stored card while an earlier row of the same name did shares that card's
// documents.
std::vector<Ficha> juntarLista(const std::vector<Ficha>& guardadas, const std::vector<CartaoDaLinha>& linhas,
                               Papel papel, QString (*nomeDoTitulo)(const QString&))
{
    std::vector<bool> tomada(guardadas.size(), false);
    auto procurar = [&](const CartaoDaLinha& linha) -> int {
        const int indice = linha.ficha.indiceGeo;
        for (size_t i = 0; indice >= 0 && i < guardadas.size(); ++i) {
            if (!tomada[i] && guardadas[i].indiceGeo == indice)
                return int(i);
        }
        for (size_t i = 0; !linha.nome.isEmpty() && i < guardadas.size(); ++i) {
            if (!tomada[i] && guardadas[i].indiceGeo < 0 && nomeDoTitulo(guardadas[i].titulo) == linha.nome)
                return int(i);
        }
        return -1;
    };

    std::vector<Ficha> resultado;
    for (size_t i = 0; i < linhas.size(); ++i) {
        const CartaoDaLinha& linha = linhas[i];
        const int achada = procurar(linha);
        Ficha f; // a row that meets no stored card meets an empty one
        if (achada >= 0) {
            tomada[size_t(achada)] = true;
            f = guardadas[size_t(achada)];
        }
        juntar(f, linha.ficha);
        // One holder on several rows (a neighbour along several segments):
        // the card a later row makes afresh shows the documents read for
        // that holder on an earlier row.
        for (size_t k = 0; achada < 0 && !linha.nome.isEmpty() && k < i && f.documentos.empty(); ++k) {
            if (linhas[k].nome == linha.nome)
                f.documentos = resultado[k].documentos;
        }
        f.papel = papel;
        resultado.push_back(f);
    }
    for (size_t i = 0; i < guardadas.size(); ++i) {
        if (tomada[i])
            continue;
        Ficha solta = guardadas[i];
        solta.indiceGeo = -1;
        resultado.push_back(solta);
    }
    return resultado;
}

// A neighbour card is titled with every holder of its segment, and a segment
// row is known by its first holder; a card of a segment without a name keeps
// the title made for it ("Trecho 1 (V2 a V3)"), by which it is found again.
QString primeiroNome(const QString& texto)
{
    return normalizarTexto(texto.section(QLatin1Char(';'), 0, 0));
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

    std::vector<CartaoDaLinha> donos;
    const QJsonArray linhas = desenho->lerProprietarios();
    for (int i = 0; i < linhas.size(); ++i) {
        const Ficha f = fichaDoDetentor(linhas.at(i).toObject(), i);
        donos.push_back({f, f.titulo.isEmpty() ? QString() : normalizarTexto(f.titulo)});
    }
    r.proprietarios = juntarLista(r.proprietarios, donos, Papel::Detentor, normalizarTexto);

    std::vector<CartaoDaLinha> vizinhos;
    for (const QJsonValue& v : desenho->lerConfrontantes()) {
        const QJsonObject trecho = v.toObject();
        const Ficha f = fichaDoConfrontante(trecho);
        QString nome = primeiroNome(trecho.value("nome").toString());
        if (nome.isEmpty())
            nome = primeiroNome(f.titulo);
        vizinhos.push_back({f, nome});
    }
    r.confrontantes = juntarLista(r.confrontantes, vizinhos, Papel::Confrontante, primeiroNome);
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

namespace {

// A neighbour card of a segment without a name is titled after the segment
// ("Trecho 1 (V2 a V3)"), which a name, from a document or the engineer,
// replaces.
bool semNomeProprio(const QString& titulo)
{
    return titulo.isEmpty() || titulo.startsWith(QLatin1String("Trecho "));
}

} // namespace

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
    guardada.noQuarvel = nova.confirmados;
    if (!nova.titulo.isEmpty() && (nomeDoHost || semNomeProprio(guardada.titulo)))
        guardada.titulo = nova.titulo;
    guardada.indiceGeo = nova.indiceGeo;
    guardada.publico = nova.publico;
}

} // namespace Zelvar
