#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "registry_rules/Parede.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

using S = SituacaoVertice;

const ToleranciasParede kTol{0.5, 1.0, 2.0, 50.0}; // marco, ponto, virtual, raio

std::vector<S> situacoes(const ResultadoParede& r)
{
    std::vector<S> s;
    for (const ResultadoVertice& v : r.vertices)
        s.push_back(v.situacao);
    return s;
}

const ResumoCredenciado* resumo(const ResultadoParede& r, const QString& codigo)
{
    for (const ResumoCredenciado& s : r.resumos) {
        if (s.codigo == codigo)
            return &s;
    }
    return nullptr;
}

TEST(CodigoSigef, oQueEhCodigoEOQueNao)
{
    const struct
    {
        const char* codigo;
        const char* credenciado;
        char tipo; // 0: no code
        double tolerancia;
    } casos[] = {
        {"ABCD-M-0012", "ABCD", 'M', 0.5},
        {"abcd-m-12", "ABCD", 'M', 0.5},
        {" ABC-V-7 ", "ABC", 'V', 2.0},
        {"\tx1y-p-123456789\n", "X1Y", 'P', 1.0},
        {"ab12-v-3", "AB12", 'V', 2.0},
        {"ABCDE-M-1", "", 0, 0.5}, // five characters: no professional's code
        {"AB-M-1", "", 0, 0.5},
        {"ABCD-X-1", "", 0, 0.5},
        {"ABCD-M-", "", 0, 0.5},
        {"ABCD-M-1a", "", 0, 0.5},
        {"ABCD M 1", "", 0, 0.5},
        {"P-3", "", 0, 0.5}, // a drawing's short name is no SIGEF code
        {"", "", 0, 0.5},
    };
    for (const auto& c : casos) {
        const QString codigo = QString::fromUtf8(c.codigo);
        EXPECT_EQ(credenciadoDoCodigo(codigo), QString::fromUtf8(c.credenciado)) << c.codigo;
        EXPECT_EQ(tipoDoCodigo(codigo), QChar(c.tipo)) << c.codigo;
        EXPECT_EQ(toleranciaDe(codigo, kTol), c.tolerancia) << c.codigo;
    }
}

TEST(Situacao, rotulosDaJanela)
{
    EXPECT_EQ(nomeSituacao(S::Confere), "Confere");
    EXPECT_EQ(nomeSituacao(S::Atencao), "Atenção");
    EXPECT_EQ(nomeSituacao(S::Fora), "Fora da precisão");
    EXPECT_EQ(nomeSituacao(S::SemCampo), "Sem ponto de campo");
    EXPECT_EQ(nomeSituacao(S::Confianca), "Profissional de confiança");
    EXPECT_EQ(nomeSituacao(SituacaoVertice(5)), "");
    EXPECT_EQ(nomeSituacao(SituacaoVertice(-1)), "");
}

// One monument at (x0, y0) against one field point dx, dy away, with the
// monument tolerance 0.5 m and the radius 50 m.
TEST(ConferirParede, classeDoDesvioERaioDeBusca)
{
    const double x0 = 512345.678, y0 = 7456789.123; // UTM: the differences carry rounding
    const struct
    {
        const char* protege;
        double dx, dy;
        S situacao;
        double desvio; // -1: no point found
    } casos[] = {
        {"no mesmo lugar confere", 0, 0, S::Confere, 0},
        {"desvio igual à tolerância confere", 0.5, 0, S::Confere, 0.5},
        {"desvio igual à tolerância em diagonal confere", 0.3, -0.4, S::Confere, 0.5},
        {"pouco além da tolerância pede atenção", 0.5001, 0, S::Atencao, 0.5001},
        {"o dobro da tolerância ainda pede atenção", 0, 1.0, S::Atencao, 1.0},
        {"além do dobro está fora da precisão", 1.01, 0, S::Fora, 1.01},
        {"ponto exatamente no raio é achado", 30, 40, S::Fora, 50},
        {"ponto logo além do raio não é achado", 30, 40.0001, S::SemCampo, -1},
        {"ponto muito longe não é achado", -5000, 0, S::SemCampo, -1},
    };
    for (const auto& c : casos) {
        const ResultadoParede r = conferirParede({{"ABCD-M-1", x0, y0}}, {{"c1", x0 + c.dx, y0 + c.dy}}, {}, kTol);
        ASSERT_EQ(r.vertices.size(), 1u) << c.protege;
        const ResultadoVertice& v = r.vertices[0];
        EXPECT_EQ(v.situacao, c.situacao) << c.protege;
        EXPECT_NEAR(v.desvio, c.desvio, 1e-6) << c.protege;
        EXPECT_EQ(v.tolerancia, 0.5) << c.protege;
        if (c.desvio < 0) {
            EXPECT_EQ(v.desvio, -1) << c.protege;
            EXPECT_EQ(v.ponto, "") << c.protege;
            EXPECT_EQ(v.dx, 0) << c.protege;
            EXPECT_EQ(v.dy, 0) << c.protege;
        } else {
            EXPECT_EQ(v.ponto, "c1") << c.protege;
            EXPECT_NEAR(v.dx, c.dx, 1e-6) << c.protege;
            EXPECT_NEAR(v.dy, c.dy, 1e-6) << c.protege;
        }
    }
}

TEST(ConferirParede, toleranciaDoTipoDoVertice)
{
    // 1.5 m from each: fora for a monument (0.5), atenção for a point (1.0),
    // confere for a virtual vertex (2.0), fora for a name that is no code.
    const ResultadoParede r =
        conferirParede({{"ABCD-M-1", 0, 0}, {"ABCD-P-2", 100, 0}, {"ABCD-V-3", 200, 0}, {"M-4", 300, 0}},
                       {{"a", 1.5, 0}, {"b", 101.5, 0}, {"c", 201.5, 0}, {"d", 301.5, 0}}, {}, kTol);
    EXPECT_EQ(situacoes(r), (std::vector<S>{S::Fora, S::Atencao, S::Confere, S::Fora}));
    EXPECT_EQ(r.vertices[1].tolerancia, 1.0);
    EXPECT_EQ(r.vertices[2].tolerancia, 2.0);
    EXPECT_EQ(r.vertices[3].credenciado, "");
}

TEST(ConferirParede, oMaisProximoEDeIguaisOPrimeiro)
{
    const std::vector<PontoCampo> campo = {
        {"longe", 10, 0}, {"leste", 3, 4}, {"norte", 4, 3}, {"oeste", -5, 0}, {"sul", 0, -5}, {"leste2", 3, 4},
    };
    const ResultadoParede r = conferirParede({{"ABCD-M-1", 0, 0}}, campo, {}, kTol);
    EXPECT_EQ(r.vertices[0].ponto, "leste");
    EXPECT_EQ(r.vertices[0].desvio, 5);
    EXPECT_EQ(r.vertices[0].dx, 3);
    EXPECT_EQ(r.vertices[0].dy, 4);

    // The same points in another order: again the earliest of the nearest.
    const std::vector<PontoCampo> invertido(campo.rbegin(), campo.rend());
    EXPECT_EQ(conferirParede({{"ABCD-M-1", 0, 0}}, invertido, {}, kTol).vertices[0].ponto, "leste2");

    // A strictly nearer point later in the list takes over.
    std::vector<PontoCampo> maisUm = campo;
    maisUm.push_back({"perto", 0.1, 0});
    EXPECT_EQ(conferirParede({{"ABCD-M-1", 0, 0}}, maisUm, {}, kTol).vertices[0].ponto, "perto");
}

TEST(ConferirParede, profissionalDeConfiancaQualquerQueSejaADistancia)
{
    const std::vector<VerticeCert> certificados = {
        {"abcd-m-1", 0, 0},   // 40 m from its nearest point
        {"ABCD-P-2", 500, 0}, // no field point within 50 m
        {"WXYZ-M-3", 1000, 0},
    };
    const std::vector<PontoCampo> campo = {{"p1", 0, 40}, {"p3", 1000.2, 0}};
    const ResultadoParede r = conferirParede(certificados, campo, {QStringLiteral(" abcd ")}, kTol);

    EXPECT_EQ(situacoes(r), (std::vector<S>{S::Confianca, S::Confianca, S::Confere}));
    EXPECT_EQ(r.vertices[0].desvio, 40);
    EXPECT_EQ(r.vertices[0].ponto, "p1");
    EXPECT_EQ(r.vertices[1].desvio, -1);

    const ResumoCredenciado* abcd = resumo(r, "ABCD");
    ASSERT_NE(abcd, nullptr);
    EXPECT_TRUE(abcd->confiavel);
    EXPECT_EQ(abcd->vertices, 2);
    EXPECT_EQ(abcd->comCampo, 1);
    EXPECT_EQ(abcd->maiorDesvio, 40);
    EXPECT_EQ(abcd->confere + abcd->atencao + abcd->fora, 0);
    EXPECT_FALSE(resumo(r, "WXYZ")->confiavel);
    EXPECT_EQ(r.confianca, 2);
    EXPECT_EQ(r.confere, 1);
}

TEST(ConferirParede, confiancaSoPeloCodigoExatoDoProfissional)
{
    // A trusted "ABC" is not "ABCD", and a name that is no code is never trusted.
    const ResultadoParede r =
        conferirParede({{"ABCD-M-1", 0, 0}, {"ABC-M-1", 0, 0}, {"ABC", 0, 0}}, {}, {QStringLiteral("abc"), ""}, kTol);
    EXPECT_EQ(situacoes(r), (std::vector<S>{S::SemCampo, S::Confianca, S::SemCampo}));
}

TEST(ConferirParede, semPontosDeCampo)
{
    const ResultadoParede r =
        conferirParede({{"ABCD-M-1", 1, 2}, {"EFGH-V-9", 3, 4}}, {}, {QStringLiteral("EFGH")}, kTol);
    EXPECT_EQ(situacoes(r), (std::vector<S>{S::SemCampo, S::Confianca}));
    for (const ResultadoVertice& v : r.vertices) {
        EXPECT_EQ(v.desvio, -1);
        EXPECT_EQ(v.ponto, "");
    }
    EXPECT_EQ(r.semCampo, 1);
    EXPECT_EQ(r.confianca, 1);
    EXPECT_EQ(r.resumos[0].maiorDesvio, 0);
    EXPECT_EQ(r.resumos[0].comCampo, 0);

    const ResultadoParede vazio = conferirParede({}, {{"p", 0, 0}}, {}, kTol);
    EXPECT_TRUE(vazio.vertices.empty());
    EXPECT_TRUE(vazio.resumos.empty());
}

TEST(ConferirParede, resumosPorCodigoComTravessaoPorUltimo)
{
    const std::vector<VerticeCert> certificados = {
        {"ZZ9-M-1", 0, 0},    {"M-7", 100, 0},         {"abcd-p-1", 200, 0}, {"ABCD-M-2", 300, 0},
        {"a1b2-v-1", 400, 0}, {"ponto solto", 500, 0}, {"0AB-M-1", 600, 0},  {" ABCD-V-3 ", 700, 0},
    };
    const std::vector<PontoCampo> campo = {
        {"c0", 0.2, 0}, {"c2", 201.5, 0}, {"c3", 300.9, 0}, {"c4", 400, 4.5}, {"c5", 500, 0.1}, {"c6", 630, 0},
    };
    const ResultadoParede r = conferirParede(certificados, campo, {}, kTol);

    QStringList codigos;
    for (const ResumoCredenciado& s : r.resumos)
        codigos << s.codigo;
    // By code unit: digits, then letters, then the em dash.
    EXPECT_EQ(codigos, (QStringList{"0AB", "A1B2", "ABCD", "ZZ9", "—"}));

    const ResumoCredenciado* abcd = resumo(r, "ABCD");
    EXPECT_EQ(abcd->vertices, 3);
    EXPECT_EQ(abcd->comCampo, 2);
    EXPECT_EQ(abcd->atencao, 2); // 1.5 m for a point (1.0), 0.9 m for a monument (0.5)
    EXPECT_EQ(abcd->confere + abcd->fora, 0);
    EXPECT_NEAR(abcd->maiorDesvio, 1.5, 1e-9);

    const ResumoCredenciado* semCodigo = resumo(r, "—");
    EXPECT_EQ(semCodigo->vertices, 2);
    EXPECT_EQ(semCodigo->comCampo, 1);
    EXPECT_EQ(semCodigo->confere, 1);
    EXPECT_FALSE(semCodigo->confiavel);

    EXPECT_EQ(resumo(r, "A1B2")->fora, 1); // 4.5 m for a virtual vertex (2.0)

    // Every vertex lands in exactly one total and one summary.
    EXPECT_EQ(r.confere + r.atencao + r.fora + r.semCampo + r.confianca, int(certificados.size()));
    int nosResumos = 0;
    for (const ResumoCredenciado& s : r.resumos)
        nosResumos += s.vertices;
    EXPECT_EQ(nosResumos, int(certificados.size()));
    EXPECT_EQ(r.confere, 2);
    EXPECT_EQ(r.atencao, 2);
    EXPECT_EQ(r.fora, 2);
    EXPECT_EQ(r.semCampo, 2);
    EXPECT_EQ(r.confianca, 0);
}

// The scan's shortcut must choose what comparing every hypotenuse chooses,
// ties included: points on a coarse grid around UTM vertices give many
// equally near points and distances that differ in the last bits.
TEST(ConferirParede, mesmaEscolhaQueAVarreduraSimples)
{
    std::mt19937 gerador(7);
    std::uniform_int_distribution<int> passo(-40, 40);
    std::vector<PontoCampo> campo;
    for (int i = 0; i < 3000; ++i)
        campo.push_back({QString::number(i), 600000 + passo(gerador) * 0.25, 7400000 + passo(gerador) * 0.25});
    std::vector<VerticeCert> certificados;
    for (int i = 0; i < 300; ++i)
        certificados.push_back({"ABCD-M-1", 600000 + passo(gerador) * 0.1, 7400000 + passo(gerador) * 0.1});

    const ResultadoParede r = conferirParede(certificados, campo, {}, kTol);
    for (size_t k = 0; k < certificados.size(); ++k) {
        const VerticeCert& c = certificados[k];
        size_t melhor = 0;
        for (size_t i = 1; i < campo.size(); ++i) {
            if (std::hypot(campo[i].x - c.x, campo[i].y - c.y)
                < std::hypot(campo[melhor].x - c.x, campo[melhor].y - c.y))
                melhor = i;
        }
        EXPECT_EQ(r.vertices[k].ponto, campo[melhor].nome) << k;
        EXPECT_EQ(r.vertices[k].desvio, std::hypot(campo[melhor].x - c.x, campo[melhor].y - c.y)) << k;
    }
}

// Points read from a damaged drawing follow the plain scan as it stands: a
// distance that is not a number is never "strictly closer", so such a point
// is never chosen after another, and taken first it is never replaced.
TEST(ConferirParede, coordenadasInvalidasSemQuebrar)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();

    ResultadoParede r =
        conferirParede({{"ABCD-M-1", 0, 0}}, {{"bom", 0.1, 0}, {"nan", nan, 0}, {"inf", inf, 0}}, {}, kTol);
    EXPECT_EQ(r.vertices[0].ponto, "bom");
    EXPECT_EQ(r.vertices[0].situacao, S::Confere);

    r = conferirParede({{"ABCD-M-1", nan, 0}, {"ABCD-M-2", 0, inf}}, {{"bom", 0.1, 0}}, {}, kTol);
    EXPECT_EQ(situacoes(r), (std::vector<S>{S::SemCampo, S::SemCampo}));
    EXPECT_EQ(r.vertices[0].desvio, -1);

    r = conferirParede({{"ABCD-M-1", 0, 0}}, {{"nan", 0, nan}, {"bom", 0.1, 0}}, {}, kTol);
    EXPECT_EQ(r.vertices[0].situacao, S::SemCampo);
    EXPECT_EQ(r.vertices[0].ponto, "");
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
