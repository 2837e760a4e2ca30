#pragma once

#include "budget/Orcamento.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <vector>

// What the budget editor decides while the engineer edits one budget: the
// new budget a drawing suggests, the texts of its result lines, the hand
// overrides of its cost lines, the region profile written back from it and
// the names it suggests for its files. No window here.
namespace Zelvar {

// A new budget priced with the profile and the type, holding the drawing's
// identification block: the property as written, the municipality by the
// comarca rule (the state after "/" or " - " dropped), the state's
// two-letter code (a full name gives its code; anything else leaves it
// empty). An empty block leaves the three empty.
Orcamento orcamentoNovo(const PerfilRegiao& perfil, const TipoServico& tipo, const QJsonObject& bloco);

// The people a budget started from the drawing counts: one owner per row of
// the owners table, and each holder of the neighbours' segments once (the
// "; " lists split, names compared by normalizarTexto), public ways
// ("divisaTipo" 2) left out. A table without rows leaves its estimate as it
// was.
void pessoasDoDesenho(Orcamento& o, const QJsonArray& donos, const QJsonArray& trechos);

// The result lines of the editor, filled from the budget and its price.
struct TextosDoOrcamento
{
    QString fatorDificuldade; // "Soma 30 pontos · tempo de campo × 1,00"
    QString tempo;            // rich text: tracking, travel (none without km), days, nights, km
    QString precoSugerido;    // rich text
    QString lucro;
    QString incra;        // rich text; empty outside the INCRA table
    QString totalTrechos; // "1.234 m · 3 marcos · 5:00 de campo"
    QString resumo;       // rich text; ends with " · <b>fechado</b>" for a closed budget
};
TextosDoOrcamento textosDoOrcamento(const Orcamento& o, const Resultado& r);

// Cost lines: an "extra:" id is the engineer's own line, any other a
// calculated one that can only be overridden.
bool ehLinhaExtra(const QString& id);
// A new line of the engineer's own: "Outro custo", 1 vb at R$ 0, its id
// "extra:" followed by a new record identifier.
LinhaCusto novaLinhaExtra();
// A typed cell of a cost line: every extra line of that id takes all four
// values; a calculated line's override takes q when coluna is 1, u when it
// is 3 (a line without one starts as not overridden). Figures are kept to
// the 2 decimals the table shows.
void editarLinhaDeCusto(Orcamento& o, const QString& id, int coluna, const QString& item, double q, const QString& un,
                        double u);
// Removes the first extra line of that id; a calculated line stays with
// quantity 0. An empty id does nothing.
void removerLinhaDeCusto(Orcamento& o, const QString& id);
// Drops the override of that line; an empty id drops every override.
void voltarAoCalculado(Orcamento& o, const QString& id);

// The parameters dialog's profile in place of the budget's, under the
// budget's own profile name; the team stays the budget's.
void aplicarParametros(Orcamento& o, PerfilRegiao editado);

// The stored profiles with the budget's profile in place of every one of
// its name (appended when none has it); the composition the budget uses
// takes its team and time factor.
std::vector<PerfilRegiao> perfisComOrcamento(std::vector<PerfilRegiao> lista, const Orcamento& o);

// What a selector's name stands for: the stored one of that name, else the
// budget's own copy it was opened with when the name is that copy's (the
// item added for a type or region no longer stored), else the first stored.
TipoServico tipoDoSeletor(const QString& nome, const std::vector<TipoServico>& guardados, const TipoServico& proprio);
PerfilRegiao perfilDoSeletor(const QString& nome, const std::vector<PerfilRegiao>& guardados,
                             const PerfilRegiao& proprio);

// A stored region profile as it was before a save of the profiles and as
// that save left it; depois is empty when the save deleted it.
struct TrocaDePerfil
{
    PerfilRegiao antes;
    std::optional<PerfilRegiao> depois;
};

// A save that changed stored profiles in place and may have appended
// others: each stored profile with the one now at its place.
std::vector<TrocaDePerfil> trocasNoLugar(const std::vector<PerfilRegiao>& antes,
                                         const std::vector<PerfilRegiao>& depois);

// What a save of the profiles did to the profile a budget is priced with.
enum class PerfilSeguido {
    Igual,      // its region was not touched, or the budget already held it as saved
    Atualizado, // renamed or edited: the budget follows
    Excluido,   // deleted: the budget keeps the figures it had, under its old name
};

// An open budget after the profiles were saved. Its region is found among
// the profiles as they were (the first of its name). Renamed or edited, the
// budget takes the new name and every figure the save changed, keeping
// those it had changed itself (its own taxes, say: a figure that differed
// from the stored one stays the budget's); its team follows its composition
// when it held the composition as stored and the saved profile still has
// one of that name. Deleted, nothing changes: the budget was priced with it
// and keeps it.
PerfilSeguido seguirPerfisGravados(Orcamento& o, const std::vector<TrocaDePerfil>& trocas);

// The planned-versus-actual figures belong to the stored budget: before a
// save, the copy takes those of the stored budget of the same id (none
// stored: its own stay).
void manterReaisDoGuardado(Orcamento& o, const std::vector<Orcamento>& guardados);

// Suggested file names, made safe: "Proposta <number> - <property or
// client>.pdf" (".docx") and "Confrontantes - <property>.csv".
QString nomeDaProposta(const Orcamento& o, bool docx);
QString nomeDaListaDeCampo(const Orcamento& o);

} // namespace Zelvar
