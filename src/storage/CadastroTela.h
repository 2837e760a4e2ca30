#pragma once

// Rules of the registry window: record_windows/CadastroJanela.cpp and
// record_windows/CadastroAcoes.cpp. They live here, apart from the widgets, so
// that they are tested without a screen. The code: storage/CadastroTela.cpp;
// what the drawing brings to the registry, storage/CadastroDoDesenho.cpp.

#include "formats/Recusa.h"
#include "storage/Cadastro.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QuarvelHost;

namespace Zelvar {
class GruposPorChave;
}

// What the registry window shows of the registry and how its buttons change
// it, with no widget: the rows of its three lists, the texts of its
// information label, the spouse choices, and the changes made by "Salvar",
// "Excluir (LGPD)", "Juntar duplicados" and "Trazer do desenho aberto".
// Every change goes by identifier, so the window applies it to the registry
// it has just read again from the file and never writes back an older copy
// over what the wizard or another window recorded meanwhile.
namespace Zelvar {

// One field of the window's form: the registry key, its label and the check
// of what is typed in it (records/ValoresDigitados.h), none for free text.
struct CampoDaTela
{
    QString chave;
    QString rotulo;
    QString (*conferir)(const QString& rotulo, const QString& valor) = nullptr;
};

// The person form: nome (a name is required), cpf (a CPF or CNPJ), rg,
// nascimento (a date), filiacao, nacionalidade, profissao, estadoCivil,
// regimeBens, endereco.
extern const QList<CampoDaTela> kCamposPessoaTela;
// The property form: numero, cns (six digits), cartorio, denominacao,
// municipio, uf (one of the 27), area, ccir and nirf (numbers), car (a code
// of letters and digits, unchecked).
extern const QList<CampoDaTela> kCamposImovelTela;

// Why the form's values cannot be saved: the first field in form order whose
// value fails its check, by its key; empty when they can. A property needs
// digits in its number ("Informe o número da matrícula ou transcrição."); a
// person needs a name.
Recusa recusaDoFormulario(const QList<CampoDaTela>& campos, const QMap<QString, QString>& valores);

// What the registry window's question about a form not saved names, as the
// title of what it holds: "cadastro de Ana Souza" or "imóvel 12.345" for the
// record atual (its stored name or number; "cadastro sem nome"), "cadastro
// novo" or "imóvel novo" when atual names none.
QString oQueOFormularioMostra(const Cadastro& cadastro, bool imovel, const QString& atual);

// "lido com IA" for "ia", "digitado aqui" for "manual", "do desenho" for
// anything else.
QString origemTxt(const QString& origem);

// "dd/MM/yyyy", or "—" for an unset date.
QString dataBr(const QDate& data);

// The window's tabs, by index.
enum AbaCadastro : int { AbaPessoas = 0, AbaImoveis = 1, AbaDuplicados = 2 };

// A search lists at most this many hits, people and properties together.
inline constexpr int kLimiteDaBuscaNoCadastro = 500;

using ParesDuplicados = std::vector<std::pair<QString, QString>>;

// "Pessoas (n)", "Imóveis (n)", "Duplicados (n)", with the number of
// duplicate pairs given (IndiceDoCadastro::quantosDuplicados); "Duplicados"
// alone while it is not known yet.
QStringList textosDasAbas(const Cadastro& cadastro, std::optional<size_t> duplicados);

// The column headers of a tab.
QStringList colunasDaAba(int aba);

// One row of a list.
struct LinhaCadastro
{
    QString id;      // the record shown (the pair's first person on the duplicates tab)
    QString segundo; // the pair's second person; empty on the other tabs
    QStringList celulas;
    bool amarelo = false; // the person's "Conferido" cell on the soft yellow
};

// The rows of a tab. People and properties: the hits of the trimmed term
// (at most kLimiteDaBuscaNoCadastro, before the tab keeps its kind) in hit
// order, or every record in registry order when the term is empty. The
// duplicates tab lists the pairs given, whatever the term, each with what
// ties the two (textoDaEvidencia); ids that name nobody are skipped
// everywhere. A person's "Conferido" ends in " · confira"
// when its check is more than a year old or missing, and is yellow then or
// when the person has no CPF.
std::vector<LinhaCadastro> linhasDaAba(const Cadastro& cadastro, int aba, const QString& termo,
                                       const ParesDuplicados& pares, const QDate& hoje);
// The rows linhasDaAba lists for an empty term on the people or the
// properties tab, each made only when asked for: a window that shows a few
// dozen of them opens on a registry of hundreds of thousands without making
// a row for each record. Holds the registry and its index by reference:
// made again whenever that registry copy changes or is replaced.
class LinhasSemBusca
{
public:
    // Without porIndice, the people's rows find people through a table of
    // their identifiers alone, made with the rows: a registry just read shows
    // them without the index, which reads every name and number. The
    // properties' rows always go by the index.
    LinhasSemBusca(const Cadastro& cadastro, int aba, const QDate& hoje, bool porIndice = true);

    size_t quantas() const;
    // The row at posicao (< quantas()): the record at that position.
    LinhaCadastro linha(size_t posicao) const;
    // The row that shows the record of that id (the first of the id), or -1.
    std::ptrdiff_t posicaoDe(const QString& id) const;

    int aba() const { return mostraImoveis ? AbaImoveis : AbaPessoas; }
    const QDate& hoje() const { return hoje_; }
    bool porIndice() const { return !tabelaDeIds; }

private:
    const Cadastro& cadastro;
    const IndiceDoCadastro* indice = nullptr;          // null with tabelaDeIds
    std::shared_ptr<const GruposPorChave> tabelaDeIds; // the people's, without porIndice
    bool mostraImoveis;
    QDate hoje_;
};

// Whether linhasDaAba lists the whole tab whatever is typed beyond termo:
// every record (an empty term), or the duplicates tab. A window keeps such a
// list while its registry copy and the day stay the same.
bool listaInteira(int aba, const QString& termo);

// The information label of a person: check date and origin, a warning in
// corAlerta past a year, and the projects it appears in. Names typed by
// anyone are escaped; only the label's own markup is rich text.
QString infoDaPessoa(const PessoaCad& pessoa, const QDate& hoje, const QString& corAlerta);

// The information label of a property: its holders, its certificate (with a
// warning in corAlerta when older than validadeDias), check and projects.
QString infoDoImovel(const Cadastro& cadastro, const ImovelCad& imovel, const QDate& hoje, int validadeDias,
                     const QString& corAlerta);

// One entry of the spouse choice.
struct OpcaoDeConjuge
{
    QString texto;
    QString id; // empty for "(sem cônjuge)"
};

// "(sem cônjuge)" first, then every other person in registry order, as
// "name · CPF" (the name alone without a CPF).
std::vector<OpcaoDeConjuge> opcoesDeConjuge(const Cadastro& cadastro, const QString& atual);

// The person a pick in the list shows, and where the spouse choice of
// everyone (opcoesDeConjuge with no one left out, made once per registry
// copy) stands for that person.
struct PessoaEscolhida
{
    const PessoaCad* pessoa = nullptr; // the first record of the id; null when it names nobody
    int propria = -1;                  // the person's own option, left out; -1 without a person
    int conjuge = 0;                   // the spouse's option; 0, "(sem cônjuge)", when none is someone else
};

// Found through the registry's index, so that a pick in a registry of
// hundreds of thousands goes over neither the people nor the options.
PessoaEscolhida pessoaEscolhida(const Cadastro& cadastro, const QString& id);

// Whom a new person's form meets in the registry before anything is written
// ("Novo", or a form whose person was deleted meanwhile): the person who
// holds its CPF/CNPJ, else a namesake the values do not set apart, and an
// erasure under the LGPD of someone with that CPF or name.
struct EncontroDoNovo
{
    QString mesmoCpf; // the id of the person with that CPF/CNPJ
    // Without mesmoCpf: a namesake that may be the same person (the first the
    // matcher ties to the values by their RG, parents or birth date, else the
    // first that only the name ties to them); never one it sets apart.
    QString mesmoNome;
    bool excluida = false; // without mesmoCpf: such a person was erased under the LGPD
    QDate excluidaEm;      // the day of that erasure; may be null
};
EncontroDoNovo encontroDoNovo(const Cadastro& cadastro, const QMap<QString, QString>& valores);

// The questions "Salvar" of a new form asks, each naming whom it met:
// whether to open the record of the person who holds the CPF (the form is
// then not written), whether the namesake is the same person (yes opens
// that record, no registers another person of that name), and whether to
// register again someone erased under the LGPD.
QString perguntaDoMesmoCpf(const PessoaCad& dono);
QString perguntaDoMesmoNome(const PessoaCad& homonimo);
QString perguntaDaExclusao(const QDate& excluidaEm);

// What the engineer answered to those questions.
struct AceiteDoNovo
{
    bool homonimo = false; // another person of a name already held
    bool excluida = false; // someone erased under the LGPD, again
};

// What "Salvar" did: the id of the record saved; or, with nothing changed,
// why not (an empty id).
struct CadastroSalvo
{
    QString id;
    Recusa recusa;
};

// "Salvar" on the people and duplicates tabs. The person atual, when it is
// in the registry, takes the form's values and today's check. Otherwise the
// form is a new person's: it never changes anyone else's record. A CPF/CNPJ
// someone holds refuses it, naming who; a name someone holds, or an erasure
// under the LGPD, refuses it unless aceite says the engineer answered so;
// else a new record is appended with the form's values that are not empty,
// "manual" and today's check. With a spouse choice (conjuge), the link is
// set on both sides and every other link to either of the two is cleared,
// so no one is left pointing at a spouse who points elsewhere. Refused, with
// nothing changed, when a value fails its check (recusaDoFormulario, its
// field named): nothing unchecked is marked checked.
CadastroSalvo salvarPessoa(Cadastro& cadastro, const QString& atual, const QMap<QString, QString>& valores,
                           const std::optional<QString>& conjuge, const QDate& hoje, const AceiteDoNovo& aceite = {});

// "Salvar" on the properties tab: the property atual takes the form's
// values, today's check and the origin "manual" when it had none; otherwise
// a new Matrícula without holders or certificate is registered (one of the
// same number and CNS is updated). Refused, with nothing changed, when a
// value fails its check (recusaDoFormulario).
CadastroSalvo salvarImovel(Cadastro& cadastro, const QString& atual, const QMap<QString, QString>& valores,
                           const QDate& hoje);

// Removes every property with that id; its holders and their uses stay.
// False when there was none.
bool excluirImovel(Cadastro& cadastro, const QString& id);

// Which of two duplicate records "Juntar duplicados" keeps: the first with a
// CPF, else the second with a CPF, else the second when it was checked
// later (an unset check counts as the oldest), else the first.
QString pessoaMantida(const PessoaCad& primeira, const PessoaCad& segunda);

// The duplicates tab's "Evidência" of a pair (evidenciaEntre): "CPF, RG,
// filiação ou nascimento em comum" when the matcher ties the two, "só o
// nome: confira" when only the name does; "duas pessoas" and "nada em
// comum" for a pair it sets apart or finds nothing of (duplicados lists
// neither).
QString textoDaEvidencia(Evidencia e);

// Why "Juntar duplicados" refuses two records: the matcher sets them apart
// (each its own CPF, RG or birth date) or nothing ties them; empty when they
// may be merged, once the engineer has answered perguntaDaJuncao.
QString recusaDaJuncao(const PessoaCad& primeira, const PessoaCad& segunda);

// What "Juntar duplicados" asks before merging: both records' values side
// by side, field by field of the form ("—" for none), and where they
// differ what the record kept will hold; when only the name ties them, it
// says so first. Nothing is merged in one click: a name shared by two
// people would give one the other's parents and birth date.
QString perguntaDaJuncao(const PessoaCad& primeira, const PessoaCad& segunda);

// --- From the open drawing ------------------------------------------------------

// What the owners' property takes from the identification block: "numero"
// (its "matricula"), "cns", "denominacao" ("imovel"), "municipio"
// ("municipioComarca"), "uf" ("estado"), "ccir" and "area" ("areaTotal"),
// a value that is no text as empty. Empty values included: the registry
// never copies an empty value over a stored one.
QMap<QString, QString> valoresDoBloco(const QJsonObject& bloco);

// The host's segment rows, each row that has no "indice" given its position.
QJsonArray trechosComIndice(const QJsonArray& trechos);

// Records the owners, the neighbours and the property of the open drawing
// into cadastro (the file is not written), from the drawing: the owner
// table, the neighbour segments and the identification block, whose deed
// number and CNS the owners' property takes when the table gives none. The
// drawing gets a project id when it has none. The number of people written
// or updated, spouses counted; -1, with nothing read or changed, without an
// open drawing. excluidas (may be null) receives the number of people left
// out because they were erased under the LGPD.
int trazerDoDesenho(QuarvelHost* host, Cadastro& cadastro, int* excluidas = nullptr);

} // namespace Zelvar
