// The requirements of a return note as the engineer reads them on the
// common laptop's screen (in a child process of this program): no category
// or responsible box cut short of any of its choices, nothing behind a
// horizontal scroll bar, and an empty "Atendimento" column no wider than
// its title.

#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "ApoioDevolutivas.h"
#include "ApoioSemAperto.h"
#include "ApoioTela.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;
using namespace ApoioDevolutivas;

using DevolutivasNoNotebook = Devolutivas;

// The choices of a drop-down that do not fit its width: the text, by the
// font's metrics, within the style's frame and arrow.
QStringList escolhasCortadas(const QComboBox* lista)
{
    QStringList cortadas;
    QStyleOptionComboBox opcao;
    opcao.initFrom(lista);
    for (int i = 0; i < lista->count(); ++i) {
        const QString texto = lista->itemText(i);
        const QSize medida(lista->fontMetrics().horizontalAdvance(texto), lista->fontMetrics().height());
        const int precisa = lista->style()->sizeFromContents(QStyle::CT_ComboBox, &opcao, medida, lista).width();
        if (lista->width() < precisa)
            cortadas << QStringLiteral("“%1”: %2 < %3").arg(texto).arg(lista->width()).arg(precisa);
    }
    return cortadas;
}

TEST_F(DevolutivasNoNotebook, DISABLED_categoriasEQuemResolveInteirosSemRolarDeLado)
{
    if (!naTelaDoNotebook())
        GTEST_SKIP() << "só no processo filho, na tela do notebook";
    // One requirement of every category, the responsibles in turn, none
    // resolved yet: nothing typed in "Atendimento".
    NotaDevolutiva n;
    n.cartorio = "Cartório de Registro de Imóveis de Silvânia";
    for (int c = 0; c <= int(CategoriaExig::Outra); ++c)
        n.exigencias.push_back(exigencia(QString("Exigência %1 da nota, com o texto que o cartório escreveu.").arg(c),
                                         CategoriaExig(c), Responsavel(c % (int(Responsavel::Cartorio) + 1))));
    guardarNota(n);
    abrir();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(janela));
    abas()->setCurrentIndex(1);
    QTest::qWait(50);

    QTableWidget* t = tabela();
    ASSERT_EQ(t->rowCount(), int(n.exigencias.size()));
    EXPECT_EQ(apertosDaJanela(janela), QStringList());
    EXPECT_FALSE(rolaNaHorizontal(t));
    for (int linha = 0; linha < t->rowCount(); ++linha) {
        for (int coluna : {1, 2}) {
            SCOPED_TRACE(QString("linha %1, coluna %2").arg(linha).arg(coluna).toStdString());
            auto* lista = qobject_cast<QComboBox*>(t->cellWidget(linha, coluna));
            ASSERT_NE(lista, nullptr);
            EXPECT_EQ(escolhasCortadas(lista), QStringList());
        }
    }
    QHeaderView* cabecalho = t->horizontalHeader();
    EXPECT_LE(cabecalho->sectionSize(6), cabecalho->sectionSizeHint(6));
}

TEST(DevolutivasNaTela, categoriasEQuemResolveInteirosNoNotebook)
{
    if (naTelaDoNotebook())
        GTEST_SKIP();
    QString saida;
    EXPECT_TRUE(rodarNaTelaDoNotebook("DevolutivasNoNotebook.DISABLED_*", 1, &saida)) << saida.toStdString();
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
