/*
 * Runs reconstituir on small deeds around a square of 100 m, where the right answer can be worked
 * out by hand. The helpers turn azimuths into courses and settings into parameters; the tests then
 * read the traverse, the fit, the deviations and the grade of each course from the result. Mode 0
 * leaves the traverse where the bearings put it, mode 1 turns it about the start vertex, and mode
 * 2 also shifts it and, if asked, scales it. The last tests cover the distance to a ring, its area
 * and the names of the grades directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ApoioImprimirZelvar.h"
#include "reconstitution/Reconstituicao.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Counter-clockwise from the south-west corner, with no repeated closing vertex. The order of the
// edges matters: the distance tests expect the bottom edge, the first, to win ties.
const std::vector<QPointF> kQuadrado{{0, 0}, {100, 0}, {100, 100}, {0, 100}};

// Courses given as azimuths, all of the same length in metres.
std::vector<Lance> lances(std::initializer_list<double> azimutes, double metros)
{
    // The unit is not set, so these courses also depend on the default unit of Lance being metres.
    std::vector<Lance> l;
    for (double a : azimutes) {
        Lance c;
        c.rumo = QStringLiteral("Az %1").arg(a);
        c.distancia = metros;
        l.push_back(c);
    }
    return l;
}

// The four sides of the square, from its south-west corner northwards.
std::vector<Lance> voltaDoQuadrado(double metros = 100)
{
    // North, east, south, west runs clockwise, against the sense of kQuadrado, so the fit and the
    // areas cannot lean on both rings turning alike.
    return lances({0, 90, 180, 270}, metros);
}

ParametrosReconstituicao parametros(int encaixe, double declinacao = 0, bool escala = false)
{
    ParametrosReconstituicao p;
    p.encaixe = encaixe;
    p.declinacao = declinacao;
    p.escala = escala;
    return p;
}

// The ring turned clockwise (as an azimuth turns) about the origin.
std::vector<QPointF> giradoHorario(const std::vector<QPointF>& anel, double graus)
{
    // For 3 degrees the corner (0, 100) goes to about (5.23, 99.86): eastwards, as a growing
    // azimuth does.
    const double c = std::cos(graus * kPi / 180), s = std::sin(graus * kPi / 180);
    std::vector<QPointF> r;
    for (const QPointF& v : anel)
        r.emplace_back(v.x() * c + v.y() * s, -v.x() * s + v.y() * c);
    return r;
}

// Gathers the grades in course order, so that a test can compare them all with one list.
std::vector<Situacao> situacoes(const ResultadoReconstituicao& r)
{
    std::vector<Situacao> s;
    for (const ResultadoLance& l : r.lances)
        s.push_back(l.situacao);
    return s;
}

const auto C = Situacao::Coincide;
const auto A = Situacao::Atencao;
const auto D = Situacao::Diverge;
const auto S = Situacao::SemMedida;

// Two different refusals. A ring of two points stops the run before any course is read, leaving
// rows and polygon empty. Too few traceable courses stop it later, when rows, perimeter and
// surveyed area are already filled.
TEST(Reconstituicao, semPerimetroOuComMenosDeDoisLancesTracadosNaoRoda)
{
    ParametrosReconstituicao p;
    p.areaMatriculaHa = 5;
    const ResultadoReconstituicao semAnel = reconstituir(voltaDoQuadrado(), p, {{0, 0}, {1, 1}}, {0, 0});
    EXPECT_FALSE(semAnel.ok);
    EXPECT_EQ(semAnel.erro, QStringLiteral("Escolha o perímetro levantado no desenho."));
    EXPECT_EQ(semAnel.escala, 1);
    EXPECT_EQ(semAnel.areaMatriculaHa, 5);
    EXPECT_TRUE(semAnel.lances.empty());
    EXPECT_TRUE(semAnel.poligono.empty());

    std::vector<Lance> l = voltaDoQuadrado();
    // Three separate reasons for not being traced: an unreadable bearing, a course marked as
    // unmeasured and a zero distance. All three count in semMedida, which leaves one course, short
    // of the two required.
    l[1].rumo = QStringLiteral("rumo ilegível");
    l[2].semMedida = true;
    l[3].distancia = 0;
    const ResultadoReconstituicao umSo = reconstituir(l, p, kQuadrado, {0, 0});
    EXPECT_FALSE(umSo.ok);
    EXPECT_EQ(umSo.erro, QStringLiteral("São precisos pelo menos 2 lances com rumo e distância."));
    EXPECT_EQ(umSo.lances.size(), 4u);
    // One vertex more than there are courses, even though three of them did not move.
    EXPECT_EQ(umSo.poligono.size(), 5u);
    EXPECT_EQ(umSo.semMedida, 3);
    EXPECT_EQ(umSo.perimetro, 100);
    EXPECT_NEAR(umSo.areaLevantamentoHa, 1, 1e-12);
    EXPECT_EQ(umSo.areaMatriculaHa, 5);
}

TEST(Reconstituicao, quadradoQueFechaSemEncaixe)
{
    const ResultadoReconstituicao r = reconstituir(voltaDoQuadrado(), parametros(0), kQuadrado, {0, 0});
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_LT(r.erroFechamento, 1e-6);
    // Exactly zero, though sines and cosines may leave a tiny misclosure: a gap that small counts
    // as closed, and zero is how an exact closure is written.
    EXPECT_EQ(r.precisao, 0);
    EXPECT_NEAR(r.perimetro, 400, 1e-9);
    EXPECT_NEAR(r.areaDescricaoHa, 1, 1e-6);
    EXPECT_NEAR(r.areaLevantamentoHa, 1, 1e-12);
    EXPECT_EQ(situacoes(r), std::vector<Situacao>({C, C, C, C}));
    EXPECT_EQ(r.coincidem, 4);
    EXPECT_EQ(r.giroEncaixe, 0);
    EXPECT_EQ(r.escala, 1);
    ASSERT_EQ(r.poligono.size(), 5u);
    for (size_t j = 0; j < r.lances.size(); ++j) {
        EXPECT_EQ(r.lances[j].numero, int(j) + 1);
        // Neighbouring courses share a vertex: course j runs from vertex j to vertex j + 1, with
        // the start repeated at the end of the polygon.
        EXPECT_EQ(r.lances[j].inicio, r.poligono[j]);
        EXPECT_EQ(r.lances[j].fim, r.poligono[j + 1]);
        EXPECT_TRUE(r.lances[j].tracado);
        EXPECT_EQ(r.lances[j].conversao, QStringLiteral("100,00 m"));
    }
}

// Declination is added to each azimuth, so 270 becomes 280 and the square turns clockwise about
// its start.
TEST(Reconstituicao, declinacaoGiraAPoligonalEmTornoDoPontoDePartida)
{
    const ResultadoReconstituicao r = reconstituir(voltaDoQuadrado(), parametros(0, 10), kQuadrado, {0, 0});
    ASSERT_TRUE(r.ok);
    const double s = 100 * std::sin(10 * kPi / 180), c = 100 * std::cos(10 * kPi / 180);
    EXPECT_NEAR(r.poligono[1].x(), s, 1e-6); // about (17.36, 98.48)
    EXPECT_NEAR(r.poligono[1].y(), c, 1e-6);
    EXPECT_NEAR(r.poligono[1].x(), 17.36, 0.005);
    EXPECT_NEAR(r.poligono[1].y(), 98.48, 0.005);
    EXPECT_NEAR(r.lances[0].azimute, 10, 1e-12);
    EXPECT_NEAR(r.lances[3].azimute, 280, 1e-12);
    EXPECT_NEAR(r.giroTotal, 10, 1e-12);
    // The vertices after the start lie about 1.52, 15.85 and 17.36 m from the ring. The first
    // course stays within the tolerance of 10; the others reach an end beyond 10 but within 20,
    // which asks for attention.
    EXPECT_EQ(situacoes(r), std::vector<Situacao>({C, A, A, A}));
    EXPECT_NEAR(r.desvioMaximo, s, 1e-6);
}

// The survey is turned by 3 degrees. The fit must find what the declination leaves over, 3 or 2
// degrees, and the total must come to 3 either way.
TEST(Reconstituicao, giroEmTornoDaPartidaAchaOQueFaltaDaDeclinacao)
{
    const std::vector<QPointF> girado = giradoHorario(kQuadrado, 3);
    for (const double declinacao : {0.0, 1.0}) {
        const ResultadoReconstituicao r = reconstituir(voltaDoQuadrado(), parametros(1, declinacao), girado, {0, 0});
        ASSERT_TRUE(r.ok);
        EXPECT_NEAR(r.giroEncaixe, 3 - declinacao, 1e-6) << declinacao;
        EXPECT_NEAR(r.giroTotal, 3, 1e-6) << declinacao;
        // Exactly zero: this mode holds the start vertex fixed and may not shift anything.
        EXPECT_EQ(r.deslocamentoX, 0);
        EXPECT_EQ(r.deslocamentoY, 0);
        EXPECT_EQ(r.escala, 1);
        EXPECT_EQ(situacoes(r), std::vector<Situacao>({C, C, C, C}));
        EXPECT_LT(r.desvioMaximo, 1e-6);
    }
}

TEST(Reconstituicao, partidaDeslocadaVoltaAoPerimetroComGiroEDeslocamento)
{
    const ResultadoReconstituicao fixo = reconstituir(voltaDoQuadrado(), parametros(0), kQuadrado, {5, 0});
    ASSERT_TRUE(fixo.ok);
    EXPECT_NEAR(fixo.desvioMaximo, 5, 1e-9);
    // The five vertices, closing one included, lie 0, 0, 5, 5 and 0 m off, which makes a mean of
    // 10 / 5 = 2. The mean is taken over vertices, not over the worse ends of the courses, which
    // would give 3.75.
    EXPECT_NEAR(fixo.desvioMedio, 2, 1e-9);
    EXPECT_EQ(situacoes(fixo), std::vector<Situacao>({C, C, C, C}));

    const ResultadoReconstituicao encaixado = reconstituir(voltaDoQuadrado(), parametros(2), kQuadrado, {5, 0});
    ASSERT_TRUE(encaixado.ok);
    // The square already has the right size and direction, so a pure shift of 5 m to the west
    // brings it home.
    EXPECT_NEAR(encaixado.deslocamentoX, -5, 1e-6);
    EXPECT_NEAR(encaixado.deslocamentoY, 0, 1e-6);
    EXPECT_NEAR(encaixado.giroEncaixe, 0, 1e-6);
    EXPECT_LT(encaixado.desvioMaximo, 1e-6);
}

TEST(Reconstituicao, lancesLongosDemaisComEscalaESemEla)
{
    const ResultadoReconstituicao comEscala =
        reconstituir(voltaDoQuadrado(102), parametros(2, 0, true), kQuadrado, {0, 0});
    ASSERT_TRUE(comEscala.ok);
    // Sides of 102 m shrink to 100, a factor of about 0.9804, and the fitted area returns to one
    // hectare.
    EXPECT_NEAR(comEscala.escala, 1 / 1.02, 1e-6);
    EXPECT_NEAR(comEscala.areaDescricaoHa, 1, 1e-6);
    EXPECT_NEAR(comEscala.perimetro, 408, 1e-9); // the perimeter is the deed's, before the fit

    // Without scale the traverse is centred: the closing vertex is the
    // start vertex again and counts twice in the centroid.
    const ResultadoReconstituicao semEscala = reconstituir(voltaDoQuadrado(102), parametros(2), kQuadrado, {0, 0});
    ASSERT_TRUE(semEscala.ok);
    EXPECT_EQ(semEscala.escala, 1);
    // The five x values 0, 0, 102, 102 and 0 average 40.8, and those of the matching corners
    // average 40, hence -0.8. Counting each corner once would give -1.
    EXPECT_NEAR(semEscala.deslocamentoX, -0.8, 1e-6);
    EXPECT_NEAR(semEscala.deslocamentoY, -0.8, 1e-6);
    EXPECT_NEAR(semEscala.areaDescricaoHa, 1.0404, 1e-6);

    // the flag scales nothing outside mode 2
    const ResultadoReconstituicao giro = reconstituir(voltaDoQuadrado(102), parametros(1, 0, true), kQuadrado, {0, 0});
    EXPECT_EQ(giro.escala, 1);
}

// The limits belong to the better grade. A deviation of 5 coincides at a tolerance of 5, asks for
// attention at 2.5 because it equals twice that, and diverges at 2.4, where twice the tolerance is
// 4.8.
TEST(Reconstituicao, desvioIgualAToleranciaCoincideEAoDobroPedeAtencao)
{
    // Out 105 m northwards and back: the turning vertex lies exactly 5 m
    // beyond the ring's corner (0, 100), the larger deviation of both courses.
    const struct
    {
        double tolerancia;
        std::vector<Situacao> situacoes;
    } casos[] = {
        {5, {C, C}},
        {2.5, {A, A}},
        {2.4, {D, D}},
    };
    for (const auto& c : casos) {
        ParametrosReconstituicao p = parametros(0);
        p.tolerancia = c.tolerancia;
        const ResultadoReconstituicao r = reconstituir(lances({0, 180}, 105), p, kQuadrado, {0, 0});
        ASSERT_TRUE(r.ok);
        // Compared exactly, since a deviation a hair above 5 would tip the first two cases into
        // the next grade.
        EXPECT_EQ(r.lances[0].desvioFim, 5);
        EXPECT_EQ(situacoes(r), c.situacoes) << c.tolerancia;
    }
}

// Courses 0, 2, 5 and 6 draw the square; the other four are skipped for different reasons. Each
// skipped course keeps its row, with an observation that says why.
TEST(Reconstituicao, lancesQueNaoSeTracamFicamNoLugarEContam)
{
    std::vector<Lance> l = lances({0, 45, 90, 135, 90, 180, 270, 0}, 100);
    l[1].semMedida = true;
    l[3].rumo = QStringLiteral("pela cerca");
    l[3].distancia = 10;
    l[3].unidade = QStringLiteral("braças");
    l[4].distancia = 0;
    l[7].unidade = QStringLiteral("km");
    const ResultadoReconstituicao r = reconstituir(l, parametros(0), kQuadrado, {0, 0});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.semMedida, 4);
    const struct
    {
        size_t indice;
        // The conversion is judged apart from the bearing: 10 braças still show their 22,00 m when
        // the bearing cannot be read, while an unknown unit leaves it empty.
        const char* observacao;
        const char* conversao;
    } naoTracados[] = {
        {1, "sem medida na descrição", ""},
        {3, "rumo não reconhecido: \"pela cerca\"", "10,00 braças × 2,20 m = 22,00 m"},
        {4, "distância ou unidade inválida", "0,00 m"},
        {7, "distância ou unidade inválida", ""},
    };
    for (const auto& c : naoTracados) {
        const ResultadoLance& rl = r.lances[c.indice];
        EXPECT_FALSE(rl.tracado) << c.indice;
        EXPECT_EQ(rl.situacao, S) << c.indice;
        // NaN marks a missing azimuth, as 0 would mean north; it equals nothing, so it has to be
        // tested with isnan.
        EXPECT_TRUE(std::isnan(rl.azimute)) << c.indice;
        // Ending where it began, the course leaves the next one to start from the last traced
        // vertex.
        EXPECT_EQ(rl.fim, rl.inicio) << c.indice;
        EXPECT_EQ(rl.metros, 0) << c.indice;
        EXPECT_EQ(rl.observacao, QString::fromUtf8(c.observacao)) << c.indice;
        EXPECT_EQ(rl.conversao, QString::fromUtf8(c.conversao)) << c.indice;
    }
    // The traced courses alone draw the square; repeated vertices stay in it.
    EXPECT_EQ(r.poligono.size(), 9u);
    EXPECT_NEAR(r.perimetro, 400, 1e-9);
    EXPECT_NEAR(r.areaDescricaoHa, 1, 1e-6);
    EXPECT_EQ(r.coincidem, 4);
}

// The fit with scale would change the size of the gap, so these figures must be taken before it.
// The closing azimuth points from the end back to the start, due south, and the precision is the
// perimeter over the gap, 410 / 10 = 41.
TEST(Reconstituicao, fechamentoAntesDoEncaixe)
{
    // The first side 10 m too long: the traverse ends 10 m north of its start.
    std::vector<Lance> curto = voltaDoQuadrado();
    curto[0].distancia = 110;
    const ResultadoReconstituicao r = reconstituir(curto, parametros(2, 0, true), kQuadrado, {0, 0});
    ASSERT_TRUE(r.ok);
    EXPECT_NEAR(r.erroFechamento, 10, 1e-9);
    EXPECT_NEAR(r.azimuteFechamento, 180, 1e-9);
    EXPECT_NEAR(r.precisao, 41, 1e-9);
}

TEST(DistanciaAoAnel, extremosDasArestasCentroEAnelVazio)
{
    QPointF q;
    EXPECT_EQ(distanciaAoAnel({5, 5}, kQuadrado, &q), 5);
    EXPECT_EQ(q, QPointF(5, 0)); // four edges equally near: the first wins
    EXPECT_EQ(distanciaAoAnel({50, 50}, kQuadrado, &q), 50);
    EXPECT_EQ(q, QPointF(50, 0));
    // 3 m east and 4 m north of the corner, so the distance is 5 and the nearest point is the
    // corner itself, not a place on an extended edge.
    EXPECT_EQ(distanciaAoAnel({103, 104}, kQuadrado, &q), 5); // beyond the corner
    EXPECT_EQ(q, QPointF(100, 100));
    EXPECT_EQ(distanciaAoAnel({-3, 50}, kQuadrado, &q), 3); // the closing edge
    EXPECT_EQ(q, QPointF(0, 50));
    // An empty ring gives a huge finite distance, not infinity, and the nearest point is
    // overwritten with the origin: q still held (0, 50) from the line above.
    EXPECT_EQ(distanciaAoAnel({1, 1}, {}, &q), 1e300);
    EXPECT_EQ(q, QPointF(0, 0));
    // A single vertex acts as an edge of no length.
    EXPECT_EQ(distanciaAoAnel({4, 5}, {{1, 1}}, &q), 5);
    EXPECT_EQ(q, QPointF(1, 1));
    EXPECT_EQ(areaAnel({}), 0);
    EXPECT_EQ(areaAnel(kQuadrado), 10000);
    // The area comes out positive whichever way the ring runs.
    EXPECT_EQ(areaAnel({{0, 100}, {100, 100}, {100, 0}, {0, 0}}), 10000); // clockwise
}

TEST(NomeDaSituacao, rotulosEOValorForaDaLista)
{
    EXPECT_EQ(nomeSituacao(Situacao::Coincide), QStringLiteral("Coincide"));
    EXPECT_EQ(nomeSituacao(Situacao::Atencao), QStringLiteral("Atenção"));
    EXPECT_EQ(nomeSituacao(Situacao::Diverge), QStringLiteral("Diverge"));
    EXPECT_EQ(nomeSituacao(Situacao::SemMedida), QStringLiteral("Sem medida"));
    // A value outside the enumeration gets the same label as an unmeasured course, not an empty
    // text.
    EXPECT_EQ(nomeSituacao(Situacao(9)), QStringLiteral("Sem medida"));
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
