/*
 * Checks the budget editor as a window: what it shows when opened, when it recalculates, and what
 * saving, closing and changing the service type do to the stored budget. Field changes only
 * request a recalculation, which happens on the next pass of the event loop; the tests therefore
 * call passar() and compare the fixture's recalculos counter. Storage is read back through
 * orcamentos() to tell what was saved from what is merely displayed. A window with unsaved changes
 * asks before closing, so tests that edit and close script that answer first.
 */
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QDir>

#include "ApoioOrcamento.h"
#include "budget/TextosBr.h"
#include "storage/Listas.h"
#include "storage/Orcamentos.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// Gives 0 when the folder does not exist yet, because QDir lists nothing for a missing path.
int arquivosDeOrcamento(const QString& pasta)
{
    return int(QDir(pasta + QStringLiteral("/orcamentos")).entryList(QDir::Files).size());
}

} // namespace

TEST_F(EditorDoOrcamento, novoOrcamentoNaAmostra)
{
    abrir();
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Orçamento — Quarvel Zelvar"));
    EXPECT_EQ(janela->size(), QSize(1040, 740));
    EXPECT_TRUE(janela->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_NE(janela->findChild<QWidget*>(QStringLiteral("zelOrcPrimeiroUso")), nullptr); // nothing saved yet
    QStringList titulos;
    for (int i = 0; i < em<QTabWidget>("zelOrcAbas")->count(); ++i)
        titulos << em<QTabWidget>("zelOrcAbas")->tabText(i);
    EXPECT_EQ(titulos, (QStringList{"1 · Cliente e imóvel", "2 · Divisas", "3 · Dificuldade", "4 · Equipe e custos",
                                    "5 · Preço", "6 · Proposta"}));

    // These three come from the sample drawing; the client is not taken from it and stays empty.
    EXPECT_EQ(em<QLineEdit>("zelOrcImovel")->text(), QStringLiteral("Fazenda Boa Esperança"));
    EXPECT_EQ(em<QLineEdit>("zelOrcMunicipio")->text(), QStringLiteral("Silvânia"));
    EXPECT_EQ(em<QLineEdit>("zelOrcUf")->text(), QStringLiteral("GO"));
    EXPECT_TRUE(em<QLineEdit>("zelOrcCliente")->text().isEmpty());
    EXPECT_EQ(em<QComboBox>("zelOrcTipo")->currentText(), tiposServico().front().nome);
    EXPECT_EQ(em<QComboBox>("zelOrcPerfil")->currentText(), QStringLiteral("Padrão"));
    EXPECT_EQ(em<QDoubleSpinBox>("zelOrcDistancia")->value(), 30);
    // The people the sample drawing lists: three owners, five neighbours (the road is none).
    EXPECT_EQ(em<QSpinBox>("zelOrcProprietarios")->value(), 3);
    EXPECT_EQ(em<QSpinBox>("zelOrcConfrontantes")->value(), 5);
    for (const char* c : {"zelOrcCrit0", "zelOrcCrit1", "zelOrcCrit2", "zelOrcCrit3", "zelOrcCrit4", "zelOrcCrit5"})
        EXPECT_EQ(em<QSpinBox>(c)->value(), 5) << c;
    // Six criteria at 5 points each make 30, the sum at which field time is multiplied by exactly
    // 1.00.
    EXPECT_EQ(em<QLabel>("zelOrcFatorDif")->text(), QStringLiteral("Soma 30 pontos · tempo de campo × 1,00"));
    EXPECT_EQ(em<QSpinBox>("zelOrcValidade")->value(), 15);
    EXPECT_EQ(em<QDateEdit>("zelOrcData")->date(), QDate::currentDate());
    EXPECT_EQ(em<QPlainTextEdit>("zelOrcObjeto")->toPlainText(), tiposServico().front().objeto);
    // No area and no boundary yet: the INCRA line has a dash for both values.
    EXPECT_TRUE(em<QLabel>("zelOrcIncra")->text().endsWith(QStringLiteral(": — por km · — por ha")))
        << em<QLabel>("zelOrcIncra")->text().toStdString();
    // Compares text() and not value(), because the box shows words in place of a number while no
    // price has been agreed.
    EXPECT_EQ(em<QDoubleSpinBox>("zelOrcPrecoCombinado")->text(), QStringLiteral("usar o sugerido"));
    // Filling the fields on opening must not count as a change by the user.
    EXPECT_EQ(recalculos, 0);
}

TEST_F(EditorDoOrcamento, semDesenhoOsDadosDoImovelFicamVazios)
{
    // Opened without a drawing, so there is nothing to fill the property's fields from.
    abrir(false);
    EXPECT_TRUE(em<QLineEdit>("zelOrcImovel")->text().isEmpty());
    EXPECT_TRUE(em<QLineEdit>("zelOrcMunicipio")->text().isEmpty());
    EXPECT_TRUE(em<QLineEdit>("zelOrcUf")->text().isEmpty());
    clicarEm("zelOrcPoligono");
    EXPECT_TRUE(
        estado().contains(QStringLiteral("Abra ou crie um desenho para usar o mapa (Arquivo › Novo ou Abrir).")));
    // Errors are wrapped in a coloured span, which sets them apart from ordinary status texts.
    EXPECT_TRUE(estado().startsWith(QStringLiteral("<span style='color:")));
}

TEST_F(EditorDoOrcamento, umRecalculoPorPassoDoLacoDeEventos)
{
    abrir();
    // Many changes in one pass: one recalculation, with the last values.
    em<QDoubleSpinBox>("zelOrcDistancia")->setValue(400);
    em<QDoubleSpinBox>("zelOrcArea")->setValue(100);
    em<QSpinBox>("zelOrcCrit0")->setValue(9);
    em<QSpinBox>("zelOrcCrit1")->setValue(9);
    // Four fields have changed, but the recalculation waits for the event loop, which has not run
    // yet.
    EXPECT_EQ(recalculos, 0);
    passar();
    EXPECT_EQ(recalculos, 1);
    // 9 + 9 for the two raised criteria and 5 for each of the other four make 38. The first 15
    // characters end just before the factor, which is left out of the check.
    EXPECT_EQ(em<QLabel>("zelOrcFatorDif")->text().left(15), QStringLiteral("Soma 38 pontos "));
    EXPECT_TRUE(em<QLabel>("zelOrcTempo")->text().contains(QStringLiteral("noite(s)")));

    // Each typed character is a pass of its own.
    QLineEdit* cliente = em<QLineEdit>("zelOrcCliente");
    for (const char c : {'A', 'n', 'a'}) {
        QTest::keyClick(cliente, c);
        passar();
    }
    // One from the first pass and one for each of the three typed letters.
    EXPECT_EQ(recalculos, 4);

    // The region handler sets the team, the factor and tab 5 at once.
    PerfilRegiao sul;
    sul.nome = QStringLiteral("Sul");
    sul.impostosPct = 11;
    // Stored before the window is opened again, so that the new editor finds the region in its
    // list.
    ASSERT_TRUE(gravarPerfis({PerfilRegiao(), sul}));
    responderAsAlteracoes(host, "zelSalvarAlteracoesDescartar");
    janela->close();
    passar();
    abrir();
    // The counter still holds the earlier passes, so it is cleared to count the region change
    // alone.
    recalculos = 0;
    em<QComboBox>("zelOrcPerfil")->setCurrentText(QStringLiteral("Sul"));
    passar();
    EXPECT_EQ(recalculos, 1);
    EXPECT_EQ(em<QDoubleSpinBox>("zelOrcImpostos")->value(), 11);
}

TEST_F(EditorDoOrcamento, aAbaDaPropostaNaoRecalcula)
{
    abrir();
    em<QLineEdit>("zelOrcNumero")->setText(QStringLiteral("X-1"));
    // Typed after setText(), which leaves the cursor at the end, so the number becomes X-123.
    // Setting and typing are both covered, as a field may react to either.
    QTest::keyClicks(em<QLineEdit>("zelOrcNumero"), QStringLiteral("23"));
    em<QDateEdit>("zelOrcData")->setDate(QDate(2025, 1, 2));
    em<QSpinBox>("zelOrcValidade")->setValue(30);
    QTest::keyClicks(em<QPlainTextEdit>("zelOrcEscopo"), QStringLiteral("mais um item"));
    passar();
    // The fields of the proposal tab do not enter the price, so changing five of them must not
    // cost a recalculation.
    EXPECT_EQ(recalculos, 0);
    clicarEm("zelOrcSalvar"); // the values reach the budget all the same
    const std::vector<Orcamento> guardados = orcamentos();
    ASSERT_EQ(guardados.size(), 1u);
    EXPECT_EQ(guardados[0].numero, QStringLiteral("X-123"));
    EXPECT_EQ(guardados[0].validadeDias, 30);
    EXPECT_TRUE(guardados[0].escopo.contains(QStringLiteral("mais um item")));
}

TEST_F(EditorDoOrcamento, precoCombinadoEResumo)
{
    abrir();
    const QString sugerido = em<QLabel>("zelOrcPrecoSugerido")->text();
    ASSERT_TRUE(sugerido.startsWith(QStringLiteral("Preço sugerido: <b>R$ ")));
    // Cuts the amount out of the label: "Preço sugerido: <b>" is 19 characters and the closing tag
    // is 4, which leaves "R$ " and the figure.
    const QString valor = sugerido.mid(19).chopped(4);
    // With no agreed price, both the profit line and the summary work from the suggested one.
    EXPECT_TRUE(em<QLabel>("zelOrcLucro")->text().startsWith(QStringLiteral("Preço ") + valor));
    EXPECT_TRUE(resumo().startsWith(QStringLiteral("<b>") + valor + QStringLiteral("</b> · ")));
    EXPECT_TRUE(resumo().endsWith(QStringLiteral(" km de divisa")));

    em<QDoubleSpinBox>("zelOrcPrecoCombinado")->setValue(2500);
    passar();
    EXPECT_TRUE(em<QLabel>("zelOrcLucro")->text().startsWith(QStringLiteral("Preço R$ 2.500,00 · custo ")));
    EXPECT_TRUE(resumo().startsWith(QStringLiteral("<b>R$ 2.500,00</b>")));
    // An agreed price replaces the suggested one in the result but does not change the suggestion
    // itself.
    EXPECT_EQ(em<QLabel>("zelOrcPrecoSugerido")->text(), sugerido);

    // This test has saved nothing, so the list is empty and a default budget is used, marked as
    // closed to check the end of the summary.
    Orcamento fechado = orcamentos().empty() ? Orcamento() : orcamentos().front();
    fechado.fechado = true;
    responderAsAlteracoes(host, "zelSalvarAlteracoesDescartar");
    janela->close();
    abrirCom(fechado);
    EXPECT_TRUE(resumo().endsWith(QStringLiteral(" · <b>fechado</b>")));
}

TEST_F(EditorDoOrcamento, salvarDuasVezesGuardaUmOrcamentoEORealFica)
{
    abrir();
    clicarEm("zelOrcSalvar");
    EXPECT_EQ(estado(), QStringLiteral("Orçamento salvo."));
    QTest::keyClicks(em<QLineEdit>("zelOrcCliente"), QStringLiteral("Ana"));
    clicarEm("zelOrcSalvar");
    // The second save has to overwrite the first budget's file instead of adding another.
    EXPECT_EQ(arquivosDeOrcamento(pasta()), 1);
    std::vector<Orcamento> guardados = orcamentos();
    ASSERT_EQ(guardados.size(), 1u);
    EXPECT_EQ(guardados[0].cliente, QStringLiteral("Ana"));

    // "Real × Previsto" writes the actual figures while the editor is open:
    // saving the editor's older copy keeps them.
    Orcamento comReal = guardados[0];
    // Written straight to storage, so the open editor still holds a copy without these figures.
    comReal.horasRastreioReal = 12.5;
    comReal.diasCampoReal = 3;
    ASSERT_TRUE(gravarOrcamento(comReal));
    clicarEm("zelOrcSalvar");
    guardados = orcamentos();
    ASSERT_EQ(guardados.size(), 1u);
    // The save must take the actual figures from storage, or the editor's older copy would wipe
    // them out.
    EXPECT_EQ(guardados[0].horasRastreioReal, 12.5);
    EXPECT_EQ(guardados[0].diasCampoReal, 3);
}

TEST_F(EditorDoOrcamento, falhaAoSalvarMostraAMensagemDoArmazem)
{
    abrir();
    // A file where the budgets' folder should be: nothing can be written.
    escreverBytes(arquivo(QStringLiteral("orcamentos")), "não é pasta");
    clicarEm("zelOrcSalvar");
    EXPECT_TRUE(estado().startsWith(QStringLiteral("<span style='color:"))) << estado().toStdString();
    // The failure must not be followed by the success message, which would make the user believe
    // the budget was kept.
    EXPECT_FALSE(estado().contains(QStringLiteral("Orçamento salvo.")));
}

TEST_F(EditorDoOrcamento, escFechaSemSalvar)
{
    abrir();
    QTest::keyClicks(em<QLineEdit>("zelOrcCliente"), QStringLiteral("Ana"));
    int perguntas = 0;
    // Scripted before Esc, since the typed name counts as an unsaved change and closing asks what
    // to do with it.
    responderAsAlteracoes(host, "zelSalvarAlteracoesDescartar", &perguntas);
    QTest::keyClick(janela, Qt::Key_Escape);
    // Delivers the deferred deletion, without which the window would only be hidden and isNull()
    // would fail.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(perguntas, 1);
    EXPECT_TRUE(janela.isNull());
    EXPECT_TRUE(orcamentos().empty());
}

TEST_F(EditorDoOrcamento, tipoDeServicoTrocaOsTextosEOItemQueNaoEstaMaisGuardado)
{
    std::vector<TipoServico> tipos = tiposServico();
    // The markup characters are there to check the escaping of the name in the status text.
    tipos[1].nome = QStringLiteral("Desmembramento <b>& cia</b>");
    tipos[1].objeto = QStringLiteral("Objeto do desmembramento");
    ASSERT_TRUE(gravarTiposServico(tipos));
    Orcamento o;
    o.aplicarPerfil(PerfilRegiao());
    // A type that exists only inside the budget: it is copied from a stored one, renamed and
    // applied, but not written to the list.
    TipoServico apagado = tipos[0];
    apagado.nome = QStringLiteral("Tipo apagado");
    apagado.escritorioFixo = 4321;
    apagado.objeto = QStringLiteral("Objeto antigo");
    o.aplicarTipo(apagado);
    abrirCom(o);
    QComboBox* tipo = em<QComboBox>("zelOrcTipo");
    // One entry more than the stored types: the budget's own type is added at the end so that it
    // can still be shown and chosen.
    ASSERT_EQ(tipo->count(), int(tipos.size()) + 1);
    EXPECT_EQ(tipo->currentText(), QStringLiteral("Tipo apagado"));
    // A hand edit that must give way to the new type's text when the selection changes below.
    em<QPlainTextEdit>("zelOrcObjeto")->setPlainText(QStringLiteral("editado à mão"));

    tipo->setCurrentIndex(1);
    EXPECT_EQ(em<QPlainTextEdit>("zelOrcObjeto")->toPlainText(), QStringLiteral("Objeto do desmembramento"));
    EXPECT_EQ(estado(), QStringLiteral("Textos da proposta: Desmembramento &lt;b&gt;&amp; cia&lt;/b&gt;."));
    // The escaped name reads correctly only because the label treats its text as rich text.
    EXPECT_EQ(em<QLabel>("zelOrcEstado")->textFormat(), Qt::RichText);

    tipo->setCurrentIndex(tipo->count() - 1); // back to the type no longer stored
    EXPECT_EQ(em<QPlainTextEdit>("zelOrcObjeto")->toPlainText(), QStringLiteral("Objeto antigo"));
    clicarEm("zelOrcSalvar");
    ASSERT_EQ(orcamentos().size(), 1u);
    // The fixed office value survives switching to another type and back, so the entry must carry
    // the whole type and not just its name.
    EXPECT_EQ(orcamentos()[0].tipo.escritorioFixo, 4321);
}

TEST_F(EditorDoOrcamento, abrirUmOrcamentoNaoDisparaOsManipuladores)
{
    Orcamento o;
    o.aplicarPerfil(PerfilRegiao());
    o.aplicarTipo(tiposServico()[2]);
    // Differs from the text of the type applied above, so a handler running while the budget loads
    // would overwrite it and be noticed.
    o.objeto = QStringLiteral("meu objeto");
    o.equipe = {{QStringLiteral("Só eu"), 1, 10, false}};
    o.composicao = QStringLiteral("Equipe que o perfil não tem");
    abrirCom(o);
    EXPECT_EQ(em<QPlainTextEdit>("zelOrcObjeto")->toPlainText(), QStringLiteral("meu objeto"));
    EXPECT_EQ(em<QTableWidget>("zelOrcEquipe")->rowCount(), 1);
    // A team name the profile does not have is shown as the custom entry, and the single stored
    // member is kept.
    EXPECT_EQ(em<QComboBox>("zelOrcComposicao")->currentText(), QStringLiteral("Personalizada"));
    // Changing the type writes a status message, so an empty status also shows that its handler
    // did not run.
    EXPECT_TRUE(estado().isEmpty());
}

} // namespace ZELVAR_ARQUIVO
} // namespace
