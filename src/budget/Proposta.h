#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "budget/Orcamento.h"

// The technical and commercial proposal that the office sends to its client:
// one HTML text laid out on A4 pages of a PDF, and the same sections built
// as a Word document. The price comes from the Resultado the caller has just
// calculated; nothing here prices the budget again.
namespace Zelvar {

// The whole proposal as an HTML document. Never fails: empty values drop
// their rows, lines and sections.
QString propostaHtml(const Orcamento& o, const Resultado& r, const Escritorio& e);

// One row per type of boundary section present, in ascending order of the
// type: the label, the summed length ("2.000 m") and the neighbours
// ("1 imóvel particular · 2 certificados no SIGEF"). The private properties
// are the drawing's private neighbours along the non-certified sections
// (a public way, river or body is not one; a name on several sections
// counts once), or the section's own neighbour where the drawing gave none.
// A section without length is left out. Empty without measured sections.
std::vector<QStringList> divisasDaProposta(const Orcamento& o);

// Writes the proposal as an A4 PDF with page numbers in the footer,
// beside the path and renamed into place. True only when the painting ended
// without error and the complete PDF took the path's place; otherwise erro
// (may be null) receives "não foi possível gravar o PDF", followed by the
// disk's reason when it gave one, an earlier file at the path is as it was
// and nothing is left behind. erro is left alone on success.
bool gerarPropostaPdf(const QString& caminho, const Orcamento& o, const Resultado& r, const Escritorio& e,
                      QString* erro = nullptr);

// Writes the proposal as a DOCX with the office's header band and logo and
// a footer that carries the page number, beside the path and renamed into
// place as the PDF. On failure erro (may be null) receives the ZIP writer's
// message and an earlier file at the path is as it was.
bool gerarPropostaDocx(const QString& caminho, const Orcamento& o, const Resultado& r, const Escritorio& e,
                       QString* erro = nullptr);

} // namespace Zelvar
