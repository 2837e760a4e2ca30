/*
 * Exercises a simulated host application from outside: commands, question boxes, modal dialogs,
 * windows, menus, icons, appearance, drawing and view. Each host test builds its own HostSimulado,
 * so no record or script passes from one test to the next. A test assigns callbacks such as
 * responderSimNao or conduzirDialogo, makes the calls that consult them, then reads the log back
 * through chamadas and chamadasDe. A callback has to be in place before the call it answers.
 * Style, palette and the quarvelEscuro property belong to the application and outlive a host, so
 * the appearance test restores them through a fixture.
 */
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <gtest/gtest.h>
#include <limits>

#include "DesenhoSimulado.h"
#include "HostSimulado.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

// Matches exact texts on two levels only, a menu bar title and then the direct entries of that
// menu; submenus are not entered. The first match wins and nullptr means no such entry, so a
// caller checks the result before triggering it. The action still belongs to its menu.
QAction* acaoDoMenu(QMainWindow* janela, const QString& menu, const QString& entrada)
{
    // A menu bar action can exist without a menu, hence the test of m->menu() before its entries
    // are walked.
    for (QAction* m : janela->menuBar()->actions())
        if (m->text() == menu && m->menu())
            for (QAction* a : m->menu()->actions())
                if (a->text() == entrada)
                    return a;
    return nullptr;
}

TEST(HostSimulado, comandoTecladoPorQualquerApelidoSemDiferencaDeCaixa)
{
    HostSimulado host;
    int orcamentos = 0;
    // Both nicknames share one callback, so the counter adds up runs by either: "orc" and "
    // Orcamento " make 2, which also shows that case and outer spaces are ignored.
    host.registrarComando({"ORCAMENTO", "ORC"}, "Novo Orçamento", "abre o orçamento", [&] { ++orcamentos; });
    // An empty callback still makes a command: typing it must report true although there is
    // nothing to run.
    host.registrarComando({"ZELCONFIG"}, "Configurações do Zelvar", "configurações", {});
    EXPECT_TRUE(host.executarComando("orc"));
    EXPECT_TRUE(host.executarComando(" Orcamento "));
    EXPECT_TRUE(host.executarComando("zelconfig"));
    // The whole word has to match; a registered nickname followed by one more letter is refused.
    EXPECT_FALSE(host.executarComando("ORCAMENTOS"));
    EXPECT_FALSE(host.executarComando(""));
    EXPECT_EQ(orcamentos, 2);
    // Three nicknames were registered but only two commands, listed in the order of registration.
    ASSERT_EQ(host.comandos().size(), 2u);
    EXPECT_EQ(host.comandos()[0].nome, "Novo Orçamento");
    EXPECT_EQ(host.comandos()[1].descricao, "configurações");
}

TEST(HostSimulado, caixasEPerguntasRespondidasPeloRoteiroEAnotadas)
{
    HostSimulado host;
    // With no script set the expected answers are no, 0 and an empty path. The 0 is not the
    // initial value 3 that was passed in. These calls go into the log as well and form its first
    // three entries.
    EXPECT_FALSE(host.perguntarSimNao(nullptr, "Excluir", "Excluir o orçamento?"));
    EXPECT_EQ(host.pedirInteiro(nullptr, "Trechos", "Quantos?", 3), 0);
    EXPECT_TRUE(host.escolherArquivoParaAbrir(nullptr, "Abrir KML", "KML (*.kml)").isEmpty());

    // Each script builds its answer from what it receives, which proves that the arguments arrive:
    // the question's text decides the yes, and the initial 3 comes back as 4.
    host.responderSimNao = [](const QString&, const QString& pergunta) { return pergunta.contains("orçamento"); };
    host.responderInteiro = [](const QString&, const QString&, int inicial) { return inicial + 1; };
    host.responderArquivoParaAbrir = [](const QString&, const QString&) { return QString("/tmp/a.kml"); };
    host.responderArquivoParaSalvar = [](const QString&, const QString& nome, const QString&) {
        return "/tmp/" + nome;
    };
    EXPECT_TRUE(host.perguntarSimNao(nullptr, "Excluir", "Excluir o orçamento?"));
    EXPECT_EQ(host.pedirInteiro(nullptr, "Trechos", "Quantos?", 3), 4);
    EXPECT_EQ(host.escolherArquivoParaAbrir(nullptr, "Abrir KML", "KML (*.kml)"), "/tmp/a.kml");
    EXPECT_EQ(host.escolherArquivoParaSalvar(nullptr, "Salvar proposta", "proposta.pdf", "PDF (*.pdf)"),
              "/tmp/proposta.pdf");
    host.avisar(nullptr, "Atenção", "Sem desenho.");
    host.informar(nullptr, "Zelvar +", "Marque os trechos primeiro.");
    host.abrirArquivo("/tmp/proposta.pdf");
    host.redesenhar();
    host.abrirFundoDeSatelite();

    // The log in full, in order of call: three unanswered calls, four scripted ones, then five
    // that return nothing, 12 in all. An additional entry recorded by any of these operations
    // would break the comparison.
    const QStringList esperadas{"perguntarSimNao",
                                "pedirInteiro",
                                "escolherArquivoParaAbrir",
                                "perguntarSimNao",
                                "pedirInteiro",
                                "escolherArquivoParaAbrir",
                                "escolherArquivoParaSalvar",
                                "avisar",
                                "informar",
                                "abrirArquivo",
                                "redesenhar",
                                "abrirFundoDeSatelite"};
    QStringList feitas;
    for (const auto& c : host.chamadas())
        feitas << c.operacao;
    EXPECT_EQ(feitas, esperadas);
    // Stops the test here if the size is wrong, because the next line indexes the list.
    ASSERT_EQ(host.chamadasDe("avisar").size(), 1);
    EXPECT_EQ(host.chamadasDe("avisar")[0].argumentos, (QStringList{"Atenção", "Sem desenho."}));
    EXPECT_EQ(host.chamadasDe("escolherArquivoParaSalvar")[0].argumentos,
              (QStringList{"Salvar proposta", "proposta.pdf", "PDF (*.pdf)"}));
    EXPECT_EQ(host.chamadasDe("abrirArquivo")[0].argumentos, QStringList{"/tmp/proposta.pdf"});
    // Index 1 is the second, scripted call. Its log holds the initial value as text, "3", and not
    // the answer 4; the parent widget is not logged.
    EXPECT_EQ(host.chamadasDe("pedirInteiro")[1].argumentos, (QStringList{"Trechos", "Quantos?", "3"}));
}

TEST(HostSimulado, dialogoModalConduzidoPeloTesteVisivelEDepoisEscondido)
{
    HostSimulado host;
    // Declared after the host so that it is destroyed first. A parent window destroyed earlier
    // would try to delete this child, which lives on the stack.
    QDialog dialogo(host.janelaPrincipal());
    dialogo.setWindowTitle("Zelvar +");
    // Without a driver the call returns 0 at once instead of waiting for a user.
    EXPECT_EQ(host.executarDialogo(&dialogo), 0);
    EXPECT_FALSE(dialogo.isVisible());

    bool visivelAoConduzir = false;
    // Visibility is read before accept, because accept hides the dialog. It also sets the result
    // to 1, which the driver hands back as the return value of executarDialogo.
    host.conduzirDialogo = [&](QDialog* d) {
        visivelAoConduzir = d->isVisible();
        d->accept();
        return d->result();
    };
    EXPECT_EQ(host.executarDialogo(&dialogo), 1);
    EXPECT_TRUE(visivelAoConduzir);
    EXPECT_FALSE(dialogo.isVisible());
    ASSERT_EQ(host.chamadasDe("executarDialogo").size(), 2);
    EXPECT_EQ(host.chamadasDe("executarDialogo")[0].argumentos, QStringList{"Zelvar +"});
}

// A wizard that asks for a confirmation of its own while the test drives it:
// the inner dialog gets the driver of its object name, the outer one goes on.
TEST(HostSimulado, dialogoAbertoDentroDeOutroConduzidoPeloNome)
{
    HostSimulado host;
    QDialog externo(host.janelaPrincipal());
    externo.setObjectName("zelMaisDialog");
    QStringList ordem;
    // Starts at a value that no driver here returns, so an inner call that never ran would show.
    int respostaInterna = -1;
    host.conduzirDialogo = [&](QDialog* d) {
        ordem << d->objectName();
        QDialog interno(d);
        interno.setObjectName("zelMaisConflitos");
        // Calls the host again from inside a driver. The inner dialog must get the driver of its
        // own name: this general one would open yet another inner dialog, without end.
        respostaInterna = host.executarDialogo(&interno);
        d->accept();
        return d->result();
    };
    host.conduzirPorNome["zelMaisConflitos"] = [&](QDialog* d) {
        ordem << d->objectName();
        EXPECT_TRUE(d->isVisible());
        // A driver may replace the drivers while it runs.
        host.conduzirPorNome.clear();
        // Rejecting leaves 0 as the dialog's result while the driver returns 7. The 7 checked
        // below shows that the driver's return value is what counts.
        d->reject();
        return 7;
    };
    EXPECT_EQ(host.executarDialogo(&externo), 1);
    EXPECT_EQ(respostaInterna, 7);
    EXPECT_EQ(ordem, (QStringList{"zelMaisDialog", "zelMaisConflitos"}));
    // A dialog of another name takes the general driver.
    QDialog outro(host.janelaPrincipal());
    outro.setObjectName("outro");
    // The earlier general driver would open a nested dialog again, and the drivers by name were
    // cleared above, so a plain one takes its place.
    host.conduzirDialogo = [](QDialog*) { return 3; };
    EXPECT_EQ(host.executarDialogo(&outro), 3);
}

TEST(HostSimulado, janelaMostradaFicaVisivelEAnotada)
{
    HostSimulado host;
    // Created on the heap because WA_DeleteOnClose makes Qt delete the window once it is closed.
    auto* janela = new QWidget(host.janelaPrincipal(), Qt::Window);
    janela->setWindowTitle("Orçamentos Salvos");
    janela->setAttribute(Qt::WA_DeleteOnClose);
    host.mostrarJanela(janela);
    EXPECT_TRUE(janela->isVisible());
    ASSERT_EQ(host.janelasMostradas().size(), 1);
    EXPECT_EQ(host.janelasMostradas()[0], janela);
    EXPECT_EQ(host.chamadasDe("mostrarJanela")[0].argumentos, QStringList{"Orçamentos Salvos"});
    janela->close();
    QApplication::processEvents();
    // Closing only posts the deletion, and processEvents does not carry out deferred deletions by
    // itself; sending them explicitly destroys the window before the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The list keeps the entry after its window is gone, and the entry then reads as null.
    EXPECT_TRUE(host.janelasMostradas()[0].isNull());
}

TEST(HostSimulado, mensagensNoRegistroENaBarraDeStatus)
{
    HostSimulado host;
    host.mostrarMensagem("Quarvel Zelvar — menu Zelvar disponível.");
    host.mostrarMensagem("segunda");
    // The log keeps both messages in order, whereas the status bar shows just the latest.
    EXPECT_EQ(host.mensagens(), (QStringList{"Quarvel Zelvar — menu Zelvar disponível.", "segunda"}));
    EXPECT_EQ(host.janelaPrincipal()->statusBar()->currentMessage(), "segunda");
}

TEST(HostSimulado, menuEBarraDoModuloNaJanelaPrincipal)
{
    HostSimulado host;
    QMenu* menu = host.criarMenu("Zelvar");
    QToolBar* barra = host.criarBarraDeFerramentas("Quarvel Zelvar", "zelvarToolBar");
    ASSERT_TRUE(menu && barra);
    EXPECT_TRUE(host.janelaPrincipal()->menuBar()->actions().contains(menu->menuAction()));
    // The second argument of criarBarraDeFerramentas becomes the object name, by which the bar is
    // found; the first is its window title.
    EXPECT_EQ(host.janelaPrincipal()->findChild<QToolBar*>("zelvarToolBar"), barra);
    EXPECT_EQ(barra->windowTitle(), "Quarvel Zelvar");
}

TEST(HostSimulado, iconePintadoNaCorDoContornoEmEscalaDoQuadroDe40)
{
    HostSimulado host;
    QColor recebida;
    host.registrarIcone("zelteste", [&](QPainter& p, const QColor& cor) {
        recebida = cor;
        p.fillRect(QRectF(0, 0, 20, 40), cor); // the left half of the design box
    });
    host.registrarIcone("zeloutro", [](QPainter&, const QColor&) {});
    EXPECT_EQ(host.chavesDeIcones(), (QStringList{"zelteste", "zeloutro"}));

    // Set before the icon is requested, since the painter runs during icone itself: recebida is
    // checked before any pixmap is taken.
    host.definirCorDoContorno(QColor(200, 10, 10));
    const QIcon icone = host.icone("zelteste");
    EXPECT_EQ(recebida, QColor(200, 10, 10));
    // The painter works in a 40 by 40 box whatever the size. At 16 its half of 20 covers columns 0
    // to 7, so (1, 15) is coloured and (15, 8) is clear. Unscaled, the fill would cover the full
    // width at 16 and miss row 47 at 48.
    for (int tamanho : {16, 24, 32, 48}) {
        const QImage imagem = icone.pixmap(tamanho, tamanho).toImage();
        ASSERT_EQ(imagem.width(), tamanho);
        EXPECT_EQ(imagem.pixelColor(1, tamanho - 1), QColor(200, 10, 10)) << tamanho;
        EXPECT_EQ(imagem.pixelColor(tamanho - 1, tamanho / 2).alpha(), 0) << tamanho;
    }
    // An unknown key yields a null icon and an empty painter.
    EXPECT_TRUE(host.icone("desconhecido").isNull());
    EXPECT_FALSE(host.pintorDoIcone("desconhecido"));

    // Actions follow a change of the host's outline colour.
    QAction acao("A");
    host.definirIcone(&acao, "zelteste");
    // No second call of definirIcone follows: the change of colour alone must redraw the icon.
    // Pixel (1, 8) lies in the painted left half.
    host.definirCorDoContorno(QColor(10, 10, 200));
    EXPECT_EQ(acao.icon().pixmap(16, 16).toImage().pixelColor(1, 8), QColor(10, 10, 200));
}

// Each appearance leaves the application as it found it.
class AparenciaDoHost : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The style comes before the palette because changing the style can alter the palette.
        QApplication::setStyle(estilo);
        QApplication::setPalette(paleta);
        // Setting an invalid QVariant removes a dynamic property.
        qApp->setProperty("quarvelEscuro", QVariant());
    }

    // Read while the fixture is constructed, before the test body changes anything. The name is
    // kept rather than a pointer, as setStyle deletes the style it replaces.
    const QString estilo = QApplication::style()->name();
    const QPalette paleta = QApplication::palette();
};

TEST_F(AparenciaDoHost, pintoresDeIconeRecebemOTextoDaAparenciaComoContorno)
{
    struct Caso
    {
        HostSimulado::Aparencia aparencia;
        bool escura;
    };
    // Dark runs first, so the light case also shows that the dark palette is fully undone.
    for (const Caso& c : {Caso{HostSimulado::Aparencia::Escura, true}, Caso{HostSimulado::Aparencia::Clara, false}}) {
        HostSimulado host;
        QColor recebida;
        host.registrarIcone("zelteste", [&](QPainter&, const QColor& cor) { recebida = cor; });
        QAction acao("A");
        host.definirIcone(&acao, "zelteste"); // drawn before the appearance is set
        host.definirAparencia(c.aparencia);
        const QPalette paleta = QApplication::palette();
        EXPECT_EQ(qApp->property("quarvelEscuro").toBool(), c.escura);
        EXPECT_EQ(QApplication::style()->name().toLower(), "fusion");
        // The action's icon was drawn again, in the appearance's text colour.
        EXPECT_EQ(recebida, paleta.color(QPalette::WindowText)) << c.escura;
        EXPECT_EQ(host.corDoContorno(), recebida);
        if (c.escura) {
            // Its lightness is the mean of the largest and smallest channel, 229 and 223, which
            // gives 226 and passes the limit of 200 below.
            EXPECT_EQ(recebida, QColor("#dfe1e5"));
            // Light outlines on the dark tool bar.
            EXPECT_GT(recebida.lightness(), 200);
            EXPECT_LT(paleta.color(QPalette::Window).lightness(), 80);
        } else {
            EXPECT_EQ(paleta, QApplication::style()->standardPalette());
            EXPECT_LT(recebida.lightness(), 80);
        }
    }
}

TEST(HostSimulado, ganchoDoChecklistGuardadoEDisparado)
{
    HostSimulado host;
    EXPECT_FALSE(host.temGanchoDoChecklist());
    host.dispararGanchoDoChecklist(); // nothing to call
    int vezes = 0;
    host.registrarGanchoDoChecklist([&] { ++vezes; });
    EXPECT_TRUE(host.temGanchoDoChecklist());
    host.dispararGanchoDoChecklist();
    EXPECT_EQ(vezes, 1);
    // The host's checklist tool refreshes the checklist before showing it.
    host.definirDesenho(DesenhoSimulado::amostra());
    QAction* checklist = acaoDoMenu(host.janelaPrincipal(), "Georreferenciamento", "Checklist Peças Técnicas");
    ASSERT_TRUE(checklist);
    // The hook runs again without dispararGanchoDoChecklist being called, taking the count from 1
    // to 2.
    checklist->trigger();
    EXPECT_EQ(vezes, 2);
}

TEST(HostSimulado, desenhoTrocadoOuFechadoEFusoDoDesenho)
{
    HostSimulado host;
    EXPECT_EQ(host.desenhoAtual(), nullptr);
    // Zone 0 stands for no drawing. The sample then brings 22, and definirFusoUtm replaces it
    // while the drawing stays open.
    EXPECT_EQ(host.fusoUtm(), 0);
    host.definirDesenho(DesenhoSimulado::amostra());
    ASSERT_NE(host.desenhoAtual(), nullptr);
    EXPECT_EQ(host.desenhoAtual(), host.desenho());
    EXPECT_EQ(host.fusoUtm(), 22);
    EXPECT_TRUE(host.janelaPrincipal()->windowTitle().endsWith("Fazenda Boa Esperança"));
    host.definirFusoUtm(23);
    EXPECT_EQ(host.fusoUtm(), 23);
    // A null drawing closes the current one.
    host.definirDesenho(nullptr);
    EXPECT_EQ(host.desenhoAtual(), nullptr);
    EXPECT_EQ(host.versaoApi(), 15);
    host.definirVersaoApi(13);
    EXPECT_EQ(host.versaoApi(), 13);
}

TEST(HostSimulado, identificacaoDaInstalacaoEstavel)
{
    HostSimulado host;
    const QJsonObject id = host.identificacaoDaInstalacao(8);
    EXPECT_TRUE(id.value("id").isString());
    EXPECT_FALSE(id.value("id").toString().isEmpty());
    EXPECT_FALSE(id.value("computador").toString().isEmpty());
    // Compares the whole object from a second host, so nothing in it may depend on the host
    // instance or the moment of the call. Only another argument, 9 for 8, changes the id.
    EXPECT_EQ(HostSimulado().identificacaoDaInstalacao(8), id);
    EXPECT_NE(host.identificacaoDaInstalacao(9).value("id"), id.value("id"));
}

TEST(HostSimulado, menusDoHostAchadosPeloCaminho)
{
    HostSimulado host;
    const std::pair<const char*, const char*> caminhos[] = {
        {"Georreferenciamento", "Inserir Proprietários"},    {"Georreferenciamento", "Inserir Confrontantes"},
        {"Georreferenciamento", "Checklist Peças Técnicas"}, {"Georreferenciamento", "Gerar Anuências"},
        {"Ferramentas", "Bloco de Identificação"},           {"Importar/Exportar", "Importar Bases"}};
    for (const auto& [menu, entrada] : caminhos)
        EXPECT_TRUE(acaoDoMenu(host.janelaPrincipal(), menu, entrada)) << entrada;

    // An entry without a tool of its own is recorded by its path.
    acaoDoMenu(host.janelaPrincipal(), "Georreferenciamento", "Gerar Anuências")->trigger();
    ASSERT_EQ(host.chamadasDe("menu").size(), 1);
    // The path joins menu and entry with " › ". Looking entries up records nothing, hence the
    // single call.
    EXPECT_EQ(host.chamadasDe("menu")[0].argumentos, QStringList{"Georreferenciamento › Gerar Anuências"});
}

} // namespace

namespace {

// Pixels of the picture unlike its top-left corner (the background).
int pixelsDesenhados(const QImage& imagem)
{
    // Each comparison adds 0 or 1. The count is meaningful only while the corner stays undrawn; an
    // empty image gives 0.
    int n = 0;
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            n += imagem.pixel(x, y) != imagem.pixel(0, 0);
    return n;
}

TEST(HostSimulado, vistaDeixaDeForaOQueNaoPodeDesenhar)
{
    // A drawing whose module wrote coordinates out of every range (a KML
    // longitude of 1e11, an overflowed fit) beside a plain triangle: the view
    // draws the triangle and leaves the rest out, in every kind of element.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Finite, so a check for finite values alone lets it through, yet far beyond what an integer
    // pixel coordinate can hold.
    const double longe = 1e300;
    HostSimulado host;
    auto desenho = std::make_unique<DesenhoSimulado>();
    desenho->definirPontos({{"V1", 0, 0, 0, "VERT"},
                            {"V2", nan, 5, 0, "VERT"},
                            {"V3", 100, 0, 0, "VERT"},
                            {"V4", longe, -longe, 0, "VERT"},
                            {"V5", 50, 80, 0, "VERT"}});
    // Each stretch has one usable end and one bad end, V2 or V4, so none of the four can be drawn
    // whole.
    desenho->definirConfrontantes(QJsonArray{QJsonObject{{"deCodigo", "V1"}, {"ateCodigo", "V2"}, {"nome", "A"}},
                                             QJsonObject{{"deCodigo", "V2"}, {"ateCodigo", "V3"}, {"nome", "B"}},
                                             QJsonObject{{"deCodigo", "V3"}, {"ateCodigo", "V4"}, {"nome", "C"}},
                                             QJsonObject{{"deCodigo", "V4"}, {"ateCodigo", "V5"}, {"nome", "D"}}});
    QuarvelLinha linha;
    linha.pontos = {{0, 0}, {nan, nan}, {longe, longe}};
    linha.cor = Qt::yellow;
    linha.traco = 2;
    desenho->adicionarLinhas({linha});
    QuarvelTexto texto;
    texto.texto = "fora";
    texto.posicao = {longe, 0};
    // The three texts have one bad field each: position in the first, height in this one and angle
    // in the next, whose height is set back to 1.
    QuarvelTexto semAltura = texto;
    semAltura.posicao = {10, 10};
    semAltura.altura = nan;
    QuarvelTexto semAngulo = semAltura;
    semAngulo.altura = 1;
    semAngulo.angulo = std::numeric_limits<double>::infinity();
    desenho->adicionarTextos({texto, semAltura, semAngulo});
    desenho->adicionarGeometrias({{{0, 0}, {-longe, 0}, {1, 1}}}, "POLIGONOS", {{{nan, 2}, {3, 3}}}, "LINHAS");
    desenho->destacar({{{nan, 0}, {1, 1}}}, Qt::red, false);
    host.definirDesenho(std::move(desenho));

    auto* vista = host.janelaPrincipal()->findChild<QWidget*>("quarvelVista");
    ASSERT_TRUE(vista);
    // A fixed size gives the threshold of 100 pixels a meaning; grab paints the widget without it
    // having to be shown.
    vista->resize(480, 360);
    EXPECT_GT(pixelsDesenhados(vista->grab().toImage()), 100);

    // Framed on a highlight that cannot be drawn: framed on the rest.
    host.desenho()->destacar({{{nan, nan}, {longe, longe}}}, Qt::red, true);
    EXPECT_GT(pixelsDesenhados(vista->grab().toImage()), 100);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
