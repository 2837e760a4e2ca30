#pragma once

#include "records/Documentos.h"

#include <QJsonValue>

// Helpers of the documents unit that no window calls; declared here so that
// the unit's files share them and its tests can hold them against the
// dictionary and the rules. fontesDe, listaNomes and verdes are in
// records/Avaliacao.cpp, numeroDe in records/Textos.cpp, comoOHostDevolve in
// records/LinhasHost.cpp.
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
// Whether the first holder of a list of documents ("; " between holders) is
// a legal entity: its number has 14 digits.
bool primeiroEhPessoaJuridica(const QString& documentos);
// Whether the datum "donoOuPosseiro" says the neighbour holds by possession.
bool ehPosse(const QString& donoOuPosseiro);
// The first number of a text written the Brazilian or the plain way; NaN when none.
double numeroDe(const QString& texto);
// A card's value as the host's row, block or segment gives it back once sent:
// trimmed, a share as the number written (every decimal, at least two: "33,3"
// comes back "33,30"), a holding as the name of its code ("Co-proprietário"
// comes back "Proprietário"), a state as its two letters, a possession as
// "Posseiro". juntar takes a value the host gives back so for the card's own.
QString comoOHostDevolve(const QString& chave, const QString& valor);
// The green, non-empty, non-optional values of the card, as avaliar judges
// them under regras on hoje.
QMap<QString, QString> verdes(const Ficha& ficha, const Regras& regras, const QDate& hoje);

} // namespace Zelvar
