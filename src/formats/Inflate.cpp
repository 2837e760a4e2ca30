#include "formats/Inflate.h"
#include "formats/InflateInterno.h"

#include <cstring>

// The block loop, stored blocks, the careful decoding of compressed blocks
// near the ends of input and output, and the two kinds of output.
namespace Inflate {
namespace {

// Most output one input byte can give: every symbol takes at least one bit,
// a match at least two (its length code and its distance code) for at most
// 258 bytes, so 129 bytes per bit. Stored blocks give less than one per byte.
constexpr long long kRendimentoMaximo = 1032;

// ---------------------------------------------------------------------------
// Output.
//
// Both kinds offer the decoder one buffer: it writes at pos while pos is
// below limite, and beyond limite there is always room for one more match
// and the few bytes a word-wide copy writes past it (kFolga, in
// InflateInterno.h beside the copy). Reaching limite
// means something must happen before the next symbol: the output has passed
// its maximum (a failure), the buffer must grow, or bytes must be handed on;
// abrirEspaco does it. Every match must find its distance inside [base, pos).

// The growing buffer under both kinds.
class Buffer
{
public:
    uint8_t* base = nullptr;
    uint8_t* pos = nullptr;
    uint8_t* limite = nullptr;

protected:
    QByteArray dados;

    long long usado() const { return pos - base; }

    // Room for `necessario` bytes in all. Doubling keeps the growth linear;
    // teto is as far as it can ever be useful to go.
    void garantir(long long necessario, long long teto)
    {
        if (necessario <= dados.size())
            return;
        const long long n = usado();
        teto = std::max(necessario, teto);
        const qsizetype tamanho = qsizetype(std::min(std::max(necessario, 2LL * dados.size()), teto));
        // Exactly this much: resize alone rounds the block up to a power of
        // two, which the result would then keep or copy once more to shed.
        // The first block is made as the caller's buffer of a known size
        // would be: with the right hint, a stored stream then costs its copy.
        if (dados.isNull()) {
            dados = QByteArray(tamanho, Qt::Uninitialized);
        } else {
            dados.reserve(tamanho);
            dados.resize(tamanho);
        }
        base = reinterpret_cast<uint8_t*>(dados.data());
        pos = base + n;
    }

    // limite at `ate` bytes from base, or earlier if the buffer ends first.
    void limitar(long long ate) { limite = base + std::min<long long>(dados.size() - kFolga, ate); }
};

class SaidaMemoria : public Buffer
{
public:
    SaidaMemoria(long long reserva, long long maximo) : maximo(maximo)
    {
        garantir(std::max(reserva, 0LL) + kFolga + 1, 0);
        limitar(maximo + 1);
    }

    bool abrirEspaco()
    {
        if (usado() > maximo)
            return false;
        // Nothing beyond the maximum plus one symbol is ever needed.
        garantir(usado() + kFolga + 1, maximo + 1 + kFolga);
        limitar(maximo + 1);
        return true;
    }

    // A stored block, checked against the maximum once it is in; failing
    // before the copy gives the same result without the memory.
    bool acrescentar(const uint8_t* bytes, long long quantos)
    {
        if (usado() + quantos > maximo)
            return false;
        garantir(usado() + quantos + kFolga + 1, maximo + 1 + kFolga);
        std::memcpy(pos, bytes, size_t(quantos));
        pos += quantos;
        limitar(maximo + 1);
        return true;
    }

    bool concluir() { return true; }

    QByteArray resultado()
    {
        dados.resize(usado());
        // A reservation far above what came out (a size hint that lied)
        // is not kept for the life of the result.
        if (dados.capacity() - dados.size() > dados.size() / 4 + 4096)
            dados.squeeze();
        return std::move(dados);
    }

private:
    long long maximo;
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
        : destino(destino), maximo(maximo)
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
        if (entregues + usado() > maximo)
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
        if (entregues + usado() > maximo)
            return false;
        recalcularLimite();
        return true;
    }

    bool concluir() { return usado() == 0 || entregar(usado()); }

private:
    const std::function<bool(const char*, long long)>& destino;
    long long maximo;
    long long entregues = 0;

    bool entregar(long long quantos)
    {
        if (!destino(reinterpret_cast<const char*>(base), quantos))
            return false;
        entregues += quantos;
        std::memmove(base, base + quantos, size_t(usado() - quantos));
        pos -= quantos;
        return true;
    }

    void recalcularLimite()
    {
        const long long restante = maximo - entregues;
        limitar(restante >= kLimiarJanela ? kLimiarJanela : restante + 1);
    }
};

// ---------------------------------------------------------------------------
// Blocks.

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
// little-endian) and LEN bytes. NLEN must be LEN's one's complement, as
// zlib and every careful decoder demand: a block where it is not is damage,
// not a length to trust.
template <class Saida> bool copiarArmazenado(BitReader& r, Saida& saida)
{
    r.alinhar();
    if (r.fim - r.p < 4)
        return false;
    const long long tamanho = r.p[0] | (r.p[1] << 8);
    const long long complemento = r.p[2] | (r.p[3] << 8);
    if ((tamanho ^ complemento) != 0xFFFF)
        return false;
    r.p += 4;
    if (r.fim - r.p < tamanho)
        return false;
    if (!saida.acrescentar(r.p, tamanho))
        return false;
    r.p += tamanho;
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
