/*
 * Reads numbers from text under several conventions and writes one back as text. The readers
 * convert by the C rules or through the shared Brazilian locale, and a failed or non-finite
 * conversion ends as 0. A caller that must tell a written zero from unreadable text therefore
 * needs the ok flag of numeroBrasileiroOuComPonto.
 */
#include "records/Numeros.h"

#include <cmath>

namespace Zelvar {

const QLocale& localeBr()
{
    static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return br;
}

double numeroPeloUltimoSeparador(const QString& texto)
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
        n.replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (n.count(QLatin1Char('.')) > 1) {
        n.remove(QLatin1Char('.'));
    }
    bool ok = false;
    const double valor = n.toDouble(&ok); // C conventions
    return ok && std::isfinite(valor) ? valor : 0;
}

double numeroComVirgulaOuPonto(const QString& texto)
{
    QString t = texto;
    bool ok = false;
    const double valor = t.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok && std::isfinite(valor) ? valor : 0; // "inf", "nan" and "1e999" read too
}

double numeroBrasileiroOuComPonto(const QString& texto, bool* ok)
{
    bool leu = false;
    const QString t = texto.trimmed();
    double valor = localeBr().toDouble(t, &leu);
    // "12.5" comes here because the Brazilian locale rejects a group of one digit; "1.500" was
    // already read as 1500.
    if (!leu)
        valor = QLocale::c().toDouble(t, &leu);
    leu = leu && std::isfinite(valor);
    if (ok)
        *ok = leu;
    return leu ? valor : 0;
}

double numeroBrasileiro(const QString& texto)
{
    bool ok = false;
    const double valor = localeBr().toDouble(texto, &ok);
    return ok && std::isfinite(valor) ? valor : 0; // the locale reads "inf" and "nan" too
}

QString textoDoNumeroLido(double numero)
{
    QString texto = QString::number(numero, 'f', 4);
    // Four decimals guarantee a point in a finite number, so the loop stops there at the latest:
    // "1200.0000" becomes "1200.", never "12".
    while (texto.endsWith(QLatin1Char('0')))
        texto.chop(1);
    if (texto.endsWith(QLatin1Char('.')))
        texto.chop(1);
    // -0.00001 is formatted as "-0.0000" and has shrunk to "-0" by now.
    if (texto == QLatin1String("-0"))
        return QStringLiteral("0");
    return texto.replace(QLatin1Char('.'), QLatin1Char(','));
}

double numeroBrasileiroAteOBranco(const QString& texto)
{
    bool ok = false;
    // Without the trim, a leading space would make the first section empty.
    const double valor = localeBr().toDouble(texto.trimmed().section(QLatin1Char(' '), 0, 0), &ok);
    return ok && std::isfinite(valor) ? valor : 0; // the locale reads "inf" and "nan" too
}

} // namespace Zelvar
