#pragma once

#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QFrame>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

#include "recebidos/DocumentoNoArquivo.h"
#include "records/Documentos.h"
#include "records/FichasDesenho.h"
#include "records/Vagas.h"
#include "records/assistente/MaisCasamento.h"
#include "records/assistente/MaisDistribuir.h"
#include "records/assistente/MaisEstado.h"
#include "records/assistente/MaisLeitura.h"
#include "records/assistente/MaisRegras.h"
#include "records/assistente/Triagem.h"
#include "storage/Banco.h"
#include "storage/Cadastro.h"
#include "wizard/leitura/MotorDeLeitura.h"

class QLabel;
class QListWidget;
class QMimeData;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QSplitter;
class QTableView;
class QTableWidget;
class QuarvelHost;

// The wizard window's class and its building blocks, shared by the unit's
// files (one per step or panel) and by its tests. The shell reaches the
// wizard only through ZelvarMaisJanela.h. The drop zones are in
// wizard/ZelvarMaisZonas.cpp, the window's building and look-ups in
// wizard/ZelvarMaisJanela.cpp; each public group of the class names its
// file, and a private member lives with the group it serves.
namespace Zelvar {

class ZelvarMaisJanela;

// One deed's copy into the document bank during an insertion: the entry
// and the file to copy (the private copy read, or the file itself), then
// what the bank answered.
struct CopiaNoBanco
{
    bool aFazer = false;
    EntradaBanco entrada;
    QString arquivo; // the engineer's file, as the window names it; the bytes read of it are copied
    QString id;      // empty when nothing was added
    QString erro;
};

// What a drop zone hands to its owner: the paths it received.
using AoReceberArquivos = std::function<void(const QStringList&)>;

// The drop area at the top of a face: files and whole folders, or one file
// or folder picked with a click.
// Neither zone declares Q_OBJECT: the style sheets of their frames name the
// class QFrame exactly, as the toolkit sees it.
class ZonaGeral : public QFrame
{
public:
    ZonaGeral(QuarvelHost* host, QWidget* pai);
    ~ZonaGeral() override;

    // The host's file chooser; the chosen file goes to aoReceber.
    void escolherArquivo();
    // Accepted files of the drag, each dropped folder opened (at most
    // kArquivosPorPasta files each); deixados, when given, receives how many
    // documents of the folders stayed out past that.
    static QStringList arquivosDe(const QMimeData* mime, int* deixados = nullptr);

    AoReceberArquivos aoReceber;
    QuarvelHost* host;
    int deixadosDaPasta = 0; // of the files last handed to aoReceber

protected:
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void dragEnterEvent(QDragEnterEvent* evento) override;
    void dragMoveEvent(QDragMoveEvent* evento) override;
    void dropEvent(QDropEvent* evento) override;

private:
    void aoClicarLigacao(const QString& alvo);
};

// The drop box of one slot of a card: at most four files, or one picked.
class ZonaDocumento : public QFrame
{
public:
    // Object name "zelMaisZona_" + chave.
    ZonaDocumento(QuarvelHost* host, const QString& chave, QWidget* pai);
    ~ZonaDocumento() override;

    // Shows texto with that look; a closed box takes no file.
    void definir(const QString& texto, AparenciaDaCaixa aparencia);
    // Regular files of the drag with a suffix of kExt, as the drag names them; folders never.
    static QStringList arquivosDe(const QMimeData* mime);

    AoReceberArquivos aoReceber;
    QuarvelHost* host;
    QLabel* legenda;

protected:
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void dragEnterEvent(QDragEnterEvent* evento) override;
    void dragMoveEvent(QDragMoveEvent* evento) override;
    void dropEvent(QDropEvent* evento) override;
};

// The wizard: one dialog with the card face ("Zelvar +") and the automatic
// face ("Importar documentos..."), for the owners' or the neighbours' table.
// It owns its records by value; every widget is rebuilt from them.
// A drop-down whose choice is made at once (a document placed on a box and
// its values given to that person, a regime set): the keys that would step
// through it closed open it instead, so the keyboard walks the open list
// and Enter chooses, never choosing each item on the way. In
// wizard/ZelvarMaisEscolha.cpp.
class EscolhaSemPassos : public QComboBox
{
protected:
    void keyPressEvent(QKeyEvent* evento) override;
};

// A drop-down that shows its choice on two lines: a choice that names a
// person in full fits a column half as wide, so a row keeps room for its
// file's name, and a regime of goods fits a narrow card. The list it opens
// shows each choice on one line. The property "linhasDoTexto" tells the
// fit checks how many lines it draws. In wizard/ZelvarMaisEscolha.cpp.
class EscolhaEmDuasLinhas : public EscolhaSemPassos
{
public:
    EscolhaEmDuasLinhas();
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QSize paraOTexto(int larguraDoTexto) const;
    mutable QStringList textosMedidos;
    mutable int larguraMedida = 0;
};

// One column of a table that gives way when the table is narrower than its
// columns: it takes what the others leave in the viewport, never more than
// the widest it may be (the file name, elided in the middle). Columns kept
// under a cap while room is short (the drop-downs) get back their whole
// width first, once the column that gives way has its least width: a wide
// window shows whole choices and whole names. It follows the viewport's
// every resize.
class ColunaQueCede : public QObject
{
public:
    ColunaQueCede(QTableView* tabela, int coluna);
    // A capped column: the width it has now (its cap) and the width of its
    // contents. Kept until the next call with the same column.
    void limitar(int outra, int largura, int conteudo);
    // The widest the column may be, and the width it keeps before a capped
    // column widens; applied at once.
    void definirTeto(int novoTeto, int novoMinimo);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    struct Limitada
    {
        int coluna, largura, conteudo;
    };
    void encaixar();
    QTableView* tabela;
    int coluna;
    int teto = 0;
    int minimo = 0;
    std::vector<Limitada> limitadas;
};

// What a card's frame shows, gathered from the records before any widget is
// made. A rebuild keeps a frame of the same form (the same widgets) and
// sets only its values that changed; a frame of another form is made anew.
struct DesenhoDoCartao
{
    struct Caixa
    {
        QString chave;
        QString texto;
        AparenciaDaCaixa aparencia = AparenciaDaCaixa::Vazia;
    };
    // The marriage row of one married holder.
    struct Casamento
    {
        int titular = 0;
        QString cabecalho;
        QString regime;
        QString pacto;
        QString origem;
        QString fundo;
    };
    QString chave;
    QString titulo;
    bool publico = false;
    bool comBusca = false;
    bool comPublico = false;
    // The holder count's row, shown when comQuantidade.
    bool comQuantidade = false;
    QString pergunta;
    int minimo = 0;
    int maximo = 0;
    int valor = 0;
    QString dica;
    std::vector<Caixa> caixas;
    std::vector<Casamento> casamentos;
    bool travado = false;

    // The same widgets with the same fixed texts: all but the title, the
    // count's range and value, the boxes' texts and looks, and the regimes
    // and pacts shown.
    bool mesmaForma(const DesenhoDoCartao& outro) const;
};

// What the window holds, for its tests and benchmarks to check. Every member
// refers to the window's own state (its records, its runs), so it shows what
// the window holds at the moment it is read, for as long as the window lives.
// Each member is bound by name in wizard/ZelvarMaisJanela.cpp.
struct VistaDoAssistente
{
    explicit VistaDoAssistente(const ZelvarMaisJanela& janela);

    const bool& proprietarios; // the owners' window, else the neighbours'
    const std::vector<Cartao>& cartoes;
    const std::vector<DocTriagem>& docs; // the documents listed, in the table's order
    // What was read and is not yet in the record cards.
    const std::vector<DocLido>& leituras;
    // What the host gets for its table when the window is accepted.
    const QJsonObject& resultado;
    const QStringList& alertas;       // the last run's
    const QStringList& alertasTotais; // every run's of the automatic face
    const bool& lendo;                // a reading or a simulation run under way
    const bool& pronto;               // the automatic face's runs ended
    const bool& quantidadePelasIdentidades;
    const int& gastoRodada; // what the last run paid
    const int& rodadas;     // the automatic face's runs
    const int& recebidos;   // documents the other window handed over
    // Simulated costs by slot key, and the files each was asked for.
    const QMap<QString, int>& simulado;
    const QMap<QString, QStringList>& arquivosSimulados;
    // What the insertion kept: the bank entries and the deed's date, by card key.
    const QMap<QString, QStringList>& docsNoBanco;
    const QMap<QString, QDate>& datasMatricula;
    // "Inserir" clicked and waiting for its copies into the bank.
    const bool& inserindo;
    // The files dropped whose check at their door has not answered yet, in
    // the order dropped: listed, placed or refused once it answers.
    const QStringList& verificando;
};

class ZelvarMaisJanela : public QDialog
{
    Q_OBJECT

public:
    ZelvarMaisJanela(QuarvelHost* host, QWidget* pai, const QJsonObject& dados, bool proprietarios, bool importar);
    ~ZelvarMaisJanela() override;

    // What the window holds, read-only: wizard/ZelvarMaisJanela.cpp.
    VistaDoAssistente vista() const;
    // The listed document of that path, or null. wizard/ZelvarMaisDocs.cpp.
    const DocTriagem* documentoListado(const QString& caminho) const;

    // For tests and benchmarks that need a state no user path reaches
    // cheaply (a random sequence of changes, readings stored without a run,
    // a run under way with nothing sent): the records as they are, and the
    // records replaced whole, the rebuild asked for as any change asks for
    // it. A run of the window's own under way goes on over the new records,
    // finding each card, slot and document by its key. wizard/ZelvarMaisJanela.cpp.
    const RegistrosDoAssistente& registros() const;
    void trocarRegistros(RegistrosDoAssistente registros);

    // The rebuild of every card, the document list, the tabs and the header.
    void montar();
    // The same rebuild with every card's frame made anew, as the first one
    // makes them: what the rebuild that keeps frames is held against.
    void montarTudoDeNovo();
    // Queues one rebuild for the next pass of the event loop; asking again
    // before it runs adds nothing.
    void pedirMontagem();

    // The document list: files dropped on the general zone, and what a row
    // says of its document. wizard/ZelvarMaisDocs.cpp. The drop returns at
    // once: its files are listed when their check answers (receber), and
    // then the status line says what became of them and depois, when
    // given, is told the same. A file of the drop still being checked from
    // an earlier one is not received twice: it counts as listed.
    void adicionarDocs(const QStringList& caminhos, std::function<void(const ResumoDaAdicao&)> depois = {},
                       int deixadosDaPasta = 0);
    SituacaoNaLista situacaoDoc(const DocTriagem& entrada);
    QString identificado(const DocTriagem& entrada) const;

    // Files dropped on one slot's box: wizard/ZelvarMaisVagas.cpp. It
    // returns at once; the files go on the box when their check answers,
    // the card and the slot found again then by their keys.
    void soltar(const QString& cartao, const QString& vaga, const QStringList& arquivos);
    // The same files dropped on a slot that read them, their reading paid
    // for (leituraPagaDaQueda): the one question; "Usar a leitura paga"
    // keeps the slot as it is, "Ler de novo" reads it again at its price
    // (MotorDeLeitura::lerDeNovo), "Cancelar" changes nothing.
    void lerDeNovoOuUsarPaga(const QString& cartao, const Vaga& vaga, const LeituraDoDocumento& paga, int arquivos);

    // "Ler com IA" and "Simular custo": the run started (MotorDeLeitura::ler,
    // MotorDeLeitura::simular), or the status line says there is nothing to
    // send. lerTudo: whether a run started. wizard/ZelvarMaisLeitura.cpp.
    bool lerTudo();
    void simularTudo();

    // The automatic face after a user's action: the queued restart of its
    // runs, and a row's choice list (destino empty: "escolher...", which
    // changes nothing). wizard/ZelvarMaisPassoAuto.cpp.
    void recomecarAuto();
    void escolherNaFaceAutomatica(const QString& caminho, const QString& destino);

    // "Inserir" (automatico: the automatic face's "Abrir Inserir ...", which
    // never asks about conflicts); does nothing while lendo, inserindo or
    // a dropped file is still being checked (verificando).
    // The rows go to the host as the result, the readings into the record
    // cards, the bank and the registry. The deeds are copied into the bank
    // off the host's thread, one after the other, the status line naming
    // each; the cards are written and the window accepted when the last
    // copy ends. Meanwhile a close waits for them. wizard/ZelvarMaisInsercao.cpp.
    void inserir(bool automatico);

protected:
    // "Cancelar", "Fechar", Escape and the close box: a paid reading on its
    // way goes only after the question. wizard/ZelvarMaisLeitura.cpp.
    void reject() override;

private:
    friend struct VistaDoAssistente;

    // Nothing paid on its way, or the engineer's answer: "Descartar" closes
    // (the reading still comes and is kept with the drawing's paid
    // readings), "Salvar" and "Cancelar" keep the window open to receive it.
    // wizard/ZelvarMaisLeitura.cpp.
    bool podeDeixar();

    // The runs' signals heard: the status line, the buttons, the rebuild and
    // the save at a run's end. wizard/ZelvarMaisLeitura.cpp.
    void ligarMotor();
    void terminarLeitura(int gasto, const QStringList& alertas);
    void terminarSimulacao(int total, const QStringList& alertas);

    // The rebuild's parts for the tabs and the header: wizard/ZelvarMaisJanela.cpp.
    void montarAbas();
    // The readings still waiting, as the header counts them and the
    // reading buttons go by.
    Espera esperando();
    void atualizarCabecalho();

    // The state kept in the drawing (block "zelvarMais"): wizard/ZelvarMaisEstado.cpp.
    void salvarEstado();
    // The list kept; the files returned are to be received before the window uses them.
    QStringList carregarDocs();
    // Files listed when the drawing was last open whose content neither the
    // drawing nor this process knows (or that a slot's fingerprint of the
    // older form needs): received at their door off the host's thread, the
    // window taking no input meanwhile, then placed and matched to their
    // paid readings (aoReceberOsDeAntes, with the older forms by list).
    void receberOsDeAntes(const QStringList& caminhos);
    void aoReceberOsDeAntes(const QHash<QString, QString>& deAntes, const QList<QWidget*>& partes);

    // Every door's files received (receberArquivos) without waiting: they
    // are named as being checked (mostrarVerificacao) until the answer,
    // which calls depois, never once the window is gone. The list, the
    // boxes and the runs know a file only from then on.
    // wizard/ZelvarMaisDocs.cpp.
    void receber(const QStringList& caminhos, std::function<void(const QList<ArquivoRecebido>&)> depois);
    void mostrarVerificacao();
    // The files received at the general zone's door, listed.
    void listarRecebidos(const QList<ArquivoRecebido>& recebidos, int jaVerificando, int deixadosDaPasta,
                         const std::function<void(const ResumoDaAdicao&)>& depois);
    // The files received at a slot's door put on it, or the reason they are
    // not. wizard/ZelvarMaisVagas.cpp.
    void porNaVaga(const QString& cartao, const QString& vaga, const QList<ArquivoRecebido>& recebidos);

    // The document list: wizard/ZelvarMaisDocs.cpp.
    DocTriagem* doc(const QString& caminho);
    void montarDocs();

    // The cards panel: a card's drawing (completing its holders), the frame
    // made from it, and a frame of the same form brought from the drawing
    // antes to novo, shown as a new frame would be (what the engineer typed
    // or picked there and no rule took is undone). wizard/ZelvarMaisCartoes.cpp.
    DesenhoDoCartao desenhoDoCartao(Cartao& cartao);
    QWidget* montarCartao(const DesenhoDoCartao& desenho);
    void renovarCartao(QWidget* quadro, const DesenhoDoCartao& antes, const DesenhoDoCartao& novo);
    // The frames on the panel, in card order, each with its drawing. Emptied,
    // the next rebuild makes every frame anew.
    std::vector<std::pair<QWidget*, DesenhoDoCartao>> cartoesMontados;

    // The automatic face: its rebuild, and its handlers (drop, file
    // choice), each ending with the queued restart of the runs. The rebuild
    // in wizard/ZelvarMaisAuto.cpp, the rest in wizard/ZelvarMaisPassoAuto.cpp.
    void montarAuto();
    void soltarNaFaceAutomatica(const QStringList& caminhos);
    void arrastarMais();

    // The marriage row of a married holder, and the deed analysis panel:
    // wizard/ZelvarMaisCasamento.cpp.
    QFrame* linhaRegime(const QString& chave, const DesenhoDoCartao::Casamento& casamento);
    // The row's regime and pact as the record has them, without a signal.
    static void mostrarCasamento(QWidget* quadro, const QString& chave, const DesenhoDoCartao::Casamento& casamento);
    void montarAnalise();

    // Members in this order: what the opener passes (host, role, import
    // face, the host's table); the records and the runs over them; the
    // automatic face's widgets; the other role's pending documents; the
    // documents face's widgets; what the insertion keeps; the result handed
    // to the host; the cards face's widgets.
    QuarvelHost* host;
    bool proprietarios;
    bool importar;
    QJsonObject dados;
    // The records every widget is drawn from, and the runs that apply their
    // replies to them: the window's child, made once the records are loaded.
    RegistrosDoAssistente assistente;
    MotorDeLeitura* motor = nullptr;
    QTableWidget* tabelaAuto = nullptr;
    QLabel* progressoAuto = nullptr;
    QLabel* resultadoAuto = nullptr;
    QLabel* conferirAuto = nullptr;
    QLabel* gastoAuto = nullptr;
    QProgressBar* barraAuto = nullptr;
    QPushButton* botaoAbrirAuto = nullptr;
    ZonaGeral* zonaAuto = nullptr;
    // The width the window was last given, by ajustarAoTamanhoDaTela or to
    // show its files whole; another is one the user chose, which stays.
    int larguraDada = 0;
    // What the user's last drop or pick on the automatic face set aside, each
    // file with its reason. The face has no status line: they head its list
    // to check, shown even when nothing was listed.
    QStringList deixadosAuto;
    QJsonArray pendentesDaOutra;
    int recebidos = 0;
    QLabel* tituloDocs = nullptr;
    QLabel* analise = nullptr;
    QScrollArea* rolagemAnalise = nullptr; // as tall as the analysis, up to a limit
    QTableWidget* tabelaDocs = nullptr;
    ColunaQueCede* arquivoQueCede = nullptr;
    QSplitter* divisao = nullptr;
    QTabWidget* abas = nullptr;
    QListWidget* listaPendentes = nullptr;
    Cadastro cadastro;
    QMap<QString, QDate> datasMatricula;
    QMap<QString, QStringList> docsNoBanco;
    // The insertion under way: its bank copies, one per reading (a reading
    // with nothing to copy keeps an empty one), and the drawing it writes into.
    bool inserindo = false;
    std::vector<CopiaNoBanco> copiasNoBanco;
    DesenhoDaJanela desenhoDaInsercao;
    QJsonObject resultado;
    QLabel* cabecalho = nullptr;
    QLabel* estado = nullptr;
    // The files being checked at their door, and the line under the status
    // line (or the automatic face's progress) that names them meanwhile.
    QStringList verificando;
    QLabel* verificacao = nullptr;
    QScrollArea* areaCartoes = nullptr;
    QPushButton* botaoLer = nullptr;
    QPushButton* botaoSimular = nullptr;

    // Fingerprints and estimates of the listed files, read again only when a
    // file changes; a file changed since its door read it has none until it
    // is received again (never read here).
    MemoriaDeArquivos memoria{impressaoDasPortas};

    // The insertion's writes. escolhas: per card key, the choice keys
    // (chaveEscolha) where the engineer took the read value. copiarParaOBanco
    // prepares one bank copy per deed read and starts the first (false when
    // there is none to make); copiarProxima starts the one after the reading
    // at indice, or, past the last, calls concluirInsercao. gravarNasFichas
    // writes the readings into the drawing's record cards, each with its own
    // card's choices and a deed with its bank copy, and returns the messages
    // of the writes that failed. wizard/ZelvarMaisFichas.cpp.
    bool copiarParaOBanco(const QMap<QString, QMap<QString, bool>>& escolhas);
    void copiarProxima(size_t indice, const QMap<QString, QMap<QString, bool>>& escolhas);
    QStringList gravarNasFichas(const QMap<QString, QMap<QString, bool>>& escolhas);

    // The two faces and their panels, built once, and the helpers of the rebuild.
    void montarFaceDosCartoes();
    void montarFaceAutomatica();
    // Connects the automatic face's zone and buttons; a reopened face with
    // nothing left to read is ready at once.
    void ligarFaceAutomatica();
    void montarLinhaAuto(int linha, QStringList& notas, int& feitos, int& prontos);
    QWidget* montarListaDeDocumentos();
    QWidget* montarAbasDosCartoes();
    QWidget* montarLinhaDeBotoes();
    // The cards panel never narrower than its widest card.
    void alargarCartoes();
    // The frames of the drawings: those that changed replaced one by one,
    // or all of them when the cards are not the same in number.
    void trocarCartoes(const std::vector<DesenhoDoCartao>& desenhos);
    bool renovarCartoes(const std::vector<DesenhoDoCartao>& desenhos);
    void ajustarAoTamanhoDaTela(int largura, int altura, int porcentoLargura, int porcentoAltura);

    void montarLinha(int linha);
    // Row handlers of the documents table, each finding its entry by path.
    void mudarTipo(const QString& caminho, TipoDeDocumento tipo);
    void mudarDestino(const QString& caminho, const QString& destino);
    void removerDoc(const QString& caminho);

    // The card handlers, each finding its card by key.
    Cartao* cartaoPorChave(const QString& chave);
    void mudarQuantidade(const QString& chave, int quantidade);
    void buscar(QListWidget* achados, const QString& texto);
    void usarDoCadastro(const QString& chave, const QString& id, bool imovel);
    void tornarPublico(const QString& chave, bool publico);

    int estimativa(const QString& tipo, const QStringList& arquivos);
    // custoDaLeitura over the cards and the simulation so far: the one price
    // of a reading that the boxes, the rows and the header show.
    int custo(const QString& tipo, const QStringList& arquivos);
    // A file's pages as its door's judge counted them for the list; else 0
    // for a PDF (priced by its size) and 1 for a picture, nothing judged.
    int paginasDoArquivo(const QString& caminho);
    Impressao impressao();
    CoresDoAssistente cores() const;

    bool montagemPedida = false;

    // Steps of the insertion. escolherConflitos: false when the engineer
    // went back. The other two give the message of a failed write, or empty.
    bool escolherConflitos(QMap<QString, QMap<QString, bool>>& escolhas);
    QJsonObject linhasParaOHost(const QMap<QString, QMap<QString, bool>>& escolhas) const;
    QString registrarNoCadastro(const QMap<QString, QMap<QString, bool>>& escolhas);
    // The writes after the copies: cards, registry, state, the warning of
    // what failed and the window accepted; the drawing closed or changed
    // meanwhile gets nothing and the window closes saying so.
    void concluirInsercao(const QMap<QString, QMap<QString, bool>>& escolhas);
    // The buttons that start a reading or an insertion, and the automatic
    // face's drop zone, kept from acting while the copies run.
    void travarDuranteACopia(bool travar);

    // The marriage row's handlers, each finding its holder by card key and
    // position; a holder no longer there makes them do nothing.
    Titular* titularPorChave(const QString& chave, int titular);
    void mudarRegime(const QString& chave, int titular, const QString& regime);
    void mudarPacto(const QString& chave, int titular, const QString& pacto);
};

} // namespace Zelvar
