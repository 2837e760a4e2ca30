#include "storage/pasta/ValoresJson.h"

#include <QChar>
#include <QLatin1Char>

#include <cmath>
#include <limits>

namespace Zelvar {

// A key looked at only when present; a wrong type keeps the value held.
void numeroSeHouver(const QJsonObject& o, const char* chave, double* alvo)
{
    if (o.contains(QLatin1String(chave)))
        *alvo = o.value(QLatin1String(chave)).toDouble(*alvo);
}

void textoSeHouver(const QJsonObject& o, const char* chave, QString* alvo)
{
    if (o.contains(QLatin1String(chave)))
        *alvo = o.value(QLatin1String(chave)).toString();
}

void flagSeHouver(const QJsonObject& o, const char* chave, bool* alvo)
{
    if (o.contains(QLatin1String(chave)))
        *alvo = o.value(QLatin1String(chave)).toBool(false);
}

QString textoDe(const QJsonObject& o, const QString& chave, const QString& padrao)
{
    const QJsonValue v = o.value(chave);
    return v.isString() ? v.toString() : padrao;
}

// Not QJsonValue::toInt: Qt 6.4 gives INT_MIN for NaN, which a record built
// in memory can hold.

int inteiroDe(const QJsonValue& valor, int padrao)
{
    if (!valor.isDouble())
        return padrao;
    const double d = valor.toDouble();
    if (!std::isfinite(d) || std::floor(d) != d || d < std::numeric_limits<int>::min()
        || d > std::numeric_limits<int>::max())
        return padrao;
    return static_cast<int>(d);
}

// By hand rather than through a format string: Qt's format parser costs
// microseconds a date, and the document bank reads two per entry of
// thousands each time it loads.
QDate dataIsoDe(const QJsonValue& valor)
{
    return dataIsoDe(valor.toString());
}

namespace {

// Texto: QString or QLatin1String.
template <class Texto> QDate dataIsoDeTexto(const Texto& texto)
{
    if (texto.size() != 10 || texto[4] != QLatin1Char('-') || texto[7] != QLatin1Char('-'))
        return {};
    int partes[3] = {0, 0, 0};
    const int inicio[3] = {0, 5, 8};
    const int fim[3] = {4, 7, 10};
    for (int p = 0; p < 3; ++p) {
        for (int i = inicio[p]; i < fim[p]; ++i) {
            const char16_t c = QChar(texto[i]).unicode();
            if (c < u'0' || c > u'9')
                return {};
            partes[p] = partes[p] * 10 + (c - u'0');
        }
    }
    return QDate(partes[0], partes[1], partes[2]);
}

} // namespace

QDate dataIsoDe(const QString& texto)
{
    return dataIsoDeTexto(texto);
}

QDate dataIsoDe(QLatin1String texto)
{
    return dataIsoDeTexto(texto);
}

} // namespace Zelvar
