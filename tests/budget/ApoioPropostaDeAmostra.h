/*
 * Builds one complete, fixed proposal for tests that need realistic input: the office that issues
 * it, the budget it prices and a logo image. The budget is put together from small sections, and
 * the logo is painted in memory and written to the path the caller gives. The three parts do not
 * refer to each other, so a test can take just the ones it needs.
 */
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "budget/Orcamento.h"

// A proposal as an office in Goiás would send it: a georeferencing job with
// every kind of boundary, the office's full profile and its logo.

inline Zelvar::Escritorio escritorioDeAmostra()
{
    Zelvar::Escritorio e;
    e.empresa = QStringLiteral("Terra Firme Agrimensura");
    e.documento = QStringLiteral("CNPJ 12.345.678/0001-90");
    e.endereco = QStringLiteral("Rua Goiás, 1250, Centro");
    e.cidadeUf = QStringLiteral("Rio Verde - GO");
    e.telefone = QStringLiteral("(64) 99876-5432");
    e.email = QStringLiteral("contato@terrafirme.eng.br");
    e.site = QStringLiteral("www.terrafirme.eng.br");
    e.cor = QStringLiteral("#1F4E3D");
    e.responsavel = QStringLiteral("Ana Paula Ribeiro");
    e.titulo = QStringLiteral("Engenheira Agrimensora");
    e.crea = QStringLiteral("GO-1012345678");
    e.credenciamento = QStringLiteral("A7KQ");
    e.rodapeQuarvel = false;
    return e;
}

// Sets four fields and leaves the rest of the section at its defaults, so the table in
// orcamentoDeAmostra fits one boundary per line.
inline Zelvar::Trecho trechoDeAmostra(Zelvar::TipoTrecho tipo, double metros, int marcos, Zelvar::TipoVizinho vizinho)
{
    Zelvar::Trecho t;
    t.tipo = tipo;
    t.comprimento = metros;
    t.marcos = marcos;
    t.vizinho = vizinho;
    return t;
}

inline Zelvar::Orcamento orcamentoDeAmostra()
{
    using namespace Zelvar;
    // Number and date are literals, so what is built here does not change with the day the tests
    // run.
    Orcamento o;
    o.id = QStringLiteral("orc-amostra");
    o.numero = QStringLiteral("TF-2025/007");
    o.data = QDate(2025, 3, 10);
    o.cliente = QStringLiteral("José Antônio da Conceição");
    o.imovel = QStringLiteral("Fazenda Boa Esperança");
    o.municipio = QStringLiteral("Rio Verde");
    o.uf = QStringLiteral("GO");
    o.areaHa = 342.57;
    o.aplicarPerfil(PerfilRegiao());
    o.aplicarTipo(tiposPadrao().front());
    o.observacoes = QStringLiteral("Valores para pagamento por PIX ou transferência bancária.\n"
                                   "Deslocamentos adicionais por pendências documentais serão orçados à parte.");
    // Fences appear beside both certified and non-certified neighbours, and one length has a
    // decimal part. In all they add up to 8250.4 m with 12 monuments.
    o.trechos = {
        trechoDeAmostra(TipoTrecho::Cerca, 2350, 9, TipoVizinho::NaoCertificado),
        trechoDeAmostra(TipoTrecho::Corrego, 1850.4, 0, TipoVizinho::Publico),
        trechoDeAmostra(TipoTrecho::Cerca, 1200, 3, TipoVizinho::NaoCertificado),
        trechoDeAmostra(TipoTrecho::Estrada, 950, 0, TipoVizinho::Publico),
        trechoDeAmostra(TipoTrecho::ParedeSigef, 1100, 0, TipoVizinho::Certificado),
        trechoDeAmostra(TipoTrecho::Cerca, 800, 0, TipoVizinho::Certificado),
    };
    return o;
}

// A round badge with a surveyor's mark, drawn so the tests need no image
// file of their own.
inline bool gravarLogoDeAmostra(const QString& caminho, int largura = 240, int altura = 240)
{
    // A new QImage has undefined pixels, so it is cleared first and the corners around the badge
    // stay transparent.
    QImage imagem(largura, altura, QImage::Format_ARGB32);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    const double lado = std::min(largura, altura);
    // The drawing below uses a 240 by 240 square. Translating before scaling keeps the offset in
    // image pixels: for 400 by 200, lado is 200, the badge moves 100 pixels right and shrinks to
    // 200/240.
    p.translate((largura - lado) / 2, (altura - lado) / 2);
    p.scale(lado / 240, lado / 240);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(6, 6, 228, 228));
    // The same green as the office's cor.
    p.setBrush(QColor(0x1f, 0x4e, 0x3d));
    p.drawEllipse(QRectF(20, 20, 200, 200));
    QPainterPath serra;
    serra.moveTo(40, 165);
    serra.lineTo(95, 90);
    serra.lineTo(125, 130);
    serra.lineTo(150, 100);
    serra.lineTo(200, 165);
    serra.closeSubpath();
    p.setBrush(QColor(0xe8, 0xc5, 0x47));
    p.drawPath(serra);
    p.setPen(QPen(Qt::white, 6));
    p.drawLine(QPointF(50, 180), QPointF(190, 180));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(120, 60), 12, 12);
    // Painting has to end before the image is saved.
    p.end();
    // The format is given, so the path's extension does not choose it; false means the file could
    // not be written.
    return imagem.save(caminho, "PNG");
}
