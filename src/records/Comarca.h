#pragma once

#include <QString>

namespace Zelvar {

// The comarca named by the identification block's "municipioComarca"
// ("Itu/SP", "Itu - SP", "Goiânia / GO"): the text before the first "/",
// then before the first "-", trimmed. Every reader that matches the block
// against the return notes of a comarca goes through here, so the notes of
// "Itu" are found whichever way the block writes it.
QString comarcaDoBloco(const QString& municipioComarca);

} // namespace Zelvar
