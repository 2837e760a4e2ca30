#include "records/DocumentosInterno.h"
#include "records/Vagas.h"
#include "records/VagasInterno.h"
#include "storage/pasta/ValoresJson.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonValue>

#include <algorithm>

// What the import wizard keeps of its cards between one opening and the
// next. The holders' given values are not kept: they come again from the
// host's table and the registry.
namespace Zelvar {

namespace {

QJsonObject jsonDoEstadoDoCartao(const Cartao& c)
{
    QJsonArray vagas;
    for (const Vaga& v : c.vagas)
        vagas.append(v.paraJson());
    QJsonArray lidos;
    for (const Titular& t : c.titulares) {
        QJsonObject valores;
        for (auto it = t.lidos.cbegin(); it != t.lidos.cend(); ++it)
            valores.insert(it.key(), it.value());
        lidos.append(valores);
    }
    return QJsonObject{{"vagas", vagas},
                       {"lidos", lidos},
                       {"quantidade", c.quantidade},
                       {"matricula", c.matricula},
                       {"cns", c.cns},
                       {"analise", c.analise},
                       {"dataCertidao", c.dataCertidao},
                       {"areaMatricula", c.areaMatricula},
                       {"denominacao", c.denominacao},
                       {"municipio", c.municipio}};
}

void restaurarLidos(Cartao& c, const QJsonArray& lidos)
{
    for (int i = 0; i < lidos.size(); ++i) {
        while (int(c.titulares.size()) <= i)
            c.titulares.emplace_back();
        const QJsonObject valores = lidos.at(i).toObject();
        for (auto it = valores.begin(); it != valores.end(); ++it)
            c.titulares[size_t(i)].lidos.insert(it.key(), it.value().toString());
    }
}

// The card's facts win; a stored one fills only what the card lacks.
void preencherComGuardado(QString& doCartao, const QJsonValue& guardado)
{
    if (doCartao.isEmpty())
        doCartao = guardado.toString();
}

// The first slot of each key keeps its place; a later one of the same key
// takes it over only when it was read.
std::vector<Vaga> fundirPorChave(const std::vector<Vaga>& vagas)
{
    std::vector<Vaga> fundidas;
    QHash<QString, size_t> posicao;
    for (const Vaga& v : vagas) {
        const auto it = posicao.constFind(v.chave);
        if (it == posicao.cend()) {
            posicao.insert(v.chave, fundidas.size());
            fundidas.push_back(v);
        } else if (v.lida) {
            fundidas[*it] = v;
        }
    }
    return fundidas;
}

void restaurarCartao(Cartao& c, const QJsonObject& guardado)
{
    for (const QJsonValue& v : guardado.value("vagas").toArray())
        c.vagas.push_back(Vaga::deJson(v.toObject()));
    restaurarLidos(c, guardado.value("lidos").toArray());
    // A restore never lowers what the card expects.
    const int guardada = inteiroDe(guardado.value("quantidade"), 0);
    c.quantidade = std::min(limiteDeTitulares(c), std::max({c.quantidade, 0, guardada}));
    preencherComGuardado(c.matricula, guardado.value("matricula"));
    preencherComGuardado(c.cns, guardado.value("cns"));
    preencherComGuardado(c.dataCertidao, guardado.value("dataCertidao"));
    preencherComGuardado(c.areaMatricula, guardado.value("areaMatricula"));
    preencherComGuardado(c.denominacao, guardado.value("denominacao"));
    preencherComGuardado(c.municipio, guardado.value("municipio"));
    if (c.analise.isEmpty())
        c.analise = guardado.value("analise").toArray();
    c.vagas = fundirPorChave(c.vagas);
    montarVagas(c);
}

} // namespace

QJsonObject estadoDosCartoes(const std::vector<Cartao>& cartoes)
{
    QJsonObject estado;
    for (const Cartao& c : cartoes)
        estado.insert(c.chave, jsonDoEstadoDoCartao(c));
    return estado;
}

void restaurarEstado(std::vector<Cartao>& cartoes, const QJsonObject& estado)
{
    for (Cartao& c : cartoes) {
        const QJsonObject guardado = estado.value(c.chave).toObject();
        if (!guardado.isEmpty())
            restaurarCartao(c, guardado);
    }
}

} // namespace Zelvar
