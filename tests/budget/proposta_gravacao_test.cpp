#include <gtest/gtest.h>

#include "ApoioGravacaoAoLado.h"
#include "ApoioPropostaDeAmostra.h"
#include "budget/Proposta.h"
#include "formats/OdsWriter.h"
#include "formats/Pdf.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// The proposal's two writers, with the sample office's logo.
std::vector<GravadorDeArquivo> gravadoresDaProposta()
{
    const Orcamento o = orcamentoDeAmostra();
    const Resultado r = calcular(o);
    const Escritorio e = escritorioDeAmostra();
    return {
        {"proposta em PDF", "proposta.pdf",
         [=](const QString& c, QString* erro) { return gerarPropostaPdf(c, o, r, e, erro); },
         [](const QString& c) { return pdfCompleto(c); }},
        {"proposta em Word", "proposta.docx",
         [=](const QString& c, QString* erro) { return gerarPropostaDocx(c, o, r, e, erro); },
         [](const QString& c) { return OdsWriter::zipEntryNames(lerBytes(c)).contains("word/document.xml"); }},
    };
}

} // namespace

// With the disk full, last week's proposal (the one the client holds) used
// to be emptied and left cut at what the disk took; it stays as it was.
TEST(PropostaGravacao, gravacaoQueFalhaDeixaAPropostaAnteriorIntacta)
{
    for (const GravadorDeArquivo& g : gravadoresDaProposta())
        conferirGravacaoQueFalha(g);
}

// A network folder or a quota that refuses the proposal at the sync or the
// close: the proposal the client holds stays, and the message says why.
TEST(PropostaGravacao, discoQueRecusaNoFimDeixaAPropostaAnteriorIntacta)
{
    for (const GravadorDeArquivo& g : gravadoresDaProposta())
        conferirGravacaoRecusadaNoFim(g);
}

// The PDF's message used to stop at "não foi possível gravar o PDF",
// whatever the disk said; it carries the reason, as the Word file's does.
TEST(PropostaGravacao, mensagemDoPdfTrazOMotivoDoDisco)
{
    conferirMotivoNasMensagens(gravadoresDaProposta().at(0), "não foi possível gravar o PDF: %1");
}

TEST(PropostaGravacao, gravacaoQueDaCertoSubstituiAPropostaAnterior)
{
    for (const GravadorDeArquivo& g : gravadoresDaProposta())
        conferirGravacaoQueSubstitui(g);
}

// A new proposal takes what the umask leaves (0600 under 077: the client's
// data for the user alone), as a file the user makes; one replaced keeps its
// own mode.
TEST(PropostaGravacao, arquivoNovoTomaAMascaraEOSubstituidoGuardaSeuModo)
{
    for (const GravadorDeArquivo& g : gravadoresDaProposta())
        conferirModosDoArquivo(g);
}

} // namespace ZELVAR_ARQUIVO
} // namespace
