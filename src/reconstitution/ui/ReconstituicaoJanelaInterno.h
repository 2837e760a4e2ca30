#pragma once

#include <QDialog>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

#include "reconstitution/EstadoReconstituicao.h"
#include "reconstitution/Reconstituicao.h"
#include "records/FichasDesenho.h"
#include "service/PedidosPagos.h"

class QCheckBox;
class QCloseEvent;
class QComboBox;
class QDoubleSpinBox;
class QJsonObject;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QuarvelDesenho;
class QuarvelHost;

// The deed reconstitution window, spread over one file per tab:
// ReconstituicaoJanela.cpp (the window, its state in the drawing and the
// deed file), ReconstituicaoJanelaDescricao.cpp (tab 1: the course table,
// the parameters and the reading by the online service),
// ReconstituicaoJanelaReconstituicao.cpp (tab 2: the picks and the run) and
// ReconstituicaoJanelaEstudo.cpp (tab 3: the conclusion and the study).
namespace Zelvar {

class PedidosPagos;
struct Resposta;

class ReconstituicaoJanela : public QDialog
{
public:
    explicit ReconstituicaoJanela(QuarvelHost* host);
    ~ReconstituicaoJanela() override;

protected:
    void closeEvent(QCloseEvent* evento) override;
    // Esc closes through reject(), which need not deliver a close event:
    // the state is stored here too.
    void reject() override;

private:
    // ---- The window and its state (ReconstituicaoJanela.cpp) ----
    void restaurar(const EstadoReconstituicao& estado);
    void procurarArquivo(QuarvelDesenho* desenho);
    void mostrarArquivo();
    void recalcularEmSilencio(bool haviaLances);
    EstadoReconstituicao estadoAtual() const;
    ParametrosReconstituicao parametros() const;
    void gravar();
    void gravarAoFechar();
    // Every way out: asks about a paid request still on its way, then
    // stores the state, once; false when the window stays.
    bool deixar();
    // Nothing paid on its way, or the engineer's answer: "Fechar agora"
    // closes (the reply still comes and is kept in the drawing it was asked
    // for), "Esperar" keeps the window open to receive it. The window holds
    // no change to save: its state is stored on the way out.
    bool podeDeixar();
    // Sends a request the service charges for, counted as on its way (oQue
    // names it in the question) until its reply; the button clicked stays
    // disabled meanwhile. The reply is paid whatever becomes of the window:
    // when the rule keeps an answer of that kind (guardarComoPaga), it is
    // kept first in the drawing it was asked for under impressao
    // (impressaoDoPedido of the request, the deed's file in it), so that the
    // same request takes it for nothing, and aplicar then takes it while the
    // window is there.
    void pedirPago(QPushButton* botao, const QString& acao, const QString& imovel, const QJsonObject& dados,
                   const QList<ArquivoRecebido>& arquivos, const QString& impressao, const QString& oQue,
                   TipoDaResposta tipo, void (ReconstituicaoJanela::*aplicar)(const Resposta&));
    // The drawing this window works on when it is the current one: the one
    // open when the window opened, else the first it used. Null without a
    // drawing; null with *outro set when another drawing is current.
    QuarvelDesenho* desenhoDaJanela(bool* outro);
    // The refusal for an action that needs the drawing.
    void semDesenho(bool outro);

    // ---- Tab 1 (ReconstituicaoJanelaDescricao.cpp) ----
    void montarDescricao();
    std::vector<Lance> lancesDaTabela() const;
    void adicionarLance(const Lance& lance);
    void renumerar();
    void atualizarMetros();
    void moverLance(int passo);
    void removerLance();
    // Another deed file, taken once its door received it; ler, which would
    // read it, waits for that answer.
    void escolherArquivo(QPushButton* ler);
    // The deed's file received at its door (the button waiting, even when
    // it is known unchanged), then read as lerRecebida reads it.
    void lerComIa(QPushButton* botao);
    // A reading of the same file and text the drawing already paid for is
    // taken for nothing, unless the engineer reads again at its price.
    void lerRecebida(QPushButton* botao, const QString& texto, const QList<ArquivoRecebido>& arquivos);
    // The reply: its courses applied (pedirPago kept it when it brought any).
    void aplicarLeitura(const Resposta& resposta);
    // The courses read into the table, the status ending with sufixo; a
    // reading that found none leaves the table, the status saying so.
    void aplicarLances(const QJsonObject& resultado, const QString& sufixo);

    // ---- Tab 2 (ReconstituicaoJanelaReconstituicao.cpp) ----
    void montarReconstituicao();
    void escolherPerimetro();
    void receberPerimetro(const std::vector<QPointF>& pontos);
    void escolherPartida();
    void receberPartida(const QPointF& ponto);
    void mostrarLevantamento();
    void reconstituirAgora();
    void desenharResultado(QuarvelDesenho* desenho);
    void mostrarDesvios();

    // ---- Tab 3 (ReconstituicaoJanelaEstudo.cpp) ----
    void montarEstudo();
    void escreverConclusao(const QString& texto);
    void conclusaoDoModelo();
    // The same study already drafted for this drawing takes that draft for
    // nothing, unless the engineer has it drafted again at its price.
    void redigirComIa(QPushButton* botao);
    void aplicarRedacao(const Resposta& resposta);
    // The draft into the conclusion, the status ending with sufixo.
    void mostrarRedacao(const QJsonObject& redacao, const QString& sufixo);
    void exportar(bool docx);

    QuarvelHost* host;
    QTabWidget* abas = nullptr;
    QLabel* rotuloEstado = nullptr;
    QLabel* rotuloArquivo = nullptr;
    QLabel* rotuloLevantamento = nullptr;
    QLabel* rotuloResultado = nullptr;
    QPlainTextEdit* textoDescricao = nullptr;
    QPlainTextEdit* textoConclusao = nullptr;
    QTableWidget* tabelaLances = nullptr;
    QTableWidget* tabelaDesvios = nullptr;
    QDoubleSpinBox* caixaBraca = nullptr;
    QDoubleSpinBox* caixaDeclinacao = nullptr;
    QDoubleSpinBox* caixaTolerancia = nullptr;
    QDoubleSpinBox* caixaAreaMatricula = nullptr;
    QComboBox* comboEncaixe = nullptr;
    QCheckBox* marcaEscala = nullptr;
    QString arquivo;
    QString pontoInicial;
    QStringList alertas;
    std::vector<Lance> lancesLidos; // as the table held them after the reading
    std::vector<QPointF> levantamento;
    QPointF partida;
    bool temPartida = false;
    ResultadoReconstituicao resultado;
    bool preenchendoTabela = false;
    bool conclusaoAutomatica = true;
    bool escrevendoConclusao = false;
    bool estudoGerado = false;
    // What each paid request on its way is ("a leitura paga da matrícula"),
    // and whether its reply is kept: it was asked with the drawing open.
    QList<std::pair<QString, bool>> pedidosACaminho;
    PedidosPagos* pedidos; // outlives the window until their replies

    // The window's drawing, bound when the window opens on one or at the
    // first drawing it sees. A drawing closed and another opened at the same
    // address differ in the identifier.
    DesenhoDaJanela origem;
    bool fechado = false; // the state was stored on closing
};

} // namespace Zelvar
