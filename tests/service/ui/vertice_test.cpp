/*
 * Checks how mostrarVertice finds a point by its code and marks it in the drawing. Each test puts
 * points into a simulated drawing, hands it to the host and calls mostrarVertice, then reads the
 * ring from the drawing's destaque and the message from the host. A failed search must leave both
 * untouched.
 */
#include <QLineF>
#include <gtest/gtest.h>

#include <memory>

#include "HostSimulado.h"
#include "service/ui/ZelvarUi.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

QuarvelPonto ponto(const QString& nome, double x, double y)
{
    QuarvelPonto p;
    p.nome = nome;
    p.x = x;
    p.y = y;
    return p;
}

class Vertice : public ::testing::Test
{
protected:
    HostSimulado host;

    // The host takes ownership and the pointer returned is only borrowed. Each call replaces the
    // drawing before it, so callers must use the new pointer.
    DesenhoSimulado* desenhoCom(std::vector<QuarvelPonto> pontos)
    {
        auto desenho = std::make_unique<DesenhoSimulado>();
        desenho->definirPontos(std::move(pontos));
        host.definirDesenho(std::move(desenho));
        return host.desenho();
    }
};

TEST_F(Vertice, codigoComOuSemTracoAchaOPrimeiroPontoNaOrdemDoHost)
{
    const struct
    {
        std::vector<QuarvelPonto> pontos;
        const char* codigo;
        const char* achado;
        // The x of the point expected. It differs from that of the other points in its case, so
        // the ring's place tells which one was chosen.
        double x;
    } casos[] = {
        {{ponto("P-01", 1, 1), ponto("M0123", 500100, 7400200), ponto("M-0123", 9, 9)}, "  m-0123 ", "M0123", 500100},
        {{ponto("M-0123", 500300, 7400400), ponto("M0123", 9, 9)}, "m-0123", "M-0123", 500300},
        {{ponto(" ABC-M-0001 ", 10, 20)}, "abcm0001", " ABC-M-0001 ", 10},
    };
    // Spaces around, case and hyphens do not count: "  m-0123 " fits both M0123 and M-0123, and
    // the first in the list wins even when the other is spelled closer. The message keeps the name
    // as stored, outer spaces included.
    for (const auto& c : casos) {
        DesenhoSimulado* desenho = desenhoCom(c.pontos);
        EXPECT_TRUE(mostrarVertice(&host, QString::fromUtf8(c.codigo))) << c.codigo;
        ASSERT_EQ(desenho->destaque().contornos.size(), 1u);
        // The ring starts at angle zero, 6 to the right of the point: 500100 gives 500106.
        EXPECT_DOUBLE_EQ(desenho->destaque().contornos[0][0].x(), c.x + 6.0) << c.codigo;
        EXPECT_EQ(host.mensagens().last(),
                  QString("Zelvar \u2014 vértice %1 destacado no desenho.").arg(QString::fromUtf8(c.achado)));
    }
}

TEST_F(Vertice, anelVermelhoDe37PontosERaio6EnquadradoNaVista)
{
    DesenhoSimulado* desenho = desenhoCom({ponto("M-0123", 500000.5, 7400000.25)});
    ASSERT_TRUE(mostrarVertice(&host, "M-0123"));

    const auto& destaque = desenho->destaque();
    EXPECT_EQ(destaque.cor, QColor(220, 40, 40));
    EXPECT_EQ(destaque.cor.alpha(), 255);
    EXPECT_TRUE(destaque.enquadrar);
    ASSERT_EQ(destaque.contornos.size(), 1u);
    const auto& anel = destaque.contornos[0];
    // 36 steps of 10 degrees make the turn, and one more point closes it.
    ASSERT_EQ(anel.size(), 37u);
    const QPointF centro(500000.5, 7400000.25);
    EXPECT_EQ(anel.front(), QPointF(500006.5, 7400000.25));
    // The end is compared with a tolerance because the sine and cosine of a full turn may carry
    // rounding.
    EXPECT_NEAR(anel.back().x(), anel.front().x(), 1e-6);
    EXPECT_NEAR(anel.back().y(), anel.front().y(), 1e-6);
    for (size_t k = 0; k < anel.size(); ++k)
        EXPECT_NEAR(QLineF(centro, anel[k]).length(), 6.0, 1e-6) << k;
    // Counter-clockwise in steps of 10 degrees: the quarter turn at k = 9.
    EXPECT_NEAR(anel[9].x(), centro.x(), 1e-6);
    EXPECT_NEAR(anel[9].y(), centro.y() + 6.0, 1e-6);
    EXPECT_TRUE(host.chamadasDe("redesenhar").isEmpty());
}

TEST_F(Vertice, semDesenhoOuSemPontoNadaEDestacadoNemDito)
{
    EXPECT_FALSE(mostrarVertice(nullptr, "M-0123"));
    host.definirDesenho(nullptr);
    EXPECT_FALSE(mostrarVertice(&host, "M-0123"));

    // The unnamed point is there for "" and "  -  ", which hold no code once spaces and hyphens
    // are dropped and must not match it. "M-01234" shows that a code which only begins like the
    // name is no match.
    DesenhoSimulado* desenho = desenhoCom({ponto("M-0123", 1, 2), ponto("", 3, 4)});
    for (const char* codigo : {"M-0124", "M-01234", "", "  -  "})
        EXPECT_FALSE(mostrarVertice(&host, codigo)) << codigo;
    EXPECT_TRUE(desenho->destaque().contornos.empty());
    EXPECT_TRUE(host.mensagens().isEmpty());
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
