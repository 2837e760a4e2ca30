#include "reconstitution/ReconstituicaoInterno.h"

#include "budget/Orcamento.h"
#include "records/Textos.h"

#include <QRegularExpression>

#include <cmath>
#include <utility>

// Deeds write a bearing in many ways: a quadrant bearing with degree,
// minute and second marks or with the words graus, minutos and segundos, a
// hyphenated angle, a cardinal word, an azimuth. The reading below brings
// them all to one form (upper case, no accents, the marks ° ' ") and then
// takes the first angle it finds and the quadrant letters left around it.

namespace Zelvar {

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The cardinal words and what they become; the compound words first, so
// that "NORDESTE" is never read as "NORTE" and leftovers.
struct PalavraCardeal
{
    QString palavra;
    QRegularExpression inteira; // the word standing alone
    QString letras;
};

const std::vector<PalavraCardeal>& palavras()
{
    static const std::vector<PalavraCardeal> tabela = [] {
        const char* pares[][2] = {{"NORDESTE", " NE "}, {"NOROESTE", " NW "}, {"SUDESTE", " SE "}, {"SUDOESTE", " SW "},
                                  {"NORTE", " N "},     {"LESTE", " E "},     {"OESTE", " W "},    {"SUL", " S "}};
        std::vector<PalavraCardeal> t;
        for (const auto& par : pares) {
            const QString palavra = QLatin1String(par[0]);
            t.push_back({palavra, QRegularExpression(QStringLiteral("\\b%1\\b").arg(palavra)), QLatin1String(par[1])});
        }
        return t;
    }();
    return tabela;
}

// Degrees, minutes and seconds with their marks; each an integer or a
// decimal with "." or ",".
const QRegularExpression& rGraus()
{
    static const QRegularExpression r(QStringLiteral("(\\d+(?:[.,]\\d+)?)\\s*°\\s*(?:(\\d+(?:[.,]\\d+)?)\\s*'\\s*)?"
                                                     "(?:(\\d+(?:[.,]\\d+)?)\\s*\")?"));
    return r;
}

// "45-30-15": degrees and minutes whole, the seconds may have decimals.
const QRegularExpression& rTraco()
{
    static const QRegularExpression r(QStringLiteral("(\\d+)\\s*-\\s*(\\d+)(?:\\s*-\\s*(\\d+(?:[.,]\\d+)?))?"));
    return r;
}

const QRegularExpression& rNum()
{
    static const QRegularExpression r(QStringLiteral("(\\d+(?:[.,]\\d+)?)"));
    return r;
}

// The reading turns the words of an angle into its marks. The patterns are
// built once: the course table reparses every course on each edit.
struct Padroes
{
    QRegularExpression graus{QStringLiteral("GRAUS?")};
    QRegularExpression minutos{QStringLiteral("MINUTOS?")};
    QRegularExpression segundos{QStringLiteral("SEGUNDOS?")};
    // The Portuguese "e" between a mark and the next number: «45° E 30'».
    QRegularExpression eEntreNumeros{QStringLiteral("([°'])\\s*E\\s*(?=\\d)")};
    // An azimuth is said as a word of its own: "AZ", "AZIM", "AZIMUTE(S)",
    // digits may follow at once ("AZ360"); "FAZENDA" says nothing.
    QRegularExpression azimute{QStringLiteral("\\bAZ(?:IM|IMUTES?)?(?![A-Z])")};
    // A one- or two-letter word right before the word "RUMO" is Portuguese
    // ("no rumo", "o rumo", "e rumo"), not a quadrant.
    QRegularExpression antesDeRumo{QStringLiteral("\\b[A-Z]{1,2}(?=\\s+RUMO\\b)")};
    QRegularExpression foraDasLetras{QStringLiteral("[^A-Z]+")};
};

const Padroes& padroes()
{
    static const Padroes p;
    return p;
}

// The rows of the unit table: the name shown and the start of the word
// that names the unit in a deed, without accents, upper case (metres are
// recognised apart).
struct NomeUnidade
{
    const char* nome; // UTF-8
    const char* prefixo;
};
constexpr int kLinhasUnidades = 8;
constexpr NomeUnidade kUnidades[kLinhasUnidades] = {
    {"metros", ""},      {"braças", "BRAC"},    {"varas", "VARA"},   {"palmos", "PALMO"},
    {"cordas", "CORDA"}, {"quadras", "QUADRA"}, {"léguas", "LEGUA"}, {"pés", "PE"},
};

double metrosPorUnidade(int linha, double b)
{
    switch (linha) {
    case 1:
        return b;
    case 2:
        return 0.5 * b;
    case 3:
        return b / 10;
    case 4:
        return 15 * b;
    case 5:
        return 60 * b;
    case 6:
        return 3000 * b;
    case 7:
        return 0.33; // the pé of the deeds is a fixed measure, not a fraction of the braça
    default:
        return 1;
    }
}

// The text in the common form: no accents, upper case, the typographic
// marks and the words of an angle as ° ' ".
QString formaComum(const QString& texto)
{
    const Padroes& p = padroes();
    QString t = semAcento(texto).toUpper();
    t.replace(QChar(0x00BA), QChar(0x00B0)); // masculine ordinal as degree sign
    t.replace(QChar(0x2019), QLatin1Char('\''));
    t.replace(QChar(0x2032), QLatin1Char('\''));
    t.replace(QChar(0x201D), QLatin1Char('"'));
    t.replace(QChar(0x2033), QLatin1Char('"'));
    t.replace(QLatin1String("''"), QLatin1String("\""));
    // A plain search first: most bearings hold none of these words, and the
    // course table reads every course again on each edit.
    if (t.contains(QLatin1String("GRAU")))
        t.replace(p.graus, QStringLiteral("°"));
    if (t.contains(QLatin1String("MINUTO")))
        t.replace(p.minutos, QStringLiteral("'"));
    if (t.contains(QLatin1String("SEGUNDO")))
        t.replace(p.segundos, QStringLiteral("\""));
    t.replace(p.eEntreNumeros, QStringLiteral("\\1 "));
    return t;
}

double numeroDoGrupo(const QRegularExpressionMatch& m, int grupo)
{
    const QString g = m.captured(grupo);
    return g.isEmpty() ? 0 : QString(g).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

struct Letras
{
    QChar ns; // 'N', 'S' or none
    QChar ew; // 'E', 'W' or none
};

// The quadrant letters among the short pieces of the rest: N and S, E and L
// (leste), O (oeste) and W; the first of each axis wins.
Letras letrasDe(const QString& resto)
{
    Letras l;
    const QStringList pecas = resto.split(padroes().foraDasLetras, Qt::SkipEmptyParts);
    for (const QString& peca : pecas) {
        if (peca.size() > 2)
            continue;
        static const QString quadrante = QStringLiteral("NSELOW");
        bool soQuadrante = true;
        for (const QChar c : peca)
            soQuadrante = soQuadrante && quadrante.contains(c);
        if (!soQuadrante)
            continue;
        for (const QChar c : peca) {
            if ((c == QLatin1Char('N') || c == QLatin1Char('S')) && l.ns.isNull())
                l.ns = c;
            else if ((c == QLatin1Char('E') || c == QLatin1Char('L')) && l.ew.isNull())
                l.ew = QLatin1Char('E');
            else if ((c == QLatin1Char('O') || c == QLatin1Char('W')) && l.ew.isNull())
                l.ew = QLatin1Char('W');
        }
    }
    return l;
}

QString explicacaoDoRumo(double angulo, const Letras& l)
{
    return QStringLiteral("rumo %1 %2%3")
        .arg(formatarAzimute(angulo), l.ns.isNull() ? QString() : QString(l.ns),
             l.ew.isNull() ? QString() : QString(l.ew));
}

// The azimuth of a quadrant angle with both letters.
double doQuadrante(double q, const Letras& l)
{
    const bool norte = l.ns == QLatin1Char('N');
    const bool leste = l.ew == QLatin1Char('E');
    if (norte)
        return reduzir360(leste ? q : 360 - q);
    return reduzir360(leste ? 180 - q : 180 + q);
}

} // namespace

double reduzir360(double graus)
{
    double r = std::fmod(graus, 360.0);
    if (r < 0)
        r += 360;
    return r >= 360 ? 0 : r; // a tiny negative plus 360 rounds to 360
}

std::vector<UnidadeLinear> unidadesLineares(double braca)
{
    const auto linha = [braca](int i, const QString& descricao) {
        return UnidadeLinear{QString::fromUtf8(kUnidades[i].nome), metrosPorUnidade(i, braca), descricao};
    };
    const auto m = [braca](int i) { return metrosPorUnidade(i, braca); };
    return {
        linha(0, QString()),
        linha(1, QStringLiteral("braça = %1 m").arg(numero(m(1), 2))),
        linha(2, QStringLiteral("vara = ½ braça = %1 m").arg(numero(m(2), 2))),
        linha(3, QStringLiteral("palmo = 1/10 braça = %1 m").arg(numero(m(3), 3))),
        linha(4, QStringLiteral("corda = 15 braças = %1 m").arg(numero(m(4), 2))),
        linha(5, QStringLiteral("quadra = 60 braças = %1 m").arg(numero(m(5), 2))),
        linha(6, QStringLiteral("légua = 3.000 braças = %1 m").arg(numero(m(6), 0))),
        linha(7, QStringLiteral("pé = 0,33 m")),
    };
}

double azimuteDoRumo(const QString& texto, QString* explicacao)
{
    const Padroes& p = padroes();
    QString t = formaComum(texto);
    const bool ehAzimute = p.azimute.match(t).hasMatch();
    t.remove(p.antesDeRumo);
    for (const PalavraCardeal& c : palavras()) {
        if (t.contains(c.palavra))
            t.replace(c.inteira, c.letras);
    }

    QString resto = t;
    double q = kNaN;
    QRegularExpressionMatch m = rGraus().match(t);
    if (!m.hasMatch())
        m = rTraco().match(t);
    if (!m.hasMatch())
        m = rNum().match(t);
    if (m.hasMatch()) {
        const double graus = numeroDoGrupo(m, 1);
        const double minutos = numeroDoGrupo(m, 2);
        const double segundos = numeroDoGrupo(m, 3);
        resto.remove(m.capturedStart(), m.capturedLength());
        if (minutos >= 60 || segundos >= 60)
            return kNaN;
        q = graus + minutos / 60 + segundos / 3600;
    }

    if (ehAzimute) {
        if (std::isnan(q))
            return kNaN;
        if (explicacao)
            *explicacao = QStringLiteral("azimute");
        return reduzir360(q);
    }

    const Letras l = letrasDe(resto);
    const bool temNs = !l.ns.isNull();
    const bool temEw = !l.ew.isNull();
    if (temNs && temEw) {
        if (std::isnan(q) || q > 90)
            return kNaN;
        if (explicacao)
            *explicacao = explicacaoDoRumo(q, l);
        return doQuadrante(q, l);
    }
    const bool semAngulo = std::isnan(q) || q == 0;
    if (!semAngulo || (!temNs && !temEw))
        return kNaN;
    // A lone cardinal: north, south, east or west.
    if (explicacao)
        *explicacao = explicacaoDoRumo(0, l);
    if (temNs)
        return l.ns == QLatin1Char('N') ? 0 : 180;
    return l.ew == QLatin1Char('E') ? 90 : 270;
}

double metrosDe(double valor, const QString& unidade, double braca, QString* explicacao)
{
    const QString u = semAcento(unidade).toUpper().trimmed();
    int linha = -1;
    if (u.isEmpty() || u == QLatin1String("M") || u.startsWith(QLatin1String("METRO")) || u == QLatin1String("MTS")) {
        linha = 0;
    } else {
        for (int i = 1; i < kLinhasUnidades && linha < 0; ++i) {
            if (u.startsWith(QLatin1String(kUnidades[i].prefixo)))
                linha = i;
        }
    }
    if (linha < 0)
        return kNaN;
    const double porUnidade = metrosPorUnidade(linha, braca);
    const double metros = valor * porUnidade;
    if (explicacao) {
        if (linha == 0)
            *explicacao = QStringLiteral("%1 m").arg(numero(metros, 2));
        else
            *explicacao = QStringLiteral("%1 %2 × %3 m = %4 m")
                              .arg(numero(valor, 2), QString::fromUtf8(kUnidades[linha].nome),
                                   numero(porUnidade, porUnidade < 1 ? 3 : 2), numero(metros, 2));
    }
    return metros;
}

QString formatarAzimute(double azimute)
{
    if (!std::isfinite(azimute))
        return QStringLiteral("—");
    // Rounded to the second after the reduction: 359.99999 is written 0°00'00".
    const long long s = static_cast<long long>(std::round(reduzir360(azimute) * 3600)) % 1296000;
    return QStringLiteral("%1°%2'%3\"")
        .arg(s / 3600)
        .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

} // namespace Zelvar
