#include "formats/Inflate.h"
#include "formats/InflateInterno.h"

#include <cstring>

// The decode tables: the fixed codes, and the codes a dynamic block sends.
namespace Inflate {
namespace {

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

} // namespace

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

} // namespace Inflate
