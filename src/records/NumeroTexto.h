#pragma once

#include <QString>

namespace Zelvar {

// A number written in a free text the Brazilian or the plain way, the last
// separator deciding which one is the decimal mark: with both "." and ","
// the later of the two is the decimal mark and the other one groups
// thousands ("1.234,56" and "1,234.56" are 1234.56); several "." without a
// "," group thousands ("12.345.678"); a single "." stays the decimal point
// ("1.500" is 1.5); commas alone are decimal commas, so that several of them
// do not read. Then the C conversion (blanks around the number are ignored);
// 0 when the text does not read or does not give a finite number.
double numeroDoTexto(const QString& texto);

} // namespace Zelvar
