/*
 * Draws the module's icons as vector shapes and hands them out as painters under string keys.
 * Small helpers supply pens, pages, people, dots, text and the AI badge; each icon function
 * combines them in fixed coordinates, usually after contorno has set the host's outline.
 * embrulhado wraps each function so that pen, brush and antialiasing changes end with the icon.
 * Later shapes cover earlier ones, so the order of calls inside an icon matters, and the badge
 * comes last wherever it is used.
 */
#include "shell/ZelvarIcones.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>

namespace Zelvar {

namespace {

// Accent colours: the same on a dark or a light host.
constexpr QColor kLaranja(235, 104, 52);  // AI badge, dashed dividers, deed outline
constexpr QColor kAzul(42, 120, 214);     // dots, the "?"
constexpr QColor kVermelho(210, 60, 50);  // red status dots
constexpr QColor kAmbar(226, 170, 30);    // amber status dots
constexpr QColor kVerde(46, 140, 80);     // "$", "+1", check mark, green dots and bars
constexpr QColor kAzulSeta(30, 136, 229); // download arrow of the import icons

// --- Pens and simple shapes -------------------------------------------------

QPen caneta(const QColor& cor, qreal largura = 1.5, Qt::PenStyle estilo = Qt::SolidLine)
{
    // Square caps run half the pen width past each line end, so strokes look slightly longer than
    // their coordinates, and the dashes of a dashed pen grow in the same way.
    return QPen(QBrush(cor), largura, estilo, Qt::SquareCap, Qt::BevelJoin);
}

// Outlines in the host colour, no fill: the state every icon starts from.
void contorno(QPainter& p, const QColor& cor, qreal largura = 1.5)
{
    p.setPen(caneta(cor, largura));
    p.setBrush(Qt::NoBrush);
}

// With no pen the disc fills exactly the given rectangle; an outline would add half its width all
// round. The saved state gives callers back their outline pen and empty brush, so they can go on
// drawing shapes afterwards.
void ponto(QPainter& p, const QColor& cor, const QRectF& r)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(cor);
    p.drawEllipse(r);
    p.restore();
}

// The size is in pixels rather than points, so it belongs to the same coordinates as the shapes
// and does not follow the device's resolution. The text is centred both ways in the rectangle,
// which callers therefore use to place it.
void texto(QPainter& p, const QString& t, const QColor& cor, int pixels, const QRectF& r)
{
    p.save();
    QFont fonte = p.font();
    fonte.setPixelSize(pixels);
    fonte.setWeight(QFont::Bold);
    p.setFont(fonte);
    p.setPen(caneta(cor, 2));
    p.drawText(r, Qt::AlignCenter, t);
    p.restore();
}

// A person: head and shoulders.
void pessoa(QPainter& p, qreal cx, qreal cy, qreal r)
{
    // The figure reaches from 1.45 r above cy to r below it, and r to each side. With cy = 26 and
    // r = 6 the head spans y 17.3 to 23.9 and the shoulders end at y 32.
    p.drawEllipse(QPointF(cx, cy - 0.9 * r), 0.55 * r, 0.55 * r);
    QPainterPath ombros(QPointF(cx - r, cy + r));
    // Both control points lie at height cy, but the curve only climbs three quarters of the way to
    // them: its top is at cy + 0.25 r, which leaves a gap below the head.
    ombros.cubicTo(QPointF(cx - r, cy), QPointF(cx + r, cy), QPointF(cx + r, cy + r));
    p.drawPath(ombros);
}

// A page with a dog-ear of 6 at the top right.
void folha(QPainter& p, qreal x, qreal y, qreal w, qreal h)
{
    // The corner is cut by the third point, so w and h must be larger than 6. For x = 8, y = 4, w
    // = 22 the top edge runs from 8 to 24 and the cut ends at (30, 10).
    const QPointF pontos[] = {{x, y}, {x + w - 6, y}, {x + w, y + 6}, {x + w, y + h}, {x, y + h}};
    p.drawPolygon(pontos, 5);
    // These two strokes close the fold; they meet at its inner corner, (24, 10) in a page at (8,
    // 4) that is 22 wide.
    p.drawLine(QPointF(x + w - 6, y), QPointF(x + w - 6, y + 6));
    p.drawLine(QPointF(x + w - 6, y + 6), QPointF(x + w, y + 6));
}

// Text lines on a page, thinner than the outlines.
void linhas(QPainter& p, qreal x, qreal y, qreal w, qreal passo = 0)
{
    // Copying the current pen keeps its colour, so contorno must have run before. Only the width
    // changes, and the restore brings back the thicker outline.
    p.save();
    QPen fina = p.pen();
    fina.setWidthF(1.2);
    p.setPen(fina);
    // A positive step gives three lines, and the default of 0 gives a single one. From y = 14 with
    // step 4 they lie at 14, 18 and 22.
    for (int i = 0; i < (passo > 0 ? 3 : 1); ++i)
        p.drawLine(QPointF(x, y + i * passo), QPointF(x + w, y + i * passo));
    p.restore();
}

// The point given is the centre of the sign: the text box reaches 8 to each side and 9 up and
// down.
void cifrao(QPainter& p, qreal x, qreal y)
{
    texto(p, QStringLiteral("$"), kVerde, 15, QRectF(x - 8, y - 9, 16, 18));
}

// The AI badge: a four-pointed orange spark in the top right corner.
void ia(QPainter& p)
{
    // The spark is centred on (34, 6), with tips 5 away and inner points 1.4 away on both axes. It
    // covers x 29 to 39 and y 1 to 11, a corner that icons with the badge leave free or let it
    // overlap.
    static const QPointF faisca[] = {{34, 1},  {35.4, 4.6}, {39, 6}, {35.4, 7.4},
                                     {34, 11}, {32.6, 7.4}, {29, 6}, {32.6, 4.6}};
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(kLaranja);
    p.drawPolygon(faisca, 8, Qt::OddEvenFill);
    p.restore();
}

// Dashed orange line between the module's side and the neighbour's.
void divisa(QPainter& p, qreal x, qreal y1, qreal y2)
{
    p.save();
    p.setPen(caneta(kLaranja, 1.6, Qt::DashLine));
    p.drawLine(QPointF(x, y1), QPointF(x, y2));
    p.restore();
}

// Download arrow into a tray.
void importar(QPainter& p, const QColor& cor, qreal x, qreal bandeja0, qreal bandeja1)
{
    p.save();
    // The arrow is three separate lines meeting at (x, 18). A pen's join works only within one
    // path, so the round caps are what close the tip.
    QPen seta(QBrush(kAzulSeta), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(seta);
    p.drawLine(QPointF(x, 6), QPointF(x, 18));
    p.drawLine(QPointF(x - 5, 13), QPointF(x, 18));
    p.drawLine(QPointF(x + 5, 13), QPointF(x, 18));
    // Only the tray takes the host's colour; the arrow is the same blue on each host.
    p.setPen(caneta(cor, 1.4));
    p.drawLine(QPointF(bandeja0, 34), QPointF(bandeja1, 34));
    p.restore();
}

// --- The icons --------------------------------------------------------------

void orcamento(QPainter& p, const QColor& cor)
{
    contorno(p, cor);
    folha(p, 8, 4, 22, 30);
    linhas(p, 12, 14, 10, 4);
    cifrao(p, 26, 28);
}

// The front page is the back one moved 6 left and 6 down and made 2 taller, so the top and right
// edges of the back page stay in view.
void orcamentos(QPainter& p, const QColor& cor)
{
    contorno(p, cor);
    // Outlines only: the page behind shows through the front one.
    folha(p, 12, 2, 20, 26);
    folha(p, 6, 8, 20, 28);
    cifrao(p, 16, 24);
}

void perfis(QPainter& p, const QColor& cor)
{
    contorno(p, cor);
    // The outline zigzags between y 6 and 10 at the top and y 32 and 36 at the bottom. The two
    // lines after it join its corners at x = 14 and x = 26 as folds, and each dot lies in an outer
    // panel.
    const QPointF mapa[] = {{4, 10}, {14, 6}, {26, 10}, {36, 6}, {36, 32}, {26, 36}, {14, 32}, {4, 36}};
    p.drawPolygon(mapa, 8);
    p.drawLine(QPointF(14, 6), QPointF(14, 32));
    p.drawLine(QPointF(26, 10), QPointF(26, 36));
    ponto(p, kVerde, QRectF(6, 17, 6, 6));
    ponto(p, kAzul, QRectF(28, 17, 6, 6));
}

void realPrevisto(QPainter& p, const QColor& cor)
{
    contorno(p, cor);
    p.drawLine(QPointF(4, 34), QPointF(36, 34));
    // A translucent copy of the host colour, about 35 per cent opaque (90 of 255), keeps these
    // bars paler than the baseline on a dark or a light host.
    QColor previsto = cor;
    previsto.setAlpha(90);
    p.setPen(Qt::NoPen);
    p.setBrush(previsto);
    // Top and height of each bar must add up to 34, the baseline: 14 + 20, 10 + 24, 18 + 16 and 8
    // + 26. The green bar is the shorter one in the first pair and the taller one in the second.
    p.drawRect(QRectF(7, 14, 7, 20));
    p.drawRect(QRectF(23, 10, 7, 24));
    p.setBrush(kVerde);
    p.drawRect(QRectF(14, 18, 7, 16));
    p.drawRect(QRectF(30, 8, 6, 26));
}

void banco(QPainter& p, const QColor& cor)
{
    // The divider at y 20 halves the box, and the two short handles lie at 13 and 27, the middle
    // of each half.
    contorno(p, cor);
    p.drawRect(QRectF(6, 6, 28, 28));
    p.drawLine(QPointF(6, 20), QPointF(34, 20));
    p.drawLine(QPointF(16, 13), QPointF(24, 13));
    p.drawLine(QPointF(16, 27), QPointF(24, 27));
    ponto(p, kAzul, QRectF(27.5, 7.5, 5, 5));
}

void cadastro(QPainter& p, const QColor& cor)
{
    contorno(p, cor);
    p.drawEllipse(QRectF(5, 5, 20, 7));
    p.drawLine(QPointF(5, 8.5), QPointF(5, 28));
    // The right side stops at 22, above the 28 of the left side, to make room for the person drawn
    // in that corner.
    p.drawLine(QPointF(25, 8.5), QPointF(25, 22));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. Starting
    // at 180 degrees, a span of 180 draws the lower half of the ellipse, and the 90 on the next
    // line draws only its lower left quarter, clear of the person.
    p.drawArc(QRectF(5, 13, 20, 7), 180 * 16, 180 * 16);
    p.drawArc(QRectF(5, 24.5, 20, 7), 180 * 16, 90 * 16);
    pessoa(p, 30, 30, 6);
    ponto(p, kVerde, QRectF(30.5, 5.5, 5, 5));
}

void importarProprietarios(QPainter& p, const QColor& cor)
{
    contorno(p, cor);
    // The page begins at y 12, just below the badge, which ends at y 11; the person is centred on
    // it at x 27. The arrow and tray keep to x 3 to 15 on the left.
    folha(p, 18, 12, 18, 24);
    pessoa(p, 27, 26, 5);
    importar(p, cor, 9, 3, 15);
    ia(p);
}

void importarConfrontantes(QPainter& p, const QColor& cor)
{
    contorno(p, cor);
    // The divider at x 22 separates the tray, which ends at 16, from the page, which starts at 26.
    divisa(p, 22, 6, 36);
    folha(p, 26, 14, 11, 16);
    importar(p, cor, 10, 4, 16);
    ia(p);
}

void documentosProprietarios(QPainter& p, const QColor& cor)
{
    contorno(p, cor);
    folha(p, 16, 8, 18, 26);
    linhas(p, 20, 18, 9, 4);
    // The shoulders span x 4 to 16 and so just touch the page's left edge; they end at y 32, above
    // the dot that starts at 33.5.
    pessoa(p, 10, 26, 6);
    ponto(p, kVerde, QRectF(7.5, 33.5, 5, 5));
    ia(p);
}

void documentosConfrontantes(QPainter& p, const QColor& cor)
{
    contorno(p, cor);
    // Here the person stands left of the divider and the page right of it, with 4 units free on
    // both sides.
    divisa(p, 20, 4, 36);
    pessoa(p, 10, 22, 6);
    folha(p, 24, 12, 12, 18);
    ia(p);
}

void parede(QPainter& p, const QColor& cor)
{
    contorno(p, cor);
    // The same four points give the line and the 5 by 5 squares centred on them. The dots have
    // their own coordinates, so moving a vertex means moving its dot too: vertex (16, 12) goes
    // with the dot centred on (17, 14).
    const QPointF divisaLevantada[] = {{4, 30}, {16, 12}, {28, 22}, {36, 8}};
    p.drawPolyline(divisaLevantada, 4);
    p.save();
    p.setPen(caneta(cor, 1.3));
    for (const QPointF& v : divisaLevantada)
        p.drawRect(QRectF(v.x() - 2.5, v.y() - 2.5, 5, 5));
    p.restore();
    ponto(p, kVerde, QRectF(14.8, 11.8, 4.4, 4.4));
    ponto(p, kVerde, QRectF(24.8, 20.8, 4.4, 4.4));
    ponto(p, kAmbar, QRectF(3.8, 29.8, 4.4, 4.4));
}

void reconstituicao(QPainter& p, const QColor& cor)
{
    const QPointF levantamento[] = {{5, 30}, {12, 8}, {32, 10}, {35, 32}};
    // This icon does not call contorno, so it clears the brush itself; otherwise a brush left in
    // the painter would fill the polygon.
    p.setBrush(Qt::NoBrush);
    p.setPen(caneta(kVerde, 1.8));
    p.drawPolygon(levantamento, 4);
    const QPointF matricula[] = {{5, 30}, {14, 11}, {31, 14}, {32, 35}, {9, 34}};
    p.setPen(caneta(kLaranja, 1.6, Qt::DashLine));
    // A polyline stays open, unlike the polygon above. Both outlines start at (5, 30), but this
    // one ends at (9, 34), and the gap between its ends is part of the picture.
    p.drawPolyline(matricula, 5);
    p.setPen(caneta(cor, 1.2));
    for (const QPointF& v : matricula)
        p.drawEllipse(v, 1.6, 1.6);
    ia(p);
}

void explicar(QPainter& p, const QColor& cor)
{
    contorno(p, cor);
    // Balloon and tail in one path; the tail hangs from the bottom edge.
    QPainterPath balao;
    // The bottom edge lies at 6 + 22 = 28, which is where the tail starts and ends. If the
    // rectangle changes, the tail and the text box of the "?" must follow.
    balao.addRoundedRect(QRectF(4, 6, 30, 22), 4, 4);
    balao.moveTo(10, 28);
    balao.lineTo(8, 36);
    balao.lineTo(17, 28);
    p.drawPath(balao);
    texto(p, QStringLiteral("?"), kAzul, 16, QRectF(4, 6, 30, 22));
    ia(p);
}

void devolutiva(QPainter& p, const QColor& cor)
{
    contorno(p, cor);
    folha(p, 8, 6, 22, 28);
    linhas(p, 12, 15, 12, 5);
    // The dots are centred on y 15, 20 and 25, the heights that linhas gives from 15 with step 5,
    // so each text line ends in its own dot.
    ponto(p, kVermelho, QRectF(24.8, 12.8, 4.4, 4.4));
    ponto(p, kAmbar, QRectF(24.8, 17.8, 4.4, 4.4));
    ponto(p, kVerde, QRectF(24.8, 22.8, 4.4, 4.4));
    ia(p);
}

void exigencias(QPainter& p, const QColor& cor)
{
    contorno(p, cor);
    // drawPolygon joins the last point to the first, which gives the pediment its base at y 14, 2
    // above the columns.
    const QPointF frontao[] = {{4, 14}, {20, 5}, {36, 14}};
    p.drawPolygon(frontao, 3);
    for (qreal x : {9, 17, 25, 31})
        p.drawLine(QPointF(x, 16), QPointF(x, 30));
    p.drawLine(QPointF(4, 33), QPointF(36, 33));
    ponto(p, kAmbar, QRectF(18, 9, 4, 4));
}

void conferir(QPainter& p, const QColor& cor)
{
    contorno(p, cor);
    p.drawRoundedRect(QRectF(8, 7, 24, 29), 2, 2);
    p.drawRect(QRectF(15, 4, 10, 5));
    p.save();
    p.setPen(caneta(kVerde, 2));
    const QPointF marca[] = {{12, 16}, {14, 18}, {18, 13}};
    p.drawPolyline(marca, 3);
    p.restore();
    // Three single lines instead of one stepped call, because their spacing is uneven: 16, 24 and
    // 31. The check mark and the two dots sit at these heights.
    linhas(p, 21, 16, 8);
    linhas(p, 21, 24, 8);
    linhas(p, 21, 31, 8);
    ponto(p, kAmbar, QRectF(12.8, 21.8, 4.4, 4.4));
    ponto(p, kVermelho, QRectF(12.8, 28.8, 4.4, 4.4));
}

void pendentes(QPainter& p, const QColor& cor)
{
    contorno(p, cor);
    ponto(p, kVermelho, QRectF(6, 7, 6, 6));
    ponto(p, kAmbar, QRectF(6, 17, 6, 6));
    ponto(p, kAmbar, QRectF(6, 27, 6, 6));
    // Step 10 puts the lines at y 10, 20 and 30, level with the centres of the three dots.
    linhas(p, 16, 10, 18, 10);
}

void configuracoes(QPainter& p, const QColor& cor)
{
    contorno(p, cor);
    p.drawEllipse(QRectF(12, 12, 16, 16));
    p.drawEllipse(QRectF(17, 17, 6, 6));
    for (int i = 0; i < 8; ++i) {
        // With y pointing down, growing angles run clockwise: i = 0 points up, and i = 2 gives (1,
        // 0), a spoke from (29, 20) to (34, 20). Spokes start 9 from the centre, and their square
        // caps reach back into the ring of radius 8.
        const qreal a = qDegreesToRadians(45.0 * i);
        const QPointF direcao(qSin(a), -qCos(a)); // the first spoke points straight up
        p.drawLine(QPointF(20, 20) + 9 * direcao, QPointF(20, 20) + 14 * direcao);
    }
}

void sobre(QPainter& p, const QColor& cor)
{
    contorno(p, cor);
    p.drawEllipse(QRectF(5, 5, 30, 30));
    // Using the circle's own rectangle as the text box keeps the text centred in it.
    texto(p, QStringLiteral("+1"), kVerde, 14, QRectF(5, 5, 30, 30));
}

// The painter handed to the host: the icon drawn with antialiasing, and the
// painter's state given back as it came.
PintorDeIcone embrulhado(void (*desenho)(QPainter&, const QColor&))
{
    // The plain function pointer is captured by value, so the painter stays valid after this call
    // returns. Icon functions can leave pen and brush changed, as realPrevisto does, because the
    // restore here undoes it.
    return [desenho](QPainter& p, const QColor& cor) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        desenho(p, cor);
        p.restore();
    };
}

} // namespace

std::vector<std::pair<QString, PintorDeIcone>> iconesZelvar()
{
    // Keys must match the icone fields of catalogo, and the last two must match the names instalar
    // uses for the settings and about entries. Icons are looked up by key, so the order here does
    // not affect the menu.
    return {
        {QStringLiteral("zelorcamento"), embrulhado(orcamento)},
        {QStringLiteral("zelorcamentos"), embrulhado(orcamentos)},
        {QStringLiteral("zelperfis"), embrulhado(perfis)},
        {QStringLiteral("zelrealprevisto"), embrulhado(realPrevisto)},
        {QStringLiteral("zelbanco"), embrulhado(banco)},
        {QStringLiteral("zelcadastro"), embrulhado(cadastro)},
        {QStringLiteral("zelimpprop"), embrulhado(importarProprietarios)},
        {QStringLiteral("zelimpconf"), embrulhado(importarConfrontantes)},
        {QStringLiteral("zeldocprop"), embrulhado(documentosProprietarios)},
        {QStringLiteral("zeldocconf"), embrulhado(documentosConfrontantes)},
        {QStringLiteral("zelparede"), embrulhado(parede)},
        {QStringLiteral("zelreconst"), embrulhado(reconstituicao)},
        {QStringLiteral("zelexplicar"), embrulhado(explicar)},
        {QStringLiteral("zeldevolutiva"), embrulhado(devolutiva)},
        {QStringLiteral("zelexigencias"), embrulhado(exigencias)},
        {QStringLiteral("zelconferir"), embrulhado(conferir)},
        {QStringLiteral("zelpendentes"), embrulhado(pendentes)},
        {QStringLiteral("zelconfig"), embrulhado(configuracoes)},
        {QStringLiteral("zelsobre"), embrulhado(sobre)},
    };
}

} // namespace Zelvar
