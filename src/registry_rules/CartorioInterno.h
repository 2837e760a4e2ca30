#pragma once

#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <cstddef>
#include <initializer_list>

// The building blocks the registry-office rules share.
namespace Zelvar {

// A list of keywords in the comparison form of normalizarTexto. Keyword
// rules test them as plain substrings, so a keyword also matches inside a
// longer word.
struct Palavras
{
    const char* const* inicio;
    const char* const* fim;
};

template <std::size_t N> constexpr Palavras palavras(const char* const (&lista)[N])
{
    return {lista, lista + N};
}

// For a list written at the call: it lives until the end of that statement.
inline Palavras palavras(std::initializer_list<const char*> lista)
{
    return {lista.begin(), lista.end()};
}

// Whether the text, already in comparison form, holds any of the keywords.
bool contemAlguma(const QString& normalizado, Palavras lista);

// formaDoVertice written into forma (emptied first), for a caller that
// compares many names without making a text of each.
void formaDoVertice(QStringView codigo, QVarLengthArray<QChar, 64>& forma);

} // namespace Zelvar
