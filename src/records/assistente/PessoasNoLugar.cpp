// The wizard's kept state follows its people, not its row numbers: the
// card state names each holder's person when it is saved, and what an
// opening finds kept of a holder goes to the holder the evidence says is
// that person now (rows inserted, deleted or moved in the host's table
// between two openings). Declared in records/assistente/MaisEstado.h.

#include "records/CasamentoDePessoas.h"
#include "records/assistente/MaisEstado.h"
#include "records/assistente/ProvasDaPessoa.h"

#include <QJsonValue>
#include <QRegularExpression>

#include <algorithm>

namespace Zelvar {

namespace {

// The card state's key of each holder's whole row as the host's table
// gave it (name, CPF, RG, parents, birth date, share, address, marital
// state, spouse): two namesakes without a number are told apart by the
// rest of their rows, as the record cards tell them.
const QString kPessoas = QStringLiteral("pessoas");

QMap<QString, QString> linhaDoTitularInteira(const Titular& t)
{
    QMap<QString, QString> linha = t.restoDaLinha;
    for (auto it = t.informados.cbegin(); it != t.informados.cend(); ++it)
        if (const QString v = it.value().trimmed(); !v.isEmpty())
            linha.insert(it.key(), v);
    return linha;
}

QJsonObject pessoaDoTitularEmJson(const Titular& t)
{
    QJsonObject pessoa;
    const QMap<QString, QString> linha = linhaDoTitularInteira(t);
    for (auto it = linha.cbegin(); it != linha.cend(); ++it)
        pessoa.insert(it.key(), it.value());
    return pessoa;
}

QMap<QString, QString> textos(const QJsonValue& objeto)
{
    QMap<QString, QString> valores;
    const QJsonObject o = objeto.toObject();
    for (auto it = o.constBegin(); it != o.constEnd(); ++it)
        if (it.value().isString())
            valores.insert(it.key(), it.value().toString());
    return valores;
}

// The holder k of a stored card state as far as it tells its person: what
// its row gave (blocks saved before kept none) and what was read of it.
Titular titularGuardado(const QJsonObject& guardado, int k)
{
    Titular t;
    t.informados = textos(guardado.value(kPessoas).toArray().at(k));
    t.lidos = textos(guardado.value(QStringLiteral("lidos")).toArray().at(k));
    return t;
}

int titularesGuardados(const QJsonObject& guardado)
{
    return int(
        std::max(guardado.value(QStringLiteral("lidos")).toArray().size(), guardado.value(kPessoas).toArray().size()));
}

// Nothing tells who the holder is: nothing read of it, nothing given.
bool semPessoa(const Titular& t)
{
    return t.lidos.isEmpty() && t.informados.isEmpty();
}

// A holder with a row of its own when saved, by the name or CPF its row
// gave; of a block saved before, one within the rows there are now.
bool daLinha(const QJsonObject& guardado, const Titular& t, int k, int linhas)
{
    if (!guardado.contains(kPessoas))
        return k < linhas;
    return t.informados.contains(QStringLiteral("nome")) || t.informados.contains(QStringLiteral("cpf"));
}

// Saved with the rows there are now: the persons kept are those of the
// holders now, in order, and any after them came from no row (the deed
// brought them).
bool mesmasLinhas(const QJsonObject& guardado, const QJsonArray& agora)
{
    if (!guardado.contains(kPessoas))
        return false;
    const QJsonArray pessoas = guardado.value(kPessoas).toArray();
    if (pessoas.size() < agora.size())
        return false;
    for (int k = 0; k < pessoas.size(); ++k) {
        const QJsonObject p = pessoas.at(k).toObject();
        const bool comLinha = p.contains(QStringLiteral("nome")) || p.contains(QStringLiteral("cpf"));
        if (k < agora.size() ? p != agora.at(k).toObject() : comLinha)
            return false;
    }
    return true;
}

// A holder as the matcher of people sees it: its row, who it is by its
// row and what was read of it, its number when it has a row.
LinhaDePessoa linhaDoTitular(const Titular& t, int numero)
{
    LinhaDePessoa l;
    l.valores = linhaDoTitularInteira(t);
    l.pessoa = pessoaDoTitular(t, false);
    l.numero = numero;
    return l;
}

// Where each stored holder k goes among the card's holders now (-1: its
// person is no longer there, or nothing tells which holder it is). Saved
// with the same rows, each stays; otherwise each goes to the holder the
// matcher of people pairs it with (casarPessoas: its whole row as it was,
// the evidence, the place), two never to one holder. A holder that tells
// no person keeps its place when free; one without a row (the deed brought
// it) follows the card's holders.
QList<int> lugaresDosTitulares(const QJsonObject& guardado, const Cartao& cartao)
{
    const int n = titularesGuardados(guardado);
    const int linhas = int(cartao.titulares.size());
    std::vector<Titular> antes;
    std::vector<LinhaDePessoa> deAntes;
    for (int k = 0; k < n; ++k) {
        antes.push_back(titularGuardado(guardado, k));
        deAntes.push_back(linhaDoTitular(antes.back(), daLinha(guardado, antes.back(), k, linhas) ? k : -1));
    }
    std::vector<LinhaDePessoa> deAgora;
    QJsonArray agora;
    for (int j = 0; j < linhas; ++j) {
        deAgora.push_back(linhaDoTitular(cartao.titulares[size_t(j)], j));
        agora.append(pessoaDoTitularEmJson(cartao.titulares[size_t(j)]));
    }
    QList<int> lugar;
    for (int k = 0; k < n; ++k)
        lugar << k;
    if (mesmasLinhas(guardado, agora))
        return lugar;
    const std::vector<int> casadas = casarPessoas(deAntes, deAgora).deAgora;
    for (int k = 0; k < n; ++k)
        lugar[k] = -1;
    for (int j = 0; j < linhas; ++j)
        if (const int k = casadas[size_t(j)]; k >= 0 && !deAntes[size_t(k)].pessoa.ninguem())
            lugar[k] = j;
    // What was read of a holder that names no person (a marriage
    // certificate read before any identity, in a block of before) stays
    // only where every holder known by evidence stayed.
    bool mesmaOrdem = n == linhas;
    for (int k = 0; k < n; ++k)
        if (!deAntes[size_t(k)].pessoa.ninguem() && lugar[k] != k)
            mesmaOrdem = false;
    for (int k = 0; k < std::min(n, linhas); ++k)
        if (lugar[k] < 0 && !lugar.contains(k)
            && (semPessoa(antes[size_t(k)]) || (mesmaOrdem && deAntes[size_t(k)].pessoa.ninguem())))
            lugar[k] = k;
    int depois = linhas;
    for (int k = 0; k < n; ++k)
        if (lugar[k] < 0 && !semPessoa(antes[size_t(k)]) && !daLinha(guardado, antes[size_t(k)], k, linhas))
            lugar[k] = depois++;
    return lugar;
}

bool mesmoLugar(const QList<int>& lugar)
{
    for (int k = 0; k < lugar.size(); ++k)
        if (lugar[k] != k)
            return false;
    return true;
}

// The holder a slot key of the card names ("prop:2:id" is holder 2), and
// the key of that slot for another holder; -1 for the card's other slots.
int titularDaChave(const QString& chave, const QString& prefixo, QString* resto = nullptr)
{
    static const QRegularExpression forma(QStringLiteral("^(.*):(\\d+)(:(?:id|conj|cas))$"));
    const QRegularExpressionMatch m = forma.match(chave);
    if (!m.hasMatch() || m.captured(1) != prefixo)
        return -1;
    if (resto)
        *resto = m.captured(3);
    return m.captured(2).toInt();
}

QString chaveNoLugar(const QString& chave, const QString& prefixo, const QList<int>& lugar)
{
    QString resto;
    const int k = titularDaChave(chave, prefixo, &resto);
    if (k < 0)
        return chave;
    const int j = k < lugar.size() ? lugar[k] : -1;
    return j < 0 ? QString() : QStringLiteral("%1:%2%3").arg(prefixo).arg(j).arg(resto);
}

QJsonArray porLugar(const QJsonArray& antes, const QList<int>& lugar)
{
    const int tamanho = lugar.isEmpty() ? 0 : *std::max_element(lugar.cbegin(), lugar.cend()) + 1;
    QJsonArray agora;
    for (int j = 0; j < tamanho; ++j)
        agora.append(QJsonObject());
    for (int k = 0; k < lugar.size(); ++k)
        if (lugar[k] >= 0 && k < antes.size())
            agora[lugar[k]] = antes.at(k);
    return agora;
}

// The stored card state with each holder's read values, person and slots
// at its holder's place; those of a person gone go, and the count of
// holders expected with them.
QJsonObject guardadoNoLugar(QJsonObject guardado, const QList<int>& lugar, const QString& prefixo)
{
    QJsonArray vagas;
    for (const QJsonValue& v : guardado.value(QStringLiteral("vagas")).toArray()) {
        QJsonObject vaga = v.toObject();
        const QString chave = chaveNoLugar(vaga.value(QStringLiteral("chave")).toString(), prefixo, lugar);
        if (chave.isEmpty())
            continue;
        vaga.insert(QStringLiteral("chave"), chave);
        vagas.append(vaga);
    }
    guardado.insert(QStringLiteral("vagas"), vagas);
    guardado.insert(QStringLiteral("lidos"), porLugar(guardado.value(QStringLiteral("lidos")).toArray(), lugar));
    if (guardado.contains(kPessoas))
        guardado.insert(kPessoas, porLugar(guardado.value(kPessoas).toArray(), lugar));
    const int foram = int(lugar.count(-1));
    if (foram > 0 && guardado.contains(QStringLiteral("quantidade")))
        guardado.insert(QStringLiteral("quantidade"),
                        std::max(0, guardado.value(QStringLiteral("quantidade")).toInt() - foram));
    return guardado;
}

// The listed documents placed on a holder's slot follow the holder; one
// whose holder is gone is placed again by what it is.
QJsonArray documentosNoLugar(const QJsonArray& docs, const QList<int>& lugar, const QString& prefixo)
{
    QJsonArray agora;
    for (const QJsonValue& v : docs) {
        QJsonObject d = v.toObject();
        const QString destino = d.value(QStringLiteral("destino")).toString();
        const QString novo = chaveNoLugar(destino, prefixo, lugar);
        if (novo != destino) {
            d.insert(QStringLiteral("destino"), novo);
            if (novo.isEmpty())
                d.insert(QStringLiteral("manual"), false);
        }
        agora.append(d);
    }
    return agora;
}

// The readings kept for the record cards follow their holder; one whose
// holder is gone leaves (its document, placed again, brings it back).
QJsonArray leiturasNoLugar(const QJsonArray& leituras, const QList<int>& lugar, const QString& cartao)
{
    QJsonArray agora;
    for (const QJsonValue& v : leituras) {
        QJsonObject l = v.toObject();
        const int k = l.value(QStringLiteral("titular")).toInt(-1);
        if (l.value(QStringLiteral("cartao")).toString() == cartao && k >= 0) {
            const int j = k < lugar.size() ? lugar[k] : -1;
            if (j < 0)
                continue;
            l.insert(QStringLiteral("titular"), j);
        }
        agora.append(l);
    }
    return agora;
}

QJsonObject janelaNoLugar(QJsonObject bloco, const std::vector<Cartao>& cartoes, bool proprietarios)
{
    QJsonObject estado = bloco.value(chaveDosCartoes(proprietarios)).toObject();
    QJsonArray docs = bloco.value(chaveDosDocumentos(proprietarios)).toArray();
    QJsonArray leituras = bloco.value(chaveDasLeituras(proprietarios)).toArray();
    bool mudou = false;
    for (const Cartao& c : cartoes) {
        const QJsonObject guardado = estado.value(c.chave).toObject();
        if (guardado.isEmpty())
            continue;
        const QList<int> lugar = lugaresDosTitulares(guardado, c);
        if (mesmoLugar(lugar))
            continue;
        const QString prefixo = c.dosProprietarios ? QStringLiteral("prop") : QStringLiteral("conf:") + c.chave;
        estado.insert(c.chave, guardadoNoLugar(guardado, lugar, prefixo));
        docs = documentosNoLugar(docs, lugar, prefixo);
        leituras = leiturasNoLugar(leituras, lugar, c.chave);
        mudou = true;
    }
    if (!mudou)
        return bloco;
    bloco.insert(chaveDosCartoes(proprietarios), estado);
    if (bloco.contains(chaveDosDocumentos(proprietarios)))
        bloco.insert(chaveDosDocumentos(proprietarios), docs);
    if (bloco.contains(chaveDasLeituras(proprietarios)))
        bloco.insert(chaveDasLeituras(proprietarios), leituras);
    return bloco;
}

} // namespace

QJsonObject estadoComAsPessoas(const std::vector<Cartao>& cartoes)
{
    QJsonObject estado = estadoDosCartoes(cartoes);
    for (const Cartao& c : cartoes) {
        QJsonObject guardado = estado.value(c.chave).toObject();
        QJsonArray pessoas;
        for (const Titular& t : c.titulares)
            pessoas.append(pessoaDoTitularEmJson(t));
        guardado.insert(kPessoas, pessoas);
        estado.insert(c.chave, guardado);
    }
    return estado;
}

QJsonObject blocoComAsPessoasNoLugar(QJsonObject bloco, const std::vector<Cartao>& cartoes, const QJsonArray& donos,
                                     const QJsonArray& trechos, bool proprietarios)
{
    bloco = janelaNoLugar(std::move(bloco), cartoes, proprietarios);
    const std::vector<Cartao> outros =
        proprietarios ? cartoesDosConfrontantes(trechos) : std::vector<Cartao>{cartaoDosProprietarios(donos)};
    return janelaNoLugar(std::move(bloco), outros, !proprietarios);
}

} // namespace Zelvar
