#pragma once

// Rules of the wizard's marriage panel and deed analysis
// (wizard/ZelvarMaisCasamento.cpp). Code in records/assistente/MaisCasamento.cpp.

#include <QDate>
#include <QString>

#include "records/assistente/MaisRegras.h"

namespace Zelvar {

// Where the regime shown for a married holder comes from: typed in the host
// table, the certificate, the wedding date, chosen in the wizard, the deed;
// or a warning that it is missing.
QString origemDoRegime(const Titular& titular);
// The origin as the row shows it: in the warning colour when it warns, else
// in the note colour.
QString linhaDaOrigem(const Titular& titular, const CoresDoAssistente& cores);
// The regime the row selects: the given one, else the read one, as one of
// regimesDeBens; empty when neither fits one.
QString regimeMostrado(const Titular& titular);
// "sim" only for a stored pact of exactly "sim"; "não" for anything else.
QString pactoMostrado(const Titular& titular);
// "<b>CASAMENTO</b> &nbsp;holder + spouse · wedding date".
QString cabecalhoDoCasamento(const Titular& titular);
// A regime chosen in the row: given and read alike, its origin "escolhido".
void escolherRegime(Titular& titular, const QString& regime);

// ---- deed analysis: records/assistente/MaisCasamento.cpp ----

// The analysis panel's text: the findings on the reference date of each card
// whose deed slot read this property's own deed, under its heading, marked
// by level, an empty line after each card; when there are none, that no deed
// was analysed and the long note of what will appear.
QString textoDaAnalise(const std::vector<Cartao>& cartoes, bool proprietarios, const QDate& referencia,
                       const CoresDoAssistente& cores);

} // namespace Zelvar
