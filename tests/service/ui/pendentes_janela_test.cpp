/*
 * Drives the window that abrirPendentes opens on a simulated host and checks what a person sees in
 * it: its rows, colours, buttons and closing. The tests that need data save it first, notes
 * through gravarNota and a drawing's records through gravarFichas, and open the window afterwards.
 * They then find the table by its object name, read it cell by cell and compare it with literals
 * and with what pendentesDoDesenho, exigenciasPendentes and contarPendentes give for the same
 * host. The openers set by definirOutrasJanelas are shared state outside the host, so the fixture
 * clears them after each test.
 */
#include <QLabel>
#include <QMainWindow>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <memory>

#include "ApoioGestos.h"
#include "ApoioJanelas.h"
#include "records/FichasDesenho.h"
#include "service/Pendentes.h"
#include "service/ui/KitDeJanelas.h"
#include "service/ui/ZelvarUi.h"
#include "storage/Notas.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

// Builds an unsaved note with one requirement per flag, true meaning resolved. The id is left to
// the caller.
NotaDevolutiva nota(const QString& prenotacao, const QString& cartorio, std::initializer_list<bool> resolvidas)
{
    NotaDevolutiva n;
    n.prenotacao = prenotacao;
    n.cartorio = cartorio;
    int i = 0;
    for (bool resolvida : resolvidas) {
        // The number counts resolved requirements too, so a text tells its position in the note:
        // {true, false, false} leaves 2 and 3 open.
        Exigencia e = classificar(QString("Apresentar a anuência do confrontante %1.").arg(++i));
        e.resolvida = resolvida;
        n.exigencias.push_back(e);
    }
    return n;
}

class PendentesJanela : public JanelaComServico
{
protected:
    void TearDown() override
    {
        // The openers set by a test capture its local variables by reference, and those are gone
        // by now. Left in place they would dangle, and they would also enable the buttons that a
        // later test expects disabled.
        definirOutrasJanelas({});
        JanelaComServico::TearDown();
    }

    // A failed ASSERT returns only from this helper: the test is marked as failed but goes on.
    void guardarNota(NotaDevolutiva n) { ASSERT_TRUE(gravarNota(n)); }

    // A drawing with one owner known only by name: nine pending data.
    void abrirDesenhoComUmDono()
    {
        // The drawing goes in before the records, because gravarFichas writes into the drawing the
        // host holds.
        host.definirDesenho(std::make_unique<DesenhoSimulado>());
        FichasDoDesenho fichas;
        Ficha dona;
        dona.papel = Papel::Detentor;
        dona.titulo = "Maria";
        dona.confirmados.insert("nome", "Maria");
        fichas.proprietarios.push_back(dona);
        gravarFichas(host.desenho(), fichas);
    }

    // Looked up at each call and not kept, since the table dies with its window and a test may
    // open several.
    QTableWidget* tabela() const { return filho<QTableWidget>("zelPendentesTabela"); }

    // Needs a row that exists with an item in every column, because QTableWidget::item gives null
    // for a cell never set.
    QStringList linha(int n) const
    {
        QStringList textos;
        for (int c = 0; c < tabela()->columnCount(); ++c)
            textos << tabela()->item(n, c)->text();
        return textos;
    }
};

TEST_F(PendentesJanela, abreComTituloTamanhoNotaECabecalhos)
{
    abrirPendentes(&host);
    QDialog* j = janela();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->objectName(), "zelPendentesDialog");
    EXPECT_EQ(j->windowTitle(), "Pendentes de Conferir \u2014 Quarvel Zelvar");
    EXPECT_EQ(j->minimumSize(), QSize(820, 480));
    EXPECT_EQ(j->parentWidget(), static_cast<QWidget*>(host.janelaPrincipal()));
    EXPECT_TRUE(j->testAttribute(Qt::WA_DeleteOnClose));
    QStringList rotulos;
    for (QLabel* l : j->findChildren<QLabel*>())
        rotulos << l->text();
    // QStringList::contains compares whole strings, so one label must hold exactly this sentence.
    EXPECT_TRUE(rotulos.contains("Dados em amarelo ou vermelho nas fichas deste desenho e exigências das notas "
                                 "devolutivas ainda abertas."));
    ASSERT_NE(tabela(), nullptr);
    QStringList cabecalhos;
    for (int c = 0; c < tabela()->columnCount(); ++c)
        cabecalhos << tabela()->horizontalHeaderItem(c)->text();
    EXPECT_EQ(cabecalhos, (QStringList{"Onde", "Dado", "Valor", "Situação"}));
    // No drawing and no notes: an empty table, and a count of 0.
    EXPECT_EQ(tabela()->rowCount(), 0);
    EXPECT_EQ(contarPendentes(&host), 0);
}

TEST_F(PendentesJanela, linhasDoDesenhoDepoisDasNotasComAsCoresDeCadaDado)
{
    abrirDesenhoComUmDono();
    NotaDevolutiva antiga = nota("", "CRI de Luziânia", {false, true});
    // The ids set the order expected of the notes. This one is saved first and still comes last in
    // the table, so the order of saving cannot pass for the right one.
    antiga.id = "20240102-080000-1000";
    NotaDevolutiva nova = nota("12.345", "CRI de Silvânia", {true, false, false});
    nova.id = "20240315-080000-1000";
    guardarNota(antiga);
    guardarNota(nova);
    abrirPendentes(&host);

    const std::vector<DadoPendente> dados = pendentesDoDesenho(&host);
    ASSERT_EQ(dados.size(), 9u);
    // Nine data of the drawing, two open requirements of nova and one of antiga: 9 + 2 + 1 = 12.
    // It is an ASSERT because the loops below read rows up to 11.
    ASSERT_EQ(tabela()->rowCount(), 12);
    EXPECT_EQ(tabela()->rowCount(), contarPendentes(&host));
    for (int n = 0; n < 9; ++n) {
        const AvaliacaoDado& d = dados[size_t(n)].dado;
        EXPECT_EQ(linha(n), (QStringList{"Proprietário · Maria", d.rotulo, d.valor, d.motivo})) << n;
        for (int c = 0; c < 4; ++c) {
            const QTableWidgetItem* celula = tabela()->item(n, c);
            EXPECT_EQ(celula->background().color(), corFundo(d.cor)) << n << c;
            EXPECT_EQ(celula->foreground().color(), corTexto(d.cor)) << n << c;
            EXPECT_FALSE(celula->flags() & Qt::ItemIsEditable);
        }
    }
    EXPECT_EQ(linha(0).mid(0, 3), (QStringList{"Proprietário · Maria", "Nome", "Maria"}));
    EXPECT_EQ(tabela()->item(0, 0)->background().color(), corFundo(Cor::Amarelo));

    // The notes, newest first, each open requirement in its order, all red.
    const std::vector<NotaDevolutiva> guardadas = notas();
    // Each row is joined into one string, so a single comparison covers the texts and the order of
    // all three notes' rows.
    QStringList esperadas;
    for (const ExigenciaPendente& p : exigenciasPendentes(guardadas))
        esperadas << (QStringList{p.onde, nomeCategoria(p.exigencia.categoria), p.exigencia.texto,
                                  nomeResponsavel(p.exigencia.responsavel)})
                         .join(" | ");
    QStringList lidas;
    for (int n = 9; n < 12; ++n) {
        lidas << linha(n).join(" | ");
        EXPECT_EQ(tabela()->item(n, 2)->background().color(), corFundo(Cor::Vermelho));
        EXPECT_EQ(tabela()->item(n, 2)->foreground().color(), corTexto(Cor::Vermelho));
    }
    EXPECT_EQ(lidas, esperadas);
    // Long texts do not push "Situação" out of the window: the first three
    // columns stop at 220 pixels and each cell's tool tip holds its whole text.
    for (int c = 0; c < 3; ++c)
        EXPECT_LE(tabela()->columnWidth(c), 220) << c;
    EXPECT_EQ(tabela()->item(9, 2)->toolTip(), tabela()->item(9, 2)->text());
    // Literals fix the order apart from exigenciasPendentes. Row 9 is requirement 2 of nova, since
    // its first is resolved; row 11 is antiga, named by its registry office because its prenotação
    // is empty.
    EXPECT_EQ(linha(9)[0], "Nota devolutiva · prenotação 12.345");
    EXPECT_EQ(linha(9)[2], "Apresentar a anuência do confrontante 2.");
    EXPECT_EQ(linha(11)[0], "Nota devolutiva · CRI de Luziânia");
}

TEST_F(PendentesJanela, semDesenhoSoAsNotas)
{
    guardarNota(nota("1", "CRI", {false, false}));
    abrirPendentes(&host);
    EXPECT_EQ(tabela()->rowCount(), 2);
    EXPECT_EQ(contarPendentes(&host), 2);
}

TEST_F(PendentesJanela, botoesSoComAbridorFechamEstaJanelaEAbremAOutra)
{
    abrirPendentes(&host);
    const QStringList textos = {"Documentos dos Proprietários...", "Documentos dos Confrontantes...",
                                "Notas Devolutivas..."};
    for (const QString& t : textos) {
        ASSERT_NE(botaoComTexto(t), nullptr) << t.toStdString();
        EXPECT_FALSE(botaoComTexto(t)->isEnabled()) << t.toStdString();
    }
    // Closes the window opened without openers, so that the loop below works on windows opened
    // after they are set.
    janela()->close();

    QStringList abertas;
    OutrasJanelas outras;
    // The bool prints as 1 only when the opener receives this very host, hence the ":1" in the
    // expected texts.
    outras.documentosProprietarios = [&](QuarvelHost* h) { abertas << QString("proprietarios:%1").arg(h == &host); };
    outras.documentosConfrontantes = [&](QuarvelHost* h) { abertas << QString("confrontantes:%1").arg(h == &host); };
    outras.notasDevolutivas = [&](QuarvelHost* h) { abertas << QString("notas:%1").arg(h == &host); };
    definirOutrasJanelas(outras);
    const QStringList esperadas = {"proprietarios:1", "confrontantes:1", "notas:1"};
    for (int i = 0; i < 3; ++i) {
        abrirPendentes(&host);
        // WA_DeleteOnClose deletes the dialog later, from the event loop. The click must hide it
        // at once, and the QPointer turns null only when it is really gone.
        QPointer<QDialog> j = janela();
        QPushButton* botao = botaoComTexto(textos[i]);
        ASSERT_TRUE(botao->isEnabled());
        QTest::mouseClick(botao, Qt::LeftButton);
        // value(i) gives an empty string when no opener ran, so the check fails without reading
        // past the end. An opener called twice would shift the next entry.
        EXPECT_EQ(abertas.value(i), esperadas[i]);
        EXPECT_FALSE(j->isVisible());
        EXPECT_TRUE(esperarAte([&] { return j.isNull(); }));
    }
}

TEST_F(PendentesJanela, fecharFechaEApaga)
{
    abrirPendentes(&host);
    // Taken before the click, while the dialog still exists to be watched.
    QPointer<QDialog> j = janela();
    Gestos::clicarNoTexto<QPushButton>(janela(), "Fechar");
    EXPECT_TRUE(esperarAte([&] { return j.isNull(); }));
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
