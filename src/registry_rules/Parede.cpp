#include "registry_rules/Parede.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace Zelvar {

namespace {

// Whole text, blanks around allowed: professional, type, sequence.
QRegularExpressionMatch codigoSigef(const QString& codigo)
{
    static const QRegularExpression padrao(QStringLiteral("^\\s*([A-Za-z0-9]{3,4})-([MPVmpv])-(\\d+)\\s*$"));
    return padrao.match(codigo);
}

// A deviation equal to the limit, apart from floating-point error, falls in
// the better class.
constexpr double kMargem = 1e-9;

// The field points' coordinates side by side: the scan below reads them
// 2,000 × 100,000 times and the names not once.
struct Coordenadas
{
    std::vector<double> x;
    std::vector<double> y;
};

Coordenadas coordenadasDe(const std::vector<PontoCampo>& campo)
{
    Coordenadas c;
    c.x.reserve(campo.size());
    c.y.reserve(campo.size());
    for (const PontoCampo& p : campo) {
        c.x.push_back(p.x);
        c.y.push_back(p.y);
    }
    return c;
}

struct MaisProximo
{
    int indice = -1; // -1: no field points at all
    double distancia = 0;
};

// The plain scan: the first point, replaced by a later one only when that
// one is strictly closer, so of equally near points the earliest wins.
// The squared distance only screens out points that cannot be closer; the
// hypotenuse decides for the rest, so the choice is the one of comparing
// hypotenuses throughout. The screen's relative margin (1e-12) is far wider
// than the rounding of either measure, its absolute one covers distances
// whose squares are subnormal, and a NaN never passes "q > limiar", so such
// points are decided by the hypotenuse as well.
MaisProximo maisProximo(const Coordenadas& campo, double x, double y)
{
    MaisProximo melhor;
    double limiar = INFINITY;
    const int n = int(campo.x.size());
    for (int i = 0; i < n; ++i) {
        const double ex = campo.x[i] - x;
        const double ey = campo.y[i] - y;
        if (ex * ex + ey * ey > limiar)
            continue;
        const double d = std::hypot(ex, ey);
        if (melhor.indice < 0 || d < melhor.distancia) {
            melhor = {i, d};
            limiar = d * d * (1 + 1e-12) + 1e-300;
        }
    }
    return melhor;
}

SituacaoVertice julgar(double desvio, double tolerancia)
{
    if (desvio < 0)
        return SituacaoVertice::SemCampo;
    if (desvio <= tolerancia + kMargem)
        return SituacaoVertice::Confere;
    if (desvio <= 2 * tolerancia + kMargem)
        return SituacaoVertice::Atencao;
    return SituacaoVertice::Fora;
}

void contarNoTotal(ResultadoParede& r, SituacaoVertice s)
{
    switch (s) {
    case SituacaoVertice::Confere:
        ++r.confere;
        break;
    case SituacaoVertice::Atencao:
        ++r.atencao;
        break;
    case SituacaoVertice::Fora:
        ++r.fora;
        break;
    case SituacaoVertice::SemCampo:
        ++r.semCampo;
        break;
    case SituacaoVertice::Confianca:
        ++r.confianca;
        break;
    }
}

void somarNoResumo(ResumoCredenciado& resumo, const ResultadoVertice& v)
{
    ++resumo.vertices;
    resumo.confiavel = v.situacao == SituacaoVertice::Confianca;
    if (v.desvio >= 0) {
        ++resumo.comCampo;
        if (v.desvio > resumo.maiorDesvio)
            resumo.maiorDesvio = v.desvio;
    }
    switch (v.situacao) {
    case SituacaoVertice::Confere:
        ++resumo.confere;
        break;
    case SituacaoVertice::Atencao:
        ++resumo.atencao;
        break;
    case SituacaoVertice::Fora:
        ++resumo.fora;
        break;
    default:
        break; // without a field point or trusted: counted only among the vertices
    }
}

} // namespace

QString nomeSituacao(SituacaoVertice situacao)
{
    switch (situacao) {
    case SituacaoVertice::Confere:
        return QStringLiteral("Confere");
    case SituacaoVertice::Atencao:
        return QStringLiteral("Atenção");
    case SituacaoVertice::Fora:
        return QStringLiteral("Fora da precisão");
    case SituacaoVertice::SemCampo:
        return QStringLiteral("Sem ponto de campo");
    case SituacaoVertice::Confianca:
        return QStringLiteral("Profissional de confiança");
    }
    return QString();
}

QString credenciadoDoCodigo(const QString& codigo)
{
    const QRegularExpressionMatch m = codigoSigef(codigo);
    return m.hasMatch() ? m.captured(1).toUpper() : QString();
}

QChar tipoDoCodigo(const QString& codigo)
{
    const QRegularExpressionMatch m = codigoSigef(codigo);
    return m.hasMatch() ? m.captured(2).at(0).toUpper() : QChar();
}

double toleranciaDe(const QString& codigo, const ToleranciasParede& tol)
{
    const QChar tipo = tipoDoCodigo(codigo);
    if (tipo == QLatin1Char('V'))
        return tol.tolVirtual;
    if (tipo == QLatin1Char('P'))
        return tol.tolPonto;
    return tol.tolMarco;
}

ResultadoParede conferirParede(const std::vector<VerticeCert>& certificados, const std::vector<PontoCampo>& campo,
                               const QStringList& confiaveis, const ToleranciasParede& tol)
{
    QSet<QString> deConfianca;
    for (const QString& c : confiaveis)
        deConfianca.insert(c.trimmed().toUpper());
    const Coordenadas coordenadas = coordenadasDe(campo);

    ResultadoParede r;
    r.vertices.reserve(certificados.size());
    QMap<QString, ResumoCredenciado> resumos; // QString's order: by code unit, case significant
    for (const VerticeCert& c : certificados) {
        ResultadoVertice v;
        v.codigo = c.codigo;
        v.credenciado = credenciadoDoCodigo(c.codigo);
        v.tolerancia = toleranciaDe(c.codigo, tol);
        const MaisProximo perto = maisProximo(coordenadas, c.x, c.y);
        if (perto.indice >= 0 && perto.distancia <= tol.raio) {
            const PontoCampo& p = campo[perto.indice];
            v.desvio = perto.distancia;
            v.ponto = p.nome;
            v.dx = p.x - c.x;
            v.dy = p.y - c.y;
        }
        const bool confiavel = !v.credenciado.isEmpty() && deConfianca.contains(v.credenciado);
        v.situacao = confiavel ? SituacaoVertice::Confianca : julgar(v.desvio, v.tolerancia);
        contarNoTotal(r, v.situacao);

        const QString chave = v.credenciado.isEmpty() ? QStringLiteral("—") : v.credenciado;
        ResumoCredenciado& resumo = resumos[chave];
        resumo.codigo = chave;
        somarNoResumo(resumo, v);
        r.vertices.push_back(std::move(v));
    }
    for (const ResumoCredenciado& resumo : resumos)
        r.resumos.push_back(resumo);
    return r;
}

} // namespace Zelvar
