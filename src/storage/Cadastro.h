#pragma once

#include "records/MesmaPessoa.h"
#include "records/Vagas.h"

#include <QDate>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// The office's registry of the people and rural properties met in its
// projects, with the values confirmed for each, their documents in the
// document bank and the projects that used them. The whole registry is one
// file, "cadastro/cadastro.json" of the data folder; nothing is cached
// between reads: a user loads it with cadastro(), works on that copy and
// saves the copy whole with gravarCadastro(). The forms the searches compare
// live with the copy (Cadastro::indice), and go with it.
//
// Pointers into a registry (pessoa, imovel, acharPessoa, acharImovel) stay
// valid only until one of its vectors changes: after appending or removing a
// record, find the record again by its identifier.
//
// Each section names the file of its code.
namespace Zelvar {

// ---- The records, their JSON and the file: storage/Cadastro.cpp; the index
// ---- the copy keeps, storage/CadastroIndice.cpp; the file's text written,
// ---- storage/CadastroTexto.cpp, and read, storage/CadastroLeitura.cpp ----

// One use of a person or property in a project.
struct UsoCadastro
{
    QString projeto; // the property identifier kept in that project's drawing
    QString nome;    // the project's property name, as typed in its drawing
    QString papel;   // "proprietário" or "confrontante" (" (cônjuge)" after it for a spouse)
    QString trecho;  // a neighbour's boundary stretch; empty for an owner
    QDate data;      // the day the use was recorded; may be null

    QJsonObject paraJson() const;
    static UsoCadastro deJson(const QJsonObject& o);
    bool operator==(const UsoCadastro& outro) const;
};

// A person, natural (CPF) or legal (CNPJ).
struct PessoaCad
{
    QString id;
    QMap<QString, QString> dados; // by the keys of kCamposPessoa
    QString conjuge;              // the spouse's id; empty when none is known
    QString origem;               // "ia", "manual" or "desenho"
    QDate conferido;              // last confirmed; null when never
    QStringList documentos;       // document-bank entry ids
    std::vector<UsoCadastro> usos;

    QString nome() const { return dados.value(QStringLiteral("nome")); }
    QString cpf() const { return dados.value(QStringLiteral("cpf")); }

    QJsonObject paraJson() const;
    static PessoaCad deJson(const QJsonObject& o);
    bool operator==(const PessoaCad& outro) const;
};

// A property: a deed (Matrícula), an older transcription or a possession.
struct ImovelCad
{
    QString id;
    int tipo = 0;                 // 0 Matrícula, 1 Transcrição, 2 Posse
    QMap<QString, QString> dados; // "numero", "cns", "cartorio", "denominacao", "municipio", "uf", ...
    QStringList titulares;        // ids of the persons who hold it, in order
    QDate certidao;               // the latest deed certificate known; may be null
    QString origem;
    QDate conferido;
    QStringList documentos;
    std::vector<UsoCadastro> usos;

    QString numero() const { return dados.value(QStringLiteral("numero")); }

    QJsonObject paraJson() const;
    static ImovelCad deJson(const QJsonObject& o);
    bool operator==(const ImovelCad& outro) const;
};

// A person erased under the LGPD, kept as a fact without the person's data:
// the SHA-256 of what identified the record (its CPF/CNPJ digits, its
// normalised name), each taken after a salt of the mark's own, so that no
// import, reading or merge brings the person back unasked while the file
// holds nothing that reads as the person. A digest answers "is this the
// person erased?" for whoever already has the CPF or the name to try; it
// never gives them back by itself. storage/CadastroLgpd.cpp.
struct ExclusaoLgpd
{
    QString sal;  // 16 random bytes in hexadecimal
    QString cpf;  // the digest of the 11 or 14 digits; empty when the record had none
    QString nome; // the digest of the normalised name; empty when it had none
    QDate data;   // the day of the erasure

    // The mark of the record erased on that day; empty digests when the
    // record had neither a CPF/CNPJ nor a name.
    static ExclusaoLgpd de(const PessoaCad& pessoa, const QDate& data);
    // Whether the person these values describe is the one erased: by the
    // CPF/CNPJ when both have one, else by the name.
    bool descreve(const QString& cpf, const QString& nome) const;

    QJsonObject paraJson() const;
    static ExclusaoLgpd deJson(const QJsonObject& o);
    bool operator==(const ExclusaoLgpd& outra) const;
};

// What follows a count of people written, when some were left out for
// having been erased under the LGPD: " 1 pessoa excluída pela LGPD não foi
// trazida de volta." (or the plural); empty for none.
QString textoDasExcluidas(int quantas);

class IndiceDoCadastro;
struct ResumoImportacao; // storage/Backup.h

// Where a registry copy keeps its index (storage/CadastroIndice.h): moved
// with the copy, never copied (a copy makes its own when first searched).
class MemoriaDoIndice
{
public:
    MemoriaDoIndice() noexcept;
    MemoriaDoIndice(const MemoriaDoIndice&) noexcept;
    MemoriaDoIndice(MemoriaDoIndice&&) noexcept;
    MemoriaDoIndice& operator=(const MemoriaDoIndice& outra) noexcept;
    MemoriaDoIndice& operator=(MemoriaDoIndice&&) noexcept;
    ~MemoriaDoIndice();

    std::unique_ptr<IndiceDoCadastro> indice;
};

// The whole registry, in the order the records were added; that order
// decides every tie of the searches.
struct Cadastro
{
    std::vector<PessoaCad> pessoas;
    std::vector<ImovelCad> imoveis;
    std::vector<ExclusaoLgpd> excluidas; // the people erased under the LGPD, in the order erased

    // The first erasure that describes the person of that CPF/CNPJ and name
    // (ExclusaoLgpd::descreve), or null.
    const ExclusaoLgpd* exclusaoDe(const QString& cpf, const QString& nome) const;
    // Whether values of that person last written on dia are older than an
    // erasure that describes the person: one made on that day or later, or
    // on a day unknown; a null dia is older than every erasure. The day is
    // all an erasure keeps, so a record of its very day counts as older.
    bool excluidaDepoisDe(const QString& cpf, const QString& nome, const QDate& dia) const;

    // The digit and normal forms of this copy's searchable fields, made at
    // the first call and brought in step at each later one with what changed
    // in the records since (any change, by any code). The searches, the
    // matching rules and duplicados read it. Like the registry itself, for
    // one thread at a time.
    const IndiceDoCadastro& indice() const;
    // The index with its people alone in step: what the questions about
    // people ask (acharPessoa, duplicados), so that a registry just read
    // does not read its properties for them.
    const IndiceDoCadastro& indiceDasPessoas() const;

    // The first record of exactly that identifier, or null.
    PessoaCad* pessoa(const QString& id);
    const PessoaCad* pessoa(const QString& id) const;
    ImovelCad* imovel(const QString& id);
    const ImovelCad* imovel(const QString& id) const;

    // Always "versao": 1 besides the two arrays, and "excluidas" when
    // someone was erased.
    QJsonObject paraJson() const;
    // Tolerant: wrong types give the defaults, "versao" is not read.
    static Cadastro deJson(const QJsonObject& o);

private:
    mutable MemoriaDoIndice memoria;
};

// The registry as stored; an empty one when the file is missing or damaged,
// or was rewritten in place all through the reading.
Cadastro cadastro();

// The registry file's path: a window that keeps what it read looks at its
// identity (storage/IdentidadeDeArquivo.h) to read it again only when it changed.
QString arquivoDoCadastro();

// Replaces the registry file with cad; true once the new file is in place.
// On failure the previous file stays. A damaged file is never silently
// replaced: it is kept aside first, and mensagem says so (as gravarJson).
// A change of what is stored goes through alterarCadastro instead.
bool gravarCadastro(const Cadastro& cad, QString* mensagem = nullptr);

// The registry file's text: exactly textoJson(cad.paraJson()), written
// straight from the records.
QByteArray textoDoCadastro(const Cadastro& cad);

// The registry in a file's text: exactly
// Cadastro::deJson(QJsonDocument::fromJson(texto).object()), read straight
// into the records when the text is plain. With inteiro, whether the text
// was one JSON object, nothing of it thrown away.
Cadastro cadastroDeTexto(const QByteArray& texto, bool* inteiro = nullptr);

// cadastroDeTexto on a text from outside (a backup's registry), which must
// not be held whole when it lists millions of records: the reading stops at
// the first list of people or of properties longer than maximo, before it
// holds more than maximo of that list's records, and passou says so.
struct CadastroLimitado
{
    Cadastro cadastro; // all of it; when passou, what was read before the stop
    bool passou = false;
};
CadastroLimitado cadastroDeTextoLimitado(const QByteArray& texto, qsizetype maximo);

// Every change of the stored registry: under the registry's lock
// (comTrava), loads the file, lets mudar change it and, when mudar returns
// true, writes it whole. Two processes changing it at once each keep the
// other's records. False when mudar declined (mensagem then empty), the
// lock was not had within 5 seconds or the write failed (mensagem says why;
// nothing written). mudar sees the registry as written.
bool alterarCadastro(const std::function<bool(Cadastro&)>& mudar, QString* mensagem = nullptr);

// Whether values confirmed on conferido are due for another check on hoje:
// never confirmed, or more than dias days ago.
bool precisaConferir(const QDate& conferido, const QDate& hoje, int dias);

// ---- search: storage/CadastroBusca.cpp ----

// One hit of a search: a person or a property.
struct ResultadoCadastro
{
    bool tipo = false; // false a person, true a property
    QString id;
    QString titulo;
    QString detalhe; // parts joined with " · "
    int pontos = 0;  // higher is better
};

// People and properties that texto describes (a name, a CPF/CNPJ, a deed
// number, a property name, a municipality), best first, at most limite of
// them (a negative limite counts as 0). Ties keep people before properties,
// each in registry order.
std::vector<ResultadoCadastro> buscarNoCadastro(const Cadastro& cadastro, const QString& texto, int limite);

// The person the values describe (under the keys of kCamposPessoa), as the
// one matcher of people (records/MesmaPessoa.h) reads them against those
// who hold their CPF/CNPJ digits or bear their name: the first it ties to
// them. Families share names, so a name alone never decides: null when only
// namesakes fit (two people until the engineer says otherwise) or nobody.
PessoaCad* acharPessoa(Cadastro& cadastro, const QMap<QString, QString>& valores);

// The first property of that kind whose number has the same digits, and
// whose CNS has the same digits unless either side has none. Null when
// numero has no digits or nothing fits.
ImovelCad* acharImovel(Cadastro& cadastro, int tipo, const QString& numero, const QString& cns);

// Whether two records are one person, as the one matcher of people
// (records/MesmaPessoa.h) reads their values: the registry keeps no rule of
// its own for it.
Evidencia evidenciaEntre(const PessoaCad& a, const PessoaCad& b);

// The pairs of person ids (earlier, later) that may be one person: among
// those of equal CPF/CNPJ digits, or of one name where one of the two has no
// digits, the pairs the matcher does not set apart (evidenciaEntre Certa, or
// SoONome: the name alone, a possible duplicate for the engineer to judge).
// Two namesakes of different RGs or birth dates are two people, no pair.
std::vector<std::pair<QString, QString>> duplicados(const Cadastro& cadastro);

// ---- registering: storage/CadastroRegistro.cpp ----
//
// Registration never deletes: a record that the matching rules find is
// updated in place (a person: one the matcher of people ties to the values,
// or a namesake it does not set apart whose record holds exactly the
// values, never one found by the name alone that the values would add to),
// otherwise one is appended with the identifier novoId()
// followed by "-p" (people) or "-i" (properties) and the number of records
// held before it. Values are trimmed, and empty ones never erase stored
// ones. A non-empty origem is taken by a record without one, and "ia" (a
// reading by the online service) replaces any other. The record's conferido
// becomes the date given, and the use is merged when it names a project.

// A person's values under the keys of kCamposPessoa (other keys are
// ignored). The person's identifier, or empty when the values have neither a
// name nor CPF digits, or describe someone erased under the LGPD whom the
// registry does not hold again (Cadastro::exclusaoDe): a reading never
// brings an erased person back.
QString registrarPessoa(Cadastro& cadastro, const QMap<QString, QString>& valores, const QString& origem,
                        const QDate& conferido, const UsoCadastro& uso);

// A property of kind tipo (brought into 0..2); valores needs "numero" with
// digits, every key is stored. A non-empty list of holders replaces the
// stored one; certidao keeps the latest certificate date seen. The
// property's identifier, or empty when nothing was registered.
QString registrarImovel(Cadastro& cadastro, int tipo, const QMap<QString, QString>& valores,
                        const QStringList& titulares, const QDate& certidao, const QString& origem,
                        const QDate& conferido, const UsoCadastro& uso);

// A holder of a wizard card and, when the values name one ("conjugeNome",
// "conjugeCpf"), the spouse, linked both ways. The spouse shares the
// holder's property regime and address, takes the matching marital status
// and the role followed by " (cônjuge)". Spouse values that describe the
// holder's own record register no spouse. The holder's identifier, or empty.
QString registrarTitular(Cadastro& cadastro, const QMap<QString, QString>& valores, const QString& origem,
                         const QDate& conferido, const UsoCadastro& uso);

// Records the result of the import wizard (or of the open drawing): every
// holder of each card up to its quantidade, with its final values and its
// spouse, and each card's property with those holders. Public ways are
// skipped, a neighbour's possession registers no property. The per-card
// maps are keyed by the card's chave: the read-versus-given choices, the
// certificate date, the bank documents of the property and the origin
// ("desenho" when absent). extrasImovel ("denominacao", "municipio", ...)
// goes to the owners card's property. The number of people written,
// spouses included; excluidas (may be null) receives the number of holders
// and spouses left out because they were erased under the LGPD.
int registrarCartoes(Cadastro& cadastro, const std::vector<Cartao>& cartoes,
                     const QMap<QString, QMap<QString, bool>>& escolhas, const UsoCadastro& uso, const QDate& hoje,
                     const QMap<QString, QDate>& certidoes, const QMap<QString, QStringList>& documentos,
                     const QMap<QString, QString>& origens, const QMap<QString, QString>& extrasImovel,
                     int* excluidas = nullptr);

// ---- merging and deleting: storage/CadastroJuncao.cpp ----

// Merges the person juntar into the person manter: juntar's values fill
// manter's empty ones, and replace manter's when juntar was confirmed later;
// documents and uses are joined; every spouse link and holder entry of
// juntar then points at manter, and juntar is removed (every record of that
// identifier, each merged in first). Nothing happens when either is unknown
// or empty, or both are one record.
void juntarPessoas(Cadastro& cadastro, const QString& manter, const QString& juntar);
// What juntarPessoas makes of manter's values, documents, uses and check
// date from one record of juntar's: what a merge keeps, shown before it is
// made.
void incorporar(PessoaCad& manter, const PessoaCad& juntar);

// Removes the person, every spouse link to it and every holder entry of it,
// keeps the erasure as a mark without the person's data (ExclusaoLgpd, dated
// hoje), and returns its document-bank entries for the caller to remove from
// the bank. An empty identifier changes nothing.
QStringList excluirPessoa(Cadastro& cadastro, const QString& id, const QDate& hoje = QDate::currentDate());

// Merges a backup's registry into the local one, record by record, as the
// import of a backup does (storage/Backup.h); it never deletes. Each backup
// person is matched by acharPessoa's rule against the local people and those of
// the backup appended before it; failing that, by its identifier when that
// record bears its name and number and the matcher does not set them apart (the
// record an earlier import of this backup brought), or by a namesake whose
// record holds exactly its values. A namesake that only the name ties to it is
// another person here: the backup's record is appended beside it, and the pair
// is offered in "Duplicados" for the engineer to judge
// (resumo.pessoasAoLadoDeHomonimas). A person erased under
// the LGPD (by an erasure of the local registry's or the backup's, which come
// over too) is left out with its spouse links and holder entries
// (resumo.pessoasExcluidas) when it matches nobody, and also when the engineer
// has registered the person here again but the backup's record is no newer than
// the erasure (its check date and its uses' dates all on the erasure's day or
// before): what was erased never comes back into the new record. A match takes
// the backup's non-empty values where its own are empty, or all of them when
// the backup's was confirmed later (its check date then too, counted in
// resumo.pessoasAtualizadas), and the documents and uses; otherwise the person
// is appended without a spouse (resumo.pessoasNovas), with a fresh identifier
// when the local registry already has its one. Then each backup spouse link
// goes where the local person has none, and each property is matched by
// acharImovel's rule: a match takes the backup's values and holders when the
// backup's was confirmed later, the latest certificate date, documents and
// uses; a new one comes with its holders that came over (resumo.imoveis). A
// person with no identifier, name or CPF and a property with no identifier or
// number carry nothing to merge: they are left out and counted
// (resumo.registrosVazios). Matching goes through an index of the registry kept
// in step with each change, so a backup of 100,000 people merges in seconds.
void juntarCadastroDoBackup(Cadastro& local, const Cadastro& doBackup, ResumoImportacao& resumo);

// ---- into wizard cards: storage/CadastroCartoes.cpp ----
//
// Picking a registry record on a wizard card copies its values into the
// card as if read from documents (the holders' lidos) and marks as read
// from the registry (preencherDoCadastro) the slots whose content the
// registry supplies.
// The registry is only read.

// A person's values in the keys of a wizard holder: its own, and the linked
// spouse's under "conjugeNome", "conjugeCpf", "conjugeRg",
// "conjugeNacionalidade" and "conjugeProfissao"; blank values left out.
// Empty for an unknown identifier.
QMap<QString, QString> titularDoCadastro(const Cadastro& cadastro, const QString& id);

// Puts the person on the holder the one matcher of people ties to it (its
// CPF, or its name with its RG, parents or birth date), else on the one
// holder of its name nothing sets apart from it, else on the first of the
// expected holders without a name, else on a new holder after them; a
// holder of its name with another CPF, RG or birth date is another person
// and never takes its values. False, with the card unchanged, on a public
// way, for an unknown person, when two holders of its name could be it and
// nothing says which, or when the card is full (20 holders on the owners
// card, 10 on a neighbour's) or the next holder already is someone else;
// motivo (may be null) then says which of the last two, in Portuguese, and
// is emptied otherwise.
bool usarPessoaDoCadastro(Cartao& cartao, const Cadastro& cadastro, const QString& id, QString* motivo = nullptr);

// The property's deed number and CNS (and, on a neighbour card, its kind
// unless it is a possession), then each of its holders that fits; the
// card's own slots count as read. False, unchanged, on a public way or for
// an unknown property.
bool usarImovelDoCadastro(Cartao& cartao, const Cadastro& cadastro, const QString& id);

} // namespace Zelvar
