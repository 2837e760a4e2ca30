/*
 * Checks how the wizard's window opens and what it shows, in its two faces: the full one with
 * cards and the automatic one that imports documents. Most tests build a window through the
 * fixture, find its widgets by object name and compare texts, counts and sizes; others go through
 * the two entry functions with a simulated host standing in for the dialog run. Saved state such
 * as pending documents and the token balance is written before the window is created, because the
 * window is expected to show it from the start. Window sizes depend on the screen, so they are
 * measured in child processes, each started with its own offscreen screen.
 */
#include <QDialog>
#include <QListWidget>
#include <QScrollArea>
#include <QSplitter>
#include <QTemporaryDir>

#include "ApoioAssistente.h"
#include "ApoioRecepcaoEsperada.h"
#include "ApoioTela.h"
#include "QuarvelDesenho.h"
#include "service/IaCliente.h"
#include "service/IaProtocolo.h"
#include "shell/tema/PluginTema.h"
#include "storage/pasta/Armazem.h"
#include "wizard/ZelvarMaisJanela.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// ------------------------------------------------------------- the buttons

TEST_F(Assistente, semTrechosOsConfrontantesNemAbrem)
{
    QDialog tabela;
    // A missing key, an empty array and a text where an array belongs all count as no segments.
    for (const QJsonObject& dados :
         {QJsonObject{}, QJsonObject{{"trechos", QJsonArray{}}}, QJsonObject{{"trechos", "três trechos"}}}) {
        HostSimulado h;
        h.conduzirDialogo = [](QDialog*) {
            ADD_FAILURE() << "a janela não deveria abrir";
            return 0;
        };
        EXPECT_TRUE(abrirZelvarMais(&h, &tabela, dados, false).isEmpty());
        EXPECT_TRUE(abrirImportarDocumentos(&h, &tabela, dados, false).isEmpty());
        const auto avisos = h.chamadasDe("informar");
        // Stops here if a notice is missing, since both are indexed below: the first comes from
        // abrirZelvarMais, the second from abrirImportarDocumentos.
        ASSERT_EQ(avisos.size(), 2);
        EXPECT_EQ(avisos[0].argumentos, (QStringList{"Zelvar +", "Marque os trechos primeiro: o Zelvar abre um cartão "
                                                                 "para cada confrontante."}));
        EXPECT_EQ(avisos[1].argumentos,
                  (QStringList{"Importar Confrontantes", "Marque os trechos primeiro: cada documento é ligado ao "
                                                         "trecho da divisa do confrontante."}));
        EXPECT_EQ(avisos[0].pai, &tabela);
        EXPECT_EQ(avisos[1].pai, &tabela);
        EXPECT_TRUE(h.chamadasDe("executarDialogo").isEmpty());
    }
}

TEST_F(Assistente, aTabelaDoHostFechadaNoMeioDaJanelaNaoDerruba)
{
    // On the heap because the simulated host deletes it; a local one would be destroyed twice.
    auto* tabela = new QDialog;
    host.conduzirDialogo = [tabela](QDialog*) {
        delete tabela; // the host closes its table dialog under the wizard
        // The run reports 1, which is QDialog::Accepted, and the call must still return nothing
        // and not touch the deleted parent.
        return 1;
    };
    EXPECT_TRUE(abrirZelvarMais(&host, tabela, tabelaDosDonos(), true).isEmpty());
}

// ------------------------------------------------------------- the window

TEST_F(Assistente, janelaDosProprietariosVazia)
{
    host.definirDesenho(nullptr);
    auto j = janela(true, {});
    EXPECT_EQ(j->objectName(), "zelMaisDialog");
    EXPECT_EQ(j->windowTitle(), "Zelvar + · documentos dos proprietários");
    EXPECT_EQ(j->minimumSize(), QSize(980, 640));
    // With no owners at all there is still one card, with a count of 0.
    ASSERT_EQ(j->vista().cartoes.size(), 1u);
    EXPECT_EQ(j->vista().cartoes[0].quantidade, 0);
    QTabWidget* abas = achar<QTabWidget>(j.get(), "zelMaisAbas");
    EXPECT_EQ(abas->count(), 2);
    EXPECT_EQ(abas->tabText(0), "Proprietários  0");
    EXPECT_EQ(abas->tabText(1), "Confrontantes");
    EXPECT_EQ(abas->currentIndex(), 0);
    EXPECT_EQ(abas->widget(0), j->findChild<QScrollArea*>("zelMaisCartoes"));
    QListWidget* pendentes = achar<QListWidget>(j.get(), "zelMaisPendentes");
    ASSERT_EQ(pendentes->count(), 1);
    EXPECT_EQ(pendentes->item(0)->text(), "Nada guardado para a outra janela.");
    for (const char* nome : {"zelMaisCompleto", "zelMaisCabecalho", "zelMaisZonaGeral", "zelMaisDivisao", "zelMaisDocs",
                             "zelMaisAnaliseTitulo", "zelMaisAnalise", "zelMaisEstado", "zelMaisSimular", "zelMaisLer",
                             "zelMaisInserir", "zelMaisCancelar", "zelMaisCartao_prop", "zelMaisQtd_prop",
                             "zelMaisZona_prop:mat", "zelMaisZona_prop:travado"})
        EXPECT_NE(j->findChild<QWidget*>(nome), nullptr) << nome;
    EXPECT_EQ(achar<QPushButton>(j.get(), "zelMaisInserir")->text(), "Inserir na tabela");
    EXPECT_EQ(achar<QTableWidget>(j.get(), "zelMaisDocs")->columnCount(), 5);
    // The drop zone of the automatic face must not exist in this one.
    EXPECT_EQ(j->findChild<QWidget*>("zelImportarZona"), nullptr);
    // Cancel without a drawing writes nothing anywhere and rejects.
    achar<QPushButton>(j.get(), "zelMaisCancelar")->click();
    EXPECT_EQ(j->result(), QDialog::Rejected);
}

TEST_F(Assistente, janelaDosConfrontantesComecaNosCartoes)
{
    auto j = vizinhos();
    // The number of cards is taken from the window and then required in the title and in the tab,
    // so the two cannot disagree.
    const int n = int(j->vista().cartoes.size());
    ASSERT_GE(n, 3);
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Zelvar + · %1 confrontante(s)").arg(n));
    QTabWidget* abas = achar<QTabWidget>(j.get(), "zelMaisAbas");
    EXPECT_EQ(abas->tabText(0), "Proprietários");
    EXPECT_EQ(abas->tabText(1), QStringLiteral("Confrontantes  %1").arg(n));
    EXPECT_EQ(abas->currentIndex(), 1);
    EXPECT_EQ(achar<QPushButton>(j.get(), "zelMaisInserir")->text(), "Inserir nos trechos");
    for (const Cartao& c : j->vista().cartoes)
        EXPECT_NE(j->findChild<QWidget*>("zelMaisCartao_" + c.chave), nullptr) << c.chave.toStdString();
}

TEST_F(Assistente, documentosGuardadosParaAOutraJanela)
{
    const QString a = pasta.pdf("trecho final vizinho.pdf", 2);
    const QString b = pasta.pdf("outro vizinho.pdf", 2);
    // Stored before the window opens: these are the documents left over from an earlier one, shown
    // below with "(de antes)".
    host.desenho()->gravarDados(
        "zelvarMais",
        QJsonObject{{"pendentes",
                     QJsonArray{QJsonObject{{"arquivo", a}, {"tipo", "matricula_final"}, {"para", "confrontantes"}},
                                QJsonObject{{"arquivo", b}, {"tipo", "casamento"}, {"para", "confrontantes"}}}}});
    auto j = donos();
    const QString agora = pasta.png("rg vizinho.png");
    j->adicionarDocs({agora});
    // The row's index and its destination box are looked up next, so the checking of the added
    // file has to be over and the list settled.
    esperarVerificacao(j);
    assentar();
    // "Janela dos confrontantes" picked on its row.
    auto* destino = achar<QComboBox>(
        j.get(), QStringLiteral("zelMaisDocDestino_%1").arg(indiceDoDocumento(j->vista().docs, agora)));
    // Picked by the item's data, so the visible label can change without breaking this.
    destino->setCurrentIndex(destino->findData("@confrontantes"));
    // Confirms that the choice reached the document before the window is rebuilt from it.
    ASSERT_EQ(j->documentoListado(agora)->destino, Destino(Marca::Confrontantes));
    j->montar();
    QListWidget* pendentes = achar<QListWidget>(j.get(), "zelMaisPendentes");
    // Two stored earlier plus the one just redirected. The new one carries no "(de antes)", and
    // the tab counts all three.
    ASSERT_EQ(pendentes->count(), 3);
    EXPECT_EQ(pendentes->item(0)->text(), "Matrícula (trecho final) — trecho final vizinho.pdf (de antes)");
    EXPECT_EQ(pendentes->item(1)->text(), "Certidão de casamento — outro vizinho.pdf (de antes)");
    EXPECT_EQ(pendentes->item(2)->text(), "RG, CPF ou CNH — rg vizinho.png");
    EXPECT_EQ(achar<QTabWidget>(j.get(), "zelMaisAbas")->tabText(1), "Confrontantes  · 3 guardado(s)");
}

TEST_F(Assistente, cabecalhoContaAsLeiturasEsperando)
{
    host.definirDesenho(nullptr);
    auto j = janela(true, {});
    QLabel* cabecalho = achar<QLabel>(j.get(), "zelMaisCabecalho");
    EXPECT_EQ(cabecalho->text(), "<b>Leituras: 0 de 1</b> &nbsp;·&nbsp; " + textoCreditos().toHtmlEscaped());
    // With no document waiting there is nothing to read or to price.
    EXPECT_FALSE(achar<QPushButton>(j.get(), "zelMaisLer")->isEnabled());
    EXPECT_FALSE(achar<QPushButton>(j.get(), "zelMaisSimular")->isEnabled());

    const QString mat = pasta.pdf("matricula.pdf", 2);
    const QString scan = pasta.png("scan.png");
    j->adicionarDocs({mat, scan});
    esperarVerificacao(j);
    assentar();
    // The picture no name labels goes to the service to identify, and is priced as that request.
    const int esperado = estimarQuarvelTokens("matricula", {mat}) + estimarQuarvelTokens("auto", {scan});
    // The two waiting documents are counted apart and leave "0 de 1" as it was; their price is the
    // sum of the two estimates, one per request.
    EXPECT_EQ(cabecalho->text(), QStringLiteral("<b>Leituras: 0 de 1</b> · 2 esperando leitura (~%1 QuarvelTokens) "
                                                "&nbsp;·&nbsp; ")
                                         .arg(textoQuarvelTokens(esperado))
                                     + textoCreditos().toHtmlEscaped());
    // Something waits: it may be read or priced.
    EXPECT_TRUE(achar<QPushButton>(j.get(), "zelMaisLer")->isEnabled());
    EXPECT_TRUE(achar<QPushButton>(j.get(), "zelMaisSimular")->isEnabled());
    // Inserting never waits for the reading: what was typed goes in as it is.
    EXPECT_TRUE(achar<QPushButton>(j.get(), "zelMaisInserir")->isEnabled());
}

// Before anything is read, both faces show the balance the settings last
// heard of, as the menu does; "—" only while none was ever heard.
TEST_F(Assistente, saldoGuardadoAntesDeQualquerLeitura)
{
    const struct
    {
        int restantes;
        const char* linha;
    } casos[] = {
        {-1, "QuarvelTokens: —"},
        {2500, "QuarvelTokens: 2.500 disponíveis (≈ 10 áreas pequenas)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linha);
        // Saved before either window is created, since the balance must be there without any
        // reading.
        ASSERT_TRUE(alterarConfig([&](ConfigZelvar& cfg) {
            cfg.creditosRestantes = c.restantes;
            return true;
        }));
        const auto cartoes = donos();
        // In the full face the balance closes the header line, after the count of readings; the
        // automatic face has a label of its own for it.
        EXPECT_TRUE(achar<QLabel>(cartoes.get(), "zelMaisCabecalho")->text().endsWith(QString::fromUtf8(c.linha)));
        const auto automatica = janela(true, tabelaDosDonos(), true);
        EXPECT_EQ(
            achar<QLabel>(automatica.get(), "zelImportarGasto")->text(),
            QStringLiteral("<span style='color:%1'>%2</span>").arg(PluginTema::nota(), QString::fromUtf8(c.linha)));
    }
}

TEST_F(Assistente, faceAutomatica)
{
    // The third argument picks the automatic face.
    auto j = janela(true, tabelaDosDonos(), true);
    EXPECT_EQ(j->objectName(), "zelImportarDialog");
    EXPECT_EQ(j->windowTitle(), "Importar Proprietários — Quarvel Zelvar");
    EXPECT_EQ(j->minimumSize(), QSize(640, 480));
    // The full face is built but hidden. isHidden is asked because isVisible is also false for a
    // child of a window not yet shown.
    EXPECT_TRUE(achar<QWidget>(j.get(), "zelMaisCompleto")->isHidden());
    ZonaGeral* zona = achar<ZonaGeral>(j.get(), "zelImportarZona");
    EXPECT_EQ(zona->minimumHeight(), 200);
    EXPECT_TRUE(
        achar<QLabel>(zona, "zelMaisZonaGeralTexto")->text().contains("Arraste aqui os documentos dos proprietários"));
    for (const char* nome :
         {"zelImportarProgresso", "zelImportarBarra", "zelImportarTabela", "zelImportarResultado",
          "zelImportarConferir", "zelImportarGasto", "zelImportarMais", "zelImportarAbrir", "zelImportarFechar"})
        EXPECT_NE(j->findChild<QWidget*>(nome), nullptr) << nome;
    EXPECT_EQ(achar<QTableWidget>(j.get(), "zelImportarTabela")->horizontalHeaderItem(2)->text(), "Pessoa");
    // The one table of that name: the one the face fills.
    EXPECT_EQ(j->findChildren<QTableWidget*>("zelImportarTabela").size(), 1);
    // The same face for the neighbours differs in its title and in the third column, which names
    // the boundary segment instead of the person.
    auto v = janela(false, tabelaDosVizinhos(), true);
    EXPECT_EQ(v->windowTitle(), "Importar Confrontantes — Quarvel Zelvar");
    EXPECT_EQ(achar<QTableWidget>(v.get(), "zelImportarTabela")->horizontalHeaderItem(2)->text(), "Trecho da divisa");
}

// --------------------------------------------------------- sizes by screen

// Run in a process of its own, with the offscreen screen the parent gave.
TEST_F(Assistente, DISABLED_tamanhoNaTelaDoProcessoFilho)
{
    const QByteArray esperado = qgetenv("ZELVAR_TAMANHOS_ESPERADOS");
    // Without the parent's variable there is no size to compare with, as when disabled tests are
    // run by hand.
    if (esperado.isEmpty())
        GTEST_SKIP() << "só no processo filho";
    // The full face comes first, then the automatic one: "980x640;800x595" asks for 980 by 640 and
    // 800 by 595.
    const QList<QByteArray> tamanhos = esperado.split(';');
    ASSERT_EQ(tamanhos.size(), 2);
    auto tamanho = [](const QByteArray& t) {
        // value(i) gives an empty entry when a side is missing, so a malformed size becomes 0 and
        // fails the comparison instead of reading out of range.
        const QList<QByteArray> lados = t.split('x');
        return QSize(lados.value(0).toInt(), lados.value(1).toInt());
    };
    EXPECT_EQ(donos()->size(), tamanho(tamanhos[0]));
    EXPECT_EQ(janela(true, tabelaDosDonos(), true)->size(), tamanho(tamanhos[1]));
}

TEST(TamanhoDaJanela, pelaAreaDaTela)
{
    // The variable marks the child process, which must not start children of its own.
    if (!qEnvironmentVariableIsEmpty("ZELVAR_TAMANHOS_ESPERADOS"))
        GTEST_SKIP();
    const struct
    {
        int largura, altura;
        // The sizes fit a share of the screen held between limits. At 1200x900 the full face is
        // 92% by 90%, 1104x810; at 1000x700 that would be 920x630, so the minimum of 980x640
        // holds; at 2000x1200 it stops at 1320x860. The automatic face at 1000x700 is 80% by 85%,
        // 800x595, and stops at 860x640 on the larger two.
        const char* esperados;
    } casos[] = {{2000, 1200, "1320x860;860x640"}, {1200, 900, "1104x810;860x640"}, {1000, 700, "980x640;800x595"}};
    // Holds the screen descriptions, so it has to outlive the child processes that read them.
    QTemporaryDir pasta;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.esperados);
        const QByteArray tela =
            telaOffscreen(pasta.filePath(QStringLiteral("tela%1.json").arg(c.largura)), c.largura, c.altura);
        ASSERT_FALSE(tela.isEmpty());
        // Qt picks its platform, and with it the screen, when the application starts, so each
        // screen needs a new process.
        const TestesNoFilho filho = rodarTestesNoFilho("Assistente.DISABLED_tamanhoNaTelaDoProcessoFilho",
                                                       {{"ZELVAR_TESTE_TELA", "1"},
                                                        {"QT_QPA_PLATFORM", QString::fromUtf8(tela)},
                                                        {"ZELVAR_TAMANHOS_ESPERADOS", c.esperados}},
                                                       60000);
        EXPECT_EQ(filho.desfecho(), QStringLiteral("o processo filho terminou com o código 0"))
            << filho.saida.toStdString();
        // Exit code 0 is not enough: a skipped test ends with it too. This line appears only if
        // the test really ran and passed.
        EXPECT_TRUE(filho.saida.contains("[  PASSED  ] 1 test")) << filho.saida.toStdString();
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
