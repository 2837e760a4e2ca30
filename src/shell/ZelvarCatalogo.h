#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The one list of the module's tools, from which installation builds the
// menu, the tool bar, the tool tips and the typed commands.
namespace Zelvar {

struct Ferramenta
{
    QString chave;       // object name of the tool's action and key of its handler
    QString grupo;       // menu group
    QString titulo;      // menu and tool bar text
    QString codigo;      // alias typed at the host's command line
    QString descricao;   // one line for the tool tip and the command list
    QString icone;       // key of the tool's icon
    bool usaIa = false;  // reads or writes with the AI, spending QuarvelTokens
    bool pronta = false; // ready for use
};

// The tools in menu and tool bar order, built anew on every call.
std::vector<Ferramenta> catalogo();

// The title without its trailing full stops, trimmed: the name of a typed
// command ("Importar Proprietários..." gives "Importar Proprietários").
QString nomeLimpo(const QString& titulo);

// Tool tip and status tip: name, description, code, and whether the tool
// uses the AI or is still being built.
QString dica(const Ferramenta& ferramenta);

// The seven group names in menu order.
QStringList grupos();

} // namespace Zelvar
