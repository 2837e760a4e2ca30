// The line the judge answers in, which the host reads back.

#include <gtest/gtest.h>

#include "ApoioImprimirJuiz.h"
#include "juiz/Julgamento.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

// Each verdict the judge writes is read back as it was; any other line,
// a host's own verdict among them, is no answer.
TEST(Julgamento, aLinhaDoJuizVoltaComoFoiEOutraNaoEResposta)
{
    for (const Julgamento& j :
         {Julgamento{Veredito::Documento, 1}, Julgamento{Veredito::Documento, 37}, Julgamento{Veredito::Danificado, 0},
          Julgamento{Veredito::ComSenha, 0}, Julgamento{Veredito::SemPaginas, 0}, Julgamento{Veredito::NaoImagem, 0}}) {
        const QByteArray linha = linhaDoJulgamento(j);
        SCOPED_TRACE(linha.toStdString());
        ASSERT_TRUE(linha.endsWith('\n'));
        const std::optional<Julgamento> lido = julgamentoDaLinha(linha.chopped(1));
        ASSERT_TRUE(lido.has_value());
        EXPECT_EQ(lido->veredito, j.veredito);
        EXPECT_EQ(lido->paginas, j.paginas);
    }
    for (const char* linha : {"", "documento", "documento 0", "documento -1", "senha 2", "documento 1 2",
                              "documento  1", "travou 0", "caiu 0", "Documento 1", "documento um"})
        EXPECT_FALSE(julgamentoDaLinha(linha).has_value()) << linha;
}

} // namespace ZELVAR_ARQUIVO
} // namespace
