// Any input, valid DEFLATE or not, must decode the same way through both
// public functions and through the plain reference decoder of the tests:
// the same bytes, or a refusal by all three. The sanitizers watch memory.

#include "formats/Inflate.h"

#include "ApoioInflateReferencia.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    constexpr int kMaximo = 1 << 20;
    const QByteArray entrada = QByteArray::fromRawData(reinterpret_cast<const char*>(dados), qsizetype(tamanho));

    // An expected size that may be far off, as in a lying ZIP header.
    const QByteArray memoria = Inflate::rawDeflate(entrada, int(tamanho) * 7, kMaximo);
    QByteArray fluxo;
    const bool ok = Inflate::rawDeflateToSink(
        entrada,
        [&](const char* p, long long n) {
            fluxo.append(p, qsizetype(n));
            return true;
        },
        kMaximo);
    const auto referencia = InflateReferencia::inflar(dados, tamanho, kMaximo);

    if (ok != referencia.has_value())
        __builtin_trap();
    const QByteArray esperado =
        referencia ? QByteArray(reinterpret_cast<const char*>(referencia->data()), qsizetype(referencia->size()))
                   : QByteArray();
    if (memoria != esperado || (ok && fluxo != esperado))
        __builtin_trap();
    return 0;
}
