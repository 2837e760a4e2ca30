#pragma once

#include "budget/Edicao.h"
#include "budget/Orcamento.h"
#include "formats/Recusa.h"

#include <QDate>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

// The engineer's own lists, each one array file of the data folder, read
// whole and written whole: the region profiles ("perfis.json"), the kinds of
// service ("tipos.json") and the trusted professionals ("confiaveis.json").
// The writers return true once the file is in place; on failure, or when a
// damaged file was kept aside, erro receives the text to show, and a failed
// write leaves the previous file whole.
namespace Zelvar {

// The stored profiles in file order; one default profile "Padrão" when none
// is stored (no file, no array, an empty array). An element that is not an
// object reads as the default profile.
std::vector<PerfilRegiao> perfis();
// The first profile named exactly nome (case and accents count, no
// trimming), else the first profile.
PerfilRegiao perfilChamado(const QString& nome);
// An empty list is stored as such and reads back as the default profile.
bool gravarPerfis(const std::vector<PerfilRegiao>& lista, QString* erro = nullptr);

// The stored service types in file order; the five built-in types when none
// is stored. An element that is not an object reads as the base type.
std::vector<TipoServico> tiposServico();
// The first type named exactly nome, else the first type.
TipoServico tipoChamado(const QString& nome);
bool gravarTiposServico(const std::vector<TipoServico>& lista, QString* erro = nullptr);

// A SIGEF-accredited professional whose certified vertices are accepted
// without checking them in the field.
struct Confiavel
{
    QString codigo; // credential code, the prefix of their vertex codes; trimmed, upper case
    QString nome;
    QString observacao;
    QDate desde;  // trusted since; may be null
    int usos = 0; // a use count, kept as stored

    // Tolerant: an absent or unusable key gives the empty text, a null date
    // ("desde" is read only as an ISO date) or 0 uses.
    static Confiavel deJson(const QJsonObject& o);
    // "desde" as "yyyy-MM-dd", or the empty text for a null date.
    QJsonObject paraJson() const;
};

// The trusted professionals in file order; none without a file.
std::vector<Confiavel> confiaveis();
// The non-empty codes of confiaveis(), in file order, repeats included.
QStringList codigosConfiaveis();
bool gravarConfiaveis(const std::vector<Confiavel>& lista, QString* erro = nullptr);

// One row of the trusted professionals' table as the user leaves it: the
// texts of its cells ("desde" as "dd/MM/yyyy") and the uses it came with,
// which the table carries unseen.
struct LinhaConfiavel
{
    QString codigo;
    QString nome;
    QString desde;
    QString observacao;
    int usos = 0;
};

LinhaConfiavel linhaDoConfiavel(const Confiavel& c); // a null date gives an empty "desde"
// The rows from top to bottom: code, name and note trimmed, the code in upper
// case; a row without a code left out; repeated codes kept; a "desde" that
// is not a "dd/MM/yyyy" date read as a null date.
std::vector<Confiavel> confiaveisDasLinhas(const std::vector<LinhaConfiavel>& linhas);
// Why the rows cannot be stored as typed: the first row from the top whose
// code ("codigo") is no professional's code (records/ValoresDigitados);
// empty when every row may be stored. A row without a code is left out, not
// refused.
Recusa recusaDasLinhas(const std::vector<LinhaConfiavel>& linhas);
bool operator==(const Confiavel& a, const Confiavel& b);
bool operator!=(const Confiavel& a, const Confiavel& b);
// The suggested codes, in their order, whose upper-case trimmed form is not
// among the codes already in the table (compared in the same form).
QStringList codigosAAcrescentar(const QStringList& naTabela, const QStringList& sugeridos);

// An open window that shows a stored list follows the list's saves here,
// and so never shows what the data folder no longer holds. The trusted
// professionals are announced by their store at every successful write;
// the region profiles by the window that saved them, since only it knows
// which stored profile became which (a rename, a deletion).
class AvisoDasListas : public QObject
{
    Q_OBJECT

signals:
    void perfisGravados(const std::vector<Zelvar::TrocaDePerfil>& trocas);
    void confiaveisGravados();
};

// The one announcer of the process; user-interface thread only.
AvisoDasListas& avisoDasListas();

} // namespace Zelvar
