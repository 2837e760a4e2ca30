/*
 * Checks the window that sets a saved budget's forecast against the real hours and days in the
 * field, from choosing the budget to storing the suggested yields. Budgets go into storage first,
 * then the window is opened and worked through its widgets. Expected suggestions come from
 * ajustarRendimentos, so the tests hold the window to that calculation instead of repeating its
 * figures. A save can touch two places, the budget itself and the region profiles that bear its
 * region's name, and both are read back.
 */
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "ApoioGestos.h"
#include "ApoioJanelas.h"
#include "budget/Salvos.h"
#include "budget_windows/OrcamentoJanelas.h"
#include "records/Documentos.h"
#include "service/ui/KitDeJanelas.h"
#include "storage/Listas.h"
#include "storage/Orcamentos.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

class JanelaRealPrevisto : public JanelaDoOrcamento
{
protected:
    // A budget of the region "Sul" with fence only, saved under a fixed
    // identifier so that the newest-first order is known.
    static Orcamento guardar(const char* id, const QString& numero, const QString& imovel, double horasReais = 0,
                             double diasReais = 0, bool fechado = false)
    {
        // The budget carries its own "Sul" profile. Tests that expect a profile to be adjusted
        // must also store one with that name, because the match is by name. The single stretch
        // keeps its default type, which the highlighting test expects to be fence.
        Orcamento o;
        PerfilRegiao sul;
        sul.nome = "Sul";
        o.aplicarPerfil(sul);
        o.aplicarTipo(tiposPadrao().front());
        Trecho cerca;
        cerca.comprimento = 3000;
        o.trechos = {cerca};
        o.id = QString::fromLatin1(id);
        o.numero = numero;
        o.data = QDate(2024, 3, 5);
        o.imovel = imovel;
        o.cliente = "Cliente de " + imovel;
        o.horasRastreioReal = horasReais;
        o.diasCampoReal = diasReais;
        o.fechado = fechado;
        // EXPECT and not ASSERT: the fatal form returns without a value, which does not compile in
        // a function that returns a budget.
        EXPECT_TRUE(gravarOrcamento(o));
        return o;
    }

    // Budgets are stored before this call, so that they are there when the window fills its
    // selector.
    QDialog* abrir()
    {
        abrirRealPrevisto(&host);
        janela = janelaAberta(QStringLiteral("zelRealPrevistoDialog"));
        return janela;
    }
    QComboBox* escolha() { return janela->findChild<QComboBox*>("zelRealOrcamento"); }
    QDoubleSpinBox* horasReais() { return janela->findChild<QDoubleSpinBox*>("zelRealHoras"); }
    QDoubleSpinBox* diasReais() { return janela->findChild<QDoubleSpinBox*>("zelRealDias"); }
    QString explicacao() { return janela->findChild<QLabel*>("zelRealExplicacao")->text(); }
    QString estado() { return janela->findChild<QLabel*>("zelRealEstado")->text(); }
    QTableWidget* tabela() { return janela->findChild<QTableWidget*>("zelRealTabela"); }
    void salvar() { Gestos::clicarNoBotao<QPushButton>(janela, "zelRealAplicar"); }
    // A row counts as highlighted when the text of its third column, the proposed yield, is
    // yellow. The result holds row numbers, which the test compares with TipoTrecho values.
    QList<int> destacadas()
    {
        QList<int> linhas;
        for (int i = 0; i < tabela()->rowCount(); ++i)
            if (tabela()->item(i, 2)->foreground().color() == corTexto(Cor::Amarelo))
                linhas << i;
        return linhas;
    }
    // The yields stay at their defaults, so a difference after saving can only come from the
    // adjustment.
    static PerfilRegiao perfilChamadoAssim(const QString& nome)
    {
        PerfilRegiao p;
        p.nome = nome;
        return p;
    }

    // Set by abrir() and stale once a closed window has been deleted; tests that open a second one
    // call abrir() again.
    QDialog* janela = nullptr;
};

TEST_F(JanelaRealPrevisto, itensTabelaEDestaqueSoOndeOPropostoMuda)
{
    // The identifiers rise by one day each, so the third budget comes first in the selector.
    // Between them they cover a missing number, a missing property and a closed budget.
    guardar("20240101-000000-1000", "", "Fazenda Boa Vista");
    guardar("20240102-000000-1000", "2024/004", "", 0, 0, true);
    const Orcamento terceiro = guardar("20240103-000000-1000", "2024/009", "Sítio", 7.5, 2);

    ASSERT_NE(abrir(), nullptr);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Real \u00D7 Previsto \u2014 Quarvel Zelvar"));
    EXPECT_EQ(janela->minimumSize(), QSize(720, 460));
    QStringList itens;
    for (int i = 0; i < escolha()->count(); ++i)
        itens << escolha()->itemText(i);
    // An empty number still leaves its separating space in front of the date. Without a property
    // the client is shown instead, here "Cliente de " with nothing after it, hence the two spaces
    // before the mark for a closed budget.
    EXPECT_EQ(itens,
              (QStringList{"2024/009 05/03/2024 \u2014 Sítio", "2024/004 05/03/2024 \u2014 Cliente de  · fechado",
                           " 05/03/2024 \u2014 Fazenda Boa Vista"}));
    // The item's data is the budget's identifier, which stays distinct where the visible texts
    // could coincide.
    EXPECT_EQ(escolha()->itemData(0).toString(), terceiro.id);

    // The first budget's stored figures, and its suggestion.
    EXPECT_EQ(horasReais()->value(), 7.5);
    EXPECT_EQ(diasReais()->value(), 2);
    // The same call on the same budget gives the expected message and rows, so the window may not
    // round or word them in its own way.
    const AjusteRendimentos ajuste = ajustarRendimentos(terceiro);
    ASSERT_TRUE(ajuste.ok);
    EXPECT_EQ(explicacao(), ajuste.mensagem);
    ASSERT_EQ(tabela()->rowCount(), 6);
    const std::vector<LinhaRealPrevisto> linhas = linhasRealPrevisto(ajuste);
    for (int i = 0; i < 6; ++i)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(tabela()->item(i, c)->text(), c == 0   ? linhas[i].item
                                                    : c == 1 ? linhas[i].hoje
                                                             : linhas[i].proposto);
    EXPECT_EQ(tabela()->item(0, 2)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(tabela()->columnWidth(0), 220);
    // Fence only: the other types and the monuments keep their yields.
    EXPECT_EQ(destacadas(), QList<int>{int(TipoTrecho::Cerca)});

    // No real hours: the message, nothing highlighted.
    horasReais()->setValue(0);
    // The explanation and the highlights follow the field as it changes, with no save in between.
    EXPECT_EQ(explicacao(), "Lance as horas reais de rastreio.");
    EXPECT_TRUE(destacadas().isEmpty());
}

TEST_F(JanelaRealPrevisto, trocarDeOrcamentoTrocaOsNumerosDigitados)
{
    // Newest first: index 0 is budget "2" with no real figures, index 1 is budget "1" with 3 hours
    // and 1 day.
    guardar("20240101-000000-1000", "1", "A", 3, 1);
    guardar("20240102-000000-1000", "2", "B", 0, 0);
    ASSERT_NE(abrir(), nullptr);
    horasReais()->setValue(99);
    diasReais()->setValue(9);
    int perguntas = 0;
    responderAsAlteracoes(host, "zelSalvarAlteracoesDescartar", &perguntas);
    // Leaving the typed 99 and 9 asks once; after "discard" the fields load the other budget's
    // stored 3 and 1.
    escolha()->setCurrentIndex(1);
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(horasReais()->value(), 3);
    EXPECT_EQ(diasReais()->value(), 1);
    escolha()->setCurrentIndex(0);
    // Back on budget "2" the fields show the stored zeros, not the discarded 99 and 9.
    EXPECT_EQ(horasReais()->value(), 0);
    EXPECT_EQ(diasReais()->value(), 0);
    EXPECT_EQ(perguntas, 1);                                                   // the figures shown were only looked at
    EXPECT_EQ(orcamentoGuardado("20240102-000000-1000").horasRastreioReal, 0); // typed only
}

TEST_F(JanelaRealPrevisto, salvarSemHorasGuardaSoOOrcamento)
{
    ASSERT_TRUE(gravarPerfis({perfilChamadoAssim("Sul")}));
    const QByteArray perfisAntes = lerBytes(arquivo("perfis.json"));
    guardar("20240101-000000-1000", "1", "A");
    ASSERT_NE(abrir(), nullptr);
    // Only the days are entered. With the hours at zero there is no yield to suggest, so the
    // profiles file must stay the same byte for byte even though "Sul" exists in it.
    diasReais()->setValue(3.5);
    salvar();
    EXPECT_EQ(estado(), "Salvo.");
    EXPECT_EQ(orcamentoGuardado("20240101-000000-1000").diasCampoReal, 3.5);
    EXPECT_EQ(lerBytes(arquivo("perfis.json")), perfisAntes);
}

TEST_F(JanelaRealPrevisto, salvarAjustaCadaPerfilDaRegiaoOuDizQueElaSumiu)
{
    // The numbers in ajustados are positions in perfis. Names may repeat, so in "dois" both
    // profiles called "Sul", 0 and 2, must change while "Norte" at 1 does not.
    const struct
    {
        const char* caso;
        QStringList perfis;
        QList<int> ajustados;
        const char* estado;
    } casos[] = {
        {"um", {"Sul", "Norte"}, {0}, "Salvo; região \"Sul\" ajustada."},
        {"dois", {"Sul", "Norte", "Sul"}, {0, 2}, "Salvo; região \"Sul\" ajustada."},
        {"nenhum", {"Norte"}, {}, "Salvo (a região \"Sul\" não existe mais)."},
    };
    for (const auto& c : casos) {
        std::vector<PerfilRegiao> antes;
        for (const QString& nome : c.perfis)
            antes.push_back(perfilChamadoAssim(nome));
        ASSERT_TRUE(gravarPerfis(antes));
        guardar("20240101-000000-1000", "1", "A");
        ASSERT_NE(abrir(), nullptr);
        // Both figures are needed in storage afterwards, in the case without a matching region
        // too: there the budget is saved and just the adjustment is left out.
        horasReais()->setValue(20);
        diasReais()->setValue(4);
        salvar();
        EXPECT_EQ(estado(), QString::fromUtf8(c.estado)) << c.caso;

        const Orcamento salvo = orcamentoGuardado("20240101-000000-1000");
        EXPECT_EQ(salvo.horasRastreioReal, 20) << c.caso;
        EXPECT_EQ(salvo.diasCampoReal, 4) << c.caso;
        // Calculated from the budget as read back, so the suggestion rests on the saved 20 hours
        // and 4 days.
        const AjusteRendimentos ajuste = ajustarRendimentos(salvo);
        const std::vector<PerfilRegiao> depois = perfis();
        ASSERT_EQ(depois.size(), antes.size()) << c.caso;
        for (size_t i = 0; i < depois.size(); ++i) {
            const bool ajustado = c.ajustados.contains(int(i));
            // A profile of another region must keep its earlier yields; one of the budget's region
            // takes the suggested hours per km and minutes per monument.
            EXPECT_EQ(depois[i].horasPorKm, ajustado ? ajuste.horasSugeridas : antes[i].horasPorKm) << c.caso << i;
            EXPECT_EQ(depois[i].minutosPorMarco, ajustado ? ajuste.minutosSugerido : antes[i].minutosPorMarco)
                << c.caso << i;
        }
        // The next case opens its own window, so this one has to be gone before it is looked up by
        // name.
        janela->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(JanelaRealPrevisto, semOrcamentoOuApagadoNoMeioNadaAcontece)
{
    ASSERT_NE(abrir(), nullptr);
    // With nothing to choose, the window still opens and explains itself, and saving leaves the
    // status line empty.
    EXPECT_EQ(explicacao(), "Nenhum orçamento salvo ainda.");
    salvar();
    EXPECT_TRUE(estado().isEmpty());
    janela->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const Orcamento o = guardar("20240101-000000-1000", "1", "A", 5);
    ASSERT_NE(abrir(), nullptr);
    // The budget disappears while the window still shows it. Saving must neither report success
    // nor write the budget back, which the empty storage at the end confirms.
    ASSERT_TRUE(apagarOrcamento(o.id));
    horasReais()->setValue(6);
    salvar();
    EXPECT_TRUE(estado().isEmpty());
    EXPECT_TRUE(orcamentos().empty());
}

TEST_F(JanelaRealPrevisto, falhaAoSalvarNaoDizSalvo)
{
    ::chmod(QFile::encodeName(raiz.path()).constData(), 0755);
    guardar("20240101-000000-1000", "1", "A");
    ASSERT_NE(abrir(), nullptr);
    {
        // Only the budgets' folder is locked, so it is the budget's own write that fails. The lock
        // ends with the block, before the results are read.
        SomenteLeitura trava({pasta() + "/orcamentos"});
        ASSERT_TRUE(trava.valendo());
        diasReais()->setValue(2);
        salvar();
    }
    // The success messages checked in this file all begin with "Salvo", so testing the prefix
    // rules out every one of them.
    EXPECT_FALSE(estado().startsWith("Salvo")) << estado().toStdString();
    EXPECT_FALSE(estado().isEmpty());
    // The error colour is set in the label's style sheet, so the text itself carries no markup to
    // look for.
    EXPECT_TRUE(janela->findChild<QLabel*>("zelRealEstado")->styleSheet().contains(corTexto(Cor::Vermelho).name()));
    // The 2 days were typed but not written: storage still has the initial 0.
    EXPECT_EQ(orcamentoGuardado("20240101-000000-1000").diasCampoReal, 0);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
