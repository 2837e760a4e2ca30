#pragma once

#include <QImage>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <vector>

#include "budget/Orcamento.h"
#include "reconstitution/Reconstituicao.h"

// The technical study of a deed reconstitution, the document the engineer
// hands to the registry office: the deed's courses traced and compared with
// the surveyed perimeter, as a PDF laid out from HTML and as a Word document
// with the same sections, both carrying one figure. Nothing here asks the
// host, the user or the network; only the writers touch a file.
namespace Zelvar {

// What one study prints. Filled by the reconstitution window when the
// engineer asks for the study; every text comes from data and is escaped by
// the writers.
struct EstudoReconstituicao
{
    QString imovel;    // the property's name
    QString matricula; // the deed number
    QString municipio;
    QString data; // "dd/MM/yyyy"
    std::vector<Lance> lances;
    ParametrosReconstituicao parametros;
    ResultadoReconstituicao resultado;
    std::vector<QPointF> levantamento; // the surveyed ring, for the figure only
    QStringList confrontantes;         // of the host's neighbour table, one per segment
    QStringList alertas;
    QString conclusao; // empty: the model conclusion is printed
};

// The office colour as "#rrggbb" in lower case; "#1f4e3d" when cor is empty
// or no colour name.
QString corDe(const Escritorio& escritorio);

// How the traverse was fitted, in the study's words.
QString encaixeTexto(const ParametrosReconstituicao& parametros);

// The whole study as one HTML document, its sections numbered as they are
// written. The figure is the image resource "figura://reconstituicao",
// which only gerarEstudoPdf provides.
QString estudoHtml(const EstudoReconstituicao& estudo, const Escritorio& escritorio);

// Writes the study as an A4 PDF at caminho, replacing any file there only
// once the new one is whole. True only when a complete PDF of this study is
// at the path; otherwise erro (may be null) receives "não foi possível
// gravar o PDF", followed by the disk's reason when it gave one.
bool gerarEstudoPdf(const QString& caminho, const EstudoReconstituicao& estudo, const Escritorio& escritorio,
                    QString* erro = nullptr);

// Writes the study as a DOCX package of six parts at caminho, replacing any
// file there only once the new one is whole. On failure erro (may be null)
// receives the ZIP writer's message.
bool gerarEstudoDocx(const QString& caminho, const EstudoReconstituicao& estudo, const Escritorio& escritorio,
                     QString* erro = nullptr);

// The study's figure, largura x altura pixels on white: the surveyed ring
// and, over it, the fitted traverse with its closing gap, vertices, course
// labels and start, a north arrow, a scale bar and a legend; one scale for
// both axes, north up. Fewer than two points in all give the white image.
QImage figuraReconstituicao(const std::vector<QPointF>& levantamento, const ResultadoReconstituicao& resultado,
                            int largura, int altura);

} // namespace Zelvar
