#include "reconstitution/ReconstituicaoEstudo.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

#include "budget/TextosBr.h"

// The figure is drawn in image pixels: the ground is mapped with one scale
// for both axes, north up, centred inside a margin of 9 % of the smaller
// side; every length of pens, discs and offsets follows the line unit u, so
// the figure reads alike at any size.

namespace Zelvar {

namespace {

const QColor kLev(29, 158, 117);   // the surveyed perimeter
const QColor kRec(216, 90, 48);    // the reconstituted traverse
const QColor kErro(226, 75, 74);   // closing line, start vertex and its label
const QColor kRotulo(120, 50, 20); // course labels

QPen caneta(const QColor& cor, double largura, Qt::PenStyle estilo = Qt::SolidLine)
{
    return QPen(cor, largura, estilo, Qt::SquareCap, Qt::BevelJoin);
}

// Ground to image: one scale, the drawing centred, y turned north up.
struct Mapa
{
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    double s = 1, offX = 0, offY = 0, altura = 0;

    QPointF operator()(const QPointF& p) const
    {
        return QPointF((p.x() - minX) * s + offX, (altura - offY) - (p.y() - minY) * s);
    }
};

Mapa mapaDe(const std::vector<QPointF>& pontos, int largura, int altura, double margem)
{
    Mapa m;
    for (const QPointF& p : pontos) {
        m.minX = std::min(m.minX, p.x());
        m.maxX = std::max(m.maxX, p.x());
        m.minY = std::min(m.minY, p.y());
        m.maxY = std::max(m.maxY, p.y());
    }
    const double dx = m.maxX - m.minX;
    const double dy = m.maxY - m.minY;
    m.s = std::min((altura - 2 * margem) / std::max(dy, 1e-6), (largura - 2 * margem) / std::max(dx, 1e-6));
    m.offX = (largura - dx * m.s) / 2;
    m.offY = (altura - dy * m.s) / 2;
    m.altura = altura;
    return m;
}

QPolygonF mapear(const std::vector<QPointF>& pontos, const Mapa& m)
{
    QPolygonF poligono;
    for (const QPointF& p : pontos)
        poligono << m(p);
    return poligono;
}

void setaDoNorte(QPainter& pintor, int largura, double margem)
{
    const QPointF c(largura - 0.6 * margem, 1.35 * margem);
    QPainterPath seta;
    seta.moveTo(c.x(), c.y() - 0.45 * margem);
    seta.lineTo(c.x() + 0.14 * margem, c.y() + 0.2 * margem);
    seta.lineTo(c);
    seta.lineTo(c.x() - 0.14 * margem, c.y() + 0.2 * margem);
    seta.closeSubpath();
    pintor.setPen(caneta(Qt::black, 1.5));
    pintor.setBrush(Qt::black);
    pintor.drawPath(seta);
    pintor.drawText(QRectF(c.x() - 30, c.y() - 0.95 * margem, 60, 0.4 * margem), Qt::AlignCenter, QStringLiteral("N"));
}

// The longest round length (1, 2 or 5 times a power of ten) within 22 % of
// the image's width.
void barraDeEscala(QPainter& pintor, int largura, int altura, double margem, double s)
{
    const double alvo = 0.22 * largura / s;
    const double p = std::pow(10.0, std::floor(std::log10(alvo)));
    double passo = p;
    for (double candidato : {p, 2 * p, 5 * p, 10 * p})
        if (candidato <= alvo)
            passo = candidato;
    const double comprimento = passo * s;
    const double x0 = 0.6 * margem;
    const double y = altura - 0.45 * margem;
    pintor.setPen(caneta(Qt::black, 2));
    pintor.drawLine(QPointF(x0, y), QPointF(x0 + comprimento, y));
    pintor.drawLine(QPointF(x0, y), QPointF(x0, y - 8));
    pintor.drawLine(QPointF(x0 + comprimento, y), QPointF(x0 + comprimento, y - 8));
    pintor.drawText(QRectF(x0, y - 0.42 * margem, comprimento, 0.32 * margem), Qt::AlignCenter,
                    numero(passo, 0) + QStringLiteral(" m"));
}

// In its place at the top left, on a white panel of its own size: a
// traverse that reaches the corner passes under it, not through it.
void legenda(QPainter& pintor, double margem, double u, int px)
{
    const double x0 = 0.6 * margem;
    const double h = 0.5 * margem;
    const double y2 = h + 1.6 * px;
    const QString levantamento = QStringLiteral("Levantamento");
    const QString reconstituida = QStringLiteral("Matrícula reconstituída");
    const QFontMetricsF medida(pintor.font());
    const double meiaCaneta = 0.7 * 1.4 * u; // the samples' square caps pass their ends by this much
    QRectF painel =
        QRectF(QPointF(x0, h), QPointF(x0 + h, y2)).adjusted(-meiaCaneta, -meiaCaneta, meiaCaneta, meiaCaneta);
    painel |= medida.boundingRect(levantamento).translated(2 * x0, h + 0.35 * px);
    painel |= medida.boundingRect(reconstituida).translated(2 * x0, y2 + 0.35 * px);
    pintor.fillRect(painel.adjusted(-u, -u, u, u), Qt::white);

    pintor.setPen(caneta(kLev, 1.4 * u));
    pintor.drawLine(QPointF(x0, h), QPointF(x0 + h, h));
    pintor.setPen(Qt::black);
    pintor.drawText(QPointF(2 * x0, h + 0.35 * px), levantamento);
    pintor.setPen(caneta(kRec, 1.4 * u, Qt::DashLine));
    pintor.drawLine(QPointF(x0, y2), QPointF(x0 + h, y2));
    pintor.setPen(Qt::black);
    pintor.drawText(QPointF(2 * x0, y2 + 0.35 * px), reconstituida);
}

} // namespace

QImage figuraReconstituicao(const std::vector<QPointF>& levantamento, const ResultadoReconstituicao& resultado,
                            int largura, int altura)
{
    QImage imagem(std::max(largura, 1), std::max(altura, 1), QImage::Format_ARGB32);
    imagem.fill(Qt::white);
    std::vector<QPointF> todos = levantamento;
    todos.insert(todos.end(), resultado.poligono.begin(), resultado.poligono.end());
    if (todos.size() < 2)
        return imagem;

    const double margem = 0.09 * std::min(largura, altura);
    const double u = std::max(largura / 400.0, 2.0);
    const Mapa mapa = mapaDe(todos, largura, altura, margem);
    const QPolygonF anel = mapear(levantamento, mapa);
    const QPolygonF poligonal = mapear(resultado.poligono, mapa);

    QPainter pintor(&imagem);
    pintor.setRenderHint(QPainter::Antialiasing);
    QFont fonte(QStringLiteral("Arial"));
    const int px = largura / 55;
    fonte.setPixelSize(std::max(px, 1));
    pintor.setFont(fonte);

    QColor preenchimento = kLev;
    preenchimento.setAlpha(28);
    pintor.setPen(caneta(kLev, 1.4 * u));
    pintor.setBrush(preenchimento);
    pintor.drawPolygon(anel, Qt::OddEvenFill);

    pintor.setBrush(Qt::NoBrush);
    pintor.setPen(caneta(kRec, 1.4 * u, Qt::DashLine));
    pintor.drawPolyline(poligonal);

    if (poligonal.size() >= 2 && resultado.erroFechamento > 1e-6) {
        pintor.setPen(caneta(kErro, u, Qt::DotLine));
        pintor.drawLine(poligonal.last(), poligonal.first());
    }

    // Vertex i ends course i: the labels run up to the last vertex but one,
    // whose course closes back onto the start.
    for (qsizetype i = 1; i < poligonal.size(); ++i) {
        const QPointF& v = poligonal[i];
        pintor.setPen(Qt::NoPen);
        pintor.setBrush(kRec);
        pintor.drawEllipse(v, 1.8 * u, 1.8 * u);
        if (i + 1 < poligonal.size()) {
            pintor.setPen(kRotulo);
            pintor.drawText(QPointF(v.x() + 2.5 * u, v.y() - 2.5 * u), QStringLiteral("L%1").arg(i));
        }
    }
    // The start last: a traverse that closes ends on it, and its disc would
    // hide the start.
    if (!poligonal.isEmpty()) {
        const QPointF& partida = poligonal.first();
        pintor.setPen(Qt::NoPen);
        pintor.setBrush(kErro);
        pintor.drawEllipse(partida, 1.8 * u, 1.8 * u);
        pintor.setPen(kErro);
        pintor.drawText(QPointF(partida.x() + 2.5 * u, partida.y() + 7 * u), QStringLiteral("Partida"));
    }

    setaDoNorte(pintor, largura, margem);
    barraDeEscala(pintor, largura, altura, margem, mapa.s);
    legenda(pintor, margem, u, px);
    pintor.end();
    return imagem;
}

} // namespace Zelvar
