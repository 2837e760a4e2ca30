#pragma once

#include <QString>

#include <initializer_list>

namespace Zelvar {

// Why a form cannot be taken as typed (a window's values, a note, a list's
// rows, the office): the field to put the cursor in, by the key the form
// names it with ("telefone", "cns"); the row when that field is a table (a
// note's requirement, a list's line), -1 for none; and the message naming
// the field by its label, as the window shows it. An empty motivo: the form
// is accepted.
struct Recusa
{
    QString campo;
    int linha = -1;
    QString motivo;

    bool vazia() const { return motivo.isEmpty(); }
};

inline bool operator==(const Recusa& a, const Recusa& b)
{
    return a.campo == b.campo && a.linha == b.linha && a.motivo == b.motivo;
}

inline bool operator!=(const Recusa& a, const Recusa& b)
{
    return !(a == b);
}

// The first refusal of a form's fields given in the form's order, each with
// what its own check said (an empty motivo when it passes); an empty one
// when every field passes.
inline Recusa primeiraRecusa(std::initializer_list<Recusa> campos)
{
    for (const Recusa& r : campos)
        if (!r.vazia())
            return r;
    return {};
}

} // namespace Zelvar
