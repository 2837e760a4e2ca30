#pragma once

#include <QString>

#include "records/Documentos.h"
#include "service/IaProtocolo.h"

// What the document dialog of a record card says after a reading came back.
namespace Zelvar {

// "Lido: N dado(s)[ — ⚠ alerts].[ Gastou G QuarvelTokens.] <credits>": N the
// values the document holds after the reading, the reading's alerts joined
// with "; " and escaped for rich text, the amount spent when the reply says
// it (zero included) and the credits line as given.
QString linhaDaLeitura(const Documento& lido, const Resposta& resposta, const QString& creditos);

} // namespace Zelvar
