// Any input given to the ZIP reader: no read outside the buffer, no
// runaway memory, the entries it returns agree with the name listing and,
// when the streaming reader takes the archive too, with what it reads; and
// with what the tests' plain zlib reader reads.

#include "LeitoresDeZip.h"
#include "formats/OdsWriter.h"

#include <QDir>
#include <unistd.h>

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
        Zip::nomeDeEntradaSeguro(entradas[i].first);
    }
    if (!entradas.empty()) {
        static const QString caminho =
            (QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath())
            + QStringLiteral("/fuzz_zip_%1.zip").arg(getpid());
        QFile arquivo(caminho);
        if (arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) && arquivo.write(zip) == zip.size()) {
            arquivo.close();
            fuzz::mesmasEntradasNosDoisLeitores(zip, caminho);
        }
        QFile::remove(caminho);
    }
    return 0;
}
