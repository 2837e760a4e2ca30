#include "records/Comarca.h"

namespace Zelvar {

QString comarcaDoBloco(const QString& municipioComarca)
{
    // section() with a missing separator gives the whole text.
    return municipioComarca.section(QLatin1Char('/'), 0, 0).section(QLatin1Char('-'), 0, 0).trimmed();
}

} // namespace Zelvar
