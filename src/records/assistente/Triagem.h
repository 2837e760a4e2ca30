#pragma once

#include <QJsonObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "recebidos/FormatosLidos.h"
#include "recebidos/Impressao.h"
#include "recebidos/porta/IdentidadeDeArquivo.h"
#include "records/Vagas.h"
#include "records/assistente/LeituraDoDocumento.h"
#include "records/assistente/TipoDeDocumento.h"

// The documents dropped on the import wizard: what each one is, guessed from
// its file name and page count until the online service identifies it, and
// where it goes: a slot of one of the wizard's cards or the other window
// (owners and neighbours pass documents to each other).
namespace Zelvar {

// What the wizard did with a listed document: nothing yet, the service read
// it, it is too long to be identified, or its file changed on disk since it
// was listed (its old reading dropped, nothing read or sent until the file
// is dropped again). Kept in the drawing as "situacao": "", "lido",
// "grande", "mudou" (DocTriagem::paraJson, deJson).
enum class SituacaoDoDoc { Nova, Lida, Grande, Mudou };

// Where a listed document goes when not to a slot: the owners' window, the
// neighbours' window, or left out by the user.
enum class Marca { Proprietarios, Confrontantes, Fora };

// Where a listed document goes: nowhere yet, a slot of the window's cards
// (by its key), or a marker. Kept in the drawing as its "destino": the slot
// key, "@proprietarios", "@confrontantes", "@fora", or empty for none.
class Destino
{
public:
    Destino() = default;
    Destino(Marca marca) : marca(marca) {} // implicit: a marker is a destination
    // The slot of that key; none for an empty key.
    static Destino vaga(const QString& chave);
    // The destination of the word the drawing keeps: a marker's word, else a
    // slot key, so that any word comes back as it was.
    static Destino doTexto(const QString& texto);
    QString texto() const;

    bool vazio() const { return !marca && chave.isEmpty(); }
    bool ehMarca() const { return marca.has_value(); }
    bool ehVaga() const { return !chave.isEmpty(); }
    // The slot's key; empty for any other destination.
    const QString& chaveDaVaga() const { return chave; }

    friend bool operator==(const Destino& a, const Destino& b) { return a.marca == b.marca && a.chave == b.chave; }
    friend bool operator!=(const Destino& a, const Destino& b) { return !(a == b); }

private:
    std::optional<Marca> marca;
    QString chave;
};

// One dropped file.
struct DocTriagem
{
    QString arquivo; // full path
    TipoDeDocumento tipo = TipoDeDocumento::Auto;
    int paginas = 0; // 0 when not counted
    Destino destino;
    SituacaoDoDoc situacao = SituacaoDoDoc::Nova;
    bool manual = false; // the user chose the destination
    // What the service read of it (the identification's, or its slot's
    // reading); empty until then. Kept in the drawing as the reply's JSON,
    // "resultado", and decoded once when the list is read back.
    LeituraDoDocumento leitura;
    // The file as it was when listed (size, times, device, inode): a later
    // opening tells a file changed on disk by this alone, without reading
    // it. Kept in the drawing as "arquivoComo"; existe false when unknown
    // (drawings saved before kept none).
    IdentidadeDeArquivo listadoComo;
    // The content of the file as listadoComo, as this process knew it when
    // the list was kept: a later opening that finds the file unchanged
    // knows its fingerprint without reading it. Kept in the drawing beside
    // "arquivoComo" as "impressao" and "resumo"; empty when unknown
    // (drawings saved before kept none).
    ConteudoDoArquivo conteudo;

    QJsonObject paraJson() const;
    // An unknown or mistyped "tipo" reads as "auto", an unknown "situacao" as nothing done.
    static DocTriagem deJson(const QJsonObject& o);
};

// The service read the document and brought nothing of it (nadaLido). A
// document marked read without a reading kept (a drawing of before) is not
// taken for one.
bool nadaLidoNoDocumento(const DocTriagem& doc);

// Words that say what a document is rather than whose it is.
extern const QStringList kPalavrasTipo;

// The kinds a listed document may be, in the wizard's order (Outro aside).
std::vector<TipoDeDocumento> tiposTriagem();
// The word the drawing keeps and a request sends; "outro" for Outro.
QString chaveDoTipo(TipoDeDocumento tipo);
// The kind of that word; any other word, or none, is Auto.
TipoDeDocumento tipoDeDocumentoDaChave(const QString& chave);
// The kind's label; "A IA identifica" for Auto and Outro.
QString rotuloTipoTriagem(TipoDeDocumento tipo);
// The online service reads documents of this kind (Auto included).
bool tipoComIa(TipoDeDocumento tipo);
// A deed's kind, the whole deed or its final excerpt.
bool tipoDeMatricula(TipoDeDocumento tipo);
// The kind a slot takes.
TipoDeDocumento tipoDaVaga(const Vaga& vaga);
// The slot takes a document of that kind: its own kind, or either form of
// a deed on the deed slot.
bool vagaAceita(const Vaga& vaga, TipoDeDocumento tipo);

// The kind guessed from the file name and its page count (0: not counted).
TipoDeDocumento tipoPeloNome(const QString& caminho, int paginas);
// The kind the online service reported in its own word; Outro when none fits.
TipoDeDocumento tipoDaLeitura(const QString& tipoLido);
// A deed number (3 to 7 digits, or dotted groups of three) in the file name, digits only.
QString numeroPeloNome(const QString& caminho);
// The words of the file name that are no document words and hold no digit.
QString pessoaPeloNome(const QString& caminho);
// Which identity document the file name says it is, in the words a reading
// gives as its "tipo": "cnh", "rg_cpf" (both on one card), "cpf" or "rg";
// empty when the name names none.
QString identidadePeloNome(const QString& caminho);
// Of two names of one file, the first says more of the document: its kind
// (so it is read as that kind, not identified first as "auto"), then whose
// it is (a person or a deed number). Two names that say as much are equal,
// and the copy listed first stays.
bool nomeDizMais(const QString& caminho, const QString& outro);

// (slot key, label) of every slot of the cards that takes the kind; a
// neighbour card's label is preceded by its letter.
std::vector<QPair<QString, QString>> vagasParaTipo(TipoDeDocumento tipo, const std::vector<Cartao>& cartoes);

// The name may be that person's: the same first word, or two words in
// common (words of more than 2 letters, accents and case aside). One shared
// word alone, "Antônio" in José Antônio Ribeiro and Antônio Carlos Mendes,
// or the surname of a family, is not enough. The one rule for a document
// against a person a card names: where a document goes, inside one window or
// to the other, and whether a reading is that person's.
bool podeSerAPessoa(const QString& nome, const QString& pessoa);

// The names of every holder and spouse of the cards that have one.
QStringList pessoasDosCartoes(const std::vector<Cartao>& cartoes);

// The name the document's reading gives its one person; empty when none.
QString nomeLidoDoDocumento(const DocTriagem& doc);
// The person a document names: the name its reading found, else the one
// its file name carries (pessoaPeloNome).
QString pessoaNomeadaNoDocumento(const DocTriagem& doc);
// Two documents are pages of one document: the same kind, both naming a
// person and the same one (mesmoNome: two documents name a person in full,
// so this is stricter than podeSerAPessoa, which holds a document against
// the name a card gives), nothing read of the two telling two people (a
// CPF, RG or birth date of each), and for a deed the same number. A file
// identified as another person's, or another deed, never joins the other's
// box.
bool mesmoDocumento(const DocTriagem& a, const DocTriagem& b);

// The deed number a document names, digits only: the one read once it was
// read, else the one of its file name; a number that starts with 0 (a
// phone's "IMG_0001") is no deed's.
QString numeroDoDocumento(const DocTriagem& doc);
// A deed of that number and those holders may be the card's: the same
// number when both are known; otherwise, when the card names people and the
// deed names holders, one of them may be one of the card's (podeSerAPessoa).
bool matriculaPodeSerDoCartao(const Cartao& cartao, const QString& numero, const QStringList& titulares);

// What the other window's table knows: its people (pessoasDosCartoes) and
// its deed numbers, digits only. A document that names one of them goes there.
struct OutraJanela
{
    QStringList pessoas;
    QStringList matriculas;
    // The cards they come from, which tell what each of pessoas is known by
    // beside the name (provasDosCartoes); none: known by the name alone.
    std::vector<Cartao> cartoes;
};
OutraJanela outraJanelaDosCartoes(const std::vector<Cartao>& cartoes);

// What a deed reading of a document of that many pages says it is, by whose
// deed it names: the property's own deed is read whole; any other
// property's (a neighbour's) by its final excerpt, unless it has more pages
// than an excerpt takes. The property is what the owners' table knows
// (donos: its deed numbers and people): the deed number decides when both
// are known, else the holders read against the owners (podeSerAPessoa).
// None when the reading is no deed's or nothing tells whose it is: the kind
// guessed from the file's name and pages stays.
std::optional<TipoDeDocumento> formaDaMatriculaLida(const LeituraDoDocumento& leitura, const OutraJanela& donos,
                                                    int paginas);

// Where the document goes by itself: a slot, the other window's marker, or
// none. ocupadas are the slot keys already promised to other documents;
// nomeLido the name the automatic identification found, if any. A deed goes
// by its number (numeroDoDocumento), a person's document by its name and,
// among people of one name, by the evidence its reading brings; where
// nothing tells namesakes apart, nowhere: the engineer chooses.
Destino destinoSugerido(const DocTriagem& doc, const std::vector<Cartao>& cartoes, bool janelaProprietarios,
                        const QStringList& ocupadas, const QString& nomeLido, const OutraJanela& outra);

// The name the document of a person gives (nomeLido, else its file's) fits
// namesakes equally, two here or one here and one in the other window, and
// nothing its reading holds tells them apart: destinoSugerido leaves it
// without a box. Never for a deed.
bool nomeDeHomonimos(const DocTriagem& doc, const std::vector<Cartao>& cartoes, const QString& nomeLido,
                     const OutraJanela& outra);

// Called with the path of every folder the listing opens.
using AoAbrirPasta = std::function<void(const QString& pasta)>;

// The accepted files of the folder and of its subfolders two levels down,
// at most limite of them, sorted without regard to case. Subfolders deeper
// than that are never opened and links to folders are never followed, so a
// home folder or a whole disk dropped by mistake costs only a few listings.
// outros, when given, receives the other files met on the way (at most
// limite, sorted the same), so that the drop can say they were left out;
// alemDoLimite, when given, how many accepted files the walk found past
// limite (the same folders listed to the end, none of them kept).
QStringList arquivosDaPasta(const QString& pasta, int limite, const AoAbrirPasta& aoAbrir = nullptr,
                            QStringList* outros = nullptr, int* alemDoLimite = nullptr);

// Each folder dropped on or picked in the wizard gives at most this many
// documents, so that a large folder never blocks the window.
inline constexpr int kArquivosPorPasta = 60;
// A folder dropped on or picked in the wizard: its documents
// (arquivosDaPasta, at most kArquivosPorPasta), then its files of other
// kinds, which the window names as left out rather than passing them over
// in silence; deixados, when given, receives how many documents past
// kArquivosPorPasta stayed out, which the window says too.
QStringList tudoDaPasta(const QString& pasta, int* deixados = nullptr);

} // namespace Zelvar
