// The registry window at its opening size, with the sample drawing's people
// and properties: every column shows without scrolling sideways.

#include "ApoioCadastro.h"
#include "ApoioSemAperto.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

class CadastroNoMinimo : public JanelaDoCadastro
{
};

TEST_F(CadastroNoMinimo, todasAsColunasDasPessoasAparecemENomeCede)
{
    host.definirDesenho(DesenhoSimulado::amostra());
    ASSERT_TRUE(abrir());
    mostrarNoMinimo(janela);
    clicar("zelCadDoDesenho");
    QApplication::processEvents();
    ASSERT_EQ(janela->size(), QSize(1040, 640));
    ASSERT_EQ(linhas(), 9);
    EXPECT_FALSE(rolaNaHorizontal(tabela()));
    // The name takes what the others leave.
    EXPECT_EQ(colunasApertadas(tabela(), {0}), QStringList());
    EXPECT_GE(tabela()->horizontalHeader()->sectionSize(0), 120);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
