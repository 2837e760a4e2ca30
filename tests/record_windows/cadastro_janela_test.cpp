/*
 * Drives the registry window through its widgets and checks both what it shows and what reaches
 * the registry file. The fixture stores a small registry first; a test then calls abrir, finds
 * widgets by object name, and reads the file back with cadastro() when a save matters. A change
 * made behind an open window takes guardar followed by ativar, which is when the window takes up
 * the new contents. Part of the window is filled after its first paint, so those values are waited
 * for with esperarAte before they are compared.
 */
#include <QDir>

#include "ApoioCadastro.h"
#include "ApoioEsperar.h"
#include "ApoioGestos.h"
#include "records/Documentos.h"
#include "service/ui/KitDeJanelas.h"
#include "storage/CadastroTela.h"
#include "storage/pasta/Armazem.h"
#include "storage/pasta/ValoresJson.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// The tests pick people by row, so the order stored here matters: rows 0 to 3 are a, b, d and a2.
// Add people at the end, and mind that one test drops the duplicate by removing the last person.
class CadastroNaJanela : public JanelaDoCadastro
{
protected:
    // Ana and Bruno married, Davi without CPF, Ana twice (a duplicate), one property.
    void SetUp() override
    {
        Cadastro c;
        c.pessoas = {pessoaCad("a", "Ana Souza", "111.444.777-35"), pessoaCad("b", "Bruno Souza", "529.982.247-25"),
                     pessoaCad("d", "Davi Rocha"), pessoaCad("a2", "Ana Souza", "111.444.777-35")};
        // The marriage is an id held on each side, so both records are set to keep the link
        // mutual.
        c.pessoas[0].conjuge = "b";
        c.pessoas[1].conjuge = "a";
        c.imoveis = {imovelCad("i", "12.345", {"a", "b"})};
        guardar(c);
    }
};

TEST_F(CadastroNaJanela, abreComAsTresAbasEAsPessoas)
{
    ASSERT_TRUE(abrir());
    EXPECT_EQ(janela->windowTitle(), "Cadastro de Pessoas e Imóveis — Quarvel Zelvar");
    EXPECT_EQ(janela->minimumSize(), QSize(1040, 640));
    EXPECT_TRUE(janela->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(janela->parentWidget(), host.janelaPrincipal());
    EXPECT_TRUE(janela->isVisible());
    EXPECT_FALSE(janela->isModal());
    EXPECT_EQ(em<QLineEdit>("zelCadBusca")->placeholderText(), "nome, CPF, matrícula, denominação ou município");
    EXPECT_TRUE(em<QPushButton>("zelCadSalvar")->styleSheet().contains("background:#1f7a3f"));

    ASSERT_EQ(abas()->count(), 3);
    EXPECT_EQ(abas()->tabText(0), "Pessoas (4)");
    EXPECT_EQ(abas()->tabText(1), "Imóveis (1)");
    // Counted once the window has been painted.
    EXPECT_TRUE(esperarAte([&] { return abas()->tabText(2) == "Duplicados (1)"; })) << abas()->tabText(2).toStdString();
    EXPECT_EQ(cabecalhos(), (QStringList{"Nome", "CPF", "Estado civil", "Cônjuge", "Projetos", "Conferido"}));
    EXPECT_EQ(coluna(0), (QStringList{"Ana Souza", "Bruno Souza", "Davi Rocha", "Ana Souza"}));
    // The second Ana shows a dash although she matches the first one's name and CPF: the spouse
    // belongs to the record, and a2 has none of its own.
    EXPECT_EQ(coluna(3), (QStringList{"Bruno Souza", "Ana Souza", "\u2014", "\u2014"}));
    // The record's id travels in the first column's user role; two rows read "Ana Souza", so the
    // text could not tell which record a row stands for.
    EXPECT_EQ(celula(0, 0, Qt::UserRole).toString(), "a");
    EXPECT_EQ(celula(0, 4, Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    // An invalid variant leaves the alignment to the view's default; of the two columns compared,
    // the project count is the one set to the right.
    EXPECT_FALSE(celula(0, 3, Qt::TextAlignmentRole).isValid());
    EXPECT_FALSE(tabela()->model()->flags(tabela()->model()->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_EQ(tabela()->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(tabela()->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_TRUE(campo("nome")->text().isEmpty());
    // Stops here on null, since the wait below dereferences it. The five choices are "(sem
    // cônjuge)" plus the four people, as nobody is shown yet who would have to be left out.
    ASSERT_TRUE(conjuge());
    // Everyone once the window has been painted.
    EXPECT_TRUE(esperarAte([&] { return conjuge()->count() == 5; }));
    EXPECT_TRUE(em<QLabel>("zelCadInfo")->text().isEmpty());
}

// The duplicates' count, the spouse choice of everyone and the search's
// columns wait for the window's first paint: until then the tab says
// "Duplicados" alone and the choice holds "(sem cônjuge)" alone, the people
// and their spouses show, and a search typed before finds what it finds
// after.
TEST_F(CadastroNaJanela, paresEEscolhaDeTodosDepoisDaPrimeiraPinturaEBuscaAntesDelaAcha)
{
    ASSERT_TRUE(abrir());
    // Nothing may run the event loop between opening and the wait further down: a paint would fill
    // in the count and the choices that these checks expect to be absent.
    EXPECT_EQ(abas()->tabText(2), "Duplicados");
    ASSERT_TRUE(conjuge());
    EXPECT_EQ(conjuge()->count(), 1);
    EXPECT_EQ(conjuge()->currentText(), "(sem cônjuge)");
    EXPECT_EQ(coluna(3), (QStringList{"Bruno Souza", "Ana Souza", "\u2014", "\u2014"}));
    procurar("bruno");
    EXPECT_EQ(coluna(0), QStringList{"Bruno Souza"});
    procurar("");
    EXPECT_TRUE(esperarAte([&] { return conjuge()->count() == 5; }));
    // Read without a wait of its own: once the choice holds everyone, the duplicates must have
    // been counted too.
    EXPECT_EQ(abas()->tabText(2), "Duplicados (1)");
    // Filling the list late must not move the choice already standing, or an untouched form would
    // seem to have gained a spouse.
    EXPECT_EQ(conjuge()->currentText(), "(sem cônjuge)");
    EXPECT_EQ(coluna(3), (QStringList{"Bruno Souza", "Ana Souza", "\u2014", "\u2014"}));
    procurar("bruno");
    EXPECT_EQ(coluna(0), QStringList{"Bruno Souza"});
}

TEST_F(CadastroNaJanela, cadaAbaComSuasColunasSeuFormularioESeusBotoes)
{
    ASSERT_TRUE(abrir());
    const struct
    {
        int aba;
        QStringList colunas;
        const char* campo;
        bool temConjuge;
        bool excluir;
        bool juntar;
    } casos[] = {
        {1,
         {"Imóvel", "Cartório / CNS", "Titulares", "Certidão", "Município"},
         "zelCadCampo_numero",
         false,
         true,
         false},
        {2, {"Pessoa", "Duplicado de", "CPF", "Evidência"}, "zelCadCampo_nome", true, false, true},
        {0, {"Nome", "CPF", "Estado civil", "Cônjuge", "Projetos", "Conferido"}, "zelCadCampo_nome", true, true, false},
    };
    // The window opens on tab 0, and setting the current index again changes nothing in Qt. The
    // order 1, 2, 0 makes every step a real switch, so the last case checks a form built on coming
    // back.
    for (const auto& k : casos) {
        abas()->setCurrentIndex(k.aba);
        EXPECT_EQ(cabecalhos(), k.colunas) << k.aba;
        EXPECT_NE(janela->findChild<QLineEdit*>(k.campo), nullptr) << k.aba;
        EXPECT_EQ(janela->findChild<QComboBox*>("zelCadConjuge") != nullptr, k.temConjuge) << k.aba;
        // The search also finds hidden fields, so exactly ten means the previous tab's form has
        // left the window and is not merely out of sight.
        EXPECT_EQ(janela->findChildren<QLineEdit*>(QRegularExpression("^zelCadCampo_")).size(), 10) << k.aba;
        EXPECT_EQ(em<QPushButton>("zelCadExcluir")->isEnabled(), k.excluir) << k.aba;
        EXPECT_EQ(em<QPushButton>("zelCadJuntar")->isEnabled(), k.juntar) << k.aba;
    }
    abas()->setCurrentIndex(2);
    EXPECT_EQ(coluna(0), QStringList{"Ana Souza"});
    EXPECT_EQ(coluna(2), QStringList{"111.444.777-35 / 111.444.777-35"});
    // The next role holds the other id of the pair. Both people read the same on screen, so this
    // is what shows that a2 is the second half.
    EXPECT_EQ(celula(0, 0, Qt::UserRole + 1).toString(), "a2");

    // Without pairs the merge stays off on its own tab.
    Cadastro sem = cadastro();
    // Drops a2, the last person, which leaves no two records alike.
    sem.pessoas.pop_back();
    guardar(sem);
    ativar();
    EXPECT_EQ(abas()->tabText(2), "Duplicados (0)");
    EXPECT_FALSE(em<QPushButton>("zelCadJuntar")->isEnabled());
}

TEST_F(CadastroNaJanela, conferidoAmareloDepoisDeUmAnoOuSemCpf)
{
    // Taken once, so the stored dates and the expected texts are reckoned from the same day.
    const QDate hoje = QDate::currentDate();
    Cadastro c;
    // One row per side of each rule: 365 days ago still counts as checked and 366 does not, the
    // third was never checked, and the fourth was checked today but has no CPF. That last one
    // turns yellow while its text stays a plain date, so colour and "confira" are separate
    // outcomes.
    c.pessoas = {pessoaCad("1", "Um", "111.444.777-35", hoje.addDays(-365)),
                 pessoaCad("2", "Dois", "529.982.247-25", hoje.addDays(-366)),
                 pessoaCad("3", "Três", "390.533.447-05", QDate()), pessoaCad("4", "Quatro", "", hoje)};
    guardar(c);
    ASSERT_TRUE(abrir());
    EXPECT_EQ(coluna(5), (QStringList{dataBr(hoje.addDays(-365)), dataBr(hoje.addDays(-366)) + " \u00B7 confira",
                                      "\u2014 \u00B7 confira", dataBr(hoje)}));
    EXPECT_EQ(coluna(1).last(), "sem CPF");
    const QColor amarelo = corFundo(Cor::Amarelo);
    EXPECT_FALSE(celula(0, 5, Qt::BackgroundRole).isValid());
    for (int r : {1, 2, 3})
        EXPECT_EQ(celula(r, 5, Qt::BackgroundRole).value<QBrush>().color(), amarelo) << r;
    EXPECT_FALSE(celula(3, 1, Qt::BackgroundRole).isValid()) << "só a célula do Conferido";
}

TEST_F(CadastroNaJanela, buscaMostraQuinhentosAchadosEDeixaAOutraAbaVazia)
{
    Cadastro c;
    for (int k = 0; k < 520; ++k)
        c.pessoas.push_back(pessoaCad(QString::number(k), "Maria Aparecida"));
    c.imoveis = {imovelCad("i", "12.345")};
    c.imoveis[0].dados.insert("denominacao", "Fazenda Jatobá");
    guardar(c);
    ASSERT_TRUE(abrir());
    // The limit of 500 belongs to the search: with none typed all 520 rows are listed, while
    // "maria" matches 520 and lists 500.
    EXPECT_EQ(linhas(), 520);
    procurar("maria");
    EXPECT_EQ(linhas(), 500);
    procurar("Jatobá");
    EXPECT_EQ(linhas(), 0);
    // The word stands in the property alone, so the people list is empty while this tab lists its
    // match without a new search.
    abas()->setCurrentIndex(1);
    EXPECT_EQ(coluna(0), QStringList{"Matrícula 12.345 \u00B7 Fazenda Jatobá"});
    EXPECT_EQ(abas()->tabText(0), "Pessoas (520)") << "as abas contam o cadastro, não a busca";
}

TEST_F(CadastroNaJanela, pessoaEscolhidaMostraSeusDadosConjugeEUsos)
{
    Cadastro c = cadastro();
    UsoCadastro u;
    u.projeto = "p1";
    // The info label is built as HTML, so the angle brackets must come out escaped; otherwise the
    // name would be read as a tag and vanish from the text.
    u.nome = "Sítio <Alto>";
    u.papel = "confrontante";
    u.trecho = "M-1–M-2";
    u.data = QDate(2025, 2, 3);
    UsoCadastro semNome = u;
    semNome.projeto = "p2";
    semNome.nome.clear();
    semNome.trecho.clear();
    c.pessoas[0].usos = {u, semNome};
    c.pessoas[0].dados.insert("profissao", "agrônoma");
    c.pessoas[0].origem = "ia";
    guardar(c);
    ASSERT_TRUE(abrir());
    selecionar(0);
    EXPECT_EQ(campo("nome")->text(), "Ana Souza");
    EXPECT_EQ(campo("profissao")->text(), "agrônoma");
    EXPECT_TRUE(campo("rg")->text().isEmpty());
    EXPECT_EQ(conjuge()->currentText(), "Bruno Souza \u00B7 529.982.247-25");
    EXPECT_EQ(conjuge()->findData("a"), -1) << "a própria pessoa não é cônjuge de si";
    EXPECT_EQ(em<QLabel>("zelCadInfo")->text(),
              "<b>Conferido:</b> " + dataBr(QDate::currentDate())
                  + " (lido com IA)<br><b>Aparece em:</b><br>03/02/2025 \u2014 Sítio &lt;Alto&gt; M-1\u2013M-2 "
                    "(confrontante)<br>03/02/2025 \u2014 projeto sem denominação no Bloco (confrontante)");

    // For a look at the window with a person shown.
    if (const QString captura = qEnvironmentVariable("ZELVAR_CAPTURA_CADASTRO"); !captura.isEmpty()) {
        QApplication::processEvents(); // the new form's layout
        janela->grab().save(captura, "PNG");
    }

    // Goes from someone with a spouse and uses to someone with neither, which catches a form that
    // fills in new values without clearing the old ones.
    selecionar(2);
    EXPECT_EQ(campo("nome")->text(), "Davi Rocha");
    EXPECT_EQ(conjuge()->currentIndex(), 0);
    EXPECT_EQ(conjuge()->currentText(), "(sem cônjuge)");
    EXPECT_TRUE(em<QLabel>("zelCadInfo")->text().endsWith("<b>Aparece em:</b><br>\u2014"));
}

// Each person's spouse choice lists everyone else in registry order, the
// person shown left out wherever it stands, and starts at its spouse
// whether the spouse comes before or after it.
TEST_F(CadastroNaJanela, escolhaDeConjugeSemAPropriaPessoaComOConjugeAtual)
{
    Cadastro c = cadastro();
    c.pessoas[2].conjuge = "a2";
    c.pessoas[3].conjuge = "d";
    guardar(c);
    ASSERT_TRUE(abrir());
    // Leaving a person out shifts those after them by one. For d on row 2, a2 is fourth in the
    // registry and would be index 4 behind the empty choice, but sits at index 3; for a2 on row 3,
    // d comes earlier and keeps its index.
    const struct
    {
        int linha;
        QStringList ids;
        QString conjuge;
    } casos[] = {{0, {"", "b", "d", "a2"}, "b"},
                 {1, {"", "a", "d", "a2"}, "a"},
                 {2, {"", "a", "b", "a2"}, "a2"},
                 {3, {"", "a", "b", "d"}, "d"}};
    for (const auto& k : casos) {
        selecionar(k.linha);
        QStringList ids;
        for (int i = 0; i < conjuge()->count(); ++i)
            ids << conjuge()->itemData(i).toString();
        EXPECT_EQ(ids, k.ids) << k.linha;
        EXPECT_EQ(conjuge()->currentData().toString(), k.conjuge) << k.linha;
        EXPECT_EQ(conjuge()->itemText(0), "(sem cônjuge)");
    }
}

// The spouse choice is made once per registry copy and shared by the picks:
// a pick makes no option text (it offers the very texts the pick before
// offered), a save that renames someone offers the new name, and the person
// chosen is the one saved, on both sides.
TEST_F(CadastroNaJanela, escolhaDeConjugeFeitaUmaVezPorCopiaSalvaQuemFoiEscolhido)
{
    ASSERT_TRUE(abrir());
    const auto textoDe = [&](const QString& id) { return conjuge()->itemText(conjuge()->findData(id)); };
    selecionar(0);
    const QString daAna2 = textoDe("a2");
    EXPECT_EQ(daAna2, "Ana Souza \u00B7 111.444.777-35");
    selecionar(2);
    // Compares the buffers, not the letters: QString shares its data between copies, so equal
    // pointers mean the text was not built again. Holding daAna2 keeps the first buffer alive, so
    // its address cannot be reused by a new text.
    EXPECT_EQ(textoDe("a2").constData(), daAna2.constData()) << "a escolha refez os textos de todos";
    EXPECT_EQ(conjuge()->findChildren<QAbstractItemModel*>(QString(), Qt::FindDirectChildrenOnly).size(), 1)
        << "cada escolha deixa uma lista de pessoas a mais";

    campo("nome")->setText("Davi Rocha Filho");
    // Chosen by id because a and a2 have the same text in this list; the id alone can prove that
    // the save linked the right Ana.
    conjuge()->setCurrentIndex(conjuge()->findData("a2"));
    clicar("zelCadSalvar");
    const Cadastro c = cadastro();
    EXPECT_EQ(c.pessoa("d")->conjuge, "a2");
    // The form edited d alone, so this link shows that saving also writes the other person's side.
    EXPECT_EQ(c.pessoa("a2")->conjuge, "d");

    selecionar(3);
    EXPECT_EQ(conjuge()->currentData().toString(), "d");
    EXPECT_EQ(conjuge()->currentText(), "Davi Rocha Filho");
    EXPECT_EQ(conjuge()->findData("a2"), -1);
    // The empty choice plus a, b and d, now that a2 is the one shown.
    EXPECT_EQ(conjuge()->count(), 4);
}

TEST_F(CadastroNaJanela, imovelMostraCertidaoNaValidadeConfigurada)
{
    ConfigZelvar cfg = config();
    cfg.validadeMatriculaDias = 45;
    ASSERT_TRUE(gravarConfig(cfg));
    Cadastro c = cadastro();
    ImovelCad novo = imovelCad("j", "999", {"b"});
    // The configured limit is inclusive: a certificate 45 days old passes without a warning, and
    // one of 46 days gets it.
    novo.certidao = QDate::currentDate().addDays(-46);
    c.imoveis[0].certidao = QDate::currentDate().addDays(-45);
    c.imoveis.push_back(novo);
    // Neither holders nor a certificate: the table cell stays empty while the info label writes
    // dashes.
    c.imoveis.push_back(imovelCad("k", "1"));
    guardar(c);
    ASSERT_TRUE(abrir());
    abas()->setCurrentIndex(1);
    EXPECT_EQ(coluna(2), (QStringList{"Ana Souza, Bruno Souza", "Bruno Souza", ""}));
    selecionar(0);
    EXPECT_EQ(campo("numero")->text(), "12.345");
    EXPECT_FALSE(em<QLabel>("zelCadInfo")->text().contains("mais de"));
    selecionar(1);
    EXPECT_TRUE(em<QLabel>("zelCadInfo")->text().contains("\u2014 mais de 45 dias: o cartório pode pedir uma nova"));
    selecionar(2);
    EXPECT_TRUE(em<QLabel>("zelCadInfo")->text().contains("<b>Titulares:</b> \u2014<br><b>Certidão:</b> \u2014<br>"));
}

TEST_F(CadastroNaJanela, buscaNaoTiraAEntradaNemODigitado)
{
    ASSERT_TRUE(abrir());
    selecionar(1);
    campo("profissao")->setText("pecuarista");
    procurar("Davi");
    EXPECT_EQ(coluna(0), QStringList{"Davi Rocha"});
    // The search has just hidden Bruno's row, yet the form must keep him, along with the unsaved
    // profession.
    EXPECT_EQ(campo("nome")->text(), "Bruno Souza");
    EXPECT_EQ(campo("profissao")->text(), "pecuarista");
    procurar("");
    EXPECT_EQ(linhaAtual(), 1) << "a entrada mostrada volta marcada na lista";
}

TEST_F(CadastroNaJanela, trocarDeAbaLimpaAEntrada)
{
    ASSERT_TRUE(abrir());
    selecionar(0);
    abas()->setCurrentIndex(1);
    EXPECT_TRUE(campo("numero")->text().isEmpty());
    // Coming back does not restore Ana: the selection is forgotten on the switch, not remembered
    // per tab.
    abas()->setCurrentIndex(0);
    EXPECT_TRUE(campo("nome")->text().isEmpty());
    EXPECT_TRUE(em<QLabel>("zelCadInfo")->text().isEmpty());
}

TEST_F(CadastroNaJanela, voltarAJanelaMostraOQueOutroGravouSemPerderODigitado)
{
    ASSERT_TRUE(abrir());
    selecionar(2);
    // Real key events, because QLineEdit does not emit textEdited for setText; this way the window
    // gets what a person's typing would produce.
    QTest::keyClicks(campo("profissao"), "lavrador");
    // Stands in for another writer: the file changes without the window taking part, and ativar is
    // its chance to notice.
    Cadastro c = cadastro();
    c.pessoas.push_back(pessoaCad("e", "Eva Lima", "390.533.447-05"));
    guardar(c);
    ativar();
    EXPECT_EQ(abas()->tabText(0), "Pessoas (5)");
    EXPECT_EQ(coluna(0).last(), "Eva Lima");
    EXPECT_EQ(campo("profissao")->text(), "lavrador");

    // Nothing typed: the form follows the file too. The typing is let go at
    // the question another row asks.
    host.conduzirPorNome["zelSalvarAlteracoes"] = [](QDialog* d) {
        // Has to be registered before the selection below, which is what raises the question.
        Gestos::clicarNoBotao<QPushButton>(d, "zelSalvarAlteracoesDescartar");
        return 0;
    };
    selecionar(1);
    // The test's own copy is still current: it already holds Eva, and the discarded typing never
    // reached the file, so saving it again changes the profession alone.
    c.pessoas[1].dados.insert("profissao", "pedreiro");
    guardar(c);
    ativar();
    EXPECT_EQ(campo("profissao")->text(), "pedreiro");
}

using CadastroDanificado = JanelaDoCadastro;

// Uses the base fixture under another name, so the four people above are not stored and the broken
// file is the first thing the window meets.
TEST_F(CadastroDanificado, abreVazioESalvarGuardaOArquivoAntigoAParte)
{
    // Cut off after a colon, so it cannot be parsed as JSON.
    const QByteArray quebrado = "{\"pessoas\": [{\"nome\": ";
    escreverBytes(arquivo("cadastro/cadastro.json"), quebrado);
    ASSERT_TRUE(abrir());
    EXPECT_EQ(abas()->tabText(0), "Pessoas (0)");
    EXPECT_EQ(linhas(), 0);
    campo("nome")->setText("Eva Lima");
    clicar("zelCadSalvar");
    // Checked in two pieces because the file's path stands between them and varies from run to
    // run.
    EXPECT_TRUE(estado().startsWith("Salvo. O arquivo ")) << estado().toStdString();
    EXPECT_TRUE(estado().contains("cadastro.json estava danificado")) << estado().toStdString();
    // The ending after the dash varies, hence the pattern; exactly one copy must be set aside.
    const QStringList aParte = QDir(arquivo("cadastro")).entryList({"cadastro.json.danificado-*"}, QDir::Files);
    ASSERT_EQ(aParte.size(), 1);
    // Compared byte by byte: the damaged file has to survive as it was, since it may be all that
    // is left of the old registry.
    EXPECT_EQ(lerBytes(arquivo("cadastro/") + aParte[0]), quebrado);
    EXPECT_EQ(coluna(0), QStringList{"Eva Lima"});
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
