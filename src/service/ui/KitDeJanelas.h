#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QuarvelHost;
class QDialogButtonBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QSize;
class QTableView;
class QTableWidget;
class QTableWidgetItem;
class QWidget;

// The window kit: what every window of the module shares, the look of its
// tables, notes, error lines and traffic-light colours, and its buttons and
// fields. All of it is in service/ui/KitDeJanelas.cpp. The bridge into
// the host's menus and drawing and the service's own windows are in
// service/ui/ZelvarUi.h.
namespace Zelvar {

enum class Cor : int;   // a datum's state, records/Documentos.h
struct RespostaPaga;    // service/PedidosPagos.h
struct Resposta;        // the outcome of a request, service/IaProtocolo.h
struct ArquivoRecebido; // a file taken at its door, recebidos/DocumentoNoArquivo.h

// A read-only, still selectable table cell; with direita its text sits right
// and vertically centred, else no alignment is set. The caller owns it until
// a table takes it.
QTableWidgetItem* fixo(const QString& texto, bool direita = false);

// The background, text and bullet colours of a datum's state. The first two
// follow the theme; the bullet is the same in both. A value outside 0 to 2
// takes the red row.
QColor corFundo(Cor cor);
QColor corTexto(Cor cor);
QString bolinha(Cor cor); // "<span style='color:#…'>●</span>"

// Column count and header texts, no vertical header, whole-row selection,
// the theme's table style, last column stretched, no alternating colours,
// every column as wide as its title and its rows. Rows already there stay.
void prepararTabela(QTableWidget* tabela, const QStringList& cabecalhos);

// The same look for a table over a model of its own (a list of thousands of
// rows, which a QTableWidget would hold as one item per cell); the model
// gives the columns and their headers.
void prepararVista(QTableView* vista);

// Every column as wide as what it shows, and the columns `cedem` sharing
// what the view has left (their texts elided), so that a narrow window hides
// no column behind a horizontal scroll bar; the last column is not stretched.
// A widget in a cell is measured as it will show, under the view's style; a
// drop-down there is never narrower than its longest choice.
void colunasAoConteudo(QTableView* vista, const QList<int>& cedem);

// Widens the window vista is in by what vista lacks to show every column
// whole: a column that stretches (the last one, or those colunasAoConteudo
// lets give way) as wide as its contents and title, every other one as wide
// as it is. As far as the available area of its screen allows, less the
// frame (aprontarJanela), and, shown, moved left rather than past the
// screen's right edge; never narrower than it is.
void alargarJanelaAsColunas(QTableView* vista);

// A list of names in a narrow pane: each row wraps at the pane's width,
// taller instead of hidden behind a sideways scroll bar, so a couple's two
// names or a registry office's whole name stay readable.
void linhasQueQuebram(QListView* lista);

// The note *label*, not the registry office's return note.
// A word-wrapped label without parent, in the theme's note colour as it is
// when the label is made.
QLabel* nota(const QString& texto);

// The text, escaped for rich text, in the theme's error colour: the one way
// a window shows a failure in a label.
QString erroHtml(const QString& texto);

// A push button with the object name nome and the tool tip dica (none when
// empty). Enter in a window presses only the
// button the window itself made its default one, never the button that
// happens to have the focus or comes first: so a kit button is never
// auto-default, and Enter in a text field of a window without a default
// button presses nothing.
QPushButton* botao(const QString& texto, const QString& nome = QString(), const QString& dica = QString());
// The same button, added at the end of linha.
QPushButton* botao(QHBoxLayout* linha, const QString& texto, const QString& nome);

// Receives the file named caminho at its door (receberArquivos) while the
// window goes on taking input: estado says meanwhile that it is being
// checked (textoDaVerificacao). aoReceber then runs once: with the file
// received when it holds a document, estado cleared; with nothing when it
// holds none, its name and why then shown in estado, so such a file is
// never kept, listed, sent nor paid for. Never when pai was destroyed
// meanwhile. A window disables what would send the file until then.
void receberDocumento(QWidget* pai, const QString& caminho, QLabel* estado,
                      std::function<void(const std::optional<ArquivoRecebido>&)> aoReceber);
// The same for every file named, received together: aoReceber gets them
// all, in order, when each holds a document (none named: an empty list,
// estado untouched), else nothing, the first refusal shown in estado.
void receberDocumentos(QWidget* pai, const QStringList& caminhos, QLabel* estado,
                       std::function<void(const std::optional<QList<ArquivoRecebido>>&)> aoReceber);

// Asks the host for a document to send to the online service, titled
// titulo, offering the formats the service reads, and receives it as
// receberDocumento does; aoEscolher runs at once with nothing when none is
// chosen, and never when pai or estado went while the host asked.
void escolherDocumento(QuarvelHost* host, QWidget* pai, const QString& titulo, QLabel* estado,
                       std::function<void(const std::optional<ArquivoRecebido>&)> aoEscolher);

// A button whose click sends a request to the online service, which may
// charge for it: disabled from the click until the request's answer, so
// that a second click, however quick, sends nothing. Returns the answer
// handler to hand pedirAoServidor: it enables the button again while it
// exists, then calls aoResponder, when given. A refusal answered before pedirAoServidor
// returns comes the same way; a window closed meanwhile takes its request,
// and the button, with it.
std::function<void(const Resposta&)> ocupadoAteAResposta(QPushButton* botao,
                                                         std::function<void(const Resposta&)> aoResponder = {});

// The same rule for the buttons Qt makes in a button box: none of them is
// auto-default. The box itself still makes its first accepting button the
// window's default one when it is shown, so Enter there accepts the window.
void semAutoDefault(QDialogButtonBox* caixa);

// An empty line edit with the object name nome and the placeholder dica.
QLineEdit* campo(const char* nome, const QString& dica = QString());

// Columns as wide as their contents, each but the last at most larguraMaxima
// wide when it is above zero (the cell's tool tip holds a cut text), and the
// last one stretched to the table's edge again. Cell widgets are measured as
// colunasAoConteudo measures them.
void ajustarColunas(QTableWidget* tabela, int larguraMaxima = 0);

// The text of a table cell without blanks around it; empty when the cell
// holds no item.
QString textoDaCelula(const QTableWidget* tabela, int linha, int coluna);

// What every window of the module gets before the host shows it. Its size:
// tamanho (when valid, else the size the toolkit would give it), shrunk to
// the available area of its screen, less the title bar and borders, only
// where it does not fit; a minimum size larger than that area is lowered to
// it, so that no window opens taller or wider than a laptop's screen with
// its buttons out of reach. And the theme's frame around every unchecked
// box, which the toolkit draws barely darker than the window.
void aprontarJanela(QWidget* janela, const QSize& tamanho);

// Grows the window to the height its layout needs at its present width,
// after a word-wrapped label (in a group box or not) took a text of more
// lines: the toolkit sizes a window by a minimum that leaves wrapped text
// out, so the last lines would be cut. Never shrinks it.
void crescerParaOTexto(QWidget* janela);

// Whether a window holding changes not yet saved may let them go (closing it
// by any way, a new record, another row). Asks, through the host and as a
// desktop program does, "Salvar", "Descartar" or "Cancelar" about oQue, named
// without an article ("Há alterações não salvas: cadastro de Ana Souza."): "Salvar" runs salvar, which shows its own
// refusal and returns false when a value fails its check, so the window stays as it is; "Descartar" lets the changes
// go; "Cancelar", Escape or a question closed unanswered keeps everything as it was. The dialog is
// "zelSalvarAlteracoes", its buttons "zelSalvarAlteracoesSalvar",
// "zelSalvarAlteracoesDescartar" and "zelSalvarAlteracoesCancelar".
// Every window with work not saved says so by one pair of names:
// temAlteracoes() (it holds such work) and podeDeixar() (nothing pending, or
// this question's answer), which every way out of the window goes through.
bool podeDeixarAlteracoes(QuarvelHost* host, QWidget* pai, const QString& oQue, const std::function<bool()>& salvar);

// Whether a window may be left while a request it paid for is still on its
// way: no change to save, for the reply is paid and comes whatever the
// window does. Asks, through the host, "Ainda a caminho: <aCaminho>." (named
// with its article: "a leitura paga com IA") and what becomes of the reply:
// with guardada it is kept when it comes and not charged again, else (no
// drawing to keep it in) it is lost and may be charged all the same.
// "Fechar agora" (or sair, for a window left without closing) lets the window
// go; "Esperar", Escape or a question closed unanswered keeps it open to
// receive the reply. The dialog is "zelPedidoACaminho", its buttons
// "zelPedidoACaminhoSair" and "zelPedidoACaminhoEsperar". A window that also
// holds changes not saved asks this first and podeDeixarAlteracoes after:
// waiting makes the second question moot.
bool podeDeixarPedidoACaminho(QuarvelHost* host, QWidget* pai, const QString& aCaminho, bool guardada,
                              const QString& sair = QStringLiteral("Fechar agora"));

// What the engineer does with content whose reading is already paid for.
enum class LeituraJaPaga { Usar, LerDeNovo, Cancelar };

// Asks, through the host, before a door sends again content it already paid
// to have read (oQue names it: "esta nota", "o mesmo texto"): "Já há uma
// leitura paga para <oQue>." "Usar a leitura paga" takes it and spends nothing;
// "Ler de novo (~N QuarvelTokens)" sends it again, its price named by what
// the paid reading cost (gasto; "cobra outra vez" when unknown); "Cancelar",
// Escape or a question closed unanswered does neither. The dialog is
// "zelLeituraPaga", its buttons "zelLeituraPagaUsar",
// "zelLeituraPagaLerDeNovo" and "zelLeituraPagaCancelar". Every door that
// keeps its paid readings asks so, one question for one idea. A door whose
// service writes an answer rather than reads a document (resposta) says
// "resposta" for "leitura": "Já há uma resposta paga para <oQue>.", "Usar a
// resposta paga", "Perguntar de novo (…)".
LeituraJaPaga usarOuLerDeNovo(QuarvelHost* host, QWidget* pai, const QString& oQue, int gasto, bool resposta = false);

// The one step every paying door takes before it sends: with no answer kept
// for the content (paga empty), true, send; with one, the question: "Usar a
// leitura paga" runs usar with it and "Cancelar" does nothing, both false;
// "Ler de novo" true, send and pay again. resposta as in usarOuLerDeNovo.
bool enviarOuUsarPaga(QuarvelHost* host, QWidget* pai, const QString& oQue, const RespostaPaga& paga,
                      const std::function<void(const RespostaPaga&)>& usar, bool resposta = false);

} // namespace Zelvar
