#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <ostream>

#include "records/Documentos.h"

// Readable failures: gtest prints Qt texts and states as text, not bytes.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '[' << l.join(" | ").toStdString() << ']';
}

namespace Zelvar {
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
