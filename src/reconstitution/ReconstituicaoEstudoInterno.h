#pragma once

#include "reconstitution/ReconstituicaoEstudo.h"

#include <utility>

// What the PDF and the Word study share: the same rows, names and texts,
// written by each in its own markup: made in
// reconstitution/ReconstituicaoEstudo.cpp, which writes the PDF, and read by
// reconstitution/ReconstituicaoEstudoDocx.cpp, which writes the Word study.
namespace Zelvar {

// (label, value) rows of a two-column table; a writer leaves out the rows
// whose value is blank.
using ParesEstudo = std::vector<std::pair<QString, QString>>;

ParesEstudo paresIdentificacao(const EstudoReconstituicao& estudo);
// With explicado the braça and the tolerance carry the PDF's explanations
// in parentheses.
ParesEstudo paresParametros(const EstudoReconstituicao& estudo, bool explicado);
ParesEstudo paresFechamento(const EstudoReconstituicao& estudo);

// The result's row of course j; a row not traced, without azimuth, when the
// result has fewer rows than the table has courses.
ResultadoLance linhaDoResultado(const ResultadoReconstituicao& resultado, size_t j);

// One of the study's two lists of neighbours, under its heading.
struct ListaDeConfrontantes
{
    QString titulo;
    QStringList nomes; // empty: the list says kNenhumConfrontante
};

// The neighbours the deed names ("Na matrícula": each course's, trimmed, in
// course order, each once, compared exactly) and those of the survey ("No
// levantamento (Inserir Confrontantes)"), as two lists printed one after
// the other: side by side their rows would read as pairs nobody matched.
// None when both are empty.
std::vector<ListaDeConfrontantes> listasDeConfrontantes(const EstudoReconstituicao& estudo);

// What a list without names says under its heading.
inline constexpr char kNenhumConfrontante[] = "nenhum confrontante";

// The paragraphs of the engineer's conclusion, or of the model's when it is
// empty: each line the engineer typed, trimmed, blank ones left out. Each
// is printed as a paragraph of its own, so that the last one, which the
// signature goes with, is known to the page's layout.
QStringList paragrafosDaConclusao(const EstudoReconstituicao& estudo);

// "Desvio médio … sem medida." under the deviation table.
QString resumoDosDesvios(const ResultadoReconstituicao& resultado);

// The office's responsible with " · " and the registration as printed
// (creaImpresso) when there is one.
QString responsavelComCrea(const Escritorio& escritorio);

// The figure's size in both documents.
inline constexpr int kLarguraFigura = 1600;
inline constexpr int kAlturaFigura = 1100;

} // namespace Zelvar
