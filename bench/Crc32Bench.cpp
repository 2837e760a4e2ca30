// The ZIP code's CRC-32 over 1 GiB in memory against zlib's crc32 in the
// same run: the fast path (carry-less multiplication, when the processor
// has it) within 0.3 times zlib's time, the portable path within 1.0.

#include "formats/Crc32.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "Relator.h"

namespace {

// Both sizes are powers of two; the fill in dados() writes 8 bytes at a time and relies on a
// multiple of 8.
const size_t kTamanho = medida(size_t(1) << 30, size_t(1) << 20);

const std::vector<char>& dados()
{
    // Built on the first call and then shared, so the three functions are timed over the same
    // bytes.
    static const std::vector<char> bytes = [] {
        std::vector<char> b(kTamanho);
        // The fixed seed gives the same bytes in every run, which keeps results comparable.
        std::mt19937_64 gerador(1);
        for (size_t i = 0; i < b.size(); i += 8) {
            const quint64 v = gerador();
            std::memcpy(b.data() + i, &v, 8);
        }
        return b;
    }();
    return bytes;
}

// Each pass starts again from CRC 0 over the whole buffer; DoNotOptimize keeps the unused result
// from being optimised away.
void medir(benchmark::State& estado, quint32 (*funcao)(quint32, const char*, qint64))
{
    const std::vector<char>& b = dados();
    for (auto _ : estado)
        benchmark::DoNotOptimize(funcao(0, b.data(), qint64(b.size())));
    estado.SetBytesProcessed(int64_t(estado.iterations()) * int64_t(kTamanho));
}

quint32 doZlib(quint32 crc, const char* p, qint64 n)
{
    // crc32_z takes a size_t length, where crc32 takes a uInt.
    return quint32(crc32_z(crc, reinterpret_cast<const Bytef*>(p), z_size_t(n)));
}

void nosso(benchmark::State& estado)
{
    medir(estado, Crc32::continuar);
}
void portavel(benchmark::State& estado)
{
    medir(estado, Crc32::continuarPortavel);
}
void zlib(benchmark::State& estado)
{
    medir(estado, doZlib);
}

} // namespace

int main(int argc, char** argv)
{
    // Fills the buffer before any benchmark starts.
    dados();
    std::printf("multiplicação sem carry (PCLMULQDQ): %s\n", Crc32::acelerado() ? "sim" : "não");
    registrarEmMs("zelvar/crc32", nosso);
    registrarEmMs("zelvar/crc32-portavel", portavel);
    registrarEmMs("zlib/crc32", zlib);
    return rodarBenchmarks(argc, argv, [](const Relator& relator) {
        // With zlib at 100 ms, for example, the limit here is 30 ms; the names repeat those
        // registered above.
        relator.vereditoDaRazao("1 GiB, caminho rápido", "zelvar/crc32", "zlib/crc32", 0.3);
        relator.vereditoDaRazao("1 GiB, caminho portável", "zelvar/crc32-portavel", "zlib/crc32", 1.0);
    });
}
