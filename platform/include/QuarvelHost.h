#pragma once

#include <QColor>
#include <QJsonObject>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QDialog;
class QMainWindow;
class QMenu;
class QPainter;
class QToolBar;
class QWidget;
class QuarvelDesenho;

// The host's services to a module. Never owned by the module; it outlives
// every menu, command, hook and button the module registers. Every call is
// made on the user-interface thread, and the callbacks handed over are kept
// by the host and called on that thread.
class QuarvelHost
{
public:
    virtual ~QuarvelHost() = default;

    // Version of this interface the host implements.
    virtual int versaoApi() const = 0;
    // The host's main window: parent of module windows; its menu bar holds
    // the host's own tools.
    virtual QMainWindow* janelaPrincipal() const = 0;
    // A new menu in the menu bar, owned by the host.
    virtual QMenu* criarMenu(const QString& titulo) = 0;
    // A new tool bar placed in the main window, owned by the host.
    virtual QToolBar* criarBarraDeFerramentas(const QString& titulo, const QString& nomeObjeto) = 0;
    // Gives the action the icon registered under chave (none when unknown).
    virtual void definirIcone(QAction* acao, const QString& chave) = 0;
    // One line on the message line; does not block.
    virtual void mostrarMensagem(const QString& texto) = 0;
    // The open drawing, or null. Valid for the current operation only.
    virtual QuarvelDesenho* desenhoAtual() = 0;
    // Refreshes the view after entities were added.
    virtual void redesenhar() = 0;
    // Shows a window non-modally and returns at once; ownership stays with
    // the window's parent chain.
    virtual void mostrarJanela(QWidget* janela) = 0;
    // A path to write to; empty when the user cancels.
    virtual QString escolherArquivoParaSalvar(QWidget* pai, const QString& titulo, const QString& nomeSugerido,
                                              const QString& filtro) = 0;
    // An existing file's path; empty when the user cancels.
    virtual QString escolherArquivoParaAbrir(QWidget* pai, const QString& titulo, const QString& filtro) = 0;
    // Opens the file with the system's default application.
    virtual void abrirArquivo(const QString& caminho) = 0;
    // Modal warning box; pai may be null.
    virtual void avisar(QWidget* pai, const QString& titulo, const QString& texto) = 0;
    // Modal information box; pai may be null.
    virtual void informar(QWidget* pai, const QString& titulo, const QString& texto) = 0;
    // Modal yes/no question; true means yes.
    virtual bool perguntarSimNao(QWidget* pai, const QString& titulo, const QString& pergunta) = 0;
    // Typing any of the aliases at the command line runs executar.
    virtual void registrarComando(const QStringList& apelidos, const QString& nome, const QString& descricao,
                                  std::function<void()> executar) = 0;
    // The host calls desenhar whenever it needs the icon, with a painter set up
    // for a 40 x 40 design box and the colour in which to draw outlines.
    virtual void registrarIcone(const QString& chave, std::function<void(QPainter&, const QColor&)> desenhar) = 0;
    // The drawing's UTM zone; 0 when none is set.
    virtual int fusoUtm() const = 0;
    // Modal integer input; 0 when the user cancels.
    virtual int pedirInteiro(QWidget* pai, const QString& titulo, const QString& rotulo, int valorInicial) = 0;
    // WGS84 longitude (x) and latitude (y) in degrees to UTM easting (x) and
    // northing (y) in metres in the given zone; southern northings are false
    // northings (10 000 000 m at the equator).
    virtual QPointF geograficasParaUtm(const QPointF& lonLat, int fuso) const = 0;
    // Runs the dialog modally; 1 means accepted.
    virtual int executarDialogo(QDialog* dialogo) = 0;
    // Starts the host's satellite background.
    virtual void abrirFundoDeSatelite() = 0;
    // Identity of this installation for the product: strings "id" and "computador".
    virtual QJsonObject identificacaoDaInstalacao(int produto) const = 0;
    // The host calls gancho when it updates its checklist of technical pieces.
    virtual void registrarGanchoDoChecklist(std::function<void()> gancho) = 0;
    // A button (object name "botaoModulo", exactly texto, tool tip dica) in
    // the dialog of the host tool ferramenta. A click calls acao with the
    // dialog and the table's state; the host applies a non-empty answer.
    virtual void registrarBotaoNaFerramenta(const QString& ferramenta, const QString& texto, const QString& dica,
                                            std::function<QJsonObject(QWidget*, const QJsonObject&)> acao) = 0;
};
