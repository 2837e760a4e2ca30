#include "formats/Inflate.h"
#include "formats/InflateInterno.h"
#include "formats/Processador.h"

#include <cstring>

// The fast loop of compressed blocks, where the decoder spends its time on
// a large KML or a backup another ZIP tool compressed.
namespace Inflate {
namespace {

// The one or two literals of entry e. Two bytes are always written: when e
// holds one literal, the second lies past the output, inside its slack, and
// the next symbol writes over it.
inline void escreverLiterais(uint8_t*& out, uint32_t e)
{
    qToLittleEndian<quint16>(quint16(valor(e)), out);
    out += (e & kPar) ? 2 : 1;
}

// The decoding of a compressed block while far from both ends: at least
// eight bytes of input left, so that every refill is one load that fills the
// whole 64-bit buffer with input, and out below limite, so that the slack
// takes one more symbol. Without the careful loop's tests, each step looks up
// the next symbol's entry as soon as the current one is consumed: a refill
// only adds bits above those already there, so the entry stays valid, and its
// look-up overlaps with the refill and the match copy. At most 48 bits go
// between two refills, leaving 16 of the 64 for the next look-up. Stops,
// without consuming it, at a symbol it leaves to the careful loop (the end
// code, a code no symbol has) or when an end comes near; false when the
// input is broken.
[[gnu::always_inline]] inline bool decodificarRapido(BitReader& leitor, const HuffmanTree& litLen,
                                                     const HuffmanTree& distancias, const uint8_t* base,
                                                     uint8_t*& saida, const uint8_t* limite)
{
    // In locals, apart from the callers', so that the output's byte stores
    // cannot alias them and they stay in registers.
    BitReader r = leitor;
    uint8_t* out = saida;
    const auto parar = [&](bool ok) {
        leitor = r;
        saida = out;
        return ok;
    };
    const uint32_t* const tl = litLen.entradas.data();
    const uint32_t* const td = distancias.entradas.data();
    if (!r.longeDoFim() || out >= limite)
        return parar(true);
    r.recarregarRapido();
    uint32_t e = tl[baixos(r.bits, kBitsLitLen)];
    for (;;) {
        if (e & (kLink | kFimBloco | kInvalido)) {
            if (!(e & kLink))
                return parar(true);
            const uint32_t sub = tl[valor(e) + baixos(r.bits >> kBitsLitLen, comprimentoCodigo(e))];
            if (sub & (kFimBloco | kInvalido))
                return parar(true);
            r.consumir(kBitsLitLen);
            e = sub;
        }
        if (e & kLiteral) {
            // A literal entry of at most 15 bits, then up to three of the
            // primary table (each one literal or two), then the next look-up.
            static_assert(kMaxBits + 4 * kBitsLitLen <= 64, "the literals outrun the buffer");
            r.consumir(gasto(e));
            escreverLiterais(out, e);
            e = tl[baixos(r.bits, kBitsLitLen)];
            for (int mais = 0; mais < 3 && (e & kLiteral); ++mais) {
                r.consumir(gasto(e));
                escreverLiterais(out, e);
                e = tl[baixos(r.bits, kBitsLitLen)];
            }
        } else {
            unsigned comprimento, distancia;
            if (!decodificarCasamento(r, e, td, unsigned(out - base), comprimento, distancia))
                return parar(false);
            e = tl[baixos(r.bits, kBitsLitLen)];
            copiar(out, distancia, comprimento);
            out += comprimento;
        }
        if (!r.longeDoFim() || out >= limite)
            return parar(true);
        r.recarregarRapido();
    }
}

// The fast loop for any processor of the target.
bool rapidoPortavel(BitReader& leitor, const HuffmanTree& litLen, const HuffmanTree& distancias, const uint8_t* base,
                    uint8_t*& saida, const uint8_t* limite)
{
    return decodificarRapido(leitor, litLen, distancias, base, saida, limite);
}

#if defined(__x86_64__) || defined(__i386__)
// The same loop where the processor has BMI2: its shifts by a register
// count (shrx, shlx) take one simple instruction each, where the older ones
// take several, and every step of the loop shifts the bit buffer.
__attribute__((target("bmi2"))) bool rapidoBmi2(BitReader& leitor, const HuffmanTree& litLen,
                                                const HuffmanTree& distancias, const uint8_t* base, uint8_t*& saida,
                                                const uint8_t* limite)
{
    return decodificarRapido(leitor, litLen, distancias, base, saida, limite);
}
#endif

} // namespace

// The variant of the fast loop this processor runs.
Rapido escolherRapido()
{
#if defined(__x86_64__) || defined(__i386__)
    if (Processador::recursos().bmi2)
        return rapidoBmi2;
#endif
    return rapidoPortavel;
}

// A match whose distance, from 2 to 7, is shorter than a word. Its bytes
// repeat the last `distancia` ones: a word of them is built in a register,
// doubling the pattern until it fills eight bytes, and each next word is the
// same pattern moved on by 8 mod distancia bytes. Reading back the bytes just
// written would wait on every store. It may write up to 7 bytes past the
// match. Kept out of line: these matches are rare in most inputs, and inlined
// the loop slows the common paths of the decoding loop.
[[gnu::noinline]] void copiarPeriodo(uint8_t* destino, unsigned distancia, const uint8_t* fim)
{
    uint64_t palavra = qFromLittleEndian<quint64>(destino - distancia);
    for (unsigned k = distancia; k < 8; k *= 2)
        palavra = baixos(palavra, 8 * k) | (palavra << (8 * k));
    static constexpr uint8_t kOitoModulo[8] = {0, 0, 0, 2, 0, 3, 2, 1}; // 8 % distancia, without a division
    const unsigned avanco = 8 * kOitoModulo[distancia];
    const unsigned recuo = 8 * distancia - avanco;
    for (; destino < fim; destino += 8) {
        qToLittleEndian<quint64>(palavra, destino);
        palavra = (palavra >> avanco) | (palavra << recuo);
    }
}

} // namespace Inflate
