/*
 * Joins the module to its host: it gathers the openers of the other subsystems and builds from
 * them the menu, tool bar, typed commands, table buttons and checklist hook. install asks
 * ligacoesDoModulo for the functions and passes them to instalar, which registers the icons, then
 * adds one action per catalogue row, then the fixed entries. The keys of the bindings and the
 * chave of each row must agree for a tool to be enabled. Lambdas kept by the host or by Qt hold
 * copies of the functions but only a raw host pointer, so the host must outlive them.
 */
#include "shell/ZelvarModule.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QToolBar>

#include "QuarvelHost.h"
#include "budget_windows/OrcamentoJanelas.h"
#include "reconstitution/ui/ReconstituicaoJanela.h"
#include "record_windows/CadastroJanela.h"
#include "record_windows/DocumentosJanelas.h"
#include "registry_rules/checklist/Checklist.h"
#include "registry_windows/SigefCartorioJanelas.h"
#include "service/IaCliente.h"
#include "service/IaProtocolo.h"
#include "service/Pendentes.h"
#include "service/ui/ZelvarUi.h"
#include "shell/ZelvarCatalogo.h"
#include "shell/ZelvarIcones.h"
#include "wizard/ZelvarMaisJanela.h"

// The plug-in instance function that moc generates for Q_PLUGIN_METADATA
// keeps the object in a function-level guarded pointer and creates it again
// when the host has deleted it; the metadata comes from ZelvarModule.json.

int ZelvarModule::apiVersion() const
{
    // The number the module reports for itself. The table buttons do not depend on it; instalar
    // asks the host's own versaoApi for that.
    return 15;
}

int ZelvarModule::product() const
{
    return Zelvar::kProdutoZelvar;
}

QString ZelvarModule::name() const
{
    // The same words stand in kTituloModulo, which titles the tool bar and the about box; a change
    // of name has to be made in both.
    return QStringLiteral("Quarvel Zelvar");
}

QString ZelvarModule::version() const
{
    return QStringLiteral("1.0");
}

void ZelvarModule::install(QuarvelHost* host)
{
    // The bindings are a temporary that ends with this statement. That is fine because whatever is
    // needed later is copied into the lambdas.
    Zelvar::instalar(host, Zelvar::ligacoesDoModulo());
}

namespace Zelvar {

// The one place where the other subsystems' functions join the module: every
// tool of the catalogue has its opener here, and so have the settings, the
// pending count, the checklist hook and the table buttons. A line left out
// would leave its tool listed and disabled, without a typed command.
LigacoesDoModulo ligacoesDoModulo()
{
    // Each key must equal the chave of a catalogue row, letter for letter. A misspelt key raises
    // no error: the lookup finds nothing and the tool is shown disabled. The order of the inserts
    // is free, since the menu follows the catalogue.
    LigacoesDoModulo l;
    // They open the host's table and press the module's import button in it.
    l.abridores.insert(QStringLiteral("zelImportarProprietarios"), abrirImportarProprietarios);
    l.abridores.insert(QStringLiteral("zelImportarConfrontantes"), abrirImportarConfrontantes);
    l.abridores.insert(QStringLiteral("zelPerfisRegiao"), abrirPerfisRegiao);
    l.abridores.insert(QStringLiteral("zelOrcamentoNovo"), abrirNovoOrcamento);
    l.abridores.insert(QStringLiteral("zelOrcamentosSalvos"), abrirOrcamentosSalvos);
    l.abridores.insert(QStringLiteral("zelRealPrevisto"), abrirRealPrevisto);
    l.abridores.insert(QStringLiteral("zelExigencias"), abrirExigenciasCartorio);
    l.abridores.insert(QStringLiteral("zelConferirProtocolo"), abrirConferirProtocolo);
    l.abridores.insert(QStringLiteral("zelConferenciaParede"), abrirConferenciaParede);
    l.abridores.insert(QStringLiteral("zelPendentes"), abrirPendentes);
    l.abridores.insert(QStringLiteral("zelExplicarConferencia"), abrirExplicarConferencia);
    l.abridores.insert(QStringLiteral("zelNotasDevolutivas"), abrirNotasDevolutivas);
    l.abridores.insert(QStringLiteral("zelReconstituicao"), abrirReconstituicao);
    l.abridores.insert(QStringLiteral("zelDocsProprietarios"), abrirDocumentosProprietarios);
    l.abridores.insert(QStringLiteral("zelDocsConfrontantes"), abrirDocumentosConfrontantes);
    l.abridores.insert(QStringLiteral("zelCadastro"), abrirCadastro);
    l.abridores.insert(QStringLiteral("zelBancoDocumentos"), abrirBancoDocumentos);
    // From here on the functions have no catalogue row, so they are plain members instead of
    // entries under a key.
    l.abrirConfiguracoes = abrirConfiguracoes;
    l.abrirEscritorio = abrirEscritorio;
    l.abrirTiposServico = abrirTiposServico;
    l.contarPendentes = contarPendentes;
    l.sincronizarChecklist = sincronizarChecklist;
    // This function and the next serve both the owner and the neighbour table; registrarBotoes
    // passes a flag that says which one is open.
    l.abrirZelvarMais = abrirZelvarMais;
    l.abrirImportarDocumentos = abrirImportarDocumentos;
    return l;
}

// Picks the six windows that instalar hands to definirOutrasJanelas. Two come from plain members
// and four from the keyed openers, so each of these is the same function the menu runs.
OutrasJanelas outrasJanelasDe(const LigacoesDoModulo& ligacoes)
{
    OutrasJanelas o;
    o.escritorio = ligacoes.abrirEscritorio;
    o.tiposServico = ligacoes.abrirTiposServico;
    // value returns an empty function for a missing key and adds nothing to the table, so a field
    // of the result can be empty.
    o.perfisRegiao = ligacoes.abridores.value(QStringLiteral("zelPerfisRegiao"));
    o.documentosProprietarios = ligacoes.abridores.value(QStringLiteral("zelDocsProprietarios"));
    o.documentosConfrontantes = ligacoes.abridores.value(QStringLiteral("zelDocsConfrontantes"));
    o.notasDevolutivas = ligacoes.abridores.value(QStringLiteral("zelNotasDevolutivas"));
    return o;
}

namespace {

// Plain literals: loading the library builds nothing of the shell.
constexpr char kTituloModulo[] = "Quarvel Zelvar";

// Accented letters are kept as UTF-8 bytes here, so the text must go through QString::fromUtf8
// when used, as instalar does.
constexpr char kDicaCreditos[] =
    "QuarvelTokens — franquia mensal da IA do Zelvar; a sobra vale até o fim do mês seguinte. Só a leitura e a "
    "redação com IA gastam, pelo tamanho do documento";

// The closing code ZELCONFIG repeats the command name registered in instalar, and the two must
// change together. The catalogue's tips get their code from dica, but this entry has no row there.
constexpr char kDicaConfiguracoes[] =
    "Configurações — escritório e responsável técnico, tipos de serviço, perfis de região, validade da matrícula, "
    "servidor, créditos e banco coletivo · ZELCONFIG";

QString textoSobre()
{
    // Each list item is one paragraph, and the join puts a blank line between them but none at the
    // end. Literals side by side without a comma form a single paragraph, so a lost comma would
    // merge two.
    return QStringList{
        QStringLiteral("+1 na sua equipe: orçamento de georreferenciamento, documentos dos proprietários e "
                       "confrontantes (fichas em vermelho, amarelo e verde), conferência da parede do SIGEF e "
                       "respostas às notas devolutivas do cartório."),
        QStringLiteral("Os dados lidos são enviados para o Inserir Proprietários, o Inserir Confrontantes e o Bloco "
                       "de Identificação, e só valem depois da conferência do engenheiro. O Zelvar não desenha nem "
                       "calcula a geometria: ela vem sempre do levantamento."),
        QStringLiteral("Orçamento, fichas digitadas, conferência da parede e cartório funcionam sem internet; a "
                       "leitura e a redação com IA usam o servidor da Tarquim e gastam QuarvelTokens (franquia "
                       "mensal), pelo tamanho do documento."),
        QStringLiteral("A IA do Zelvar é configurada por engenheiros credenciados no INCRA para o dia a dia do "
                       "georreferenciamento: matrícula, CCIR, anuência, SIGEF e nota devolutiva."),
    }
        .join(QStringLiteral("\n\n"));
}

// One action per catalogue row, in menu sections and tool bar groups.
// Returns the pending-items action, if the catalogue has one.
QAction* adicionarFerramentas(QuarvelHost* host, QMenu* menu, QToolBar* barra,
                              const QHash<QString, LigacoesDoModulo::Abridor>& abridores)
{
    // Stays null when no row has the key zelPendentes; the caller checks for this before it sets
    // the count.
    QAction* pendentes = nullptr;
    QString grupoAtual;
    bool primeiroGrupo = true;
    // The vector lives only as long as this loop, so nothing that outlasts it may hold a reference
    // to f. The lambda below therefore captures a copy of the opener and not the row.
    for (const Ferramenta& f : catalogo()) {
        // A group is recognised by comparison with the row before, starting from an empty name, so
        // the first row opens a section. Rows of one group that were not adjacent would get a
        // second heading.
        if (f.grupo != grupoAtual) {
            grupoAtual = f.grupo;
            // This group gets a bare line in the menu instead of a titled section. The test is on
            // the exact text, so renaming the group in the catalogue would give it a heading.
            if (f.grupo == QStringLiteral("Conferência"))
                menu->addSeparator();
            else
                menu->addSection(f.grupo);
            // The tool bar gets separators only between groups: with seven groups it has six, and
            // none at its start.
            if (!primeiroGrupo)
                barra->addSeparator();
            primeiroGrupo = false;
        }
        const bool ehPendentes = f.chave == QLatin1String("zelPendentes");
        // The count starts at 0 and is replaced when the menu first opens. The menu is the
        // action's parent, so the action is deleted with it and then leaves the tool bar as well.
        auto* acao = new QAction(ehPendentes ? f.titulo + QStringLiteral(" (0)") : f.titulo, menu);
        acao->setObjectName(f.chave);
        // Hides the icon in the menu only; the tool bar, which shares the action, still shows it.
        acao->setIconVisibleInMenu(false);
        acao->setToolTip(dica(f));
        acao->setStatusTip(dica(f));
        host->definirIcone(acao, f.icone);

        // An absent key gives an empty function, which counts as false in the tests below.
        const LigacoesDoModulo::Abridor abrir = abridores.value(f.chave);
        // A tool needs both an opener and the pronta flag. With either missing it stays visible
        // but greyed out in the menu and the tool bar.
        acao->setEnabled(abrir && f.pronta);
        if (abrir) {
            // One lambda serves the click and the typed command, so both do the same.
            const auto ferramenta = [host, abrir] { abrir(host); };
            // A tool that has an opener but is not ready is connected all the same, and its
            // disabled action keeps it from being clicked. A typed command would bypass that, so
            // it is registered only for ready tools.
            QObject::connect(acao, &QAction::triggered, menu, ferramenta);
            if (f.pronta)
                host->registrarComando({f.codigo}, nomeLimpo(f.titulo), f.descricao, ferramenta);
        }
        if (ehPendentes)
            pendentes = acao;
        // Menu and tool bar hold the same action, so a change of text or state shows in both.
        menu->addAction(acao);
        barra->addAction(acao);
    }
    return pendentes;
}

// The "Zelvar +" and "Importar documentos..." buttons in the host's owner and
// neighbour tables; only the wizards the module has get theirs.
void registrarBotoes(QuarvelHost* host, const LigacoesDoModulo& l)
{
    // Exists only while the buttons are registered: acao refers to a member of l and the texts
    // point to literals, so no copy is made until the loop.
    struct Botao
    {
        const char* ferramenta;
        const char* texto;
        const char* dica;
        const LigacoesDoModulo::AcaoNaTabela& acao;
        bool proprietarios;
    };
    // Two actions for two tables give four buttons. The table name and the closing flag must
    // agree, true with inserirProprietarios and false with inserirConfrontantes, because the flag
    // is what tells the shared function which table it works for.
    const Botao botoes[] = {
        {"inserirProprietarios", "Zelvar +",
         "Quarvel Zelvar — arraste a matrícula e o RG, RG+CPF ou CNH de cada proprietário; a IA lê e preenche a "
         "tabela",
         l.abrirZelvarMais, true},
        {"inserirConfrontantes", "Zelvar +",
         "Quarvel Zelvar — um cartão por confrontante: trecho final da matrícula e o RG, RG+CPF ou CNH de cada dono; a "
         "IA lê e preenche os trechos",
         l.abrirZelvarMais, false},
        {"inserirProprietarios", "Importar documentos...",
         "Quarvel Zelvar — arraste os documentos dos proprietários; o Quarvel identifica cada um, lê e preenche a "
         "tabela",
         l.abrirImportarDocumentos, true},
        {"inserirConfrontantes", "Importar documentos...",
         "Quarvel Zelvar — arraste os documentos dos vizinhos; o Quarvel identifica, liga cada um ao trecho e preenche",
         l.abrirImportarDocumentos, false},
    };
    for (const Botao& b : botoes) {
        // An empty function means the module lacks that wizard, and both of its buttons are left
        // out.
        if (!b.acao)
            continue;
        // Copies for the lambda, which the host calls long after this loop and its array are gone;
        // capturing b would leave it with a dangling reference.
        const LigacoesDoModulo::AcaoNaTabela acao = b.acao;
        const bool proprietarios = b.proprietarios;
        host->registrarBotaoNaFerramenta(QString::fromUtf8(b.ferramenta), QString::fromUtf8(b.texto),
                                         QString::fromUtf8(b.dica),
                                         [host, acao, proprietarios](QWidget* dialogo, const QJsonObject& estado) {
                                             // What the wizard returns goes straight back to the
                                             // host.
                                             return acao(host, dialogo, estado, proprietarios);
                                         });
    }
}

} // namespace

// Fills the menu from top to bottom: tools, credits line, settings, about. Empty functions are
// tolerated throughout: the entry is disabled, or the hook, button or command is left out.
void instalar(QuarvelHost* host, const LigacoesDoModulo& ligacoes)
{
    // With no host nothing is created or registered, and the call ends quietly.
    if (!host)
        return;
    // Runs ahead of the menu, so the other windows' openers are in place before a tool can be
    // started.
    definirOutrasJanelas(outrasJanelasDe(ligacoes));
    // Icons first: the actions below ask the host for them.
    for (const auto& [chave, pintor] : iconesZelvar())
        host->registrarIcone(chave, pintor);

    QMenu* menu = host->criarMenu(QStringLiteral("Zelvar"));
    menu->setObjectName(QStringLiteral("zelvarMenu"));
    QToolBar* barra = host->criarBarraDeFerramentas(QString::fromUtf8(kTituloModulo), QStringLiteral("zelvarToolBar"));

    // The guarded pointer turns null if the action is deleted, so the menu handler below can test
    // it before use.
    const QPointer<QAction> pendentes = adicionarFerramentas(host, menu, barra, ligacoes.abridores);
    menu->addSeparator();

    // The credits line, in the menu only and never clickable.
    auto* creditos = new QAction(textoCreditos(), menu);
    creditos->setObjectName(QStringLiteral("zelCreditos"));
    creditos->setToolTip(QString::fromUtf8(kDicaCreditos));
    creditos->setEnabled(false);
    menu->addAction(creditos);

    // The settings entry; it joins the menu after the hook and the buttons.
    auto* configuracoes = new QAction(QStringLiteral("Configurações..."), menu);
    configuracoes->setObjectName(QStringLiteral("zelConfiguracoes"));
    configuracoes->setIconVisibleInMenu(false);
    configuracoes->setToolTip(QString::fromUtf8(kDicaConfiguracoes));
    host->definirIcone(configuracoes, QStringLiteral("zelconfig"));
    const LigacoesDoModulo::Abridor abrirConfiguracoes = ligacoes.abrirConfiguracoes;
    // Shared by the menu entry and the typed command. Calling an empty std::function throws, so
    // both uses stand behind a test of abrirConfiguracoes.
    const auto aoConfigurar = [host, abrirConfiguracoes] { abrirConfiguracoes(host); };
    // The explicit bool is needed because std::function does not convert by itself in a function
    // argument.
    configuracoes->setEnabled(bool(abrirConfiguracoes));
    if (abrirConfiguracoes)
        QObject::connect(configuracoes, &QAction::triggered, menu, aoConfigurar);

    // Declares the copy and tests it in one step; without a function no hook is registered. The
    // lambda keeps its own copy, as ligacoes may be gone when the hook runs.
    if (const LigacoesDoModulo::Abridor sincronizar = ligacoes.sincronizarChecklist)
        host->registrarGanchoDoChecklist([host, sincronizar] { sincronizar(host); });

    // Hosts before interface 14 have no buttons in their tables.
    if (host->versaoApi() >= 14)
        registrarBotoes(host, ligacoes);

    // Under the same condition as the click above, so ZELCONFIG exists exactly when the menu entry
    // is enabled.
    if (abrirConfiguracoes)
        host->registrarComando({QStringLiteral("ZELCONFIG")}, QStringLiteral("Configurações do Zelvar"),
                               QStringLiteral("escritório, tipos de serviço, perfis de região, validade da "
                                              "matrícula, servidor, créditos e banco coletivo"),
                               aoConfigurar);
    menu->addAction(configuracoes);
    menu->addSeparator();

    auto* sobre = new QAction(QStringLiteral("Sobre o Quarvel Zelvar"), menu);
    sobre->setObjectName(QStringLiteral("zelSobre"));
    sobre->setIconVisibleInMenu(false);
    host->definirIcone(sobre, QStringLiteral("zelsobre"));
    QObject::connect(sobre, &QAction::triggered, menu, [host] {
        // The main window is asked for at the moment of the click, so the message box gets the
        // window that is current then.
        host->informar(host->janelaPrincipal(), QString::fromUtf8(kTituloModulo), textoSobre());
    });
    menu->addAction(sobre);

    // Pending count and balance, fresh each time the menu opens; the tool
    // bar shares the action, so it shows the count of the last opening.
    const std::function<int(QuarvelHost*)> contar = ligacoes.contarPendentes;
    // Copied into the handler like pendentes, so each line is refreshed only while its action
    // still exists.
    const QPointer<QAction> linhaCreditos = creditos;
    // aboutToShow comes just before the menu appears, so a slow count delays its opening. With the
    // menu as context object, the connection ends when the menu is destroyed.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [host, pendentes, linhaCreditos, contar] {
        // The title is written out again here: a new title for zelPendentes in the catalogue must
        // be repeated, or the old one returns at the first opening. A count of 3 gives "Pendentes
        // de Conferir (3)"; without a counting function the first "(0)" stays.
        if (pendentes && contar)
            pendentes->setText(QStringLiteral("Pendentes de Conferir (%1)").arg(contar(host)));
        if (linhaCreditos)
            linhaCreditos->setText(textoCreditos());
    });

    // Comes last, when the menu it announces is complete.
    host->mostrarMensagem(QStringLiteral("Quarvel Zelvar — menu Zelvar disponível."));
}

} // namespace Zelvar
