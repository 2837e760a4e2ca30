/*
 * gtest finds these PrintTo overloads by argument-dependent lookup, so they stay in the namespace
 * of the types they print. Text goes out as UTF-8 between quotes but unescaped: a quote or line
 * break inside a field appears as it is.
 */
#pragma once

// How test failures print what a return note shares with the collective
// bank: field by field, in words.

#include <ostream>

#include "registry_rules/BancoColetivo.h"
#include "registry_rules/Cartorio.h"

namespace Zelvar {

inline void PrintTo(const CartorioParaOBanco& c, std::ostream* os)
{
    *os << "{uf \"" << c.uf.toStdString() << "\", comarca \"" << c.comarca.toStdString() << "\", cns \""
        << c.cns.toStdString() << "\"}";
}

inline void PrintTo(const ExigenciaNoBanco& e, std::ostream* os)
{
    *os << "{chave \"" << e.chave.toStdString() << "\", texto \"" << e.texto.toStdString() << "\", solução \""
        << e.solucao.toStdString() << "\", encerrada " << (e.encerrada ? "sim" : "não") << ", cartório ";
    // Needs the overload above declared first; it writes its own braces, so the office prints
    // nested inside this record.
    PrintTo(e.cartorio, os);
    *os << ", decidida \"" << e.decidida.toStdString() << "\"}";
}

// The flags print as words: vai true with resolvida false gives "vai sim, resolvida não".
inline void PrintTo(const ExigenciaParaOBanco& e, std::ostream* os)
{
    *os << "{categoria \"" << nomeCategoria(e.categoria).toStdString() << "\", texto \"" << e.texto.toStdString()
        << "\", solução \"" << e.solucao.toStdString() << "\", vai " << (e.vai ? "sim" : "não") << ", resolvida "
        << (e.resolvida ? "sim" : "não") << ", chave \"" << e.chave.toStdString() << "\", índice " << e.indice
        << ", forma \"" << e.forma.toStdString() << "\"}";
}

} // namespace Zelvar
