#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cmath>

#include "ApoioEstudoDeAmostra.h"
#include "reconstitution/ReconstituicaoEstudo.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

const QColor kLev(29, 158, 117);
const QColor kRec(216, 90, 48);
const QColor kErro(226, 75, 74);

// The four courses of the 100 m square from (0, 0), fitted onto it.
ResultadoReconstituicao quadradoReconstituido(double lado = 100)
{
    ParametrosReconstituicao p;
    p.encaixe = 0;
    std::vector<Lance> lances;
    for (const char* rumo : {"N", "E", "S", "W"})
        lances.push_back(lance(QString::fromLatin1(rumo), lado, QStringLiteral("metros"), QString()));
    return reconstituir(lances, p, quadrado(100), QPointF(0, 0));
}

bool perto(const QColor& a, const QColor& b, int tolerancia = 40)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <= tolerancia;
}

// Whether some pixel of the box around (x, y) has the colour.
bool temCorPerto(const QImage& img, int x, int y, const QColor& cor, int raio = 3)
{
    for (int dy = -raio; dy <= raio; ++dy)
        for (int dx = -raio; dx <= raio; ++dx)
            if (img.valid(x + dx, y + dy) && perto(img.pixelColor(x + dx, y + dy), cor))
                return true;
    return false;
}

int pixelsDaCor(const QImage& img, const QColor& cor, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += perto(img.pixelColor(x, y), cor, 10);
    return n;
}

// Whether the colour is white, or one of the colours mixed with white (as
// antialiased edges are), channel by channel within the tolerance.
bool brancoOuMistura(const QColor& c, const std::vector<QColor>& cores, int tolerancia = 30)
{
    if (perto(c, Qt::white, tolerancia))
        return true;
    for (const QColor& cor : cores) {
        // The share of cor in the mix, from its channel farthest from white.
        const int canal = std::min({cor.red(), cor.green(), cor.blue()});
        const int visto = canal == cor.red() ? c.red() : canal == cor.green() ? c.green() : c.blue();
        const double t = double(255 - visto) / double(255 - canal);
        const auto mistura = [t](int canalDaCor) { return int(std::lround(255 - t * (255 - canalDaCor))); };
        if (t >= 0 && t <= 1.05
            && perto(c, QColor(mistura(cor.red()), mistura(cor.green()), mistura(cor.blue())), tolerancia))
            return true;
    }
    return false;
}

// The box of the pixels that are not white inside the area.
QRect naoBrancos(const QImage& img, const QRect& area)
{
    QRect caixa;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (img.pixelColor(x, y) != QColor(Qt::white))
                caixa |= QRect(x, y, 1, 1);
    return caixa;
}

} // namespace

TEST(Figura, menosDeDoisPontosDaUmaImagemBranca)
{
    ResultadoReconstituicao umPonto;
    umPonto.poligono = {QPointF(5, 5)};
    for (const auto& [anel, r] : std::vector<std::pair<std::vector<QPointF>, ResultadoReconstituicao>>{
             {{}, ResultadoReconstituicao()}, {{}, umPonto}, {{QPointF(1, 1)}, ResultadoReconstituicao()}}) {
        const QImage img = figuraReconstituicao(anel, r, 320, 200);
        ASSERT_EQ(img.size(), QSize(320, 200));
        EXPECT_EQ(img.format(), QImage::Format_ARGB32);
        QImage branca(320, 200, QImage::Format_ARGB32);
        branca.fill(Qt::white);
        EXPECT_EQ(img, branca);
    }
}

// The square of 100 m on 1600 x 1100: scale 9.02, (0, 0) at (349, 1001) and
// (100, 100) at (1251, 99); a scale bar of 20 m, 180.4 pixels.
TEST(Figura, quadradoDeCemMetrosNoLugarCerto)
{
    const ResultadoReconstituicao r = quadradoReconstituido();
    ASSERT_TRUE(r.ok);
    const QImage img = figuraReconstituicao(quadrado(100), r, 1600, 1100);
    ASSERT_EQ(img.size(), QSize(1600, 1100));
    // The start vertex's disc in the error colour, on top of the last
    // vertex's, which closes onto it; the other corners in the traverse's.
    EXPECT_TRUE(perto(img.pixelColor(349, 1001), kErro)) << img.pixelColor(349, 1001).name().toStdString();
    EXPECT_TRUE(perto(img.pixelColor(1251, 99), kRec)) << img.pixelColor(1251, 99).name().toStdString();
    EXPECT_TRUE(perto(img.pixelColor(1251, 1001), kRec));
    // The inside of the ring, tinted with the survey's colour at alpha 28.
    const QColor dentro = img.pixelColor(800, 550);
    EXPECT_LT(dentro.red(), 255);
    EXPECT_GT(dentro.green(), dentro.red());
    // The surveyed edges under the dashed traverse, halfway along a side.
    EXPECT_TRUE(temCorPerto(img, 800, 1001, kLev) || temCorPerto(img, 800, 1001, kRec));
    // No closing line: nothing of the error colour along the side back to
    // the start, away from its disc.
    EXPECT_EQ(pixelsDaCor(img, kErro, QRect(340, 200, 20, 700)), 0);

    // The scale bar: x0 = 0.6 m = 59.4, at y = 1100 - 0.45 m = 1055.45.
    const int y = 1055;
    auto preto = [&](int x) { return img.pixelColor(x, y).lightness() < 100; };
    EXPECT_TRUE(preto(61));
    EXPECT_TRUE(preto(int(59.4 + 180.4) - 2));
    EXPECT_FALSE(preto(int(59.4 + 180.4) + 4));
    // The north arrow's body near (1600 - 59.4, 133.65).
    EXPECT_TRUE(img.pixelColor(1540, 125).lightness() < 100);
}

TEST(Figura, erroDeFechamentoDesenhaALinhaPontilhada)
{
    ResultadoReconstituicao r = quadradoReconstituido();
    r.poligono.back() = QPointF(0, 40); // the traverse ends 40 m short of its start
    r.erroFechamento = 40;
    const QImage img = figuraReconstituicao(quadrado(100), r, 1600, 1100);
    EXPECT_GT(pixelsDaCor(img, kErro, QRect(340, 450, 30, 400)), 0);
}

TEST(Figura, pontosNumaVerticalFicamCentradosNaLargura)
{
    ResultadoReconstituicao r;
    r.poligono = {QPointF(10, 0), QPointF(10, 50), QPointF(10, 100)};
    const QImage img = figuraReconstituicao({}, r, 1600, 1100);
    // dx = 0: the scale comes from the height, 902 px for 100 m, and x
    // lands in the middle.
    EXPECT_TRUE(perto(img.pixelColor(800, 1001), kErro));
    EXPECT_TRUE(perto(img.pixelColor(800, 99), kRec));
}

// A traverse that starts at the top-left corner of the drawing passes under
// the legend: inside the legend's box only white, black and the legend's
// two colours (and their mixes with white at the edges).
TEST(Figura, legendaPorCimaDaPoligonalNoCantoDeCima)
{
    // Where the legend lies: a figure whose drawing stays in the middle.
    ResultadoReconstituicao vertical;
    vertical.poligono = {QPointF(10, 0), QPointF(10, 100)};
    const QRect legenda = naoBrancos(figuraReconstituicao({}, vertical, 1600, 1100), QRect(0, 0, 700, 300));
    ASSERT_FALSE(legenda.isEmpty());

    // A ring whose shape fills the figure's margin box, 1402 x 902 pixels,
    // and a traverse starting at its top-left corner (99, 99), along its top.
    const std::vector<QPointF> anel = {QPointF(0, 0), QPointF(155.43, 0), QPointF(155.43, 100), QPointF(0, 100)};
    ResultadoReconstituicao r;
    r.poligono = {QPointF(0, 100), QPointF(155.43, 100), QPointF(155.43, 0), QPointF(0, 0), QPointF(0, 90)};
    r.erroFechamento = 10;
    const QImage img = figuraReconstituicao(anel, r, 1600, 1100);
    ASSERT_TRUE(legenda.contains(99, 99)) << legenda.x() << "," << legenda.bottom();
    int outras = 0;
    for (int y = legenda.top(); y <= legenda.bottom(); ++y)
        for (int x = legenda.left(); x <= legenda.right(); ++x)
            outras += !brancoOuMistura(img.pixelColor(x, y), {Qt::black, kLev, kRec});
    EXPECT_EQ(outras, 0);
}

} // namespace ZELVAR_ARQUIVO
} // namespace
