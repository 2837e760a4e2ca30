#include "budget/Contorno.h"
#include "budget/Orcamento.h"
#include "records/Numeros.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace Zelvar {

// ---- Outline input and plane geometry ----

namespace {

// Latitude first; a pair typed the other way round is turned when only
// that reading fits the ranges.
bool aceitarPar(double a, double b, double* latitude, double* longitude)
{
    if (std::abs(a) <= 90) {
        if (std::abs(b) > 180)
            return false;
        *latitude = a;
        *longitude = b;
        return true;
    }
    if (std::abs(b) <= 90 && std::abs(a) <= 180) {
        *latitude = b;
        *longitude = a;
        return true;
    }
    return false;
}

} // namespace

bool lerCoordenada(const QString& texto, double* latitude, double* longitude)
{
    static const QRegularExpression decimal(
        QStringLiteral("^\\s*([-+]?\\d+(?:[.,]\\d+)?)\\s*[;,\\s]\\s*([-+]?\\d+(?:[.,]\\d+)?)\\s*$"));
    static const QRegularExpression grupo(QStringLiteral("(\\d+(?:[.,]\\d+)?)\\s*\u00B0\\s*(?:(\\d+(?:[.,]\\d+)?)\\s*'"
                                                         "\\s*)?(?:(\\d+(?:[.,]\\d+)?)\\s*\"\\s*)?([NSEWLO])"));

    // Typographic quotes, as word processors and phones type them.
    QString t = texto.trimmed().toUpper();
    t.replace(QChar(0x2019), '\'').replace(QChar(0x201D), '"').replace(QStringLiteral("''"), QStringLiteral("\""));

    const QRegularExpressionMatch par = decimal.match(t);
    if (par.hasMatch())
        return aceitarPar(numeroComVirgulaOuPonto(par.captured(1)), numeroComVirgulaOuPonto(par.captured(2)), latitude,
                          longitude);

    double lat = 0;
    double lon = 0;
    int grupos = 0;
    for (auto it = grupo.globalMatch(t); it.hasNext(); ++grupos) {
        const QRegularExpressionMatch g = it.next();
        const double valor = numeroComVirgulaOuPonto(g.captured(1)) + numeroComVirgulaOuPonto(g.captured(2)) / 60
                             + numeroComVirgulaOuPonto(g.captured(3)) / 3600;
        const QChar hemisferio = g.captured(4).at(0);
        if (hemisferio == 'N' || hemisferio == 'S')
            lat = hemisferio == 'N' ? valor : -valor;
        else
            lon = (hemisferio == 'E' || hemisferio == 'L') ? valor : -valor;
    }
    if (grupos != 2)
        return false;
    return aceitarPar(lat, lon, latitude, longitude);
}

namespace {

// A number of a tuple, in C notation ("-48.5", "1e-3", a leading "+"
// allowed) and nothing around it; nothing when it is not finite. Read
// without the locale machinery of QString::toDouble, which costs more than
// the rest of the import on a file of millions of points.
std::optional<double> numeroKml(QStringView texto)
{
    if (texto.startsWith(QLatin1Char('+')) && !texto.sliced(1).startsWith(QLatin1Char('-')))
        texto = texto.sliced(1);
    char ascii[128];
    const qsizetype n = texto.size();
    if (n == 0 || n >= qsizetype(sizeof ascii))
        return std::nullopt;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = texto[i].unicode();
        if (c > 127)
            return std::nullopt;
        ascii[i] = char(c);
    }
    double valor = 0;
    const auto [fim, erro] = std::from_chars(ascii, ascii + n, valor);
    if (erro != std::errc() || fim != ascii + n || !std::isfinite(valor))
        return std::nullopt;
    return valor;
}

// One "lon,lat[,alt]" tuple; nothing when it has fewer than two numbers.
std::optional<QPointF> tuplaKml(QStringView tupla)
{
    const qsizetype virgula = tupla.indexOf(QLatin1Char(','));
    if (virgula < 0)
        return std::nullopt;
    const QStringView resto = tupla.sliced(virgula + 1);
    const qsizetype outra = resto.indexOf(QLatin1Char(','));
    const std::optional<double> x = numeroKml(tupla.first(virgula));
    const std::optional<double> y = numeroKml(outra < 0 ? resto : resto.first(outra));
    if (!x || !y)
        return std::nullopt;
    return QPointF(*x, *y);
}

// Tuples separated by whitespace. Walked in place: a client's outline may
// hold millions of them, and a list of pieces per tuple would cost more than
// the numbers themselves.
std::vector<QPointF> tuplasKml(QStringView texto)
{
    std::vector<QPointF> pontos;
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n;) {
        while (i < n && texto[i].isSpace())
            ++i;
        qsizetype fim = i;
        while (fim < n && !texto[fim].isSpace())
            ++fim;
        if (fim > i)
            if (const std::optional<QPointF> p = tuplaKml(texto.sliced(i, fim - i)))
                pontos.push_back(*p);
        i = fim;
    }
    return pontos;
}

// Map viewers close a ring by repeating its first point; we keep it open.
void abrirAnel(std::vector<QPointF>* anel)
{
    if (anel->size() >= 4 && anel->back() == anel->front())
        anel->pop_back();
}

// The elements whose nesting decides what a <coordinates> is. Only how many
// of each are open is kept, so each <coordinates> is placed in constant time
// however deep the file nests (a stack of names searched at every one made a
// hostile file of 5 MB take 13 s).
enum class Elemento : unsigned char { Outro, Placemark, Polygon, Interno, LineString, LinearRing };

Elemento elementoKml(QStringView nome)
{
    if (nome == QLatin1String("Placemark"))
        return Elemento::Placemark;
    if (nome == QLatin1String("Polygon"))
        return Elemento::Polygon;
    if (nome == QLatin1String("innerBoundaryIs"))
        return Elemento::Interno;
    if (nome == QLatin1String("LineString"))
        return Elemento::LineString;
    if (nome == QLatin1String("LinearRing"))
        return Elemento::LinearRing;
    return Elemento::Outro;
}

} // namespace

ConteudoKml lerKml(const QByteArray& kml)
{
    ConteudoKml c;
    QXmlStreamReader xml(kml);
    std::vector<Elemento> abertos;                   // the open elements, outermost first
    int quantos[int(Elemento::LinearRing) + 1] = {}; // how many of each kind are open
    QString nomePlacemark;
    bool poligonoLido = false; // the current Polygon already gave its outline
    auto abertosDe = [&](Elemento e) { return quantos[int(e)] > 0; };

    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            if (!abertos.empty()) {
                --quantos[int(abertos.back())];
                abertos.pop_back();
            }
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;

        const QStringView nome = xml.name();
        const bool noPlacemark = !abertos.empty() && abertos.back() == Elemento::Placemark;
        if (nome == QLatin1String("name") && noPlacemark) {
            nomePlacemark = xml.readElementText().trimmed();
        } else if (nome == QLatin1String("coordinates")) {
            std::vector<QPointF> pontos = tuplasKml(xml.readElementText());
            if (xml.hasError())
                break; // a cut-off list is not a ring
            if (abertosDe(Elemento::Polygon)) {
                // Only the outer boundary: holes do not change what is surveyed.
                if (poligonoLido || abertosDe(Elemento::Interno) || pontos.size() < 3)
                    continue;
                abrirAnel(&pontos);
                c.poligonos.push_back(pontos);
                poligonoLido = true;
            } else if (abertosDe(Elemento::LineString)) {
                if (pontos.size() >= 2) {
                    c.linhas.push_back(pontos);
                    c.nomes.append(nomePlacemark);
                    // One past the limit is enough to refuse the file: the
                    // rest of a 64 MB flood of lines is not read.
                    if (c.linhas.size() > size_t(kMaxLinhasContorno))
                        break;
                }
            } else if (abertosDe(Elemento::LinearRing) && pontos.size() >= 3) {
                abrirAnel(&pontos);
                c.poligonos.push_back(pontos);
            }
        } else {
            const Elemento e = elementoKml(nome);
            if (e == Elemento::Placemark)
                nomePlacemark.clear();
            else if (e == Elemento::Polygon)
                poligonoLido = false;
            abertos.push_back(e);
            ++quantos[int(e)];
        }
    }
    return c;
}

std::vector<std::vector<QPointF>> dividirAnel(const std::vector<QPointF>& anel, std::vector<int> cortes)
{
    std::vector<std::vector<QPointF>> pecas;
    const int n = static_cast<int>(anel.size());
    if (n <= 2)
        return pecas;

    std::vector<int> validos;
    for (int c : cortes)
        if (c >= 0 && c < n && std::find(validos.begin(), validos.end(), c) == validos.end())
            validos.push_back(c);
    std::sort(validos.begin(), validos.end());
    if (validos.empty())
        validos.push_back(0);

    for (size_t i = 0; i < validos.size(); ++i) {
        const int inicio = validos[i];
        const int fim = i + 1 < validos.size() ? validos[i + 1] : validos.front() + n;
        std::vector<QPointF> peca;
        for (int k = inicio; k <= fim; ++k)
            peca.push_back(anel[k % n]);
        pecas.push_back(peca);
    }
    return pecas;
}

double comprimentoDe(const std::vector<QPointF>& pontos)
{
    double soma = 0;
    for (size_t i = 1; i < pontos.size(); ++i)
        soma += std::hypot(pontos[i].x() - pontos[i - 1].x(), pontos[i].y() - pontos[i - 1].y());
    return soma;
}

double areaDe(const std::vector<QPointF>& anel)
{
    double soma = 0;
    for (size_t i = 0; i < anel.size(); ++i) {
        const QPointF& a = anel[i];
        const QPointF& b = anel[(i + 1) % anel.size()];
        soma += a.x() * b.y() - b.x() * a.y();
    }
    return std::abs(soma) / 2;
}

} // namespace Zelvar
