/*
 * Runs the window that checks a drawing before it goes to the registry office, and compares what
 * it shows with what the rule functions return for the same data. Before each test the fixture
 * gives the host the sample drawing, one stored note and a menu entry. The expected rows come from
 * itensAgora(), which reads the host at the moment it is called, so a test that changes the
 * drawing must choose whether to call it before or after. abrir() has to come before tabela(),
 * rotulo() and atalho(), which look inside the window it stored. The report tests go on to the
 * Word file itself and read it back with outside tools.
 */
#include <QDate>
#include <QFileInfo>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>

#include "ApoioFerramentas.h"
#include "ApoioJanelas.h"
#include "registry_rules/ConferenciaExibicao.h"
#include "registry_windows/SigefCartorioJanelas.h"
#include "service/ui/ZelvarUi.h"
#include "shell/tema/PluginTema.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

using C = CategoriaExig;

// An absolute path, so the interpreter does not depend on PATH and the report test can ask whether
// the file exists before using it.
const QString kPython = QStringLiteral("/usr/bin/python3");
// ZELVAR_RAIZ must be a string literal, since it is joined to the rest of the path at compile
// time.
const QString kConversor = QStringLiteral(ZELVAR_RAIZ "/tests/formats/docx_para_pdf.sh");

// The sample drawing, an earlier return note of its office (so the check
// lists what that office asked before) and, like the installed module does,
// the "Zelvar" menu with its requirements entry beside the host's own tools.
class Conferir : public JanelaDoCartorio
{
protected:
    // The base class has to run first, as it gives the host its drawing; the note and the menu
    // must both be in place before a window opens, because the rows and their buttons depend on
    // them.
    void SetUp() override
    {
        JanelaDoCartorio::SetUp();
        // The CNS is the one the window's header shows for the sample drawing, so this counts as a
        // note of the same office and yields the row whose button leads to the requirements.
        guardar(notaDe("20250101-090000-a1", "025478", "Silvânia", "GO",
                       {{C::Anuencia, "Apresentar carta de anuência do confrontante."}}));
        // A row gets its button only if the host has the menu path it names. The action here just
        // counts, so a test can tell that a click on the button reached it.
        QMenu* zelvar = host.criarMenu("Zelvar");
        zelvar->addAction("Exigências por Cartório", [this] { ++exigenciasAbertas; });
    }

    // A missing window is reported here but does not stop the test, so callers wrap the call in
    // ASSERT_TRUE before touching the table.
    QDialog* abrir()
    {
        abrirConferirProtocolo(&host);
        janela = dialogo("zelConferirDialog");
        EXPECT_NE(janela, nullptr);
        return janela;
    }

    // What the rule says of what the host holds now.
    std::vector<ItemConferencia> itensAgora()
    {
        // Gathers drawing, stored notes, configured validity of the matrícula and today's date
        // afresh. A call made after the drawing changed therefore describes the new drawing,
        // whatever an open window still shows.
        EntradaConferencia entrada = entradaDoDesenho(host.desenhoAtual());
        entrada.notas = notas();
        entrada.validadeDias = config().validadeMatriculaDias;
        entrada.hoje = QDate::currentDate();
        return conferirAntesDoProtocolo(entrada);
    }

    QTableWidget* tabela() { return em<QTableWidget>(janela, "zelConferirTabela"); }
    QString rotulo(const char* nome) { return em<QLabel>(janela, nome)->text(); }
    // Column 3 holds a widget and not a table item. A row without a button gives null here, which
    // the tests use as the sign that there is no shortcut.
    QPushButton* atalho(int linha) { return qobject_cast<QPushButton*>(tabela()->cellWidget(linha, 3)); }

    // The window deletes itself when closed; a QPointer then turns null, where a plain pointer
    // would be left dangling.
    QPointer<QDialog> janela;
    int exigenciasAbertas = 0;
};

TEST_F(Conferir, abreComTamanhoNomesENota)
{
    ASSERT_TRUE(abrir());
    EXPECT_EQ(janela->windowTitle(), "Conferir antes do Protocolo — Quarvel Zelvar");
    EXPECT_EQ(janela->minimumSize(), QSize(900, 560));
    EXPECT_EQ(janela->size(), QSize(1180, 760));
    EXPECT_TRUE(janela->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(janela->parentWidget(), host.janelaPrincipal());
    // The host must have been asked to show the window, and only once.
    ASSERT_EQ(host.chamadasDe("mostrarJanela").size(), 1);
    for (const char* nome : {"zelConferirWord", "zelConferirDeNovo"})
        EXPECT_NE(em<QPushButton>(janela, nome), nullptr);
    QStringList cabecalhos;
    for (int c = 0; c < tabela()->columnCount(); ++c)
        cabecalhos << tabela()->horizontalHeaderItem(c)->text();
    EXPECT_EQ(cabecalhos, (QStringList{"", "Item", "Encontrado", "Ir para"}));
    // With the last section stretched, Qt would ignore the resize mode of column 3. It has to be
    // off for the buttons' column to follow its contents while column 2 takes the free width.
    QHeaderView* colunas = tabela()->horizontalHeader();
    EXPECT_FALSE(colunas->stretchLastSection());
    EXPECT_EQ(colunas->sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_EQ(tabela()->columnWidth(0), 30);
    EXPECT_EQ(colunas->sectionResizeMode(1), QHeaderView::Interactive);
    EXPECT_EQ(tabela()->columnWidth(1), 330);
    EXPECT_EQ(colunas->sectionResizeMode(2), QHeaderView::Stretch);
    EXPECT_EQ(colunas->sectionResizeMode(3), QHeaderView::ResizeToContents);
    // This label is found by its text among all labels of the window. Only the beginning is
    // compared, so more text may follow it.
    bool temNota = false;
    for (QLabel* l : janela->findChildren<QLabel*>())
        temNota |= l->text().startsWith("Cruza o desenho (Bloco de Identificação, Proprietários, Confrontantes, "
                                        "Checklist, pontos e carimbos), as leituras do Zelvar + e as notas "
                                        "devolutivas do mesmo cartório. Sem IA e sem crédito.");
    EXPECT_TRUE(temNota);
}

// Every item of the check under its group, in its state's symbol and colour,
// with a way into the host only where the host holds the tool.
TEST_F(Conferir, cadaItemSobSeuGrupoComSimboloCorEAtalho)
{
    // Computed on the same unchanged drawing that the window is about to read, so both lists must
    // agree item by item.
    const std::vector<ItemConferencia> itens = itensAgora();
    ASSERT_TRUE(abrir());
    const std::vector<LinhaDaConferencia> linhas = linhasDaTabela(itens);
    QTableWidget* t = tabela();
    ASSERT_EQ(t->rowCount(), int(linhas.size()));

    int grupos = 0, botoes = 0, destacados = 0, simples = 0, semMenu = 0;
    for (int r = 0; r < t->rowCount(); ++r) {
        const LinhaDaConferencia& linha = linhas[size_t(r)];
        // A negative index marks a group heading, which spans all four columns and has no button;
        // any other value is the position of the row's item in itens.
        if (linha.item < 0) {
            ++grupos;
            EXPECT_EQ(t->columnSpan(r, 0), 4) << r;
            EXPECT_EQ(t->item(r, 0)->text(), linha.grupo);
            EXPECT_TRUE(t->item(r, 0)->font().bold());
            // The group's colours as the theme makes them.
            EXPECT_EQ(t->item(r, 0)->background().color(), PluginTema::fundoSuave(QColor(233, 238, 244)));
            EXPECT_EQ(t->item(r, 0)->foreground().color(), PluginTema::textoForte(QColor(34, 56, 79)));
            EXPECT_EQ(t->cellWidget(r, 3), nullptr);
            continue;
        }
        const ItemConferencia& item = itens[size_t(linha.item)];
        EXPECT_EQ(t->columnSpan(r, 0), 1) << r;
        EXPECT_EQ(t->item(r, 0)->text(), marcaDoEstado(item.estado).simbolo) << r;
        EXPECT_EQ(t->item(r, 0)->foreground().color(), PluginTema::textoForte(marcaDoEstado(item.estado).cor)) << r;
        EXPECT_EQ(t->item(r, 0)->textAlignment(), int(Qt::AlignCenter));
        EXPECT_EQ(t->item(r, 1)->text(), item.texto);
        EXPECT_EQ(t->item(r, 2)->text(), item.detalhe);
        for (int c = 0; c < 3; ++c)
            EXPECT_FALSE(t->item(r, c)->flags() & Qt::ItemIsEditable);
        QPushButton* b = atalho(r);
        // Two conditions decide the button: the item names a menu path, and the host has that
        // path.
        const bool noHost = !item.caminho.isEmpty() && existeMenuDoQuarvel(&host, item.caminho);
        // Adds 1 only for a path the host lacks; an item with no path at all adds nothing.
        semMenu += !item.caminho.isEmpty() && !noHost;
        // Fails both for a missing button and for one too many. It is an ASSERT because the checks
        // below use the button.
        ASSERT_EQ(b != nullptr, noHost) << item.texto.toStdString() << " " << item.caminho.toStdString();
        if (!b)
            continue;
        ++botoes;
        EXPECT_EQ(b->objectName(), "zelConferirIrPara");
        EXPECT_EQ(b->text(), item.botao);
        EXPECT_EQ(b->toolTip(), item.caminho);
        // Only what is missing or needs attention gets the highlighted style; a row in any other
        // state keeps a plain button with an empty style sheet.
        if (item.estado == EstadoDaConferencia::Falta || item.estado == EstadoDaConferencia::Alerta) {
            ++destacados;
            EXPECT_EQ(b->styleSheet(), PluginTema::estiloBotaoDestacado());
        } else {
            ++simples;
            EXPECT_EQ(b->styleSheet(), "") << int(item.estado);
        }
    }
    // The sample gives each kind of row, so that the loop above saw them all.
    EXPECT_GE(grupos, 5);
    EXPECT_GT(destacados, 0);
    EXPECT_GT(simples, 0);
    EXPECT_GT(semMenu, 0) << "caminhos que o host não tem ficam sem botão";

    // The score is computed from the same items; its three numbers fill the text in the order
    // conferem, conferir, faltam.
    const PlacarDaConferencia placar = placarDaConferencia(itens);
    EXPECT_EQ(rotulo("zelConferirPlacar"),
              QString("<b style='color:#2e7d32'>\u2713 %1 conferem</b> &nbsp; <b style='color:#b7791f'>\u26A0 %2 "
                      "conferir</b> &nbsp; <b style='color:#c62828'>\u2716 %3 faltam</b>")
                  .arg(placar.conferem)
                  .arg(placar.conferir)
                  .arg(placar.faltam));
    EXPECT_EQ(rotulo("zelConferirCabecalho"),
              "<b style='font-size:15px'>Fazenda Boa Esperança</b> <span style='color:" + PluginTema::nota()
                  + "'>matrícula 23.456 \u00B7 CNS 025478 \u00B7 Silvânia/GO</span>");
    // The state line is empty after a first check with a drawing open; it is filled when there is
    // no drawing, on a new check and by the report.
    EXPECT_EQ(rotulo("zelConferirEstado"), "");
}

TEST_F(Conferir, atalhoAbreAFerramentaPeloMenuDoHost)
{
    ASSERT_TRUE(abrir());
    QPushButton* doHost = nullptr;
    QPushButton* exigencias = nullptr;
    // Picks the first button with a path of the host's own tools, and the one for the requirements
    // entry that SetUp added.
    for (int r = 0; r < tabela()->rowCount(); ++r) {
        if (QPushButton* b = atalho(r)) {
            if (!doHost && b->toolTip().startsWith("Georreferenciamento"))
                doHost = b;
            if (b->toolTip() == "Zelvar \u203A Exigências por Cartório")
                exigencias = b;
        }
    }
    ASSERT_NE(doHost, nullptr);
    ASSERT_NE(exigencias, nullptr) << "a nota do mesmo cartório leva às exigências";
    EXPECT_EQ(exigencias->text(), "Exigências...");
    EXPECT_EQ(exigencias->styleSheet(), "") << "item informativo: botão simples";

    // Copied before the click, so the comparison does not need the button to be still there
    // afterwards.
    const QString caminho = doHost->toolTip();
    QTest::mouseClick(doHost, Qt::LeftButton);
    // The host's menu may be called only after the click has returned, so the event loop is given
    // up to two seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.chamadasDe("menu").isEmpty(); }, 2000));
    EXPECT_EQ(host.chamadasDe("menu").front().argumentos, QStringList{caminho});

    QTest::mouseClick(exigencias, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return exigenciasAbertas == 1; }, 2000));
}

TEST_F(Conferir, semDesenhoConfereOVazioEPedeODesenho)
{
    // Without a drawing the rule still runs on an empty entry, so the table has rows; the header
    // falls back to a fixed text and the state line asks for the drawing.
    host.definirDesenho(nullptr);
    const std::vector<ItemConferencia> itens = itensAgora();
    ASSERT_TRUE(abrir());
    EXPECT_EQ(rotulo("zelConferirCabecalho"), "<b style='font-size:15px'>Imóvel sem nome no Bloco</b> <span "
                                              "style='color:"
                                                  + PluginTema::nota() + "'></span>");
    EXPECT_EQ(rotulo("zelConferirEstado"), "Abra o desenho do imóvel para conferir.");
    EXPECT_EQ(tabela()->rowCount(), int(linhasDaTabela(itens).size()));

    // The minute can turn between click and check, for instance from 10:59 to 11:00, so the time
    // is taken on both sides and either one is accepted.
    const QString antes = QTime::currentTime().toString("HH:mm");
    QTest::mouseClick(em<QPushButton>(janela, "zelConferirDeNovo"), Qt::LeftButton);
    const QString depois = QTime::currentTime().toString("HH:mm");
    const QString estado = rotulo("zelConferirEstado");
    EXPECT_TRUE(estado == "Conferido de novo às " + antes + "." || estado == "Conferido de novo às " + depois + ".")
        << estado.toStdString();
}

TEST_F(Conferir, conferirDeNovoLeODesenhoOutraVez)
{
    ASSERT_TRUE(abrir());
    const int linhasAntes = tabela()->rowCount();
    // The new block has nothing but the name, so the second part of the header must come out empty
    // after the next check.
    host.desenho()->definirBloco(QJsonObject{{"imovel", "Sítio Novo"}});
    host.desenho()->definirProprietarios(QJsonArray());
    EXPECT_TRUE(rotulo("zelConferirCabecalho").contains("Fazenda Boa Esperança")) << "só lê ao conferir";

    QTest::mouseClick(em<QPushButton>(janela, "zelConferirDeNovo"), Qt::LeftButton);
    EXPECT_EQ(rotulo("zelConferirCabecalho"),
              "<b style='font-size:15px'>Sítio Novo</b> <span style='color:" + PluginTema::nota() + "'></span>");
    EXPECT_TRUE(rotulo("zelConferirEstado").startsWith("Conferido de novo às "));
    const std::vector<ItemConferencia> itens = itensAgora();
    const std::vector<LinhaDaConferencia> linhas = linhasDaTabela(itens);
    ASSERT_EQ(tabela()->rowCount(), int(linhas.size()));
    // Were the count the same as before, a table that had not been refilled could pass the
    // comparison above.
    EXPECT_NE(tabela()->rowCount(), linhasAntes);
    // A span left over from the first filling would cover the cells of an item row, so each row is
    // checked: 4 for a heading, 1 for an item.
    for (int r = 0; r < tabela()->rowCount(); ++r)
        EXPECT_EQ(tabela()->columnSpan(r, 0), linhas[size_t(r)].item < 0 ? 4 : 1) << "linha " << r;
}

// python-docx reads the paragraphs as a word processor shows them.
QStringList paragrafosDoDocx(const QString& caminho)
{
    // The path goes in as an argument and not inside the script, so quotes and signs in a file
    // name cannot break it. JSON keeps the paragraphs apart even if one contains a line break.
    QProcess p;
    p.start(kPython, {"-c",
                      "import docx, json, sys\n"
                      "print(json.dumps([p.text for p in docx.Document(sys.argv[1]).paragraphs], ensure_ascii=False))",
                      caminho});
    EXPECT_TRUE(p.waitForFinished(60000));
    // If Python fails, the exit code is reported and the list comes back empty, so the caller's
    // comparison fails too.
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QStringList l;
    for (const QJsonValue& v : QJsonDocument::fromJson(p.readAllStandardOutput()).array())
        l << v.toString();
    return l;
}

TEST_F(Conferir, relatorioEmWordComOsItensDaUltimaConferencia)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // The block is read and only its name replaced, so matrícula, CNS and town remain for the
    // report's second line. The name holds quotes, an ampersand and a tag, which must reach the
    // document as plain characters.
    QJsonObject bloco = host.desenho()->lerBlocoDeIdentificacao();
    bloco.insert("imovel", "Sítio \"Santo\" & 'Cia' <b>");
    host.desenho()->definirBloco(bloco);
    // Taken before the changes below, as the report must match this check and not the later state
    // of the drawing and the notes.
    const std::vector<ItemConferencia> itens = itensAgora();
    ASSERT_TRUE(abrir());

    // Changed after the check: the report still writes what the window shows.
    host.desenho()->definirBloco(QJsonObject{{"imovel", "Outro"}});
    guardar(notaDe("20250102-090000-b2", "025478", "Silvânia", "GO", {{C::Retificacao, "Retificar a área."}}));

    const QString caminho = pasta.filePath("Relatório & <cópia>.docx");
    host.responderArquivoParaSalvar = [&](const QString&, const QString&, const QString&) { return caminho; };
    QTest::mouseClick(em<QPushButton>(janela, "zelConferirWord"), Qt::LeftButton);

    const auto escolhas = host.chamadasDe("escolherArquivoParaSalvar");
    ASSERT_EQ(escolhas.size(), 1);
    EXPECT_EQ(escolhas[0].argumentos,
              (QStringList{"Conferência antes do protocolo", "Conferência antes do protocolo.docx", "Word (*.docx)"}));
    // The label shows rich text, so the file name has to appear escaped: & as &amp; and < as &lt;.
    EXPECT_EQ(rotulo("zelConferirEstado"), "Relatório gravado: Relatório &amp; &lt;cópia&gt;.docx");
    ASSERT_EQ(host.chamadasDe("abrirArquivo").size(), 1);
    EXPECT_EQ(host.chamadasDe("abrirArquivo")[0].argumentos, QStringList{caminho});

    // What the window itself does has been checked by now, so that part counts even where Python
    // is not installed.
    if (!QFile::exists(kPython))
        FALTA_FERRAMENTA("sem python3");
    QStringList esperado = {"Conferência antes do protocolo — " + QDate::currentDate().toString("dd/MM/yyyy"),
                            "Sítio \"Santo\" & 'Cia' <b> matrícula 23.456 \u00B7 CNS 025478 \u00B7 Silvânia/GO"};
    esperado += linhasDoRelatorio(itens);
    EXPECT_EQ(paragrafosDoDocx(caminho), esperado);

    // LibreOffice opens it as a word processor would.
    const QString copia = pasta.filePath("relatorio.docx");
    // The copy has a plain name, from which the name of the PDF expected below follows.
    ASSERT_TRUE(QFile::copy(caminho, copia));
    QProcess conversao;
    conversao.start("bash", {kConversor, pasta.filePath("pdf"), copia});
    ASSERT_TRUE(conversao.waitForFinished(180000));
    // Exit code 77 is taken as LibreOffice not being installed; any other code but 0 is a failure.
    if (conversao.exitCode() == 77)
        FALTA_FERRAMENTA("LibreOffice ausente");
    EXPECT_EQ(conversao.exitCode(), 0) << conversao.readAll().toStdString();
    // QFileInfo gives size 0 for a file that does not exist, so this covers a missing PDF as well
    // as an empty one.
    EXPECT_GT(QFileInfo(pasta.filePath("pdf/relatorio.pdf")).size(), 0);
}

TEST_F(Conferir, relatorioCanceladoOuQueNaoGrava)
{
    ASSERT_TRUE(abrir());
    // An empty path is how the host reports that the user cancelled; the window must then leave
    // its state line empty.
    host.responderArquivoParaSalvar = [](const QString&, const QString&, const QString&) { return QString(); };
    QTest::mouseClick(em<QPushButton>(janela, "zelConferirWord"), Qt::LeftButton);
    EXPECT_EQ(rotulo("zelConferirEstado"), "");

    // The folder does not exist, so the write fails: the state line turns to the theme's error
    // colour, and the host is not asked to open a file.
    host.responderArquivoParaSalvar = [](const QString&, const QString&, const QString&) {
        return QStringLiteral("/nao/existe/esta/pasta/r.docx");
    };
    QTest::mouseClick(em<QPushButton>(janela, "zelConferirWord"), Qt::LeftButton);
    const QString estado = rotulo("zelConferirEstado");
    EXPECT_TRUE(estado.startsWith("<span style='color:" + PluginTema::erro() + "'>")) << estado.toStdString();
    EXPECT_TRUE(estado.contains("Não foi possível")) << estado.toStdString();
    EXPECT_TRUE(host.chamadasDe("abrirArquivo").isEmpty());
    EXPECT_FALSE(QFile::exists("/nao/existe/esta/pasta/r.docx"));
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
