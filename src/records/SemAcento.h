#pragma once

#include <QString>

namespace Zelvar {

// The text without its accents: decomposed (Unicode canonical
// decomposition) and every UTF-16 unit of category non-spacing mark
// dropped; case, blanks and punctuation stay as they are. "Ç" becomes "C",
// "º" stays (it has no canonical decomposition).
QString semAcento(const QString& texto);

} // namespace Zelvar
