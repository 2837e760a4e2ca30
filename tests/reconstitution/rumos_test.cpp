/*
 * Holds the text side of the reconstitution to fixed tables and to random round trips: bearings
 * become azimuths, azimuths become text, and old units become metres. What can't be read gives NaN
 * and leaves the caller's explanation alone. The helpers quadranteDe and dmsDe work out the
 * written form of a random azimuth on their own, without the formatter under test, so an error
 * shared by reader and formatter can't cancel itself out. The tests share constants and no
 * changing state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "reconstitution/Reconstituicao.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// Marks "no value" in the tables. NaN differs even from itself, so the loops ask std::isnan before
// they compare.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
// Put into the explanation before a call; finding it afterwards proves that the function didn't
// write there.
const char* const kIntocada = "(intocada)";

struct CasoRumo
{
    const char* texto;
    // Degrees clockwise from north. With quadrant angle a, NE gives a, SE 180 - a, SW 180 + a and
    // NW 360 - a: S 45°30' E is 180 - 45.5 = 134.5.
    double azimute;                   // NaN: not a bearing
    const char* explicacao = nullptr; // checked when given
};

TEST(RumosDaMatricula, cadaFormaDeEscreverORumoDaSeuAzimute)
{
    // Limits the rows fix: a quadrant angle may reach 90 but not pass it, while minutes and
    // seconds must stay below 60. A lone cardinal is a bearing without an angle, but a quadrant
    // such as NE needs one, and a single letter with an angle other than 0 is refused.
    const CasoRumo casos[] = {
        // quadrant bearings in the four quadrants
        {"N 45°30' E", 45.5, "rumo 45°30'00\" NE"},
        {"S 45°30' W", 225.5, "rumo 45°30'00\" SW"},
        {"S 45°30' E", 134.5, "rumo 45°30'00\" SE"},
        {"N 45°30' W", 314.5, "rumo 45°30'00\" NW"},
        {"N 90° E", 90},
        {"N 0° E", 0, "rumo 0°00'00\" NE"},
        {"N 0° W", 0}, // 360 reduced
        // Portuguese letters: O is oeste, L is leste
        {"NO 20°", 340},
        {"SE 30°", 150},
        {"S 30° O", 210},
        {"30° NL", 30},
        // the angle in words, with the «e» between its parts
        {"rumo nordeste 45 graus e 30 minutos", 45.5, "rumo 45°30'00\" NE"},
        {"N 45° e 30' E", 45.5},
        {"S 10 graus 20 minutos 30 segundos W", 190 + 20 / 60.0 + 30 / 3600.0},
        // compound cardinal words first: NORDESTE is never NORTE
        {"45° NORDESTE", 45},
        {"NORDESTE", kNaN},
        {"10° sudeste", 170},
        {"10° sudoeste", 190},
        {"10° noroeste", 350},
        // hyphenated angles and bare numbers
        {"45-30-15 NE", 45 + 30 / 60.0 + 15 / 3600.0},
        {"10 - 5 SW", 190 + 5 / 60.0},
        {"N 45 E", 45},
        {"45,5° NE", 45.5},
        {"N 12.25° E", 12.25},
        // typographic marks
        {"N 45º30’15” E", 45 + 30 / 60.0 + 15 / 3600.0},
        {"S 10°20′30″ W", 190 + 20 / 60.0 + 30 / 3600.0},
        {"N 12°0'30'' E", 12 + 30 / 3600.0},
        {"N 10° 30\" E", 10 + 30 / 3600.0}, // seconds without minutes
        // azimuths
        {"Az 123°45'", 123.75, "azimute"},
        {"AZ 360°", 0},
        {"Azimute 400°", 40},
        {"AZ360", 0},
        {"azimutes 10-20-30", 10 + 20 / 60.0 + 30 / 3600.0},
        {"AZIM. 350° NE", 350}, // the letters play no part
        {"Az", kNaN},
        // lone cardinals, with the angle 0 in the explanation
        {"NORTE", 0, "rumo 0°00'00\" N"},
        {"SUL", 180, "rumo 0°00'00\" S"},
        {"Leste", 90, "rumo 0°00'00\" E"},
        {"oeste", 270, "rumo 0°00'00\" W"},
        {"N 0°", 0},
        // what is no bearing
        {"N 95° E", kNaN},
        {"N 45°70' E", kNaN},
        {"N 45°10'60\" E", kNaN},
        {"45° E", kNaN},
        {"N 45°", kNaN},
        {"NE", kNaN},
        {"45°30'", kNaN},
        {"0°", kNaN},
        {"", kNaN},
        {"divisa do córrego", kNaN},
        // "AZ" counts only as a word of its own: FAZENDA is no azimuth
        {"SE 30° divisa com a FAZENDA X", 150, "rumo 30°00'00\" SE"},
        {"30° NE, cerca azul", 30},
        // a short word right before RUMO is Portuguese, not a quadrant
        {"45° no rumo SE", 135},
        {"45° o rumo NE", 45},
        {"segue no rumo N 45° E", 45},
        {"45° e rumo SW", 225},
        // kept as they are: minutes without their mark are dropped
        {"N 45°30 E", 45},
        {"N 45 30 E", 45},
    };
    for (const CasoRumo& c : casos) {
        QString explicacao = QString::fromLatin1(kIntocada);
        const double a = azimuteDoRumo(QString::fromUtf8(c.texto), &explicacao);
        if (std::isnan(c.azimute)) {
            EXPECT_TRUE(std::isnan(a)) << c.texto << " deu " << a;
            EXPECT_EQ(explicacao, QString::fromLatin1(kIntocada)) << c.texto;
            continue;
        }
        // A tolerance is needed because fractions such as 20/60 have no exact binary form.
        EXPECT_NEAR(a, c.azimute, 1e-9) << c.texto;
        // The tolerance would let a tiny negative value pass for 0, so the range is checked by
        // itself: 0 belongs to it and 360 doesn't.
        EXPECT_GE(a, 0) << c.texto;
        EXPECT_LT(a, 360) << c.texto;
        if (c.explicacao) {
            EXPECT_EQ(explicacao, QString::fromUtf8(c.explicacao)) << c.texto;
        }
        // An accepted text must write some explanation, also in the rows that don't say which.
        EXPECT_NE(explicacao, QString::fromLatin1(kIntocada)) << c.texto;
    }
    EXPECT_NEAR(azimuteDoRumo(QStringLiteral("S 45°30' E")), 134.5, 1e-9); // no explanation asked
}

// Quadrant angle, N/S and E/W letters of an azimuth.
struct Quadrante
{
    double angulo;
    QString ns;
    QString ew;
};

// Inverse of the quadrant rule, for azimuths from 0 to 360. A limit goes to the earlier branch:
// 180 is S 0 E and 270 is S 90 W. An azimuth of 200 falls in the third, 200 - 180 = 20, S W.
Quadrante quadranteDe(double az)
{
    if (az <= 90)
        return {az, QStringLiteral("N"), QStringLiteral("E")};
    if (az <= 180)
        return {180 - az, QStringLiteral("S"), QStringLiteral("E")};
    if (az <= 270)
        return {az - 180, QStringLiteral("S"), QStringLiteral("W")};
    return {360 - az, QStringLiteral("N"), QStringLiteral("W")};
}

// Degrees, minutes and seconds (hundredths) of an angle.
struct Dms
{
    long long graus, minutos;
    double segundos;
};

// Rounds once, to whole hundredths of a second, and then splits with integers so that the carry
// reaches minutes and degrees. Rounding the seconds last could write 60.00, which the reader
// refuses.
Dms dmsDe(double angulo)
{
    const long long centesimos = std::llround(angulo * 360000);
    // A degree has 360000 hundredths and a minute 6000. For 45°30'15" the total is 16381500: 45
    // degrees, 2730 % 60 = 30 minutes, and the remaining 1500 are 15.00 seconds.
    return {centesimos / 360000, (centesimos / 6000) % 60, double(centesimos % 6000) / 100};
}

// Shortest way round the circle: 359.9999 and 0.0001 are 0.0002 apart, not 359.9998. NaN passes
// through, so EXPECT_LT fails when a text isn't read as a bearing.
double diferencaAngular(double a, double b)
{
    const double d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360 - d);
}

TEST(RumosDaMatricula, azimutesAoAcasoEscritosComoRumoEGrausMinutosSegundosVoltamIguais)
{
    // The fixed seed repeats the same draws at each run with a given standard library, so a
    // failure can be reproduced.
    std::mt19937 gerador(2024);
    std::uniform_real_distribution<double> sorteio(0, 360);
    for (int i = 0; i < 2000; ++i) {
        const double az = sorteio(gerador);
        const Quadrante q = quadranteDe(az);
        const Dms d = dmsDe(q.angulo);
        const QString segundos = QString::number(d.segundos, 'f', 2);
        // The comma is put into a copy of the seconds, as the third text still needs the point.
        const QString textos[] = {
            QStringLiteral("%1 %2°%3'%4\" %5").arg(q.ns).arg(d.graus).arg(d.minutos).arg(segundos).arg(q.ew),
            QStringLiteral("%1-%2-%3 %4%5")
                .arg(d.graus)
                .arg(d.minutos)
                .arg(QString(segundos).replace('.', ','))
                .arg(q.ns, q.ew),
            QStringLiteral("rumo %1 %2 graus %3 minutos e %4 segundos %5")
                .arg(q.ns)
                .arg(d.graus)
                .arg(d.minutos)
                .arg(segundos, q.ew),
        };
        for (const QString& t : textos)
            EXPECT_LT(diferencaAngular(azimuteDoRumo(t), az), 1.0 / 3600) << t.toStdString() << " de " << az;
        // Splits the whole azimuth, not the quadrant angle. A draw just below 360 may round to
        // 360°0'0.00", which reads back as 0; the angular difference absorbs that.
        const Dms a = dmsDe(az);
        const QString azimute =
            QStringLiteral("Az %1°%2'%3\"").arg(a.graus).arg(a.minutos).arg(QString::number(a.segundos, 'f', 2));
        EXPECT_LT(diferencaAngular(azimuteDoRumo(azimute), az), 1.0 / 3600) << azimute.toStdString();
        // what the formatter writes reads back within half a second
        const QString escrito = QStringLiteral("Az ") + formatarAzimute(az);
        EXPECT_LT(diferencaAngular(azimuteDoRumo(escrito), az), 0.5 / 3600 + 1e-9) << escrito.toStdString();
    }
}

TEST(FormatoDoAzimute, grausMinutosSegundosArredondadosAoSegundoDepoisDeReduzir)
{
    const struct
    {
        double azimute;
        const char* texto;
    } casos[] = {
        {45.5, "45°30'00\""},
        {123.75, "123°45'00\""},
        {-10, "350°00'00\""},
        {359.99999, "0°00'00\""},
        {359.9998, "359°59'59\""},
        {720.5, "0°30'00\""},
        {0, "0°00'00\""},
        {7 + 8 / 60.0 + 9.4 / 3600, "7°08'09\""},
        {7 + 8 / 60.0 + 9.6 / 3600, "7°08'10\""},
        {kNaN, "—"},
        {std::numeric_limits<double>::infinity(), "—"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(formatarAzimute(c.azimute), QString::fromUtf8(c.texto)) << c.azimute;
}

TEST(UnidadesAntigas, tabelaComOsValoresPublicadosEOPeFixo)
{
    const struct
    {
        const char* nome;
        double metros22, metros20;
        const char* descricao22;
    } linhas[] = {
        {"metros", 1, 1, ""},
        {"braças", 2.2, 2.0, "braça = 2,20 m"},
        {"varas", 1.1, 1.0, "vara = ½ braça = 1,10 m"},
        {"palmos", 0.22, 0.2, "palmo = 1/10 braça = 0,220 m"},
        {"cordas", 33, 30, "corda = 15 braças = 33,00 m"},
        {"quadras", 132, 120, "quadra = 60 braças = 132,00 m"},
        {"léguas", 6600, 6000, "légua = 3.000 braças = 6.600 m"},
        {"pés", 0.33, 0.33, "pé = 0,33 m"}, // the pé does not follow the braça
    };
    const std::vector<UnidadeLinear> de22 = unidadesLineares(2.2);
    const std::vector<UnidadeLinear> de20 = unidadesLineares(2.0);
    ASSERT_EQ(de22.size(), 8u);
    ASSERT_EQ(de20.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(de22[i].nome, QString::fromUtf8(linhas[i].nome));
        EXPECT_NEAR(de22[i].metros, linhas[i].metros22, 1e-9) << linhas[i].nome;
        EXPECT_NEAR(de20[i].metros, linhas[i].metros20, 1e-9) << linhas[i].nome;
        EXPECT_EQ(de22[i].descricao, QString::fromUtf8(linhas[i].descricao22));
    }
    EXPECT_EQ(de20[1].descricao, QStringLiteral("braça = 2,00 m"));
    EXPECT_EQ(de20[6].descricao, QStringLiteral("légua = 3.000 braças = 6.000 m"));
    EXPECT_EQ(de20[7].descricao, QStringLiteral("pé = 0,33 m"));
}

// The unit's name is matched without regard to case, outer blanks or singular and plural, and the
// explanation writes the plural even for 1. Metres show the measure alone, without a product. An
// unknown unit gives NaN instead of passing for metres.
TEST(UnidadesAntigas, medidaEmMetrosComAConta)
{
    const struct
    {
        double valor;
        const char* unidade;
        double braca;
        double metros; // NaN: unit not known
        const char* explicacao;
    } casos[] = {
        {10, "braças", 2.2, 22, "10,00 braças × 2,20 m = 22,00 m"},
        {10, "  BRAÇA ", 2.2, 22, "10,00 braças × 2,20 m = 22,00 m"},
        {5, "palmos", 2.2, 1.1, "5,00 palmos × 0,220 m = 1,10 m"},
        {1, "légua", 2.2, 6600, "1,00 léguas × 6.600,00 m = 6.600,00 m"},
        {3, "pés", 2.2, 0.99, "3,00 pés × 0,330 m = 0,99 m"},
        {3, "PÉ", 2.0, 0.99, "3,00 pés × 0,330 m = 0,99 m"},
        {2, "varas", 2.0, 2, "2,00 varas × 1,00 m = 2,00 m"},
        {1, "corda", 2.2, 33, "1,00 cordas × 33,00 m = 33,00 m"},
        {1.5, "Quadras", 2.2, 198, "1,50 quadras × 132,00 m = 198,00 m"},
        {12.5, "", 2.2, 12.5, "12,50 m"},
        {12.5, "m", 2.2, 12.5, "12,50 m"},
        {12.5, "Metros", 2.2, 12.5, "12,50 m"},
        {12.5, "mts", 2.2, 12.5, "12,50 m"},
        {1234.5, "metro", 2.2, 1234.5, "1.234,50 m"},
        {1, "km", 2.2, kNaN, nullptr},
        {1, "mt", 2.2, kNaN, nullptr},
        {1, "polegadas", 2.2, kNaN, nullptr},
    };
    for (const auto& c : casos) {
        QString explicacao = QString::fromLatin1(kIntocada);
        const double m = metrosDe(c.valor, QString::fromUtf8(c.unidade), c.braca, &explicacao);
        // Leaves before the text comparison below, since these rows have no explanation to
        // compare.
        if (std::isnan(c.metros)) {
            EXPECT_TRUE(std::isnan(m)) << c.unidade;
            EXPECT_EQ(explicacao, QString::fromLatin1(kIntocada)) << c.unidade;
            continue;
        }
        EXPECT_NEAR(m, c.metros, 1e-9) << c.unidade;
        EXPECT_EQ(explicacao, QString::fromUtf8(c.explicacao)) << c.unidade;
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
