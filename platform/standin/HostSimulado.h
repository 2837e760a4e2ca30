#pragma once

#include "DesenhoSimulado.h"
#include "QuarvelHost.h"

#include <QColor>
#include <QIcon>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

// A stand-in for the Quarvel host: a real main window with menu bar, tool
// bars and status bar, the host's own "Georreferenciamento" tools (owner and
// neighbour tables) and every service of QuarvelHost.
//
// In Modo::Teste nothing ever waits for a person: message boxes, questions,
// file choosers and modal dialogs are answered by the responder* functions
// and conduzirDialogo, and every such call is recorded in chamadas(). In
// Modo::Demo the same operations show real dialogs.
class HostSimulado : public QuarvelHost
{
public:
    enum class Modo { Teste, Demo };

    explicit HostSimulado(Modo modo = Modo::Teste);
    ~HostSimulado() override;
    HostSimulado(const HostSimulado&) = delete;
    HostSimulado& operator=(const HostSimulado&) = delete;

    Modo modo() const;

    // --- Configuration ---
    void definirVersaoApi(int versao); // 15 unless set
    // Dresses the application as the real host does in its light or dark
    // appearance: the Fusion style and its palette (the style's standard
    // one, or the host's dark one), the application property
    // "quarvelEscuro" the module reads, and as the outline colour handed to
    // icon painters the appearance's text colour (WindowText), so that the
    // tool-bar icons stand out on either tool bar.
    enum class Aparencia { Clara, Escura };
    void definirAparencia(Aparencia aparencia);
    // Overrides the drawing's own zone; without it fusoUtm() is the drawing's.
    void definirFusoUtm(int fuso);
    DesenhoSimulado* desenho() const;
    // Replaces the open drawing; nullptr closes it (desenhoAtual() is then null).
    void definirDesenho(std::unique_ptr<DesenhoSimulado> desenho);

    // --- QuarvelHost ---
    int versaoApi() const override;
    QMainWindow* janelaPrincipal() const override;
    QMenu* criarMenu(const QString& titulo) override;
    QToolBar* criarBarraDeFerramentas(const QString& titulo, const QString& nomeObjeto) override;
    void definirIcone(QAction* acao, const QString& chave) override;
    void mostrarMensagem(const QString& texto) override;
    QuarvelDesenho* desenhoAtual() override;
    void redesenhar() override;
    void mostrarJanela(QWidget* janela) override;
    QString escolherArquivoParaSalvar(QWidget* pai, const QString& titulo, const QString& nomeSugerido,
                                      const QString& filtro) override;
    QString escolherArquivoParaAbrir(QWidget* pai, const QString& titulo, const QString& filtro) override;
    void abrirArquivo(const QString& caminho) override;
    void avisar(QWidget* pai, const QString& titulo, const QString& texto) override;
    void informar(QWidget* pai, const QString& titulo, const QString& texto) override;
    bool perguntarSimNao(QWidget* pai, const QString& titulo, const QString& pergunta) override;
    void registrarComando(const QStringList& apelidos, const QString& nome, const QString& descricao,
                          std::function<void()> executar) override;
    void registrarIcone(const QString& chave, std::function<void(QPainter&, const QColor&)> desenhar) override;
    int fusoUtm() const override;
    int pedirInteiro(QWidget* pai, const QString& titulo, const QString& rotulo, int valorInicial) override;
    QPointF geograficasParaUtm(const QPointF& lonLat, int fuso) const override;
    int executarDialogo(QDialog* dialogo) override;
    void abrirFundoDeSatelite() override;
    QJsonObject identificacaoDaInstalacao(int produto) const override;
    void registrarGanchoDoChecklist(std::function<void()> gancho) override;
    void registrarBotaoNaFerramenta(const QString& ferramenta, const QString& texto, const QString& dica,
                                    std::function<QJsonObject(QWidget*, const QJsonObject&)> acao) override;

    // --- Typed commands ---
    struct Comando
    {
        QStringList apelidos;
        QString nome, descricao;
        std::function<void()> executar;
    };
    const std::vector<Comando>& comandos() const;
    // Runs the command with that alias (case ignored); false when none has it.
    bool executarComando(const QString& apelido);

    // --- Icons ---
    QStringList chavesDeIcones() const; // in registration order
    // The registered painter drawn at 16, 24, 32 and 48 px in the outline
    // colour; a null icon for an unknown key.
    QIcon icone(const QString& chave) const;
    QColor corDoContorno() const;
    void definirCorDoContorno(const QColor& cor);
    std::function<void(QPainter&, const QColor&)> pintorDoIcone(const QString& chave) const;

    // --- Checklist hook ---
    bool temGanchoDoChecklist() const;
    void dispararGanchoDoChecklist();

    // --- Buttons in the host's table tools ---
    struct Botao
    {
        QString ferramenta, texto, dica;
        std::function<QJsonObject(QWidget*, const QJsonObject&)> acao;
    };
    const std::vector<Botao>& botoes() const;
    // Opens a host tool non-modally, as its menu entry does: the table tools
    // "inserirProprietarios" and "inserirConfrontantes", and the views
    // "checklist" and "bloco"; null for another tool. The dialog is a
    // top-level window of the application and deletes itself on close.
    QDialog* abrirFerramenta(const QString& ferramenta);

    // --- What happened ---
    QStringList mensagens() const; // every mostrarMensagem text, in order
    // The host's own menu entries, when triggered, are recorded too, as the
    // operation "menu" with the entry's path ("Georreferenciamento › Gerar
    // Anuências").
    struct Chamada
    {
        QString operacao;           // the interface operation's name, e.g. "avisar"
        QStringList argumentos;     // its titles, texts and paths
        QPointer<QWidget> pai = {}; // the parent the module passed, for the operations that take one
    };
    const std::vector<Chamada>& chamadas() const;
    QList<Chamada> chamadasDe(const QString& operacao) const;
    QList<QPointer<QWidget>> janelasMostradas() const;

    // --- Scripted answers (Modo::Teste; responderArquivoParaAbrir and
    // responderArquivoParaSalvar, when set, also in Modo::Demo: the demo's
    // --abrir and --salvar-em) ---
    std::function<bool(const QString& titulo, const QString& pergunta)> responderSimNao;
    std::function<int(const QString& titulo, const QString& rotulo, int inicial)> responderInteiro;
    std::function<QString(const QString& titulo, const QString& filtro)> responderArquivoParaAbrir;
    std::function<QString(const QString& titulo, const QString& nomeSugerido, const QString& filtro)>
        responderArquivoParaSalvar;
    // Drives a modal dialog (fills fields, clicks) and returns its result;
    // without it the dialog is not shown and the result is 0.
    std::function<int(QDialog*)> conduzirDialogo;
    // Drivers for the dialogs of one object name; such a driver wins over
    // conduzirDialogo. A dialog opened while another is being driven (a
    // confirmation inside a wizard) thus gets a driver of its own. Either kind
    // of driver may replace the drivers while it runs.
    std::map<QString, std::function<int(QDialog*)>> conduzirPorNome;

private:
    struct Dados;
    std::unique_ptr<Dados> d;
};
