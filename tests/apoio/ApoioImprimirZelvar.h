#pragma once

// How test failures print the module's own enumerations: by their names,
// as the windows show them, not as numbers.

#include <ostream>

#include "reconstitution/Reconstituicao.h"
#include "records/Documentos.h"
#include "records/Triagem.h"

namespace Zelvar {

// A datum's state.
inline void PrintTo(Cor c, std::ostream* os)
{
    *os << nomeCor(c).toStdString();
}

// How a course of the deed compares with the survey.
inline void PrintTo(Situacao s, std::ostream* os)
{
    *os << nomeSituacao(s).toStdString();
}

// A listed document's destination, as the drawing writes it.
inline void PrintTo(const Destino& d, std::ostream* os)
{
    *os << (d.vazio() ? std::string("(nenhum)") : d.texto().toStdString());
}

inline void PrintTo(Marca m, std::ostream* os)
{
    PrintTo(Destino(m), os);
}

} // namespace Zelvar
