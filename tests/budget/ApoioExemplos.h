#pragma once

#include "budget/Orcamento.h"

// The job the price tests keep coming back to: the default region and the
// first built-in service, 2 km of fence with 8 monuments along a
// non-certified neighbour and 1 km of stream along a public one.
inline Zelvar::Orcamento orcamentoDeExemplo(double distanciaKm = 30)
{
    using namespace Zelvar;
    Orcamento o;
    o.aplicarPerfil(PerfilRegiao());
    o.aplicarTipo(tiposPadrao().front());
    Trecho cerca;
    cerca.tipo = TipoTrecho::Cerca;
    cerca.comprimento = 2000;
    cerca.marcos = 8;
    cerca.vizinho = TipoVizinho::NaoCertificado;
    Trecho corrego;
    corrego.tipo = TipoTrecho::Corrego;
    corrego.comprimento = 1000;
    corrego.vizinho = TipoVizinho::Publico;
    o.trechos = {cerca, corrego};
    o.distanciaKm = distanciaKm;
    return o;
}

inline const Zelvar::LinhaCusto* linhaDe(const Zelvar::Resultado& r, const QString& id)
{
    for (const Zelvar::LinhaCusto& l : r.linhas)
        if (l.id == id)
            return &l;
    return nullptr;
}
