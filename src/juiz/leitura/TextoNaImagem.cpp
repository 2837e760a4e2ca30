#include "juiz/leitura/TextoNaImagem.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <leptonica/allheaders.h>
#include <memory>

namespace Zelvar {

namespace {

struct PixLiberado
{
    void operator()(PIX* pix) const { pixDestroy(&pix); }
};
using Pix = std::unique_ptr<PIX, PixLiberado>;

// The picture's brightness, 8 bits a pixel, transparent pixels over white
// as viewers show them: the toolkit's own conversions (the judge's own code
// touches no pixel), each row then copied into Leptonica's words, whose
// bytes run from the most significant.
Pix emCinza(const QImage& imagem)
{
    QImage cinzenta;
    if (imagem.hasAlphaChannel()) {
        QImage sobreBranco(imagem.size(), QImage::Format_RGB32);
        sobreBranco.fill(Qt::white);
        QPainter(&sobreBranco).drawImage(0, 0, imagem);
        cinzenta = sobreBranco.convertToFormat(QImage::Format_Grayscale8);
    } else {
        cinzenta = imagem.convertToFormat(QImage::Format_Grayscale8);
    }
    Pix cinza(cinzenta.isNull() ? nullptr : pixCreateNoInit(cinzenta.width(), cinzenta.height(), 8));
    if (!cinza)
        return nullptr;
    const l_int32 palavras = pixGetWpl(cinza.get());
    const auto bytes = std::size_t(std::min(qsizetype(palavras) * 4, qsizetype(cinzenta.bytesPerLine())));
    for (int y = 0; y < cinzenta.height(); ++y)
        std::memcpy(pixGetData(cinza.get()) + qsizetype(y) * palavras, cinzenta.constScanLine(y), bytes);
    pixEndianByteSwap(cinza.get());
    return cinza;
}

// Whether any pixel could be ink at all: one kContrasteDaTinta darker than
// the lightest. A page of one colour, however large, is known at once.
// (The colour Leptonica asks for is of no use on 8 bits a pixel.)
bool temContraste(PIX* cinza)
{
    l_int32 menor = 0, maior = 0;
    return pixGetRangeValues(cinza, 1, L_SELECT_RED, &menor, &maior) != 0 || maior - menor >= kContrasteDaTinta;
}

// The picture's pixel noise: the median difference between neighbours
// across, over about a million of them. On a page most neighbours are
// paper, so the strokes' edges do not move it.
int ruidoDosPixels(PIX* cinza)
{
    const l_int32 largura = pixGetWidth(cinza), altura = pixGetHeight(cinza), palavras = pixGetWpl(cinza);
    const int passo = std::max(1, int(qint64(largura) * altura / (1 << 20)));
    std::array<qint64, 256> contagem{};
    qint64 total = 0;
    for (l_int32 y = 0; y < altura; y += passo) {
        const l_uint32* linha = pixGetData(cinza) + qsizetype(y) * palavras;
        for (l_int32 x = 0; x + 1 < largura; ++x, ++total)
            ++contagem[std::size_t(std::abs(l_int32(GET_DATA_BYTE(linha, x)) - l_int32(GET_DATA_BYTE(linha, x + 1))))];
    }
    qint64 ate = 0;
    for (std::size_t n = 0; n < contagem.size(); ++n)
        if (2 * (ate += contagem[n]) >= total)
            return int(n);
    return 0;
}

// The strokes as ink on paper: averaged first over the square that brings
// the noise within kRuidoTolerado, then each pixel taken as ink when it is
// kContrasteDaTinta darker than the mean of its neighbourhood (a local
// contrast, so pale ink on cream is ink, a shading is paper, and a dark
// ground's grain is no ink).
Pix tintaDaPagina(PIX* cinza)
{
    const int ruido = ruidoDosPixels(cinza);
    const int meiaJanela = (ruido + kRuidoTolerado - 1) / (2 * kRuidoTolerado);
    Pix suave(meiaJanela > 0 ? pixBlockconvGray(cinza, nullptr, meiaJanela, meiaJanela) : pixClone(cinza));
    if (!suave)
        return nullptr;
    constexpr l_int32 kMeiaVizinhanca = 12; // a neighbourhood of 25 x 25 pixels, a few characters
    const Pix limiar(pixBlockconvGray(suave.get(), nullptr, kMeiaVizinhanca, kMeiaVizinhanca));
    if (!limiar || pixAddConstantGray(limiar.get(), -kContrasteDaTinta) != 0)
        return nullptr;
    return Pix(pixVarThresholdToBinary(suave.get(), limiar.get()));
}

// The ink less every stroke that holds a straight run of kPixelsDeUmFio
// across or down, with all the ink joined to it: rules, frames, the edges
// of a window and of its bars, and their ragged borders.
bool tirarFios(PIX* tinta)
{
    const Pix fios(pixOpenBrick(nullptr, tinta, kPixelsDeUmFio, 1));
    const Pix empe(pixOpenBrick(nullptr, tinta, 1, kPixelsDeUmFio));
    if (!fios || !empe || !pixOr(fios.get(), fios.get(), empe.get()))
        return false;
    const Pix comOQueToca(pixSeedfillBinary(nullptr, fios.get(), tinta, 8));
    return comOQueToca && pixSubtract(tinta, tinta, comOQueToca.get());
}

// The ink less every solid block (a patch at least kLadoDeUmBloco each way
// that its ink fills nearly whole): an icon, a bar, a blacked-out line,
// a dark photo's shadow. A character is strokes around its paper; its
// solid parts (an "l", a dot) are thinner than a block, or, in the largest
// print, a few of many.
bool tirarBlocos(PIX* tinta)
{
    constexpr l_float32 kPreenchimentoDeUmBloco = 0.85f;
    PIX* cheios = pixSelectByAreaFraction(tinta, kPreenchimentoDeUmBloco, 8, L_SELECT_IF_GTE, nullptr);
    const Pix solidos(cheios);
    if (!solidos)
        return false;
    const Pix blocos(
        pixSelectBySize(solidos.get(), kLadoDeUmBloco, kLadoDeUmBloco, 8, L_SELECT_IF_BOTH, L_SELECT_IF_GTE, nullptr));
    return blocos && pixSubtract(tinta, tinta, blocos.get());
}

enum class Achado { Texto, Nada, Falhou };

// One scale's analysis, in one polarity: Leptonica's text-block mask over
// the strokes.
Achado textoNaPolaridade(PIX* cinza)
{
    const Pix tinta = tintaDaPagina(cinza);
    if (!tinta || !tirarFios(tinta.get()) || !tirarBlocos(tinta.get()))
        return Achado::Falhou;
    PIX* blocos = nullptr;
    if (pixGetRegionsBinary(tinta.get(), nullptr, nullptr, &blocos, nullptr) != 0)
        return Achado::Falhou;
    const Pix mascara(blocos);
    l_int32 vazia = 1;
    if (!mascara || pixZero(mascara.get(), &vazia) != 0)
        return Achado::Falhou;
    return vazia ? Achado::Nada : Achado::Texto;
}

// One scale's analysis: dark ink on light paper, then light letters on a
// dark ground (a card's, a dark screen's), as the binarisation finds only
// ink darker than its neighbourhood.
Achado textoNaEscala(PIX* cinza)
{
    const Achado escura = textoNaPolaridade(cinza);
    if (escura != Achado::Nada)
        return escura;
    const Pix invertida(pixInvert(nullptr, cinza));
    return invertida ? textoNaPolaridade(invertida.get()) : Achado::Falhou;
}

l_int32 menorLado(PIX* pix)
{
    return std::min(pixGetWidth(pix), pixGetHeight(pix));
}

} // namespace

bool temRegiaoDeTexto(const QImage& imagem)
{
    // Leptonica writes its complaints (a picture too small for a step) on
    // the standard error; each failure is taken as a value here.
    static const l_int32 silencio = setMsgSeverity(L_SEVERITY_NONE);
    Q_UNUSED(silencio);
    Pix cinza = emCinza(imagem);
    if (cinza && !temContraste(cinza.get()))
        return false;
    if (cinza && menorLado(cinza.get()) < kMenorLadoSemAmpliar)
        cinza.reset(pixScaleGray2xLI(cinza.get()));
    while (cinza && qint64(pixGetWidth(cinza.get())) * pixGetHeight(cinza.get()) > kPixelsDaAnalise)
        cinza.reset(pixScaleAreaMap2(cinza.get()));
    while (cinza && menorLado(cinza.get()) >= kMenorLadoAnalisado) {
        const Achado achado = textoNaEscala(cinza.get());
        if (achado != Achado::Nada)
            return true;
        cinza.reset(pixScaleAreaMap2(cinza.get()));
    }
    return !cinza;
}

} // namespace Zelvar
