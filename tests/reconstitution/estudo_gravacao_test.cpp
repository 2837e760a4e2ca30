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

// A disk that refuses the study only at the sync or the close leaves the
// earlier one whole, and the message says why.
TEST(EstudoGravacao, discoQueRecusaNoFimDeixaOEstudoAnteriorIntacto)
{
    for (const GravadorDeArquivo& g : gravadoresDoEstudo())
        conferirGravacaoRecusadaNoFim(g);
}

// The PDF's message used to stop at "não foi possível gravar o PDF",
// whatever the disk said; it carries the reason, as the Word file's does.
TEST(EstudoGravacao, mensagemDoPdfTrazOMotivoDoDisco)
{
    conferirMotivoNasMensagens(gravadoresDoEstudo().at(0), "não foi possível gravar o PDF: %1");
}

TEST(EstudoGravacao, gravacaoQueDaCertoSubstituiOEstudoAnterior)
{
    for (const GravadorDeArquivo& g : gravadoresDoEstudo())
        conferirGravacaoQueSubstitui(g);
}

// A new study takes what the umask leaves, as a file the user makes; one
// replaced keeps its own mode.
TEST(EstudoGravacao, arquivoNovoTomaAMascaraEOSubstituidoGuardaSeuModo)
{
    for (const GravadorDeArquivo& g : gravadoresDoEstudo())
        conferirModosDoArquivo(g);
}

} // namespace ZELVAR_ARQUIVO
} // namespace
