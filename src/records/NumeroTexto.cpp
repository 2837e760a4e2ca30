#include "records/NumeroTexto.h"

#include <cmath>

namespace Zelvar {

double numeroDoTexto(const QString& texto)
{
    QString n = texto;
    const qsizetype virgula = n.lastIndexOf(QLatin1Char(','));
    const qsizetype ponto = n.lastIndexOf(QLatin1Char('.'));
    if (virgula >= 0 && ponto >= 0) {
        // The later separator is the decimal mark.
        if (ponto < virgula) {
            n.remove(QLatin1Char('.'));
            n.replace(QLatin1Char(','), QLatin1Char('.'));
        } else {
            n.remove(QLatin1Char(','));
        }
    } else if (virgula >= 0) {
        // Each comma becomes a point, so "1,2,3" turns into "1.2.3", which fails to convert and
        // ends as 0.
        n.replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (n.count(QLatin1Char('.')) > 1) {
        n.remove(QLatin1Char('.'));
    }
    bool ok = false;
    const double valor = n.toDouble(&ok); // C conventions
    return ok && std::isfinite(valor) ? valor : 0;
}

} // namespace Zelvar
