// Any input given to the ZIP reader: no read outside the buffer, no
// runaway memory, and the entries it returns agree with the name listing.

#include "formats/OdsWriter.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    const QByteArray zip = QByteArray::fromRawData(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    QString erro;
    const OdsWriter::Entradas entradas = OdsWriter::readZip(zip, &erro);
    const QStringList nomes = OdsWriter::zipEntryNames(zip);

    // Entries come with no message; an empty list without a message is an
    // archive of no entries, which lists no names either.
    if (!entradas.empty() && !erro.isEmpty())
        __builtin_trap();
    if (entradas.empty() && erro.isEmpty() && !nomes.isEmpty())
        __builtin_trap();
    if (!entradas.empty() && nomes.size() != qsizetype(entradas.size()))
        __builtin_trap();
    for (size_t i = 0; i < entradas.size(); ++i) {
        if (entradas[i].first != nomes[qsizetype(i)])
            __builtin_trap();
        OdsWriter::nomeDeEntradaSeguro(entradas[i].first);
    }
    return 0;
}
