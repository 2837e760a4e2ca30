#include "records/Textos.h"
#include "records/DocumentosInterno.h"

#include <QChar>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Zelvar {

namespace {

// Several holders of one neighbour segment share a text, ';' between them.
// Such values are compared and checked entry by entry, never as one number.
bool porEntradas(const QString& a, const QString& b, bool (*igual)(const QString&, const QString&))
{
    if (!a.contains(QLatin1Char(';')) && !b.contains(QLatin1Char(';')))
        return igual(a, b);
    const QStringList la = a.split(QLatin1Char(';'));
    const QStringList lb = b.split(QLatin1Char(';'));
    if (la.size() != lb.size())
        return false;
    for (int i = 0; i < la.size(); ++i) {
        const bool algumVazio = la[i].trimmed().isEmpty() || lb[i].trimmed().isEmpty();
        if (!algumVazio && !igual(la[i], lb[i]))
            return false;
    }
    return true;
}

bool mesmosDigitos(const QString& a, const QString& b)
{
    return soDigitos(a) == soDigitos(b);
}

// Identity numbers differ after the eighth digit by check digit and issuer.
bool mesmoRg(const QString& a, const QString& b)
{
    return soDigitos(a).left(8) == soDigitos(b).left(8);
}

} // namespace

// ------------------------------------------------------------------ texts

QString soDigitos(const QString& texto)
{
    QString d;
    for (const QChar c : texto) {
        if (c.unicode() < 0x80) {
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                d.append(c);
        } else if (c.category() == QChar::Number_DecimalDigit) {
            d.append(c);
        }
    }
    return d;
}

bool cpfValido(const QString& texto)
{
    const QString d = soDigitos(texto);
    if (d.size() != 11 || d == QString(11, d.at(0)))
        return false;
    int c[11];
    for (int i = 0; i < 11; ++i)
        c[i] = d.at(i).digitValue();
    int s1 = 0;
    for (int i = 0; i < 9; ++i)
        s1 += c[i] * (10 - i);
    const int r1 = (s1 * 10) % 11 % 10;
    if (r1 != c[9])
        return false;
    int s2 = r1 * 2;
    for (int i = 0; i < 9; ++i)
        s2 += c[i] * (11 - i);
    return (s2 * 10) % 11 % 10 == c[10];
}

bool cnpjValido(const QString& texto)
{
    const QString d = soDigitos(texto);
    if (d.size() != 14 || d == QString(14, d.at(0)))
        return false;
    int c[14];
    for (int i = 0; i < 14; ++i)
        c[i] = d.at(i).digitValue();
    static const int pesos[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    auto verificador = [&](int n) { // over the first n digits
        int s = 0;
        for (int i = 0; i < n; ++i)
            s += c[i] * pesos[i + 13 - n];
        const int r = s % 11;
        return r < 2 ? 0 : 11 - r;
    };
    return verificador(12) == c[12] && verificador(13) == c[13];
}

double numeroDe(const QString& texto)
{
    static const QRegularExpression padrao(QStringLiteral("[-+]?\\d[\\d.]*(,\\d+)?|[-+]?\\d+(\\.\\d+)?"));
    const QRegularExpressionMatch m = padrao.match(texto);
    if (!m.hasMatch())
        return std::numeric_limits<double>::quiet_NaN();
    QString n = m.captured(0);
    if (n.contains(QLatin1Char(','))) {
        n.remove(QLatin1Char('.'));
        n.replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (n.count(QLatin1Char('.')) > 1) {
        n.remove(QLatin1Char('.'));
    }
    return n.toDouble(); // C locale; 0 when it does not convert
}

QString semAcento(const QString& texto)
{
    const QString decomposto = texto.normalized(QString::NormalizationForm_D);
    QString resultado;
    resultado.reserve(decomposto.size());
    for (const QChar c : decomposto) {
        if (c.category() != QChar::Mark_NonSpacing)
            resultado.append(c);
    }
    return resultado;
}

QString normalizarTexto(const QString& texto)
{
    static const QRegularExpression pontuacao(QStringLiteral("[.,;:]"));
    return semAcento(texto).toUpper().simplified().remove(pontuacao);
}

bool mesmoValor(const QString& chave, const QString& a, const QString& b)
{
    if (a.trimmed().isEmpty() || b.trimmed().isEmpty())
        return true;
    static const QStringList porDigitos = {"cpf",  "conjugeCpf", "cns",         "codigoIncra",
                                           "nirf", "matricula",  "imovelNumero"};
    if (porDigitos.contains(chave))
        return porEntradas(a, b, mesmosDigitos);
    if (chave == QLatin1String("rg"))
        return porEntradas(a, b, mesmoRg);
    if (chave == QLatin1String("area") || chave == QLatin1String("percentual")) {
        const double x = numeroDe(a);
        const double y = numeroDe(b);
        if (!std::isnan(x) && !std::isnan(y))
            return std::abs(x - y) <= std::max(0.005 * std::max(std::abs(x), std::abs(y)), 0.01);
    } else if (chave == QLatin1String("estadoCivil")) {
        return normalizarTexto(a).left(5) == normalizarTexto(b).left(5);
    } else if (chave == QLatin1String("car")) {
        static const QRegularExpression foraDoCodigo(QStringLiteral("[^A-Z0-9]"));
        return normalizarTexto(a).remove(foraDoCodigo) == normalizarTexto(b).remove(foraDoCodigo);
    }
    return normalizarTexto(a) == normalizarTexto(b);
}

double numeroDoTexto(const QString& texto)
{
    QString n = texto;
    const qsizetype virgula = n.lastIndexOf(QLatin1Char(','));
    const qsizetype ponto = n.lastIndexOf(QLatin1Char('.'));
    if (virgula >= 0 && ponto >= 0) {
        // The later separator is the decimal mark.
        if (ponto < virgula) {
            n.remove(QLatin1Char('.'));
            n.replace(QLatin1Char(','), QLatin1Char('.'));
        } else {
            n.remove(QLatin1Char(','));
        }
    } else if (virgula >= 0) {
        n.replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (n.count(QLatin1Char('.')) > 1) {
        n.remove(QLatin1Char('.'));
    }
    bool ok = false;
    const double valor = n.toDouble(&ok); // C conventions
    return ok && std::isfinite(valor) ? valor : 0;
}

} // namespace Zelvar
