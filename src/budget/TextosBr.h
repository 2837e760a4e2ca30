#pragma once

#include <QLocale>
#include <QString>

// The Brazilian way of writing numbers, amounts of money and durations, for
// every text the module shows.
namespace Zelvar {

// Every number, amount and duration the module shows goes through this one
// locale: comma as decimal mark, dot between groups of thousands.
const QLocale& localeBr();

QString numero(double valor, int casas);
QString moeda(double valor);         // "R$ 1.234,56"
QString horas(double horasDecimais); // "1:30"
QString porExtenso(double valor);    // "mil e duzentos reais"

} // namespace Zelvar
