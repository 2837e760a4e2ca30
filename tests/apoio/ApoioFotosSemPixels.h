#pragma once

// Photos whose header promises pixels their bytes do not hold, or hold only
// as a bomb: a few bytes of PNG or JPEG whose header says 65535 x 65535,
// and files of a few hundred kilobytes that decode to gigapixels. Each is
// whole by its structure (juiz/leitura/LeituraNoJuiz.h: estruturaDaImagem);
// only its pixels tell.

#include <QByteArray>
#include <algorithm>
#include <gtest/gtest.h>
#include <zlib.h>

// A number of 2 or 4 bytes, most significant first.
inline QByteArray grandeEndian(quint32 n, int bytes)
{
    QByteArray b;
    for (int i = bytes - 1; i >= 0; --i)
        b.append(char((n >> (8 * i)) & 0xff));
    return b;
}

// A PNG of one IHDR (width, height, bit depth, colour type) and one IDAT
// holding the zlib stream given (none: an empty IDAT, its pixels never come).
inline QByteArray pngDeCabecalho(quint32 largura, quint32 altura, int bits, int cor, const QByteArray& zlib)
{
    const auto bloco = [](const QByteArray& tipo, const QByteArray& dados) {
        const QByteArray corpo = tipo + dados;
        const auto soma = quint32(crc32(0, reinterpret_cast<const Bytef*>(corpo.constData()), uInt(corpo.size())));
        return grandeEndian(quint32(dados.size()), 4) + corpo + grandeEndian(soma, 4);
    };
    const QByteArray ihdr =
        grandeEndian(largura, 4) + grandeEndian(altura, 4) + char(bits) + char(cor) + '\0' + '\0' + '\0';
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + bloco("IHDR", ihdr) + bloco("IDAT", zlib) + bloco("IEND", {});
}

// The zlib stream of that many zero bytes, run-length coded: 200 MB of
// zeros take some 200 kB.
inline QByteArray zerosComprimidos(qint64 bytes)
{
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, 15, 9, Z_RLE), Z_OK);
    const QByteArray zeros(1 << 20, '\0');
    QByteArray saida;
    QByteArray pedaco(1 << 16, '\0');
    for (qint64 feitos = 0;;) {
        const qint64 agora = std::min<qint64>(zeros.size(), bytes - feitos);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
        z.avail_in = uInt(agora);
        feitos += agora;
        const int fim = feitos == bytes ? Z_FINISH : Z_NO_FLUSH;
        int r = Z_OK;
        do {
            z.next_out = reinterpret_cast<Bytef*>(pedaco.data());
            z.avail_out = uInt(pedaco.size());
            r = deflate(&z, fim);
            saida.append(pedaco.constData(), pedaco.size() - qsizetype(z.avail_out));
        } while (z.avail_out == 0);
        if (fim == Z_FINISH) {
            EXPECT_EQ(r, Z_STREAM_END);
            break;
        }
    }
    deflateEnd(&z);
    return saida;
}

// A PNG whose header says 65535 x 65535 RGB and whose data holds one row's
// filter byte: 66 bytes.
inline QByteArray pngSoCabecalho()
{
    return pngDeCabecalho(65535, 65535, 8, 2, zerosComprimidos(1));
}

// A PNG bomb: width x height pixels of one bit each, every one black, in a
// few hundred kilobytes (40000 x 40000: 194 kB for 1.6 gigapixels).
inline QByteArray pngBomba(quint32 largura, quint32 altura, int bits = 1, int cor = 0)
{
    const int canais = cor == 2 ? 3 : cor == 6 ? 4 : 1;
    const qint64 linha = 1 + (qint64(largura) * bits * canais + 7) / 8;
    return pngDeCabecalho(largura, altura, bits, cor, zerosComprimidos(linha * altura));
}

// A grey JPEG of width x height whose scan holds bytes of entropy-coded
// data: each Huffman table has one code of one bit (a DC difference of 0,
// the end of a block), so every block of the picture takes two bits, all
// zero. 0 bytes: the header alone; blocos bytes of zeros: a JPEG bomb.
inline QByteArray jpegDeCabecalho(quint32 largura, quint32 altura, qint64 bytes)
{
    const auto segmento = [](char marcador, const QByteArray& dados) {
        return QByteArray("\xff", 1) + marcador + grandeEndian(quint32(dados.size() + 2), 2) + dados;
    };
    const QByteArray quantizacao = QByteArray(1, '\0') + QByteArray(64, '\1');
    const QByteArray quadro =
        QByteArray(1, '\x08') + grandeEndian(altura, 2) + grandeEndian(largura, 2) + QByteArray("\x01\x01\x11\x00", 4);
    const QByteArray umCodigo = QByteArray(1, '\1') + QByteArray(15, '\0') + '\0';
    const QByteArray varredura("\x01\x01\x00\x00\x3f\x00", 6);
    return QByteArray("\xff\xd8", 2) + segmento('\xdb', quantizacao) + segmento('\xc0', quadro)
           + segmento('\xc4', '\x00' + umCodigo) + segmento('\xc4', '\x10' + umCodigo) + segmento('\xda', varredura)
           + QByteArray(bytes, '\0') + QByteArray("\xff\xd9", 2);
}

// The JPEG bomb's data: two bits a block of 8 x 8 pixels.
inline qint64 bytesDaBombaJpeg(quint32 largura, quint32 altura)
{
    return ((qint64(largura) + 7) / 8 * ((altura + 7) / 8) * 2 + 7) / 8;
}
