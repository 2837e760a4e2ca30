/*
 * Turns one wizard reading into a JSON object and back. Both directions spell the same keys, so a
 * key renamed in one must be renamed in the other, and readings already stored would lose that
 * value.
 */
#include "records/DocLido.h"
#include "storage/pasta/ValoresJson.h"

#include <QJsonArray>
#include <QJsonValue>

#include <algorithm>

namespace Zelvar {

QJsonObject DocLido::paraJson() const
{
    QJsonObject valores;
    for (auto it = campos.cbegin(); it != campos.cend(); ++it)
        valores.insert(it.key(), it.value());
    QJsonObject o{{"cartao", cartao},   {"titular", titular},
                  {"conjuge", conjuge}, {"tipoVaga", int(tipoVaga)},
                  {"tipo", tipo},       {"arquivos", QJsonArray::fromStringList(arquivos)},
                  {"campos", valores},  {"data", data.isValid() ? data.toString(Qt::ISODate) : QString()}};
    // Left out while empty; deJson then gets an empty string from the absent key, so both cases
    // read back alike.
    if (!noBanco.isEmpty())
        o.insert("noBanco", noBanco);
    return o;
}

DocLido DocLido::deJson(const QJsonObject& o)
{
    DocLido d;
    d.cartao = o.value("cartao").toString();
    d.titular = inteiroDe(o.value("titular"), -1);
    d.conjuge = o.value("conjuge").toBool(false);
    // Clamping comes before the cast so that a stored 9 becomes 3 and a stored -1 becomes 0, never
    // a TipoVaga outside its kinds.
    d.tipoVaga = TipoVaga(std::clamp(inteiroDe(o.value("tipoVaga"), 0), 0, 3));
    d.tipo = o.value("tipo").toString();
    // Entries that are not strings are dropped; toString alone would turn them into empty file
    // names.
    for (const QJsonValue& v : o.value("arquivos").toArray())
        if (v.isString())
            d.arquivos.append(v.toString());
    const QJsonObject campos = o.value("campos").toObject();
    for (auto it = campos.constBegin(); it != campos.constEnd(); ++it)
        if (it.value().isString())
            d.campos.insert(it.key(), it.value().toString());
    d.data = QDate::fromString(o.value("data").toString(), Qt::ISODate);
    d.noBanco = o.value("noBanco").toString();
    return d;
}

} // namespace Zelvar
