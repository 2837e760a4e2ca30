/*
 * Decodes a whole buffer held in memory. inflar reads the block headers and keeps one Leitor for
 * the whole input, so the bit position carries over from block to block. For compressed blocks it
 * turns code lengths into two trees with construir and hands them to bloco, which decodes symbols
 * and appends to the shared output. That output is also the window for back references, so they
 * can reach into earlier blocks. Failure travels upward as -1, false or nullopt, and partial
 * output is dropped.
 */
#pragma once

// A deliberately plain DEFLATE decoder, bit by bit over canonical code
// counts, used as the oracle for the table-driven one: any stream, valid or
// not, must come out of both the same way (same bytes, or both refused).
// Shared by the tests and the fuzz target.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace InflateReferencia {

// Doesn't own the input, so dados must outlive the reader. pos has already passed the byte whose
// bits are being used.
struct Leitor
{
    const uint8_t* dados;
    size_t tamanho;
    size_t pos = 0;
    unsigned byte = 0;
    int restantes = 0; // bits of `byte` not yet used

    // One bit, or -1 when the input is over.
    int bit()
    {
        if (restantes == 0) {
            if (pos >= tamanho)
                return -1;
            byte = dados[pos++];
            restantes = 8;
        }
        const int b = byte & 1;
        byte >>= 1;
        --restantes;
        return b;
    }

    // The first bit read is the lowest: reading 1, 0, 1 gives 5. With n = 0 it reads nothing and
    // succeeds with 0.
    bool bits(int n, int& valor)
    {
        valor = 0;
        for (int i = 0; i < n; ++i) {
            const int b = bit();
            if (b < 0)
                return false;
            valor |= b << i;
        }
        return true;
    }
};

// A canonical code without stored bit patterns: contagem[c] is how many symbols have length c, and
// simbolos lists them by length, then by value.
struct Arvore
{
    int contagem[16] = {};
    std::vector<int> simbolos;
};

// inicio[c] is where the symbols of length c begin in simbolos. Lengths {2, 1, 3, 3} give counts
// 1, 1, 2 and the list {1, 0, 2, 3}. Length 0 means an unused symbol, left out of both.
inline Arvore construir(const std::vector<int>& comprimentos)
{
    Arvore a;
    for (int c : comprimentos)
        if (c >= 1 && c <= 15)
            ++a.contagem[c];
    int inicio[16] = {};
    for (int c = 2; c <= 15; ++c)
        inicio[c] = inicio[c - 1] + a.contagem[c - 1];
    a.simbolos.assign(comprimentos.size(), 0);
    for (size_t s = 0; s < comprimentos.size(); ++s)
        if (comprimentos[s] >= 1 && comprimentos[s] <= 15)
            a.simbolos[size_t(inicio[comprimentos[s]]++)] = int(s);
    return a;
}

// primeiro is the first code of the current length and indice the position of its symbol. With the
// example of construir, bits 1, 1, 0 find nothing at lengths 1 and 2, reach codigo 6 with primeiro
// 6 and indice 2, and give symbol 2. Returns -1 when the input ends or no code fits within 15
// bits.
inline int decodificar(Leitor& l, const Arvore& a)
{
    long codigo = 0, primeiro = 0, indice = 0;
    for (int c = 1; c <= 15; ++c) {
        const int b = l.bit();
        if (b < 0)
            return -1;
        codigo |= b;
        const long n = a.contagem[c];
        if (codigo - primeiro < n)
            return a.simbolos[size_t(indice + codigo - primeiro)];
        indice += n;
        primeiro = (primeiro + n) << 1;
        codigo <<= 1;
    }
    return -1;
}

constexpr int kBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                           31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int kDistBase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                               193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

inline bool bloco(Leitor& l, const Arvore& lit, const Arvore& dist, std::vector<uint8_t>& saida, long long maximo)
{
    for (;;) {
        // Checked before each symbol, so the output may pass maximo by one match, at most 258
        // bytes, before the block is refused.
        if (static_cast<long long>(saida.size()) > maximo)
            return false;
        const int s = decodificar(l, lit);
        if (s < 0)
            return false;
        if (s < 256) {
            saida.push_back(uint8_t(s));
            continue;
        }
        if (s == 256)
            return true;
        if (s > 285)
            return false;
        int e;
        if (!l.bits(kExtra[s - 257], e))
            return false;
        const int comprimento = kBase[s - 257] + e;
        const int d = decodificar(l, dist);
        if (d < 0 || d > 29 || !l.bits(kDistExtra[d], e))
            return false;
        const size_t distancia = size_t(kDistBase[d] + e);
        if (distancia > saida.size())
            return false;
        // One byte at a time, because the source may overlap the output: distance 1 and length 5
        // repeat the last byte five times.
        for (int i = 0; i < comprimento; ++i)
            saida.push_back(saida[saida.size() - distancia]);
    }
}

// The decoded bytes, or nothing when the stream is refused.
inline std::optional<std::vector<uint8_t>> inflar(const uint8_t* dados, size_t tamanho, long long maximo)
{
    Leitor l{dados, tamanho};
    std::vector<uint8_t> saida;
    for (;;) {
        int final, tipo;
        if (!l.bits(1, final) || !l.bits(2, tipo))
            return std::nullopt;
        if (tipo == 0) {
            // A stored block starts on a byte boundary; the unused bits belong to a byte pos has
            // already passed.
            l.restantes = 0;
            if (l.tamanho - l.pos < 4)
                return std::nullopt;
            const size_t n = size_t(l.dados[l.pos] | (l.dados[l.pos + 1] << 8));
            // The length is followed by its one's complement, so the XOR of both must be 0xFFFF.
            if ((n ^ size_t(l.dados[l.pos + 2] | (l.dados[l.pos + 3] << 8))) != 0xFFFF)
                return std::nullopt;
            l.pos += 4;
            if (l.tamanho - l.pos < n)
                return std::nullopt;
            saida.insert(saida.end(), l.dados + l.pos, l.dados + l.pos + n);
            l.pos += n;
            if (static_cast<long long>(saida.size()) > maximo)
                return std::nullopt;
        } else if (tipo == 1) {
            std::vector<int> c(288, 8);
            std::fill(c.begin() + 144, c.begin() + 256, 9);
            std::fill(c.begin() + 256, c.begin() + 280, 7);
            if (!bloco(l, construir(c), construir(std::vector<int>(30, 5)), saida, maximo))
                return std::nullopt;
        } else if (tipo == 2) {
            int hlit, hdist, hclen;
            if (!l.bits(5, hlit) || !l.bits(5, hdist) || !l.bits(4, hclen))
                return std::nullopt;
            // Lengths arrive in this order and those not sent stay 0, hence the vector filled
            // beforehand.
            static const int ordem[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
            std::vector<int> cc(19, 0);
            for (int i = 0; i < hclen + 4; ++i)
                if (!l.bits(3, cc[size_t(ordem[i])]))
                    return std::nullopt;
            const Arvore arvoreCc = construir(cc);
            std::vector<int> comps;
            // With hlit and hdist 0 the loop runs until 258 lengths are in: 257 for literals and
            // lengths plus 1 for distances. Both alphabets form one sequence, so a repeat may
            // cross from the first to the second.
            while (comps.size() <= size_t(hlit + hdist + 257)) {
                const int s = decodificar(l, arvoreCc);
                if (s < 0)
                    return std::nullopt;
                if (s < 16) {
                    comps.push_back(s);
                    continue;
                }
                int valor = 0, vezes, e;
                if (s == 16) {
                    if (comps.empty() || !l.bits(2, e))
                        return std::nullopt;
                    valor = comps.back();
                    vezes = 3 + e;
                } else if (s == 17) {
                    if (!l.bits(3, e))
                        return std::nullopt;
                    vezes = 3 + e;
                } else {
                    if (!l.bits(7, e))
                        return std::nullopt;
                    vezes = 11 + e;
                }
                comps.insert(comps.end(), size_t(vezes), valor);
            }
            const std::vector<int> lit(comps.begin(), comps.begin() + hlit + 257);
            const std::vector<int> dist(comps.begin() + hlit + 257, comps.end());
            if (!bloco(l, construir(lit), construir(dist), saida, maximo))
                return std::nullopt;
        } else {
            return std::nullopt;
        }
        if (final)
            return saida;
    }
}

} // namespace InflateReferencia
