#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>

#include "records/Documentos.h"
#include "service/PedidoIa.h"

class QDialogButtonBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSize;
class QTableView;
class QTableWidget;
class QTableWidgetItem;
class QWidget;
class QuarvelHost;

// What every window of the module shares: the look of its tables, notes,
// error lines and traffic-light colours, the bridge into the host's own
// menus and drawing, and the service's own windows: the AI request window,
// the settings and the pending items. Only the openers of other libraries'
// windows (outrasJanelas) are kept between calls. The evaluation rules of
// the record cards are Zelvar::regras() of records/Documentos.h. Each
// section names the source that implements it.
namespace Zelvar {

// --- Shared window helpers: service/ui/ZelvarUiAjudantes.cpp ---------------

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
void colunasAoConteudo(QTableView* vista, const QList<int>& cedem);

// A word-wrapped label without parent, in the theme's note colour as it is
// when the label is made.
QLabel* nota(const QString& texto);

// The text, escaped for rich text, in the theme's error colour: the one way
// a window shows a failure in a label.
QString erroHtml(const QString& texto);

// A push button with the object name nome (none when null or empty) and
// the tool tip dica (none when empty). Enter in a window presses only the
// button the window itself made its default one, never the button that
// happens to have the focus or comes first: so a kit button is never
// auto-default, and Enter in a text field of a window without a default
// button presses nothing.
QPushButton* botao(const QString& texto, const char* nome = nullptr, const QString& dica = QString());
// The same button, added at the end of linha.
QPushButton* botao(QHBoxLayout* linha, const QString& texto, const char* nome);

// The same rule for the buttons Qt makes in a button box: none of them is
// auto-default. The box itself still makes its first accepting button the
// window's default one when it is shown, so Enter there accepts the window.
void semAutoDefault(QDialogButtonBox* caixa);

// An empty line edit with the object name nome and the placeholder dica.
QLineEdit* campo(const char* nome, const QString& dica = QString());

// Columns as wide as their contents, each but the last at most larguraMaxima
// wide when it is above zero (the cell's tool tip holds a cut text), and the
// last one stretched to the table's edge again.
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

// --- The host's menus: service/ui/ZelvarUiMenus.cpp -------------------------
// A path is the titles from the host's menu bar down joined by " › ". Titles
// compare without "&", dots, ellipsis, a trailing "(n)" count, accents, case
// or punctuation; an exact title wins over a title that merely starts with
// the part followed by a blank.

// True when the path leads to an entry (not a submenu) that is visible.
bool existeMenuDoQuarvel(QuarvelHost* host, const QString& caminho);

// Triggers the entry on the next pass of the event loop and returns true
// when it exists and is enabled; otherwise shows "Zelvar — "path" não está
// disponível agora." on the host's message line and returns false.
bool abrirMenuDoQuarvel(QuarvelHost* host, const QString& caminho);

// --- The import tools: service/ui/ZelvarUiImportar.cpp ----------------------

// How the import tool waits for the host's table: one search every
// intervaloMs, at most buscas searches, the click atrasoDoCliqueMs after the
// tick that found the button. The tools run with these values; only tests
// pass others.
struct RitmoDaImportacao
{
    int intervaloMs = 250;
    int buscas = 720; // about three minutes
    int atrasoDoCliqueMs = 150;
};

// Opens the host's table tool at the path and clicks the module's
// "Importar documentos..." button in the dialog the host then opens (never in
// one already open before). Without a drawing it tells the user and opens
// nothing; when no such dialog comes, the search ends silently.
void abrirGeoEImportar(QuarvelHost* host, const QString& caminho, const RitmoDaImportacao& ritmo = {});

// The tools IMPPROP and IMPCONF: the owners' and the neighbours' table.
void abrirImportarProprietarios(QuarvelHost* host);
void abrirImportarConfrontantes(QuarvelHost* host);

// --- The drawing: service/ui/ZelvarUiVertice.cpp ----------------------------

// Rings the first named point whose name matches the code (blanks, case and
// "-" ignored) in red, frames the view on it and says so on the message
// line; false, silently, without a drawing or such a point.
bool mostrarVertice(QuarvelHost* host, const QString& codigo);

// --- The service's windows: one source each, named at each ----------------

// service/ui/PedidoIaJanela.cpp. The generic AI request window for the tool
// the request describes: text, files, "Enviar ao Zelvar (usa IA)", the
// answer as text, "Copiar" and "Salvar em Word...". Opened at 860 × 720
// beside the host's main window; returns at once.
void abrirPedidoIa(QuarvelHost* host, const PedidoIa& pedido);

// service/ui/ConfiguracoesJanela.cpp. The settings window (ZELCONFIG):
// validity of deed certificates, service address, collective bank, the
// QuarvelTokens query, and the buttons into the budget settings windows.
// Returns at once.
void abrirConfiguracoes(QuarvelHost* host);

// service/ui/PendentesJanela.cpp. The pending-items window (PENDENTES):
// every pending datum of the open drawing and every open requirement, with
// buttons into the record-card and return-note windows. Returns at once.
void abrirPendentes(QuarvelHost* host);

// service/ui/ZelvarUiOutrasJanelas.cpp. The windows of later libraries that
// the settings and pending-items windows open with their buttons. This
// library cannot link them, so the shell hands their openers down when it
// installs the module, from the same wiring that gives the tools their
// openers (ZelvarModule.cpp). An empty opener leaves its button disabled.
struct OutrasJanelas
{
    using Abridor = std::function<void(QuarvelHost*)>;
    Abridor escritorio;              // "Escritório e responsável técnico..." of the settings
    Abridor tiposServico;            // "Tipos de serviço..." of the settings
    Abridor perfisRegiao;            // "Perfis de região..." of the settings
    Abridor documentosProprietarios; // "Documentos dos Proprietários..." of the pending items
    Abridor documentosConfrontantes; // "Documentos dos Confrontantes..." of the pending items
    Abridor notasDevolutivas;        // "Notas Devolutivas..." of the pending items
};

// Replaces the openers every settings or pending-items window opened from
// now on takes; windows already open keep theirs.
void definirOutrasJanelas(const OutrasJanelas& janelas);
OutrasJanelas outrasJanelas();

} // namespace Zelvar
