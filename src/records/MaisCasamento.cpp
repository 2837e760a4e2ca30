/*
 * Names the source of a married holder's property regime, going from the strongest source to the
 * weakest and returning at the first that holds, so the order of the tests is the order of
 * precedence.
 */
#include "records/MaisRegras.h"

namespace Zelvar {

QString origemDoRegime(const Titular& titular)
{
    // The regime typed in the host table wins over anything read.
    if (!titular.informados.value(QStringLiteral("regimeBens")).trimmed().isEmpty())
        return QStringLiteral("digitado no GEO");
    const QString origem = titular.lidos.value(QStringLiteral("regimeOrigem"));
    if (origem == QStringLiteral("certidão"))
        return QStringLiteral("da certidão");
    if (origem == QLatin1String("data")) {
        const QDate casamento = QDate::fromString(titular.lidos.value(QStringLiteral("dataCasamento")), Qt::ISODate);
        // The comparison is strict: a wedding on 26/12/1977 itself counts as after.
        const bool antes = casamento.isValid() && casamento < QDate(1977, 12, 26);
        return QStringLiteral("⚠ não consta na certidão — pela data (%1 26/12/1977)")
            .arg(antes ? QStringLiteral("antes de") : QStringLiteral("depois de"));
    }
    if (origem == QLatin1String("escolhido"))
        return QStringLiteral("escolhido aqui");
    // aplicarRegime stores an origin with each regime it writes, so a read regime without a known
    // origin is credited to the deed.
    if (!titular.lidos.value(QStringLiteral("regimeBens")).trimmed().isEmpty())
        return QStringLiteral("da matrícula");
    return QStringLiteral("⚠ falta: solte a certidão de casamento ou escolha (antes de 26/12/1977 o padrão era a "
                          "comunhão universal; depois, a parcial)");
}

} // namespace Zelvar
