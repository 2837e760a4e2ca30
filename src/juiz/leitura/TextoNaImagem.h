#pragma once

#include <QImage>

// Whether a picture holds anything to read, decided as OCR engines decide
// where a page's text is: by Leptonica's page-layout analysis of its
// strokes, not by a threshold on its colours (a faded page's pale ink on
// cream strays little from the paper; a shaded blank sheet, grey noise or an
// empty window's frame stray a lot). Only the judge program calls it, like
// the rest of its reading. Code in juiz/leitura/TextoNaImagem.cpp.
namespace Zelvar {

// The most pixels the analysis looks at once: an A3 page at 300 dpi (17
// megapixels), the resolution OCR engines read at, whole. A larger picture
// is halved by area until within it (an A4 page at 600 dpi is looked at as
// at 300 dpi), and a JPEG is decoded at the largest of its scales (1, 1/2,
// 1/4, 1/8 of its side) within it, never smaller: a smaller scale averages
// a pale stroke into its paper.
inline constexpr qint64 kPixelsDaAnalise = 18LL * 1000 * 1000;
// A picture whose shorter side is under this many pixels is looked at
// doubled: the layout analysis works on a page near 300 dpi, and a small
// picture's characters (an identity card photographed close, a picture of
// 100 pixels) are too few pixels high for it.
inline constexpr int kMenorLadoSemAmpliar = 600;
// Where the analysis stops halving: a page's text is found at the largest
// scale that keeps its strokes, and the halves only find the large print
// whose characters are too big for the analysis at full scale; under this
// side there is no page left to analyse.
inline constexpr int kMenorLadoAnalisado = 200;
// A straight run of ink this many pixels long, across or down, is a rule, a
// frame or a window's edge, and is taken out before text is looked for:
// no character holds one at the scales the analysis works at.
inline constexpr int kPixelsDeUmFio = 60;
// A patch of ink at least this many pixels each way that fills its box
// nearly whole is a block (an icon, a bar), no character, and is taken out
// with the rules: a character's strokes are thinner at the scales the
// analysis works at.
inline constexpr int kLadoDeUmBloco = 8;
// The pixel noise the binarisation tolerates, in levels of 255: a noisier
// picture (grey noise, a dark photo's sensor grain) is first averaged over
// a square just wide enough to bring its noise under it, so that no grain
// is taken for ink, while a stroke wider than the grain stays.
inline constexpr int kRuidoTolerado = 4;

// A pixel is ink only when this many levels of 255 darker than its
// neighbourhood's mean: a JPEG's ringing and the grain of paper or of a
// dark screen are less; the palest ink read on cream (some 45 levels under
// its paper) is more.
inline constexpr int kContrasteDaTinta = 16;

// True when the page-layout analysis finds a region of text in the picture
// at some scale (its strokes binarised by local contrast, dark ink on light
// paper and light letters on a dark ground, its rules, frames and solid
// blocks taken out, then Leptonica's text-block mask); false
// only when no region is found at any. A picture the analysis cannot run on
// (memory refused) holds text, so that no legible page is refused for the
// judge's own want. Transparent pixels count as over white, as viewers show
// them.
bool temRegiaoDeTexto(const QImage& imagem);

} // namespace Zelvar
