#include "budget/TextosBr.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Zelvar {

// ---- Brazilian number, money and duration texts ----

QString numero(double valor, int casas)
{
    QString texto = localeBr().toString(valor, 'f', casas);
    // A tiny negative left by floating-point error (a profit of -0.0000001)
    // must not print as "-0,00".
    static const QRegularExpression zeroComSinal(QStringLiteral("^-[0.,]+$"));
    if (zeroComSinal.match(texto).hasMatch())
        texto.remove(0, 1);
    return texto;
}

QString moeda(double valor)
{
    return QStringLiteral("R$ ") + numero(valor, 2);
}

QString horas(double horasDecimais)
{
    // Not a number, no time at all or more minutes than a double holds:
    // nothing to show.
    const double h = horasDecimais > 0 && std::isfinite(horasDecimais * 60) ? horasDecimais : 0;
    // Counted in doubles: an absurd duration read from a hand-edited file
    // would overflow a whole count of minutes and print as nonsense.
    const double minutos = std::round(h * 60);
    const double resto = std::fmod(minutos, 60);
    return QStringLiteral("%1:%2")
        .arg(QString::number((minutos - resto) / 60, 'f', 0))
        .arg(static_cast<int>(resto), 2, 10, QLatin1Char('0'));
}

int segundosNoRelogio(double horas)
{
    constexpr double kDia = 24 * 3600;
    const double segundos = std::round(horas * 3600); // half away from zero
    if (std::isnan(segundos) || segundos >= kDia)
        return -1;
    return segundos > 0 ? static_cast<int>(segundos) : 0;
}

double horasDoRelogio(int segundos)
{
    return std::max(segundos / 3600.0, 0.01);
}

namespace {

QString ate999(int n)
{
    static const char* const ct[] = {"",           "cento",      "duzentos",   "trezentos",  "quatrocentos",
                                     "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};
    static const char* const dz[] = {"",          "",         "vinte",   "trinta",  "quarenta",
                                     "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
    static const char* const un[] = {"",         "um",     "dois",      "três",      "quatro",  "cinco",   "seis",
                                     "sete",     "oito",   "nove",      "dez",       "onze",    "doze",    "treze",
                                     "quatorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
    if (n == 100)
        return QStringLiteral("cem");
    QStringList partes;
    if (n >= 100)
        partes.append(QString::fromUtf8(ct[n / 100]));
    const int r = n % 100;
    if (r >= 20) {
        partes.append(QString::fromUtf8(dz[r / 10]));
        if (r % 10 != 0)
            partes.append(QString::fromUtf8(un[r % 10]));
    } else if (r >= 1) {
        partes.append(QString::fromUtf8(un[r]));
    }
    return partes.join(QStringLiteral(" e "));
}

} // namespace

QString porExtenso(double valor)
{
    // Groups of thousands from the largest; amounts from a trillion up are
    // no price anyone writes out, and are not written. The bound holds after
    // the cents are rounded: 999,999,999,999.995 rounds to a trillion.
    const double absoluto = std::abs(valor);
    if (!std::isfinite(absoluto) || absoluto >= 1e12)
        return QString();
    const long long centavosTotal = std::llround(absoluto * 100);
    if (centavosTotal >= 100000000000000LL)
        return QString();
    const long long reais = centavosTotal / 100;
    const int centavos = static_cast<int>(centavosTotal % 100);

    struct Grupo
    {
        int valor;
        QString texto;
    };
    const int bi = static_cast<int>(reais / 1000000000);
    const int mi = static_cast<int>(reais / 1000000 % 1000);
    const int mil = static_cast<int>(reais / 1000 % 1000);
    const int u = static_cast<int>(reais % 1000);
    std::vector<Grupo> grupos;
    if (bi)
        grupos.push_back({bi, ate999(bi) + (bi == 1 ? QStringLiteral(" bilhão") : QStringLiteral(" bilhões"))});
    if (mi)
        grupos.push_back({mi, ate999(mi) + (mi == 1 ? QStringLiteral(" milhão") : QStringLiteral(" milhões"))});
    if (mil)
        grupos.push_back({mil, mil == 1 ? QStringLiteral("mil") : ate999(mil) + QStringLiteral(" mil")});
    if (u)
        grupos.push_back({u, ate999(u)});

    // "e" joins the last group when it reads as one word or a round
    // hundred ("mil e duzentos", "um milhão e quinhentos mil"), not before
    // a compound one ("mil duzentos e cinquenta").
    QString texto;
    for (size_t i = 0; i < grupos.size(); ++i) {
        if (i > 0) {
            const int v = grupos[i].valor;
            const bool ultimo = i + 1 == grupos.size();
            texto += ultimo && (v < 100 || v % 100 == 0) ? QStringLiteral(" e ") : QStringLiteral(" ");
        }
        texto += grupos[i].texto;
    }

    if (reais == 0)
        texto = QStringLiteral("zero reais");
    else if (reais == 1)
        texto += QStringLiteral(" real");
    else if (mil == 0 && u == 0)
        texto += QStringLiteral(" de reais"); // "um milhão de reais"
    else
        texto += QStringLiteral(" reais");

    if (centavos != 0)
        texto += QStringLiteral(" e ") + ate999(centavos)
                 + (centavos == 1 ? QStringLiteral(" centavo") : QStringLiteral(" centavos"));
    return texto;
}

} // namespace Zelvar
