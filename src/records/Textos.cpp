#include "records/Textos.h"
#include "records/DocumentosInterno.h"
#include "records/Numeros.h"

#include <QChar>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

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

bool pontuacaoDescartada(QChar c)
{
    return c == QLatin1Char('.') || c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char(':');
}

// The steps of the comparison form, in order: canonical decomposition,
// non-spacing marks dropped, upper case, blanks simplified, ".,;:" removed
// (after the blanks, so the blanks around a removed point stay).
QString normalizarCompleto(const QString& texto)
{
    QString forma = semAcento(texto).toUpper().simplified();
    forma.removeIf(pontuacaoDescartada);
    return forma;
}

// Below U+0250 (Latin up to Latin Extended-B: every letter of Portuguese)
// no character is a combining mark and none has a context-dependent upper
// case, so the first three steps act on each character alone: a table of
// what they make of each one, built once by those steps themselves, gives
// the same form as the whole text through them.
constexpr char16_t kAteLatino = 0x250;

struct FormaLatina
{
    enum Tipo : quint8 { Letras, Branco, Ponto, Geral };
    Tipo tipo = Geral;  // Geral: only the general steps over the whole text know
    quint8 tamanho = 0; // letters kept: none for a point, nor for a character that vanishes
    char16_t letras[3] = {};
};

FormaLatina formaLatina(char16_t u)
{
    const QString f = semAcento(QString(QChar(u))).toUpper();
    FormaLatina forma;
    const auto especial = [](QChar c) { return c.isSpace() || pontuacaoDescartada(c); };
    if (QChar(u).isMark() || f.size() > 3 || (f.size() > 1 && std::any_of(f.begin(), f.end(), especial)))
        return forma;
    forma.tipo = f.size() == 1 && f[0].isSpace()              ? FormaLatina::Branco
                 : f.size() == 1 && pontuacaoDescartada(f[0]) ? FormaLatina::Ponto
                                                              : FormaLatina::Letras;
    forma.tamanho = forma.tipo == FormaLatina::Letras ? quint8(f.size()) : 0;
    std::copy(f.utf16(), f.utf16() + f.size(), forma.letras);
    return forma;
}

const FormaLatina* formasLatinas()
{
    static const std::vector<FormaLatina> tabela = [] {
        std::vector<FormaLatina> t;
        for (char16_t u = 0; u < kAteLatino; ++u)
            t.push_back(formaLatina(u));
        return t;
    }();
    return tabela.data();
}

} // namespace

// ------------------------------------------------------------------ texts

QString soDigitos(const QString& texto)
{
    QString d(texto.size(), Qt::Uninitialized);
    char16_t* saida = reinterpret_cast<char16_t*>(d.data());
    char16_t* const inicio = saida;
    for (const QChar c : texto) {
        if (c.unicode() < 0x80 ? c >= QLatin1Char('0') && c <= QLatin1Char('9')
                               : c.category() == QChar::Number_DecimalDigit)
            *saida++ = c.unicode();
    }
    d.truncate(saida - inicio);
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
    QString forma;
    normalizarTextoEm(texto, &forma);
    return forma;
}

void normalizarTextoEm(const QString& texto, QString* forma)
{
    // Names are compared by the thousand at every keystroke of a search:
    // text made only of characters of the table goes through it in one pass.
    const FormaLatina* formas = formasLatinas();
    forma->resize(texto.size() * 3);
    char16_t* saida = reinterpret_cast<char16_t*>(forma->data());
    char16_t* const inicio = saida;
    bool comecou = false; // a character other than a blank was met
    bool branco = false;  // blanks wait for the next such character
    for (const QChar c : texto) {
        const FormaLatina* f = c.unicode() < kAteLatino ? &formas[c.unicode()] : nullptr;
        if (!f || f->tipo == FormaLatina::Geral) {
            *forma = normalizarCompleto(texto);
            return;
        }
        if (f->tipo == FormaLatina::Branco) {
            branco = comecou;
            continue;
        }
        if (f->tipo == FormaLatina::Letras && f->tamanho == 0)
            continue; // gone before the blanks are looked at
        // A point is removed only after the blanks around it are simplified.
        if (branco)
            *saida++ = u' ';
        branco = false;
        comecou = true;
        for (int i = 0; i < f->tamanho; ++i)
            *saida++ = f->letras[i];
    }
    forma->truncate(saida - inicio);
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

bool mesmoNome(const QString& a, const QString& b)
{
    const QString forma = normalizarTexto(a);
    return !forma.isEmpty() && forma == normalizarTexto(b);
}

QString juntarPreenchidos(const QStringList& partes, const QString& separador)
{
    QStringList preenchidas;
    for (const QString& parte : partes) {
        if (!parte.trimmed().isEmpty())
            preenchidas.append(parte.trimmed());
    }
    return preenchidas.join(separador);
}

QString matriculaEscrita(const QString& numero)
{
    const QString digitos = soDigitos(numero);
    bool ok = false;
    const qlonglong valor = digitos.toLongLong(&ok);
    return ok ? localeBr().toString(valor) : digitos;
}

QString dataDiaMesAno(const QDate& data)
{
    if (!data.isValid())
        return {};
    int ano = 0, mes = 0, dia = 0;
    data.getDate(&ano, &mes, &dia);
    if (ano < 1 || ano > 9999) // a sign or a fifth digit: as the toolkit writes them
        return data.toString(QStringLiteral("dd/MM/yyyy"));
    const char16_t texto[] = {
        char16_t(u'0' + dia / 10),   char16_t(u'0' + dia % 10),       u'/',
        char16_t(u'0' + mes / 10),   char16_t(u'0' + mes % 10),       u'/',
        char16_t(u'0' + ano / 1000), char16_t(u'0' + ano / 100 % 10), char16_t(u'0' + ano / 10 % 10),
        char16_t(u'0' + ano % 10)};
    return QString(reinterpret_cast<const QChar*>(texto), 10);
}

} // namespace Zelvar
