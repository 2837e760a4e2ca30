#pragma once

#include <QString>
#include <functional>

class QuarvelHost;

// The bridge into the host's own menus and drawing, and the service's own
// windows: the AI request window, the settings and the pending items. Only
// the openers of other libraries' windows (outrasJanelas) are kept between
// calls. The kit every window shares (tables, notes, buttons, fields) is
// service/ui/KitDeJanelas.h. Each section names the source that implements
// it.
namespace Zelvar {

struct PedidoIa; // service/PedidoIa.h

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
