#pragma once

// Replies the tests of the wizard's runs script on the stand-in service: a
// reading that spent something, a simulation's price, and the ways a
// reading fails.

#include <QJsonObject>
#include <vector>

#include "ServicoSimulado.h"

// A reply that read something and spent gasto.
inline QJsonObject lido(int gasto, const QJsonObject& resultado)
{
    return {{"ok", true},
            {"resultado", resultado},
            {"creditos", QJsonObject{{"plano", 5000}, {"restantes", 4000}, {"gasto", gasto}}}};
}

// A simulation's reply: what the reading would spend.
inline ServicoSimulado::Roteiro preco(int tokens)
{
    return ServicoSimulado::Roteiro::json(200, {{"ok", true}, {"resultado", QJsonObject{{"quarvelTokens", tokens}}}});
}

// A reading that fails, named.
struct FalhaDaLeitura
{
    const char* nome;
    ServicoSimulado::Roteiro roteiro;
};
inline std::vector<FalhaDaLeitura> falhasDaLeitura()
{
    return {
        {"402", ServicoSimulado::Roteiro::json(402, {{"ok", false}, {"erro", "sem saldo"}})},
        {"ok falso", ServicoSimulado::Roteiro::json(200, {{"ok", false}, {"erro", "recusado"}})},
        {"corpo não JSON", ServicoSimulado::Roteiro::bruto(200, "<html>", "text/html")},
        // Closed unanswered: the client does not send the reading again.
        {"conexão fechada", ServicoSimulado::Roteiro::fecharConexao()},
    };
}
