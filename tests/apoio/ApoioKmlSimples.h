#pragma once

// The KML text read the plain way, as it was before the filter of
// budget/ContornoKml.cpp: the whole document handed to the XML reader, and
// each <coordinates> text split into tuples once the reader gave it whole.
// The oracle of the differential fuzz target of the KML reader; never used
// by the module. Beside it, a file that gives a few bytes at each read, to
// put a tag, a character or a tuple across the reader's blocks.

#include "budget/Contorno.h"
#include "budget/Orcamento.h"

#include <QBuffer>
#include <QXmlStreamReader>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

namespace Zelvar::Simples {

namespace detalhe {

// A number in C notation ("-48.5", "1e-3", a leading "+" allowed) and
// nothing around it; nothing when it is not finite.
inline std::optional<double> numeroKml(QStringView texto)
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
inline std::optional<QPointF> tuplaKml(QStringView tupla)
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

// Tuples separated by whitespace.
inline std::vector<QPointF> tuplasKml(QStringView texto)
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

inline void abrirAnel(std::vector<QPointF>* anel)
{
    if (anel->size() >= 4 && anel->back() == anel->front())
        anel->pop_back();
}

enum class Elemento : unsigned char { Outro, Placemark, Polygon, Interno, LineString, LinearRing };

inline Elemento elementoKml(QStringView nome)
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

} // namespace detalhe

// malCodificado, when given, tells whether the XML reader stopped on bytes
// its decoder refused: it decodes the whole document before reading it, and
// so gives nothing of such a file, where a reader of the file as it streams
// by gives what precedes them.
inline ConteudoKml lerKml(const QByteArray& kml, bool* malCodificado = nullptr)
{
    using detalhe::Elemento;
    ConteudoKml c;
    QXmlStreamReader xml(kml);
    std::vector<Elemento> abertos;
    int quantos[int(Elemento::LinearRing) + 1] = {};
    QString nomePlacemark;
    bool poligonoLido = false;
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
            std::vector<QPointF> pontos = detalhe::tuplasKml(xml.readElementText());
            if (xml.hasError())
                break;
            if (abertosDe(Elemento::Polygon)) {
                if (poligonoLido || abertosDe(Elemento::Interno) || pontos.size() < 3)
                    continue;
                detalhe::abrirAnel(&pontos);
                c.poligonos.push_back(pontos);
                poligonoLido = true;
            } else if (abertosDe(Elemento::LineString)) {
                if (pontos.size() >= 2) {
                    c.linhas.push_back(pontos);
                    c.nomes.append(nomePlacemark);
                    if (c.linhas.size() > size_t(kMaxLinhasContorno))
                        break;
                }
            } else if (abertosDe(Elemento::LinearRing) && pontos.size() >= 3) {
                detalhe::abrirAnel(&pontos);
                c.poligonos.push_back(pontos);
            }
        } else {
            const Elemento e = detalhe::elementoKml(nome);
            if (e == Elemento::Placemark)
                nomePlacemark.clear();
            else if (e == Elemento::Polygon)
                poligonoLido = false;
            abertos.push_back(e);
            ++quantos[int(e)];
        }
    }
    if (malCodificado)
        *malCodificado = xml.errorString() == QLatin1String("Encountered incorrectly encoded content.");
    return c;
}

// A file that gives at most `pedaco` bytes at each read (0: as many as
// asked), as a disk or a network share may.
class ArquivoAosPedacos : public QBuffer
{
public:
    ArquivoAosPedacos(const QByteArray& bytes, qint64 pedaco) : pedaco(pedaco)
    {
        setData(bytes);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

protected:
    qint64 readData(char* dados, qint64 maximo) override
    {
        return QBuffer::readData(dados, pedaco > 0 ? std::min(maximo, pedaco) : maximo);
    }

private:
    qint64 pedaco;
};

} // namespace Zelvar::Simples
