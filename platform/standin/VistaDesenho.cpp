/*
 * Paints the open drawing as a plan fitted to the widget, with later layers covering earlier ones
 * and the highlight on top. Each paint asks a callback for the current drawing, computes the
 * extent to show and builds from it one world-to-screen transform shared by the drawing steps.
 * Points that cannot be placed are rejected both when framing and when drawing, because a single
 * one would otherwise ruin the scale for everything else.
 */
#include "VistaDesenho.h"

#include "DesenhoSimulado.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>

#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

const QColor kFundo(30, 34, 39);
const QColor kPonto(220, 220, 220);
const QColor kConfrontante(130, 200, 160);

// No survey reaches a thousand kilometres from its origin a thousand times
// over: a point beyond that, or not a number, is one the view cannot place,
// and it is left out of the frame and of the picture.
constexpr double kAlcance = 1e9;

bool desenhavel(const QPointF& p)
{
    return std::abs(p.x()) <= kAlcance && std::abs(p.y()) <= kAlcance; // false for NaN too
}

// World (east, north) to screen: uniform scale, north up.
class Transformacao
{
public:
    Transformacao(const QRectF& mundo, const QRectF& tela)
    {
        // The lower bounds keep the divisions below from dividing by zero on a flat or empty
        // rectangle.
        const double largura = std::max(mundo.width(), 1e-6);
        const double altura = std::max(mundo.height(), 1e-6);
        // The smaller ratio makes both dimensions fit: a 200 by 100 world on a 400 by 300 screen
        // gives min(2, 3) = 2, filling the width and leaving space above and below.
        m_escala = std::min(tela.width() / largura, tela.height() / altura);
        m_centroMundo = mundo.center();
        m_centroTela = tela.center();
    }
    QPointF operator()(const QPointF& p) const
    {
        // Screen y grows downwards, hence the minus sign: at scale 2, a point 10 m north of the
        // world centre lands 20 px above the screen centre.
        return m_centroTela + QPointF((p.x() - m_centroMundo.x()) * m_escala, -(p.y() - m_centroMundo.y()) * m_escala);
    }
    double escala() const { return m_escala; }

private:
    double m_escala = 1.0;
    QPointF m_centroMundo, m_centroTela;
};

// Bounding box of world points; a single point gets a box of one metre.
class Caixa
{
public:
    void incluir(const QPointF& p)
    {
        if (!desenhavel(p))
            return;
        m_x0 = std::min(m_x0, p.x());
        m_y0 = std::min(m_y0, p.y());
        m_x1 = std::max(m_x1, p.x());
        m_y1 = std::max(m_y1, p.y());
    }
    // The limits start inverted, so the minimum stays above the maximum until a first point is
    // accepted.
    bool vazia() const { return m_x0 > m_x1; }
    QRectF retangulo() const
    {
        // With nothing to frame, an arbitrary 100 m square still gives the transform a usable
        // scale.
        if (vazia())
            return QRectF(0, 0, 100, 100);
        return QRectF(QPointF(m_x0, m_y0), QPointF(m_x1, m_y1)).adjusted(-0.5, -0.5, 0.5, 0.5);
    }

private:
    double m_x0 = 1e300, m_y0 = 1e300, m_x1 = -1e300, m_y1 = -1e300;
};

QRectF extensao(const DesenhoSimulado& d)
{
    Caixa caixa;
    // A highlight that asks for framing decides the view alone; if none of its points can be
    // placed, the whole drawing is framed instead.
    if (d.destaque().enquadrar) {
        for (const auto& c : d.destaque().contornos)
            for (const QPointF& p : c)
                caixa.incluir(p);
        if (!caixa.vazia())
            return caixa.retangulo();
    }
    // Only points, lines and geometries widen the frame; texts and tables may therefore fall
    // outside the picture.
    for (const QuarvelPonto& p : d.lerPontos())
        caixa.incluir(QPointF(p.x, p.y));
    for (const QuarvelLinha& l : d.linhas())
        for (const QPointF& p : l.pontos)
            caixa.incluir(p);
    for (const auto& g : d.geometrias())
        for (const QPointF& p : g.pontos)
            caixa.incluir(p);
    return caixa.retangulo();
}

// Empty when a point cannot be drawn: the whole line is left out.
QPolygonF naTela(const std::vector<QPointF>& pontos, const Transformacao& t)
{
    QPolygonF poligono;
    for (const QPointF& p : pontos) {
        if (!desenhavel(p))
            return QPolygonF();
        poligono << t(p);
    }
    return poligono;
}

Qt::PenStyle estiloDoTraco(int traco)
{
    return traco == 2 ? Qt::DashLine : traco == 3 ? Qt::DotLine : Qt::SolidLine;
}

// The neighbour of each boundary segment, written outside the perimeter
// beside the segment's middle edge, as a surveyor's plan shows it.
void desenharConfrontantes(QPainter& p, const DesenhoSimulado& d, const Transformacao& t)
{
    const QJsonArray trechos = d.lerConfrontantes();
    const std::vector<QuarvelPonto> pontos = d.lerPontos();
    if (trechos.isEmpty())
        return;
    // The perimeter: the points on the layer of the first segment's first
    // vertex, in the drawing's order.
    const QString primeiro = trechos.at(0).toObject().value("deCodigo").toString();
    const auto vertice =
        std::find_if(pontos.begin(), pontos.end(), [&](const QuarvelPonto& p) { return p.nome == primeiro; });
    if (vertice == pontos.end())
        return;
    QStringList nomes;
    std::vector<QPointF> naTelaDosVertices;
    QPointF centro;
    for (const QuarvelPonto& ponto : pontos) {
        // Names and screen positions are appended together, so an index found in nomes is also
        // valid in naTelaDosVertices.
        if (ponto.camada != vertice->camada || !desenhavel(QPointF(ponto.x, ponto.y)))
            continue;
        nomes << ponto.nome;
        naTelaDosVertices.push_back(t(QPointF(ponto.x, ponto.y)));
        centro += naTelaDosVertices.back();
    }
    const int n = nomes.size();
    if (n < 2)
        return;
    // The mean of the vertices, in screen pixels, serves below to tell the outer side of an edge
    // from the inner one.
    centro /= n;
    p.setPen(kConfrontante);
    for (const QJsonValue& v : trechos) {
        const QJsonObject trecho = v.toObject();
        const int de = nomes.indexOf(trecho.value("deCodigo").toString());
        const int ate = nomes.indexOf(trecho.value("ateCodigo").toString());
        // indexOf gives -1 for an unknown vertex, and a segment that starts and ends at the same
        // vertex has no edge to write beside.
        if (de < 0 || ate < 0 || de == ate)
            continue;
        // A segment may run over several vertices: take its middle edge.
        const int arestas = (ate - de + n) % n;
        // The modulo carries a segment past the end of the list: with n = 6, de = 4 and ate = 1
        // there are 3 edges and a = 5, the edge from vertex 5 to vertex 0. An even count takes the
        // earlier of the two middle edges.
        const int a = (de + (arestas - 1) / 2) % n;
        const QPointF inicio = naTelaDosVertices[a], fim = naTelaDosVertices[(a + 1) % n];
        const QPointF meio = (inicio + fim) / 2.0;
        QString nome = trecho.value("divisaTipo").toInt() == 2 ? trecho.value("viaNome").toString()
                                                               : trecho.value("nome").toString();
        // Several neighbours joined by "; " are stacked one per line, which has to happen before
        // the text is measured.
        nome.replace("; ", "\n");
        const QRectF caixa = p.fontMetrics().boundingRect(QRect(0, 0, 400, 100), Qt::AlignCenter, nome);
        // Along the edge's outward normal, far enough that the text box
        // clears the edge.
        QPointF normal(fim.y() - inicio.y(), inicio.x() - fim.x());
        // Zero when both ends fall on the same screen point: the edge then has no direction and
        // the division would give NaN.
        const double comprimento = std::hypot(normal.x(), normal.y());
        if (comprimento == 0)
            continue;
        normal /= comprimento;
        // A negative product means the normal points towards the centre, so it is reversed.
        if (QPointF::dotProduct(normal, meio - centro) < 0)
            normal = -normal;
        // Half the box's reach along the normal plus 8 px of gap: an 80 by 20 box sits 40 + 8 = 48
        // px from a vertical edge but 10 + 8 = 18 px from a horizontal one.
        const double afastamento =
            caixa.width() / 2 * std::abs(normal.x()) + caixa.height() / 2 * std::abs(normal.y()) + 8;
        const QPointF posicao = meio + normal * afastamento;
        p.drawText(QRectF(posicao - QPointF(caixa.width() / 2, caixa.height() / 2), caixa.size()), Qt::AlignCenter,
                   nome);
    }
}

} // namespace

// The function is called on every paint, so it must be callable; it returns null when no drawing
// is open.
VistaDesenho::VistaDesenho(std::function<const DesenhoSimulado*()> desenhoAtual, QWidget* pai)
    : QWidget(pai), m_desenhoAtual(std::move(desenhoAtual))
{
    setObjectName("quarvelVista");
    setMinimumSize(480, 360);
    setAutoFillBackground(false);
}

void VistaDesenho::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kFundo);
    p.setRenderHint(QPainter::Antialiasing);
    const DesenhoSimulado* d = m_desenhoAtual();
    if (!d) {
        p.setPen(kPonto);
        p.drawText(rect(), Qt::AlignCenter, "Nenhum desenho aberto.");
        return;
    }
    // This margin is in metres, whereas the one on the next line is in pixels and leaves room for
    // names written outside the perimeter. At the minimum size of 480 by 360, 300 by 240 px remain
    // for the plan.
    const QRectF mundo = extensao(*d).marginsAdded(QMarginsF(20, 20, 20, 20));
    const Transformacao t(mundo, QRectF(rect()).adjusted(90, 60, -90, -60));
    const QMap<QString, QColor> camadas = d->camadas();

    for (const auto& g : d->geometrias()) {
        p.setPen(QPen(camadas.value(g.camada, Qt::lightGray), 1.5));
        p.setBrush(Qt::NoBrush);
        const QPolygonF poligono = naTela(g.pontos, t);
        g.fechada ? p.drawPolygon(poligono) : p.drawPolyline(poligono);
    }
    for (const QuarvelLinha& l : d->linhas()) {
        // The line's own colour wins; without one it takes its layer's, or light grey when the
        // layer is not listed.
        p.setPen(QPen(l.cor.isValid() ? l.cor : camadas.value(l.camada, Qt::lightGray), 1.6, estiloDoTraco(l.traco)));
        p.drawPolyline(naTela(l.pontos, t));
    }

    QFont fonte = p.font();
    // Set before desenharConfrontantes, which measures and places its names with the painter's
    // current font.
    fonte.setPixelSize(11);
    p.setFont(fonte);
    for (const QuarvelPonto& ponto : d->lerPontos()) {
        if (!desenhavel(QPointF(ponto.x, ponto.y)))
            continue;
        const QPointF s = t(QPointF(ponto.x, ponto.y));
        p.setPen(QPen(kPonto, 1.2));
        // The cross is offset in pixels after the transform, so it keeps its size at any scale.
        p.drawLine(s + QPointF(-4, -4), s + QPointF(4, 4));
        p.drawLine(s + QPointF(-4, 4), s + QPointF(4, -4));
        p.drawText(s + QPointF(6, -6), ponto.nome);
    }
    desenharConfrontantes(p, *d, t);
    for (const QuarvelTexto& texto : d->textos()) {
        // Text height is in metres: 2 m at scale 5 gives 10 px. Non-finite sizes are skipped here
        // because the clamp and the conversion to int below cannot handle NaN.
        const double pixels = texto.altura * t.escala();
        if (!texto.visivel || !desenhavel(texto.posicao) || !std::isfinite(pixels) || !std::isfinite(texto.angulo))
            continue;
        p.save();
        // Moving the origin to the text's position makes the rotation turn about that point; save
        // and restore keep both from affecting the next item.
        p.translate(t(texto.posicao));
        // QPainter turns clockwise for positive angles, so the sign is reversed to make positive
        // drawing angles run counter-clockwise.
        p.rotate(-texto.angulo);
        QFont f = p.font();
        f.setBold(texto.negrito);
        f.setPixelSize(static_cast<int>(std::clamp(pixels, 8.0, 48.0)));
        p.setFont(f);
        p.setPen(texto.cor.isValid() ? texto.cor : kPonto);
        p.drawText(QPointF(0, 0), texto.texto);
        p.restore();
    }
    for (const auto& q : d->quadros()) {
        if (!desenhavel(q.posicao))
            continue;
        QStringList linhas{q.titulo, q.cabecalho.join(" | ")};
        for (const QStringList& l : q.linhas)
            linhas << l.join(" | ");
        p.setPen(kPonto);
        p.drawText(QRectF(t(q.posicao), QSizeF(600, 400)), Qt::AlignLeft | Qt::AlignTop, linhas.join('\n'));
    }
    const auto& destaque = d->destaque();
    p.setPen(QPen(destaque.cor, 3));
    p.setBrush(Qt::NoBrush);
    // Contours are drawn as open polylines, so one looks closed only if its last point repeats the
    // first.
    for (const auto& c : destaque.contornos)
        p.drawPolyline(naTela(c, t));
}
