#pragma once

// Helpers of the tests of the check before protocol: fixtures written as
// JSON text, and lines compared as their six texts in field order.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <vector>

#include "registry_rules/Conferencia.h"
#include "registry_rules/ConferenciaInterno.h"

namespace Zelvar {

// The six texts of a line: group, state, text, detail, button, path.
inline QStringList seis(const ItemConferencia& i)
{
    return {i.grupo, i.estado, i.texto, i.detalhe, i.botao, i.caminho};
}

inline std::vector<QStringList> seisDeCada(const std::vector<ItemConferencia>& itens)
{
    std::vector<QStringList> todos;
    for (const ItemConferencia& i : itens)
        todos.push_back(seis(i));
    return todos;
}

// The lines of one group, in order.
inline std::vector<QStringList> doGrupo(const std::vector<ItemConferencia>& itens, const QString& grupo)
{
    std::vector<QStringList> doGrupo;
    for (const ItemConferencia& i : itens) {
        if (i.grupo == grupo)
            doGrupo.push_back(seis(i));
    }
    return doGrupo;
}

// The lines one group appends for that input, owners card and date.
inline std::vector<QStringList> linhasDoGrupo(void (*grupo)(LinhasConferencia&, const ContextoConferencia&),
                                              const EntradaConferencia& entrada, const Cartao& cartao = Cartao(),
                                              const QDate& hoje = QDate(2025, 6, 30))
{
    const ContextoConferencia contexto{entrada, hoje, cartao};
    LinhasConferencia linhas;
    grupo(linhas, contexto);
    return seisDeCada(linhas);
}

inline QJsonArray arrayJson(const char* texto)
{
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(texto));
    EXPECT_TRUE(doc.isArray()) << texto;
    return doc.array();
}

inline QJsonObject objetoJson(const char* texto)
{
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(texto));
    EXPECT_TRUE(doc.isObject()) << texto;
    return doc.object();
}

} // namespace Zelvar
