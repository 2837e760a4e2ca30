#pragma once

// How test failures print a file's identity: its fields in words.

#include <ostream>

#include "recebidos/porta/IdentidadeDeArquivo.h"

namespace Zelvar {

inline void PrintTo(const IdentidadeDeArquivo& i, std::ostream* os)
{
    if (!i.existe) {
        *os << "(arquivo ausente)";
        return;
    }
    *os << "{tamanho " << i.tamanho << ", modificado " << i.modificado << " ns, alterado " << i.alterado
        << " ns, dispositivo " << i.dispositivo << ", inode " << i.inode << '}';
}

} // namespace Zelvar
