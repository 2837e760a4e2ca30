#include <QAction>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QPluginLoader>
#include <QSet>
#include <QToolBar>
#include <gtest/gtest.h>

#include "HostSimulado.h"
#include "shell/ZelvarCatalogo.h"
#include "shell/ZelvarIcones.h"
#include "shell/ZelvarModule.h"
#include "storage/Armazem.h"

namespace {

using namespace Zelvar;

// What the module offers the installation today. When a tool's opener is
// wired into the module, it is added here, and only here.
const QSet<QString> kFerramentasComAbridor = {"zelImportarProprietarios", "zelImportarConfrontantes", "zelExigencias",
                                              "zelConferirProtocolo"};
constexpr bool kTemConfiguracoes = false;
constexpr bool kTemContarPendentes = false;
constexpr bool kTemChecklist = true;
constexpr bool kTemZelvarMais = true;
constexpr bool kTemImportarDocumentos = false;

QMenu* menuDoModulo(HostSimulado& host)
{
    return host.janelaPrincipal()->findChild<QMenu*>("zelvarMenu");
}

QToolBar* barraDoModulo(HostSimulado& host)
{
    return host.janelaPrincipal()->findChild<QToolBar*>("zelvarToolBar");
}

QAction* acao(HostSimulado& host, const QString& nome)
{
    return menuDoModulo(host)->findChild<QAction*>(nome, Qt::FindDirectChildrenOnly);
}

// The menu as a person reads it: "[Seção]" for a section header, "---" for
// a plain separator, else the entry's text.
QStringList leituraDoMenu(QMenu* menu)
{
    QStringList linhas;
    for (QAction* a : menu->actions())
        linhas << (a->isSeparator() ? (a->text().isEmpty() ? "---" : "[" + a->text() + "]") : a->text());
    return linhas;
}

// The tool bar's groups as the number of actions between separators.
QString gruposDaBarra(QToolBar* barra)
{
    QStringList grupos{"0"};
    for (QAction* a : barra->actions()) {
        if (a->isSeparator())
            grupos << "0";
        else
            grupos.last() = QString::number(grupos.last().toInt() + 1);
    }
    return grupos.join('|');
}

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

class Instalacao : public ::testing::Test
{
protected:
    void SetUp() override { QFile::remove(pastaBase() + "/config.json"); }
};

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
    EXPECT_EQ(int(host.botoes().size()), 2 * (int(kTemZelvarMais) + int(kTemImportarDocumentos)));

    // Without the pending count the entry keeps " (0)" when the menu opens.
    abrirMenu(menuDoModulo(host));
    if (!kTemContarPendentes) {
        EXPECT_EQ(acao(host, "zelPendentes")->text(), "Pendentes de Conferir (0)");
    }
}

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

TEST_F(Instalacao, pluginCarregadoPeloHostInstalaOMenu)
{
    QPluginLoader carregador(QStringLiteral(ZELVAR_PLUGIN));
    auto* modulo = qobject_cast<QuarvelModule*>(carregador.instance());
    ASSERT_NE(modulo, nullptr) << carregador.errorString().toStdString();
    HostSimulado host;
    modulo->install(&host);
    ASSERT_NE(menuDoModulo(host), nullptr);
    EXPECT_EQ(menuDoModulo(host)->actions().size(), 29);
    EXPECT_EQ(host.chavesDeIcones().size(), 19);
    EXPECT_EQ(host.mensagens(), QStringList{"Quarvel Zelvar \u2014 menu Zelvar disponível."});
}

// --- With every function of the other subsystems in place -------------------

// Stand-ins that note each call, so the wiring can be followed end to end.
struct Registro
{
    QStringList chamadas;
    QuarvelHost* hostRecebido = nullptr;
    int pendentes = 0;
};

LigacoesDoModulo ligacoesCompletas(Registro& r)
{
    LigacoesDoModulo l;
    for (const Ferramenta& f : catalogo())
        l.abridores.insert(f.chave, [&r, chave = f.chave](QuarvelHost* h) {
            r.chamadas << chave;
            r.hostRecebido = h;
        });
    l.abrirConfiguracoes = [&r](QuarvelHost*) { r.chamadas << "configuracoes"; };
    l.contarPendentes = [&r](QuarvelHost*) { return r.pendentes; };
    l.sincronizarChecklist = [&r](QuarvelHost*) { r.chamadas << "checklist"; };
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
    QStringList ordem;

    int versaoApi() const override
    {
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

} // namespace
