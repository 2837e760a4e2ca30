#pragma once

// Pictures made for the judge's question "is there anything to read in
// it": legible pages (a faded deed photographed, pale ink on cream in large
// print; a screenshot's small text, strokes one pixel wide) and pictures
// with nothing to read that differ from one flat colour (a white page with
// a one-pixel frame, a blank sheet photographed with its shading, grey
// noise, a screenshot of an empty window). Each is drawn with the toolkit.

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <gtest/gtest.h>

// A picture's bytes in a format ("PNG", "JPG") at a quality (-1: the
// writer's own).
inline QByteArray bytesDaImagem(const QImage& imagem, const char* formato, int qualidade = -1)
{
    QByteArray bytes;
    QBuffer saida(&bytes);
    saida.open(QIODevice::WriteOnly);
    EXPECT_TRUE(imagem.save(&saida, formato, qualidade)) << formato;
    return bytes;
}

// Lines of a deed's words over a paper, in letters of that many pixels.
inline QImage paginaComTexto(QSize tamanho, QColor papel, QColor tinta, int pixelsDaLetra, bool suavizada = true)
{
    QImage imagem(tamanho, QImage::Format_RGB32);
    imagem.fill(papel);
    QPainter pintor(&imagem);
    QFont fonte(QStringLiteral("DejaVu Sans"));
    fonte.setPixelSize(pixelsDaLetra);
    if (!suavizada)
        fonte.setStyleStrategy(QFont::NoAntialias);
    pintor.setFont(fonte);
    pintor.setPen(tinta);
    const int entreLinhas = pixelsDaLetra * 3 / 2;
    for (int y = tamanho.height() / 8; y < tamanho.height() * 7 / 8; y += entreLinhas)
        pintor.drawText(tamanho.width() / 12, y, QStringLiteral("MATRÍCULA Nº 12.345 — Imóvel rural Sítio Recanto"));
    return imagem;
}

// A faded deed as a phone photographs it: pale brown ink on cream paper,
// large print, 3200 x 2400.
inline QImage paginaDesbotada()
{
    return paginaComTexto({3200, 2400}, QColor(245, 236, 212), QColor(196, 184, 160), 90);
}

// A screenshot of a page of small text: letters of 11 pixels drawn without
// smoothing, strokes one pixel wide.
inline QImage telaComTexto()
{
    return paginaComTexto({1366, 768}, Qt::white, Qt::black, 11, false);
}

// A white page (an A4 at 300 dpi unless told), with a frame one pixel wide
// at its edge.
inline QImage paginaComMoldura(QSize tamanho = {2480, 3508})
{
    QImage imagem(tamanho, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter pintor(&imagem);
    pintor.setPen(Qt::black);
    pintor.drawRect(0, 0, imagem.width() - 1, imagem.height() - 1);
    return imagem;
}

// A blank sheet photographed under a lamp: light near one corner, twice as
// dark at the far one, with the sensor's grain.
inline QImage folhaSombreada(QSize tamanho = {2000, 1500})
{
    QImage imagem(tamanho, QImage::Format_RGB32);
    {
        QPainter pintor(&imagem);
        QRadialGradient luz(QPointF(tamanho.width() * 0.3, tamanho.height() * 0.3), tamanho.width() * 1.05);
        luz.setColorAt(0, QColor(238, 236, 230));
        luz.setColorAt(1, QColor(120, 118, 110));
        pintor.fillRect(imagem.rect(), luz);
    }
    QRandomGenerator sorte(3);
    for (int y = 0; y < imagem.height(); ++y) {
        auto* linha = reinterpret_cast<QRgb*>(imagem.scanLine(y));
        for (int x = 0; x < imagem.width(); ++x) {
            const int grao = int(sorte.bounded(7)) - 3;
            const QRgb p = linha[x];
            linha[x] = qRgb(qRed(p) + grao, qGreen(p) + grao, qBlue(p) + grao);
        }
    }
    return imagem;
}

// Grey noise, each pixel at random within amplitude of mid grey (128: any
// level at all).
inline QImage ruidoCinza(int amplitude, QSize tamanho = {1600, 1200})
{
    QImage imagem(tamanho, QImage::Format_RGB32);
    QRandomGenerator sorte(11);
    for (int y = 0; y < imagem.height(); ++y) {
        auto* linha = reinterpret_cast<QRgb*>(imagem.scanLine(y));
        for (int x = 0; x < imagem.width(); ++x) {
            const int n = qBound(0, 128 - amplitude + int(sorte.bounded(2 * amplitude + 1)), 255);
            linha[x] = qRgb(n, n, n);
        }
    }
    return imagem;
}

// A screenshot of a laptop's desktop with one empty window: its title bar
// and buttons, a white client area, a scroll bar, two buttons without
// labels and the task bar's icons.
inline QImage janelaVazia()
{
    QImage imagem(1366, 768, QImage::Format_RGB32);
    imagem.fill(QColor(58, 110, 165));
    QPainter p(&imagem);
    p.fillRect(200, 100, 900, 560, QColor(240, 240, 240));
    p.fillRect(200, 100, 900, 32, QColor(45, 45, 48));
    p.setPen(QColor(20, 20, 20));
    p.drawRect(200, 100, 899, 559);
    p.fillRect(1060, 108, 28, 16, QColor(200, 60, 50));
    p.fillRect(1025, 108, 28, 16, QColor(90, 90, 90));
    p.fillRect(210, 150, 880, 440, Qt::white);
    p.setPen(QColor(180, 180, 180));
    p.drawRect(210, 150, 879, 439);
    p.fillRect(1072, 151, 17, 438, QColor(220, 220, 220));
    p.fillRect(1074, 160, 13, 60, QColor(160, 160, 160));
    p.setPen(QColor(120, 120, 120));
    p.setBrush(QColor(225, 225, 225));
    p.drawRoundedRect(880, 605, 90, 30, 4, 4);
    p.drawRoundedRect(990, 605, 90, 30, 4, 4);
    p.fillRect(0, 740, 1366, 28, QColor(30, 30, 30));
    for (int i = 0; i < 6; ++i)
        p.fillRect(10 + i * 40, 744, 28, 20, QColor(100 + i * 20, 120, 160));
    return imagem;
}
