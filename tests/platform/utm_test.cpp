#include <QPointF>
#include <cmath>
#include <gtest/gtest.h>

#include "HostSimulado.h"
#include "Utm.h"

namespace {
namespace ZELVAR_ARQUIVO {

// Reference coordinates: PROJ 9.1 (cs2cs, +proj=utm +datum=WGS84, whose
// transverse Mercator is exact to well under a millimetre), and for the
// northern point also the worked example of GeographicLib's GeoConvert
// (33.3 N 44.4 E = 38n 444140.54 3684706.36).
namespace {

struct Referencia
{
    const char* onde;
    double longitude, latitude;
    int fuso;
    double leste, norte;
};

const Referencia kReferencias[] = {
    {"Brasília, fuso 23", -47.8825, -15.7942, 23, 191171.3634, 8251713.1267},
    {"Silvânia, fuso 22", -48.6083, -16.6589, 22, 755098.6523, 8156651.5491},
    {"Goiânia, fuso 22", -49.2648, -16.6869, 22, 685028.0272, 8154276.4347},
    {"Salvador, fuso 24", -38.5014, -12.9714, 24, 554075.6656, 8565974.2256},
    {"Nordeste longe do meridiano, fuso 24", -36.0, -5.5, 24, 832448.3947, 9391231.2608},
    {"borda oeste do fuso 22", -53.9, -20.0, 22, 196544.9038, 7785890.5342},
    {"fora do próprio fuso (23 em vez de 22)", -48.1, -16.0, 23, 168187.8910, 8228588.6529},
    {"logo ao sul do equador", -51.0, -0.0001, 22, 500000.0000, 9999988.9470},
    {"hemisfério norte", 44.4, 33.3, 38, 444140.5449, 3684706.3555},
};

TEST(Utm, coordenadasDeReferenciaAoMilimetro)
{
    HostSimulado host;
    for (const Referencia& r : kReferencias) {
        const QPointF utm = host.geograficasParaUtm(QPointF(r.longitude, r.latitude), r.fuso);
        EXPECT_NEAR(utm.x(), r.leste, 0.001) << r.onde;
        EXPECT_NEAR(utm.y(), r.norte, 0.001) << r.onde;
    }
}

TEST(Utm, fusoZeroUsaOFusoDaLongitude)
{
    HostSimulado host;
    const QPointF comFuso = host.geograficasParaUtm(QPointF(-47.8825, -15.7942), 23);
    const QPointF semFuso = host.geograficasParaUtm(QPointF(-47.8825, -15.7942), 0);
    EXPECT_EQ(comFuso, semFuso);

    struct Caso
    {
        double longitude;
        int fuso;
    };
    const Caso casos[] = {{-180.0, 1}, {-54.0, 22}, {-48.0001, 22}, {-48.0, 23},
                          {-39.0, 24}, {0.0, 31},   {179.999, 60},  {180.0, 60}};
    for (const Caso& c : casos)
        EXPECT_EQ(QuarvelUtm::fusoDaLongitude(c.longitude), c.fuso) << c.longitude;
    // Out of range, or not a number: a zone all the same, never undefined.
    EXPECT_EQ(QuarvelUtm::fusoDaLongitude(1e300), 60);
    EXPECT_EQ(QuarvelUtm::fusoDaLongitude(-1e300), 1);
    EXPECT_EQ(QuarvelUtm::fusoDaLongitude(std::nan("")), 1);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
