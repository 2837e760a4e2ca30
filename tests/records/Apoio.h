#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <ostream>

#include "records/Documentos.h"

namespace Zelvar {
// A datum's state prints as its name.
inline void PrintTo(Cor c, std::ostream* os)
{
    *os << nomeCor(c).toStdString();
}

// A document of the given kind with the given field values.
inline Documento doc(TipoDoc tipo, std::initializer_list<std::pair<QString, QString>> campos, bool conjuge = false)
{
    Documento d;
    d.tipo = tipo;
    d.conjuge = conjuge;
    for (const auto& [k, v] : campos)
        d.campos.insert(k, v);
    return d;
}
} // namespace Zelvar
