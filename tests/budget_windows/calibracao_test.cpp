/*
 * Runs the calibration window on budgets saved in the test's data folder: which of them it lists,
 * the fixed office fee it suggests from them, and what pressing the apply button stores. Budgets
 * are saved first and the window opened afterwards. The expected figures come from calling
 * calibrar on the same budgets, so these tests check that the window selects, shows and saves
 * correctly, not the arithmetic itself.
 */
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "ApoioJanelas.h"
#include "budget/TextosBr.h"
#include "budget_windows/OrcamentoJanelas.h"
#include "storage/Listas.h"
#include "storage/Orcamentos.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

// Must match the type selected when the window opens: a budget is listed by its type's name, and
// one saved as "Georref" is left out.
const QString kGeo = QStringLiteral("Georreferenciamento com certificação SIGEF");

// The widget helpers look inside janela without checking it, so abrir() has to succeed before any
// of them is called.
class JanelaDeCalibracao : public JanelaDoOrcamento
{
protected:
    // A budget of the first built-in type, saved under a fixed identifier so
    // that the newest-first order is known.
    static Orcamento guardar(const char* id, const QString& imovel, const QString& cliente, double preco,
                             bool fechado = true, const QString& tipo = kGeo)
    {
        Orcamento o;
        o.aplicarPerfil(PerfilRegiao());
        o.aplicarTipo(tiposPadrao().front());
        // Set after aplicarTipo so that the name given by the test is the one saved, while the
        // rest still comes from the built-in type.
        o.tipo.nome = tipo;
        Trecho cerca;
        cerca.comprimento = 2000;
        o.trechos = {cerca};
        o.id = QString::fromLatin1(id);
        // The same date for every budget, so the order of the rows can only come from the
        // identifiers.
        o.data = QDate(2024, 3, 5);
        o.imovel = imovel;
        o.cliente = cliente;
        o.precoCombinado = preco;
        o.fechado = fechado;
        EXPECT_TRUE(gravarOrcamento(o));
        return o;
    }

    QDialog* abrir()
    {
        abrirCalibracao(&host);
        janela = janelaAberta(QStringLiteral("zelCalibracaoDialog"));
        return janela;
    }
    QComboBox* tipo() { return janela->findChild<QComboBox*>("zelCalTipo"); }
    QTableWidget* tabela() { return janela->findChild<QTableWidget*>("zelCalTabela"); }
    QString resultado() { return janela->findChild<QLabel*>("zelCalResultado")->text(); }
    QPushButton* aplicar() { return janela->findChild<QPushButton*>("zelCalAplicar"); }
    QStringList linha(int i)
    {
        // Needs an item in every column of the row; a missing one would be a null dereference, not
        // a failed check.
        QStringList textos;
        for (int c = 0; c < tabela()->columnCount(); ++c)
            textos << tabela()->item(i, c)->text();
        return textos;
    }

    QDialog* janela = nullptr;
};

TEST_F(JanelaDeCalibracao, soOsFechadosComPrecoDoTipoEscolhido)
{
    const Orcamento velho = guardar("20240101-000000-1000", "Fazenda Boa Vista", "Ana", 5000);
    guardar("20240102-000000-1000", "Sítio Aberto", "Caio", 6000, false);     // still open
    guardar("20240103-000000-1000", "Sítio Sem Preço", "Davi", 0);            // no agreed price
    guardar("20240104-000000-1000", "Chácara", "Eva", 6500, true, "Georref"); // its type renamed since
    // With no property name, the row is expected to show the client's instead.
    const Orcamento novo = guardar("20240105-000000-1000", QString(), "Bruno Lima", 7000);

    ASSERT_NE(abrir(), nullptr);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Calibrar com Serviços Já Feitos \u2014 Quarvel Zelvar"));
    EXPECT_EQ(janela->minimumSize(), QSize(760, 440));
    EXPECT_EQ(janela->parentWidget(), static_cast<QWidget*>(host.janelaPrincipal()));
    EXPECT_TRUE(botaoComTexto(janela, QStringLiteral("Fechar")));
    QStringList nomes;
    // No types have been saved in this folder, so the choices are the built-in ones, in their
    // order.
    for (const TipoServico& t : tiposPadrao())
        nomes << t.nome;
    QStringList itens;
    for (int i = 0; i < tipo()->count(); ++i)
        itens << tipo()->itemText(i);
    EXPECT_EQ(itens, nomes);
    QStringList cabecalhos;
    for (int c = 0; c < tabela()->columnCount(); ++c)
        cabecalhos << tabela()->horizontalHeaderItem(c)->text();
    EXPECT_EQ(cabecalhos, (QStringList{"Data", "Imóvel", "Cobrado", "Calculado"}));

    // Newest first, as the window lists them, because linhas[0] and linhas[1] are matched with
    // rows 0 and 1 below.
    const Calibracao esperada = calibrar({novo, velho});
    ASSERT_TRUE(esperada.ok);
    ASSERT_EQ(tabela()->rowCount(), 2);
    EXPECT_EQ(linha(0), (QStringList{"05/03/2024", "Bruno Lima", "R$ 7.000,00", moeda(esperada.linhas[0].preco)}));
    EXPECT_EQ(linha(1),
              (QStringList{"05/03/2024", "Fazenda Boa Vista", "R$ 5.000,00", moeda(esperada.linhas[1].preco)}));
    EXPECT_EQ(tabela()->item(0, 2)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_FALSE(tabela()->item(0, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(resultado(),
              QStringLiteral("Escritório fixo: <b>%1</b> (hoje R$ 2.500,00) · erro médio %2% em 2 serviço(s)")
                  .arg(moeda(esperada.escritorioSugerido), numero(esperada.erroMedio, 1)));
    EXPECT_TRUE(aplicar()->isEnabled());

    // Another type: nothing to learn from, nothing to apply.
    tipo()->setCurrentIndex(3);
    EXPECT_EQ(tabela()->rowCount(), 0);
    EXPECT_EQ(resultado(), QStringLiteral("Nenhum orçamento fechado com preço combinado para este serviço."));
    EXPECT_FALSE(aplicar()->isEnabled());
}

TEST_F(JanelaDeCalibracao, aplicarGuardaAtaxaEHojePassaAMostrala)
{
    const Orcamento a = guardar("20240101-000000-1000", "Fazenda Boa Vista", "Ana", 5000);
    const Orcamento b = guardar("20240105-000000-1000", "Sítio Bela Vista", "Bruno", 7000);
    const double sugerido = calibrar({b, a}).escritorioSugerido;
    // If the suggestion equalled the current fee of 2500, applying it would change nothing and the
    // checks below would pass without proving anything.
    ASSERT_NE(sugerido, 2500);
    ASSERT_NE(abrir(), nullptr);

    QTest::mouseClick(aplicar(), Qt::LeftButton);
    const std::vector<TipoServico> tipos = tiposServico();
    // The whole list is stored, not just the calibrated type; the loop below then checks that the
    // other fees are untouched.
    ASSERT_EQ(tipos.size(), tiposPadrao().size());
    EXPECT_DOUBLE_EQ(tipos[0].escritorioFixo, sugerido);
    for (size_t i = 1; i < tipos.size(); ++i)
        EXPECT_DOUBLE_EQ(tipos[i].escritorioFixo, tiposPadrao()[i].escritorioFixo) << i;
    EXPECT_TRUE(resultado().contains(QStringLiteral("(hoje %1)").arg(moeda(sugerido)))) << resultado().toStdString();
    EXPECT_TRUE(aplicar()->isEnabled());

    // Applying again writes the same fee.
    QTest::mouseClick(aplicar(), Qt::LeftButton);
    // The suggestion follows from the budgets alone. Were it to build on the fee just stored, a
    // second click would move it further.
    EXPECT_DOUBLE_EQ(tiposServico()[0].escritorioFixo, sugerido);
}

TEST_F(JanelaDeCalibracao, semPoderGravarOsTiposMostraAFalha)
{
    ::chmod(QFile::encodeName(raiz.path()).constData(), 0755);
    // Saved before the folder is locked, since this write has to succeed.
    guardar("20240101-000000-1000", "Fazenda Boa Vista", "Ana", 5000);
    ASSERT_NE(abrir(), nullptr);
    {
        SomenteLeitura trava({pasta()});
        // Without a lock in force the write would go through and there would be no failure to
        // show.
        ASSERT_TRUE(trava.valendo());
        QTest::mouseClick(aplicar(), Qt::LeftButton);
    }
    // The failure takes the place of the result line, in colour and naming the file that could not
    // be written.
    EXPECT_TRUE(resultado().startsWith(QStringLiteral("<span style='color:"))) << resultado().toStdString();
    EXPECT_TRUE(resultado().contains(QStringLiteral("tipos.json"))) << resultado().toStdString();
    EXPECT_FALSE(QFileInfo::exists(arquivo("tipos.json")));
    // Nothing was stored, so reading the types gives the built-in fee again.
    EXPECT_DOUBLE_EQ(tiposServico()[0].escritorioFixo, 2500);
}

TEST_F(JanelaDeCalibracao, retratoNosDoisTemas)
{
    guardar("20240101-000000-1000", "Fazenda Boa Vista", "Ana", 5000);
    guardar("20240105-000000-1000", QString(), "Bruno Lima", 7000);
    for (bool escuro : {true, false}) {
        // Set before the window opens, so that it is built under the theme being pictured, and
        // held until the round ends.
        TemaDoHost tema(host, escuro);
        ASSERT_NE(abrir(), nullptr);
        // The smallest allowed size is where cut or crowded texts would show.
        janela->resize(janela->minimumSize());
        fotografar(janela, QStringLiteral("calibracao-%1").arg(escuro ? "escuro" : "claro"));
        janela->close();
        // Carries out any deletion the close has posted, so the next round does not find the old
        // window. Until abrir() runs again, janela must not be used.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
