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
    const GravadorDeArquivo pdf = gravadoresDoEstudo().at(0);
    const struct
    {
        FalhaDoDisco falha;
        const char* mensagem;
    } casos[] = {
        {FalhaDoDisco::PastaInexistente,
         "não foi possível gravar o PDF: arquivo ou pasta inexistente (No such file or directory)"},
        {FalhaDoDisco::DiscoCheio, "não foi possível gravar o PDF: o disco não aceitou todos os dados (disco cheio?)"},
        {FalhaDoDisco::CotaNoFechamento, "não foi possível gravar o PDF: a cota de disco acabou (Disk quota exceeded)"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(mensagemDaFalha(pdf, c.falha), QString::fromUtf8(c.mensagem));
}

TEST(EstudoGravacao, gravacaoQueDaCertoSubstituiOEstudoAnterior)
{
    for (const GravadorDeArquivo& g : gravadoresDoEstudo())
        conferirGravacaoQueSubstitui(g);
}

} // namespace ZELVAR_ARQUIVO
} // namespace
