#pragma once

#include <QString>

#include "records/Numeros.h"

// The Brazilian way of writing numbers, amounts of money and durations, for
// every text the module shows; the locale and the readers of typed numbers
// are those of records/Numeros.h.
namespace Zelvar {

QString numero(double valor, int casas);
QString moeda(double valor);         // "R$ 1.234,56"
QString horas(double horasDecimais); // "1:30"
QString porExtenso(double valor);    // "mil e duzentos reais"

// Hours per km in an "H:mm" field, which runs from 0:00 to 23:59:59: the
// whole seconds it shows for them (rounded half away from zero, a negative
// as 0:00), or -1 when it cannot show them (24 h or more, not a number).
int segundosNoRelogio(double horas);
// The hours per km such a field holds: its seconds in hours, at least 0.01.
double horasDoRelogio(int segundos);

} // namespace Zelvar
