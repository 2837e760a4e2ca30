#include <gtest/gtest.h>

#include "ApoioEstudoDeAmostra.h"
#include "ApoioGravacaoAoLado.h"
#include "formats/OdsWriter.h"
#include "formats/Pdf.h"
#include "reconstitution/ReconstituicaoEstudo.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// The study's two writers.
std::vector<GravadorDeArquivo> gravadoresDoEstudo()
{
    const EstudoReconstituicao estudo = estudoDeAmostra();
    const Escritorio e = escritorioDoEstudo();
    return {
        {"estudo em PDF", "estudo.pdf",
         [=](const QString& c, QString* erro) { return gerarEstudoPdf(c, estudo, e, erro); },
         [](const QString& c) { return pdfCompleto(c); }},
        {"estudo em Word", "estudo.docx",
         [=](const QString& c, QString* erro) { return gerarEstudoDocx(c, estudo, e, erro); },
         [](const QString& c) { return OdsWriter::zipEntryNames(lerBytes(c)).contains("word/document.xml"); }},
    };
}

} // namespace

// A study saved over an earlier one on a full disk leaves the earlier one
// whole: the DOCX used to be emptied and cut at what the disk took.
TEST(EstudoGravacao, gravacaoQueFalhaDeixaOEstudoAnteriorIntacto)
{
    for (const GravadorDeArquivo& g : gravadoresDoEstudo())
        conferirGravacaoQueFalha(g);
}

TEST(EstudoGravacao, gravacaoQueDaCertoSubstituiOEstudoAnterior)
{
    for (const GravadorDeArquivo& g : gravadoresDoEstudo())
        conferirGravacaoQueSubstitui(g);
}

} // namespace ZELVAR_ARQUIVO
} // namespace
