#pragma once

#include "records/Documentos.h"

#include <QJsonValue>

// Helpers of the documents unit that no window calls; declared here so that
// the unit's files share them and its tests can hold them against the
// dictionary and the rules. fontesDe, listaNomes and verdes are in
// records/Avaliacao.cpp, numeroDe in records/Textos.cpp.
namespace Zelvar {

// Where one field of one role is taken from.
struct Fontes
{
    QList<TipoDoc> principais;   // proper sources, in the order they are asked for
    QList<TipoDoc> alternativas; // second choice: the value may be out of date
    bool obrigatorio = true;
    bool soSeCasado = false; // the field exists only for a married person
};

Fontes fontesDe(Papel papel, const QString& chave);
// "A, B ou C" from the display names of the kinds.
QString listaNomes(const QList<TipoDoc>& tipos);
// The first number of a text written the Brazilian or the plain way; NaN when none.
double numeroDe(const QString& texto);
// The green, non-empty, non-optional values of the card, as avaliar judges
// them under regras on hoje.
QMap<QString, QString> verdes(const Ficha& ficha, const Regras& regras, const QDate& hoje);

} // namespace Zelvar
