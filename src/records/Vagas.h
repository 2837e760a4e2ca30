#pragma once

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "recebidos/Impressao.h"

// The cards of the document import wizard: one card for the owners of the
// property or one per neighbour, each with its holders and the slots where
// the documents of one reading go. A slot is read once and may then take
// other files once more; the fingerprint of its files tells a new set of
// files from the one already read.
namespace Zelvar {

// Kinds of slot; the value is stored in the slot JSON.
enum class TipoVaga : int {
    Matricula = 0,      // the whole deed certificate (description and owners)
    MatriculaFinal = 1, // the final excerpt of a neighbour's deed
    Identidade = 2,     // RG, RG with CPF, or CNH
    Casamento = 3,      // marriage certificate
};

// "matricula", "matricula_final", "identidade", "casamento"; empty for any other value.
QString chaveTipoVaga(TipoVaga tipo);
// The most pages a file of the slot may have: 40, 3, 2, 4; 2 for any other value.
int paginasMaximas(TipoVaga tipo);

// The place for the documents of one reading.
struct Vaga
{
    QString chave; // unique over all cards of one window
    TipoVaga tipo = TipoVaga::Identidade;
    QString rotulo;
    int titular = -1;     // holder position on the card; -1 for the deed slot
    bool conjuge = false; // the spouse's identity document of holder titular
    QStringList arquivos; // the files placed in the slot, in order
    QString impressao;    // fingerprint of the files of the last reading; empty when none or doCadastro
    bool lida = false;
    // Filled from the registry, no files read (preencherDoCadastro): any
    // files may replace it, and replacing it spends no exchange. Kept in the
    // drawing as the "hash" "cadastro" (the JSON key of the fingerprint).
    bool doCadastro = false;
    int trocas = 0; // readings with other files after the first one
    QStringList alertas;
    QString outraPessoa;    // who the last reading named when it was not the slot's person; empty otherwise
    QString outraMatricula; // the deed number the last reading of a deed slot named when it was not the card's
    // The service's word for the kind the last reading was when the slot
    // takes another kind ("rg" on a marriage certificate's box); empty otherwise.
    QString outroTipo;
    // The last reading brought nothing: no kind, field or person, alerts at most.
    bool nadaLido = false;

    // The last reading was of another kind, another person or another
    // property, or brought nothing: nothing of it reached the card, the
    // slot is not green and another file may take its place.
    bool deOutro() const
    {
        return nadaLido || !outraPessoa.isEmpty() || !outraMatricula.isEmpty() || !outroTipo.isEmpty();
    }

    // rotulo, titular and conjuge are not stored: montarVagas gives them again;
    // outraPessoa, outraMatricula and outroTipo only when they name
    // something, nadaLido only when true.
    QJsonObject paraJson() const;
    static Vaga deJson(const QJsonObject& o);
};

// One holder of a card. The spouse is no holder of its own: its values live
// under the spouse keys of the holder.
struct Titular
{
    QMap<QString, QString> informados; // given by the host, the registry or the user
    QMap<QString, QString> lidos;      // read by the online service
    // What else the host's row says beside the holder's data (its share):
    // never a datum to show or write, kept to tell namesakes apart.
    QMap<QString, QString> restoDaLinha;

    // The given name trimmed, else the read one.
    QString nome() const;
    // Married by its marital status, or a spouse name is known.
    bool temConjuge() const;
};

struct Pessoa;

struct Cartao
{
    QString chave;  // "prop", or a neighbour's "p…", "m…-…", "n…", "t…"
    QString letra;  // A to Z on neighbour cards
    QString titulo; // "Proprietários do imóvel" or the neighbour's segment labels
    bool dosProprietarios = false;
    QList<int> trechos;   // the host's boundary segments of a neighbour card
    int imovelTipo = 0;   // 0 to 2; 2 is a possession (posse): no deed slot
    bool publico = false; // a public way: no slots at all
    QString matricula;
    QString cns;
    int quantidade = 0; // holders expected: at most 20 (owners) or 10 (neighbour)
    bool titularesConhecidos = false;
    std::vector<Titular> titulares;
    std::vector<Vaga> vagas;
    QJsonArray analise;   // {"nivel", "texto"} items of the deed reading, the level as its word
    QString dataCertidao; // "yyyy-MM-dd"
    QString areaMatricula;
    QString denominacao;
    QString municipio;
    // Everyone else of the drawing a document read on the card's boxes may
    // be: the holders and spouses of the window's other cards and of the
    // other window's (records/MesmaPessoa.h). The placing
    // (distribuirDocumentos) gives it before it applies any reading, so
    // that no box takes as its person's a document the evidence proves
    // someone else's; null until then, never stored.
    std::shared_ptr<const std::vector<Pessoa>> outrasPessoas;

    // A deed slot (titular below 0) holds its own reading: another kind,
    // another property or a reading that brought nothing opens nothing.
    bool matriculaLida() const;
    // The identity slots may be filled: never on a public way, at once on a
    // possession, else once the deed is read or the holders were known.
    bool identidadesLiberadas() const;
};

// The person keys of a holder, and the spouse keys it carries.
extern const QStringList kCamposPessoa;
extern const QStringList kCamposConjuge;

// The person a slot's reading is about: the holder's name, or for a spouse
// slot the spouse name given, else the one read; empty for the deed slot or a
// holder past the card's list.
QString pessoaDaVaga(const Cartao& cartao, const Vaga& vaga);
// The spouse's name: the given one when not blank, else the read one; trimmed.
QString nomeDoConjuge(const Titular& titular);
// The holder as the slot labels and the wizard's lists name it: the name
// (else "titular 2", "posseiro 2"), and, when another holder of the card
// bears the same name, what tells the two apart, the first the other does
// not share of: the CPF, the RG, the share, the address, else the place
// ("Benedito Alves Prado (RG 1.234.567)", "… (60,00 %)", "… (linha 2)").
QString quemNoCartao(const Cartao& cartao, int i);

// The most holders a card may expect.
int limiteDeTitulares(const Cartao& cartao);
// The holders a card's result looks at: the first quantidade of them, as many
// as there are; holders kept past a lowered quantity are left out.
int titularesConsiderados(const Cartao& cartao);

int vagasTotais(const std::vector<Cartao>& cartoes);
// The slots read with their own document, or filled from the registry: a
// reading of another's or of nothing is not counted.
int vagasLidas(const std::vector<Cartao>& cartoes);

// Whether the slot may be read with files of the given fingerprint.
enum class LeituraDaVaga {
    Permitida,       // first reading, over registry data, its one exchange, or its last reading was another's
    ArquivosJaLidos, // these very files were read already
    TrocaGasta,      // its exchange is used up
};
LeituraDaVaga podeLer(const Vaga& vaga, const QString& impressao);
// A reading of the slot arrived: counts the exchange (not after a reading of
// another's or over registry data), keeps fingerprint and alerts. The files
// are the wizard's.
void registrarLeitura(Vaga& vaga, const QString& impressao, const QStringList& alertas);
// The registry gave the slot's values: read, from the registry, no fingerprint.
void preencherDoCadastro(Vaga& vaga);
// The slot holds no reading any more: not read, not from the registry, no
// fingerprint, alerts or another's name; its exchanges stay counted.
void esquecerLeitura(Vaga& vaga);

// Married now or living as married ("CASAD" at the start, união estável,
// convivente; accents and case aside): whose spouse and regime the cards ask.
// It differs from casadoNoCivil because it asks who has a spouse today.
bool casado(const QString& estadoCivil);
// Whether the status names a civil marriage: "CASAD" anywhere in it, accents
// and case aside, so "Viúva (foi casada)", "separada, antes casada" and
// "descasado" too. The checklist asks such an owner for the marriage
// certificate and the check before protocol for the property regime, which
// only a civil marriage has on record (a stable union need not). The word is
// the whole test: a status that does not name the marriage, a bare
// "divorciada" or "viúva", asks for neither. It differs from casado, which
// asks who has a spouse today.
bool casadoNoCivil(const QString& estadoCivil);

// The owners card from the host's owner rows, slots built.
Cartao cartaoDosProprietarios(const QJsonArray& linhas);
// One card per neighbour from the host's segment rows, in the order their
// keys first appear, lettered, slots built.
std::vector<Cartao> cartoesDosConfrontantes(const QJsonArray& trechos);
// Builds the card's slots again; a slot whose key survives keeps its files,
// fingerprint, read flag, exchanges and alerts.
void montarVagas(Cartao& cartao);

// The five regimes of property, in the wizard's order.
QStringList regimesDeBens();
// The legal regime of a marriage of that date: universal before 1977-12-26,
// partial from that day; empty for an invalid date.
QString regimePadrao(const QDate& data);
// One of regimesDeBens for a regime written any way; empty when none fits.
QString normalizarRegime(const QString& texto);

// The wizard's cards as the JSON object kept in the drawing, one member per card key.
QJsonObject estadoDosCartoes(const std::vector<Cartao>& cartoes);
// Puts a stored state back onto freshly built cards: read slots, read values,
// the deed's facts; a card without a stored state is left untouched.
void restaurarEstado(std::vector<Cartao>& cartoes, const QJsonObject& estado);

// ------------------------------------------------------------ final values

// A read value that disagrees with the value given for the same field. The
// two values as shown: a CPF or CNPJ that fails its check digits is
// followed by " (dígito verificador inválido)".
struct Conflito
{
    int titular = 0; // position of the holder on the card
    QString chave;
    QString rotulo; // nomeDado of chave
    QString valorInformado;
    QString valorLido;
    bool usarLido = false; // the user's choice, set by the wizard
};

// The level of a remark on a card: a check passed, something to verify, or
// only worth knowing. A card's "analise" items keep it as its word
// (chaveDoNivel).
enum class NivelDaAnalise { Ok, Alerta, Info };
// "ok", "alerta" or "info": the word an "analise" item keeps.
QString chaveDoNivel(NivelDaAnalise nivel);
// The level of that word as kept, exactly; any other word, or none, is Info.
NivelDaAnalise nivelDaAnaliseDaChave(const QString& chave);

// One remark shown beside a card.
struct ItemAnalise
{
    NivelDaAnalise nivel = NivelDaAnalise::Info;
    QString texto;
};

// The beginning of the analysis item on the deed certificate's age; the
// check before protocol shows that age on its own line and skips the item.
extern const QString kPrefixoIdadeCertidao;

// "t%1:%2": the key of the choice on field chave of holder titular. A choice
// true means the read value is used.
QString chaveEscolha(int titular, const QString& chave);
// The disagreements of the holders up to the card's quantidade, holder by
// holder, fields in key order.
std::vector<Conflito> conflitos(const Cartao& cartao);
// The holder's given values, completed by the read ones where nothing was
// given, and replaced by a read one where the choices say so.
QMap<QString, QString> valoresFinais(const Titular& titular, int indice, const QMap<QString, bool>& escolhas);
// The deed reading's own remarks, the certificate's age on the reference
// date, and per holder the CPF checks, a change of name and marriage matters.
std::vector<ItemAnalise> analiseDoCartao(const Cartao& cartao, const QDate& referencia);
// The positions of the host's owner rows that give the owners card a
// holder (cartaoDosProprietarios), in order: the card's k-th holder was
// built from the k-th of them.
QList<int> linhasComTitular(const QJsonArray& linhas);
// The host's owner rows with the final values written in: every input row
// once, each holder on the row its card holder came from, new holders on new
// rows, equal shares when no row had one.
QJsonArray detentoresDoCartao(const Cartao& cartao, const QJsonArray& linhas, const QMap<QString, bool>& escolhas);
// One segment row per segment of a neighbour card, the holders and their
// spouses as positional lists.
QJsonArray trechosDoCartao(const Cartao& cartao, const QMap<QString, bool>& escolhas);

} // namespace Zelvar
