/*
 * Reads a typed coordinate pair and splits and measures outlines in the plane. Text is tried as
 * two decimal numbers, then as degree groups, and both routes end in the same range check, which
 * writes the outputs only on success. Rings are held open: the edge from last point to first is
 * implied.
 */
#include "budget/Contorno.h"
#include "budget/Orcamento.h"
#include "records/Numeros.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace Zelvar {

// ---- Outline input and plane geometry ----

namespace {

// Latitude first; a pair typed the other way round is turned when only
// that reading fits the ranges.
bool aceitarPar(double a, double b, double* latitude, double* longitude)
{
    // When both readings fit, the typed order wins: -48.5 and -16.6 stay latitude -48.5. Only a
    // first number beyond 90, as in -100 and 40, is turned.
    if (std::abs(a) <= 90) {
        if (std::abs(b) > 180)
            return false;
        *latitude = a;
        *longitude = b;
        return true;
    }
    if (std::abs(b) <= 90 && std::abs(a) <= 180) {
        *latitude = b;
        *longitude = a;
        return true;
    }
    return false;
}

} // namespace

bool lerCoordenada(const QString& texto, double* latitude, double* longitude)
{
    // The comma is both decimal mark and separator: "-16,5 -48,3" gives -16.5 and -48.3, while
    // "16,48" backtracks to 16 and 48.
    static const QRegularExpression decimal(
        QStringLiteral("^\\s*([-+]?\\d+(?:[.,]\\d+)?)\\s*[;,\\s]\\s*([-+]?\\d+(?:[.,]\\d+)?)\\s*$"));
    static const QRegularExpression grupo(QStringLiteral("(\\d+(?:[.,]\\d+)?)\\s*\u00B0\\s*(?:(\\d+(?:[.,]\\d+)?)\\s*'"
                                                         "\\s*)?(?:(\\d+(?:[.,]\\d+)?)\\s*\"\\s*)?([NSEWLO])"));

    // Typographic quotes, as word processors and phones type them.
    QString t = texto.trimmed().toUpper();
    // Curly apostrophes are straightened first, so that two of them also become a seconds mark.
    t.replace(QChar(0x2019), '\'').replace(QChar(0x201D), '"').replace(QStringLiteral("''"), QStringLiteral("\""));

    const QRegularExpressionMatch par = decimal.match(t);
    if (par.hasMatch())
        return aceitarPar(numeroComVirgulaOuPonto(par.captured(1)), numeroComVirgulaOuPonto(par.captured(2)), latitude,
                          longitude);

    double lat = 0;
    double lon = 0;
    int grupos = 0;
    for (auto it = grupo.globalMatch(t); it.hasNext(); ++grupos) {
        const QRegularExpressionMatch g = it.next();
        // 16°30'36"S gives 16 + 0.5 + 0.01, then -16.51 by its letter.
        const double valor = numeroComVirgulaOuPonto(g.captured(1)) + numeroComVirgulaOuPonto(g.captured(2)) / 60
                             + numeroComVirgulaOuPonto(g.captured(3)) / 3600;
        const QChar hemisferio = g.captured(4).at(0);
        if (hemisferio == 'N' || hemisferio == 'S')
            lat = hemisferio == 'N' ? valor : -valor;
        else
            lon = (hemisferio == 'E' || hemisferio == 'L') ? valor : -valor;
    }
    // A lone group would leave the other coordinate at its initial zero.
    if (grupos != 2)
        return false;
    return aceitarPar(lat, lon, latitude, longitude);
}

std::vector<std::vector<QPointF>> dividirAnel(const std::vector<QPointF>& anel, std::vector<int> cortes)
{
    std::vector<std::vector<QPointF>> pecas;
    const int n = static_cast<int>(anel.size());
    if (n <= 2)
        return pecas;

    std::vector<int> validos;
    // A repeated cut would yield a piece of a single point.
    for (int c : cortes)
        if (c >= 0 && c < n && std::find(validos.begin(), validos.end(), c) == validos.end())
            validos.push_back(c);
    std::sort(validos.begin(), validos.end());
    if (validos.empty())
        validos.push_back(0);

    for (size_t i = 0; i < validos.size(); ++i) {
        const int inicio = validos[i];
        // The last piece wraps to the first cut, and neighbours share their cut point: five points
        // cut at 1 and 3 give 1,2,3 and 3,4,0,1.
        const int fim = i + 1 < validos.size() ? validos[i + 1] : validos.front() + n;
        std::vector<QPointF> peca;
        for (int k = inicio; k <= fim; ++k)
            peca.push_back(anel[k % n]);
        pecas.push_back(peca);
    }
    return pecas;
}

// Measures an open path, without the closing edge; fewer than two points give 0.
double comprimentoDe(const std::vector<QPointF>& pontos)
{
    double soma = 0;
    for (size_t i = 1; i < pontos.size(); ++i)
        soma += std::hypot(pontos[i].x() - pontos[i - 1].x(), pontos[i].y() - pontos[i - 1].y());
    return soma;
}

// Shoelace sum, where the absolute value makes the ring's direction irrelevant. A 2 by 3 rectangle
// sums to 12, so 6.
double areaDe(const std::vector<QPointF>& anel)
{
    double soma = 0;
    for (size_t i = 0; i < anel.size(); ++i) {
        const QPointF& a = anel[i];
        const QPointF& b = anel[(i + 1) % anel.size()];
        soma += a.x() * b.y() - b.x() * a.y();
    }
    return std::abs(soma) / 2;
}

} // namespace Zelvar
