/*
 * Gives gtest readable text for a verdict and for the judgement that carries it. The judgement's
 * printer delegates to the verdict's, so both show the same names.
 */
#pragma once

// How test failures print what the judge of a received file makes of it:
// by name, not as a number.

#include <ostream>

#include "juiz/Julgamento.h"

namespace Zelvar {

inline void PrintTo(Veredito v, std::ostream* os)
{
    // Without a default, compiler switch warnings can point out an enumerator that has no name
    // here. A value matching no case reaches the last line: 42 prints as "Veredito(42)".
    switch (v) {
    case Veredito::Documento:
        *os << "Documento";
        return;
    case Veredito::Danificado:
        *os << "Danificado";
        return;
    case Veredito::ComSenha:
        *os << "ComSenha";
        return;
    case Veredito::SemPaginas:
        *os << "SemPaginas";
        return;
    case Veredito::NaoImagem:
        *os << "NaoImagem";
        return;
    case Veredito::Pequena:
        *os << "Pequena";
        return;
    case Veredito::Lisa:
        *os << "Lisa";
        return;
    case Veredito::Travou:
        *os << "Travou";
        return;
    case Veredito::Caiu:
        *os << "Caiu";
        return;
    case Veredito::SemJuiz:
        *os << "SemJuiz";
        return;
    case Veredito::LeitorFalhou:
        *os << "LeitorFalhou";
        return;
    }
    *os << "Veredito(" << int(v) << ")";
}

inline void PrintTo(const Julgamento& j, std::ostream* os)
{
    // The count follows whatever the verdict: "Documento, 3 página(s)".
    PrintTo(j.veredito, os);
    *os << ", " << j.paginas << " página(s)";
}

} // namespace Zelvar
