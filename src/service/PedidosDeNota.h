#pragma once

#include <QJsonObject>

#include "registry_rules/Cartorio.h"

// The data ("dados") of the two requests made for a return note: its
// reading by the service and its anonymous contribution to the collective
// bank of requirements.
namespace Zelvar {

// "devolutiva": the note's text as typed (untrimmed; empty when a file goes
// instead), its "uf" and its "comarca".
QJsonObject dadosDaLeituraDaNota(const NotaDevolutiva& nota);

// "contribuir": the office ("uf", "comarca", "cns") and "exigencias", one
// object per requirement in the note's order with its "categoria" (the
// number), "texto" anonymised and "solucao" anonymised when the requirement
// is resolved, else "", both also without the names in nomes (the people of
// the property). Nothing else of the note travels: no property, no
// registration or prenotation number, no file.
QJsonObject dadosDaContribuicao(const NotaDevolutiva& nota, const QStringList& nomes);

} // namespace Zelvar
