// The demonstration: the stand-in Quarvel host, a drawing (the sample rural
// property unless another is given) and the real Zelvar plug-in, loaded from
// its file as the host loads it. The stand-in online service runs in the
// same process on a free port of 127.0.0.1, and the module is pointed at it
// through QUARVEL_ZELVAR_SERVIDOR, unless that variable already names a
// service.
//
//   quarvel_demo [--desenho arquivo.json] [--modulo arquivo.so] [--comando CÓDIGO] [--clicar NOME]...
//                [--escolher PONTO,PONTO...]... [--salvar-em pasta]
//                [--ferramenta inserirProprietarios --botao "Zelvar +"] [--captura arquivo.png] [--tema claro|escuro]
//
// --comando runs that typed command once the plug-in is installed, as if the
// user had typed it; each --clicar then presses, in order and one event-loop
// pass apart, the button of that object name in the window the command
// opened, or with NOME:LINHA clicks that row of a list or table (a button or
// row that is missing ends the program with an error). Each
// --escolher answers the next pick in the drawing, in order, with the named
// points of the drawing: a polygon's or a polyline's vertices, or the points
// clicked one by one before Esc. --salvar-em answers every "save as" with
// the suggested name in that folder, without a dialog. --ferramenta opens one of the host's own
// tools (its owner or neighbour table, the checklist, the identification
// block) and --botao then clicks the button of that text in it, as the user
// would. With --captura a window is rendered to a PNG once the event loop
// runs, and the program ends (used without a screen, under
// QT_QPA_PLATFORM=offscreen): the window the command or the button opened,
// else the main window. --tema dresses the host in its light or dark
// appearance, as the real host does, and tells the module which one it is;
// without it the host dresses as its own settings say.

#include "DesenhoSimulado.h"
#include "HostSimulado.h"
#include "QuarvelModule.h"
#include "ServicoSimulado.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QPluginLoader>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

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

// The window to picture: one shown since antes was taken (the active one when
// several), else the main window.
QWidget* janelaDaCaptura(const QList<QPointer<QWidget>>& antes, QWidget* principal)
{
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

// Starts the stand-in service and points the module at it, before the
// module is loaded; a service named by the environment is kept.
void iniciarServico(ServicoSimulado& servico)
{
    if (!qEnvironmentVariableIsEmpty("QUARVEL_ZELVAR_SERVIDOR"))
        return;
    QString erro;
    if (!servico.iniciar(0, &erro)) {
        std::fprintf(stderr, "O serviço simulado não iniciou (%s); o Zelvar ficará sem serviço on-line.\n",
                     qPrintable(erro));
        return;
    }
    qputenv("QUARVEL_ZELVAR_SERVIDOR", servico.endereco().toUtf8());
}

// Makes row linha of the list or table of that name the current one, as a
// click on it does; false when there is no such list or row.
bool clicarLinha(QWidget* janela, const QString& nome, int linha)
{
    auto* vista = janela->findChild<QAbstractItemView*>(nome);
    const QModelIndex indice = vista && vista->model() ? vista->model()->index(linha, 0) : QModelIndex();
    if (!indice.isValid())
        return false;
    vista->setCurrentIndex(indice);
    return true;
}

// Presses the buttons named in nomes, in order, in the window ("NOME:LINHA"
// clicks that row, counted from 0, of a list or table); false with the
// missing name in erro when one is not there.
bool clicarBotoes(QWidget* janela, const QStringList& nomes, QString* erro)
{
    for (const QString& nome : nomes) {
        const int doisPontos = nome.lastIndexOf(':');
        bool ehLinha = false;
        const int linha = doisPontos > 0 ? nome.mid(doisPontos + 1).toInt(&ehLinha) : -1;
        if (ehLinha) {
            if (!clicarLinha(janela, nome.left(doisPontos), linha)) {
                *erro = QString("A janela %1 não tem a linha %2.").arg(janela->windowTitle(), nome);
                return false;
            }
            continue;
        }
        auto* botao = janela->findChild<QAbstractButton*>(nome);
        if (!botao) {
            *erro = QString("A janela %1 não tem o botão %2.").arg(janela->windowTitle(), nome);
            return false;
        }
        botao->click();
    }
    return true;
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

    QCommandLineParser opcoes;
    opcoes.setApplicationDescription("Simulação do Quarvel com o módulo Zelvar carregado.");
    opcoes.addHelpOption();
    const QCommandLineOption desenhoOpcao("desenho", "Abre este desenho (JSON) em vez da amostra.", "arquivo.json");
    const QCommandLineOption moduloOpcao("modulo", "Carrega este arquivo de módulo.", "arquivo",
                                         QStringLiteral(ZELVAR_PLUGIN));
    const QCommandLineOption capturaOpcao("captura", "Salva a janela nesta imagem PNG e encerra.", "arquivo.png");
    const QCommandLineOption comandoOpcao("comando", "Executa este comando digitado depois de carregar o módulo.",
                                          "CÓDIGO");
    const QCommandLineOption clicarOpcao(
        "clicar",
        "Clica este botão (nome do objeto), ou a linha de uma lista (NOME:LINHA), na janela aberta pelo comando.",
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
    opcoes.addOptions({desenhoOpcao, moduloOpcao, capturaOpcao, comandoOpcao, clicarOpcao, temaOpcao, ferramentaOpcao,
                       botaoOpcao, escolherOpcao, salvarOpcao});
    opcoes.process(app);
    const QString tema = opcoes.isSet(temaOpcao) ? opcoes.value(temaOpcao) : temaDoHost();
    if (tema != "claro" && tema != "escuro")
        return falhar(QString("Tema desconhecido: %1 (use claro ou escuro).").arg(tema));

    ServicoSimulado servico;
    iniciarServico(servico);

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
    const QStringList cliques = opcoes.values(clicarOpcao);
    const QString captura = opcoes.value(capturaOpcao);
    QPointer<QWidget> alvo;
    // Once the tool's window is up, one button every 150 ms: a pick or a
    // request a button started is answered on a later pass of the event
    // loop, before the next button. The picture after the last one.
    std::function<void(int)> clicarAPartir = [&](int i) {
        if (i == cliques.size()) {
            if (!captura.isEmpty())
                QTimer::singleShot(300, janela, [janela, antes, captura, &resultado] {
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
        // Armed before the click: a question the button opens runs its own
        // event loop, in which the next button and the picture still come.
        QTimer::singleShot(150, janela, [&clicarAPartir, i] { clicarAPartir(i + 1); });
        QString erro;
        if (!clicarBotoes(alvo, {cliques.at(i)}, &erro)) {
            std::fprintf(stderr, "%s\n", qPrintable(erro));
            resultado = 1;
            QApplication::quit();
        }
    };
    QTimer::singleShot(cliques.isEmpty() ? 0 : 150, janela, [&clicarAPartir] { clicarAPartir(0); });
    const int saida = QApplication::exec();
    delete modulo;
    return resultado != 0 ? resultado : saida;
}
