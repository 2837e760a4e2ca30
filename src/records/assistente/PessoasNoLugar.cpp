// The wizard's kept state follows its people, not its row numbers: the
// card state names each holder's person when it is saved, and what an
// opening finds kept of a holder goes to the holder the evidence says is
// that person now (rows inserted, deleted or moved in the host's table
// between two openings). Declared in records/assistente/MaisEstado.h.

#include "records/assistente/MaisEstado.h"
#include "records/assistente/ProvasDaPessoa.h"

#include <QJsonValue>
#include <QRegularExpression>

#include <algorithm>

namespace Zelvar {

namespace {

// The card state's key of what tells each holder's person: the values the
// host's row gave, under these keys.
const QString kPessoas = QStringLiteral("pessoas");
const QStringList kChavesDaPessoa = {QStringLiteral("nome"), QStringLiteral("cpf"), QStringLiteral("rg"),
                                     QStringLiteral("filiacao"), QStringLiteral("nascimento")};

QJsonObject pessoaDoTitularEmJson(const Titular& t)
{
    QJsonObject pessoa;
    for (const QString& chave : kChavesDaPessoa)
        if (const QString v = t.informados.value(chave).trimmed(); !v.isEmpty())
            pessoa.insert(chave, v);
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

// The fresh holder the stored person is, by evidence: the one holder it is
// proved to be (a CPF in common, or the name with the RG, parents or birth
// date); else the one holder of its name when no other stored person may be
// that holder either. -1 when nothing tells, or namesakes are left.
int lugarPelasProvas(const std::vector<Pessoa>& guardadas, const std::vector<Pessoa>& novas, int k)
{
    const auto comEvidencia = [&](int a, Evidencia e) {
        std::vector<int> js;
        for (int j = 0; j < int(novas.size()); ++j)
            if (evidencia(guardadas[size_t(a)], novas[size_t(j)]) == e)
                js.push_back(j);
        return js;
    };
    if (const std::vector<int> certas = comEvidencia(k, Evidencia::Certa); !certas.empty())
        return certas.size() == 1 ? certas.front() : -1;
    const std::vector<int> peloNome = comEvidencia(k, Evidencia::SoONome);
    if (peloNome.size() != 1)
        return -1;
    for (int outra = 0; outra < int(guardadas.size()); ++outra)
        if (outra != k) {
            const Evidencia e = evidencia(guardadas[size_t(outra)], novas[size_t(peloNome.front())]);
            if (e == Evidencia::Certa || e == Evidencia::SoONome)
                return -1;
        }
    return peloNome.front();
}

// Where each stored holder k goes among the card's holders now (-1: its
// person is no longer there, or nothing tells which holder it is). Saved
// with the same rows, each stays; otherwise each goes to its person
// (lugarPelasProvas), two never to one holder. A holder that tells no person
// keeps its place when free; one without a row (the deed brought it) follows
// the card's holders.
QList<int> lugaresDosTitulares(const QJsonObject& guardado, const Cartao& cartao)
{
    const int n = titularesGuardados(guardado);
    const int linhas = int(cartao.titulares.size());
    std::vector<Titular> antes;
    std::vector<Pessoa> guardadas;
    for (int k = 0; k < n; ++k) {
        antes.push_back(titularGuardado(guardado, k));
        guardadas.push_back(pessoaDoTitular(antes.back(), false));
    }
    std::vector<Pessoa> novas;
    QJsonArray agora;
    for (const Titular& t : cartao.titulares) {
        novas.push_back(pessoaDoTitular(t, false));
        agora.append(pessoaDoTitularEmJson(t));
    }
    QList<int> lugar;
    for (int k = 0; k < n; ++k)
        lugar << k;
    if (mesmasLinhas(guardado, agora))
        return lugar;
    for (int k = 0; k < n; ++k)
        lugar[k] = semPessoa(antes[size_t(k)]) ? -1 : lugarPelasProvas(guardadas, novas, k);
    for (int k = 0; k < n; ++k)
        if (lugar[k] >= 0 && lugar.count(lugar[k]) > 1)
            std::replace(lugar.begin(), lugar.end(), int(lugar[k]), -1);
    // What was read of a holder that names no person (a marriage
    // certificate read before any identity, in a block of before) stays
    // only where every holder known by evidence stayed.
    bool mesmaOrdem = n == linhas;
    for (int k = 0; k < n; ++k)
        if (!guardadas[size_t(k)].ninguem() && lugar[k] != k)
            mesmaOrdem = false;
    for (int k = 0; k < std::min(n, linhas); ++k)
        if (lugar[k] < 0 && !lugar.contains(k)
            && (semPessoa(antes[size_t(k)]) || (mesmaOrdem && guardadas[size_t(k)].ninguem())))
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
