/*
 * Checks what the Notas Devolutivas window shows as soon as it opens: title, size, tabs and
 * captions, the place of the form fields, and the make-up of the requirements table. Each case
 * opens the window through the shared fixture and reads its widgets back by object name, caption
 * or grid cell. The two grid helpers turn positions and labels into strings, so a failed
 * comparison prints what was found. The table case stores a note before opening, because its row
 * checks need a requirement to look at.
 */
#include <QGridLayout>
#include <QHeaderView>

#include "ApoioDevolutivas.h"
#include "ApoioGestos.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;
using namespace ApoioDevolutivas;

using DevolutivasLayout = Devolutivas;

// Where a widget sits in the form's grid: row, column, row span, column span.
QString posicao(QGridLayout* grade, QWidget* w)
{
    const int i = grade->indexOf(w);
    // A widget outside this grid has index -1, for which getItemPosition would leave the four
    // numbers unset; "fora" makes the comparison fail readably instead.
    if (i < 0)
        return "fora";
    int linha, coluna, linhas, colunas;
    grade->getItemPosition(i, &linha, &coluna, &linhas, &colunas);
    // A field in row 0, column 1 that covers one row and three columns gives "0,1 1x3".
    return QString("%1,%2 %3x%4").arg(linha).arg(coluna).arg(linhas).arg(colunas);
}

QString textoNaGrade(QGridLayout* grade, int linha, int coluna)
{
    // An empty cell has no item, and an item may hold something other than a label; both end as an
    // empty string, so a misplaced label fails the comparison and does not crash.
    QLayoutItem* item = grade->itemAtPosition(linha, coluna);
    auto* rotulo = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
    return rotulo ? rotulo->text() : QString();
}

TEST_F(DevolutivasLayout, janelaTituloTamanhosEAbas)
{
    abrir();
    EXPECT_EQ(janela->objectName(), "zelDevolutivasDialog");
    EXPECT_EQ(janela->windowTitle(), "Notas Devolutivas — Quarvel Zelvar");
    EXPECT_EQ(janela->minimumSize(), QSize(1080, 700));
    EXPECT_EQ(janela->size(), QSize(1300, 780));
    EXPECT_EQ(janela->parentWidget(), host.janelaPrincipal());
    EXPECT_TRUE(janela->testAttribute(Qt::WA_DeleteOnClose));

    auto* abas = janela->findChild<QTabWidget*>();
    ASSERT_NE(abas, nullptr);
    ASSERT_EQ(abas->count(), 3);
    EXPECT_EQ(abas->tabText(0), "1 · Texto da nota");
    EXPECT_EQ(abas->tabText(1), "2 · Exigências e providências");
    EXPECT_EQ(abas->tabText(2), "3 · Resposta ao cartório");

    EXPECT_EQ(w<QPlainTextEdit>("zelDevTexto")->placeholderText(),
              "Cole aqui o texto da nota devolutiva (ou leia o PDF com IA).");
    const struct
    {
        // Kept as UTF-8 bytes and decoded with fromUtf8 where compared, since several captions
        // have accents.
        const char* nome;
        const char* texto;
    } botoes[] = {
        {"zelDevNova", "Nova nota"},
        {"zelDevSeparar", "Separar e classificar (sem IA)"},
        {"zelDevLerIa", "Ler a nota com IA (PDF ou texto)..."},
        {"zelDevMinuta", "Gerar minuta da resposta"},
        {"zelDevWord", "Salvar em Word..."},
        {"zelDevSalvar", "Salvar"},
    };
    for (const auto& b : botoes)
        EXPECT_EQ(w<QPushButton>(b.nome)->text(), QString::fromUtf8(b.texto)) << b.nome;
    // These buttons carry no object name, so they are found by caption; changing one of these
    // captions also breaks the cases that press the button by its text.
    for (const char* semNome : {"Apagar", "Adicionar exigência", "Remover", "Fechar"})
        EXPECT_TRUE(Gestos::botaoDeTexto<QPushButton>(janela, QString::fromUtf8(semNome))->objectName().isEmpty())
            << semNome;
    EXPECT_LE(w<QListWidget>("zelDevLista")->parentWidget()->maximumWidth(), 280);
    EXPECT_TRUE(w<QLabel>("zelDevEstado")->wordWrap());
    EXPECT_TRUE(w<QLabel>("zelDevPorResponsavel")->wordWrap());
    EXPECT_TRUE(w<QPlainTextEdit>("zelDevMinutaTexto") != nullptr);
}

TEST_F(DevolutivasLayout, formularioEmQuatroLinhasComAsDatasSemData)
{
    abrir();
    // The window may hold more than one grid, so the form's grid is recognised by the field it
    // manages.
    QGridLayout* grade = nullptr;
    for (QGridLayout* g : janela->findChildren<QGridLayout*>())
        if (g->indexOf(campo("zelDevCartorio")) >= 0)
            grade = g;
    ASSERT_NE(grade, nullptr);
    const struct
    {
        const char* nome;
        const char* onde;
    } campos[] = {
        {"zelDevCartorio", "0,1 1x3"},  {"zelDevCns", "0,5 1x1"},        {"zelDevComarca", "1,1 1x1"},
        {"zelDevUf", "1,3 1x1"},        {"zelDevPrenotacao", "1,5 1x1"}, {"zelDevImovel", "2,1 1x3"},
        {"zelDevMatricula", "2,5 1x1"},
    };
    for (const auto& c : campos)
        EXPECT_EQ(posicao(grade, campo(c.nome)), c.onde) << c.nome;
    EXPECT_EQ(posicao(grade, w<QDateEdit>("zelDevData")), "3,1 1x1");
    // The box stands in column 4 while its label is found at column 2, unlike the rows above,
    // where each field comes right after its label.
    EXPECT_EQ(posicao(grade, w<QDateEdit>("zelDevVencimento")), "3,4 1x1");
    EXPECT_EQ(posicao(grade, w<QLabel>("zelDevPrazo")), "3,5 1x1");
    // Labels are read row by row from columns 0, 2 and 4. Rows 0 and 2 have none at column 2,
    // because their wide field covers columns 1 to 3.
    const QStringList rotulos = {textoNaGrade(grade, 0, 0), textoNaGrade(grade, 0, 4), textoNaGrade(grade, 1, 0),
                                 textoNaGrade(grade, 1, 2), textoNaGrade(grade, 1, 4), textoNaGrade(grade, 2, 0),
                                 textoNaGrade(grade, 2, 4), textoNaGrade(grade, 3, 0), textoNaGrade(grade, 3, 2)};
    EXPECT_EQ(rotulos, (QStringList{"Cartório:", "CNS:", "Comarca:", "UF:", "Prenotação:", "Imóvel:", "Matrícula:",
                                    "Data da nota:", "Prenotação vence em:"}));
    // Spare width is shared by stretch, so column 1 grows by two parts for each one that column 5
    // gets.
    EXPECT_EQ(grade->columnStretch(1), 2);
    EXPECT_EQ(grade->columnStretch(5), 1);
    EXPECT_EQ(campo("zelDevUf")->maxLength(), 2);

    // A new note's dates start empty: the note's own, never today's.
    for (const char* nome : {"zelDevData", "zelDevVencimento"}) {
        EXPECT_TRUE(w<QDateEdit>(nome)->calendarPopup()) << nome;
        EXPECT_EQ(w<QDateEdit>(nome)->displayFormat(), "dd/MM/yyyy") << nome;
        EXPECT_EQ(w<QDateEdit>(nome)->text(), "sem data") << nome;
    }
    // Just the end of the rich text is compared, which leaves the colour of the span free.
    EXPECT_TRUE(w<QLabel>("zelDevPrazo")->text().endsWith(">informe a data da nota</span>"));
    // isHidden tells whether the label itself was hidden; isVisible would also be false whenever a
    // parent is not shown.
    EXPECT_TRUE(w<QLabel>("zelDevRecorrentes")->isHidden());
}

TEST_F(DevolutivasLayout, tabelaDeExigenciasComOitoColunasEAQuintaOculta)
{
    NotaDevolutiva n;
    // Stored before the window opens, so that the table has a row 0 with its combo boxes, tick and
    // row header section.
    n.exigencias = {exigencia("Apresentar o CCIR.", CategoriaExig::CertidoesImovel)};
    guardarNota(n);
    abrir();
    QTableWidget* t = tabela();
    ASSERT_EQ(t->columnCount(), 8);
    QStringList cabecalhos;
    for (int c = 0; c < 8; ++c)
        cabecalhos << t->horizontalHeaderItem(c)->text();
    EXPECT_EQ(cabecalhos, (QStringList{"Exigência", "Categoria", "Quem resolve", "O que fazer", "Ir para",
                                       "Onde corrigir", "Atendimento", "Resolvida"}));
    EXPECT_FALSE(t->verticalHeader()->isVisible());
    EXPECT_EQ(t->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_FALSE(t->horizontalHeader()->stretchLastSection());
    // Hidden but still in use: its cells exist, and collecting the form reads them into the
    // requirement's peca.
    EXPECT_TRUE(t->isColumnHidden(5));
    EXPECT_TRUE(t->wordWrap());
    // The requirement and the advice share what the others leave.
    for (int c = 0; c < 8; ++c) {
        const auto modo = t->horizontalHeader()->sectionResizeMode(c);
        EXPECT_EQ(modo, c == 0 || c == 3 ? QHeaderView::Stretch : QHeaderView::Interactive) << c;
    }
    EXPECT_EQ(t->verticalHeader()->sectionResizeMode(0), QHeaderView::ResizeToContents);

    ASSERT_EQ(t->rowCount(), 1);
    auto* categoria = qobject_cast<QComboBox*>(t->cellWidget(0, 1));
    auto* quem = qobject_cast<QComboBox*>(t->cellWidget(0, 2));
    // Both casts give null if the cell holds no combo box, and the lists below would dereference
    // it.
    ASSERT_TRUE(categoria && quem);
    QStringList categorias, responsaveis;
    for (int i = 0; i < categoria->count(); ++i)
        categorias << categoria->itemText(i);
    for (int i = 0; i < quem->count(); ++i)
        responsaveis << quem->itemText(i);
    // The order matters as much as the words: a category is matched to its entry by index, so
    // moving an entry would change what a chosen row means.
    EXPECT_EQ(categorias, (QStringList{"Documento faltando", "Divergência de área", "Divergência de confrontante",
                                       "Correção no memorial ou na planta", "Anuência ou assinatura",
                                       "CCIR, ITR e certidões", "Retificação", "Outra"}));
    EXPECT_EQ(responsaveis, (QStringList{"Responsável técnico", "Proprietário", "Confrontante", "Cartório"}));
    // CertidoesImovel is the sixth category, hence index 5, "CCIR, ITR e certidões".
    EXPECT_EQ(categoria->currentIndex(), 5);
    const QTableWidgetItem* marca = t->item(0, 7);
    // Neither editable nor selectable: the user can tick the cell but not type in it.
    EXPECT_EQ(marca->flags(), Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    EXPECT_EQ(marca->checkState(), Qt::Unchecked);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
