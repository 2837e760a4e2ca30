#include "formats/Crc32.h"
#include "formats/Processador.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ZELVAR_CRC_X86 1
#endif

namespace Crc32 {
namespace {

// ---------------------------------------------------------------------------
// Portable path: eight bytes a step ("slicing by 8"). Table k gives the CRC
// of a byte followed by k zero bytes, so the eight look-ups of one step are
// independent of each other. One such chain still waits on its previous
// step, so long runs are cut in three streams summed side by side and joined
// at the end: the CRC is linear, and the sum of A followed by B is the sum of
// A moved past |B| zero bytes (times x^(8|B|) modulo the polynomial) xor the
// sum of B begun from zero.
constexpr qint64 kTrecho = 8192; // bytes of each of the three streams

struct Tabelas
{
    quint32 t[8][256];
    quint32 trecho = 0; // x^(8 * kTrecho) modulo the polynomial
};

// a times b modulo the polynomial, both in the reflected form (x^0 the top bit).
quint32 multiplicar(quint32 a, quint32 b)
{
    quint32 produto = 0;
    for (quint32 m = 1u << 31; m != 0; m >>= 1) {
        if (a & m)
            produto ^= b;
        b = (b & 1) ? (b >> 1) ^ 0xEDB88320u : b >> 1;
    }
    return produto;
}

const Tabelas& tabelas()
{
    static const Tabelas tabelas = [] {
        Tabelas c{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 v = i;
            for (int k = 0; k < 8; ++k)
                v = (v & 1) ? 0xEDB88320u ^ (v >> 1) : v >> 1;
            c.t[0][i] = v;
        }
        for (int k = 1; k < 8; ++k)
            for (quint32 i = 0; i < 256; ++i)
                c.t[k][i] = (c.t[k - 1][i] >> 8) ^ c.t[0][c.t[k - 1][i] & 0xFF];
        // A zero byte through the register multiplies it by x^8.
        c.trecho = 1u << 31;
        for (qint64 i = 0; i < kTrecho; ++i)
            c.trecho = c.t[0][c.trecho & 0xFF] ^ (c.trecho >> 8);
        return c;
    }();
    return tabelas;
}

inline quint32 le32(const uchar* p)
{
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

inline quint32 passo(const quint32 (*t)[256], quint32 crc, const uchar* p)
{
    const quint32 um = le32(p) ^ crc, dois = le32(p + 4);
    return t[7][um & 0xFF] ^ t[6][(um >> 8) & 0xFF] ^ t[5][(um >> 16) & 0xFF] ^ t[4][um >> 24] ^ t[3][dois & 0xFF]
           ^ t[2][(dois >> 8) & 0xFF] ^ t[1][(dois >> 16) & 0xFF] ^ t[0][dois >> 24];
}

// Over the register form (not inverted at either end).
quint32 crcPortavel(quint32 crc, const uchar* p, qint64 n)
{
    const Tabelas& tab = tabelas();
    const quint32(*t)[256] = tab.t;
    for (; n >= 3 * kTrecho; n -= 3 * kTrecho, p += 3 * kTrecho) {
        quint32 b = 0, c = 0;
        for (qint64 i = 0; i < kTrecho; i += 8) {
            crc = passo(t, crc, p + i);
            b = passo(t, b, p + kTrecho + i);
            c = passo(t, c, p + 2 * kTrecho + i);
        }
        crc = multiplicar(tab.trecho, multiplicar(tab.trecho, crc) ^ b) ^ c;
    }
    for (; n >= 8; n -= 8, p += 8)
        crc = passo(t, crc, p);
    for (; n > 0; --n, ++p)
        crc = t[0][(crc ^ *p) & 0xFF] ^ (crc >> 8);
    return crc;
}

#ifdef ZELVAR_CRC_X86
// ---------------------------------------------------------------------------
// Carry-less multiplication ("Fast CRC Computation for Generic Polynomials
// Using PCLMULQDQ", Intel, 2009). The message is a polynomial over GF(2);
// multiplying a 128-bit piece by x^k mod P moves it k bits further along
// without changing the remainder, so four 128-bit accumulators each jump
// 512 bits ahead per step and take in the next 64 bytes with an xor. At the
// end they fold into one, that into 64 bits, and a Barrett reduction leaves
// the 32-bit remainder. Every constant is in the bit-reflected domain ZIP's
// CRC lives in, each one x^k mod P for the k given:
//   k1 = x^(4*128+32), k2 = x^(4*128-32)  (four lanes, 512 bits ahead)
//   k3 = x^(128+32),   k4 = x^(128-32)    (one lane, 128 bits ahead)
//   k5 = x^64                              (128 bits to 64)
//   mu = floor(x^64 / P), and P itself     (Barrett)
alignas(16) constexpr quint64 kK1K2[2] = {0x0154442bd4ULL, 0x01c6e41596ULL};
alignas(16) constexpr quint64 kK3K4[2] = {0x01751997d0ULL, 0x00ccaa009eULL};
alignas(16) constexpr quint64 kK5[2] = {0x0163cd6124ULL, 0};
alignas(16) constexpr quint64 kPoliMu[2] = {0x01db710641ULL, 0x01f7011641ULL};

__attribute__((target("pclmul,sse4.1"))) inline __m128i dobrar(__m128i x, __m128i k, __m128i proximo)
{
    const __m128i baixo = _mm_clmulepi64_si128(x, k, 0x00);
    const __m128i alto = _mm_clmulepi64_si128(x, k, 0x11);
    return _mm_xor_si128(_mm_xor_si128(alto, baixo), proximo);
}

// Over the register form, n a multiple of 16 and at least 64.
__attribute__((target("pclmul,sse4.1"))) quint32 multiplicacao(quint32 crc, const uchar* p, qint64 n)
{
    auto carregar = [](const uchar* q) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(q)); };
    __m128i x1 = _mm_xor_si128(carregar(p), _mm_cvtsi32_si128(int(crc)));
    __m128i x2 = carregar(p + 16), x3 = carregar(p + 32), x4 = carregar(p + 48);
    p += 64;
    n -= 64;
    __m128i k = _mm_load_si128(reinterpret_cast<const __m128i*>(kK1K2));
    for (; n >= 64; n -= 64, p += 64) {
        // The folding outruns memory: asking for the bytes 2 KiB ahead keeps
        // more of them on the way (a hint, harmless past the end).
        _mm_prefetch(reinterpret_cast<const char*>(reinterpret_cast<quintptr>(p) + 2048), _MM_HINT_T0);
        x1 = dobrar(x1, k, carregar(p));
        x2 = dobrar(x2, k, carregar(p + 16));
        x3 = dobrar(x3, k, carregar(p + 32));
        x4 = dobrar(x4, k, carregar(p + 48));
    }
    k = _mm_load_si128(reinterpret_cast<const __m128i*>(kK3K4));
    x1 = dobrar(x1, k, x2);
    x1 = dobrar(x1, k, x3);
    x1 = dobrar(x1, k, x4);
    for (; n >= 16; n -= 16, p += 16)
        x1 = dobrar(x1, k, carregar(p));

    // 128 bits to 64: the low half times k4 joins the high half.
    const __m128i mascara32 = _mm_setr_epi32(-1, 0, -1, 0);
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), _mm_clmulepi64_si128(x1, k, 0x10));
    // 64 to 32 bits ahead of it: the low 32 bits times k5.
    k = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kK5));
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 4), _mm_clmulepi64_si128(_mm_and_si128(x1, mascara32), k, 0x00));
    // Barrett: the quotient by mu, times P, cancels all but the remainder.
    k = _mm_load_si128(reinterpret_cast<const __m128i*>(kPoliMu));
    __m128i q = _mm_clmulepi64_si128(_mm_and_si128(x1, mascara32), k, 0x10);
    q = _mm_clmulepi64_si128(_mm_and_si128(q, mascara32), k, 0x00);
    return quint32(_mm_extract_epi32(_mm_xor_si128(x1, q), 1));
}
#endif

} // namespace

bool acelerado()
{
#ifdef ZELVAR_CRC_X86
    const Processador::Recursos& r = Processador::recursos();
    return r.pclmul && r.sse41;
#else
    return false;
#endif
}

quint32 continuarPortavel(quint32 crc, const char* dados, qint64 n)
{
    return ~crcPortavel(~crc, reinterpret_cast<const uchar*>(dados), n);
}

quint32 continuar(quint32 crc, const char* dados, qint64 n)
{
    const uchar* p = reinterpret_cast<const uchar*>(dados);
    crc = ~crc;
#ifdef ZELVAR_CRC_X86
    if (n >= 64 && acelerado()) {
        const qint64 inteiros = n & ~qint64(15);
        crc = multiplicacao(crc, p, inteiros);
        p += inteiros;
        n -= inteiros;
    }
#endif
    return ~crcPortavel(crc, p, n);
}

} // namespace Crc32
