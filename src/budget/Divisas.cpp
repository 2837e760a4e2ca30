/*
 * Turns what the user picks or draws into budget sections and into outlines for display. The main
 * path is trechosDosCortes: divisasPorLado assigns rows of the neighbours table to sides of the
 * ring, dividirAnel cuts the ring into pieces, and vizinhosDosLados gathers the neighbours along
 * each piece. Vertices are addressed by index in an open ring, so a picked polygon should go
 * through anelEscolhido before cuts are chosen on it. No state is kept between calls.
 */
#include "budget/Divisas.h"

#include "budget/TextosBr.h"
#include "records/Textos.h"
#include "storage/pasta/ValoresJson.h"

#include <QHash>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace Zelvar {

QColor corDoOrcamento()
{
    return QColor(200, 60, 160);
}

QColor corDoTrecho(TipoTrecho tipo)
{
    // The default branch takes Outro and also a value outside the enum, so a colour is returned in
    // every case.
    switch (tipo) {
    case TipoTrecho::Corrego:
        return QColor(42, 120, 214);
    case TipoTrecho::Cerca:
        return QColor(160, 100, 40);
    case TipoTrecho::Estrada:
        return QColor(120, 120, 120);
    case TipoTrecho::ParedeSigef:
        return QColor(46, 140, 80);
    default:
        return corDoOrcamento();
    }
}

int marcosDaCerca(double comprimento, double marcosPorKm)
{
    // Kept as a double until it is known to be finite, since converting NaN or infinity to int is
    // undefined; those give 0. With 4 per km, 1,125 m makes 4.5 and rounds to 5.
    const double marcos = std::round(comprimento / 1000 * marcosPorKm);
    return std::isfinite(marcos) ? int(marcos) : 0;
}

std::vector<QPointF> anelEscolhido(const std::vector<QPointF>& pontos)
{
    if (pontos.size() < 3)
        return {};
    std::vector<QPointF> anel = pontos;
    // The minimum of 4 leaves at least 3 points after the drop.
    if (anel.size() >= 4 && anel.back() == anel.front())
        anel.pop_back();
    return anel;
}

int verticeMaisProximo(const std::vector<QPointF>& anel, const QPointF& p)
{
    // Any real distance beats this start value. The strict comparison below keeps the earlier
    // vertex on a tie, and a NaN distance never wins.
    double melhor = 1e300;
    int indice = -1;
    for (size_t i = 0; i < anel.size(); ++i) {
        const double d = std::hypot(anel[i].x() - p.x(), anel[i].y() - p.y());
        if (d < melhor) {
            melhor = d;
            indice = int(i);
        }
    }
    return indice;
}

std::vector<std::vector<QPointF>> contornosDaDivisao(const std::vector<QPointF>& anel, const std::vector<int>& cortes)
{
    std::vector<std::vector<QPointF>> contornos{anel};
    // A chain of 1,500 m gives squares of half side 5 m; one of 300 m would give 1 m and is raised
    // to 2 m.
    const double s = std::max(comprimentoDe(anel) / 300, 2.0);
    for (int i : cortes) {
        // Skipped cuts leave no placeholder, so the result can hold fewer squares than there are
        // cuts.
        if (i < 0 || i >= int(anel.size()))
            continue;
        const double x = anel[size_t(i)].x();
        const double y = anel[size_t(i)].y();
        contornos.push_back({{x - s, y - s}, {x + s, y - s}, {x + s, y + s}, {x - s, y + s}});
    }
    return contornos;
}

Trecho trechoDoDesenho(const std::vector<QPointF>& pontos, double marcosPorKm)
{
    Trecho t;
    t.comprimento = comprimentoDe(pontos);
    t.marcos = marcosDaCerca(t.comprimento, marcosPorKm);
    t.origem = QStringLiteral("desenho");
    t.geometria = pontos;
    return t;
}

std::vector<DivisaDoDesenho> divisasDoDesenho(const QJsonArray& confrontantes, const std::vector<QuarvelPonto>& pontos)
{
    QHash<QString, QPointF> porCodigo;
    // Inserting replaces, so of two points with the same name the later one is used.
    for (const QuarvelPonto& p : pontos)
        porCodigo.insert(p.nome, QPointF(p.x, p.y));
    std::vector<DivisaDoDesenho> divisas;
    for (const QJsonValue& valor : confrontantes) {
        const QJsonObject linha = valor.toObject();
        const auto de = porCodigo.constFind(linha.value(QLatin1String("deCodigo")).toString());
        const auto ate = porCodigo.constFind(linha.value(QLatin1String("ateCodigo")).toString());
        // Rows that cannot be placed are dropped, so an index into the result is not a row number
        // of the table.
        if (de == porCodigo.cend() || ate == porCodigo.cend())
            continue;
        DivisaDoDesenho d{*de, *ate, {}};
        d.vizinho.publico = inteiroDe(linha.value(QLatin1String("divisaTipo")), 0) == 2;
        const QString via = linha.value(QLatin1String("viaNome")).toString().trimmed();
        d.vizinho.nome =
            d.vizinho.publico && !via.isEmpty() ? via : linha.value(QLatin1String("nome")).toString().trimmed();
        d.vizinho.documento = linha.value(QLatin1String("cpf")).toString().trimmed();
        d.vizinho.posse = inteiroDe(linha.value(QLatin1String("imovelTipo")), 0) == 2;
        divisas.push_back(d);
    }
    return divisas;
}

namespace {

// The ring's vertex at p, or -1 when none is within 0,1 m: the table's
// points and the picked ring are the same vertices, a KML ring is not.
int verticeEm(const std::vector<QPointF>& anel, const QPointF& p)
{
    const int i = verticeMaisProximo(anel, p);
    if (i < 0)
        return -1;
    const QPointF& v = anel[size_t(i)];
    // The limit is inclusive: a vertex 8 cm away matches, one 12 cm away does not.
    return std::hypot(v.x() - p.x(), v.y() - p.y()) <= 0.1 ? i : -1;
}

// For every side of the ring (vertex i to i + 1), the rows that run along
// it. The table may go round the ring either way, and a row may span
// several sides (vertices without a row of their own), so a row takes the
// way from its first vertex to its second that meets no other row's vertex.
std::vector<std::vector<size_t>> divisasPorLado(const std::vector<QPointF>& anel,
                                                const std::vector<DivisaDoDesenho>& divisas)
{
    const int n = int(anel.size());
    // One pair per row, unplaced rows included, so that k below is also the row's index in
    // divisas.
    std::vector<std::pair<int, int>> pontas;
    std::vector<bool> ehPonta(anel.size(), false);
    for (const DivisaDoDesenho& d : divisas) {
        pontas.emplace_back(verticeEm(anel, d.de), verticeEm(anel, d.ate));
        const auto [de, ate] = pontas.back();
        // Only rows with two distinct vertices on the ring mark end points; the others must not
        // block a neighbour's way.
        if (de >= 0 && ate >= 0 && de != ate)
            ehPonta[size_t(de)] = ehPonta[size_t(ate)] = true;
    }
    std::vector<std::vector<size_t>> porLado(anel.size());
    for (size_t k = 0; k < pontas.size(); ++k) {
        const auto [de, ate] = pontas[k];
        if (de < 0 || ate < 0 || de == ate)
            continue;
        // Walks forward from de, looking at the vertices strictly between the two ends. On a ring
        // of 4 with rows 2-0, 3-2 and 0-3, row 2-0 meets end point 3 going forward, so it is taken
        // from 0 to 2 and covers sides 0 and 1.
        bool livre = true;
        for (int i = (de + 1) % n; i != ate && livre; i = (i + 1) % n)
            livre = !ehPonta[size_t(i)];
        const int fim = livre ? ate : de;
        for (int i = livre ? de : ate; i != fim; i = (i + 1) % n)
            porLado[size_t(i)].push_back(k);
    }
    return porLado;
}

// The neighbours of the rows along sides primeiro .. primeiro + lados - 1,
// each once (names compared by normalizarTexto).
std::vector<VizinhoDoTrecho> vizinhosDosLados(const std::vector<std::vector<size_t>>& porLado, int primeiro, int lados,
                                              const std::vector<DivisaDoDesenho>& divisas)
{
    std::vector<VizinhoDoTrecho> vizinhos;
    QStringList vistos;
    for (int i = primeiro; i < primeiro + lados; ++i) {
        // The modulo carries a piece past the ring's start: on 5 sides, 3 sides from side 3 are 3,
        // 4 and 0.
        for (size_t k : porLado[size_t(i) % porLado.size()]) {
            const VizinhoDoTrecho& v = divisas[k].vizinho;
            // The prefix keeps a public way and a private holder of the same name apart. The first
            // row met supplies the neighbour that is kept.
            const QString chave = (v.publico ? QStringLiteral("p:") : QStringLiteral("n:")) + normalizarTexto(v.nome);
            if (vistos.contains(chave))
                continue;
            vistos.append(chave);
            vizinhos.push_back(v);
        }
    }
    return vizinhos;
}

} // namespace

std::vector<Trecho> trechosDosCortes(const std::vector<QPointF>& anel, const std::vector<int>& cortes,
                                     double marcosPorKm, const std::vector<DivisaDoDesenho>& divisas)
{
    const std::vector<std::vector<size_t>> porLado = divisasPorLado(anel, divisas);
    // The pieces start at the lowest valid cut and follow one another.
    int lado = int(anel.size());
    for (int c : cortes)
        if (c >= 0)
            lado = std::min(lado, c);
    // Without a valid cut dividirAnel cuts at vertex 0, so the side counter has to start there
    // too.
    if (lado == int(anel.size()))
        lado = 0;
    std::vector<Trecho> trechos;
    for (const std::vector<QPointF>& peca : dividirAnel(anel, cortes)) {
        Trecho t = trechoDoDesenho(peca, marcosPorKm);
        t.origem = QStringLiteral("polígono");
        // A piece includes both of its end vertices, so it has one side fewer than points. A ring
        // of 5 cut at 1 and 3 gives pieces of 2 and 3 sides, starting at sides 1 and 3. The
        // counter relies on dividirAnel returning the pieces in ring order.
        const int lados = int(peca.size()) - 1;
        t.vizinhosDoDesenho = vizinhosDosLados(porLado, lado, lados, divisas);
        lado += lados;
        // The empty test is needed because all_of is true on an empty list, which would turn a
        // piece without known neighbours into a public one.
        if (!t.vizinhosDoDesenho.empty()
            && std::all_of(t.vizinhosDoDesenho.begin(), t.vizinhosDoDesenho.end(),
                           [](const VizinhoDoTrecho& v) { return v.publico; }))
            t.vizinho = TipoVizinho::Publico;
        trechos.push_back(std::move(t));
    }
    return trechos;
}

QString textoDoImovel(const std::vector<QPointF>& anel)
{
    double perimetro = comprimentoDe(anel);
    // comprimentoDe measures an open chain, so the side from the last vertex back to the first is
    // added here.
    if (anel.size() > 1)
        perimetro += std::hypot(anel.front().x() - anel.back().x(), anel.front().y() - anel.back().y());
    // The area comes in square metres, and 10,000 of them make a hectare.
    return QStringLiteral("Imóvel: %1 ha, perímetro %2 m. Use \"Dividir em trechos\" para separar as divisas.")
        .arg(numero(areaDe(anel) / 10000, 2), numero(perimetro, 0));
}

std::vector<QPointF> quadradoDaCoordenada(const QPointF& utm)
{
    const double e = utm.x();
    const double n = utm.y();
    // Corners run anticlockwise from the lower left, 60 m to each side of the point, and the ring
    // is left open.
    return {{e - 60, n - 60}, {e + 60, n - 60}, {e + 60, n + 60}, {e - 60, n + 60}};
}

} // namespace Zelvar
