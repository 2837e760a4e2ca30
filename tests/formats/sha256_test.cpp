#include "formats/Sha256.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include "ApoioFormatos.h"

#include <random>

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using Zelvar::Sha256;

QByteArray doToolkit(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

QByteArray nosso(const QByteArray& bytes, qint64 pedaco)
{
    Sha256 sha;
    for (qint64 pos = 0; pos < bytes.size(); pos += pedaco)
        sha.adicionar(bytes.constData() + pos, std::min(pedaco, bytes.size() - pos));
    return sha.resultado();
}

// The lengths where the padding changes shape (55 is the longest message
// whose length fits its last block, 56 the shortest that needs one more),
// block edges and a large message, whole and in pieces of any size: the
// toolkit's digest every time.
TEST(Sha256, digestosIguaisAosDoToolkitEmCadaTamanho)
{
    EXPECT_EQ(nosso("abc", 3).toHex(), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    for (qint64 n : {0, 1, 55, 56, 63, 64, 65, 119, 120, 127, 128, 1000, 5 * 1024 * 1024 + 7}) {
        const QByteArray bytes = ApoioFormatos::aleatorio(n, unsigned(n));
        const QByteArray esperado = doToolkit(bytes);
        for (qint64 pedaco : {qint64(1), qint64(63), qint64(64), qint64(1000), qint64(1 << 20)}) {
            if (n > 100000 && pedaco < 64)
                continue;
            EXPECT_EQ(nosso(bytes, pedaco), esperado) << n << " bytes em pedaços de " << pedaco;
        }
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
