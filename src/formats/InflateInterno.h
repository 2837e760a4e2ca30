#pragma once

#include <QByteArray>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

// The parts of the DEFLATE decoder its three files share (formats/Inflate.h
// names them): the format's sizes, the decode tables' entries, the bit
// reader and the match copy, inline where the decoding loops need them
// inline.
//
// A DEFLATE stream (RFC 1951) is a run of blocks, each opening with three
// bits: BFINAL (this is the last block) and BTYPE (0 stored, 1 compressed with
// the fixed codes, 2 compressed with codes sent in the block, 3 refused). A
// compressed block is a sequence of symbols of the literal/length code: 0-255
// a literal byte, 256 the end of the block, 257-285 the length of a match,
// followed by a symbol of the distance code; a match repeats bytes already
// output, up to 32,768 bytes back. Codes are canonical Huffman codes, fully
// described by the code length of each symbol.
//
// Bits are packed from the least significant bit of each byte on, but a
// Huffman code is sent from its most significant bit on. The decoder reads
// several bits at once from a 64-bit buffer and looks the next code up in a
// table indexed by those bits, which are the code reversed.
namespace Inflate {

constexpr unsigned kMaxBits = 15;         // longest Huffman code
constexpr unsigned kMaxComprimento = 258; // longest match
constexpr unsigned kJanela = 32768;       // farthest distance

// Code lengths of a dynamic block: at most 288 + 32 announced, and the last
// repeat (up to 138) may run past them.
constexpr unsigned kMaxComprimentos = 288 + 32 + 138;

// Bits of the primary tables: long enough that a code rarely needs a
// sub-table, short enough that building them per block stays cheap.
constexpr unsigned kBitsLitLen = 11;
constexpr unsigned kBitsDistancia = 8;
constexpr unsigned kMaxBitsPrimarios = std::max(kBitsLitLen, kBitsDistancia);

// ---------------------------------------------------------------------------
// Decode tables.
//
// The primary table has 2^bitsPrimarios entries. A code no longer than that
// fills every entry whose low bits are the code (reversed), so one look-up
// of the next bitsPrimarios bits finds it whatever bits follow. A longer code
// lives in a sub-table reached through the entry of its first bitsPrimarios
// bits (a link), indexed by the bits after them.
//
// An entry is 32 bits:
//   bits  0-4   bits the entry consumes: code length plus extra bits
//               (a link: bitsPrimarios; a pair: both codes)
//   bit   6     kPar: a literal entry that holds two literals
//   bits  8-11  code length alone; the extra bits come right after the code
//               (a link: the sub-table's index bits; a pair: the first code)
//   bits 12-15  kind: kLiteral, kFimBloco, kLink, kInvalido; none for a
//               length, a distance or a code-length symbol
//   bits 16-31  value: the literal byte (a pair: the first byte in 16-23,
//               the second in 24-31), the base length or distance, the
//               code-length symbol, or where the sub-table starts
constexpr uint32_t kPar = 1u << 6;
constexpr uint32_t kLiteral = 1u << 12;
constexpr uint32_t kFimBloco = 1u << 13;
constexpr uint32_t kLink = 1u << 14;
constexpr uint32_t kInvalido = 1u << 15; // a symbol the format refuses, or a code no symbol has

// Bit 5 is always zero and bit 6 falls outside: six bits, the mask a 64-bit
// shift applies by itself, which lets the compiler drop it from every step.
inline unsigned gasto(uint32_t entrada)
{
    return entrada & 0x3F;
}
inline unsigned comprimentoCodigo(uint32_t entrada)
{
    return (entrada >> 8) & 0xF;
}
inline unsigned valor(uint32_t entrada)
{
    return entrada >> 16;
}
// The low `bits` bits of x.
inline uint64_t baixos(uint64_t x, unsigned bits)
{
    return x & ((uint64_t(1) << bits) - 1);
}

// The extra bits of a length or distance entry, read from the bit buffer as
// it was before the entry was consumed: the bits it consumes, less the code.
inline unsigned extra(uint64_t bitsAntes, uint32_t entrada)
{
    return unsigned(baixos(bitsAntes, gasto(entrada)) >> comprimentoCodigo(entrada));
}

struct HuffmanTree
{
    std::vector<uint32_t> entradas;
    unsigned bitsPrimarios = 0;
};

struct ArvoresFixas
{
    HuffmanTree litLen;
    HuffmanTree distancia;
};

// The fixed codes of BTYPE 1 (RFC 1951, 3.2.6), built on first use and kept.
const ArvoresFixas& arvoresFixas();

struct ArvoresDinamicas
{
    HuffmanTree comprimentos;
    HuffmanTree litLen;
    HuffmanTree distancia;
};

// ---------------------------------------------------------------------------
// Input.
//
// Bits are taken from the low end of `bits`. Every refill tops it up to at
// least 56 bits, enough for a whole match (length code 15 + 5 extra bits,
// distance code 15 + 13). Away from the end of the input eight bytes are
// loaded at once and only the whole bytes that fit are counted in; the bits
// of the next byte that stick out at the top are loaded again, unchanged,
// next time. Within eight bytes of the end, bytes come one at a time and,
// past the end, zero bytes are added and counted in `virtuais`: they let a
// table look-up peek beyond the input, and using any of them is running out
// of input, which fails. They are always the top bits, so that happened
// exactly when fewer bits are left than were added.
struct BitReader
{
    const uint8_t* p;
    const uint8_t* fim;
    // Below it, eight bytes are left: fim - 7, or the start when the whole
    // input is shorter than eight bytes.
    const uint8_t* fimRapido;
    uint64_t bits = 0;
    unsigned nbits = 0;
    unsigned virtuais = 0;

    explicit BitReader(const QByteArray& dados)
        : p(reinterpret_cast<const uint8_t*>(dados.constData())),
          fim(p + dados.size()),
          fimRapido(fim - std::min<qsizetype>(dados.size(), 7))
    {
    }

    bool esgotado() const { return nbits < virtuais; }

    // At least eight bytes of input left.
    bool longeDoFim() const { return p < fimRapido; }

    // Only when longeDoFim().
    void recarregarRapido()
    {
        bits |= qFromLittleEndian<quint64>(p) << nbits;
        p += (63 - nbits) >> 3;
        nbits |= 56;
    }

    void recarregar()
    {
        if (longeDoFim()) {
            recarregarRapido();
            return;
        }
        while (nbits < 56) {
            if (p < fim)
                bits |= uint64_t(*p++) << nbits;
            else
                virtuais += 8;
            nbits += 8;
        }
    }

    void consumir(unsigned n)
    {
        bits >>= n;
        nbits -= n;
    }

    // n (at most 16) bits as a number; false when the input ran out.
    bool ler(unsigned n, unsigned& valorLido)
    {
        recarregar();
        valorLido = unsigned(baixos(bits, n));
        consumir(n);
        return !esgotado();
    }

    // Goes on at the next byte boundary, for a stored block: the rest of the
    // current byte is dropped and the whole bytes still in the buffer are
    // given back to the input.
    void alinhar()
    {
        consumir(nbits & 7);
        p -= (nbits - virtuais) / 8;
        bits = 0;
        nbits = 0;
        virtuais = 0;
    }
};

// The codes of a dynamic block, read from its header into arvores; false
// when the input runs out or a code-length repeat has nothing to repeat.
bool readDynamicTrees(BitReader& r, ArvoresDinamicas& arvores);

// ---------------------------------------------------------------------------
// Matches.

// Beyond the output's limit there is always room for one more match and the
// few bytes a word-wide copy writes past it.
constexpr long long kFolga = kMaxComprimento + 16;

// A match whose distance, from 2 to 7, is shorter than a word; it may write
// up to 7 bytes past the match.
[[gnu::noinline]] void copiarPeriodo(uint8_t* destino, unsigned distancia, const uint8_t* fim);

// Copies a match of comprimento bytes from distancia back. When the distance
// is shorter than the length, source and destination overlap and the copy
// repeats the last bytes, as the format intends; copying a word at a time
// keeps that true as long as the distance is at least a word. The word copy
// may write up to 31 bytes past the match, inside the output's slack.
inline void copiar(uint8_t* destino, unsigned distancia, unsigned comprimento)
{
    static_assert(32 + (kMaxComprimento - 32 + 15) / 16 * 16 <= kFolga, "the longest copy outruns the slack");
    const uint8_t* origem = destino - distancia;
    uint8_t* const fim = destino + comprimento;
    if (distancia >= 8) {
        // Most matches are short: their first 32 bytes go without a test.
        std::memcpy(destino, origem, 8);
        std::memcpy(destino + 8, origem + 8, 8);
        std::memcpy(destino + 16, origem + 16, 8);
        std::memcpy(destino + 24, origem + 24, 8);
        destino += 32;
        origem += 32;
        // The rest two words a step (measured faster than one).
        while (destino < fim) {
            std::memcpy(destino, origem, 8);
            std::memcpy(destino + 8, origem + 8, 8);
            destino += 16;
            origem += 16;
        }
    } else if (distancia == 1) {
        std::memset(destino, *origem, comprimento);
    } else {
        copiarPeriodo(destino, distancia, fim);
    }
}

// A match, from its length entry e on: its length, then its distance code
// and their extra bits, at most 20 + 28 bits, which the caller's refill left.
// False when the distance code is no code or reaches before the output's
// start, feito bytes back.
// The distance table comes as its entries, read once by the caller: through
// the tree they would be read again after every output byte, which may alias
// anything.
inline bool decodificarCasamento(BitReader& r, uint32_t e, const uint32_t* td, unsigned feito, unsigned& comprimento,
                                 unsigned& distancia)
{
    uint64_t antes = r.bits;
    r.consumir(gasto(e));
    comprimento = valor(e) + extra(antes, e);
    e = td[baixos(r.bits, kBitsDistancia)];
    if (e & kLink) {
        r.consumir(kBitsDistancia);
        e = td[valor(e) + baixos(r.bits, comprimentoCodigo(e))];
    }
    if (e & kInvalido)
        return false;
    antes = r.bits;
    r.consumir(gasto(e));
    distancia = valor(e) + extra(antes, e);
    return distancia <= feito;
}

// ---------------------------------------------------------------------------
// The fast loop.

using Rapido = bool (*)(BitReader&, const HuffmanTree&, const HuffmanTree&, const uint8_t*, uint8_t*&, const uint8_t*);

// The decoding of a compressed block while far from both ends of input and
// output, in the variant this processor runs best: it stops, without
// consuming it, at a symbol it leaves to the careful loop (the end code, a
// code no symbol has) or when an end comes near; false when the input is
// broken.
Rapido escolherRapido();

} // namespace Inflate
