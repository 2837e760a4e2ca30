// The saved budgets at their opening size, with the names an engineer's
// clients have: every column shows without scrolling sideways.

#include <QHeaderView>
#include <QTableWidget>

#include "JanelasTeste.h"
#include "SemAperto.h"
#include "budget_windows/OrcamentoJanelas.h"
#include "storage/Listas.h"
#include "storage/Orcamentos.h"

namespace {

using namespace Zelvar;

// Puts budgets into storage before the dialog opens, so that the table has rows to lay out.
class SalvosNoMinimo : public JanelaDoOrcamento
{
protected:
    // Only a closed budget is given a number and a closing date, so one call of each kind covers
    // both states in the table.
    static void guardar(const char* id, const QString& cliente, const QString& imovel, bool fechado)
    {
        Orcamento o;
        o.aplicarPerfil(PerfilRegiao());
        o.aplicarTipo(tiposPadrao().back());
        Trecho cerca;
        cerca.comprimento = 12000;
        o.trechos = {cerca};
        o.id = QString::fromLatin1(id);
        o.data = QDate::currentDate();
        o.cliente = cliente;
        o.imovel = imovel;
        o.fechado = fechado;
        if (fechado) {
            o.numero = QStringLiteral("2024/003");
            o.dataFechamento = QDate(2024, 2, 10);
        }
        // A fatal assertion in a helper returns from the helper alone and the test goes on; a
        // failed write then shows again in the row count.
        ASSERT_TRUE(gravarOrcamento(o));
    }
};

TEST_F(SalvosNoMinimo, todasAsColunasAparecemClienteEImovelCedem)
{
    guardar("a", "Agropecuária Vale do Corumbá Ltda.", "Fazenda Santa Rita do Passa Quatro — Gleba B", true);
    guardar("b", "José Antônio Ribeiro", "Sítio Recanto da Serra", false);
    abrirOrcamentosSalvos(&host);
    QDialog* janela = janelaAberta(QStringLiteral("zelOrcamentosDialog"));
    ASSERT_NE(janela, nullptr);
    mostrarNoMinimo(janela);
    // The column checks below mean something only at this size: a wider window could hide a
    // squeezed column.
    ASSERT_EQ(janela->size(), QSize(860, 460));
    auto* tabela = janela->findChild<QTableWidget*>("zelOrcamentosTabela");
    ASSERT_EQ(tabela->rowCount(), 2);
    EXPECT_FALSE(rolaNaHorizontal(tabela));
    // The client and the property give way, elided.
    EXPECT_EQ(colunasApertadas(tabela, {2, 3}), QStringList());
    EXPECT_GE(tabela->horizontalHeader()->sectionSize(2), 120);
    EXPECT_GE(tabela->horizontalHeader()->sectionSize(3), 120);
}

} // namespace
