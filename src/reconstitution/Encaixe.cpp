/*
 * Computes the whole reconstitution. reconstituir runs the stages in a fixed order, tracing,
 * closure, fit, area and grading, and each stage reads and extends the same
 * ResultadoReconstituicao. The order matters because the fit moves and may scale the vertices:
 * closure is measured before it, area and deviations after it. encaixar repeats the step that
 * passoEncaixe solves for one set of pairs, and aplicar carries that step out.
 */
#include "reconstitution/ReconstituicaoInterno.h"

#include <algorithm>
#include <cmath>

// The deed traverse is traced course by course from the start vertex, then
// fitted onto the surveyed perimeter by an iterative closest-point fit:
// every vertex is paired with its nearest point on the perimeter, the
// rotation (and shift, and scale) that best brings the pairs together is
// applied, and the pairs are taken again until nothing moves.

namespace Zelvar {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Upper bound on the passes of the fit, which ends sooner once a step becomes negligible.
constexpr int kIteracoes = 80;

// The area of a traverse that closes counts its closing vertex once.
double areaDaPoligonal(std::vector<QPointF> poligono)
{
    // The ring arrives by value, so dropping the closing vertex leaves the caller's traverse
    // whole. The 1e-6 limit is the one under which fechamento takes the traverse as closed.
    if (poligono.size() > 1) {
        const QPointF fecho = poligono.back() - poligono.front();
        if (std::hypot(fecho.x(), fecho.y()) <= 1e-6)
            poligono.pop_back();
    }
    return areaAnel(poligono);
}

// Traces every course from partida; fills the rows, the traverse, the
// perimeter and the count of courses not traced. Returns the count traced.
int tracar(const std::vector<Lance>& lances, const ParametrosReconstituicao& parametros, const QPointF& partida,
           ResultadoReconstituicao& r)
{
    int tracados = 0;
    QPointF c = partida;
    // The start goes in first, so the traverse has one vertex more than there are rows: row j runs
    // from vertex j to vertex j + 1.
    r.poligono.push_back(c);
    for (size_t j = 0; j < lances.size(); ++j) {
        const Lance& l = lances[j];
        ResultadoLance linha;
        linha.numero = int(j) + 1;
        linha.inicio = c;
        if (l.semMedida) {
            linha.observacao = QStringLiteral("sem medida na descrição");
        } else {
            const double azimute = azimuteDoRumo(l.rumo);
            const double metros = metrosDe(l.distancia, l.unidade, parametros.braca, &linha.conversao);
            if (std::isnan(azimute)) {
                linha.observacao = QStringLiteral("rumo não reconhecido: \"%1\"").arg(l.rumo);
            } else if (!(metros > 0) || !std::isfinite(metros)) {
                // Written as a negated comparison so that NaN is refused too; "metros <= 0" would
                // let it through.
                linha.observacao = QStringLiteral("distância ou unidade inválida");
            } else {
                // A positive declination turns the course clockwise: a bearing of 45° with a
                // declination of -20° is traced at 25°.
                const double a = reduzir360(azimute + parametros.declinacao);
                linha.azimute = a;
                linha.metros = metros;
                linha.tracado = true;
                const double rad = a * kPi / 180;
                // An azimuth is counted clockwise from north, hence sine for x and cosine for y:
                // 100 m at 90° adds 100 to x and nothing to y.
                c = QPointF(c.x() + std::sin(rad) * metros, c.y() + std::cos(rad) * metros);
                r.perimetro += metros;
                ++tracados;
            }
        }
        if (!linha.tracado)
            ++r.semMedida;
        // A course not traced ends where it began and repeats the vertex, so the next course goes
        // on from the same point and rows and vertices stay in step.
        linha.fim = c;
        r.lances.push_back(linha);
        r.poligono.push_back(c);
    }
    return tracados;
}

void fechamento(ResultadoReconstituicao& r)
{
    const QPointF& ultimo = r.poligono.back();
    const QPointF& primeiro = r.poligono.front();
    r.erroFechamento = std::hypot(ultimo.x() - primeiro.x(), ultimo.y() - primeiro.y());
    r.azimuteFechamento = reduzir360(std::atan2(primeiro.x() - ultimo.x(), primeiro.y() - ultimo.y()) * 180 / kPi);
    r.precisao = r.erroFechamento > 1e-6 ? r.perimetro / r.erroFechamento : 0;
}

// v -> pivoDestino + s R(giro) (v - pivoOrigem), on the traverse and on the
// ends of every row.
void aplicar(const PassoEncaixe& passo, ResultadoReconstituicao& r)
{
    const double cs = std::cos(passo.giro) * passo.escala;
    const double sn = std::sin(passo.giro) * passo.escala;
    const auto mover = [&](QPointF& v) {
        const double x = v.x() - passo.pivoOrigem.x();
        const double y = v.y() - passo.pivoOrigem.y();
        v = QPointF(passo.pivoDestino.x() + x * cs - y * sn, passo.pivoDestino.y() + x * sn + y * cs);
    };
    // The rows hold their own copies of the vertices, so both sets must take the same step or the
    // rows would drift away from the traverse.
    for (QPointF& v : r.poligono)
        mover(v);
    for (ResultadoLance& l : r.lances) {
        mover(l.inicio);
        mover(l.fim);
    }
}

// Mode 0 leaves the traverse as traced, mode 1 only turns it about the start vertex, and mode 2
// turns and shifts it, scaling it too when asked. Values out of range go to the nearest mode, so 5
// acts as 2.
void encaixar(const ParametrosReconstituicao& parametros, const IndiceAnel& indice, const QPointF& partida,
              ResultadoReconstituicao& r)
{
    const int modo = std::clamp(parametros.encaixe, 0, 2);
    if (modo == 0)
        return;
    // Turning about the start vertex leaves it where it is: it pairs with
    // nothing.
    const size_t primeiro = modo == 1 ? 1 : 0;
    const bool comEscala = modo == 2 && parametros.escala;
    double giro = 0;
    double escala = 1;
    std::vector<QPointF> origem, destino;
    for (int iteracao = 0; iteracao < kIteracoes; ++iteracao) {
        // Taken afresh from the moved traverse on each pass, so every step found is an increment
        // on the ones before.
        origem.assign(r.poligono.begin() + std::ptrdiff_t(std::min(primeiro, r.poligono.size())), r.poligono.end());
        destino.resize(origem.size());
        for (size_t i = 0; i < origem.size(); ++i)
            indice.distancia(origem[i], &destino[i]);
        const PassoEncaixe passo = passoEncaixe(origem, destino, modo == 1 ? &partida : nullptr, comEscala);
        if (!passo.valido)
            break;
        aplicar(passo, r);
        // Scales multiply and turns add up: steps of 1.01 and 1.02 make 1.0302, steps of 2° and
        // 0.5° make 2.5°.
        escala *= passo.escala;
        giro += passo.giro;
        // With the pivot fixed both pivots are the same point and this is zero, leaving the turn
        // to decide when to stop.
        const QPointF deriva = passo.pivoOrigem - passo.pivoDestino;
        if (std::abs(passo.giro) < 1e-10 && std::hypot(deriva.x(), deriva.y()) < 1e-7
            && std::abs(passo.escala - 1) < 1e-10)
            break;
    }
    // The fit turns counter-clockwise; an azimuth turns clockwise.
    r.giroEncaixe = -giro * 180 / kPi;
    r.escala = escala;
}

void graduar(const ParametrosReconstituicao& parametros, const IndiceAnel& indice, ResultadoReconstituicao& r)
{
    for (ResultadoLance& l : r.lances) {
        // Measured before the check below, so a course that was not traced still gets its
        // deviations, though no grade.
        l.desvioInicio = indice.distancia(l.inicio);
        l.desvioFim = indice.distancia(l.fim);
        if (!l.tracado) {
            l.situacao = Situacao::SemMedida;
            continue;
        }
        const double d = std::max(l.desvioInicio, l.desvioFim);
        // Both limits are inclusive. With a tolerance of 5 m, a deviation of 4 coincides, 8 asks
        // for attention and 11 diverges.
        if (d <= parametros.tolerancia) {
            l.situacao = Situacao::Coincide;
            ++r.coincidem;
        } else if (d <= 2 * parametros.tolerancia) {
            l.situacao = Situacao::Atencao;
            ++r.atencao;
        } else {
            l.situacao = Situacao::Diverge;
            ++r.divergem;
        }
    }
    // Mean and maximum run over the vertices, start included, and not over the rows.
    double soma = 0;
    for (const QPointF& v : r.poligono) {
        const double d = indice.distancia(v);
        soma += d;
        r.desvioMaximo = std::max(r.desvioMaximo, d);
    }
    r.desvioMedio = soma / double(r.poligono.size());
}

} // namespace

QString nomeSituacao(Situacao situacao)
{
    switch (situacao) {
    case Situacao::Coincide:
        return QStringLiteral("Coincide");
    case Situacao::Atencao:
        return QStringLiteral("Atenção");
    case Situacao::Diverge:
        return QStringLiteral("Diverge");
    default:
        return QStringLiteral("Sem medida");
    }
}

// Solves one least-squares step for pairs matched by index. Without a fixed pivot the two
// centroids serve as pivots, which gives the best shift; with one, the step can only turn and
// scale about it. The caller has to check valido before using the step.
PassoEncaixe passoEncaixe(const std::vector<QPointF>& origem, const std::vector<QPointF>& destino,
                          const QPointF* pivoFixo, bool comEscala)
{
    PassoEncaixe passo;
    const size_t n = std::min(origem.size(), destino.size());
    if (n == 0)
        return passo;
    if (pivoFixo) {
        passo.pivoOrigem = passo.pivoDestino = *pivoFixo;
    } else {
        QPointF somaP, somaQ;
        for (size_t i = 0; i < n; ++i) {
            somaP += origem[i];
            somaQ += destino[i];
        }
        passo.pivoOrigem = somaP / double(n);
        passo.pivoDestino = somaQ / double(n);
    }
    // D and C: the cosine and sine parts of the pairs' cross moment; A: the
    // spread of the origin about its pivot.
    double d = 0, c = 0, a = 0;
    for (size_t i = 0; i < n; ++i) {
        const QPointF u = origem[i] - passo.pivoOrigem;
        const QPointF v = destino[i] - passo.pivoDestino;
        d += u.x() * v.x() + u.y() * v.y();
        c += u.x() * v.y() - u.y() * v.x();
        a += u.x() * u.x() + u.y() * u.y();
    }
    // With every origin point on the pivot there is no direction to turn and the scale would
    // divide by zero.
    if (!(a > 0))
        return passo;
    passo.valido = true;
    // For a single pair u = (1, 0), v = (0, 2): d = 0, c = 2 and a = 1, so the turn is 90°
    // counter-clockwise and the scale, if asked for, is 2.
    passo.giro = std::atan2(c, d);
    passo.escala = comEscala ? std::sqrt(d * d + c * c) / a : 1;
    return passo;
}

ResultadoReconstituicao reconstituir(const std::vector<Lance>& lances, const ParametrosReconstituicao& parametros,
                                     const std::vector<QPointF>& anel, const QPointF& partida)
{
    ResultadoReconstituicao r;
    r.areaMatriculaHa = parametros.areaMatriculaHa;
    if (anel.size() < 3) {
        r.erro = QStringLiteral("Escolha o perímetro levantado no desenho.");
        return r;
    }
    r.areaLevantamentoHa = areaAnel(anel) / 10000;
    // The rows are filled before this check, so a result refused here still carries the note
    // telling why each course was not traced.
    if (tracar(lances, parametros, partida, r) < 2) {
        r.erro = QStringLiteral("São precisos pelo menos 2 lances com rumo e distância.");
        return r;
    }
    // Must come before the fit: a scale would change the gap while the perimeter stays as traced,
    // and the precision would mix the two.
    fechamento(r);
    const IndiceAnel indice(anel);
    encaixar(parametros, indice, partida, r);
    r.giroTotal = parametros.declinacao + r.giroEncaixe;
    r.deslocamentoX = r.poligono.front().x() - partida.x();
    r.deslocamentoY = r.poligono.front().y() - partida.y();
    // Taken after the fit, so a scale found counts squared: 1.01 enlarges the area by 1.0201. Turn
    // and shift do not alter it.
    r.areaDescricaoHa = areaDaPoligonal(r.poligono) / 10000;
    graduar(parametros, indice, r);
    r.ok = true;
    return r;
}

} // namespace Zelvar
