#pragma once

// The documents the benchmarks of the windows that take documents write:
// photos that decode and PDFs whose pages a reader counts, of about the
// size asked, their pixels as incompressible as a scan's. The seed makes
// each its own, so that no two share a fingerprint.

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

#include "PdfDeObjetos.h"

// Bytes at random, the same for the same seed.
inline QByteArray bytesDoAcaso(qint64 tamanho, quint64 semente)
{
    std::mt19937_64 gerador(semente);
    QByteArray bytes(tamanho, Qt::Uninitialized);
    for (qint64 i = 0; i < tamanho; i += 8) {
        const quint64 v = gerador();
        std::memcpy(bytes.data() + i, &v, size_t(std::min<qint64>(8, tamanho - i)));
    }
    return bytes;
}

// A photo of a page of about that many bytes once stored: a PNG (whose
// deflate cannot shrink the paper's grain, so it is kept near its size) or a
// JPEG. The judge refuses a picture in which its page-layout analysis finds
// no region of text, so the grain is light paper and lines of dark letters
// run across it, as on a scan. Drawing letters takes a QGuiApplication.
inline QByteArray fotoDeBench(qint64 tamanho, quint64 semente, const char* formato = "png")
{
    const int lado = std::max(64, int(std::sqrt(double(tamanho))));
    QImage foto(lado, lado, QImage::Format_Grayscale8);
    const QByteArray ruido = bytesDoAcaso(qint64(lado) * lado, semente);
    for (int y = 0; y < lado; ++y) {
        uchar* linha = foto.scanLine(y);
        for (int x = 0; x < lado; ++x)
            linha[x] = uchar(192 | (uchar(ruido.at(qint64(y) * lado + x)) >> 2));
    }
    {
        QPainter pintor(&foto);
        QFont fonte(QStringLiteral("DejaVu Sans"));
        fonte.setPixelSize(std::max(10, lado / 24));
        pintor.setFont(fonte);
        pintor.setPen(Qt::black);
        const int entreLinhas = fonte.pixelSize() * 3 / 2;
        for (int y = entreLinhas; y < lado - entreLinhas / 2; y += entreLinhas)
            pintor.drawText(lado / 16, y, QStringLiteral("MATRÍCULA Nº %1 — Imóvel rural").arg(semente % 100000));
    }
    QByteArray bytes;
    QBuffer saida(&bytes);
    saida.open(QIODevice::WriteOnly);
    QImageWriter escritor(&saida, formato);
    escritor.setQuality(100); // for a PNG, deflate's fastest level
    return escritor.write(foto) ? bytes : QByteArray();
}

// A PDF of that many A4 pages, each a grey scan of noise drawn as an image,
// together about that many bytes: a catalogue, a page tree whose /Count is
// paginas, each page with its content and its image.
inline QByteArray pdfDeBench(qint64 tamanho, int paginas, quint64 semente)
{
    const int lado = std::max(8, int(std::sqrt(double(tamanho) / paginas)));
    QList<QByteArray> objetos = {"<< /Type /Catalog /Pages 2 0 R >>"};
    const auto fluxo = [](const QByteArray& dicionario, const QByteArray& dados) {
        return "<< " + dicionario + " /Length " + QByteArray::number(dados.size()) + " >>\nstream\n" + dados
               + "\nendstream";
    };
    QByteArray filhos;
    for (int i = 0; i < paginas; ++i)
        filhos += QByteArray::number(3 + 3 * i) + " 0 R ";
    objetos.append("<< /Type /Pages /Kids [ " + filhos + "] /Count " + QByteArray::number(paginas) + " >>");
    for (int i = 0; i < paginas; ++i) {
        const QByteArray imagem = QByteArray::number(5 + 3 * i) + " 0 R";
        objetos.append("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents " + QByteArray::number(4 + 3 * i)
                       + " 0 R /Resources << /XObject << /Im0 " + imagem + " >> >> >>");
        objetos.append(fluxo("", "q 595 0 0 842 0 0 cm /Im0 Do Q"));
        objetos.append(fluxo("/Type /XObject /Subtype /Image /Width " + QByteArray::number(lado) + " /Height "
                                 + QByteArray::number(lado) + " /ColorSpace /DeviceGray /BitsPerComponent 8",
                             bytesDoAcaso(qint64(lado) * lado, semente * 1000 + quint64(i))));
    }
    return pdfDeObjetos(objetos, "zelvar bench " + QByteArray::number(semente));
}

inline bool gravarDocumento(const QString& caminho, const QByteArray& bytes)
{
    QFile f(caminho);
    return !bytes.isEmpty() && f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
