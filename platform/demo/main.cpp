// The demonstration: the stand-in Quarvel host, a drawing (the sample rural
// property unless another is given) and the real Zelvar plug-in, loaded from
// its file as the host loads it. The stand-in online service runs in the
// same process on a free port of 127.0.0.1, and the module is pointed at it
// through QUARVEL_ZELVAR_SERVIDOR, unless that variable already names a
// service.
//
//   quarvel_demo [--desenho arquivo.json] [--modulo arquivo.so] [--comando CÓDIGO] [--soltar [NOME=]CAMINHO]...
//                [--clicar NOME]... [--escolher PONTO,PONTO...]... [--salvar-em pasta]
//                [--ferramenta inserirProprietarios --botao "Zelvar +"] [--captura arquivo.png] [--tema claro|escuro]
//                [--salvar-desenho arquivo.json] [--abrir arquivo]...
//
// --comando runs that typed command once the plug-in is installed, as if the
// user had typed it. Each --soltar then drops that file or folder on the
// window the command or the button opened, as a drag from the file manager
// would: on its general drop zone (the largest widget that takes drops), or
// with NOME=CAMINHO on the box of that object name; paths in a row aimed at
// the same place go in one drag. Each --clicar then presses, in order, the
// button of that object name (or else of that text, as "Sim"; NOME:LINHA
// makes that row of a list or table the current one; NOME=TEXTO types TEXTO
// into the field of that object name, key by key over what it held, as the
// user would, a date box included; a tab's title makes that tab the current one) in the modal
// dialog on top, else in the window the command opened, else in another
// window shown since (a button that is missing ends the program with an
// error). Before each drop, each button and the picture the demo waits
// until the window has stopped reading: no request in flight at the stand-in
// service for a second and a half. --salvar-desenho writes the drawing at exit, so
// a second run with --desenho opens on what the first one filled. Each
// --escolher answers the next pick in the drawing, in order, with the named
// points of the drawing: a polygon's or a polyline's vertices, or the points
// clicked one by one before Esc. --salvar-em answers every "save as" with
// the suggested name in that folder, without a dialog; each --abrir answers
// the next "open" question with that file, in order. The steps start once
// the windows a command or a button opened have stayed the same for a
// moment. --ferramenta opens
// one of the host's own tools (its owner or neighbour table, the checklist,
// the identification block) and --botao then clicks the button of that text
// in it, as the user would. With --captura a window is rendered to a PNG
// once the event loop runs, and the program ends: the modal dialog on top,
// else the window the command or the button opened, else the main window.
// Unless QT_QPA_PLATFORM names a platform, --captura opens offscreen, and so
// does a run with no display at all (neither DISPLAY nor WAYLAND_DISPLAY),
// which then saves its picture in demo.png. --tema dresses the
// host in its light or dark appearance, as the real host does, and tells the
// module which one it is; without it the host dresses as its own settings
// say.
//
// Offscreen, the demo opens on a laptop's screen (1366 × 768 less its task
// bar) unless ZELVAR_TELA=LARGURAxALTURA names another or QT_QPA_PLATFORM
// already names a configuration file, so its pictures show the windows as
// most engineers see them.
//
// Like a Brazilian host, the program speaks the toolkit's Portuguese: it
// loads qtbase_pt_BR from the toolkit's translations before the module, so
// standard dialogs read "Cancelar", "Sim", "Não" (Debian's package
// qt6-translations-l10n; without it they stay in English). The module
// installs no translator of its own, and the tests' host loads none.

#include "DesenhoSimulado.h"
#include "HostSimulado.h"
#include "PassosDaDemo.h"
#include "QuarvelModule.h"
#include "ServicoSimulado.h"
#include "TelaDaDemo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QPluginLoader>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

namespace {

bool semTela()
{
    return QGuiApplication::platformName() == "offscreen" || QGuiApplication::platformName() == "minimal";
}

int falhar(const QString& texto)
{
    std::fprintf(stderr, "%s\n", qPrintable(texto));
    if (!semTela())
        QMessageBox::critical(nullptr, "Quarvel (simulação)", texto);
    return 1;
}

// Loads the plug-in and hands it the host; the module object, or null with
// the reason in erro.
QObject* carregarModulo(const QString& arquivo, HostSimulado& host, QString* erro)
{
    if (!QFileInfo::exists(arquivo)) {
        *erro = QString("O arquivo do módulo %1 não existe; compile o alvo QuarvelZelvar.").arg(arquivo);
        return nullptr;
    }
    QPluginLoader carregador(arquivo);
    if (carregador.metaData().isEmpty()) {
        *erro = QString("O arquivo %1 não é um plug-in do Qt.").arg(arquivo);
        return nullptr;
    }
    QObject* objeto = carregador.instance();
    if (!objeto) {
        *erro = QString("Não foi possível carregar o módulo %1: %2").arg(arquivo, carregador.errorString());
        return nullptr;
    }
    auto* modulo = qobject_cast<QuarvelModule*>(objeto);
    if (!modulo) {
        *erro = QString("O arquivo %1 não é um módulo do Quarvel (interface %2).").arg(arquivo, QuarvelModule_iid);
        delete objeto;
        return nullptr;
    }
    if (modulo->apiVersion() > host.versaoApi()) {
        *erro = QString("O módulo %1 pede a interface %2 do Quarvel; esta simulação oferece a %3.")
                    .arg(modulo->name())
                    .arg(modulo->apiVersion())
                    .arg(host.versaoApi());
        delete objeto;
        return nullptr;
    }
    modulo->install(&host);
    return objeto;
}

QList<QPointer<QWidget>> janelasVisiveis()
{
    QList<QPointer<QWidget>> janelas;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            janelas << w;
    return janelas;
}

// The window to picture: the modal dialog on top, else one shown since antes
// was taken (the active one when several), else the main window.
QWidget* janelaDaCaptura(const QList<QPointer<QWidget>>& antes, QWidget* principal)
{
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible() && !antes.contains(modal))
        return modal;
    QWidget* escolhida = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || antes.contains(w))
            continue;
        if (!escolhida || w == QApplication::activeWindow())
            escolhida = w;
    }
    return escolhida ? escolhida : principal;
}

// The appearance the host keeps in its own settings (dark unless the
// engineer chose the classic one), so that without --tema the host and the
// module agree.
QString temaDoHost()
{
    const QSettings host(QSettings::IniFormat, QSettings::UserScope, "Quarvel", "Quarvel");
    return host.value("Aparencia/tema", "dark").toString() == "classic" ? "claro" : "escuro";
}

// The host's own Portuguese, as a Brazilian host has it: the toolkit's
// translation of its standard dialogs ("Cancelar", "Sim", "Não"), from the
// folder of the toolkit's translations. Without the file the dialogs stay in
// English; that is no error.
void carregarPortuguesDoQt(QTranslator& traducao)
{
    if (traducao.load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&traducao);
}

// The account the stand-in service keeps is the one the module last heard
// of: the balance and allowance cached in the data folder's settings, when
// there are any, so that the balance shown before a reading and the one the
// service reports after it belong to one account, run after run.
void continuarAConta(ServicoSimulado& servico)
{
    QString pasta = qEnvironmentVariable("QUARVEL_ZELVAR_DIR");
    if (pasta.isEmpty())
        pasta = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Quarvel/Zelvar";
    QFile arquivo(pasta + "/config.json");
    if (!arquivo.open(QIODevice::ReadOnly))
        return;
    const QJsonObject config = QJsonDocument::fromJson(arquivo.readAll()).object();
    const int restantes = config.value("creditosRestantes").toInt(-1);
    const int plano = config.value("creditosPlano").toInt(-1);
    if (restantes >= 0)
        servico.definirSaldo(restantes, std::max(plano, restantes));
}

// Starts the stand-in service and points the module at it, before the
// module is loaded; a service named by the environment is kept.
void iniciarServico(ServicoSimulado& servico)
{
    if (!qEnvironmentVariableIsEmpty("QUARVEL_ZELVAR_SERVIDOR"))
        return;
    continuarAConta(servico);
    QString erro;
    if (!servico.iniciar(0, &erro)) {
        std::fprintf(stderr, "O serviço simulado não iniciou (%s); o Zelvar ficará sem serviço on-line.\n",
                     qPrintable(erro));
        return;
    }
    qputenv("QUARVEL_ZELVAR_SERVIDOR", servico.endereco().toUtf8());
}

// Whether the window has stopped reading: no request in flight at the
// stand-in service and no busy cursor for kSossego ms. A reading run sends its next request
// only after the work on the last reply, a pass or two of the event loop
// later, so a single moment without requests is not the end of a run.
class Sossego
{
public:
    explicit Sossego(const ServicoSimulado& servico) : servico(servico) {}
    void agitar() { desde.restart(); }
    // Calm from the start until something happens.
    bool calmo()
    {
        // A busy cursor: the module waits on something of its own (its judge
        // of received files), its windows not yet what they will be.
        if (servico.conexoesAbertas() > 0 || QGuiApplication::overrideCursor())
            desde.restart();
        return !desde.isValid() || desde.elapsed() >= kSossego;
    }

private:
    static constexpr qint64 kSossego = 1500;
    const ServicoSimulado& servico;
    QElapsedTimer desde;
};

// Calls depois once the window has stopped reading, or after a minute in
// any case (a request held forever must not hang the demo).
void quandoSemLeitura(Sossego& sossego, QObject* contexto, const std::function<void()>& depois, int tentativas = 1200)
{
    if (sossego.calmo() || tentativas <= 0) {
        if (tentativas <= 0)
            std::fprintf(stderr, "A leitura não terminou em um minuto; a demonstração segue assim mesmo.\n");
        depois();
        return;
    }
    QTimer::singleShot(50, contexto, [&sossego, contexto, depois, tentativas] {
        quandoSemLeitura(sossego, contexto, depois, tentativas - 1);
    });
}

// How far quandoAssentar has looked.
struct Assentando
{
    QSet<QWidget*> vistas; // the visible windows at the last look
    QElapsedTimer parado;  // since they last changed
    int olhadas = 300;     // looks left: about fifteen seconds
};

// Calls depois once the visible windows have stayed the same for kAssentar
// ms, or after about fifteen seconds in any case. A command may open its window
// late: IMPPROP and IMPCONF open the host's table, whose button the module
// presses after its own 250 ms search and 150 ms delay; the steps and the
// picture are for the window the command ends on.
void quandoAssentar(QObject* contexto, const std::function<void()>& depois, Assentando a = {})
{
    constexpr int kPasso = 50;
    constexpr qint64 kAssentar = 1500;
    // As a set: the toolkit lists its windows in no fixed order.
    QSet<QWidget*> agora;
    for (const QPointer<QWidget>& w : janelasVisiveis())
        agora.insert(w.data());
    if (!a.parado.isValid() || agora != a.vistas) {
        a.vistas = agora;
        a.parado.start();
    }
    if (a.parado.elapsed() >= kAssentar || a.olhadas <= 0) {
        depois();
        return;
    }
    --a.olhadas;
    QTimer::singleShot(kPasso, contexto, [contexto, depois, a] { quandoAssentar(contexto, depois, a); });
}

// The files --abrir names answer the host's "open" questions, one each, in
// order; once they are used up a question is cancelled.
void responderAbrir(HostSimulado& host, const QStringList& arquivos)
{
    if (arquivos.isEmpty())
        return;
    auto fila = std::make_shared<QStringList>();
    for (const QString& arquivo : arquivos)
        *fila << QFileInfo(arquivo).absoluteFilePath();
    host.responderArquivoParaAbrir = [fila](const QString&, const QString&) {
        return fila->isEmpty() ? QString() : fila->takeFirst();
    };
}

// The drawing's points named in nomes (separated by commas), in that order;
// false with the unknown name in erro.
bool pontosComNome(const std::vector<QuarvelPonto>& doDesenho, const QString& nomes, std::vector<QPointF>* pontos,
                   QString* erro)
{
    for (const QString& nome : nomes.split(',', Qt::SkipEmptyParts)) {
        const auto ponto = std::find_if(doDesenho.begin(), doDesenho.end(),
                                        [&](const QuarvelPonto& p) { return p.nome == nome.trimmed(); });
        if (ponto == doDesenho.end()) {
            *erro = QString("O desenho não tem o ponto %1.").arg(nome.trimmed());
            return false;
        }
        pontos->emplace_back(ponto->x, ponto->y);
    }
    return true;
}

// What the command line asks of the demo; the option table fills it.
struct Pedido
{
    std::optional<QString> desenho; // none: the sample drawing
    QString modulo = QStringLiteral(ZELVAR_PLUGIN);
    QString captura; // empty: no picture, the demo stays open
    std::optional<QString> comando;
    QStringList clicar;
    QString tema; // the host's own unless --tema names one
    std::optional<QString> ferramenta;
    QString botao; // in the tool; empty: none
    QStringList escolher;
    std::optional<QString> salvarEm;
    QStringList soltar;
    std::optional<QString> salvarDesenho;
    QStringList abrir;
};

// The --soltar and --clicar values in the order the command line gives them
// (true for a drop), so that a drop, a click and another drop on the same box
// are three steps; empty when an option is written in a form not looked for
// here, and the values found are not those the parser took.
std::vector<std::pair<bool, QString>> soltarEClicarEmOrdem(const QStringList& argumentos, const Pedido& pedido)
{
    std::vector<std::pair<bool, QString>> ordem;
    QStringList soltar, clicar;
    for (int i = 1; i < argumentos.size(); ++i) {
        for (const bool ehSoltar : {true, false}) {
            const QString opcao = ehSoltar ? QStringLiteral("--soltar") : QStringLiteral("--clicar");
            QString valor;
            if (argumentos[i] == opcao && i + 1 < argumentos.size())
                valor = argumentos[++i];
            else if (argumentos[i].startsWith(opcao + '='))
                valor = argumentos[i].mid(opcao.size() + 1);
            else
                continue;
            ordem.emplace_back(ehSoltar, valor);
            (ehSoltar ? soltar : clicar) << valor;
            break;
        }
    }
    if (soltar != pedido.soltar || clicar != pedido.clicar)
        return {};
    return ordem;
}

// One option of the command line: its name, the name of its argument, its
// help text and what it does with the values given. guardar is called only
// when the option is given, with every value in order (an option that does
// not repeat keeps the last one, as the toolkit's parser does).
struct Opcao
{
    const char* nome;
    const char* argumento;
    const char* ajuda;
    void (*guardar)(Pedido& pedido, const QStringList& valores);
};

const Opcao kOpcoes[] = {
    {"desenho", "arquivo.json", "Abre este desenho (JSON) em vez da amostra.",
     [](Pedido& p, const QStringList& v) { p.desenho = v.last(); }},
    {"modulo", "arquivo", "Carrega este arquivo de módulo.",
     [](Pedido& p, const QStringList& v) { p.modulo = v.last(); }},
    {"captura", "arquivo.png", "Salva a janela nesta imagem PNG e encerra.",
     [](Pedido& p, const QStringList& v) { p.captura = v.last(); }},
    {"comando", "CÓDIGO", "Executa este comando digitado depois de carregar o módulo.",
     [](Pedido& p, const QStringList& v) { p.comando = v.last(); }},
    {"clicar", "NOME",
     "Clica este botão (nome do objeto ou texto) ou esta aba (título) na janela aberta pelo comando "
     "(NOME=TEXTO: digita TEXTO no campo NOME).",
     [](Pedido& p, const QStringList& v) { p.clicar = v; }},
    {"tema", "claro|escuro", "Aparência do Quarvel: claro ou escuro.",
     [](Pedido& p, const QStringList& v) { p.tema = v.last(); }},
    {"ferramenta", "ferramenta", "Abre esta ferramenta do Quarvel (inserirProprietarios...).",
     [](Pedido& p, const QStringList& v) { p.ferramenta = v.last(); }},
    {"botao", "texto", "Clica o botão com este texto na ferramenta aberta.",
     [](Pedido& p, const QStringList& v) { p.botao = v.last(); }},
    {"escolher", "PONTO,PONTO...",
     "Responde a próxima escolha no desenho com estes pontos (nomes separados por vírgula).",
     [](Pedido& p, const QStringList& v) { p.escolher = v; }},
    {"salvar-em", "pasta", "Salva os arquivos pedidos nesta pasta, com o nome sugerido.",
     [](Pedido& p, const QStringList& v) { p.salvarEm = v.last(); }},
    {"soltar", "CAMINHO",
     "Solta este arquivo ou pasta na janela aberta, como do gerenciador de arquivos (NOME=CAMINHO: na caixa NOME).",
     [](Pedido& p, const QStringList& v) { p.soltar = v; }},
    {"salvar-desenho", "arquivo.json", "Grava o desenho neste arquivo ao sair.",
     [](Pedido& p, const QStringList& v) { p.salvarDesenho = v.last(); }},
    {"abrir", "arquivo", "Responde a próxima pergunta de arquivo a abrir com este arquivo.",
     [](Pedido& p, const QStringList& v) { p.abrir = v; }},
};

// The help option and the table's options, in the table's order.
void declararOpcoes(QCommandLineParser& opcoes)
{
    opcoes.setApplicationDescription("Simulação do Quarvel com o módulo Zelvar carregado.");
    opcoes.addHelpOption();
    for (const Opcao& opcao : kOpcoes)
        opcoes.addOption(QCommandLineOption(opcao.nome, opcao.ajuda, opcao.argumento));
}

// What the command line asks; a command line the parser refuses, or a
// request for help, ends the program here with the parser's text.
Pedido lerPedido(const QCoreApplication& app)
{
    QCommandLineParser opcoes;
    declararOpcoes(opcoes);
    opcoes.process(app);
    Pedido pedido;
    pedido.tema = temaDoHost();
    for (const Opcao& opcao : kOpcoes)
        if (opcoes.isSet(opcao.nome))
            opcao.guardar(pedido, opcoes.values(opcao.nome));
    return pedido;
}

// Whether the command line, read as it is before the toolkit starts, sets
// the option of that name; false for one the parser refuses, which the
// toolkit's own reading reports.
bool pedeOpcao(int argc, char** argv, const char* nome)
{
    QStringList argumentos;
    for (int i = 0; i < argc; ++i)
        argumentos << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser opcoes;
    declararOpcoes(opcoes);
    return opcoes.parse(argumentos) && opcoes.isSet(nome);
}

// Whether the command line asks for the help (-h or --help). The help
// needs no screen, so it is printed before the toolkit looks for one;
// --help-all also lists the toolkit's screen options and takes the ordinary
// road.
bool pedeAjuda(int argc, char** argv)
{
    return pedeOpcao(argc, argv, "help");
}

// Prints the help, in the toolkit's Portuguese as the program speaks it,
// and ends the program with 0, without a screen.
int mostrarAjuda(int argc, char** argv)
{
    QCoreApplication nucleo(argc, argv);
    QTranslator portugues;
    carregarPortuguesDoQt(portugues);
    lerPedido(nucleo); // the parser prints the help and ends the program
    return 0;
}

// The host dressed in the appearance asked, with the drawing (the sample
// unless another is given), the picks in it answered with the named points
// and every "save as" answered in the folder asked; false with the reason
// in erro.
bool prepararHost(HostSimulado& host, const Pedido& pedido, QString* erro)
{
    host.definirAparencia(pedido.tema == "escuro" ? HostSimulado::Aparencia::Escura : HostSimulado::Aparencia::Clara);
    std::unique_ptr<DesenhoSimulado> desenho =
        pedido.desenho ? DesenhoSimulado::carregar(*pedido.desenho, erro) : DesenhoSimulado::amostra();
    if (!desenho) {
        if (erro->isEmpty())
            *erro = QString("Não foi possível abrir o desenho de amostra.");
        return false;
    }
    host.definirDesenho(std::move(desenho));
    for (const QString& nomes : pedido.escolher) {
        std::vector<QPointF> pontos;
        if (!pontosComNome(host.desenho()->lerPontos(), nomes, &pontos, erro))
            return false;
        host.desenho()->roteirizarPonto(std::move(pontos));
    }
    if (pedido.salvarEm) {
        const QDir pasta(*pedido.salvarEm);
        host.responderArquivoParaSalvar = [pasta](const QString&, const QString& nome, const QString&) {
            return pasta.absoluteFilePath(nome);
        };
    }
    responderAbrir(host, pedido.abrir);
    return true;
}

// Opens the host's own tool of that name and, once it is on screen, clicks
// its button of that text (none when empty); false when the host has no
// such tool.
bool abrirFerramenta(HostSimulado& host, const QString& nome, const QString& texto)
{
    QPointer<QDialog> ferramenta = host.abrirFerramenta(nome);
    if (!ferramenta)
        return false;
    // A modal window the button opens runs its own event loop, in which the
    // steps and the picture are still taken.
    if (!texto.isEmpty())
        QTimer::singleShot(100, ferramenta, [ferramenta, texto] {
            for (QPushButton* b : ferramenta->findChildren<QPushButton*>())
                if (b->text() == texto) {
                    b->click();
                    return;
                }
            std::fprintf(stderr, "Sem o botão %s na ferramenta.\n", qPrintable(texto));
        });
    return true;
}

// Runs the steps in the window the command or the tool opened, each once
// the window has stopped reading, so that what a drop or a button started
// is answered before the next step; then takes the picture, when one is
// asked, and ends the event loop. A step that cannot be taken ends it with
// the reason on the error output.
class Roteiro
{
public:
    Roteiro(std::vector<Passo> passos, Sossego& sossego, QWidget* principal, QList<QPointer<QWidget>> antes,
            QString captura)
        : passos(std::move(passos)),
          sossego(sossego),
          principal(principal),
          antes(std::move(antes)),
          captura(std::move(captura))
    {
    }

    // Once the windows a command or a button opened have settled and the
    // module has stopped reading.
    void comecar()
    {
        quandoAssentar(principal, [this] { quandoSemLeitura(sossego, principal, [this] { seguir(0); }); });
    }

    int resultado() const { return resultado_; }

private:
    void seguir(size_t i)
    {
        if (i == passos.size()) {
            if (!captura.isEmpty())
                quandoSemLeitura(sossego, principal, [this] { capturar(); });
            return;
        }
        if (!alvo)
            alvo = janelaDaCaptura(antes, principal);
        const Passo& passo = passos[i];
        QString erro;
        if (!passo.arquivos.isEmpty()) {
            QWidget* modal = QApplication::activeModalWidget();
            if (!soltar(modal ? modal : alvo.data(), passo, &erro))
                return parar(erro);
            depoisDoPasso(i);
            return;
        }
        const QList<QWidget*> janelas = janelasDoPasso(alvo, antes);
        std::optional<Acao> acao = clicarLinha(janelas, alvo, passo.botao, &erro);
        if (!acao && digitarNoCampo(janelas, alvo, passo.botao, &erro)) {
            if (!erro.isEmpty())
                return parar(erro);
            depoisDoPasso(i);
            return;
        }
        if (!erro.isEmpty())
            return parar(erro);
        if (!acao) {
            if (QAbstractButton* botao = acharBotao(passo.botao, janelas))
                acao = [botao = QPointer<QAbstractButton>(botao)] {
                    if (botao)
                        botao->click();
                };
        }
        if (!acao)
            acao = clicarAba(janelas, passo.botao);
        if (!acao)
            return parar(QString("A janela %1 não tem o botão %2.").arg(alvo->windowTitle(), passo.botao));
        // The next step is queued before the action: a button that opens a
        // modal dialog, or a row or tab that raises a question, returns only
        // once it closes, and the next steps and the picture are taken in
        // that dialog's own event loop.
        depoisDoPasso(i);
        (*acao)();
    }

    // What a step started may leave on a later pass of the event loop: the
    // quiet is counted from the step on.
    void depoisDoPasso(size_t i)
    {
        sossego.agitar();
        QTimer::singleShot(150, principal,
                           [this, i] { quandoSemLeitura(sossego, principal, [this, i] { seguir(i + 1); }); });
    }

    void capturar()
    {
        if (!janelaDaCaptura(antes, principal)->grab().save(captura, "PNG")) {
            std::fprintf(stderr, "Não foi possível salvar a imagem %s.\n", qPrintable(captura));
            resultado_ = 1;
        }
        terminar();
    }

    void parar(const QString& erro)
    {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        resultado_ = 1;
        terminar();
    }

    // Leaves every event loop at once. Not quit(), which first closes every
    // window: a window holding typed work would ask whether to save it, and
    // the unattended run would wait on that question for ever.
    static void terminar() { QCoreApplication::exit(); }

    const std::vector<Passo> passos;
    Sossego& sossego;
    QWidget* const principal;
    const QList<QPointer<QWidget>> antes;
    const QString captura;
    QPointer<QWidget> alvo; // the window the steps act in, found at the first step
    int resultado_ = 0;
};

// The platform partidaDaDemo chooses, before the toolkit starts (which
// without one, and without a display, would abort): with no display and no
// picture asked, the demo says where its picture goes.
PartidaDaDemo escolherPlataforma(int argc, char** argv)
{
    const bool temTela = !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    const QByteArray nomeada = qgetenv("QT_QPA_PLATFORM");
    const PartidaDaDemo partida = partidaDaDemo(nomeada, pedeOpcao(argc, argv, "captura"), temTela);
    if (partida.plataforma != nomeada)
        qputenv("QT_QPA_PLATFORM", partida.plataforma);
    if (partida.imagemSemTela)
        std::printf("Sem tela gráfica: a demonstração foi aberta fora da tela e a imagem salva em %s.\n"
                    "Para usar a janela, rode sob um servidor X virtual: xvfb-run -a %s\n",
                    kImagemSemTela, argv[0]);
    return partida;
}

// Gives the offscreen platform the screen telaDaDemo chooses, written into
// pasta, before the toolkit starts; false with the reason on the error
// output.
bool escolherTela(const QTemporaryDir& pasta)
{
    const TelaDaDemo tela =
        telaDaDemo(qgetenv("QT_QPA_PLATFORM"), qgetenv(kVariavelDaTela), pasta.filePath("tela.json"));
    if (!tela.erro.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(tela.erro));
        return false;
    }
    if (tela.plataforma.isEmpty())
        return true;
    QFile arquivo(pasta.filePath("tela.json"));
    if (!pasta.isValid() || !arquivo.open(QIODevice::WriteOnly) || arquivo.write(tela.configuracao) < 0
        || !arquivo.flush()) {
        std::fprintf(stderr, "Não foi possível preparar a tela fora da tela em %s.\n", qPrintable(pasta.path()));
        return false;
    }
    qputenv("QT_QPA_PLATFORM", tela.plataforma);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (pedeAjuda(argc, argv))
        return mostrarAjuda(argc, argv);
    const PartidaDaDemo partida = escolherPlataforma(argc, argv);
    const QTemporaryDir pastaDaTela;
    if (!escolherTela(pastaDaTela))
        return 1;
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quarvel (simulação)");
    QTranslator portugues;
    carregarPortuguesDoQt(portugues);
    Pedido pedido = lerPedido(app);
    if (partida.imagemSemTela)
        pedido.captura = kImagemSemTela;
    if (pedido.tema != "claro" && pedido.tema != "escuro")
        return falhar(QString("Tema desconhecido: %1 (use claro ou escuro).").arg(pedido.tema));

    std::vector<Passo> passos;
    QString erro;
    const auto ordem = soltarEClicarEmOrdem(QCoreApplication::arguments(), pedido);
    if (ordem.empty()) {
        if (!passosDeSoltar(pedido.soltar, &passos, &erro))
            return falhar(erro);
        for (const QString& botao : pedido.clicar)
            passos.push_back({{}, {}, botao});
    }
    for (const auto& [ehSoltar, valor] : ordem) {
        if (!ehSoltar)
            passos.push_back({{}, {}, valor});
        else if (!passosDeSoltar({valor}, &passos, &erro))
            return falhar(erro);
    }

    ServicoSimulado servico;
    iniciarServico(servico);
    Sossego sossego(servico);
    QObject::connect(&servico, &ServicoSimulado::pedidoRecebido, [&sossego] { sossego.agitar(); });

    HostSimulado host(HostSimulado::Modo::Demo);
    if (!prepararHost(host, pedido, &erro))
        return falhar(erro);
    const std::unique_ptr<QObject> modulo(carregarModulo(pedido.modulo, host, &erro));
    if (!modulo)
        return falhar(erro);

    QMainWindow* janela = host.janelaPrincipal();
    // As large as a desk's host window, or the whole screen where it is smaller.
    janela->resize(QSize(1280, 800).boundedTo(QGuiApplication::primaryScreen()->availableSize()));
    janela->show();

    const QList<QPointer<QWidget>> antes = janelasVisiveis();
    if (pedido.comando && !host.executarComando(*pedido.comando))
        return falhar(QString("Comando desconhecido: %1").arg(*pedido.comando));
    if (pedido.ferramenta && !abrirFerramenta(host, *pedido.ferramenta, pedido.botao))
        return falhar(QString("Ferramenta desconhecida: %1").arg(*pedido.ferramenta));

    Roteiro roteiro(std::move(passos), sossego, janela, antes, pedido.captura);
    roteiro.comecar();
    const int saida = QApplication::exec();
    int resultado = roteiro.resultado();
    if (pedido.salvarDesenho && !host.desenho()->salvar(*pedido.salvarDesenho, &erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        resultado = 1;
    }
    return resultado != 0 ? resultado : saida;
}
