/*
 * Drives the region profiles window through its widgets and checks both what it shows and what
 * reaches perfis.json. The fixture opens the window, looks it up by object name and keeps it for
 * the accessors, so abrir() has to come before any of them. Expectations compare three states that
 * can differ: the form being edited, the list held in memory and the file. Rounds that reopen the
 * window first close it and flush the deferred deletes.
 */
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "ApoioGestos.h"
#include "ApoioJanelas.h"
#include "budget_windows/OrcamentoJanelas.h"
#include "budget_windows/OrcamentoJanelasInterno.h"
#include "storage/Listas.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

// The other fields keep their defaults, so the tax percentage alone tells which profile's values
// the form or the file holds.
PerfilRegiao perfil(const QString& nome, double impostos)
{
    PerfilRegiao p;
    p.nome = nome;
    p.impostosPct = impostos;
    return p;
}

class JanelaDePerfis : public JanelaDoOrcamento
{
protected:
    // The window is fetched by object name after the opener has run. Callers assert that the
    // result is not null, because the accessors below go through this pointer.
    QDialog* abrir()
    {
        abrirPerfisRegiao(&host);
        janela = janelaAberta(QStringLiteral("zelPerfisDialog"));
        return janela;
    }
    QListWidget* lista() { return janela->findChild<QListWidget*>("zelPerfisLista"); }
    QLineEdit* nome() { return janela->findChild<QLineEdit*>("zelPerfilNome"); }
    QDoubleSpinBox* impostos() { return janela->findChild<QDoubleSpinBox*>("zelPerfilImpostos"); }
    QString estado() { return janela->findChild<QLabel*>("zelPerfisEstado")->text(); }
    void clicarEm(const char* nomeObjeto) { Gestos::clicarNoBotao<QPushButton>(janela, nomeObjeto); }
    // Reads the list on the left, not the form: a name being typed does not show here until its
    // profile is stored in memory.
    QStringList itens()
    {
        QStringList textos;
        for (int i = 0; i < lista()->count(); ++i)
            textos << lista()->item(i)->text();
        return textos;
    }
    // Reads the names back through storage, so they can be compared with the list on screen after
    // a save.
    static QStringList guardados()
    {
        QStringList nomes;
        for (const PerfilRegiao& p : perfis())
            nomes << p.nome;
        return nomes;
    }

    // Not owned by the fixture. Once the window is closed and its deferred delete has run, the
    // pointer is stale until the next abrir().
    QDialog* janela = nullptr;
};

TEST_F(JanelaDePerfis, abreComOPadraoQuandoNadaFoiGuardado)
{
    ASSERT_NE(abrir(), nullptr);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Perfis de Região \u2014 Quarvel Zelvar"));
    EXPECT_EQ(janela->minimumSize(), QSize(860, 560));
    EXPECT_EQ(janela->parentWidget(), static_cast<QWidget*>(host.janelaPrincipal()));
    EXPECT_EQ(itens(), QStringList{"Padrão"});
    EXPECT_EQ(lista()->currentRow(), 0);
    EXPECT_EQ(nome()->text(), QStringLiteral("Padrão"));
    EXPECT_NE(janela->findChild<PerfilEditor*>("zelPerfilEditor"), nullptr);
    EXPECT_TRUE(estado().isEmpty());

    // The last region cannot be deleted. The missing file afterwards shows that neither opening
    // the window with the default profile nor the refused deletion writes anything.
    clicar(janela, QStringLiteral("Excluir"));
    EXPECT_EQ(estado(), QStringLiteral("É preciso ter pelo menos uma região."));
    EXPECT_EQ(itens(), QStringList{"Padrão"});
    EXPECT_FALSE(QFileInfo::exists(arquivo("perfis.json")));
}

// On a desk's screen the window opens at its own 860 × 560: no tab of the
// form asks for more (the window takes the size its contents ask for when
// that is larger), and the form leaves the names their whole column.
TEST_F(JanelaDePerfis, abreNoSeuTamanhoComOFormularioInteiro)
{
    ASSERT_NE(abrir(), nullptr);
    janela->show();
    // The sizes are read only once the window is on screen, when the layout has given the widgets
    // their real geometry.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(janela));
    EXPECT_EQ(janela->size(), QSize(860, 560));
    const QSize minimo = janela->layout()->minimumSize();
    EXPECT_LE(minimo.width(), 860);
    EXPECT_LE(minimo.height(), 560);
    // With 220 for the list, at most 640 of the 860 remain for the form, margins and spacing
    // included.
    EXPECT_EQ(lista()->width(), 220);
}

// One afternoon with the window: every change stays in memory until
// "Salvar", which writes exactly the list shown.
TEST_F(JanelaDePerfis, umaTardeDeEdicaoSoVaiAoArquivoNoSalvar)
{
    ASSERT_TRUE(gravarPerfis({perfil("A", 5), perfil("B", 6), perfil("C", 7)}));
    // Kept as raw bytes, so that any change in the file's content before "Salvar" would show.
    const QByteArray antes = lerBytes(arquivo("perfis.json"));
    ASSERT_NE(abrir(), nullptr);
    EXPECT_EQ(itens(), (QStringList{"A", "B", "C"}));

    // B edited and renamed: the list item follows only once B is stored.
    lista()->setCurrentRow(1);
    EXPECT_DOUBLE_EQ(impostos()->value(), 6);
    impostos()->setValue(12);
    nome()->setText(QStringLiteral("  Serra "));
    EXPECT_EQ(itens(), (QStringList{"A", "B", "C"}));
    // "Novo" first stores the profile being left, with the spaces around its name trimmed, then
    // adds a profile at the end and selects it. There were three, so the new one is "Região 4".
    clicarEm("zelPerfisNovo");
    EXPECT_EQ(itens(), (QStringList{"A", "Serra", "C", "Região 4"}));
    EXPECT_EQ(lista()->currentRow(), 3);
    EXPECT_EQ(nome()->text(), QStringLiteral("Região 4"));
    EXPECT_DOUBLE_EQ(impostos()->value(), PerfilRegiao().impostosPct);

    // B's edits came along in memory.
    lista()->setCurrentRow(1);
    EXPECT_DOUBLE_EQ(impostos()->value(), 12);
    // The copy takes the values held in memory (12, not the 6 in the file), goes to the end of the
    // list and becomes the current row.
    clicar(janela, QStringLiteral("Duplicar"));
    EXPECT_EQ(itens(), (QStringList{"A", "Serra", "C", "Região 4", "Serra (cópia)"}));
    EXPECT_EQ(lista()->currentRow(), 4);
    EXPECT_DOUBLE_EQ(impostos()->value(), 12);

    // An emptied name keeps the profile shown until a name is typed; two
    // profiles may share a name.
    nome()->clear();
    // The move is refused: with the name empty, the selection returns to row 4 and the item keeps
    // its last stored name.
    lista()->setCurrentRow(0);
    EXPECT_EQ(lista()->currentRow(), 4);
    EXPECT_EQ(lista()->item(4)->text(), QStringLiteral("Serra (cópia)"));
    nome()->setText(QStringLiteral("Serra (cópia)"));
    lista()->setCurrentRow(0);
    // Row 0 was "A". Leaving it for row 2 stores the new name, which now equals that of row 1.
    nome()->setText(QStringLiteral("Serra"));
    lista()->setCurrentRow(2);
    EXPECT_EQ(itens(), (QStringList{"Serra", "Serra", "C", "Região 4", "Serra (cópia)"}));

    // Deleting the profile shown drops its unsaved edits.
    impostos()->setValue(30);
    // Row 2 is "C". The rows below it move up and the selection goes to the first row, while the
    // file still holds the original three profiles.
    clicar(janela, QStringLiteral("Excluir"));
    EXPECT_EQ(itens(), (QStringList{"Serra", "Serra", "Região 4", "Serra (cópia)"}));
    EXPECT_EQ(lista()->currentRow(), 0);
    EXPECT_EQ(lerBytes(arquivo("perfis.json")), antes);

    // The profile shown is stored by "Salvar" too.
    impostos()->setValue(9);
    clicarEm("zelPerfisSalvar");
    EXPECT_EQ(estado(), QStringLiteral("Salvo."));
    EXPECT_EQ(guardados(), (QStringList{"Serra", "Serra", "Região 4", "Serra (cópia)"}));
    // Row 0 is the former A (5, now 9), row 1 the former B (6, now 12), row 2 the new profile with
    // its defaults, row 3 the copy made at 12. The 30 typed into C went with it.
    const std::vector<PerfilRegiao> salvos = perfis();
    EXPECT_DOUBLE_EQ(salvos[0].impostosPct, 9);
    EXPECT_DOUBLE_EQ(salvos[1].impostosPct, 12);
    EXPECT_DOUBLE_EQ(salvos[2].impostosPct, PerfilRegiao().impostosPct);
    EXPECT_DOUBLE_EQ(salvos[3].impostosPct, 12);
}

TEST_F(JanelaDePerfis, depoisDeExcluirONovoPodeRepetirUmNome)
{
    // The number in a new name comes from the size of the list, not from the names in use: three
    // profiles less one leaves two, so the next is "Região 3" although that name is taken.
    ASSERT_TRUE(gravarPerfis({perfil("A", 5), perfil("B", 6), perfil("Região 3", 7)}));
    ASSERT_NE(abrir(), nullptr);
    lista()->setCurrentRow(1);
    clicar(janela, QStringLiteral("Excluir"));
    clicarEm("zelPerfisNovo");
    EXPECT_EQ(itens(), (QStringList{"A", "Região 3", "Região 3"}));
}

TEST_F(JanelaDePerfis, fecharSemSalvarDeixaOArquivoComoEstava)
{
    ASSERT_TRUE(gravarPerfis({perfil("A", 5), perfil("B", 6)}));
    const QByteArray antes = lerBytes(arquivo("perfis.json"));
    int perguntas = 0;
    // Set once for both rounds: it answers the question about unsaved changes with "discard" and
    // counts how often it was asked.
    responderAsAlteracoes(host, "zelSalvarAlteracoesDescartar", &perguntas);
    for (bool peloEsc : {false, true}) {
        ASSERT_NE(abrir(), nullptr);
        // A QPointer turns null when its object is destroyed, which tells a deleted window from
        // one that is merely hidden.
        QPointer<QDialog> aberta(janela);
        // An edit, an addition and a deletion are all pending when the window closes.
        impostos()->setValue(40);
        clicarEm("zelPerfisNovo");
        lista()->setCurrentRow(0);
        clicar(janela, QStringLiteral("Excluir"));
        if (peloEsc)
            QTest::keyClick(janela, Qt::Key_Escape);
        else
            clicar(janela, QStringLiteral("Fechar"));
        // The test does not return to the event loop here, so the deferred delete has to be
        // delivered by hand before the pointer is checked.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(aberta.isNull()) << peloEsc;
        // The counter runs across both rounds, so 1 and then 2 means one question per closing, by
        // the button and by Esc alike.
        EXPECT_EQ(perguntas, peloEsc ? 2 : 1);
        EXPECT_EQ(lerBytes(arquivo("perfis.json")), antes) << peloEsc;
    }
}

TEST_F(JanelaDePerfis, pastaSomenteLeituraMostraAFalhaDoSalvar)
{
    ::chmod(QFile::encodeName(raiz.path()).constData(), 0755);
    ASSERT_TRUE(gravarPerfis({perfil("A", 5)}));
    const QByteArray antes = lerBytes(arquivo("perfis.json"));
    ASSERT_NE(abrir(), nullptr);
    impostos()->setValue(11);
    {
        // The folder is locked just for this block, so the second "Salvar" below can write.
        // Checking that the lock holds matters: otherwise the save would succeed and no failure
        // would be tested.
        SomenteLeitura trava({pasta()});
        ASSERT_TRUE(trava.valendo());
        clicarEm("zelPerfisSalvar");
    }
    EXPECT_NE(estado(), QStringLiteral("Salvo."));
    // A failure is shown as coloured rich text that names the file, and the stored bytes stay as
    // they were.
    EXPECT_TRUE(estado().startsWith(QStringLiteral("<span style='color:"))) << estado().toStdString();
    EXPECT_TRUE(estado().contains(QStringLiteral("perfis.json"))) << estado().toStdString();
    EXPECT_EQ(lerBytes(arquivo("perfis.json")), antes);

    clicarEm("zelPerfisSalvar"); // writable again: the same list goes in
    EXPECT_EQ(estado(), QStringLiteral("Salvo."));
    EXPECT_DOUBLE_EQ(perfis()[0].impostosPct, 11);
}

TEST_F(JanelaDePerfis, calibrarAbreACalibracaoAoLado)
{
    ASSERT_NE(abrir(), nullptr);
    clicarEm("zelPerfisCalibrar");
    QDialog* calibracao = janelaAberta(QStringLiteral("zelCalibracaoDialog"));
    ASSERT_NE(calibracao, nullptr);
    // The calibration window belongs to the main window, not to the profiles window, which stays
    // open beside it.
    EXPECT_EQ(calibracao->parentWidget(), static_cast<QWidget*>(host.janelaPrincipal()));
    EXPECT_NE(janelaAberta(QStringLiteral("zelPerfisDialog")), nullptr);
}

TEST_F(JanelaDePerfis, retratoNosDoisTemas)
{
    for (bool escuro : {true, false}) {
        // The theme is set before the window opens and lasts for one round of the loop.
        TemaDoHost tema(host, escuro);
        ASSERT_NE(abrir(), nullptr);
        janela->resize(janela->minimumSize());
        auto* editor = janela->findChild<PerfilEditor*>("zelPerfilEditor");
        const char* const abas[] = {"campo", "equipes", "veiculo", "preco"};
        // The names in abas must follow the order of the editor's tabs and cover all of them,
        // since the tab index picks the name. The first picture is "perfis-campo-escuro".
        for (int i = 0; i < editor->count(); ++i) {
            editor->setCurrentIndex(i);
            fotografar(janela, QStringLiteral("perfis-%1-%2").arg(QLatin1String(abas[i]), escuro ? "escuro" : "claro"));
        }
        // Closing and flushing here lets the next round find a window opened under the other
        // theme, not this one.
        janela->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
