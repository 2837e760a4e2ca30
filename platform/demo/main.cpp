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
// makes that row of a list or table the current one) in the modal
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
// once the event loop runs, and the program ends (used without a screen,
// under QT_QPA_PLATFORM=offscreen): the modal dialog on top, else the window
// the command or the button opened, else the main window. --tema dresses the
// host in its light or dark appearance, as the real host does, and tells the
// module which one it is; without it the host dresses as its own settings
// say.
//
// Like a Brazilian host, the program speaks the toolkit's Portuguese: it
// loads qtbase_pt_BR from the toolkit's translations before the module, so
// standard dialogs read "Cancelar", "Sim", "Não" (Debian's package
// qt6-translations-l10n; without it they stay in English). The module
// installs no translator of its own, and the tests' host loads none.

#include "DesenhoSimulado.h"
#include "HostSimulado.h"
#include "QuarvelModule.h"
#include "ServicoSimulado.h"
#include "SoltarArquivos.h"

#include <QAbstractButton>
#include <QAbstractItemView>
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
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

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

// The button of that object name in the window, else the one whose text,
// without the "&" of its shortcut, is nome ("Sim" in the toolkit's own
// questions); null when there is none.
QAbstractButton* botaoChamado(QWidget* janela, const QString& nome)
{
    if (!janela)
        return nullptr;
    if (auto* botao = janela->findChild<QAbstractButton*>(nome))
        return botao;
    for (QAbstractButton* botao : janela->findChildren<QAbstractButton*>())
        if (botao->isVisible() && QString(botao->text()).remove('&') == nome)
            return botao;
    return nullptr;
}

// A --clicar of the form NOME:LINHA makes row LINHA (from 0) of the list or
// table of that name the current one, as a click on it does: true when the
// step has that form, with erro set when there is no such list or row.
bool clicarLinha(QWidget* janela, const QString& passo, QString* erro)
{
    const int doisPontos = passo.lastIndexOf(':');
    bool ehLinha = false;
    const int linha = doisPontos > 0 ? passo.mid(doisPontos + 1).toInt(&ehLinha) : -1;
    if (!ehLinha)
        return false;
    auto* vista = janela ? janela->findChild<QAbstractItemView*>(passo.left(doisPontos)) : nullptr;
    const QModelIndex indice = vista && vista->model() ? vista->model()->index(linha, 0) : QModelIndex();
    if (!indice.isValid())
        *erro = QString("A janela %1 não tem a linha %2.").arg(janela ? janela->windowTitle() : QString(), passo);
    else
        vista->setCurrentIndex(indice);
    return true;
}

// The button a --clicar names: in the modal dialog on top first (a question,
// or a dialog an earlier button opened), then in the active window, the
// window the command opened, and any other window shown since antes.
QAbstractButton* acharBotao(const QString& nome, QWidget* alvo, const QList<QPointer<QWidget>>& antes)
{
    QList<QWidget*> janelas{QApplication::activeModalWidget(), QApplication::activeWindow(), alvo};
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !antes.contains(w))
            janelas << w;
    for (QWidget* janela : janelas)
        if (janela && janela->isVisible())
            if (QAbstractButton* botao = botaoChamado(janela, nome))
                return botao;
    return nullptr;
}

// What the demo does in the window the command or the button opened, in
// this order: drops files, then presses buttons; the picture comes last.
struct Passo
{
    QString alvo;         // the object name of the box the files are dropped on; empty: the general zone
    QStringList arquivos; // files and folders to drop, as absolute paths; empty: a click
    QString botao;        // the button to press
};

// The --soltar values as drops, one drag for each run of values aimed at the
// same place ("NOME=CAMINHO" aims at the box of that object name); false
// with the missing path in erro.
bool passosDeSoltar(const QStringList& valores, std::vector<Passo>* passos, QString* erro)
{
    for (const QString& valor : valores) {
        const int igual = valor.indexOf('=');
        const bool comAlvo = igual > 0 && !valor.left(igual).contains('/') && !QFileInfo::exists(valor);
        const QString alvo = comAlvo ? valor.left(igual) : QString();
        const QFileInfo caminho(comAlvo ? valor.mid(igual + 1) : valor);
        if (!caminho.exists()) {
            *erro = QString("O arquivo ou pasta %1 não existe.").arg(caminho.filePath());
            return false;
        }
        if (passos->empty() || passos->back().alvo != alvo)
            passos->push_back({alvo, {}, {}});
        passos->back().arquivos << caminho.absoluteFilePath();
    }
    return true;
}

// Where a drag from the file manager lands when no box is named: the
// largest widget of the window that takes drops.
QWidget* zonaGeral(QWidget* janela)
{
    QWidget* maior = janela->acceptDrops() ? janela : nullptr;
    const auto area = [](const QWidget* w) { return w->width() * w->height(); };
    for (QWidget* w : janela->findChildren<QWidget*>())
        if (w->acceptDrops() && w->isVisible() && (!maior || area(w) > area(maior)))
            maior = w;
    return maior;
}

// Drops the step's files as a drag from the file manager; false with the
// reason in erro when the window has no such box or refuses them.
bool soltar(QWidget* janela, const Passo& passo, QString* erro)
{
    QWidget* zona = passo.alvo.isEmpty() ? zonaGeral(janela) : janela->findChild<QWidget*>(passo.alvo);
    if (!zona) {
        *erro = passo.alvo.isEmpty()
                    ? QString("A janela %1 não recebe arquivos.").arg(janela->windowTitle())
                    : QString("A janela %1 não tem a caixa %2.").arg(janela->windowTitle(), passo.alvo);
        return false;
    }
    if (!arrastarPara(zona, passo.arquivos)) {
        *erro = QString("A janela %1 recusou os arquivos soltos em %2.")
                    .arg(janela->windowTitle(), passo.alvo.isEmpty() ? QString("sua área") : passo.alvo);
        return false;
    }
    return true;
}

// Whether the window has stopped reading: no request in flight at the
// stand-in service for kSossego ms. A reading run sends its next request
// only after the work on the last reply, a pass or two of the event loop
// later, so a single moment without requests is not the end of a run.
class Sossego
{
public:
    explicit Sossego(const ServicoSimulado& servico) : servico_(servico) {}
    void agitar() { desde_.restart(); }
    // Calm from the start until something happens.
    bool calmo()
    {
        if (servico_.conexoesAbertas() > 0)
            desde_.restart();
        return !desde_.isValid() || desde_.elapsed() >= kSossego;
    }

private:
    static constexpr qint64 kSossego = 1500;
    const ServicoSimulado& servico_;
    QElapsedTimer desde_;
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

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quarvel (simulação)");
    QTranslator portugues;
    carregarPortuguesDoQt(portugues);

    QCommandLineParser opcoes;
    opcoes.setApplicationDescription("Simulação do Quarvel com o módulo Zelvar carregado.");
    opcoes.addHelpOption();
    const QCommandLineOption desenhoOpcao("desenho", "Abre este desenho (JSON) em vez da amostra.", "arquivo.json");
    const QCommandLineOption moduloOpcao("modulo", "Carrega este arquivo de módulo.", "arquivo",
                                         QStringLiteral(ZELVAR_PLUGIN));
    const QCommandLineOption capturaOpcao("captura", "Salva a janela nesta imagem PNG e encerra.", "arquivo.png");
    const QCommandLineOption comandoOpcao("comando", "Executa este comando digitado depois de carregar o módulo.",
                                          "CÓDIGO");
    const QCommandLineOption clicarOpcao("clicar", "Clica este botão (nome do objeto) na janela aberta pelo comando.",
                                         "NOME");
    const QCommandLineOption temaOpcao("tema", "Aparência do Quarvel: claro ou escuro.", "claro|escuro");
    const QCommandLineOption ferramentaOpcao("ferramenta", "Abre esta ferramenta do Quarvel (inserirProprietarios...).",
                                             "ferramenta");
    const QCommandLineOption botaoOpcao("botao", "Clica o botão com este texto na ferramenta aberta.", "texto");
    const QCommandLineOption escolherOpcao(
        "escolher", "Responde a próxima escolha no desenho com estes pontos (nomes separados por vírgula).",
        "PONTO,PONTO...");
    const QCommandLineOption salvarOpcao("salvar-em", "Salva os arquivos pedidos nesta pasta, com o nome sugerido.",
                                         "pasta");
    const QCommandLineOption soltarOpcao(
        "soltar",
        "Solta este arquivo ou pasta na janela aberta, como do gerenciador de arquivos (NOME=CAMINHO: na caixa NOME).",
        "CAMINHO");
    const QCommandLineOption salvarDesenhoOpcao("salvar-desenho", "Grava o desenho neste arquivo ao sair.",
                                                "arquivo.json");
    const QCommandLineOption abrirOpcao("abrir", "Responde a próxima pergunta de arquivo a abrir com este arquivo.",
                                        "arquivo");
    opcoes.addOptions({desenhoOpcao, moduloOpcao, capturaOpcao, comandoOpcao, clicarOpcao, temaOpcao, ferramentaOpcao,
                       botaoOpcao, escolherOpcao, salvarOpcao, soltarOpcao, salvarDesenhoOpcao, abrirOpcao});
    opcoes.process(app);
    const QString tema = opcoes.isSet(temaOpcao) ? opcoes.value(temaOpcao) : temaDoHost();
    if (tema != "claro" && tema != "escuro")
        return falhar(QString("Tema desconhecido: %1 (use claro ou escuro).").arg(tema));

    std::vector<Passo> passos;
    QString erroDosPassos;
    if (!passosDeSoltar(opcoes.values(soltarOpcao), &passos, &erroDosPassos))
        return falhar(erroDosPassos);
    for (const QString& botao : opcoes.values(clicarOpcao))
        passos.push_back({{}, {}, botao});

    ServicoSimulado servico;
    iniciarServico(servico);
    Sossego sossego(servico);
    QObject::connect(&servico, &ServicoSimulado::pedidoRecebido, [&sossego] { sossego.agitar(); });

    HostSimulado host(HostSimulado::Modo::Demo);
    host.definirAparencia(tema == "escuro" ? HostSimulado::Aparencia::Escura : HostSimulado::Aparencia::Clara);
    QString erro;
    std::unique_ptr<DesenhoSimulado> desenho = opcoes.isSet(desenhoOpcao)
                                                   ? DesenhoSimulado::carregar(opcoes.value(desenhoOpcao), &erro)
                                                   : DesenhoSimulado::amostra();
    if (!desenho)
        return falhar(erro.isEmpty() ? QString("Não foi possível abrir o desenho de amostra.") : erro);
    host.definirDesenho(std::move(desenho));
    for (const QString& nomes : opcoes.values(escolherOpcao)) {
        std::vector<QPointF> pontos;
        if (!pontosComNome(host.desenho()->lerPontos(), nomes, &pontos, &erro))
            return falhar(erro);
        host.desenho()->roteirizarPonto(std::move(pontos));
    }
    if (opcoes.isSet(salvarOpcao)) {
        const QDir pasta(opcoes.value(salvarOpcao));
        host.responderArquivoParaSalvar = [pasta](const QString&, const QString& nome, const QString&) {
            return pasta.absoluteFilePath(nome);
        };
    }

    responderAbrir(host, opcoes.values(abrirOpcao));

    QObject* modulo = carregarModulo(opcoes.value(moduloOpcao), host, &erro);
    if (!modulo)
        return falhar(erro);

    QMainWindow* janela = host.janelaPrincipal();
    janela->resize(1280, 800);
    janela->show();

    const QList<QPointer<QWidget>> antes = janelasVisiveis();
    if (opcoes.isSet(comandoOpcao) && !host.executarComando(opcoes.value(comandoOpcao))) {
        delete modulo;
        return falhar(QString("Comando desconhecido: %1").arg(opcoes.value(comandoOpcao)));
    }

    if (opcoes.isSet(ferramentaOpcao)) {
        QPointer<QDialog> ferramenta = host.abrirFerramenta(opcoes.value(ferramentaOpcao));
        if (!ferramenta) {
            delete modulo;
            return falhar(QString("Ferramenta desconhecida: %1").arg(opcoes.value(ferramentaOpcao)));
        }
        const QString texto = opcoes.value(botaoOpcao);
        // Once the tool is on screen; a modal window the button opens runs
        // its own event loop, in which the picture below is still taken.
        if (!texto.isEmpty())
            QTimer::singleShot(100, ferramenta, [ferramenta, texto] {
                for (QPushButton* b : ferramenta->findChildren<QPushButton*>())
                    if (b->text() == texto) {
                        b->click();
                        return;
                    }
                std::fprintf(stderr, "Sem o botão %s na ferramenta.\n", qPrintable(texto));
            });
    }

    int resultado = 0;
    const QString captura = opcoes.value(capturaOpcao);
    QPointer<QWidget> alvo;
    const auto parar = [&resultado](const QString& erro) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        resultado = 1;
        QApplication::quit();
    };
    // Once the tool's window is up, each step waits until the window has
    // stopped reading: what a drop or a button started is answered before
    // the next step. The picture after the last one.
    std::function<void(size_t)> passoAPartir = [&](size_t i) {
        if (i == passos.size()) {
            if (!captura.isEmpty())
                quandoSemLeitura(sossego, janela, [janela, antes, captura, &resultado] {
                    if (!janelaDaCaptura(antes, janela)->grab().save(captura, "PNG")) {
                        std::fprintf(stderr, "Não foi possível salvar a imagem %s.\n", qPrintable(captura));
                        resultado = 1;
                    }
                    QApplication::quit();
                });
            return;
        }
        if (!alvo)
            alvo = janelaDaCaptura(antes, janela);
        const Passo& passo = passos[i];
        // What a step started may leave on a later pass of the event loop:
        // the quiet is counted from the step on.
        const auto seguinte = [&passoAPartir, &sossego, janela, i] {
            sossego.agitar();
            QTimer::singleShot(150, janela, [&passoAPartir, &sossego, janela, i] {
                quandoSemLeitura(sossego, janela, [&passoAPartir, i] { passoAPartir(i + 1); });
            });
        };
        if (!passo.arquivos.isEmpty()) {
            QString erro;
            if (!soltar(QApplication::activeModalWidget() ? QApplication::activeModalWidget() : alvo.data(), passo,
                        &erro))
                return parar(erro);
            seguinte();
            return;
        }
        QString erro;
        if (clicarLinha(alvo, passo.botao, &erro)) {
            if (!erro.isEmpty())
                return parar(erro);
            seguinte();
            return;
        }
        QAbstractButton* botao = acharBotao(passo.botao, alvo, antes);
        if (!botao)
            return parar(QString("A janela %1 não tem o botão %2.").arg(alvo->windowTitle(), passo.botao));
        // The next step is queued before the click: a button that opens a
        // modal dialog returns only once it closes, and the next steps and
        // the picture are taken in that dialog's own event loop.
        seguinte();
        botao->click();
    };
    quandoAssentar(janela, [&] { quandoSemLeitura(sossego, janela, [&passoAPartir] { passoAPartir(0); }); });
    const int saida = QApplication::exec();
    if (opcoes.isSet(salvarDesenhoOpcao) && !host.desenho()->salvar(opcoes.value(salvarDesenhoOpcao), &erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        resultado = 1;
    }
    delete modulo;
    return resultado != 0 ? resultado : saida;
}
