#include "formats/Inflate.h"
#include "formats/Processador.h"

#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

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
namespace {

// ---------------------------------------------------------------------------
// The format's constants (RFC 1951, 3.2.5): a length or distance symbol
// stands for a base value and a number of extra bits added to it.

constexpr uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                      31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t kLengthExtraBits[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                          2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t kDistanceBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                        33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                        1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t kDistanceExtraBits[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                            6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// A dynamic block sends the code lengths of its code-length code in this
// order, the most used first, so that HCLEN can leave the rare ones out.
constexpr uint8_t kOrdemComprimentos[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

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

// Most output one input byte can give: every symbol takes at least one bit,
// a match at least two (its length code and its distance code) for at most
// 258 bytes, so 129 bytes per bit. Stored blocks give less than one per byte.
constexpr long long kRendimentoMaximo = 1032;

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

// What each symbol of the three alphabets stands for: an entry without its
// code length (the extra bits are counted in its first field already).
struct Alfabetos
{
    uint32_t litLen[288];
    uint32_t distancia[kMaxComprimentos];
    uint32_t comprimentos[19];

    Alfabetos()
    {
        for (uint32_t s = 0; s < 256; ++s)
            litLen[s] = (s << 16) | kLiteral;
        litLen[256] = kFimBloco;
        for (uint32_t s = 257; s < 286; ++s)
            litLen[s] = (uint32_t(kLengthBase[s - 257]) << 16) | kLengthExtraBits[s - 257];
        litLen[286] = litLen[287] = kInvalido;
        for (uint32_t s = 0; s < kMaxComprimentos; ++s)
            distancia[s] = s < 30 ? (uint32_t(kDistanceBase[s]) << 16) | kDistanceExtraBits[s] : kInvalido;
        for (uint32_t s = 0; s < 19; ++s)
            comprimentos[s] = s << 16;
    }
};

const Alfabetos& alfabetos()
{
    static const Alfabetos a;
    return a;
}

// The low `bits` bits of codigo (at most 16) in reverse order: halves,
// quarters, eighths and single bits of 16 swap places, with no loop.
unsigned inverter(unsigned codigo, unsigned bits)
{
    codigo = ((codigo & 0x5555) << 1) | ((codigo >> 1) & 0x5555);
    codigo = ((codigo & 0x3333) << 2) | ((codigo >> 2) & 0x3333);
    codigo = ((codigo & 0x0F0F) << 4) | ((codigo >> 4) & 0x0F0F);
    codigo = ((codigo & 0x00FF) << 8) | ((codigo >> 8) & 0x00FF);
    return codigo >> (16 - bits);
}

// Builds the table of the canonical code given by one code length per symbol
// (RFC 1951, 3.2.2). Like the plain bit-by-bit decoder the tests check this
// one against, it takes the lengths as they are: when they over-subscribe the
// code space, the symbols whose canonical code no longer fits in its length
// can never be decoded; when they leave part of it unused, meeting an unused
// pattern fails. Lengths outside 1-15 give the symbol no code. When codigos
// is given, each symbol's reversed code is left there (kSemCodigo: none).
constexpr uint32_t kSemCodigo = ~uint32_t(0);

void buildTree(const uint8_t* comprimentos, unsigned n, const uint32_t* sentidos, unsigned bitsPrimarios,
               HuffmanTree& arvore, uint32_t* codigos = nullptr)
{
    unsigned contagem[kMaxBits + 1] = {};
    for (unsigned s = 0; s < n; ++s)
        if (comprimentos[s] >= 1 && comprimentos[s] <= kMaxBits)
            ++contagem[comprimentos[s]];
    uint32_t proximo[kMaxBits + 1] = {};
    uint32_t codigo = 0;
    for (unsigned bits = 1; bits <= kMaxBits; ++bits) {
        codigo = (codigo + contagem[bits - 1]) << 1;
        proximo[bits] = codigo;
    }

    // First pass: each symbol's reversed code, and for every primary entry
    // the longest code that starts with it.
    const uint32_t tamPrimaria = 1u << bitsPrimarios;
    uint32_t local[kMaxComprimentos];
    uint32_t* const invertido = codigos ? codigos : local;
    uint8_t maisLongo[1u << kMaxBitsPrimarios] = {};
    for (unsigned s = 0; s < n; ++s) {
        const unsigned bits = comprimentos[s];
        invertido[s] = kSemCodigo;
        if (bits < 1 || bits > kMaxBits)
            continue;
        const uint32_t c = proximo[bits]++;
        if (c >= (1u << bits))
            continue;
        invertido[s] = inverter(c, bits);
        if (bits > bitsPrimarios) {
            uint8_t& m = maisLongo[invertido[s] & (tamPrimaria - 1)];
            m = std::max<uint8_t>(m, uint8_t(bits));
        }
    }

    // Sub-tables follow the primary table, in the order of their links.
    uint32_t tamanho = tamPrimaria;
    uint32_t inicioSub[1u << kMaxBitsPrimarios];
    for (uint32_t i = 0; i < tamPrimaria; ++i) {
        inicioSub[i] = tamanho;
        if (maisLongo[i])
            tamanho += 1u << (maisLongo[i] - bitsPrimarios);
    }
    arvore.bitsPrimarios = bitsPrimarios;
    arvore.entradas.assign(tamanho, kInvalido);
    for (uint32_t i = 0; i < tamPrimaria; ++i)
        if (maisLongo[i])
            arvore.entradas[i] = (inicioSub[i] << 16) | kLink | ((maisLongo[i] - bitsPrimarios) << 8) | bitsPrimarios;

    // Second pass: every entry that each code's bits can reach.
    for (unsigned s = 0; s < n; ++s) {
        if (invertido[s] == kSemCodigo)
            continue;
        const unsigned bits = comprimentos[s];
        if (bits <= bitsPrimarios) {
            const uint32_t entrada = sentidos[s] + bits + (bits << 8);
            for (uint32_t i = invertido[s]; i < tamPrimaria; i += 1u << bits)
                arvore.entradas[i] = entrada;
        } else {
            const uint32_t prefixo = invertido[s] & (tamPrimaria - 1);
            const unsigned resto = bits - bitsPrimarios;
            const uint32_t tamSub = 1u << (maisLongo[prefixo] - bitsPrimarios);
            const uint32_t entrada = sentidos[s] + resto + (resto << 8);
            for (uint32_t i = invertido[s] >> bitsPrimarios; i < tamSub; i += 1u << resto)
                arvore.entradas[inicioSub[prefixo] + i] = entrada;
        }
    }
}

// Pairs of literals: text is mostly literals, often with short codes. Where
// the code of one literal and the code of the next fit together in the
// primary bits, the entries they reach give both, and the fast loop outputs
// two bytes for one look-up. Made from the codes, not from the entries, so
// that the cost follows the pairs there are: few where literal codes are
// long.
void juntarPares(const uint8_t* comprimentos, const uint32_t* invertido, HuffmanTree& arvore)
{
    // The literals that have a code shorter than the primary bits, shortest
    // first: counted by length, then each put after the shorter ones.
    unsigned inicio[kBitsLitLen + 1] = {};
    for (unsigned s = 0; s < 256; ++s)
        if (comprimentos[s] < kBitsLitLen && invertido[s] != kSemCodigo)
            ++inicio[comprimentos[s] + 1];
    for (unsigned bits = 1; bits < kBitsLitLen; ++bits)
        inicio[bits + 1] += inicio[bits];
    const unsigned quantos = inicio[kBitsLitLen];
    uint8_t curtos[256];
    for (unsigned s = 0; s < 256; ++s)
        if (comprimentos[s] < kBitsLitLen && invertido[s] != kSemCodigo)
            curtos[inicio[comprimentos[s]]++] = uint8_t(s);

    uint32_t* const t = arvore.entradas.data();
    for (unsigned i = 0; i < quantos; ++i) {
        const unsigned a = curtos[i], bitsA = comprimentos[a];
        for (unsigned j = 0; j < quantos && bitsA + comprimentos[curtos[j]] <= kBitsLitLen; ++j) {
            const unsigned b = curtos[j], bits = bitsA + comprimentos[b];
            const uint32_t par = alfabetos().litLen[a] | kPar | (b << 24) | (bitsA << 8) | bits;
            for (uint32_t k = invertido[a] | (invertido[b] << bitsA); k < (1u << kBitsLitLen); k += 1u << bits)
                t[k] = par;
        }
    }
}

// The literal/length table, with its pairs.
void construirLitLen(const uint8_t* comprimentos, unsigned n, HuffmanTree& arvore)
{
    uint32_t invertido[288];
    buildTree(comprimentos, n, alfabetos().litLen, kBitsLitLen, arvore, invertido);
    juntarPares(comprimentos, invertido, arvore);
}

struct ArvoresFixas
{
    HuffmanTree litLen;
    HuffmanTree distancia;
};

// The fixed codes of BTYPE 1 (RFC 1951, 3.2.6), built on first use and kept.
const ArvoresFixas& arvoresFixas()
{
    static const ArvoresFixas fixas = [] {
        ArvoresFixas f;
        uint8_t comprimentos[288];
        std::fill(comprimentos, comprimentos + 144, 8);
        std::fill(comprimentos + 144, comprimentos + 256, 9);
        std::fill(comprimentos + 256, comprimentos + 280, 7);
        std::fill(comprimentos + 280, comprimentos + 288, 8);
        construirLitLen(comprimentos, 288, f.litLen);
        std::fill(comprimentos, comprimentos + 30, 5);
        buildTree(comprimentos, 30, alfabetos().distancia, kBitsDistancia, f.distancia);
        return f;
    }();
    return fixas;
}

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

// One symbol of a code, or -1 when the bits are no code or the input ran out.
// Used where speed does not matter (the code lengths of a dynamic block).
int decodeSymbol(BitReader& r, const HuffmanTree& arvore)
{
    r.recarregar();
    uint32_t e = arvore.entradas[baixos(r.bits, arvore.bitsPrimarios)];
    if (e & kLink) {
        r.consumir(gasto(e));
        e = arvore.entradas[valor(e) + baixos(r.bits, comprimentoCodigo(e))];
    }
    if (e & kInvalido)
        return -1;
    r.consumir(gasto(e));
    return r.esgotado() ? -1 : int(valor(e));
}

// ---------------------------------------------------------------------------
// Output.
//
// Both kinds offer the decoder one buffer: it writes at pos while pos is
// below limite, and beyond limite there is always room for one more match
// and the few bytes a word-wide copy writes past it (kFolga). Reaching limite
// means something must happen before the next symbol: the output has passed
// its maximum (a failure), the buffer must grow, or bytes must be handed on;
// abrirEspaco does it. Every match must find its distance inside [base, pos).

constexpr long long kFolga = kMaxComprimento + 16;

// The growing buffer under both kinds.
class Buffer
{
public:
    uint8_t* base = nullptr;
    uint8_t* pos = nullptr;
    uint8_t* limite = nullptr;

protected:
    QByteArray dados_;

    long long usado() const { return pos - base; }

    // Room for `necessario` bytes in all. Doubling keeps the growth linear;
    // teto is as far as it can ever be useful to go.
    void garantir(long long necessario, long long teto)
    {
        if (necessario <= dados_.size())
            return;
        const long long n = usado();
        teto = std::max(necessario, teto);
        dados_.resize(qsizetype(std::min(std::max(necessario, 2LL * dados_.size()), teto)));
        base = reinterpret_cast<uint8_t*>(dados_.data());
        pos = base + n;
    }

    // limite at `ate` bytes from base, or earlier if the buffer ends first.
    void limitar(long long ate) { limite = base + std::min<long long>(dados_.size() - kFolga, ate); }
};

class SaidaMemoria : public Buffer
{
public:
    SaidaMemoria(long long reserva, long long maximo) : maximo_(maximo)
    {
        garantir(std::max(reserva, 0LL) + kFolga + 1, 0);
        limitar(maximo_ + 1);
    }

    bool abrirEspaco()
    {
        if (usado() > maximo_)
            return false;
        // Nothing beyond the maximum plus one symbol is ever needed.
        garantir(usado() + kFolga + 1, maximo_ + 1 + kFolga);
        limitar(maximo_ + 1);
        return true;
    }

    // A stored block, checked against the maximum once it is in; failing
    // before the copy gives the same result without the memory.
    bool acrescentar(const uint8_t* bytes, long long quantos)
    {
        if (usado() + quantos > maximo_)
            return false;
        garantir(usado() + quantos + kFolga + 1, maximo_ + 1 + kFolga);
        std::memcpy(pos, bytes, size_t(quantos));
        pos += quantos;
        limitar(maximo_ + 1);
        return true;
    }

    bool concluir() { return true; }

    QByteArray resultado()
    {
        dados_.resize(usado());
        // A reservation far above what came out (a size hint that lied)
        // is not kept for the life of the result.
        if (dados_.capacity() - dados_.size() > dados_.size() / 4 + 4096)
            dados_.squeeze();
        return std::move(dados_);
    }

private:
    long long maximo_;
};

// The window of the streaming kind: once it holds more than 4 MiB + 32 KiB,
// all but its last 32 KiB are handed to the sink, so the farthest distance
// stays inside it. It grows up to that size (plus a stored block, appended
// before the flush, or one match) only as the stream needs.
constexpr long long kLimiarJanela = 4 * 1024 * 1024 + kJanela;
constexpr long long kTetoJanela = kLimiarJanela + 65535 + kFolga;

class SaidaFluxo : public Buffer
{
public:
    SaidaFluxo(const std::function<bool(const char*, long long)>& destino, long long maximo)
        : destino_(destino), maximo_(maximo)
    {
        garantir(64 * 1024, kTetoJanela);
        recalcularLimite();
    }

    // Compressed blocks flush as if byte by byte: the chunk ends where the
    // window first went past the threshold, whatever the last match added.
    bool abrirEspaco()
    {
        if (usado() >= kLimiarJanela && !entregar(kLimiarJanela - kJanela))
            return false;
        if (entregues_ + usado() > maximo_)
            return false;
        garantir(usado() + kFolga + 1, kTetoJanela);
        recalcularLimite();
        return true;
    }

    // A stored block goes in whole and is flushed after. Before it the
    // window is always below the threshold: every compressed symbol, the end
    // of block among them, passes abrirEspaco first, and a stored block
    // flushes itself.
    bool acrescentar(const uint8_t* bytes, long long quantos)
    {
        garantir(usado() + quantos + kFolga + 1, kTetoJanela);
        std::memcpy(pos, bytes, size_t(quantos));
        pos += quantos;
        if (usado() >= kLimiarJanela && !entregar(usado() - kJanela))
            return false;
        if (entregues_ + usado() > maximo_)
            return false;
        recalcularLimite();
        return true;
    }

    bool concluir() { return usado() == 0 || entregar(usado()); }

private:
    const std::function<bool(const char*, long long)>& destino_;
    long long maximo_;
    long long entregues_ = 0;

    bool entregar(long long quantos)
    {
        if (!destino_(reinterpret_cast<const char*>(base), quantos))
            return false;
        entregues_ += quantos;
        std::memmove(base, base + quantos, size_t(usado() - quantos));
        pos -= quantos;
        return true;
    }

    void recalcularLimite()
    {
        const long long restante = maximo_ - entregues_;
        limitar(restante >= kLimiarJanela ? kLimiarJanela : restante + 1);
    }
};

// ---------------------------------------------------------------------------
// Blocks.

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

using Rapido = bool (*)(BitReader&, const HuffmanTree&, const HuffmanTree&, const uint8_t*, uint8_t*&, const uint8_t*);

// The variant of the fast loop this processor runs.
Rapido escolherRapido()
{
#if defined(__x86_64__) || defined(__i386__)
    if (Processador::recursos().bmi2)
        return rapidoBmi2;
#endif
    return rapidoPortavel;
}

// Decodes one compressed block; true at its end code. Most of it goes
// through decodificarRapido; this loop takes the rest one symbol at a time,
// with every test: near the ends of input and output, and the end code. The
// bit reader and the output pointers are kept in locals so that they live in
// registers.
template <class Saida>
bool inflateBlock(BitReader& leitor, const HuffmanTree& litLen, const HuffmanTree& distancias, Saida& saida)
{
    static const Rapido rapido = escolherRapido();
    BitReader r = leitor;
    const uint32_t* const tl = litLen.entradas.data();
    const uint32_t* const td = distancias.entradas.data();
    uint8_t* base = saida.base;
    uint8_t* out = saida.pos;
    uint8_t* limite = saida.limite;

    for (;;) {
        if (!rapido(r, litLen, distancias, base, out, limite))
            return false;
        r.recarregar();
        if (r.esgotado())
            return false;
        if (out >= limite) {
            saida.pos = out;
            if (!saida.abrirEspaco())
                return false;
            base = saida.base;
            out = saida.pos;
            limite = saida.limite;
        }

        uint32_t e = tl[baixos(r.bits, kBitsLitLen)];
        if (e & kLink) {
            r.consumir(kBitsLitLen);
            e = tl[valor(e) + baixos(r.bits, comprimentoCodigo(e))];
        }
        if (e & kLiteral) {
            // One literal at a time, the first of a pair alone.
            r.consumir(comprimentoCodigo(e));
            *out++ = uint8_t(valor(e));
            continue;
        }
        if (e & (kFimBloco | kInvalido)) {
            if (e & kInvalido)
                return false;
            r.consumir(gasto(e));
            if (r.esgotado())
                return false;
            saida.pos = out;
            leitor = r;
            return true;
        }

        unsigned comprimento, distancia;
        if (!decodificarCasamento(r, e, td, unsigned(out - base), comprimento, distancia))
            return false;
        copiar(out, distancia, comprimento);
        out += comprimento;
    }
}

// A stored block: after the byte boundary, LEN and NLEN (two bytes each,
// little-endian) and LEN bytes. NLEN is meant to be LEN's complement; like
// the tests' plain bit-by-bit decoder, this one does not look at it.
template <class Saida> bool copiarArmazenado(BitReader& r, Saida& saida)
{
    r.alinhar();
    if (r.fim - r.p < 4)
        return false;
    const long long tamanho = r.p[0] | (r.p[1] << 8);
    r.p += 4;
    if (r.fim - r.p < tamanho)
        return false;
    if (!saida.acrescentar(r.p, tamanho))
        return false;
    r.p += tamanho;
    return true;
}

// The codes of a dynamic block: HLIT + 257 literal/length and HDIST + 1
// distance code lengths, themselves coded with a code of 19 symbols whose
// HCLEN + 4 lengths come first. Symbols 16-18 repeat: 16 the previous
// length 3-6 times, 17 a zero 3-10 times, 18 a zero 11-138 times. A repeat
// may cross from the literal/length lengths into the distance lengths, and
// the last one may run past them all; the extra lengths go to the distance
// code, where they can only name symbols that fail when met.
bool readDynamicTrees(BitReader& r, ArvoresDinamicas& arvores)
{
    unsigned hlit, hdist, hclen;
    if (!r.ler(5, hlit) || !r.ler(5, hdist) || !r.ler(4, hclen))
        return false;
    hlit += 257;
    hdist += 1;
    hclen += 4;

    uint8_t comprimentosDosComprimentos[19] = {};
    for (unsigned i = 0; i < hclen; ++i) {
        unsigned v;
        if (!r.ler(3, v))
            return false;
        comprimentosDosComprimentos[kOrdemComprimentos[i]] = uint8_t(v);
    }
    buildTree(comprimentosDosComprimentos, 19, alfabetos().comprimentos, 7, arvores.comprimentos);

    uint8_t comprimentos[kMaxComprimentos];
    unsigned n = 0;
    while (n < hlit + hdist) {
        const int simbolo = decodeSymbol(r, arvores.comprimentos);
        if (simbolo < 0)
            return false;
        if (simbolo < 16) {
            comprimentos[n++] = uint8_t(simbolo);
            continue;
        }
        unsigned bitsExtra, minimo;
        uint8_t repetido = 0;
        if (simbolo == 16) {
            if (n == 0)
                return false;
            repetido = comprimentos[n - 1];
            bitsExtra = 2;
            minimo = 3;
        } else if (simbolo == 17) {
            bitsExtra = 3;
            minimo = 3;
        } else {
            bitsExtra = 7;
            minimo = 11;
        }
        unsigned vezes;
        if (!r.ler(bitsExtra, vezes))
            return false;
        vezes += minimo;
        std::memset(comprimentos + n, repetido, vezes);
        n += vezes;
    }
    construirLitLen(comprimentos, hlit, arvores.litLen);
    buildTree(comprimentos + hlit, n - hlit, alfabetos().distancia, kBitsDistancia, arvores.distancia);
    return true;
}

// The block loop, the same for both output kinds.
template <class Saida> bool inflar(const QByteArray& comprimido, Saida& saida)
{
    const ArvoresFixas& fixas = arvoresFixas();
    BitReader leitor(comprimido);
    ArvoresDinamicas dinamicas;
    for (;;) {
        unsigned cabecalho;
        if (!leitor.ler(3, cabecalho))
            return false;
        bool ok = false;
        switch (cabecalho >> 1) {
        case 0:
            ok = copiarArmazenado(leitor, saida);
            break;
        case 1:
            ok = inflateBlock(leitor, fixas.litLen, fixas.distancia, saida);
            break;
        case 2:
            ok = readDynamicTrees(leitor, dinamicas)
                 && inflateBlock(leitor, dinamicas.litLen, dinamicas.distancia, saida);
            break;
        default:
            return false;
        }
        if (!ok)
            return false;
        if (cabecalho & 1)
            return saida.concluir();
    }
}

} // namespace

QByteArray rawDeflate(const QByteArray& comprimido, int tamanhoEsperado, int tamanhoMaximo)
{
    // The expected size usually comes from a ZIP header, which anyone can
    // write: the first reservation never exceeds what the input can yield.
    long long reserva = tamanhoEsperado > 0 ? tamanhoEsperado : std::max<long long>(4096, 4LL * comprimido.size());
    reserva = std::min(
        {reserva, std::max<long long>(tamanhoMaximo, 0), comprimido.size() * kRendimentoMaximo + kMaxComprimento});
    SaidaMemoria saida(reserva, tamanhoMaximo);
    if (!inflar(comprimido, saida))
        return {};
    return saida.resultado();
}

bool rawDeflateToSink(const QByteArray& comprimido, const std::function<bool(const char*, long long)>& destino,
                      long long tamanhoMaximo)
{
    if (!destino)
        return false;
    SaidaFluxo saida(destino, tamanhoMaximo);
    return inflar(comprimido, saida);
}

} // namespace Inflate
