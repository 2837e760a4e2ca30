/*
 * Holds the ring geometry and the fitting step up against independent answers. The first group of
 * tests builds cases with a fixed seed, works them out in C++, sends them all as one JSON request
 * to a Python script and compares the replies by position. Without Python, Shapely and NumPy those
 * comparisons stop at FALTA_FERRAMENTA. The second group needs no Python: it takes the plain scan
 * distanciaAoAnel as the reference and asks IndiceAnel for the same result to the last bit. The
 * scan is therefore checked first against Shapely and then serves as the measure for the index, so
 * a change in how it breaks ties or treats NaN must be made in both.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include <cmath>
#include <random>

#include "ApoioFerramentas.h"
#include "reconstitution/ReconstituicaoInterno.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Debian's own Python, where python3-shapely and python3-numpy are installed.
const QString kPython = QStringLiteral("/usr/bin/python3");
// ZELVAR_RAIZ must expand to a string literal, since it is joined to the rest of the path at
// compile time.
const QString kScript = QStringLiteral(ZELVAR_RAIZ "/tests/reconstitution/geometria.py");

// Imports both modules in a real interpreter, because the executable may exist without them.
bool temPythonGeometria()
{
    if (!QFile::exists(kPython))
        return false;
    QProcess p;
    p.start(kPython, {QStringLiteral("-c"), QStringLiteral("import shapely, numpy")});
    // The exit code means something only after a normal exit, so the status is tested before it.
    // An interpreter that fails to start or hangs for a minute also counts as absent.
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The geometry script's answer to one request; empty when it failed.
QJsonObject perguntarAoPython(const QJsonObject& pedido)
{
    QProcess p;
    p.start(kPython, {kScript});
    // This return records no failure of its own. The callers notice it because the empty object
    // gives an array of size 0 where they assert one answer for each case.
    if (!p.waitForStarted())
        return {};
    p.write(QJsonDocument(pedido).toJson(QJsonDocument::Compact));
    // Closing the channel gives the script its end of input; a reader waiting for the whole
    // request would otherwise block until the timeout below.
    p.closeWriteChannel();
    // Here the script did run, so its error output goes into the test report before the empty
    // answer is returned.
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        ADD_FAILURE() << p.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

QJsonArray paraJson(const std::vector<QPointF>& pontos)
{
    QJsonArray a;
    for (const QPointF& p : pontos)
        a.append(QJsonArray{p.x(), p.y()});
    return a;
}

// Convexo puts the vertices on one circle; Concavo draws each radius between 0.3 and 1 times raio.
enum class Forma { Convexo, Concavo };

// A ring of n vertices about centro: on a circle (convex) or at random
// radii (concave), counter-clockwise unless horario.
std::vector<QPointF> anelAoAcaso(std::mt19937& g, size_t n, Forma forma, bool horario, QPointF centro, double raio)
{
    std::uniform_real_distribution<double> angulo(0, 2 * kPi), fator(0.3, 1.0);
    std::vector<double> angulos(n);
    for (double& a : angulos)
        a = angulo(g);
    // Sorted angles lead the vertices round centro in one sense; in the order drawn the edges
    // would criss-cross and the ring would enclose no clear area.
    std::sort(angulos.begin(), angulos.end());
    std::vector<QPointF> anel;
    for (double a : angulos) {
        const double r = forma == Forma::Convexo ? raio : raio * fator(g);
        anel.push_back(centro + QPointF(r * std::cos(a), r * std::sin(a)));
    }
    // The reversal keeps the same outline and changes just its sense, which an area or a distance
    // must not depend on.
    if (horario)
        std::reverse(anel.begin(), anel.end());
    return anel;
}

// Uniform in a square of half-side raio about centro. With a raio larger than the ring's, points
// fall both inside and outside it.
std::vector<QPointF> pontosAoAcaso(std::mt19937& g, size_t n, QPointF centro, double raio)
{
    std::uniform_real_distribution<double> u(-raio, raio);
    std::vector<QPointF> p;
    for (size_t i = 0; i < n; ++i)
        p.push_back(centro + QPointF(u(g), u(g)));
    return p;
}

// Two centres, two shapes, two senses and four sizes make 32 rings, each measured from 27 points:
// 25 random ones, a vertex and the middle of an edge. All 32 travel in one request, so the script
// starts once.
TEST(GeometriaDoAnel, areasEDistanciasComoAsDoShapely)
{
    if (!temPythonGeometria())
        FALTA_FERRAMENTA("python3 com shapely e numpy ausente");
    std::mt19937 g(7);
    struct Caso
    {
        std::vector<QPointF> anel, pontos, proximos;
        std::vector<double> distancias;
    };
    std::vector<Caso> casos;
    QJsonArray aneis;
    // The second centre exposes rounding that coordinates near zero would hide.
    const QPointF centros[] = {{0, 0}, {652340.25, 8201877.5}}; // local and UTM-sized coordinates
    for (const QPointF& centro : centros) {
        for (const Forma forma : {Forma::Convexo, Forma::Concavo}) {
            for (const bool horario : {false, true}) {
                for (const size_t n : {3, 5, 40, 400}) {
                    Caso c;
                    c.anel = anelAoAcaso(g, n, forma, horario, centro, 800);
                    c.pontos = pontosAoAcaso(g, 25, centro, 1200);
                    c.pontos.push_back(c.anel[1]);                   // on a vertex
                    c.pontos.push_back((c.anel[0] + c.anel[1]) / 2); // on an edge
                    for (const QPointF& p : c.pontos) {
                        QPointF q;
                        // The nearest points found here go to the script as well, which reports
                        // how far each one lies from the ring.
                        c.distancias.push_back(distanciaAoAnel(p, c.anel, &q));
                        c.proximos.push_back(q);
                    }
                    aneis.append(QJsonObject{{"anel", paraJson(c.anel)},
                                             {"pontos", paraJson(c.pontos)},
                                             {"proximos", paraJson(c.proximos)}});
                    casos.push_back(std::move(c));
                }
            }
        }
    }
    const QJsonArray respostas = perguntarAoPython({{"aneis", aneis}}).value("aneis").toArray();
    // Fatal, because the loop below indexes the answers by case number.
    ASSERT_EQ(respostas.size(), qsizetype(casos.size()));
    for (size_t k = 0; k < casos.size(); ++k) {
        const Caso& c = casos[k];
        const QJsonObject r = respostas[qsizetype(k)].toObject();
        const double area = r.value("area").toDouble();
        // The shoelace sums products of whole coordinates: at UTM sizes each
        // product carries about 1e-16 of the squared coordinate in rounding
        // (GEOS shifts the ring first and is exact to far less).
        double grandeza = 0;
        for (const QPointF& v : c.anel)
            grandeza = std::max({grandeza, std::abs(v.x()), std::abs(v.y())});
        // Grows with the vertex count and the squared coordinate. For 400 vertices at northing 8.2
        // million it allows 1e-15 * 400 * 6.7e13, about 27 square metres; for 3 vertices about the
        // origin it is near 2e-9.
        const double arredondamento = 1e-15 * double(c.anel.size()) * grandeza * grandeza;
        EXPECT_NEAR(areaAnel(c.anel), area, 1e-12 * area + arredondamento) << "anel " << k;
        const QJsonArray distancias = r.value("distancias").toArray();
        const QJsonArray noAnel = r.value("proximosNoAnel").toArray();
        ASSERT_EQ(distancias.size(), qsizetype(c.pontos.size()));
        for (size_t i = 0; i < c.pontos.size(); ++i) {
            EXPECT_NEAR(c.distancias[i], distancias[qsizetype(i)].toDouble(), 1e-6) << "anel " << k << " ponto " << i;
            // the nearest point lies on the ring, at the distance given
            EXPECT_LT(noAnel[qsizetype(i)].toDouble(), 1e-6) << "anel " << k << " ponto " << i;
            // The nearest point is not compared with one chosen by Shapely, since two places on a
            // ring can be equally near. Lying on the ring at the right distance is enough for
            // either.
            const QPointF d = c.pontos[i] - c.proximos[i];
            EXPECT_NEAR(std::hypot(d.x(), d.y()), c.distancias[i], 1e-6);
        }
    }
}

// origem moved by a known similarity plus noise, so that the fit has a
// residual to minimise.
std::vector<QPointF> transformado(std::mt19937& g, const std::vector<QPointF>& origem, double giro, double escala,
                                  QPointF deslocamento, double ruido)
{
    // The noise has a standard deviation of ruido in each axis, drawn anew for each point.
    std::normal_distribution<double> r(0, ruido);
    std::vector<QPointF> destino;
    for (const QPointF& v : origem) {
        // Scale and a counter-clockwise turn about the coordinate origin come first, then the
        // shift and the noise.
        const double x = escala * (v.x() * std::cos(giro) - v.y() * std::sin(giro));
        const double y = escala * (v.x() * std::sin(giro) + v.y() * std::cos(giro));
        destino.push_back(QPointF(x, y) + deslocamento + QPointF(r(g), r(g)));
    }
    return destino;
}

// Thirty cases go through the three modes in turn, with 5 to 208 pairs each. The turn and scale
// drawn here are not the expected values: noise moves the best fit away from them, so both sides
// solve the same noisy pairs and their solutions are compared.
TEST(GeometriaDoAnel, passoDoEncaixeComoOsMinimosQuadradosDoNumPy)
{
    if (!temPythonGeometria())
        FALTA_FERRAMENTA("python3 com shapely e numpy ausente");
    std::mt19937 g(11);
    std::uniform_real_distribution<double> giro(-0.5, 0.5), escala(0.9, 1.1), desloc(-50, 50);
    struct Caso
    {
        std::vector<QPointF> origem, destino;
        bool temPivo;
        QPointF pivo;
        bool comEscala;
    };
    std::vector<Caso> casos;
    QJsonArray passos;
    // the three fits the reconstitution makes: similarity, rigid, turn about the start vertex
    const struct
    {
        bool temPivo, comEscala;
    } modos[] = {{false, true}, {false, false}, {true, false}};
    for (int i = 0; i < 30; ++i) {
        const auto modo = modos[i % 3];
        Caso c;
        c.origem = pontosAoAcaso(g, size_t(5 + i * 7), QPointF(1000, 2000), 500);
        c.temPivo = modo.temPivo;
        c.comEscala = modo.comEscala;
        // Set in each case, but passed to the fit and to the script just when temPivo is true.
        c.pivo = c.origem.front();
        c.destino = transformado(g, c.origem, giro(g), c.comEscala ? escala(g) : 1,
                                 c.temPivo ? QPointF() : QPointF(desloc(g), desloc(g)), 2.0);
        // A free fit sends pivo as JSON null, the counterpart of the nullptr given to passoEncaixe
        // below.
        passos.append(QJsonObject{{"origem", paraJson(c.origem)},
                                  {"destino", paraJson(c.destino)},
                                  {"pivo", c.temPivo ? QJsonValue(QJsonArray{c.pivo.x(), c.pivo.y()}) : QJsonValue()},
                                  {"escala", c.comEscala}});
        casos.push_back(std::move(c));
    }
    const QJsonArray respostas = perguntarAoPython({{"passos", passos}}).value("passos").toArray();
    ASSERT_EQ(respostas.size(), qsizetype(casos.size()));
    for (size_t k = 0; k < casos.size(); ++k) {
        const Caso& c = casos[k];
        const QJsonObject r = respostas[qsizetype(k)].toObject();
        const PassoEncaixe p = passoEncaixe(c.origem, c.destino, c.temPivo ? &c.pivo : nullptr, c.comEscala);
        ASSERT_TRUE(p.valido);
        EXPECT_NEAR(p.giro, r.value("giro").toDouble(), 1e-9) << "caso " << k;
        EXPECT_NEAR(p.escala, r.value("escala").toDouble(), 1e-9) << "caso " << k;
        // v -> pivoDestino + s R (v - pivoOrigem): the shift is pivoDestino - s R pivoOrigem
        const double cs = p.escala * std::cos(p.giro), sn = p.escala * std::sin(p.giro);
        // Different pairs of pivots can describe one and the same map, so the pivots themselves
        // are not compared. What is compared is the shift, the place where the map sends the
        // coordinate origin.
        const QPointF t =
            p.pivoDestino
            - QPointF(cs * p.pivoOrigem.x() - sn * p.pivoOrigem.y(), sn * p.pivoOrigem.x() + cs * p.pivoOrigem.y());
        const QJsonArray esperado = r.value("deslocamento").toArray();
        EXPECT_NEAR(t.x(), esperado[0].toDouble(), 1e-6) << "caso " << k;
        EXPECT_NEAR(t.y(), esperado[1].toDouble(), 1e-6) << "caso " << k;
    }
}

// A turn needs source points away from the centre of the turn. The cases are no pairs at all, both
// sources on the given pivot, and both sources in one place with no pivot. In the last two the
// destinations do differ, and the step must still be reported as not valid.
TEST(GeometriaDoAnel, passoDoEncaixeSemParesOuSemEspalhamentoNaoVale)
{
    EXPECT_FALSE(passoEncaixe({}, {}, nullptr, true).valido);
    const QPointF pivo(3, 4);
    EXPECT_FALSE(passoEncaixe({pivo, pivo}, {{0, 0}, {1, 1}}, &pivo, false).valido);
    EXPECT_FALSE(passoEncaixe({{2, 2}, {2, 2}}, {{0, 0}, {1, 1}}, nullptr, false).valido);
}

// ---- The tree of boxes against the plain scan ----

bool mesmoPonto(const QPointF& a, const QPointF& b)
{
    return a.x() == b.x() && a.y() == b.y(); // exactly: QPointF's == is approximate
}

// Every point measured both ways: the same distance and the same nearest
// point to the last bit, so the same edge among equally near ones.
void conferirIndice(const std::vector<QPointF>& anel, const std::vector<QPointF>& pontos, const char* nome)
{
    const IndiceAnel indice(anel);
    for (const QPointF& p : pontos) {
        QPointF simples, rapido;
        const double ds = distanciaAoAnel(p, anel, &simples);
        const double dr = indice.distancia(p, &rapido);
        // NaN is not equal to itself, so it needs its own branch. The index has to give NaN too,
        // but the nearest point is left uncompared.
        if (std::isnan(ds)) {
            EXPECT_TRUE(std::isnan(dr)) << nome;
            continue;
        }
        // A fatal assertion leaves just this helper; the calling test goes on with its next ring.
        ASSERT_EQ(dr, ds) << nome << " em (" << p.x() << ", " << p.y() << ")";
        ASSERT_TRUE(mesmoPonto(rapido, simples))
            << nome << " em (" << p.x() << ", " << p.y() << "): (" << rapido.x() << ", " << rapido.y()
            << ") em vez de (" << simples.x() << ", " << simples.y() << ")";
    }
    EXPECT_EQ(indice.distancia(QPointF(1, 2)), distanciaAoAnel(QPointF(1, 2), anel)) << nome; // no point asked
}

// The small sizes step across 8 and 16, and rings of one and two vertices have no inside. Even
// sizes run clockwise.
TEST(IndiceDoAnel, achaOsMesmosPontosQueAVarreduraSimples)
{
    std::mt19937 g(3);
    for (const size_t n : {1, 2, 3, 7, 8, 9, 16, 17, 100, 1000, 20000}) {
        for (const Forma forma : {Forma::Convexo, Forma::Concavo}) {
            const QPointF centro(652340.25, 8201877.5);
            const std::vector<QPointF> anel = anelAoAcaso(g, n, forma, n % 2 == 0, centro, 1000);
            std::vector<QPointF> pontos = pontosAoAcaso(g, 300, centro, 1500);
            // Points up to a thousand kilometres off on each axis, from where the whole ring is
            // small and its edges are almost equally far.
            const std::vector<QPointF> longe = pontosAoAcaso(g, 20, centro, 1e6);
            pontos.insert(pontos.end(), longe.begin(), longe.end());
            // Takes about 50 vertices from a large ring, 400 apart when there are 20000, and all
            // of them when there are fewer than 100.
            for (size_t i = 0; i < anel.size(); i += std::max<size_t>(1, anel.size() / 50)) {
                pontos.push_back(anel[i]);
                // The remainder pairs the last vertex with the first, so the closing edge can be
                // sampled too. With one vertex the middle is that vertex.
                pontos.push_back((anel[i] + anel[(i + 1) % anel.size()]) / 2);
            }
            pontos.push_back(centro);
            conferirIndice(anel, pontos, forma == Forma::Convexo ? "convexo" : "côncavo");
        }
    }
}

// Rounding must not decide a tie here, so the coordinates are whole or half numbers, which doubles
// hold exactly. At (0.5, 5) in the comb the sides x = 0 and x = 1 are both 0.5 away, and the side
// at 0 comes first.
TEST(IndiceDoAnel, empatesFicamComAPrimeiraAresta)
{
    // Out along the x axis and back over the same line: every point sees
    // an outgoing edge and a returning one exactly as near, often in leaves
    // far apart; the outgoing one comes first.
    std::vector<QPointF> idaEVolta;
    for (int x = 0; x <= 60; ++x)
        idaEVolta.emplace_back(x, 0);
    // Stops at 1 because the ring closes itself: the edge from (1, 0) to (0, 0) completes the way
    // back.
    for (int x = 59; x >= 1; --x)
        idaEVolta.emplace_back(x, 0);
    // A grid-aligned comb with repeated vertices (edges of no length).
    std::vector<QPointF> pente;
    for (int k = 0; k < 30; ++k) {
        pente.emplace_back(2 * k, 0);
        pente.emplace_back(2 * k, 0);
        pente.emplace_back(2 * k, 10);
        pente.emplace_back(2 * k + 1, 10);
        pente.emplace_back(2 * k + 1, 0);
    }
    pente.emplace_back(60, -5);
    pente.emplace_back(0, -5);
    std::vector<QPointF> pontos;
    for (int x = -4; x <= 128; ++x) {
        for (int y = -14; y <= 28; y += 2)
            pontos.emplace_back(x / 2.0, y / 2.0);
    }
    conferirIndice(idaEVolta, pontos, "ida e volta");
    conferirIndice(pente, pontos, "pente");
    conferirIndice({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, pontos, "quadrado");
}

TEST(IndiceDoAnel, pontoOuAnelQueNaoSaoNumerosComoNaVarredura)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<QPointF> anel{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // The square of 1e200 overflows a double. The plain point (3, 4) comes last to see what a
    // broken ring does to an ordinary query.
    const std::vector<QPointF> pontos{{nan, 1}, {1, nan}, {inf, 0}, {-inf, inf}, {1e200, 1e200}, {3, 4}};
    conferirIndice(anel, pontos, "quadrado");
    // One bad vertex spoils the two edges that meet there and leaves the other two sound.
    anel[2] = QPointF(nan, 10);
    conferirIndice(anel, pontos, "anel com NaN");
    anel[2] = QPointF(inf, 10);
    conferirIndice(anel, pontos, "anel com infinito");
    conferirIndice({}, pontos, "anel vazio");
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
