/*
 * Drives the document bank window as a user would, with clicks, keys and typed text, then checks
 * the tree, the status line, the details table and what the bank holds on disk. A test usually
 * stores entries first, opens the window through a simulated host, finds widgets by object name
 * and reads the bank back with banco(). The add dialog is filled by a callback that must be set on
 * the host before the add button is pressed, because the window opens the dialog during that
 * click. Adding ends later, on the event loop, so tests wait for the button to be enabled again
 * before they look at the result. The fixture shares the host, a guarded pointer to the window and
 * a count of the questions asked.
 */
#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTest>
#include <QTextDocumentFragment>
#include <QThreadPool>
#include <QTreeView>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "ApoioArquivosTeste.h"
#include "ApoioEsperar.h"
#include "ApoioGestos.h"
#include "HostSimulado.h"
#include "record_windows/DocumentosJanelas.h"
#include "record_windows/DocumentosJanelasInterno.h"
#include "service/ui/KitDeJanelas.h"
#include "service/ui/ZelvarUi.h"
#include "storage/Banco.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// Builds an entry with no file, no description and no extra fields; tests that need those set them
// on the result. A null QDate makes an undated version, and an empty cartorio makes an office with
// no name.
EntradaBanco versao(const char* id, TipoDoc tipo, const char* numero, const char* uf, const char* comarca,
                    const char* cns, const QDate& data, const char* cartorio = "")
{
    EntradaBanco e;
    e.id = id;
    e.tipo = tipo;
    e.numero = numero;
    e.uf = uf;
    e.comarca = comarca;
    e.cns = cns;
    e.cartorio = cartorio;
    e.data = data;
    // Fixed, so that only the document's own date differs between the versions of a test.
    e.adicionado = QDate(2025, 1, 1);
    return e;
}

// The tree as indented lines, one per row the view shows: its columns joined
// by " | ", indented by its depth.
QStringList linhasDaArvore(const QTreeView* arvore)
{
    // The model is flat: each shown row is at the top level and carries its depth in a role, so
    // one loop over rowCount() covers the tree without recursion. Rows inside a collapsed group,
    // or left out by the filter, are not in it.
    const QAbstractItemModel* modelo = arvore->model();
    QStringList linhas;
    for (int r = 0; r < modelo->rowCount(); ++r) {
        QStringList colunas;
        for (int c = 0; c < modelo->columnCount(); ++c)
            colunas << modelo->index(r, c).data().toString();
        // Trailing empty columns go, so a group reads "SP" with no separators after it and an
        // undated version reads "versão". An empty column before a filled one stays.
        while (!colunas.isEmpty() && colunas.last().isEmpty())
            colunas.removeLast();
        // Two spaces for each level: a state at level 0 gets none, and a version at level 4 gets
        // eight.
        linhas << QString(modelo->index(r, 0).data(kPapelNivel).toInt() * 2, ' ') + colunas.join(" | ");
    }
    return linhas;
}

// Finds a version's row by the id in Qt::UserRole. Only shown rows are searched, so a version
// under a collapsed group is not found. Groups have an empty id, so an empty id would match the
// first group.
QModelIndex folhaDe(const QTreeView* arvore, const QString& id)
{
    const QAbstractItemModel* modelo = arvore->model();
    for (int r = 0; r < modelo->rowCount(); ++r)
        if (modelo->index(r, 0).data(Qt::UserRole).toString() == id)
            return modelo->index(r, 0);
    // An invalid index says "not shown"; tests check it with isValid().
    return {};
}

// Clicks the dialog's button as the user does; the dialog's result after
// it, which is what running it would return once it closed (0 while open).
int apertar(QDialog* d, QDialogButtonBox::StandardButton qual)
{
    // EXPECT_NE records the failure but does not stop the function, which returns a value and so
    // cannot use ASSERT; the test for null below is what prevents the crash.
    auto* botoes = d->findChild<QDialogButtonBox*>();
    EXPECT_NE(botoes, nullptr);
    if (botoes)
        QTest::mouseClick(botoes->button(qual), Qt::LeftButton);
    // Accepted is 1 and rejected is 0, the same 0 an open dialog gives. A test that must tell
    // "refused and still open" from "cancelled" also checks isVisible().
    return d->result();
}

// Fixture for the window tests: it owns the simulated host, opens the window, and reaches the
// widgets by object name, so a test reads as a list of user actions. Renaming a widget in the
// window breaks the lookups here.
class BancoNaJanela : public DadosNovos
{
protected:
    void TearDown() override
    {
        // A window may already be gone, closed with WA_DeleteOnClose or deleted by the test. Its
        // QPointer is then null, and deleting null does nothing.
        for (const QPointer<QWidget>& janela : host.janelasMostradas())
            delete janela.data();
    }

    // Replaces the whole index with these entries. A failed ASSERT leaves only this helper, so the
    // test goes on with the failure recorded.
    void guardar(const std::vector<EntradaBanco>& entradas) { ASSERT_TRUE(gravarBanco(entradas)); }

    // Opens the window through the host and finds it by name under the main window. It returns
    // null when nothing was opened, so tests wrap the call in ASSERT_TRUE before they use the
    // widgets.
    QDialog* abrir()
    {
        abrirBancoDocumentos(&host);
        janela = host.janelaPrincipal()->findChild<QDialog*>("zelBancoDialog");
        EXPECT_NE(janela, nullptr);
        return janela;
    }

    // Looks up a child of the window by type and name. A missing widget, or a window already
    // deleted, is reported with its name and gives null; the helpers below use the result
    // directly, so the window must be open when they are called.
    template <typename T> T* em(const char* nome)
    {
        T* w = janela ? janela->findChild<T*>(QLatin1String(nome)) : nullptr;
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    QTreeView* arvore() { return em<QTreeView>("zelBancoArvore"); }
    // The label holds rich text, so the markup is removed to compare words alone. Tests that check
    // for an error colour read the label's raw text instead.
    QString estado() { return QTextDocumentFragment::fromHtml(em<QLabel>("zelBancoEstado")->text()).toPlainText(); }
    // setText emits textChanged, so the filter runs at once, with the whole text replaced and not
    // one letter at a time.
    void filtrar(const QString& texto) { em<QLineEdit>("zelBancoFiltro")->setText(texto); }
    // A click on "Adicionar..." waits for the copy, made off the host's
    // thread, until the window takes adds again.
    void clicar(const char* nome)
    {
        Gestos::clicarNoBotao<QPushButton>(janela, QLatin1String(nome));
        QPushButton* b = em<QPushButton>(nome);
        // Wrapped in QLatin1String so that the characters are compared and not the two pointers.
        if (QLatin1String(nome) == "zelBancoAdicionar") {
            // The button is disabled while the copy runs, so its being enabled marks the end.
            // Without this wait, a test would read the bank and the status line before the entry
            // arrived.
            EXPECT_TRUE(esperarAte([b] { return b->isEnabled(); }));
        }
    }
    // The version must be shown at that moment; an id that is not found gives an invalid index,
    // which leaves no row current.
    void escolher(const QString& id) { arvore()->setCurrentIndex(folhaDe(arvore(), id)); }
    // Rows count from 0 over what is shown, whatever the depth, so the same number may mean
    // another row after a collapse or a filter. It is the way to choose a group, which has no id
    // to search for.
    void escolherALinha(int linha) { arvore()->setCurrentIndex(arvore()->model()->index(linha, 0)); }
    std::vector<QStringList> detalhes()
    {
        // Each row is a pair, label then value. The table is empty while no version is chosen, so
        // the result is empty too.
        std::vector<QStringList> linhas;
        QTableWidget* t = em<QTableWidget>("zelBancoDetalhe");
        for (int r = 0; r < t->rowCount(); ++r)
            linhas.push_back({t->item(r, 0)->text(), t->item(r, 1)->text()});
        return linhas;
    }

    // Fills the add dialog the window opens and presses "Adicionar" (1) or
    // "Cancelar" (0).
    void adicionarCom(std::function<void(QDialog*)> preencher, int resultado = 1)
    {
        // Captures by value because the callback stays in the host after this method returns,
        // until another one replaces it.
        host.conduzirDialogo = [preencher, resultado](QDialog* d) {
            // Confirms that the dialog handed over is the add dialog; questions asked from inside
            // it are answered by name, in responderAPergunta.
            EXPECT_EQ(d->objectName(), "zelBancoNovoDialog");
            preencher(d);
            return apertar(d, resultado == 1 ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
        };
        clicar("zelBancoAdicionar");
    }

    // The question about what the add dialog holds gets that answer, and is
    // counted.
    void responderAPergunta(const char* botao)
    {
        // Registered under the question's object name, apart from conduzirDialogo, since the
        // question appears while the add dialog's own callback is still running. The pointer botao
        // is kept, not its text, so callers must pass a string that outlives the dialog, such as a
        // literal.
        host.conduzirPorNome["zelSalvarAlteracoes"] = [this, botao](QDialog* d) {
            ++perguntas;
            Gestos::clicarNoBotao<QPushButton>(d, QLatin1String(botao));
            return 0;
        };
    }

    HostSimulado host;
    // Guarded because the window can be destroyed on close, or by a test that deletes it; the
    // pointer then becomes null by itself.
    QPointer<QDialog> janela;
    // Only ever grows in the callback, so a test that counts in several rounds sets it back to 0
    // before each one.
    int perguntas = 0;
};

// Replaces the field's whole text. It is a free function so that callbacks without the fixture can
// use it; the ASSERT leaves only this function, and the caller continues.
void digitar(QDialog* d, const char* nome, const QString& texto)
{
    QLineEdit* campo = d->findChild<QLineEdit*>(QLatin1String(nome));
    ASSERT_NE(campo, nullptr) << nome;
    campo->setText(texto);
}

// The levels are state, district, office, document and version. "12.345" and "12345" at one office
// make a single document, its newer version first (01/03/2025 before 09/07/2024). "ITU" and "Itu"
// stay apart, since case is not folded when grouping. An entry with no state goes under "(sem
// UF)", and an office is shown by its CNS, by CNS and name, or as "(sem cartório)" when it has
// neither.
TEST_F(BancoNaJanela, arvorePorEstadoComarcaCartorioENumero)
{
    const QDate d1(2025, 3, 1), d2(2024, 7, 9);
    guardar({versao("a", TipoDoc::Matricula, "12.345", "SP", "Itu", "12.345-6", d1, "1º Oficial"),
             versao("b", TipoDoc::Matricula, "12345", "SP", "Itu", "12.345-6", d2, "1º Oficial"),
             versao("c", TipoDoc::Matricula, "9", "SP", "ITU", "", QDate()),
             versao("d", TipoDoc::Ccir, "950.041", "", "Itu", "654321", d2)});
    ASSERT_TRUE(abrir());
    EXPECT_EQ(janela->windowTitle(), "Banco de Documentos — Quarvel Zelvar");
    EXPECT_EQ(janela->minimumSize(), QSize(980, 600));
    // The window frees itself when closed, which is why the fixture holds it in a QPointer.
    EXPECT_TRUE(janela->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(janela->parentWidget(), host.janelaPrincipal());
    // Not modal, so the host's main window stays usable while the bank is open.
    EXPECT_FALSE(janela->isModal());
    EXPECT_EQ(em<QLineEdit>("zelBancoFiltro")->placeholderText(), "procurar número, nome, comarca...");
    EXPECT_EQ(arvore()->model()->headerData(2, Qt::Horizontal).toString(), "Descrição");
    EXPECT_EQ(linhasDaArvore(arvore()), (QStringList{
                                            "(sem UF)",
                                            "  Itu",
                                            "    CNS 654321",
                                            "      CCIR 950.041",
                                            "        versão | 09/07/2024",
                                            "SP",
                                            "  ITU",
                                            "    (sem cartório)",
                                            "      Matrícula 9",
                                            "        versão",
                                            "  Itu",
                                            "    CNS 12.345-6 \u2014 1º Oficial",
                                            "      Matrícula 12.345",
                                            "        versão | 01/03/2025",
                                            "        versão | 09/07/2024",
                                        }));
    for (int r = 0; r < arvore()->model()->rowCount(); ++r) {
        const QModelIndex linha = arvore()->model()->index(r, 0);
        // Level 4 is the version row, below the four levels of groups. Inside this loop the name
        // hides the helper function versao.
        const bool versao = linha.data(kPapelNivel).toInt() == 4;
        // A version has no open state at all, an invalid QVariant, while a group answers true or
        // false. A version that answered false would look like a collapsed group.
        EXPECT_EQ(linha.data(kPapelAberto), versao ? QVariant() : QVariant(true)) << r;
    }
    EXPECT_EQ(estado(), "4 documento(s)");
}

// The user collapses and opens groups as in any tree: the arrow keys, a
// double click on the group, a click on its arrow (not on its text). A
// group collapsed inside a collapsed one stays so when the outer one
// opens; the next keystroke in the filter shows every group open again.
// The tree has the room the window gets: an office's whole name reads on
// its row, not elided in the middle beside an empty half of the window.
TEST_F(BancoNaJanela, nomeDoCartorioInteiroNaArvore)
{
    // The two spellings of one number share an office with a long name; the third entry, with no
    // office, adds rows of other widths to measure.
    guardar({versao("a", TipoDoc::Matricula, "23.456", "GO", "Silvânia", "02.547-8", QDate(2025, 2, 3),
                    "Cartório de Registro de Imóveis de Silvânia"),
             versao("b", TipoDoc::Matricula, "23456", "GO", "Silvânia", "02.547-8", QDate(2024, 6, 1),
                    "Cartório de Registro de Imóveis de Silvânia"),
             versao("c", TipoDoc::Ccir, "950.041.123.456-7", "GO", "Silvânia", "", QDate(2024, 6, 1))});
    ASSERT_TRUE(abrir());
    QTreeView* t = arvore();
    EXPECT_GT(t->width(), janela->width() / 2);
    EXPECT_TRUE(linhasDaArvore(t).join('\n').contains("Cartório de Registro de Imóveis de Silvânia"));
    // Each row's text and the indentation of its depth, as the rows are drawn.
    QStyleOptionViewItem opcao;
    // Copies the view's font and style into the option, so the size hint is measured as the view
    // would draw it.
    opcao.initFrom(t);
    for (int r = 0; r < t->model()->rowCount(); ++r) {
        const QModelIndex i = t->model()->index(r, 0);
        // Column 0 must be at least as wide as each row asks for; if it were narrower, the text
        // would be elided.
        EXPECT_GE(t->columnWidth(0), t->itemDelegateForIndex(i)->sizeHint(opcao, i).width()) << r;
    }
}

// Walks one tree through collapse and expansion by key, double click and arrow click. Two
// documents, each with one version, give seven rows numbered 0 to 6, and the expected states are
// slices of that full list.
TEST_F(BancoNaJanela, recolherEAbrirGrupos)
{
    guardar({versao("a", TipoDoc::Matricula, "1", "SP", "Itu", "", QDate()),
             versao("b", TipoDoc::Matricula, "2", "SP", "Itu", "", QDate())});
    ASSERT_TRUE(abrir());
    const QStringList todas{"SP",
                            "  Itu",
                            "    (sem cartório)",
                            "      Matrícula 1",
                            "        versão",
                            "      Matrícula 2",
                            "        versão"};
    ASSERT_EQ(linhasDaArvore(arvore()), todas);
    const auto tecla = [&](Qt::Key k) { QTest::keyClick(arvore(), k); };
    // Takes a fresh index at each call, because collapsing and opening change the rows and an
    // index kept from before may no longer be valid.
    const auto linha = [&](int r) { return arvore()->model()->index(r, 0); };
    const auto atual = [&] { return arvore()->currentIndex().row(); };

    // Row 2 is the office. Collapsing it hides the four rows below and leaves rows 0 to 2.
    escolherALinha(2);
    tecla(Qt::Key_Left);
    EXPECT_EQ(linhasDaArvore(arvore()), todas.mid(0, 3));
    EXPECT_EQ(linha(2).data(kPapelAberto), QVariant(false));
    tecla(Qt::Key_Left); // on a collapsed group: the group that holds it
    EXPECT_EQ(atual(), 1);
    // Row 1, the district, is still open, so this time Left collapses it instead of moving up, and
    // two rows remain.
    tecla(Qt::Key_Left);
    EXPECT_EQ(linhasDaArvore(arvore()), todas.mid(0, 2));
    // Opening the district brings back only the office row: three rows and not seven, because the
    // office keeps its own collapsed state.
    tecla(Qt::Key_Right);
    EXPECT_EQ(linhasDaArvore(arvore()), todas.mid(0, 3)) << "o cartório continua recolhido";
    tecla(Qt::Key_Right); // on an open group: its first row
    EXPECT_EQ(atual(), 2);
    // The office is current but collapsed, so Right opens it and does not move.
    tecla(Qt::Key_Right);
    EXPECT_EQ(linhasDaArvore(arvore()), todas);
    escolherALinha(4);
    tecla(Qt::Key_Left); // on a version: its document
    EXPECT_EQ(atual(), 3);
    tecla(Qt::Key_Right);
    EXPECT_EQ(atual(), 4);
    tecla(Qt::Key_Right); // a version opens nothing
    EXPECT_EQ(atual(), 4);
    EXPECT_EQ(linhasDaArvore(arvore()), todas);

    // A scroll area receives its mouse events on the viewport, and visualRect gives coordinates in
    // it, so the clicks go there and not to the tree itself.
    QWidget* area = arvore()->viewport();
    QTest::mouseDClick(area, Qt::LeftButton, {}, arvore()->visualRect(linha(3)).center());
    // Collapsing "Matrícula 1" at row 3 hides only its version, row 4; the rows from 5 on move up
    // by one.
    EXPECT_EQ(linhasDaArvore(arvore()), (QStringList{todas.mid(0, 4) + todas.mid(5)}));
    const QRect celula = arvore()->visualRect(linha(3));
    const int recuo = arvore()->indentation();
    // The arrow sits in the indentation step just before the text. For a row at level 3 that is
    // the fourth step, and half a step more reaches its middle: with a step of 20 pixels, the
    // click lands 70 pixels from the left edge.
    QTest::mouseClick(area, Qt::LeftButton, {}, {celula.left() + 3 * recuo + recuo / 2, celula.center().y()});
    EXPECT_EQ(linhasDaArvore(arvore()), todas);
    QTest::mouseClick(area, Qt::LeftButton, {}, arvore()->visualRect(linha(0)).center());
    EXPECT_EQ(linhasDaArvore(arvore()), todas) << "um clique no texto só escolhe";
    EXPECT_EQ(atual(), 0);

    // The click above left row 0 current, so Left collapses the state and a single row remains.
    tecla(Qt::Key_Left);
    EXPECT_EQ(linhasDaArvore(arvore()), todas.mid(0, 1));
    // "1" matches only the first document, whose rows are the first five. They show although the
    // state was collapsed just before, so filtering drops the collapsed groups.
    filtrar("1");
    EXPECT_EQ(linhasDaArvore(arvore()), todas.mid(0, 5));
    // An empty filter shows everything open; the collapse made before filtering does not come
    // back.
    filtrar("");
    EXPECT_EQ(linhasDaArvore(arvore()), todas);
}

// The filter ignores dots in numbers, accents and case, and searches the extra fields too. State
// and document type are not searched: "GO" and "matricula" find nothing although an entry has each
// of them.
TEST_F(BancoNaJanela, filtroComESemPontos)
{
    EntradaBanco semPontos = versao("a", TipoDoc::Matricula, "12345", "SP", "Itu", "", QDate(2025, 1, 1));
    // The owner's name lives in the free fields, not in a member of its own; "jose" must reach it
    // there, without the accent.
    semPontos.campos.insert("proprietarios", "José Ribeiro");
    guardar({semPontos, versao("b", TipoDoc::Ccir, "7.7", "SP", "Sorocaba", "", QDate()),
             versao("c", TipoDoc::Itr, "12.345", "GO", "Silvânia", "", QDate())});
    ASSERT_TRUE(abrir());
    const struct
    {
        const char* filtro;
        int versoes;
    } casos[] = {{"12.345", 2}, {"12345", 2}, {"jose", 1}, {"sorocaba", 1}, {"GO", 0}, {"matricula", 0}, {"", 3}};
    for (const auto& k : casos) {
        filtrar(k.filtro);
        EXPECT_EQ(estado(), QStringLiteral("%1 documento(s)").arg(k.versoes)) << k.filtro;
    }
    filtrar("12.345");
    // Lines that start with a non-space are the top level, so this checks that the two matches
    // stay under their own states.
    EXPECT_EQ(linhasDaArvore(arvore()).filter(QRegularExpression("^\\S")), (QStringList{"GO", "SP"}));
    filtrar("sorocaba");
    EXPECT_EQ(linhasDaArvore(arvore()),
              (QStringList{"SP", "  Sorocaba", "    (sem cartório)", "      CCIR 7.7", "        versão"}));
}

// Only a matrícula past its validity has its date in yellow. With 45 days allowed, one dated 45
// days ago is still within it and one of 46 days is expired. An undated one is not marked, nor are
// the other types, even at two years old.
TEST_F(BancoNaJanela, dataAmarelaSoDaMatriculaVencida)
{
    ConfigZelvar cfg = config();
    cfg.validadeMatriculaDias = 45;
    // Saved before the window opens, so the tree is built with this validity.
    ASSERT_TRUE(gravarConfig(cfg));
    // Read once, so that all the ages are counted from the same day.
    const QDate hoje = QDate::currentDate();
    guardar({versao("no-prazo", TipoDoc::Matricula, "1", "SP", "Itu", "", hoje.addDays(-45)),
             versao("vencida", TipoDoc::Matricula, "1", "SP", "Itu", "", hoje.addDays(-46)),
             versao("sem-data", TipoDoc::Matricula, "2", "SP", "Itu", "", QDate()),
             versao("ccir", TipoDoc::Ccir, "3", "SP", "Itu", "", hoje.addYears(-2)),
             versao("itr", TipoDoc::Itr, "4", "SP", "Itu", "", hoje.addYears(-2)),
             versao("car", TipoDoc::Car, "5", "SP", "Itu", "", hoje.addYears(-2))});
    ASSERT_TRUE(abrir());
    const QColor amarelo = corTexto(Cor::Amarelo);
    for (const char* id : {"no-prazo", "vencida", "sem-data", "ccir", "itr", "car"}) {
        const QModelIndex folha = folhaDe(arvore(), id);
        ASSERT_TRUE(folha.isValid()) << id;
        // The colour belongs to the date, in column 1; the check at the end of the loop makes sure
        // that column 0 keeps the default colour.
        const QVariant cor = folha.siblingAtColumn(1).data(Qt::ForegroundRole);
        EXPECT_EQ(cor.isValid(), QString(id) == "vencida") << id;
        if (cor.isValid()) {
            EXPECT_EQ(cor.value<QBrush>().color(), amarelo);
        }
        EXPECT_FALSE(folha.data(Qt::ForegroundRole).isValid()) << id;
    }
}

// Checks the rows and their order for a version with one extra field. Members left empty, such as
// the office's name, the description and the file, give no row.
TEST_F(BancoNaJanela, detalhesDaVersaoEscolhida)
{
    EntradaBanco e = versao("a", TipoDoc::Matricula, "12.345", "GO", "Silvânia", "025478", QDate(2025, 2, 3));
    e.campos.insert("proprietarios", "Ana; Bruno");
    guardar({e});
    ASSERT_TRUE(abrir());
    // Row 0 is the state "GO", so the table has nothing to describe.
    escolherALinha(0);
    EXPECT_TRUE(detalhes().empty()) << "um grupo não é versão";
    escolher("a");
    // The CNS is shown as stored, without added punctuation, while the date is written day first.
    EXPECT_EQ(detalhes(), (std::vector<QStringList>{{"Tipo", "Matrícula"},
                                                    {"Número", "12.345"},
                                                    {"CNS", "025478"},
                                                    {"Comarca", "Silvânia"},
                                                    {"UF", "GO"},
                                                    {"Data", "03/02/2025"},
                                                    {nomeDado("proprietarios"), "Ana; Bruno"},
                                                    {"Usado em", "0 projeto(s)"}}));
}

TEST_F(BancoNaJanela, grupoNaoEscolheEntradaSemId)
{
    // An index edited by hand may hold an entry without id: a group (whose
    // id is empty too) must never pick it.
    guardar({versao("", TipoDoc::Matricula, "1", "SP", "Itu", "", QDate())});
    ASSERT_TRUE(abrir());
    // Answers yes on purpose: if the group did pick the entry without id, the removal would go
    // through and the size check below would catch it.
    host.responderSimNao = [](const QString&, const QString&) { return true; };
    escolherALinha(0);
    clicar("zelBancoRemover");
    EXPECT_TRUE(host.chamadasDe("perguntarSimNao").isEmpty());
    EXPECT_EQ(banco().size(), 1u);
    EXPECT_TRUE(detalhes().empty());
}

// Opening needs a file that exists and is a PDF or an image. "programa" exists with another
// extension and "sumido" has the right extension but is gone, so each one breaks just one half of
// the rule.
TEST_F(BancoNaJanela, abrirArquivoSoDePdfOuImagemQueExista)
{
    escreverBytes(raiz.filePath("certidao.pdf"), "%PDF certidão");
    ASSERT_EQ(adicionarAoBanco(versao("pdf", TipoDoc::Matricula, "1", "SP", "Itu", "", QDate()),
                               raiz.filePath("certidao.pdf")),
              "pdf");
    // What a backup may bring: a copy under any name, or a path gone.
    escreverBytes(arquivo("banco/arquivos/programa.sh"), "#!/bin/sh\n");
    // Starts from the entries already stored, because guardar replaces the whole index and would
    // otherwise lose "pdf".
    std::vector<EntradaBanco> b = banco();
    EntradaBanco programa = versao("programa", TipoDoc::Ccir, "2", "SP", "Itu", "", QDate());
    programa.arquivo = arquivo("banco/arquivos/programa.sh");
    EntradaBanco sumido = versao("sumido", TipoDoc::Itr, "3", "SP", "Itu", "", QDate());
    sumido.arquivo = raiz.filePath("sumido.pdf");
    b.push_back(programa);
    b.push_back(sumido);
    b.push_back(versao("sem-arquivo", TipoDoc::Car, "4", "SP", "Itu", "", QDate()));
    guardar(b);
    ASSERT_TRUE(abrir());

    // A group and a version without a file are both ignored without a message: the status line
    // keeps its count and the host is asked to open nothing.
    escolherALinha(0);
    clicar("zelBancoAbrir");
    escolher("sem-arquivo");
    clicar("zelBancoAbrir");
    EXPECT_TRUE(host.chamadasDe("abrirArquivo").isEmpty());
    EXPECT_EQ(estado(), "4 documento(s)");

    for (const char* id : {"programa", "sumido"}) {
        escolher(id);
        clicar("zelBancoAbrir");
        EXPECT_EQ(estado(), "Arquivo não aberto: só PDF ou imagem que exista neste computador.") << id;
        EXPECT_TRUE(host.chamadasDe("abrirArquivo").isEmpty()) << id;
    }
    escolher("pdf");
    clicar("zelBancoAbrir");
    ASSERT_EQ(host.chamadasDe("abrirArquivo").size(), 1);
    // The host receives the canonical path, with links and relative parts resolved, of the bank's
    // copy and not of the source file. Entry 0 is "pdf", the first one in the list stored above.
    EXPECT_EQ(host.chamadasDe("abrirArquivo")[0].argumentos,
              QStringList{QFileInfo(banco()[0].arquivo).canonicalFilePath()});
}

TEST_F(BancoNaJanela, removerPerguntaAntesESomeDaArvore)
{
    escreverBytes(raiz.filePath("certidao.pdf"), "%PDF certidão");
    EntradaBanco e = versao("a", TipoDoc::Matricula, "1", "SP", "Itu", "", QDate());
    ASSERT_EQ(adicionarAoBanco(e, raiz.filePath("certidao.pdf")), "a");
    ASSERT_TRUE(adicionarAoBanco(versao("b", TipoDoc::Ccir, "2", "GO", "Goiás", "", QDate()), QString()) == "b");
    // Entry 1 is "a", although it was added first: "b" came with no file, so only "a" has a copy
    // to find here.
    const QString copia = banco()[1].arquivo;
    ASSERT_TRUE(QFileInfo::exists(copia));
    ASSERT_TRUE(abrir());

    // Nothing is chosen when the window opens, so the button must not even ask.
    clicar("zelBancoRemover");
    EXPECT_TRUE(host.chamadasDe("perguntarSimNao").isEmpty()) << "sem versão escolhida nada é perguntado";

    escolher("a");
    // Answering no leaves both entries in the bank; the choice stays on "a", so the second click
    // needs no new selection.
    host.responderSimNao = [](const QString&, const QString&) { return false; };
    clicar("zelBancoRemover");
    ASSERT_EQ(host.chamadasDe("perguntarSimNao").size(), 1);
    EXPECT_EQ(host.chamadasDe("perguntarSimNao")[0].argumentos,
              (QStringList{"Remover do banco", "Remover esta versão e o arquivo dela do banco?"}));
    EXPECT_EQ(banco().size(), 2u);

    host.responderSimNao = [](const QString&, const QString&) { return true; };
    clicar("zelBancoRemover");
    EXPECT_EQ(banco().size(), 1u);
    // Removing the version also deletes the bank's copy of its file.
    EXPECT_FALSE(QFileInfo::exists(copia));
    // The state, district, office and document above the removed version go with it, since no
    // other version is left under them.
    EXPECT_EQ(linhasDaArvore(arvore()),
              (QStringList{"GO", "  Goiás", "    (sem cartório)", "      CCIR 2", "        versão"}));
    EXPECT_EQ(estado(), "1 documento(s)");
}

TEST_F(BancoNaJanela, removerQueNaoGravaMostraOMotivo)
{
    guardar({versao("a", TipoDoc::Matricula, "1", "SP", "Itu", "", QDate())});
    ASSERT_TRUE(abrir());
    escolher("a");
    host.responderSimNao = [](const QString&, const QString&) { return true; };
    {
        // Writing to disk fails only while this object lives. The inner block ends it before the
        // checks, so that they run under normal conditions.
        LimiteDeArquivo disco(0);
        clicar("zelBancoRemover");
    }
    EXPECT_TRUE(estado().startsWith("Não foi possível gravar")) << estado().toStdString();
    // A failure is shown in colour, which only the label's raw text reveals.
    EXPECT_TRUE(em<QLabel>("zelBancoEstado")->text().contains("color:"));
    // The entry stays in the bank when its removal could not be written.
    EXPECT_EQ(banco().size(), 1u);
}

// Follows one entry from the typed text to the stored form: the number is trimmed but keeps its
// dot, "sp" becomes "SP", "itu" stays as typed, and "6/5/2025" is read as 6 May.
TEST_F(BancoNaJanela, adicionarComOsCamposDoDialogo)
{
    // The extension is in capitals to show that it is accepted, and that the bank's copy gets it
    // in small letters.
    escreverBytes(raiz.filePath("nova.PDF"), "%PDF nova");
    ASSERT_TRUE(abrir());
    QString filtro;
    // The filter is kept in a variable and compared after the dialog has ended; the file comes
    // from the host, so no real file dialog opens.
    host.responderArquivoParaAbrir = [&](const QString& titulo, const QString& f) {
        EXPECT_EQ(titulo, "Arquivo");
        filtro = f;
        return raiz.filePath("nova.PDF");
    };
    adicionarCom([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Adicionar ao banco de documentos");
        QComboBox* tipo = d->findChild<QComboBox*>("zelBancoTipo");
        ASSERT_NE(tipo, nullptr);
        EXPECT_EQ(tipo->count(), 4);
        EXPECT_EQ(tipo->itemText(3), "CAR");
        // The certificate's date is asked, never taken as today's.
        QLineEdit* data = d->findChild<QLineEdit*>("zelBancoData");
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->text(), "");
        EXPECT_EQ(data->placeholderText(), "dd/mm/aaaa");
        auto* botoes = d->findChild<QDialogButtonBox*>();
        EXPECT_EQ(botoes->button(QDialogButtonBox::Ok)->text(), "Adicionar");
        EXPECT_EQ(botoes->button(QDialogButtonBox::Cancel)->text(), "Cancelar");
        digitar(d, "zelBancoData", "6/5/2025");
        digitar(d, "zelBancoNumero", " 4.321 ");
        digitar(d, "zelBancoUf", "sp");
        digitar(d, "zelBancoComarca", "itu");
        digitar(d, "zelBancoCns", "12.345-6");
        digitar(d, "zelBancoProprietarios", "Ana Souza");
        // The chosen path fills the same field a user can type in, as the next check shows.
        Gestos::clicarNoBotao<QPushButton>(d, "zelBancoEscolher");
        EXPECT_EQ(d->findChild<QLineEdit*>("zelBancoArquivo")->text().right(8), "nova.PDF");
    });
    EXPECT_EQ(filtro, "PDF ou imagem (*.pdf *.jpg *.jpeg *.png)");
    EXPECT_EQ(estado(), "Adicionado.");
    const std::vector<EntradaBanco> b = banco();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].uf, "SP");
    EXPECT_EQ(b[0].comarca, "itu");
    EXPECT_EQ(b[0].numero, "4.321");
    EXPECT_EQ(b[0].data, QDate(2025, 5, 6));
    EXPECT_EQ(b[0].adicionado, QDate::currentDate());
    // Only the owners go to the extra fields; the other values have members of their own.
    EXPECT_EQ(b[0].campos, (QJsonObject{{"proprietarios", "Ana Souza"}}));
    EXPECT_TRUE(b[0].arquivo.startsWith(pasta() + "/banco/arquivos/")) << b[0].arquivo.toStdString();
    EXPECT_TRUE(b[0].arquivo.endsWith(".pdf"));
    EXPECT_EQ(lerBytes(b[0].arquivo), "%PDF nova");
    // The tree shows the new entry without the window being opened again.
    EXPECT_EQ(linhasDaArvore(arvore()).first(), "SP");

    escolher(b[0].id);
    EXPECT_TRUE(detalhes().size() > 2);
    // Here the row is the last but one: this version has a file and one more row follows, unlike
    // the version without a file in detalhesDaVersaoEscolhida.
    EXPECT_EQ(detalhes()[detalhes().size() - 2], (QStringList{"Usado em", "0 projeto(s)"}));
}

// The order of the cases matters, because each one adds an entry that the next one counts.
// "12.345-6" matches "123456" and finds 1; "123456" then finds 2; an empty CNS matches the number
// under any CNS and finds 4, with "outro-cns" now included. State and district are left blank in
// the dialog and do not prevent the match.
TEST_F(BancoNaJanela, segundaCertidaoViraNovaVersaoComOuSemPontosNoCns)
{
    guardar({versao("velha", TipoDoc::Matricula, "4321", "SP", "Itu", "123456", QDate(2024, 8, 9)),
             versao("outro-cns", TipoDoc::Matricula, "4321", "SP", "Itu", "999999", QDate(2025, 1, 1))});
    ASSERT_TRUE(abrir());
    const struct
    {
        const char* cns;
        const char* esperado;
    } casos[] = {
        {"12.345-6", "Adicionado como nova versão (já havia 1, a mais recente de 09/08/2024)."},
        {"123456", "Adicionado como nova versão (já havia 2, a mais recente de 06/05/2025)."},
        {"", "Adicionado como nova versão (já havia 4, a mais recente de 06/05/2025)."},
    };
    for (const auto& k : casos) {
        adicionarCom([&](QDialog* d) {
            digitar(d, "zelBancoNumero", "4.321");
            digitar(d, "zelBancoCns", k.cns);
            digitar(d, "zelBancoData", "06/05/2025");
        });
        EXPECT_EQ(estado(), k.esperado) << k.cns;
    }
}

TEST_F(BancoNaJanela, canceladoNadaEntra)
{
    ASSERT_TRUE(abrir());
    // Something is typed before "Cancelar", so the dialog asks; discarding is the answer that lets
    // it close with nothing added.
    responderAPergunta("zelSalvarAlteracoesDescartar");
    adicionarCom([](QDialog* d) { digitar(d, "zelBancoNumero", "1"); }, 0);
    EXPECT_EQ(perguntas, 1);
    EXPECT_TRUE(banco().empty());
}

// The add dialog left with something typed ("Cancelar", the close box,
// Escape): asked first, and each answer does what it says ("Salvar" adds,
// or stays on a value that fails); left untouched, no question.
TEST_F(BancoNaJanela, dialogoDigitadoNaoSaiSemPergunta)
{
    // The three ways out of the dialog. Each is used twice on one dialog: first untouched, then
    // with text typed.
    const std::function<void(QDialog*)> saidas[] = {
        [](QDialog* d) { apertar(d, QDialogButtonBox::Cancel); },
        [](QDialog* d) { d->close(); },
        [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); },
    };
    ASSERT_TRUE(abrir());
    // The bank is not emptied between rounds, so this counts the entries expected so far. Only a
    // valid number answered with "Salvar" adds one, once for each way out, which makes 3 at the
    // end.
    size_t guardadas = 0;
    for (size_t saida = 0; saida < std::size(saidas); ++saida) {
        for (const char* numero : {"12.345", "12a34"}) {
            for (const char* resposta :
                 {"zelSalvarAlteracoesCancelar", "zelSalvarAlteracoesDescartar", "zelSalvarAlteracoesSalvar"}) {
                SCOPED_TRACE(std::to_string(saida) + " / " + numero + " / " + resposta);
                const QString botao = QString::fromLatin1(resposta);
                const bool valido = QString(numero) == "12.345";
                // Each button name has "Salvar" in its prefix, so only the ending tells the
                // answers apart; contains() would be true for all three.
                const bool adiciona = valido && botao.endsWith("Salvar");
                perguntas = 0;
                responderAPergunta(resposta);
                host.conduzirDialogo = [&](QDialog* d) {
                    saidas[saida](d); // nothing typed yet
                    EXPECT_EQ(perguntas, 0);
                    EXPECT_FALSE(d->isVisible());
                    // The untouched exit has just hidden the dialog; showing it again lets the
                    // same one be tried with text.
                    d->show();
                    digitar(d, "zelBancoNumero", numero);
                    digitar(d, "zelBancoData", "06/05/2025");
                    saidas[saida](d);
                    EXPECT_EQ(perguntas, 1);
                    // It stays open when the user cancels the exit, or asks to save the number
                    // "12a34", which fails its check. Discarding, or saving a valid number, closes
                    // it.
                    EXPECT_EQ(d->isVisible(), botao.endsWith("Cancelar") || (!valido && botao.endsWith("Salvar")));
                    // Whatever the answer, the typed number is not erased from the field.
                    EXPECT_EQ(d->findChild<QLineEdit*>("zelBancoNumero")->text(), numero);
                    return d->result();
                };
                clicar("zelBancoAdicionar");
                if (adiciona)
                    ++guardadas;
                EXPECT_EQ(banco().size(), guardadas);
            }
        }
    }
}

// "Adicionar" without the number: the dialog stays open, its own status
// line names the field, and everything typed and the file chosen are still
// there; the number typed then, the entry carries them all.
TEST_F(BancoNaJanela, semNumeroODialogoFicaAbertoComTudoQueFoiDigitado)
{
    escreverBytes(raiz.filePath("ccir.pdf"), "%PDF ccir");
    // Stays set for both rounds below, since each of them presses the choose button again.
    host.responderArquivoParaAbrir = [&](const QString&, const QString&) { return raiz.filePath("ccir.pdf"); };
    // Each field with a value it holds: the UF and the CNS are checked.
    const std::pair<const char*, QString> campos[] = {
        {"zelBancoUf", "go"},
        {"zelBancoComarca", "valor de zelBancoComarca"},
        {"zelBancoCartorio", "valor de zelBancoCartorio"},
        {"zelBancoCns", "02.547-7"},
        {"zelBancoProprietarios", "valor de zelBancoProprietarios"},
        {"zelBancoDescricao", "valor de zelBancoDescricao"},
    };
    ASSERT_TRUE(abrir());
    // A number made only of spaces counts as missing, just like an empty one.
    for (const char* numero : {"", "   "}) {
        SCOPED_TRACE(std::string("número '") + numero + "'");
        // Kept to show that the refusal appears in the dialog's own line and leaves the window's
        // status as it was.
        const QString antes = estado();
        host.conduzirDialogo = [&](QDialog* d) {
            d->findChild<QComboBox*>("zelBancoTipo")->setCurrentIndex(1); // CCIR
            digitar(d, "zelBancoData", "06/05/2025");
            for (const auto& [campo, valor] : campos)
                digitar(d, campo, valor);
            digitar(d, "zelBancoNumero", numero);
            Gestos::clicarNoBotao<QPushButton>(d, "zelBancoEscolher");

            // A 0 alone could also mean a cancelled dialog; the visibility check after it shows
            // that this one is still open.
            EXPECT_EQ(apertar(d, QDialogButtonBox::Ok), 0);
            EXPECT_TRUE(d->isVisible());
            const QLabel* aviso = d->findChild<QLabel*>("zelBancoNovoEstado");
            EXPECT_NE(aviso, nullptr);
            if (aviso) {
                EXPECT_EQ(QTextDocumentFragment::fromHtml(aviso->text()).toPlainText(), "Informe o número.");
                EXPECT_TRUE(aviso->text().contains("color:"));
            }
            EXPECT_EQ(d->findChild<QComboBox*>("zelBancoTipo")->currentText(), "CCIR");
            EXPECT_EQ(d->findChild<QLineEdit*>("zelBancoData")->text(), "06/05/2025");
            for (const auto& [campo, valor] : campos)
                EXPECT_EQ(d->findChild<QLineEdit*>(campo)->text(), valor) << campo;
            // The spaces typed stay as they were: a refused value is not tidied in the field.
            EXPECT_EQ(d->findChild<QLineEdit*>("zelBancoNumero")->text(), numero);
            EXPECT_EQ(d->findChild<QLineEdit*>("zelBancoArquivo")->text(), raiz.filePath("ccir.pdf"));
            EXPECT_TRUE(banco().empty());
            EXPECT_EQ(estado(), antes);

            // Only the number is typed now, so the other values in the stored entry prove that the
            // dialog kept them.
            digitar(d, "zelBancoNumero", "950.041");
            return apertar(d, QDialogButtonBox::Ok);
        };
        clicar("zelBancoAdicionar");
        const std::vector<EntradaBanco> b = banco();
        ASSERT_EQ(b.size(), 1u);
        EXPECT_EQ(b[0].tipo, TipoDoc::Ccir);
        EXPECT_EQ(b[0].numero, "950.041");
        EXPECT_EQ(b[0].uf, "GO");
        EXPECT_EQ(b[0].comarca, "valor de zelBancoComarca");
        EXPECT_EQ(b[0].cartorio, "valor de zelBancoCartorio");
        EXPECT_EQ(b[0].cns, "02.547-7");
        EXPECT_EQ(b[0].descricao, "valor de zelBancoDescricao");
        EXPECT_EQ(b[0].campos, (QJsonObject{{"proprietarios", "valor de zelBancoProprietarios"}}));
        EXPECT_EQ(b[0].data, QDate(2025, 5, 6));
        EXPECT_EQ(lerBytes(b[0].arquivo), "%PDF ccir");
        EXPECT_EQ(estado(), "Adicionado.");
        // Empties the bank for the second round, which again expects no entry before the accepted
        // "Adicionar" and exactly one after it.
        ASSERT_TRUE(removerDoBanco(b[0].id));
    }
}

// A value that fails its check: the dialog stays open, says which field in
// its own status line, puts the cursor there and keeps everything typed;
// nothing enters the bank.
TEST_F(BancoNaJanela, valorQueNaoConfereFicaNoDialogoComTudoQueFoiDigitado)
{
    // Each case puts one bad value into an otherwise valid form, so the refusal can only come from
    // that field. Only the start of each message is compared. The cases under ZELVAR_RAIZ need a
    // platform folder and a README.md to exist there, as they test a folder and a file of the
    // wrong kind.
    const struct
    {
        const char* campo;
        const char* valor;
        const char* recusa; // its beginning
    } casos[] = {
        {"zelBancoNumero", "12a34", "Número: "},
        {"zelBancoUf", "ZZ", "UF: \"ZZ\" não é uma UF do Brasil."},
        {"zelBancoCns", "02x547", "CNS: o CNS do cartório tem 6 dígitos."},
        {"zelBancoData", "", "Data da certidão: informe a data da certidão; a validade conta dela."},
        {"zelBancoData", "31/02/2025", "Data da certidão: a data \"31/02/2025\" não existe"},
        {"zelBancoData", "03/02/2090", "Data da certidão: 03/02/2090 é depois de hoje"},
        {"zelBancoArquivo", "/nao/existe/matricula.pdf", "Arquivo: \"/nao/existe/matricula.pdf\" não existe"},
        {"zelBancoArquivo", ZELVAR_RAIZ "/platform", "Arquivo: \"" ZELVAR_RAIZ "/platform\" é uma pasta"},
        {"zelBancoArquivo", ZELVAR_RAIZ "/README.md", "Arquivo: o banco guarda só PDF ou imagem"},
    };
    // Paired by position with validos below, so both arrays must keep the same order and length.
    const char* const outros[] = {"zelBancoNumero", "zelBancoUf", "zelBancoComarca", "zelBancoCns", "zelBancoData"};
    const QString validos[] = {"12.345", "GO", "Goiânia", "02.547-7", "06/05/2025"};
    ASSERT_TRUE(abrir());
    responderAPergunta("zelSalvarAlteracoesDescartar"); // at the "Cancelar" that ends each case
    for (const auto& k : casos) {
        SCOPED_TRACE(k.campo);
        host.conduzirDialogo = [&](QDialog* d) {
            for (size_t i = 0; i < std::size(outros); ++i)
                digitar(d, outros[i], validos[i]);
            // Comes after the valid values, to overwrite the one under test. The file field is not
            // among them, so in its cases all five stay valid.
            digitar(d, k.campo, QString::fromUtf8(k.valor));
            EXPECT_EQ(apertar(d, QDialogButtonBox::Ok), 0);
            EXPECT_TRUE(d->isVisible());
            const QLabel* aviso = d->findChild<QLabel*>("zelBancoNovoEstado");
            const QString texto = QTextDocumentFragment::fromHtml(aviso->text()).toPlainText();
            EXPECT_TRUE(texto.startsWith(QString::fromUtf8(k.recusa))) << texto.toStdString();
            EXPECT_TRUE(aviso->text().contains("color:"));
            // The label gets its new height only after the layout has run, so this waits for
            // events until the wrapped text fits its width.
            EXPECT_TRUE(esperarAte([&] { return aviso->height() >= aviso->heightForWidth(aviso->width()); }))
                << "a razão aparece inteira";
            // The cursor goes to the refused field, so the user can correct it at once.
            EXPECT_EQ(d->focusWidget(), d->findChild<QLineEdit*>(k.campo));
            for (size_t i = 0; i < std::size(outros); ++i)
                EXPECT_EQ(d->findChild<QLineEdit*>(outros[i])->text(),
                          QLatin1String(outros[i]) == k.campo ? QString::fromUtf8(k.valor) : validos[i]);
            EXPECT_TRUE(banco().empty());
            // The form holds typed text, so this raises the question that the callback set above
            // answers with discard.
            return apertar(d, QDialogButtonBox::Cancel);
        };
        clicar("zelBancoAdicionar");
        EXPECT_TRUE(banco().empty());
    }
}

// No file is given, so nothing has to be copied and the step that fails is writing the index: the
// message says "gravar", not "copiar" as in copiaQueFalhaMostraOMotivoENadaEntra.
TEST_F(BancoNaJanela, adicionarQueNaoGravaMostraOMotivo)
{
    ASSERT_TRUE(abrir());
    host.conduzirDialogo = [](QDialog* d) {
        digitar(d, "zelBancoNumero", "1");
        digitar(d, "zelBancoData", "06/05/2025");
        return apertar(d, QDialogButtonBox::Ok);
    };
    {
        // Must end before the checks, and clicar waits for the add to finish, so the whole attempt
        // falls within the limit.
        LimiteDeArquivo disco(0);
        clicar("zelBancoAdicionar");
    }
    EXPECT_TRUE(estado().startsWith("Não foi possível gravar")) << estado().toStdString();
    EXPECT_TRUE(banco().empty());
}

// A disk with no room for the document: the window says the copy failed,
// and the bank holds nothing that points outside it.
TEST_F(BancoNaJanela, copiaQueFalhaMostraOMotivoENadaEntra)
{
    const QString origem = raiz.filePath("grande.pdf");
    // The source is written before the shortage begins; inside the block below only the bank's
    // copy meets it.
    DiscoSemEspacoParaDocumentos::escreverDocumento(origem);
    ASSERT_TRUE(abrir());
    host.conduzirDialogo = [&](QDialog* d) {
        digitar(d, "zelBancoNumero", "1");
        digitar(d, "zelBancoData", "06/05/2025");
        digitar(d, "zelBancoArquivo", origem);
        return apertar(d, QDialogButtonBox::Ok);
    };
    {
        DiscoSemEspacoParaDocumentos disco;
        clicar("zelBancoAdicionar");
    }
    EXPECT_TRUE(estado().startsWith("Não foi possível copiar")) << estado().toStdString();
    EXPECT_TRUE(em<QLabel>("zelBancoEstado")->text().contains("color:"));
    EXPECT_TRUE(banco().empty());
}

TEST_F(BancoNaJanela, indiceDanificadoDaArvoreVazia)
{
    // JSON cut off in the middle. The window must open on an empty tree, not fail, and a later add
    // must still work.
    escreverBytes(arquivo("banco/indice.json"), "{\"documentos\": [ {");
    ASSERT_TRUE(abrir());
    EXPECT_EQ(arvore()->model()->rowCount(), 0);
    EXPECT_EQ(estado(), "0 documento(s)");
    adicionarCom([](QDialog* d) {
        digitar(d, "zelBancoNumero", "1");
        digitar(d, "zelBancoData", "06/05/2025");
    });
    // The add succeeds, and the same message tells the user that the old index was damaged.
    EXPECT_TRUE(estado().startsWith("Adicionado. O arquivo ")) << estado().toStdString();
    EXPECT_TRUE(estado().contains("indice.json estava danificado")) << estado().toStdString();
    EXPECT_EQ(banco().size(), 1u);
}

// The copy into the bank runs off the host's thread: right after the click
// the window says it is copying and takes no other add, and only the event
// loop brings the end. A file too large for the bank, or one that became a
// pipe after the dialog accepted it, is refused by its name and reason
// without a byte waited on; a normal file lands with its copy. Nothing is
// left half written in the bank's folder.
TEST_F(BancoNaJanela, copiaForaDaLinhaDoHostEOEstadoDepois)
{
    const QString pdf = raiz.filePath("matricula.pdf");
    const QString grande = raiz.filePath("grande.pdf");
    const QString virouPipe = raiz.filePath("virou-pipe.pdf");
    escreverBytes(pdf, "%PDF-1.4 matrícula");
    {
        QFile f(grande); // sparse: past the bank's cap without filling the disk
        // One byte over the limit is the smallest size that must be refused. The block closes the
        // file before the window reads it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(kTamanhoMaximoRecebido + 1));
    }
    // The accepted file comes last, so the bank is still empty while the two refusals are checked.
    const struct
    {
        const char* caso;
        QString arquivo;
        bool viraPipe;  // replaced by a named pipe once the dialog accepted it
        QString motivo; // empty: added
    } casos[] = {
        {"grande demais", grande, false, textoDoTamanhoMaximo()},
        {"virou pipe", virouPipe, true, QStringLiteral("não é um arquivo comum")},
        {"arquivo comum", pdf, false, {}},
    };
    ASSERT_TRUE(abrir());
    QPushButton* adicionar = em<QPushButton>("zelBancoAdicionar");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        if (c.viraPipe)
            escreverBytes(c.arquivo, "%PDF-1.4 ainda um arquivo");
        host.conduzirDialogo = [&](QDialog* d) {
            digitar(d, "zelBancoNumero", "12.345");
            digitar(d, "zelBancoData", "06/05/2025");
            digitar(d, "zelBancoArquivo", c.arquivo);
            const int r = apertar(d, QDialogButtonBox::Ok);
            if (c.viraPipe) {
                // Done after "Adicionar" was accepted and before the callback returns, so the
                // change falls between the dialog's check of the file and the copy.
                EXPECT_TRUE(QFile::remove(c.arquivo) && ::mkfifo(QFile::encodeName(c.arquivo).constData(), 0600) == 0);
            }
            return r;
        };
        // A bare click and not clicar, which would wait for the copy to end and miss the state
        // checked next.
        QTest::mouseClick(adicionar, Qt::LeftButton);
        EXPECT_FALSE(adicionar->isEnabled());
        EXPECT_TRUE(estado().startsWith("Copiando ")) << estado().toStdString();
        ASSERT_TRUE(esperarAte([&] { return adicionar->isEnabled(); }));
        if (c.motivo.isEmpty()) {
            ASSERT_EQ(banco().size(), 1u);
            EXPECT_EQ(lerBytes(banco()[0].arquivo), lerBytes(pdf));
            EXPECT_EQ(estado(), "Adicionado.");
            EXPECT_TRUE(folhaDe(arvore(), banco()[0].id).isValid());
        } else {
            EXPECT_TRUE(banco().empty());
            EXPECT_TRUE(estado().startsWith("Não foi possível copiar " + c.arquivo)) << estado().toStdString();
            EXPECT_TRUE(estado().contains(c.motivo)) << estado().toStdString();
            EXPECT_TRUE(em<QLabel>("zelBancoEstado")->text().contains("color:"));
        }
        // Hidden files are listed too, so a partial copy under a dotted name would also make the
        // count differ from the number of entries.
        EXPECT_EQ(QDir(arquivo("banco/arquivos")).entryList(QDir::Files | QDir::Hidden).size(), banco().size());
    }
}

// While another writer holds the bank's index, the add waits for it off the
// host's thread: the window keeps running its events, says it is copying,
// and adds the entry once the index is free (a copy on the host's thread
// would hold the click until the lock gave up, and add nothing).
TEST_F(BancoNaJanela, indiceOcupadoNaoPrendeAJanela)
{
    const QString pdf = raiz.filePath("car.pdf");
    escreverBytes(pdf, "%PDF-1.4 car");
    ASSERT_TRUE(abrir());
    QPushButton* adicionar = em<QPushButton>("zelBancoAdicionar");
    host.conduzirDialogo = [&](QDialog* d) {
        digitar(d, "zelBancoNumero", "7");
        digitar(d, "zelBancoData", "06/05/2025");
        digitar(d, "zelBancoArquivo", pdf);
        return apertar(d, QDialogButtonBox::Ok);
    };
    // Set inside the callback, to prove that it ran; otherwise the checks in it could be skipped
    // without notice.
    bool ocupado = false;
    comTrava(
        arquivo("banco/indice.json"),
        [&] {
            ocupado = true;
            QTest::mouseClick(adicionar, Qt::LeftButton);
            // Lets events run for 300 ms with the index still held: the add must neither end nor
            // give up in that time, so the button stays disabled.
            deixarCorrer(300);
            EXPECT_FALSE(adicionar->isEnabled());
            EXPECT_TRUE(estado().startsWith("Copiando ")) << estado().toStdString();
            return false;
        },
        nullptr);
    ASSERT_TRUE(ocupado);
    // The index is free from here on, so the waiting add can finish and enable the button.
    ASSERT_TRUE(esperarAte([&] { return adicionar->isEnabled(); }));
    ASSERT_EQ(banco().size(), 1u) << estado().toStdString();
    EXPECT_EQ(lerBytes(banco()[0].arquivo), "%PDF-1.4 car");
    EXPECT_EQ(estado(), "Adicionado.");
}

// The window closed while its copy runs loses nothing: the copy finishes and
// its entry is written, and no one is told.
TEST_F(BancoNaJanela, janelaFechadaDuranteACopiaNaoPerdeODocumento)
{
    const QString pdf = raiz.filePath("ccir.pdf");
    // A little over 4 MiB (4 << 20 is 4,194,304 bytes), to give the copy some work to do while the
    // window is deleted.
    escreverBytes(pdf, QByteArray("%PDF-1.4\n") + QByteArray(4 << 20, 'c'));
    ASSERT_TRUE(abrir());
    host.conduzirDialogo = [&](QDialog* d) {
        digitar(d, "zelBancoNumero", "950");
        digitar(d, "zelBancoData", "06/05/2025");
        digitar(d, "zelBancoArquivo", pdf);
        return apertar(d, QDialogButtonBox::Ok);
    };
    // A bare click again: clicar would wait for the copy, and the window would then be deleted too
    // late.
    QTest::mouseClick(em<QPushButton>("zelBancoAdicionar"), Qt::LeftButton);
    delete janela.data();
    // First the worker must finish, then whatever it posted is delivered; reading the bank earlier
    // could miss the entry.
    QThreadPool::globalInstance()->waitForDone();
    ASSERT_TRUE(esperarOQueFoiPostado());
    const std::vector<EntradaBanco> b = banco();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(lerBytes(b[0].arquivo), lerBytes(pdf));
    // Exactly one file, the one the entry names, with hidden files counted: no partial copy stays
    // behind.
    EXPECT_EQ(QDir(arquivo("banco/arquivos")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QFileInfo(b[0].arquivo).fileName()});
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
