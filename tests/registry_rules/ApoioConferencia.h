#pragma once

// Helpers of the tests of the check before protocol: fixtures written as
// JSON text, and lines printed by their fields when they differ.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "registry_rules/Conferencia.h"
#include "registry_rules/ConferenciaInterno.h"

namespace Zelvar {

// Lines compared field by field.
inline bool operator==(const ItemConferencia& a, const ItemConferencia& b)
{
    return a.grupo == b.grupo && a.estado == b.estado && a.texto == b.texto && a.detalhe == b.detalhe
           && a.botao == b.botao && a.caminho == b.caminho;
}

// A line as a failure prints it: its state and its five texts.
inline void PrintTo(EstadoDaConferencia estado, std::ostream* os)
{
    switch (estado) {
    case EstadoDaConferencia::Ok:
        *os << "Ok";
        return;
    case EstadoDaConferencia::Falta:
        *os << "Falta";
        return;
    case EstadoDaConferencia::Alerta:
        *os << "Alerta";
        return;
    case EstadoDaConferencia::Info:
        *os << "Info";
        return;
    }
    *os << "EstadoDaConferencia(" << int(estado) << ")";
}

inline void PrintTo(const ItemConferencia& i, std::ostream* os)
{
    *os << '{' << i.grupo.toStdString() << ", ";
    PrintTo(i.estado, os);
    for (const QString& t : {i.texto, i.detalhe, i.botao, i.caminho})
        *os << ", \"" << t.toStdString() << '"';
    *os << '}';
}

// The lines of one group, in order.
inline std::vector<ItemConferencia> doGrupo(const std::vector<ItemConferencia>& itens, const QString& grupo)
{
    std::vector<ItemConferencia> doGrupo;
    for (const ItemConferencia& i : itens) {
        if (i.grupo == grupo)
            doGrupo.push_back(i);
    }
    return doGrupo;
}

// The lines one group appends for that input, owners card and date.
inline std::vector<ItemConferencia> linhasDoGrupo(void (*grupo)(LinhasConferencia&, const ContextoConferencia&),
                                                  const EntradaConferencia& entrada, const Cartao& cartao = Cartao(),
                                                  const QDate& hoje = QDate(2025, 6, 30))
{
    const ContextoConferencia contexto{entrada, hoje, cartao};
    LinhasConferencia linhas;
    grupo(linhas, contexto);
    return linhas;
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
