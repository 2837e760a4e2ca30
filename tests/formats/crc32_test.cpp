#include "formats/Crc32.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include "ApoioFormatos.h"
#include <zlib.h>

#include <random>

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

quint32 doZlib(const char* dados, qint64 n)
{
    return quint32(crc32_z(0, reinterpret_cast<const Bytef*>(dados), z_size_t(n)));
}

// Every length around the fast path's edges (64 bytes, multiples of 16),
// from every alignment: both paths agree with zlib.
TEST(Crc32, osDoisCaminhosConferemComOZlibEmCadaTamanhoEAlinhamento)
{
    const QByteArray bytes = ApoioFormatos::aleatorio(4096 + 64, 7);
    for (int inicio = 0; inicio < 16; ++inicio)
        for (qint64 n : {0, 1, 15, 16, 17, 63, 64, 65, 79, 80, 127, 128, 129, 255, 256, 1000, 4096}) {
            const char* p = bytes.constData() + inicio;
            const quint32 esperado = doZlib(p, n);
            EXPECT_EQ(Crc32::continuar(0, p, n), esperado) << "início " << inicio << ", " << n << " bytes";
            EXPECT_EQ(Crc32::continuarPortavel(0, p, n), esperado) << "início " << inicio << ", " << n << " bytes";
        }
}

// A sum continued over pieces of any size is the sum of the whole, and so is
// one begun on one path and ended on the other.
TEST(Crc32, somaEmPedacosIgualASomaInteira)
{
    const QByteArray bytes = ApoioFormatos::aleatorio(3 * 1024 * 1024 + 11, 11);
    const quint32 inteiro = doZlib(bytes.constData(), bytes.size());
    EXPECT_EQ(Crc32::continuar(0, bytes.constData(), bytes.size()), inteiro);
    EXPECT_EQ(Crc32::continuarPortavel(0, bytes.constData(), bytes.size()), inteiro);
    std::mt19937 gerador(3);
    quint32 rapido = 0, misto = 0;
    for (qint64 pos = 0, vez = 0; pos < bytes.size(); ++vez) {
        const qint64 n = std::min<qint64>(bytes.size() - pos, gerador() % 200000);
        rapido = Crc32::continuar(rapido, bytes.constData() + pos, n);
        misto = vez % 2 ? Crc32::continuar(misto, bytes.constData() + pos, n)
                        : Crc32::continuarPortavel(misto, bytes.constData() + pos, n);
        pos += n;
    }
    EXPECT_EQ(rapido, inteiro);
    EXPECT_EQ(misto, inteiro);
    // The check value of the CRC catalogue.
    EXPECT_EQ(Crc32::continuar(0, "123456789", 9), 0xCBF43926u);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
