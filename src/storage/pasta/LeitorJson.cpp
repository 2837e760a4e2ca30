#include "storage/pasta/LeitorJson.h"

#include <array>

namespace Zelvar {

namespace {

// Nesting kept by the reader; deeper text goes to the toolkit's parser,
// which takes far more.
constexpr int kProfundidade = 64;

// The bytes a string carries as they are: printable ASCII but the quote and
// the backslash. Every other byte needs a look.
constexpr std::array<bool, 256> kComum = [] {
    std::array<bool, 256> t{};
    for (int c = 0x20; c < 0x80; ++c)
        t[size_t(c)] = c != '"' && c != '\\';
    return t;
}();

bool comum(char c)
{
    return kComum[static_cast<unsigned char>(c)];
}

// The length of the strict UTF-8 sequence at p (no overlong form, no
// surrogate, nothing above U+10FFFF), or 0; also 0 for U+FEFF, which the
// toolkit's parser keeps or drops by where it stands.
int sequencia(const unsigned char* p, const unsigned char* fim)
{
    const unsigned char c = p[0];
    const int n = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : 2;
    if (c < 0xc2 || c > 0xf4 || fim - p < n)
        return 0;
    for (int k = 1; k < n; ++k)
        if ((p[k] & 0xc0) != 0x80)
            return 0;
    if ((c == 0xe0 && p[1] < 0xa0) || (c == 0xed && p[1] >= 0xa0) || (c == 0xf0 && p[1] < 0x90)
        || (c == 0xf4 && p[1] >= 0x90) || (c == 0xef && p[1] == 0xbb && p[2] == 0xbf))
        return 0;
    return n;
}

int hexa(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    const char m = char(c | 0x20);
    return m >= 'a' && m <= 'f' ? m - 'a' + 10 : -1;
}

} // namespace

const char* LeitorJson::comuns(const char* p) const
{
    while (p != fim_ && comum(*p))
        ++p;
    return p;
}

bool LeitorJson::terminou()
{
    brancos();
    return !cedeu_ && p_ == fim_;
}

bool LeitorJson::abrir(char c)
{
    if (!proximo(c) || profundidade_ == kProfundidade) {
        ceder();
        return false;
    }
    ++p_;
    ++profundidade_;
    return true;
}

QString LeitorJson::texto()
{
    QString t;
    if (proximo('"'))
        lerTexto(&t);
    else
        pular();
    return t;
}

QStringList LeitorJson::textos()
{
    QStringList l;
    if (proximo('['))
        lista([&] { l.append(texto()); });
    else
        pular();
    return l;
}

qint64 LeitorJson::inteiro(qint64 padrao)
{
    if (!numero()) {
        pular();
        return padrao;
    }
    const bool negativo = *p_ == '-';
    const char* inicio = p_ + negativo;
    const char* fim = inicio;
    while (fim != fim_ && *fim >= '0' && *fim <= '9')
        ++fim;
    // The digits are counted before they are added up: 18 never overflow.
    const qsizetype n = fim - inicio;
    if (n == 0 || n > 18 || (n > 1 && *inicio == '0') || (fim != fim_ && (*fim == '.' || *fim == 'e' || *fim == 'E'))) {
        ceder();
        return padrao;
    }
    qint64 v = 0;
    for (const char* d = inicio; d != fim; ++d)
        v = v * 10 + (*d - '0');
    p_ = fim;
    return negativo ? -v : v;
}

bool LeitorJson::numero()
{
    brancos();
    return p_ != fim_ && (*p_ == '-' || (*p_ >= '0' && *p_ <= '9'));
}

void LeitorJson::pular()
{
    brancos();
    if (p_ == fim_)
        return ceder();
    switch (*p_) {
    case '{':
        return objeto([&](const ChaveJson&) { pular(); });
    case '[':
        return lista([&] { pular(); });
    case '"':
        return lerTexto(nullptr);
    case 't':
        return palavra(QLatin1String("true"));
    case 'f':
        return palavra(QLatin1String("false"));
    case 'n':
        return palavra(QLatin1String("null"));
    default:
        if (numero())
            inteiro(0);
        else
            ceder();
    }
}

void LeitorJson::palavra(QLatin1String w)
{
    if (fim_ - p_ < w.size() || QLatin1String(p_, w.size()) != w)
        return ceder();
    p_ += w.size();
}

// A key and its colon. Most keys are plain ASCII and are compared as bytes;
// the others are read as any string.
void LeitorJson::chave(ChaveJson* c, QString* decodificada)
{
    if (!proximo('"'))
        return ceder();
    const char* inicio = p_ + 1;
    const char* fim = comuns(inicio);
    if (fim != fim_ && *fim == '"') {
        c->bytes_ = QLatin1String(inicio, fim - inicio);
        p_ = fim + 1;
    } else {
        lerTexto(decodificada);
        c->decodificada_ = decodificada;
    }
    exigir(':');
}

// The string at p_ into *saida, when given.
void LeitorJson::lerTexto(QString* saida)
{
    const char* trecho = p_ + 1; // past the quote
    p_ = comuns(trecho);
    if (p_ != fim_ && *p_ == '"') { // the common case: ASCII, one conversion
        if (saida)
            *saida = QString::fromLatin1(trecho, p_ - trecho);
        ++p_;
        return;
    }
    if (saida)
        saida->resize(0);
    // A text beyond ASCII with no escape (most names) is one conversion.
    const auto guardar = [&] {
        if (!saida || p_ == trecho)
            return;
        if (saida->isEmpty())
            *saida = QString::fromUtf8(trecho, p_ - trecho);
        else
            saida->append(QString::fromUtf8(trecho, p_ - trecho));
    };
    while (p_ != fim_) {
        const auto c = static_cast<unsigned char>(*p_);
        if (comum(char(c))) {
            p_ = comuns(p_);
        } else if (c == '"') {
            guardar();
            ++p_;
            return;
        } else if (c == '\\') {
            guardar();
            const char16_t u = escape();
            if (cedeu_)
                return;
            if (saida)
                saida->append(QChar(u));
            trecho = p_;
        } else if (c >= 0x80) {
            const int n =
                sequencia(reinterpret_cast<const unsigned char*>(p_), reinterpret_cast<const unsigned char*>(fim_));
            if (n == 0)
                return ceder();
            p_ += n;
        } else { // a raw control character
            return ceder();
        }
    }
    ceder();
}

// The escape at p_ (a backslash), past it: JSON's table, and \u of any
// character outside the surrogates.
char16_t LeitorJson::escape()
{
    static const char simples[] = "\"\"\\\\//b\bf\fn\nr\rt\t";
    if (fim_ - p_ < 2)
        return ceder(), 0;
    const char e = p_[1];
    p_ += 2;
    for (const char* k = simples; *k; k += 2)
        if (*k == e)
            return char16_t(static_cast<unsigned char>(k[1]));
    if (e != 'u' || fim_ - p_ < 4)
        return ceder(), 0;
    char16_t u = 0;
    for (int k = 0; k < 4; ++k) {
        const int d = hexa(p_[k]);
        if (d < 0)
            return ceder(), 0;
        u = char16_t(u * 16 + d);
    }
    p_ += 4;
    if (QChar::isSurrogate(u))
        ceder();
    return u;
}

} // namespace Zelvar
