#include "formats/Sha256.h"
#include "formats/Processador.h"

#include <QtEndian>

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ZELVAR_SHA_X86 1
#endif

namespace Zelvar {
namespace {

alignas(16) constexpr quint32 kK[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

constexpr quint32 kInicio[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

inline quint32 rodar(quint32 x, int n)
{
    return (x >> n) | (x << (32 - n));
}

// The 64 rounds of the standard over each 64-byte block. The message
// schedule is kept as a ring of 16 words, computed as the rounds need it.
void blocosPortaveis(quint32* h, const uchar* p, qint64 quantos)
{
    for (; quantos > 0; --quantos, p += 64) {
        quint32 w[16];
        for (int i = 0; i < 16; ++i)
            w[i] = qFromBigEndian<quint32>(p + 4 * i);
        quint32 a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], hh = h[7];
        for (int i = 0; i < 64; ++i) {
            if (i >= 16) {
                const quint32 w15 = w[(i - 15) & 15], w2 = w[(i - 2) & 15];
                const quint32 s0 = rodar(w15, 7) ^ rodar(w15, 18) ^ (w15 >> 3);
                const quint32 s1 = rodar(w2, 17) ^ rodar(w2, 19) ^ (w2 >> 10);
                w[i & 15] += s0 + w[(i - 7) & 15] + s1;
            }
            const quint32 t1 =
                hh + (rodar(e, 6) ^ rodar(e, 11) ^ rodar(e, 25)) + ((e & f) ^ (~e & g)) + kK[i] + w[i & 15];
            const quint32 t2 = (rodar(a, 2) ^ rodar(a, 13) ^ rodar(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
            hh = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + t2;
        }
        h[0] += a;
        h[1] += b;
        h[2] += c;
        h[3] += d;
        h[4] += e;
        h[5] += f;
        h[6] += g;
        h[7] += hh;
    }
}

#ifdef ZELVAR_SHA_X86
// The SHA instructions keep the eight state words in two registers, ABEF
// and CDGH (SHA256RNDS2 does two rounds on them with two words of message
// plus constant), and extend the message four words at a time with
// SHA256MSG1 and SHA256MSG2. Each group of four rounds takes the next four
// message words; from the fourth group on, the words of group i+1 are
// finished from groups i-3 .. i, and MSG1 prepares those of group i-1+4.
__attribute__((target("sha,sse4.1,ssse3"))) void instrucoes(quint32* h, const uchar* p, qint64 quantos)
{
    const __m128i inverter = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
    __m128i tmp = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(h)), 0xB1);         // CDAB
    __m128i estado1 = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(h + 4)), 0x1B); // EFGH
    __m128i estado0 = _mm_alignr_epi8(tmp, estado1, 8);                                                  // ABEF
    estado1 = _mm_blend_epi16(estado1, tmp, 0xF0);                                                       // CDGH

    for (; quantos > 0; --quantos, p += 64) {
        const __m128i abef = estado0, cdgh = estado1;
        __m128i m[4];
#pragma GCC unroll 16
        for (int i = 0; i < 16; ++i) {
            if (i < 4)
                m[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i)), inverter);
            __m128i msg = _mm_add_epi32(m[i & 3], _mm_load_si128(reinterpret_cast<const __m128i*>(kK + 4 * i)));
            estado1 = _mm_sha256rnds2_epu32(estado1, estado0, msg);
            if (i >= 3 && i < 15) {
                m[(i + 1) & 3] = _mm_add_epi32(m[(i + 1) & 3], _mm_alignr_epi8(m[i & 3], m[(i - 1) & 3], 4));
                m[(i + 1) & 3] = _mm_sha256msg2_epu32(m[(i + 1) & 3], m[i & 3]);
            }
            msg = _mm_shuffle_epi32(msg, 0x0E);
            estado0 = _mm_sha256rnds2_epu32(estado0, estado1, msg);
            if (i >= 1 && i < 13)
                m[(i - 1) & 3] = _mm_sha256msg1_epu32(m[(i - 1) & 3], m[i & 3]);
        }
        estado0 = _mm_add_epi32(estado0, abef);
        estado1 = _mm_add_epi32(estado1, cdgh);
    }

    tmp = _mm_shuffle_epi32(estado0, 0x1B);        // FEBA
    estado1 = _mm_shuffle_epi32(estado1, 0xB1);    // DCHG
    estado0 = _mm_blend_epi16(tmp, estado1, 0xF0); // DCBA
    estado1 = _mm_alignr_epi8(estado1, tmp, 8);    // HGFE
    _mm_storeu_si128(reinterpret_cast<__m128i*>(h), estado0);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(h + 4), estado1);
}
#endif

} // namespace

Sha256::Sha256(bool portavel) : rapido(!portavel && acelerado())
{
    std::memcpy(estado, kInicio, sizeof estado);
}

bool Sha256::acelerado()
{
#ifdef ZELVAR_SHA_X86
    const Processador::Recursos& r = Processador::recursos();
    return r.sha && r.sse41 && r.ssse3;
#else
    return false;
#endif
}

void Sha256::blocos(const uchar* p, qint64 quantos)
{
#ifdef ZELVAR_SHA_X86
    if (rapido) {
        instrucoes(estado, p, quantos);
        return;
    }
#endif
    blocosPortaveis(estado, p, quantos);
}

void Sha256::adicionar(const char* dados, qint64 n)
{
    const uchar* p = reinterpret_cast<const uchar*>(dados);
    total += quint64(n);
    if (usados > 0) {
        const qint64 falta = std::min<qint64>(64 - usados, n);
        std::memcpy(pendente + usados, p, size_t(falta));
        usados += int(falta);
        p += falta;
        n -= falta;
        if (usados < 64)
            return;
        blocos(pendente, 1);
        usados = 0;
    }
    blocos(p, n / 64);
    p += n / 64 * 64;
    usados = int(n % 64);
    std::memcpy(pendente, p, size_t(usados));
}

QByteArray Sha256::resultado()
{
    // A 1 bit, zeros up to 8 bytes short of a block's end, and the length
    // in bits, big-endian.
    const quint64 bits = total * 8;
    uchar fim[72] = {0x80};
    const int zeros = (usados < 56 ? 56 : 120) - usados;
    qToBigEndian(bits, fim + zeros);
    adicionar(reinterpret_cast<const char*>(fim), zeros + 8);
    QByteArray digest(32, Qt::Uninitialized);
    for (int i = 0; i < 8; ++i)
        qToBigEndian(estado[i], digest.data() + 4 * i);
    return digest;
}

} // namespace Zelvar
