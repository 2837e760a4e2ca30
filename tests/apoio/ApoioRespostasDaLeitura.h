#pragma once

// Replies the tests of the wizard's runs script on the stand-in service: a
// reading that spent something, a deed read, a simulation's price, and the
// ways a reading fails.

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <vector>

#include "ServicoSimulado.h"

// A reply that read something and spent gasto.
inline QJsonObject lido(int gasto, const QJsonObject& resultado)
{
    return {{"ok", true},
            {"resultado", resultado},
            {"creditos", QJsonObject{{"plano", 5000}, {"restantes", 4000}, {"gasto", gasto}}}};
}

// A deed of two holders, ANA BETA and CAIO DELTA, dated 2024-03-05: its
// number with spaces around it, and two values the record cards do not keep
// (an area that is a number, an empty CNS).
inline QJsonObject matriculaDeAnaECaio()
{
    return {{"tipo", "matricula"},
            {"titulares", QJsonArray{QJsonObject{{"nome", "ANA BETA"}}, QJsonObject{{"nome", "CAIO DELTA"}}}},
            {"campos", QJsonObject{{"matricula", " 23456 "}, {"area", 12}, {"cns", QJsonValue()}}},
            {"data", "2024-03-05"}};
}

// What the service answers when it read nothing in the files: no kind, no
// field, no person, one alert.
inline QJsonObject soUmAlerta()
{
    return {{"campos", QJsonObject()},
            {"duvidosos", QJsonArray()},
            {"alertas", QJsonArray{"Não foi possível ler o documento."}}};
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
