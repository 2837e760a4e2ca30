#include <QAction>
#include <QDialog>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QPluginLoader>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include "ApoioArquivosTeste.h"
#include "ApoioDialogosAbertos.h"
#include "ApoioEsperar.h"
#include "ApoioGestos.h"
#include "HostSimulado.h"
#include "service/Pendentes.h"
#include "service/ui/ZelvarUi.h"
#include "shell/ZelvarCatalogo.h"
#include "shell/ZelvarIcones.h"
#include "shell/ZelvarModule.h"
#include "storage/Notas.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

// What the module offers the installation today. When a tool's opener is
// wired into the module, it is added here, and only here.
const QSet<QString> kFerramentasComAbridor = {"zelImportarProprietarios",
                                              "zelImportarConfrontantes",
                                              "zelExigencias",
                                              "zelConferirProtocolo",
                                              "zelPendentes",
                                              "zelExplicarConferencia",
                                              "zelCadastro",
                                              "zelBancoDocumentos",
                                              "zelPerfisRegiao",
                                              "zelConferenciaParede",
                                              "zelNotasDevolutivas",
                                              "zelReconstituicao",
                                              "zelDocsProprietarios",
                                              "zelDocsConfrontantes",
                                              "zelOrcamentoNovo",
                                              "zelOrcamentosSalvos",
                                              "zelRealPrevisto"};
constexpr bool kTemConfiguracoes = true;
constexpr bool kTemContarPendentes = true;
constexpr bool kTemChecklist = true;
constexpr bool kTemZelvarMais = true;
constexpr bool kTemImportarDocumentos = true;
// The two settings buttons whose windows are no tool of the catalogue.
constexpr bool kTemEscritorio = true;
constexpr bool kTemTiposServico = true;

QMenu* menuDoModulo(HostSimulado& host)
{
    return host.janelaPrincipal()->findChild<QMenu*>("zelvarMenu");
}

QToolBar* barraDoModulo(HostSimulado& host)
{
    return host.janelaPrincipal()->findChild<QToolBar*>("zelvarToolBar");
}

// The object name of a tool's action is its catalogue key, so f.chave finds it directly. The
// search stops at the menu's direct children, and an unknown name gives null.
QAction* acao(HostSimulado& host, const QString& nome)
{
    return menuDoModulo(host)->findChild<QAction*>(nome, Qt::FindDirectChildrenOnly);
}

// The menu as a person reads it: "[Seção]" for a section header, "---" for
// a plain separator, else the entry's text.
QStringList leituraDoMenu(QMenu* menu)
{
    QStringList linhas;
    // Qt lets a separator carry text, which is how section headers are told from plain separators:
    // a separator with the text SIGEF reads [SIGEF], one with no text reads ---.
    for (QAction* a : menu->actions())
        linhas << (a->isSeparator() ? (a->text().isEmpty() ? "---" : "[" + a->text() + "]") : a->text());
    return linhas;
}

// The tool bar's groups as the number of actions between separators.
QString gruposDaBarra(QToolBar* barra)
{
    // Starts with one group at zero, and each separator opens another, so a bar with two actions,
    // a separator and four actions reads 2|4. An empty bar reads 0, and a separator at either end
    // would show as a group of 0.
    QStringList grupos{"0"};
    for (QAction* a : barra->actions()) {
        if (a->isSeparator())
            grupos << "0";
        else
            grupos.last() = QString::number(grupos.last().toInt() + 1);
    }
    return grupos.join('|');
}

// Showing the menu makes Qt emit aboutToShow, the moment at which the tests expect the pending
// count and the credits line to be refreshed. popup returns at once, where exec would wait for a
// choice, so the menu can be hidden straight away.
void abrirMenu(QMenu* menu)
{
    menu->popup(QPoint(10, 10));
    menu->hide();
}

void guardarSaldo(int restantes)
{
    ConfigZelvar cfg = config();
    cfg.creditosRestantes = restantes;
    ASSERT_TRUE(gravarConfig(cfg));
}

// Removes the saved configuration before each test, so a balance written by guardarSaldo in one
// test does not appear in the menu of another. The result of remove is ignored, since the file may
// not exist yet.
class Instalacao : public ::testing::Test
{
protected:
    void SetUp() override { QFile::remove(pastaBase() + "/config.json"); }
    // The openers an installation hands the service's windows outlive it;
    // those of a test's stand-ins must not reach the next test.
    void TearDown() override { definirOutrasJanelas({}); }
};

// Reads the whole menu as text, so a moved, renamed or missing entry fails along with any change
// in the section headers. No balance is saved at this point, hence the dash in the credits line,
// and the pending count is 0 because the menu has not been opened yet.
TEST_F(Instalacao, menuZelvarDeCimaParaBaixo)
{
    HostSimulado host;
    ZelvarModule().install(&host);

    QMenu* menu = menuDoModulo(host);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), "Zelvar");
    const QStringList esperado = {
        "[Importar]",
        "Importar Proprietários...",
        "Importar Confrontantes...",
        "[Orçamento]",
        "Novo Orçamento...",
        "Orçamentos Salvos...",
        "Perfis de Região...",
        "Real \u00D7 Previsto...",
        "[Documentos]",
        "Banco de Documentos...",
        "Cadastro de Pessoas e Imóveis...",
        "Documentos dos Proprietários...",
        "Documentos dos Confrontantes...",
        "[SIGEF]",
        "Conferência da Parede...",
        "Explicar a Conferência",
        "[Levantamento]",
        "Reconstituição da Matrícula...",
        "[Cartório]",
        "Conferir antes do Protocolo...",
        "Notas Devolutivas...",
        "Exigências por Cartório",
        "---",
        "Pendentes de Conferir (0)",
        "---",
        "QuarvelTokens: \u2014",
        "Configurações...",
        "---",
        "Sobre o Quarvel Zelvar",
    };
    EXPECT_EQ(leituraDoMenu(menu).join('\n').toStdString(), esperado.join('\n').toStdString());
    EXPECT_EQ(host.mensagens(), QStringList{"Quarvel Zelvar \u2014 menu Zelvar disponível."});
}

// Walks the catalogue rather than a fixed list, so a new tool is checked without touching this
// test. The enabled state is compared with kFerramentasComAbridor in both directions: a tool with
// an opener must be active and one without must be greyed out.
TEST_F(Instalacao, cadaFerramentaComNomeDicaEIcone)
{
    HostSimulado host;
    ZelvarModule().install(&host);

    for (const Ferramenta& f : catalogo()) {
        QAction* a = acao(host, f.chave);
        ASSERT_NE(a, nullptr) << f.chave.toStdString();
        EXPECT_EQ(a->toolTip(), dica(f));
        EXPECT_EQ(a->statusTip(), dica(f));
        EXPECT_FALSE(a->icon().isNull()) << f.chave.toStdString();
        EXPECT_FALSE(a->isIconVisibleInMenu());
        EXPECT_EQ(a->isEnabled(), kFerramentasComAbridor.contains(f.chave)) << f.chave.toStdString();
    }

    QAction* creditos = acao(host, "zelCreditos");
    ASSERT_NE(creditos, nullptr);
    EXPECT_FALSE(creditos->isEnabled());
    EXPECT_TRUE(creditos->icon().isNull());
    EXPECT_EQ(creditos->toolTip(),
              "QuarvelTokens \u2014 franquia mensal da IA do Zelvar; a sobra vale até o fim do mês seguinte. Só a "
              "leitura e a redação com IA gastam, pelo tamanho do documento");

    QAction* configuracoes = acao(host, "zelConfiguracoes");
    ASSERT_NE(configuracoes, nullptr);
    EXPECT_EQ(configuracoes->isEnabled(), kTemConfiguracoes);
    EXPECT_FALSE(configuracoes->icon().isNull());
    EXPECT_EQ(configuracoes->toolTip(),
              "Configurações \u2014 escritório e responsável técnico, tipos de serviço, perfis de região, validade "
              "da matrícula, servidor, créditos e banco coletivo \u00B7 ZELCONFIG");

    QAction* sobre = acao(host, "zelSobre");
    ASSERT_NE(sobre, nullptr);
    EXPECT_TRUE(sobre->isEnabled());
    EXPECT_FALSE(sobre->icon().isNull());
    EXPECT_FALSE(sobre->isIconVisibleInMenu());

    QStringList chaves;
    for (const auto& par : iconesZelvar())
        chaves << par.first;
    EXPECT_EQ(host.chavesDeIcones(), chaves);
}

TEST_F(Instalacao, comandosGanchoEBotoesSoDoQueOModuloJaTem)
{
    HostSimulado host;
    ZelvarModule().install(&host);

    QStringList esperados;
    for (const Ferramenta& f : catalogo())
        if (kFerramentasComAbridor.contains(f.chave))
            esperados << f.codigo;
    if (kTemConfiguracoes)
        esperados << "ZELCONFIG";
    QStringList registrados;
    for (const auto& c : host.comandos())
        registrados << c.apelidos;
    EXPECT_EQ(registrados, esperados);

    EXPECT_EQ(host.temGanchoDoChecklist(), kTemChecklist);
    // Each of the two kinds of button goes into the owners' table and the neighbours' table, so
    // the flags turned into 0 or 1 give 2 * (1 + 1) = 4 buttons.
    EXPECT_EQ(int(host.botoes().size()), 2 * (int(kTemZelvarMais) + int(kTemImportarDocumentos)));

    // Without the pending count the entry keeps " (0)" when the menu opens.
    abrirMenu(menuDoModulo(host));
    if (!kTemContarPendentes) {
        EXPECT_EQ(acao(host, "zelPendentes")->text(), "Pendentes de Conferir (0)");
    }
}

// The bar has the catalogue's tools in catalogue order: 2 + 4 + 4 + 2 + 1 + 3 + 1 = 17. The group
// sizes are those of the menu's six sections, plus the pending entry on its own.
TEST_F(Instalacao, barraComAsDezesseteFerramentasEmSeteGrupos)
{
    HostSimulado host;
    ZelvarModule().install(&host);

    QToolBar* barra = barraDoModulo(host);
    ASSERT_NE(barra, nullptr);
    EXPECT_EQ(barra->windowTitle(), "Quarvel Zelvar");
    EXPECT_EQ(gruposDaBarra(barra), "2|4|4|2|1|3|1");
    QStringList nomes;
    for (QAction* a : barra->actions())
        if (!a->isSeparator())
            nomes << a->objectName();
    QStringList chaves;
    for (const Ferramenta& f : catalogo())
        chaves << f.chave;
    EXPECT_EQ(nomes, chaves);
}

TEST_F(Instalacao, sobreMostraQuatroParagrafosNaJanelaPrincipal)
{
    HostSimulado host;
    ZelvarModule().install(&host);
    acao(host, "zelSobre")->trigger();

    const auto chamadas = host.chamadasDe("informar");
    ASSERT_EQ(chamadas.size(), 1);
    EXPECT_EQ(chamadas.first().argumentos.value(0), "Quarvel Zelvar");
    const QStringList paragrafos = chamadas.first().argumentos.value(1).split("\n\n");
    ASSERT_EQ(paragrafos.size(), 4);
    EXPECT_EQ(paragrafos[0],
              "+1 na sua equipe: orçamento de georreferenciamento, documentos dos proprietários e confrontantes "
              "(fichas em vermelho, amarelo e verde), conferência da parede do SIGEF e respostas às notas "
              "devolutivas do cartório.");
    EXPECT_EQ(paragrafos[1],
              "Os dados lidos são enviados para o Inserir Proprietários, o Inserir Confrontantes e o Bloco de "
              "Identificação, e só valem depois da conferência do engenheiro. O Zelvar não desenha nem calcula a "
              "geometria: ela vem sempre do levantamento.");
    EXPECT_EQ(paragrafos[2],
              "Orçamento, fichas digitadas, conferência da parede e cartório funcionam sem internet; a leitura e a "
              "redação com IA usam o servidor da Tarquim e gastam QuarvelTokens (franquia mensal), pelo tamanho do "
              "documento.");
    EXPECT_EQ(paragrafos[3], "A IA do Zelvar é configurada por engenheiros credenciados no INCRA para o dia a dia do "
                             "georreferenciamento: matrícula, CCIR, anuência, SIGEF e nota devolutiva.");
}

// The first balance is saved before the installation, and its text is there without opening the
// menu. The second is saved afterwards and appears once the menu opens, on the same QAction, so
// the entry is updated in place and not rebuilt. 2500 needs a thousands point and the plural, 230
// the singular.
TEST_F(Instalacao, linhaDeCreditosSegueOSaldoGuardadoACadaAbertura)
{
    guardarSaldo(2500);
    HostSimulado host;
    ZelvarModule().install(&host);
    QAction* creditos = acao(host, "zelCreditos");
    EXPECT_EQ(creditos->text(), "QuarvelTokens: 2.500 disponíveis (\u2248 10 áreas pequenas)");

    guardarSaldo(230);
    abrirMenu(menuDoModulo(host));
    EXPECT_EQ(creditos->text(), "QuarvelTokens: 230 disponíveis (\u2248 1 área pequena)");
    EXPECT_FALSE(creditos->isEnabled());
}

// Goes through the built plugin file as a host would, so it also covers the plugin's export and
// its interface declaration, which the tests that create ZelvarModule directly do not touch.
TEST_F(Instalacao, pluginCarregadoPeloHostInstalaOMenu)
{
    QPluginLoader carregador(QStringLiteral(ZELVAR_PLUGIN));
    // instance() loads the library and returns its root object, or null on failure; the cast also
    // gives null if the object does not offer QuarvelModule. The loader keeps ownership, so modulo
    // is not deleted here.
    auto* modulo = qobject_cast<QuarvelModule*>(carregador.instance());
    ASSERT_NE(modulo, nullptr) << carregador.errorString().toStdString();
    HostSimulado host;
    modulo->install(&host);
    ASSERT_NE(menuDoModulo(host), nullptr);
    // The 29 actions are 17 tools, 6 section headers, 3 plain separators, and the credits,
    // settings and about entries.
    EXPECT_EQ(menuDoModulo(host)->actions().size(), 29);
    EXPECT_EQ(host.chavesDeIcones().size(), 19);
    EXPECT_EQ(host.mensagens(), QStringList{"Quarvel Zelvar \u2014 menu Zelvar disponível."});
}

// --- With every function of the other subsystems in place -------------------

// Stand-ins that note each call, so the wiring can be followed end to end.
struct Registro
{
    // One line per call, in order of arrival, such as zelCadastro or mais:0:7; the tests compare
    // the whole list, so an extra call fails too.
    QStringList chamadas;
    QuarvelHost* hostRecebido = nullptr;
    int pendentes = 0;
};

// Fills in the wiring with lambdas that write to r. They hold it by reference, so r must exist
// whenever one of them runs, and a value changed after the installation, such as r.pendentes, is
// seen by the next call.
LigacoesDoModulo ligacoesCompletas(Registro& r)
{
    LigacoesDoModulo l;
    // The key is copied into each lambda because f is only the loop's reference, while the opener
    // runs later.
    for (const Ferramenta& f : catalogo())
        l.abridores.insert(f.chave, [&r, chave = f.chave](QuarvelHost* h) {
            r.chamadas << chave;
            r.hostRecebido = h;
        });
    l.abrirConfiguracoes = [&r](QuarvelHost*) { r.chamadas << "configuracoes"; };
    l.contarPendentes = [&r](QuarvelHost*) { return r.pendentes; };
    l.sincronizarChecklist = [&r](QuarvelHost*) { r.chamadas << "checklist"; };
    // The text holds the table and the state: a click with n = 7 in the neighbours' table gives
    // mais:0:7, since false is written as 0. The returned object lets a test see that the module
    // hands the result back to the host.
    l.abrirZelvarMais = [&r](QuarvelHost*, QWidget*, const QJsonObject& estado, bool proprietarios) {
        r.chamadas << QString("mais:%1:%2").arg(proprietarios).arg(estado.value("n").toInt());
        return QJsonObject{{"de", "mais"}};
    };
    l.abrirImportarDocumentos = [&r](QuarvelHost*, QWidget*, const QJsonObject&, bool proprietarios) {
        r.chamadas << QString("importar:%1").arg(proprietarios);
        return QJsonObject{{"de", "importar"}};
    };
    return l;
}

TEST_F(Instalacao, completaTodasAsFerramentasAtivasEDezoitoComandos)
{
    Registro r;
    HostSimulado host;
    instalar(&host, ligacoesCompletas(r));

    QStringList apelidos;
    for (const auto& c : host.comandos())
        apelidos << c.apelidos;
    QStringList esperados;
    for (const Ferramenta& f : catalogo()) {
        esperados << f.codigo;
        EXPECT_TRUE(acao(host, f.chave)->isEnabled()) << f.chave.toStdString();
    }
    esperados << "ZELCONFIG";
    EXPECT_EQ(apelidos, esperados);
    EXPECT_TRUE(acao(host, "zelConfiguracoes")->isEnabled());

    QHash<QString, QString> nomes;
    for (const auto& c : host.comandos())
        nomes.insert(c.apelidos.value(0), c.nome);
    EXPECT_EQ(nomes["EXPLICARSIGEF"], "Explicar a Conferência");
    EXPECT_EQ(nomes["IMPPROP"], "Importar Proprietários");
    EXPECT_EQ(nomes["REALPREVISTO"], "Real \u00D7 Previsto");
    EXPECT_EQ(nomes["ZELCONFIG"], "Configurações do Zelvar");

    // Menu, tool bar and typed command all reach the tool's opener with the host.
    acao(host, "zelCadastro")->trigger();
    barraDoModulo(host)->actions().first()->trigger();
    EXPECT_TRUE(host.executarComando("reconstituir"));
    EXPECT_TRUE(host.executarComando("ZELCONFIG"));
    acao(host, "zelConfiguracoes")->trigger();
    host.dispararGanchoDoChecklist();
    EXPECT_EQ(r.chamadas, (QStringList{"zelCadastro", "zelImportarProprietarios", "zelReconstituicao", "configuracoes",
                                       "configuracoes", "checklist"}));
    EXPECT_EQ(r.hostRecebido, &host);
}

// The stand-in host that also notes, in order, every operation the
// installation calls on it.
class HostQueAnota : public HostSimulado
{
public:
    // Each override adds its line first and then calls HostSimulado, so the log keeps the order of
    // the calls while menus, actions and commands still come into being.
    QStringList ordem;

    int versaoApi() const override
    {
        // The base method is const, so the override must be too; the cast gives write access to
        // the log and relies on the object itself not being const.
        const_cast<HostQueAnota*>(this)->ordem << "versaoApi";
        return HostSimulado::versaoApi();
    }
    QMenu* criarMenu(const QString& titulo) override
    {
        ordem << "criarMenu " + titulo;
        return HostSimulado::criarMenu(titulo);
    }
    QToolBar* criarBarraDeFerramentas(const QString& titulo, const QString& nome) override
    {
        ordem << "criarBarraDeFerramentas " + titulo + " " + nome;
        return HostSimulado::criarBarraDeFerramentas(titulo, nome);
    }
    void definirIcone(QAction* a, const QString& chave) override
    {
        ordem << "definirIcone " + a->objectName() + " " + chave;
        HostSimulado::definirIcone(a, chave);
    }
    void registrarIcone(const QString& chave, std::function<void(QPainter&, const QColor&)> pintor) override
    {
        ordem << "registrarIcone " + chave;
        HostSimulado::registrarIcone(chave, std::move(pintor));
    }
    void registrarComando(const QStringList& apelidos, const QString& nome, const QString& descricao,
                          std::function<void()> executar) override
    {
        ordem << "registrarComando " + apelidos.join(',');
        HostSimulado::registrarComando(apelidos, nome, descricao, std::move(executar));
    }
    void registrarGanchoDoChecklist(std::function<void()> gancho) override
    {
        ordem << "registrarGanchoDoChecklist";
        HostSimulado::registrarGanchoDoChecklist(std::move(gancho));
    }
    void registrarBotaoNaFerramenta(const QString& ferramenta, const QString& texto, const QString& dica,
                                    std::function<QJsonObject(QWidget*, const QJsonObject&)> acao) override
    {
        ordem << "registrarBotaoNaFerramenta " + ferramenta + " " + texto;
        HostSimulado::registrarBotaoNaFerramenta(ferramenta, texto, dica, std::move(acao));
    }
    void mostrarMensagem(const QString& texto) override
    {
        ordem << "mostrarMensagem";
        HostSimulado::mostrarMensagem(texto);
    }
};

// Fixes the whole exchange with the host: icons are registered before an action asks for one, menu
// and bar are created before the tools are set up, and each tool gets its icon and its command
// together. The message comes last, once what it announces is in place.
TEST_F(Instalacao, falaComOHostNaOrdemDaInstalacao)
{
    Registro r;
    HostQueAnota host;
    instalar(&host, ligacoesCompletas(r));

    QStringList esperado;
    for (const auto& par : iconesZelvar())
        esperado << "registrarIcone " + par.first;
    esperado << "criarMenu Zelvar"
             << "criarBarraDeFerramentas Quarvel Zelvar zelvarToolBar";
    for (const Ferramenta& f : catalogo())
        esperado << "definirIcone " + f.chave + " " + f.icone << "registrarComando " + f.codigo;
    // versaoApi is expected once, right before the buttons, since the answer decides whether they
    // are registered. The settings icon comes early, but the ZELCONFIG command only after the
    // buttons.
    esperado << "definirIcone zelConfiguracoes zelconfig"
             << "registrarGanchoDoChecklist"
             << "versaoApi"
             << "registrarBotaoNaFerramenta inserirProprietarios Zelvar +"
             << "registrarBotaoNaFerramenta inserirConfrontantes Zelvar +"
             << "registrarBotaoNaFerramenta inserirProprietarios Importar documentos..."
             << "registrarBotaoNaFerramenta inserirConfrontantes Importar documentos..."
             << "registrarComando ZELCONFIG"
             << "definirIcone zelSobre zelsobre"
             << "mostrarMensagem";
    EXPECT_EQ(host.ordem.join('\n').toStdString(), esperado.join('\n').toStdString());
}

// Changing the count does nothing to the entry by itself; the text is built from contarPendentes
// when the menu opens. That is why the first check still finds 0 after r.pendentes has become 5.
TEST_F(Instalacao, contagemDePendentesSoMudaAoAbrirOMenu)
{
    Registro r;
    HostSimulado host;
    instalar(&host, ligacoesCompletas(r));
    QAction* pendentes = acao(host, "zelPendentes");
    r.pendentes = 5; // three yellow fields and two open requirements
    EXPECT_EQ(pendentes->text(), "Pendentes de Conferir (0)");
    abrirMenu(menuDoModulo(host));
    EXPECT_EQ(pendentes->text(), "Pendentes de Conferir (5)");
}

TEST_F(Instalacao, botoesNasTabelasDoHostSoDaVersaoQuatorzeEmDiante)
{
    // 13 lies just below the limit, 14 on it and 15 above it. Commands and the checklist hook do
    // not depend on the version, so they are checked before the early continue.
    for (int versao : {13, 14, 15}) {
        Registro r;
        HostSimulado host;
        host.definirVersaoApi(versao);
        instalar(&host, ligacoesCompletas(r));
        EXPECT_EQ(host.comandos().size(), 18u) << versao;
        EXPECT_TRUE(host.temGanchoDoChecklist()) << versao;
        if (versao < 14) {
            EXPECT_TRUE(host.botoes().empty());
            continue;
        }
        const auto& botoes = host.botoes();
        ASSERT_EQ(botoes.size(), 4u);
        QStringList lidos;
        for (const auto& b : botoes)
            lidos << b.ferramenta + "/" + b.texto;
        EXPECT_EQ(lidos, (QStringList{"inserirProprietarios/Zelvar +", "inserirConfrontantes/Zelvar +",
                                      "inserirProprietarios/Importar documentos...",
                                      "inserirConfrontantes/Importar documentos..."}));
        EXPECT_EQ(botoes[0].dica, "Quarvel Zelvar \u2014 arraste a matrícula e o RG, RG+CPF ou CNH de cada "
                                  "proprietário; a IA lê e preenche a tabela");
        EXPECT_EQ(botoes[1].dica, "Quarvel Zelvar \u2014 um cartão por confrontante: trecho final da matrícula e "
                                  "o RG, RG+CPF ou CNH de cada dono; a IA lê e preenche os trechos");
        EXPECT_EQ(botoes[2].dica, "Quarvel Zelvar \u2014 arraste os documentos dos proprietários; o Quarvel "
                                  "identifica cada um, lê e preenche a tabela");
        EXPECT_EQ(botoes[3].dica, "Quarvel Zelvar \u2014 arraste os documentos dos vizinhos; o Quarvel identifica, "
                                  "liga cada um ao trecho e preenche");

        EXPECT_EQ(botoes[1].acao(nullptr, QJsonObject{{"n", 7}}), (QJsonObject{{"de", "mais"}}));
        EXPECT_EQ(botoes[2].acao(nullptr, {}), (QJsonObject{{"de", "importar"}}));
        EXPECT_EQ(r.chamadas, (QStringList{"mais:0:7", "importar:1"}));
    }
}

// --- The service's own windows, installed ----------------------------------------

// The window of that object name the host was last handed.
QDialog* janelaMostrada(HostSimulado& host, const QString& nome)
{
    // Searches from the newest window back, because the host's list may hold earlier windows of
    // the same name. Each entry is a QPointer that turns null when its window is deleted, hence
    // the test of *j before reading the name.
    const auto janelas = host.janelasMostradas();
    for (auto j = janelas.crbegin(); j != janelas.crend(); ++j)
        if (*j && (*j)->objectName() == nome)
            return qobject_cast<QDialog*>(j->data());
    return nullptr;
}

// The sample drawing and one return note with two open requirements, in a
// data folder of the test's own.
class JanelasInstaladas : public Instalacao
{
protected:
    // Runs the base set-up first and asserts on the folder before the note is written. Each of the
    // two texts goes through classificar and becomes one requirement of the note, which adds two
    // open items to the pending count.
    void SetUp() override
    {
        Instalacao::SetUp();
        ASSERT_TRUE(pasta.isValid());
        host.definirDesenho(DesenhoSimulado::amostra());
        NotaDevolutiva nota;
        nota.cartorio = "Cartório de Registro de Imóveis de Silvânia";
        for (const char* texto : {"Apresentar a anuência do confrontante.", "Juntar o CCIR quitado."})
            nota.exigencias.push_back(classificar(texto));
        ASSERT_TRUE(gravarNota(nota));
    }
    void TearDown() override
    {
        // Windows the host was handed are deleted here, while the host and its data folder still
        // exist. A QPointer whose window is already gone gives null, and deleting null does
        // nothing.
        for (const QPointer<QWidget>& j : host.janelasMostradas())
            delete j.data();
        Instalacao::TearDown();
    }

    // The order of the members matters: modulo takes its path from pasta, and since members are
    // destroyed in reverse, host goes first and the temporary folder is removed last.
    QTemporaryDir pasta;
    PastaDoModulo modulo{pasta.filePath("zelvar").toUtf8()};
    HostSimulado host;
};

// Compares three views of the same number: contarPendentes, the menu text and the rows of the
// window's table. If one of them counted differently, the menu would promise items the window does
// not list.
TEST_F(JanelasInstaladas, quatroEntradasAtivasEAContagemIgualAsLinhasDaJanela)
{
    ZelvarModule().install(&host);
    for (const char* nome : {"zelConfiguracoes", "zelPendentes", "zelExplicarConferencia"})
        EXPECT_TRUE(acao(host, nome)->isEnabled()) << nome;

    abrirMenu(menuDoModulo(host));
    const int contagem = contarPendentes(&host);
    EXPECT_GT(contagem, 2); // the sample's cards have yellow and red data
    EXPECT_EQ(acao(host, "zelPendentes")->text(), QString("Pendentes de Conferir (%1)").arg(contagem));
    acao(host, "zelPendentes")->trigger();
    QDialog* pendentes = janelaMostrada(host, "zelPendentesDialog");
    ASSERT_NE(pendentes, nullptr);
    EXPECT_EQ(pendentes->findChild<QTableWidget*>("zelPendentesTabela")->rowCount(), contagem);

    acao(host, "zelConfiguracoes")->trigger();
    EXPECT_EQ(host.janelasMostradas().last()->objectName(), "zelConfigDialog");
    Gestos::clicarNoBotao<QPushButton>(host.janelasMostradas().last(), "zelCfgTipos");
    EXPECT_EQ(host.janelasMostradas().last()->objectName(), "zelTiposDialog");
}

// Every tool of the catalogue, and the settings, opens its window on the
// main window by its typed command (in any case) and by its menu entry,
// once each; the two import tools open the host's table instead, and in
// it the wizard's automatic face. A tool added to the catalogue needs its
// row here.
TEST_F(JanelasInstaladas, cadaFerramentaAbreSuaJanelaPeloComandoEPeloMenu)
{
    // One row per tool, plus the settings. tabelaDoHost is null for a tool that opens its own
    // window; a text there is the host menu path that an import tool must call.
    const struct
    {
        const char* chave;
        const char* comando;
        const char* janela; // object name · title
        const char* tabelaDoHost;
    } casos[] = {
        {"zelImportarProprietarios", "IMPPROP", "zelImportarDialog · Importar Proprietários — Quarvel Zelvar",
         "Georreferenciamento \u203A Inserir Proprietários"},
        {"zelImportarConfrontantes", "IMPCONF", "zelImportarDialog · Importar Confrontantes — Quarvel Zelvar",
         "Georreferenciamento \u203A Inserir Confrontantes"},
        {"zelOrcamentoNovo", "ORCAMENTO", "zelOrcamentoDialog · Orçamento — Quarvel Zelvar", nullptr},
        {"zelOrcamentosSalvos", "ORCAMENTOS", "zelOrcamentosDialog · Orçamentos Salvos — Quarvel Zelvar", nullptr},
        {"zelPerfisRegiao", "PERFILREGIAO", "zelPerfisDialog · Perfis de Região — Quarvel Zelvar", nullptr},
        {"zelRealPrevisto", "REALPREVISTO", "zelRealPrevistoDialog · Real × Previsto — Quarvel Zelvar", nullptr},
        {"zelBancoDocumentos", "DOCUMENTOS", "zelBancoDialog · Banco de Documentos — Quarvel Zelvar", nullptr},
        {"zelCadastro", "CADASTRO", "zelCadastroDialog · Cadastro de Pessoas e Imóveis — Quarvel Zelvar", nullptr},
        {"zelDocsProprietarios", "DOCPROP", "zelDocumentosDialog · Documentos dos Proprietários — Quarvel Zelvar",
         nullptr},
        {"zelDocsConfrontantes", "DOCCONF", "zelDocumentosDialog · Documentos dos Confrontantes — Quarvel Zelvar",
         nullptr},
        {"zelConferenciaParede", "CONFPAREDE", "zelParedeDialog · Conferência da Parede — Quarvel Zelvar", nullptr},
        {"zelExplicarConferencia", "EXPLICARSIGEF", "zelExplicarDialog · Explicar a Conferência — Quarvel Zelvar",
         nullptr},
        {"zelReconstituicao", "RECONSTITUIR", "zelReconstituicaoDialog · Reconstituição da Matrícula — Quarvel Zelvar",
         nullptr},
        {"zelConferirProtocolo", "CONFERIR", "zelConferirDialog · Conferir antes do Protocolo — Quarvel Zelvar",
         nullptr},
        {"zelNotasDevolutivas", "DEVOLUTIVA", "zelDevolutivasDialog · Notas Devolutivas — Quarvel Zelvar", nullptr},
        {"zelExigencias", "EXIGENCIAS", "zelExigenciasDialog · Exigências por Cartório — Quarvel Zelvar", nullptr},
        {"zelPendentes", "PENDENTES", "zelPendentesDialog · Pendentes de Conferir — Quarvel Zelvar", nullptr},
        {"zelConfiguracoes", "ZELCONFIG", "zelConfigDialog · Configurações — Quarvel Zelvar", nullptr},
    };
    ZelvarModule().install(&host);
    // What opened, shown by the host or run by it as a modal window (closed
    // at once), with whether it stands on the main window.
    QStringList abertas;
    QList<QWidget*> pais;
    // Modal dialogs are run by the host and may be gone by the time the loop looks, so they are
    // noted here, while windows the host only shows are read later from janelasMostradas.
    host.conduzirDialogo = [&](QDialog* d) {
        abertas << d->objectName() + " · " + d->windowTitle();
        pais << d->parentWidget();
        return 0;
    };
    QSet<QString> comLinha;
    for (const auto& c : casos) {
        comLinha << c.chave;
        const QString comando = QString::fromUtf8(c.comando);
        // Typed in lower case, typed as the catalogue writes it (upper
        // case), then by the menu (nothing typed).
        for (const QString& digitado : {comando.toLower(), comando, QString()}) {
            SCOPED_TRACE((digitado.isEmpty() ? comando + " pelo menu" : digitado + " digitado").toStdString());
            abertas.clear();
            pais.clear();
            // The host's lists grow over the whole test, so the sizes before opening mark where
            // this step's windows and menu calls begin.
            const int mostradas = int(host.janelasMostradas().size());
            const int menus = int(host.chamadasDe("menu").size());
            if (!digitado.isEmpty()) {
                ASSERT_TRUE(host.executarComando(digitado));
            } else {
                QAction* entrada = acao(host, c.chave);
                ASSERT_NE(entrada, nullptr);
                ASSERT_TRUE(entrada->isEnabled());
                entrada->trigger();
            }
            // A window may open only on a later pass of the event loop, so the test waits up to
            // five seconds for either kind: a modal one noted in abertas or a new entry in the
            // host's list.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return !abertas.isEmpty() || int(host.janelasMostradas().size()) > mostradas; }, 5000));
            for (int i = mostradas; i < int(host.janelasMostradas().size()); ++i)
                if (QWidget* j = host.janelasMostradas()[i]) {
                    abertas << j->objectName() + " · " + j->windowTitle();
                    pais << j->parentWidget();
                }
            EXPECT_EQ(abertas, QStringList{QString::fromUtf8(c.janela)});
            EXPECT_TRUE(host.chamadasDe("informar").isEmpty());
            // An import tool reaches the host's table through exactly one menu call, with the
            // row's path as its argument, and the parent of its wizard is not compared. Any other
            // tool must make no menu call and have the main window as parent.
            if (c.tabelaDoHost) {
                ASSERT_EQ(int(host.chamadasDe("menu").size()), menus + 1);
                EXPECT_EQ(host.chamadasDe("menu").last().argumentos, QStringList{QString::fromUtf8(c.tabelaDoHost)});
            } else {
                EXPECT_EQ(int(host.chamadasDe("menu").size()), menus);
                EXPECT_EQ(pais, QList<QWidget*>{host.janelaPrincipal()});
            }
            for (const QPointer<QWidget>& j : host.janelasMostradas())
                delete j.data();
            fecharJanelas();
        }
    }
    // zelConfiguracoes is added by hand because the settings have a row but are no tool of the
    // catalogue. Comparing the sets catches a tool without a row as well as a row whose tool is
    // gone.
    QSet<QString> doCatalogo{"zelConfiguracoes"};
    for (const Ferramenta& f : catalogo())
        doCatalogo << f.chave;
    EXPECT_EQ(comLinha, doCatalogo);
}

// The buttons into other tools' windows follow the module's wiring: enabled
// exactly when the module has that tool's opener.
TEST_F(JanelasInstaladas, botoesDasJanelasSeguemAsLigacoesDoModulo)
{
    ZelvarModule().install(&host);
    ASSERT_TRUE(host.executarComando("ZELCONFIG"));
    QDialog* configuracoes = janelaMostrada(host, "zelConfigDialog");
    ASSERT_NE(configuracoes, nullptr);
    EXPECT_EQ(configuracoes->findChild<QPushButton*>("zelCfgEscritorio")->isEnabled(), kTemEscritorio);
    EXPECT_EQ(configuracoes->findChild<QPushButton*>("zelCfgTipos")->isEnabled(), kTemTiposServico);
    EXPECT_EQ(configuracoes->findChild<QPushButton*>("zelCfgPerfis")->isEnabled(),
              kFerramentasComAbridor.contains("zelPerfisRegiao"));

    ASSERT_TRUE(host.executarComando("PENDENTES"));
    QDialog* pendentes = janelaMostrada(host, "zelPendentesDialog");
    ASSERT_NE(pendentes, nullptr);
    const struct
    {
        const char* texto;
        const char* ferramenta;
    } botoes[] = {{"Documentos dos Proprietários...", "zelDocsProprietarios"},
                  {"Documentos dos Confrontantes...", "zelDocsConfrontantes"},
                  {"Notas Devolutivas...", "zelNotasDevolutivas"}};
    for (const auto& b : botoes)
        EXPECT_EQ(Gestos::botaoDeTexto<QPushButton>(pendentes, b.texto)->isEnabled(),
                  kFerramentasComAbridor.contains(b.ferramenta))
            << b.texto;
}

// With every other window wired, the settings and pending-items buttons
// open the very openers the tools have, with the host.
TEST_F(JanelasInstaladas, comTodasAsLigacoesOsBotoesAbremOsMesmosAbridoresDasFerramentas)
{
    Registro r;
    LigacoesDoModulo l = ligacoesCompletas(r);
    l.abrirConfiguracoes = abrirConfiguracoes;
    l.abridores.insert("zelPendentes", abrirPendentes);
    l.abrirEscritorio = [&r](QuarvelHost* h) {
        r.chamadas << "escritorio";
        r.hostRecebido = h;
    };
    instalar(&host, l);

    ASSERT_TRUE(host.executarComando("ZELCONFIG"));
    QDialog* configuracoes = janelaMostrada(host, "zelConfigDialog");
    ASSERT_NE(configuracoes, nullptr);
    // The wiring above has no opener for the service types, so this button must be disabled while
    // the others work.
    EXPECT_FALSE(configuracoes->findChild<QPushButton*>("zelCfgTipos")->isEnabled());
    Gestos::clicarNoBotao<QPushButton>(configuracoes, "zelCfgPerfis");
    Gestos::clicarNoBotao<QPushButton>(configuracoes, "zelCfgEscritorio");
    // Opening another tool leaves the settings window open, unlike the pending window, which goes
    // away on each click below.
    EXPECT_TRUE(configuracoes->isVisible());

    // Each click ends the pending window, so the menu entry opens it anew for every text. The
    // QPointer turns null when the window is destroyed, which esperarAte waits for because the
    // deletion may come after the click has returned.
    for (const char* texto :
         {"Documentos dos Proprietários...", "Documentos dos Confrontantes...", "Notas Devolutivas..."}) {
        acao(host, "zelPendentes")->trigger();
        QPointer<QDialog> pendentes = janelaMostrada(host, "zelPendentesDialog");
        ASSERT_NE(pendentes, nullptr);
        Gestos::clicarNoTexto<QPushButton>(pendentes, texto);
        EXPECT_TRUE(esperarAte([&] { return pendentes.isNull(); })) << texto;
    }
    EXPECT_EQ(r.chamadas, (QStringList{"zelPerfisRegiao", "escritorio", "zelDocsProprietarios", "zelDocsConfrontantes",
                                       "zelNotasDevolutivas"}));
    EXPECT_EQ(r.hostRecebido, &host);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
