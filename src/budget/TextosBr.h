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

// A figure typed by the engineer, read back as typed: the Brazilian way
// first ("1.500" is 1500, "3,5" is 3.5, "1.234,50" is 1234.5), else the
// plain way with a decimal point ("12.5"); blanks around it are ignored.
// 0 with ok false when neither reads or the figure is not finite.
double figuraDigitada(const QString& texto, bool* ok = nullptr);

// Hours per km in an "H:mm" field, which runs from 0:00 to 23:59:59: the
// whole seconds it shows for them (rounded half away from zero, a negative
// as 0:00), or -1 when it cannot show them (24 h or more, not a number).
int segundosNoRelogio(double horas);
// The hours per km such a field holds: its seconds in hours, at least 0.01.
double horasDoRelogio(int segundos);

} // namespace Zelvar
