/*
 * Simulates the host around a module: a main window with menus, a command line and a view of the
 * current drawing, plus registries for commands, icons, checklist hooks and tool buttons. The
 * state sits in one Dados object, which the menu actions and the module's calls both work on.
 * Questions to the user follow the mode: Demo opens real dialogs, while Teste takes its answers
 * from functions installed beforehand and falls back to a cancel-like value. Dialogs, questions
 * and several other requests are logged in chamadas before they are carried out, so a test can
 * check them afterwards. Icon painters must be registered before an action asks for their key.
 */
#include "HostSimulado.h"

#include "EscolhaDialogo.h"
#include "TabelasDoHost.h"
#include "Utm.h"
#include "VistaDesenho.h"

#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QSysInfo>
#include <QToolBar>
#include <QUrl>

#include <climits>

namespace {

// The host's own menus. Only the table tools, the checklist and the
// identification block do something here; the other entries exist so that
// a module can find them by their path, and only say they were opened.
struct EntradaDoHost
{
    const char* menu;
    const char* titulo;
    const char* ferramenta; // a dialog of criarDialogoDoHost, or none
};

// Rows with the same menu name share one menu, created where the name first appears, so the order
// here sets the order in the menu bar.
const EntradaDoHost kMenusDoHost[] = {
    {"Georreferenciamento", "Inserir Proprietários", "inserirProprietarios"},
    {"Georreferenciamento", "Inserir Confrontantes", "inserirConfrontantes"},
    {"Georreferenciamento", "Checklist Peças Técnicas", "checklist"},
    {"Georreferenciamento", "Memorial Descritivo", nullptr},
    {"Georreferenciamento", "Planilha SIGEF", nullptr},
    {"Georreferenciamento", "Gerar Anuências", nullptr},
    {"Georreferenciamento", "Gerar Requerimento CRI", nullptr},
    {"Georreferenciamento", "Controle de Pontuação", nullptr},
    {"Ferramentas", "Bloco de Identificação", "bloco"},
    {"Ferramentas", "Gerar Tabela de Coordenadas", nullptr},
    {"Inserir", "Inserir Carimbo", nullptr},
    {"Importar/Exportar", "Importar Bases", nullptr},
};

// An icon gets one picture drawn at each of these pixel sizes, so Qt need not enlarge a small one.
const int kTamanhosDeIcone[] = {16, 24, 32, 48};

// The host's dark appearance: dark panels, light text.
QPalette paletaEscura()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor("#2b2d30"));
    p.setColor(QPalette::WindowText, QColor("#dfe1e5"));
    p.setColor(QPalette::Base, QColor("#1e1f22"));
    p.setColor(QPalette::AlternateBase, QColor("#2b2d30"));
    p.setColor(QPalette::Text, QColor("#dfe1e5"));
    p.setColor(QPalette::Button, QColor("#3c3f41"));
    p.setColor(QPalette::ButtonText, QColor("#dfe1e5"));
    p.setColor(QPalette::ToolTipBase, QColor("#3c3f41"));
    p.setColor(QPalette::ToolTipText, QColor("#dfe1e5"));
    p.setColor(QPalette::PlaceholderText, QColor("#8c8f94"));
    p.setColor(QPalette::Highlight, QColor("#2f65ca"));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor("#6ea8fe"));
    p.setColor(QPalette::LinkVisited, QColor("#b39ddb"));
    // setColor without a group writes the active, inactive and disabled groups alike, so the
    // dimmed colour for disabled text has to be set after the general ones.
    for (QPalette::ColorRole papel : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, papel, QColor("#6f737a"));
    return p;
}

} // namespace

struct HostSimulado::Dados
{
    Modo modo = Modo::Teste;
    int versaoApi = 15;
    // Unset means that the drawing's own zone applies; a value set here wins over it, even 0.
    std::optional<int> fuso;
    std::unique_ptr<QMainWindow> janela;
    // Owned by the main window as its central widget, so it dies with janela.
    VistaDesenho* vista = nullptr;
    std::unique_ptr<DesenhoSimulado> desenho;
    std::vector<Comando> comandos;
    // Key and painter, in order of registration; registrarIcone keeps each key unique.
    std::vector<std::pair<QString, std::function<void(QPainter&, const QColor&)>>> icones;
    // Remembered so that the icons can be drawn again when the outline colour changes. The actions
    // are not owned here, and the QPointer turns null when one is destroyed.
    std::vector<std::pair<QPointer<QAction>, QString>> acoesComIcone;
    QColor corDoContorno{48, 56, 64};
    std::vector<std::function<void()>> ganchos;
    std::vector<Botao> botoes;
    QStringList mensagens;
    std::vector<Chamada> chamadas;
    QList<QPointer<QWidget>> janelasMostradas;
};

// ---------------------------------------------------------------------------

HostSimulado::HostSimulado(Modo modo) : d(std::make_unique<Dados>())
{
    d->modo = modo;
    d->janela = std::make_unique<QMainWindow>();
    QMainWindow* janela = d->janela.get();
    janela->setObjectName("quarvelJanelaPrincipal");
    janela->setWindowTitle("Quarvel (simulação)");
    // The view asks for the drawing through this function instead of keeping a pointer, so
    // definirDesenho can replace or remove the drawing without telling the view which one is
    // current.
    d->vista = new VistaDesenho([this]() -> const DesenhoSimulado* { return desenho(); });
    janela->setCentralWidget(d->vista);
    janela->statusBar()->showMessage("Pronto.");

    QMenu* arquivo = janela->menuBar()->addMenu("Arquivo");
    arquivo->addAction("Abrir desenho...", janela, [this] {
        const QString caminho = escolherArquivoParaAbrir(janelaPrincipal(), "Abrir desenho", "Desenho (*.json)");
        if (caminho.isEmpty())
            return;
        QString erro;
        auto novo = DesenhoSimulado::carregar(caminho, &erro);
        // A file that fails to load leaves the current drawing in place; only a successful read
        // replaces it.
        novo ? definirDesenho(std::move(novo)) : avisar(janelaPrincipal(), "Abrir desenho", erro);
    });
    arquivo->addAction("Salvar desenho como...", janela, [this] {
        if (!desenho())
            return;
        const QString caminho =
            escolherArquivoParaSalvar(janelaPrincipal(), "Salvar desenho", "desenho.json", "Desenho (*.json)");
        QString erro;
        // An empty path means that the choice was cancelled, so nothing is written and no warning
        // appears.
        if (!caminho.isEmpty() && !desenho()->salvar(caminho, &erro))
            avisar(janelaPrincipal(), "Salvar desenho", erro);
    });
    arquivo->addAction("Fechar desenho", janela, [this] { definirDesenho(nullptr); });
    arquivo->addSeparator();
    arquivo->addAction("Sair", janela, &QMainWindow::close);

    QMap<QString, QMenu*> menus;
    for (const EntradaDoHost& e : kMenusDoHost) {
        const QString titulo = QString::fromUtf8(e.menu);
        if (!menus.contains(titulo))
            menus.insert(titulo, janela->menuBar()->addMenu(titulo));
        const QString caminho = titulo + " › " + QString::fromUtf8(e.titulo);
        const QString ferramenta = e.ferramenta ? QString::fromLatin1(e.ferramenta) : QString();
        // The path and the tool key are captured by value because they are locals of this loop
        // turn, while the action lives as long as the menu.
        menus.value(titulo)->addAction(QString::fromUtf8(e.titulo), janela, [this, caminho, ferramenta] {
            d->chamadas.push_back({"menu", {caminho}});
            if (ferramenta == "checklist")
                dispararGanchoDoChecklist(); // the host refreshes its checklist before showing it
            if (!ferramenta.isEmpty())
                abrirFerramenta(ferramenta);
            else
                d->janela->statusBar()->showMessage(caminho + " (não incluída na simulação)", 5000);
        });
    }

    // The command line: typing an alias runs the command.
    auto* linha = new QToolBar("Linha de comando", janela);
    linha->setObjectName("quarvelLinhaDeComando");
    linha->addWidget(new QLabel(" Comando: "));
    auto* comando = new QLineEdit;
    comando->setObjectName("quarvelComando");
    linha->addWidget(comando);
    janela->addToolBar(Qt::BottomToolBarArea, linha);
    QObject::connect(comando, &QLineEdit::returnPressed, janela, [this, comando] {
        const QString apelido = comando->text().trimmed();
        // Cleared before the command runs, so the field is already empty if the command opens a
        // dialog or takes long.
        comando->clear();
        if (!apelido.isEmpty() && !executarComando(apelido))
            d->janela->statusBar()->showMessage(QString("Comando desconhecido: %1").arg(apelido), 5000);
    });
}

HostSimulado::~HostSimulado()
{
    // Module windows are children of the main window and go with it; the
    // drawing goes after them, since they may still reach it while closing.
    d->janela.reset();
    d->desenho.reset();
}

HostSimulado::Modo HostSimulado::modo() const
{
    return d->modo;
}

// --- Configuration ---------------------------------------------------------

void HostSimulado::definirVersaoApi(int versao)
{
    d->versaoApi = versao;
}

void HostSimulado::definirFusoUtm(int fuso)
{
    d->fuso = fuso;
}

DesenhoSimulado* HostSimulado::desenho() const
{
    return d->desenho.get();
}

// Takes ownership and destroys the previous drawing, so pointers got earlier from desenho() or
// desenhoAtual() must not be used afterwards. Null closes the drawing and puts the plain window
// title back.
void HostSimulado::definirDesenho(std::unique_ptr<DesenhoSimulado> desenho)
{
    d->desenho = std::move(desenho);
    QString titulo = "Quarvel (simulação)";
    if (d->desenho) {
        // The destructor destroys the window, and the view with it, before the drawing. The
        // QPointer lets a change reported in between pass without touching a dead view.
        QPointer<QWidget> vista = d->vista;
        d->desenho->aoAlterar = [vista] {
            if (vista)
                vista->update();
        };
        if (d->modo == Modo::Demo) {
            // The plain pointer is enough because the function is stored in the very drawing it
            // points to and goes away with it. In Teste no function is installed, so picks wait
            // for scripted answers.
            DesenhoSimulado* atual = d->desenho.get();
            QMainWindow* janela = d->janela.get();
            atual->escolhaInterativa = [atual, janela](DesenhoSimulado::Escolha tipo, const QString& instrucao) {
                return perguntarEscolha(janela, atual->lerPontos(), tipo, instrucao);
            };
        }
        const QString nome = d->desenho->nome();
        if (!nome.isEmpty())
            titulo += " — " + nome;
    }
    d->janela->setWindowTitle(titulo);
    d->vista->update();
}

// --- QuarvelHost -----------------------------------------------------------

void HostSimulado::definirAparencia(Aparencia aparencia)
{
    const bool escura = aparencia == Aparencia::Escura;
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setPalette(escura ? paletaEscura() : QApplication::style()->standardPalette());
    qApp->setProperty("quarvelEscuro", escura);
    definirCorDoContorno(QApplication::palette().color(QPalette::WindowText));
}

int HostSimulado::versaoApi() const
{
    return d->versaoApi;
}

QMainWindow* HostSimulado::janelaPrincipal() const
{
    return d->janela.get();
}

QMenu* HostSimulado::criarMenu(const QString& titulo)
{
    return d->janela->menuBar()->addMenu(titulo);
}

QToolBar* HostSimulado::criarBarraDeFerramentas(const QString& titulo, const QString& nomeObjeto)
{
    auto* barra = new QToolBar(titulo, d->janela.get());
    barra->setObjectName(nomeObjeto);
    d->janela->addToolBar(Qt::TopToolBarArea, barra);
    return barra;
}

// Does nothing for a null action or a key without a painter, so registrarIcone has to come first.
// The pair is kept so that definirCorDoContorno can redraw the icon; if an action is given a
// second key, the later pair is applied last and wins.
void HostSimulado::definirIcone(QAction* acao, const QString& chave)
{
    if (!acao || !pintorDoIcone(chave))
        return;
    acao->setIcon(icone(chave));
    d->acoesComIcone.emplace_back(acao, chave);
}

void HostSimulado::mostrarMensagem(const QString& texto)
{
    d->mensagens << texto;
    d->janela->statusBar()->showMessage(texto);
}

QuarvelDesenho* HostSimulado::desenhoAtual()
{
    return d->desenho.get();
}

void HostSimulado::redesenhar()
{
    d->chamadas.push_back({"redesenhar", {}});
    d->vista->update();
    if (d->modo == Modo::Demo)
        d->janela->statusBar()->showMessage("Desenho atualizado.", 3000);
}

// Only a guarded pointer is kept, so ownership stays where it was. Raising and activating also
// bring forward a window that was already open behind others.
void HostSimulado::mostrarJanela(QWidget* janela)
{
    if (!janela)
        return;
    d->chamadas.push_back({"mostrarJanela", {janela->windowTitle()}});
    d->janelasMostradas << QPointer<QWidget>(janela);
    janela->show();
    janela->raise();
    janela->activateWindow();
}

QString HostSimulado::escolherArquivoParaSalvar(QWidget* pai, const QString& titulo, const QString& nomeSugerido,
                                                const QString& filtro)
{
    d->chamadas.push_back({"escolherArquivoParaSalvar", {titulo, nomeSugerido, filtro}, pai});
    // An installed answer function is used in both modes. Without one, Teste returns an empty
    // path, the same as a cancelled dialog, and Demo goes on to the real dialog.
    if (d->modo == Modo::Teste || responderArquivoParaSalvar)
        return responderArquivoParaSalvar ? responderArquivoParaSalvar(titulo, nomeSugerido, filtro) : QString();
    // A bare name such as "desenho.json" is proposed inside the home folder, while an absolute
    // path is kept as given.
    const QString inicial = QDir::isAbsolutePath(nomeSugerido) ? nomeSugerido : QDir::home().filePath(nomeSugerido);
    return QFileDialog::getSaveFileName(pai, titulo, inicial, filtro);
}

QString HostSimulado::escolherArquivoParaAbrir(QWidget* pai, const QString& titulo, const QString& filtro)
{
    d->chamadas.push_back({"escolherArquivoParaAbrir", {titulo, filtro}, pai});
    if (d->modo == Modo::Teste || responderArquivoParaAbrir)
        return responderArquivoParaAbrir ? responderArquivoParaAbrir(titulo, filtro) : QString();
    return QFileDialog::getOpenFileName(pai, titulo, QString(), filtro);
}

void HostSimulado::abrirArquivo(const QString& caminho)
{
    d->chamadas.push_back({"abrirArquivo", {caminho}});
    // The mode is tested first, so Teste never starts an outside program and leaves only the log
    // entry.
    if (d->modo == Modo::Demo && !QDesktopServices::openUrl(QUrl::fromLocalFile(caminho)))
        d->janela->statusBar()->showMessage(QString("Não foi possível abrir %1.").arg(caminho), 5000);
}

void HostSimulado::avisar(QWidget* pai, const QString& titulo, const QString& texto)
{
    // Logged before the box opens, since the box blocks until the user closes it; in Teste the
    // entry is the only effect.
    d->chamadas.push_back({"avisar", {titulo, texto}, pai});
    if (d->modo == Modo::Demo)
        QMessageBox::warning(pai, titulo, texto);
}

void HostSimulado::informar(QWidget* pai, const QString& titulo, const QString& texto)
{
    d->chamadas.push_back({"informar", {titulo, texto}, pai});
    if (d->modo == Modo::Demo)
        QMessageBox::information(pai, titulo, texto);
}

bool HostSimulado::perguntarSimNao(QWidget* pai, const QString& titulo, const QString& pergunta)
{
    d->chamadas.push_back({"perguntarSimNao", {titulo, pergunta}, pai});
    // Unlike the file choosers, responderSimNao is consulted only in Teste; with none installed
    // the answer is no. In Demo, closing the box without choosing Yes counts as no too.
    if (d->modo == Modo::Teste)
        return responderSimNao ? responderSimNao(titulo, pergunta) : false;
    return QMessageBox::question(pai, titulo, pergunta, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void HostSimulado::registrarComando(const QStringList& apelidos, const QString& nome, const QString& descricao,
                                    std::function<void()> executar)
{
    d->comandos.push_back({apelidos, nome, descricao, std::move(executar)});
}

// Registering a key again replaces its painter and keeps its place in the list. Actions that
// already show the icon keep the old picture until definirCorDoContorno next redraws them.
void HostSimulado::registrarIcone(const QString& chave, std::function<void(QPainter&, const QColor&)> desenhar)
{
    for (auto& icone : d->icones)
        if (icone.first == chave) {
            icone.second = std::move(desenhar);
            return;
        }
    d->icones.emplace_back(chave, std::move(desenhar));
}

// The configured zone comes first, then the drawing's; 0 means that neither gives one. With 22
// configured and a drawing in zone 23, the result is 22.
int HostSimulado::fusoUtm() const
{
    if (d->fuso)
        return *d->fuso;
    return d->desenho ? d->desenho->fuso() : 0;
}

// Returns 0 on cancel, and also in Teste without an answer function, so a caller cannot tell a
// typed 0 from a cancel.
int HostSimulado::pedirInteiro(QWidget* pai, const QString& titulo, const QString& rotulo, int valorInicial)
{
    d->chamadas.push_back({"pedirInteiro", {titulo, rotulo, QString::number(valorInicial)}, pai});
    if (d->modo == Modo::Teste)
        return responderInteiro ? responderInteiro(titulo, rotulo, valorInicial) : 0;
    bool ok = false;
    const int valor = QInputDialog::getInt(pai, titulo, rotulo, valorInicial, INT_MIN, INT_MAX, 1, &ok);
    return ok ? valor : 0;
}

QPointF HostSimulado::geograficasParaUtm(const QPointF& lonLat, int fuso) const
{
    return QuarvelUtm::geograficasParaUtm(lonLat, fuso);
}

// Runs the dialog modally in Demo. In Teste a driver function plays the user: the one registered
// under the dialog's object name if there is one, otherwise the general conduzirDialogo. A null
// dialog or a missing driver gives 0, the value of QDialog::Rejected, and without a driver the
// dialog is never shown.
int HostSimulado::executarDialogo(QDialog* dialogo)
{
    if (!dialogo)
        return 0;
    d->chamadas.push_back({"executarDialogo", {dialogo->windowTitle()}});
    if (d->modo == Modo::Demo)
        return dialogo->exec();
    // A copy: the driver may replace the drivers while it runs.
    const auto porNome = conduzirPorNome.find(dialogo->objectName());
    const std::function<int(QDialog*)> conduzir = porNome != conduzirPorNome.end() ? porNome->second : conduzirDialogo;
    if (!conduzir)
        return 0;
    // Shown as exec() would show it, so that the driver finds it laid out
    // and visible; hidden again as exec() leaves it.
    QPointer<QDialog> vivo(dialogo);
    dialogo->show();
    const int resultado = conduzir(dialogo);
    // The driver may have destroyed the dialog, so it is hidden only if it still exists.
    if (vivo)
        dialogo->hide();
    return resultado;
}

void HostSimulado::abrirFundoDeSatelite()
{
    d->chamadas.push_back({"abrirFundoDeSatelite", {}});
    if (d->modo == Modo::Demo)
        d->janela->statusBar()->showMessage("Fundo de satélite ligado (simulação).", 5000);
}

// Identifiers derived from the machine's id, hashed so that no name of the
// machine leaves it; stable across runs.
QJsonObject HostSimulado::identificacaoDaInstalacao(int produto) const
{
    // Qt returns an empty id where the system offers none; the host name then takes its place, so
    // that different machines still tend to get different results.
    QByteArray maquina = QSysInfo::machineUniqueId();
    if (maquina.isEmpty())
        maquina = QSysInfo::machineHostName().toUtf8();
    // Keeps the first 32 of the 64 hexadecimal digits of a SHA-256. The prefix separates the two
    // values: "id" changes with produto, while "computador" is the same for every product on one
    // machine.
    auto resumoDe = [&](const QByteArray& prefixo) {
        return QString::fromLatin1(
            QCryptographicHash::hash(prefixo + maquina, QCryptographicHash::Sha256).toHex().left(32));
    };
    return QJsonObject{{"id", resumoDe("quarvel-instalacao-" + QByteArray::number(produto) + "-")},
                       {"computador", resumoDe("quarvel-computador-")}};
}

void HostSimulado::registrarGanchoDoChecklist(std::function<void()> gancho)
{
    // Empty functions are dropped here because dispararGanchoDoChecklist calls each hook without
    // checking, and calling an empty std::function throws.
    if (gancho)
        d->ganchos.push_back(std::move(gancho));
}

void HostSimulado::registrarBotaoNaFerramenta(const QString& ferramenta, const QString& texto, const QString& dica,
                                              std::function<QJsonObject(QWidget*, const QJsonObject&)> acao)
{
    d->botoes.push_back({ferramenta, texto, dica, std::move(acao)});
}

// --- Commands, icons, hook, tools ------------------------------------------

const std::vector<HostSimulado::Comando>& HostSimulado::comandos() const
{
    // This is the live list, not a copy: a later registrarComando may move its elements, so
    // references into it should not be held across one.
    return d->comandos;
}

// Compares whole aliases, ignoring case and outer blanks, so " area " finds "AREA". When two
// commands share an alias, the one registered first runs. True means that the alias was found,
// even if its command has no function to run.
bool HostSimulado::executarComando(const QString& apelido)
{
    for (const Comando& c : d->comandos)
        if (c.apelidos.contains(apelido.trimmed(), Qt::CaseInsensitive)) {
            // A copy: the command may register others while it runs.
            const auto executar = c.executar;
            if (executar)
                executar();
            return true;
        }
    return false;
}

QStringList HostSimulado::chavesDeIcones() const
{
    QStringList chaves;
    for (const auto& icone : d->icones)
        chaves << icone.first;
    return chaves;
}

// Returns a copy of the painter, or an empty function for an unknown key; definirIcone and icone
// test for that before going on.
std::function<void(QPainter&, const QColor&)> HostSimulado::pintorDoIcone(const QString& chave) const
{
    for (const auto& icone : d->icones)
        if (icone.first == chave)
            return icone.second;
    return {};
}

QIcon HostSimulado::icone(const QString& chave) const
{
    const auto pintor = pintorDoIcone(chave);
    if (!pintor)
        return QIcon();
    QIcon resultado;
    for (int tamanho : kTamanhosDeIcone) {
        QPixmap imagem(tamanho, tamanho);
        // A new QPixmap has undefined content, so it is cleared before painting.
        imagem.fill(Qt::transparent);
        QPainter p(&imagem);
        // Painters draw on a 40 by 40 grid whatever the pixel size. At 16 pixels the factor is
        // 0.4, so the grid point (40, 40) lands on (16, 16); at 48 pixels the factor is 1.2.
        p.scale(tamanho / 40.0, tamanho / 40.0);
        pintor(p, d->corDoContorno);
        // Painting has to end before the picture is handed to the icon.
        p.end();
        resultado.addPixmap(imagem);
    }
    return resultado;
}

QColor HostSimulado::corDoContorno() const
{
    return d->corDoContorno;
}

void HostSimulado::definirCorDoContorno(const QColor& cor)
{
    d->corDoContorno = cor;
    // Actions destroyed since definirIcone have become null and are skipped; the others get a
    // freshly painted icon in the new colour.
    for (const auto& [acao, chave] : d->acoesComIcone)
        if (acao)
            acao->setIcon(icone(chave));
}

bool HostSimulado::temGanchoDoChecklist() const
{
    return !d->ganchos.empty();
}

void HostSimulado::dispararGanchoDoChecklist()
{
    // Runs over a copy, since a hook may register another one and so move the list under the loop.
    // A hook added that way first runs the next time.
    const auto ganchos = d->ganchos;
    for (const auto& gancho : ganchos)
        gancho();
}

const std::vector<HostSimulado::Botao>& HostSimulado::botoes() const
{
    return d->botoes;
}

// Uses show() and not exec(), so the call returns while the dialog is still open and the caller
// can work on it. Null when criarDialogoDoHost makes no dialog for the key.
QDialog* HostSimulado::abrirFerramenta(const QString& ferramenta)
{
    QDialog* dialogo = criarDialogoDoHost(this, ferramenta);
    if (dialogo)
        dialogo->show();
    return dialogo;
}

// --- What happened ---------------------------------------------------------

QStringList HostSimulado::mensagens() const
{
    return d->mensagens;
}

const std::vector<HostSimulado::Chamada>& HostSimulado::chamadas() const
{
    // A reference to the growing log: any further logged call may move its entries, so copy what
    // must outlast one, or use chamadasDe.
    return d->chamadas;
}

// Returns copies in the order of the calls; the name must match exactly, including case.
QList<HostSimulado::Chamada> HostSimulado::chamadasDe(const QString& operacao) const
{
    QList<Chamada> escolhidas;
    for (const Chamada& c : d->chamadas)
        if (c.operacao == operacao)
            escolhidas << c;
    return escolhidas;
}

QList<QPointer<QWidget>> HostSimulado::janelasMostradas() const
{
    // Windows destroyed since they were shown stay in the list as null pointers, so the count
    // still tells how many times mostrarJanela showed one.
    return d->janelasMostradas;
}
