#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include "records/Documentos.h"
#include "records/assistente/LeituraDoDocumento.h"
#include "registry_rules/Cartorio.h"

// What the module does with the "resultado" of a service reading: a
// document's fields into its record card, a return note's office data and
// requirements into the note, and the answer of a text action into the text
// shown to the engineer. Pure functions over the reading; bad values are
// skipped, never stored.
namespace Zelvar {

// Puts a document reading into the document of a card of role papel: only
// the keys the kind takes on that role (a spouse's document the five
// identity keys), each value as the reading gives it (LeituraDoDocumento's
// campos) unless it is the word null; doubtful keys added, the date taken
// when valid. The document is marked as read even when nothing was taken.
// Whether the reading is a document of that kind, and the card's, is asked
// before (service/LeituraDaFicha.h).
void aplicarLeitura(const LeituraDoDocumento& leitura, Documento& documento, Papel papel);

// The reading's warnings, trimmed, in order; empty and non-text ones dropped.
QStringList alertasDaLeitura(const QJsonObject& resultado);

// Puts a return-note reading into the note: the office data and dates it
// brings (the state as its two-letter code, and only when the reading names
// one), and, when it brings requirements, those in place of the note's, each
// classified locally and then corrected by the reading.
void aplicarDevolutiva(const QJsonObject& resultado, NotaDevolutiva& nota);
// The requirements a note's reading brought, as aplicarDevolutiva takes
// them (each with a text); none is a reading that brought nothing.
int exigenciasLidas(const QJsonObject& resultado);

// The text of a text action's result: its "texto", else one bullet line per
// element of "explicacao", "divergencias" and "confrontantes", else the
// whole result as indented JSON.
QString textoDoResultado(const QJsonObject& resultado);

} // namespace Zelvar
