#pragma once

// How test failures print a refused form: its field, row and message.

#include <ostream>

#include "formats/Recusa.h"

namespace Zelvar {

inline void PrintTo(const Recusa& r, std::ostream* os)
{
    *os << "{campo \"" << r.campo.toStdString() << "\", linha " << r.linha << ", motivo \"" << r.motivo.toStdString()
        << "\"}";
}

} // namespace Zelvar
