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
    while (p != fimDoTexto && comum(*p))
        ++p;
    return p;
}

bool LeitorJson::terminou()
{
    brancos();
    return !cedeu_ && posicao == fimDoTexto;
}

bool LeitorJson::abrir(char c)
{
    if (!proximo(c) || profundidade == kProfundidade) {
        ceder();
        return false;
    }
    ++posicao;
    ++profundidade;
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
    const bool negativo = *posicao == '-';
    const char* inicio = posicao + negativo;
    const char* fim = inicio;
    while (fim != fimDoTexto && *fim >= '0' && *fim <= '9')
        ++fim;
    // The digits are counted before they are added up: 18 never overflow.
    const qsizetype n = fim - inicio;
    if (n == 0 || n > 18 || (n > 1 && *inicio == '0')
        || (fim != fimDoTexto && (*fim == '.' || *fim == 'e' || *fim == 'E'))) {
        ceder();
        return padrao;
    }
    qint64 v = 0;
    for (const char* d = inicio; d != fim; ++d)
        v = v * 10 + (*d - '0');
    posicao = fim;
    return negativo ? -v : v;
}

bool LeitorJson::numero()
{
    brancos();
    return posicao != fimDoTexto && (*posicao == '-' || (*posicao >= '0' && *posicao <= '9'));
}

void LeitorJson::pular()
{
    brancos();
    if (posicao == fimDoTexto)
        return ceder();
    switch (*posicao) {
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
    if (fimDoTexto - posicao < w.size() || QLatin1String(posicao, w.size()) != w)
        return ceder();
    posicao += w.size();
}

// A key and its colon. Most keys are plain ASCII and are compared as bytes;
// the others are read as any string.
void LeitorJson::chave(ChaveJson* c, QString* decodificada)
{
    if (!proximo('"'))
        return ceder();
    const char* inicio = posicao + 1;
    const char* fim = comuns(inicio);
    if (fim != fimDoTexto && *fim == '"') {
        c->bytes = QLatin1String(inicio, fim - inicio);
        posicao = fim + 1;
    } else {
        lerTexto(decodificada);
        c->decodificada = decodificada;
    }
    exigir(':');
}

// The string at posicao into *saida, when given.
void LeitorJson::lerTexto(QString* saida)
{
    const char* trecho = posicao + 1; // past the quote
    posicao = comuns(trecho);
    if (posicao != fimDoTexto && *posicao == '"') { // the common case: ASCII, one conversion
        if (saida)
            *saida = QString::fromLatin1(trecho, posicao - trecho);
        ++posicao;
        return;
    }
    if (saida)
        saida->resize(0);
    // A text beyond ASCII with no escape (most names) is one conversion.
    const auto guardar = [&] {
        if (!saida || posicao == trecho)
            return;
        if (saida->isEmpty())
            *saida = QString::fromUtf8(trecho, posicao - trecho);
        else
            saida->append(QString::fromUtf8(trecho, posicao - trecho));
    };
    while (posicao != fimDoTexto) {
        const auto c = static_cast<unsigned char>(*posicao);
        if (comum(char(c))) {
            posicao = comuns(posicao);
        } else if (c == '"') {
            guardar();
            ++posicao;
            return;
        } else if (c == '\\') {
            guardar();
            const char16_t u = escape();
            if (cedeu_)
                return;
            if (saida)
                saida->append(QChar(u));
            trecho = posicao;
        } else if (c >= 0x80) {
            const int n = sequencia(reinterpret_cast<const unsigned char*>(posicao),
                                    reinterpret_cast<const unsigned char*>(fimDoTexto));
            if (n == 0)
                return ceder();
            posicao += n;
        } else { // a raw control character
            return ceder();
        }
    }
    ceder();
}

// The escape at posicao (a backslash), past it: JSON's table, and \u of any
// character outside the surrogates.
char16_t LeitorJson::escape()
{
    static const char simples[] = "\"\"\\\\//b\bf\fn\nr\rt\t";
    if (fimDoTexto - posicao < 2)
        return ceder(), 0;
    const char e = posicao[1];
    posicao += 2;
    for (const char* k = simples; *k; k += 2)
        if (*k == e)
            return char16_t(static_cast<unsigned char>(k[1]));
    if (e != 'u' || fimDoTexto - posicao < 4)
        return ceder(), 0;
    char16_t u = 0;
    for (int k = 0; k < 4; ++k) {
        const int d = hexa(posicao[k]);
        if (d < 0)
            return ceder(), 0;
        u = char16_t(u * 16 + d);
    }
    posicao += 4;
    if (QChar::isSurrogate(u))
        ceder();
    return u;
}

} // namespace Zelvar
