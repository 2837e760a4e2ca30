#include "Utm.h"

#include <array>
#include <cmath>
#include <complex>

namespace QuarvelUtm {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kA = 6378137.0;           // WGS84 semi-major axis, m
constexpr double kF = 1.0 / 298.257223563; // WGS84 flattening
constexpr double kK0 = 0.9996;
constexpr double kFalsoLeste = 500000.0;
constexpr double kFalsoNorteSul = 10000000.0;

// Krüger's series in the third flattening n, carried to n^6 (Karney 2011,
// "Transverse Mercator with an accuracy of a few nanometers"): the error is
// far below a millimetre anywhere within a UTM zone and well beyond it.
struct Serie
{
    double n = 0.0;
    double raioRetificador = 0.0; // A, the rectifying radius
    std::array<double, 6> alfa{};
};

Serie serie()
{
    Serie s;
    const double n = kF / (2.0 - kF);
    const double n2 = n * n, n3 = n2 * n, n4 = n3 * n, n5 = n4 * n, n6 = n5 * n;
    s.n = n;
    s.raioRetificador = kA / (1.0 + n) * (1.0 + n2 / 4.0 + n4 / 64.0 + n6 / 256.0);
    s.alfa = {n / 2.0 - 2.0 / 3.0 * n2 + 5.0 / 16.0 * n3 + 41.0 / 180.0 * n4 - 127.0 / 288.0 * n5
                  + 7891.0 / 37800.0 * n6,
              13.0 / 48.0 * n2 - 3.0 / 5.0 * n3 + 557.0 / 1440.0 * n4 + 281.0 / 630.0 * n5 - 1983433.0 / 1935360.0 * n6,
              61.0 / 240.0 * n3 - 103.0 / 140.0 * n4 + 15061.0 / 26880.0 * n5 + 167603.0 / 181440.0 * n6,
              49561.0 / 161280.0 * n4 - 179.0 / 168.0 * n5 + 6601661.0 / 7257600.0 * n6,
              34729.0 / 80640.0 * n5 - 3418889.0 / 1995840.0 * n6,
              212378941.0 / 319334400.0 * n6};
    return s;
}

} // namespace

int fusoDaLongitude(double longitude)
{
    // Compared as a double first: a longitude out of range (or not a
    // number) must not reach the conversion to int.
    const double fuso = std::floor((longitude + 180.0) / 6.0) + 1.0;
    if (!(fuso >= 1.0))
        return 1;
    return fuso > 60.0 ? 60 : static_cast<int>(fuso);
}

QPointF geograficasParaUtm(const QPointF& lonLat, int fuso)
{
    static const Serie s = serie();
    if (fuso <= 0)
        fuso = fusoDaLongitude(lonLat.x());
    const double meridiano = fuso * 6.0 - 183.0;
    const double lat = lonLat.y() * kPi / 180.0;
    const double dLon = (lonLat.x() - meridiano) * kPi / 180.0;

    // Conformal latitude, through its tangent t.
    const double e = 2.0 * std::sqrt(s.n) / (1.0 + s.n); // first eccentricity
    const double senLat = std::sin(lat);
    const double t = std::sinh(std::atanh(senLat) - e * std::atanh(e * senLat));
    // Spherical transverse Mercator of the conformal sphere...
    const double xiLinha = std::atan2(t, std::cos(dLon));
    const double etaLinha = std::atanh(std::sin(dLon) / std::sqrt(1.0 + t * t));
    // ...corrected to the ellipsoid: zeta = zeta' + sum of alfa_j sin(2j zeta')
    // over complex zeta = xi + i eta, summed by Clenshaw's recurrence, so
    // that the sines and hyperbolic functions are taken once, not per term
    // (a client's outline brings millions of points).
    const std::complex<double> dobro(2.0 * xiLinha, 2.0 * etaLinha);
    const std::complex<double> fator = 2.0 * std::cos(dobro);
    std::complex<double> b1 = 0.0;
    std::complex<double> b2 = 0.0;
    for (int j = 6; j >= 1; --j) {
        const std::complex<double> b0 = fator * b1 - b2 + s.alfa[j - 1];
        b2 = b1;
        b1 = b0;
    }
    const std::complex<double> correcao = b1 * std::sin(dobro);
    const double xi = xiLinha + correcao.real();
    const double eta = etaLinha + correcao.imag();
    const double leste = kFalsoLeste + kK0 * s.raioRetificador * eta;
    double norte = kK0 * s.raioRetificador * xi;
    if (lonLat.y() < 0.0)
        norte += kFalsoNorteSul;
    return QPointF(leste, norte);
}

} // namespace QuarvelUtm
