#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <vector>

#include "registry_rules/Cartorio.h"

// What an office, its comarca and its state already required, as the rows of
// one table: first the categories counted in the engineer's own return notes,
// then those the collective bank of the online service answered. Plain rows
// and the request's data; no window, no network.
namespace Zelvar {

// One row, in the table's column order.
struct LinhaExigencias
{
    QString categoria; // the category's name
    int vezes = 0;
    QString onde;    // "cartório", "comarca", "estado", or the bank's level
    QString fonte;   // "suas notas" or "banco coletivo"
    QString exemplo; // without personal data
};

// The rows of the stored notes, in the order given (most frequent first):
// the first example, or an empty one when there is none. Every example of
// both kinds of rows is shown without the names in nomes (anonimizar).
std::vector<LinhaExigencias> linhasDasNotas(const std::vector<ExigenciaRecorrente>& recorrentes,
                                            const QStringList& nomes);

// The rows of the bank's reply array, in its order, one per element: a
// missing or non-number "categoria" is "Outra" and a number is held within
// the categories, "vezes" is 1 unless a whole number says otherwise, "nivel"
// and "exemplo" only when they are texts. An element that is not an object
// gives a row of those defaults.
std::vector<LinhaExigencias> linhasDoBanco(const QJsonArray& exigencias, const QStringList& nomes);

// Why the office typed cannot be asked about, in the form's order: a UF
// that is none of the 27 (campo "uf"), then a CNS that is not six digits
// (campo "cns"); empty when it can. Empty fields pass: the query then matches
// on the others.
Recusa recusaDaConsulta(const QString& uf, const QString& cns);

// The data of the "exigencias" request: "uf" trimmed and in upper case,
// "comarca" and "cns" trimmed, in that order.
QJsonObject dadosDaConsultaDeExigencias(const QString& uf, const QString& comarca, const QString& cns);

} // namespace Zelvar
