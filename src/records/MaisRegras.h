#pragma once

// Rules of the "Zelvar +" wizard: wizard/ZelvarMaisJanela.cpp and its step
// files wizard/ZelvarMais*.cpp. They live here, apart from the widgets, so that
// they are tested without a screen. Each section names the file of its code;
// what comes before the first one is in records/MaisRegras.cpp.

#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

#include "records/Triagem.h"
#include "records/Vagas.h"

// The rules of the "Zelvar +" wizard: what the status of a listed document
// says, what the header counts, where documents go, what a slot box shows
// and the wizard's part of the drawing block "zelvarMais". The window only
// builds widgets around them. Whatever reads a file's content (fingerprints,
// page counts, cost estimates) comes in as a function, so that the window
// can remember it and the tests can count it.
namespace Zelvar {

// At most this many documents in a wizard's list.
inline constexpr int kMaximoDeDocumentos = 80;
// Files a slot holds, and files one drop on a slot box brings.
inline constexpr int kArquivosPorVaga = 4;

// One reading made while the wizard is open, kept until the record cards
// take it.
struct DocLido
{
    QString cartao;       // key of the card read
    int titular = -1;     // holder of the slot; negative for the deed slot
    bool conjuge = false; // the spouse's identity document
    TipoVaga tipoVaga = TipoVaga::Matricula;
    QString tipo; // the kind the service reported
    QStringList arquivos;
    QMap<QString, QString> campos;
    QDate data;

    QJsonObject paraJson() const;
    // Missing or mistyped keys give the defaults; "tipoVaga" is clamped to the four kinds.
    static DocLido deJson(const QJsonObject& o);
};

// The reading as the wizard keeps it: the string members of "campos",
// trimmed, those left empty out; "data" as an ISO date.
DocLido docLidoDaLeitura(const QString& cartao, int titular, bool conjuge, TipoVaga tipoVaga,
                         const QJsonObject& leitura, const QStringList& arquivos);
// Who an identity or marriage reading names when it is not the slot's
// person: the person has a name and the document names someone who cannot
// be them (podeSerAPessoa; a certificate: neither of the couple). Empty when
// it is the person's, names nobody, or the person has no name yet. For the
// deed slot: the holders the deed names, joined by " e ", when it cannot be
// the card's deed (matriculaPodeSerDoCartao).
QString outraPessoaDaLeitura(const Cartao& cartao, const Vaga& vaga, const QJsonObject& leitura);
// The deed number a reading of the deed slot names, as matriculaEscrita
// writes it, when the card knows its own number and it is another; empty
// otherwise.
QString outraMatriculaDaLeitura(const Cartao& cartao, const Vaga& vaga, const QJsonObject& leitura);
// The reading may be put into the slot: neither another deed nor another
// person's document.
bool leituraCabeNaVaga(const Cartao& cartao, const Vaga& vaga, const QJsonObject& leitura);
// Puts a reading of the slot's files into the card (deed, marriage
// certificate or identity, by slot); whether the card took it. Another
// property's deed (outraMatriculaDaLeitura) or another person's document
// (outraPessoaDaLeitura) puts nothing in: the slot keeps that number in
// outraMatricula or that name in outraPessoa, so it is never green, none of
// the document's values or holders is offered as the card's and no DocLido
// of it is kept. The vaga is one of the card's slots; the appliers add
// holders, never slots.
bool aplicarLeituraNaVaga(Cartao& cartao, Vaga& vaga, const QJsonObject& leitura);
// What the slot's last reading was when it was another's (Vaga::deOutro):
// "A matrícula lida é a 8.910, não a 12.345", "A matrícula lida é de …,
// não de …" or "O documento lido é de …, não de …"; empty otherwise.
QString textoDeOutro(const Cartao& cartao, const Vaga& vaga);

// ---- files: records/MaisRegras.cpp ----

// What makes two paths one file: the canonical path of an existing file,
// else the cleaned absolute path. Two vanished files are never one file.
QString identidadeDoArquivo(const QString& caminho);
bool mesmoArquivo(const QString& a, const QString& b);
// Position of the first document of that file; -1 when none.
int indiceDoDocumento(const std::vector<DocTriagem>& docs, const QString& caminho);

// A path the wizard may send or copy: a suffix extensaoAceita takes, and no
// folder, device or pipe. A file that does not exist passes: it cannot be
// sent, and a placed document keeps its entry.
bool caminhoDeDocumento(const QString& caminho);

// Fingerprint of a list of files (hashDosArquivos).
using Impressao = std::function<QString(const QStringList& arquivos)>;

// What was computed from files, remembered by each file's path and
// identity (identidadeDe: size, modification and status-change times,
// device and inode), so that a file is read again only when it changed:
// another file put in its place (renamed over it, or copied with its times
// kept) has another inode and status-change time.
class MemoriaDeArquivos
{
public:
    // hashDosArquivos of the files.
    QString impressao(const QStringList& arquivos);
    // calcular(arquivos), remembered under nome.
    int valor(const QString& nome, const QStringList& arquivos, const std::function<int(const QStringList&)>& calcular);
    // How many fingerprints were computed by reading the files.
    int calculadas() const { return calculadas_; }

private:
    static QString marca(const QStringList& arquivos);
    QHash<QString, QString> impressoes_;
    QHash<QString, int> valores_;
    int calculadas_ = 0;
};

// ---- cards and slots: records/MaisRegras.cpp ----

// "@confrontantes" in the owners window, "@proprietarios" in the neighbours window.
QString marcaDaOutraJanela(bool proprietarios);
// The card holding the first slot with that key, and the slot; nulls when none.
std::pair<const Cartao*, const Vaga*> cartaoDaVaga(const std::vector<Cartao>& cartoes, const QString& chave);
// The first slot of the cards, in card and slot order, with exactly that key; null when none.
const Vaga* vagaPorChave(const std::vector<Cartao>& cartoes, const QString& chave);
Vaga* vagaPorChave(std::vector<Cartao>& cartoes, const QString& chave);

// Colour names the texts use: the theme's note, warning and error colours,
// and the text colour of a green datum for what is done.
struct CoresDoAssistente
{
    QString nota;
    QString alerta;
    QString erro;
    QString ok;
};

// "público", "lido" (every slot read with its person's document, at least
// one) or "falta".
QString estadoDoCartao(const Cartao& cartao);
// The frame's title: the card's own in the owners window; "A · title · posse — state" in the neighbours window.
QString tituloDoCartao(const Cartao& cartao, bool proprietarios);
// The holder count is asked on the owners card, a possession, or once the identities are released.
bool mostraQuantidade(const Cartao& cartao);
// The smallest holder count the card's spin box takes: 0 on the owners card, 1 elsewhere.
int minimoDeTitulares(const Cartao& cartao);
// A card that asks for its holder count holds at least that smallest count
// (slots rebuilt); whether it was raised.
bool completarTitulares(Cartao& cartao);
// "Quantos proprietários?", "Quantos posseiros?" or "Quantos donos?".
QString perguntaDaQuantidade(const Cartao& cartao);
// The identity slots wait for the deed: neither a public way nor a possession, not yet released.
bool identidadesTravadas(const Cartao& cartao);
// The look of a slot box: 2 read (its person's document), 1 files waiting or
// another person's document read, 0 empty.
int aparenciaDaVaga(const Vaga& vaga);
// The rich text of a slot box; custo is the cost text shown after files not read yet.
QString textoDaVaga(const Cartao& cartao, const Vaga& vaga, const CoresDoAssistente& cores, const QString& custo);

// ---- the document list: records/MaisRegras.cpp; the adding, records/MaisDistribuir.cpp ----

// E(kind, files): the credit text of the one reading that sends those files
// as that kind: a document in a slot is priced as its slot's reading, so that
// its row says what the slot's box says.
using EstimativaDoArquivo = std::function<QString(const QString& tipo, const QStringList& arquivos)>;
// The status of a listed document, as level, "|" and text; the first of
// sixteen rules that holds.
QString situacaoDoDocumento(const DocTriagem& doc, const std::vector<Cartao>& cartoes, bool proprietarios,
                            const Impressao& impressao, const EstimativaDoArquivo& estimativa);
// Level and text of a status: split at the first "|".
QPair<QString, QString> partesDaSituacao(const QString& situacao);
// The colour of a status level: "ok", "alerta" and "erro" their own, any
// other the note's.
QString corDoNivel(const QString& nivel, const CoresDoAssistente& cores);
// What the document was identified as, for the automatic window.
QString identificacaoDoDocumento(const DocTriagem& doc);

// A copy of a file listed under another name, set aside: the names of both;
// peloNome when the one kept came later and stands for the first because its
// name says more of the document (nomeDizMais).
struct CopiaDeixada
{
    QString deixada;
    QString mantida;
    bool peloNome = false;
};

// The outcome of one call that adds files to the list.
struct ResumoDaAdicao
{
    int adicionados = 0;
    int repetidos = 0;                // the same file, or the same content, is listed already
    QStringList recusados;            // names of the files of a suffix the wizard does not read
    QStringList grandes;              // names of the files over 12 MB
    int foraDoLimite = 0;             // new files left out because the list is full
    std::vector<CopiaDeixada> copias; // the same content under another name (counted in repetidos)
    int entregues = 0;                // of those added, the ones the placing handed to the other window
};
// Appends the new files to the list (at most kMaximoDeDocumentos entries,
// none larger than tamanhoMaximo bytes), each with its pages (paginas,
// called for PDFs only) and the kind its name suggests, and tells what
// happened to the rest. Of two copies of one file added in one call the
// better named stays (nomeDizMais); a copy of a file listed before stays
// out, since that entry may be placed or read already.
ResumoDaAdicao adicionarDocumentos(std::vector<DocTriagem>& docs, const QStringList& caminhos,
                                   const Impressao& impressao, const std::function<int(const QString&)>& paginas,
                                   qint64 tamanhoMaximo);
// How many of the last adicionados entries of the list (those one call
// added) the placing handed to the other window.
int entreguesAOutra(const std::vector<DocTriagem>& docs, int adicionados, bool proprietarios);
// The status line after adding, rich text: it asks for the reading only
// when something added stays in this window to be read.
QString textoDaAdicao(const ResumoDaAdicao& resumo, const CoresDoAssistente& cores, bool proprietarios);

// Items of the pending list: kept entries "(de antes)", then the documents set aside now.
QStringList itensGuardados(const QJsonArray& pendentesDaOutra, const std::vector<DocTriagem>& docs, bool proprietarios);
QString tituloDosCartoes(const std::vector<Cartao>& cartoes, bool proprietarios);
QString tituloDosGuardados(int guardados, bool proprietarios);

// ---- header: records/MaisRegras.cpp ----

// QuarvelTokens a reading of that kind of those files would cost.
using EstimativaDaLeitura = std::function<int(const QString& tipo, const QStringList& arquivos)>;

struct Espera
{
    int leituras = 0;
    int tokens = 0;
};
// Exactly what a reading run sends: every slot of filaDeLeitura, then the
// documents of documentosAIdentificar, each priced as the kind its request
// names (an identification as kTipoDaIdentificacao).
Espera leiturasEsperando(const std::vector<Cartao>& cartoes, const std::vector<DocTriagem>& docs,
                         const Impressao& impressao, const EstimativaDaLeitura& estimativa);
// "<b>Leituras: 2 de 5</b> · 1 esperando leitura (~9 QuarvelTokens) &nbsp;·&nbsp; credits";
// tokens is the estimate already written as text.
QString textoDoCabecalho(int lidas, int total, int esperando, const QString& tokens, const QString& creditos);

// ---- placing: records/MaisDistribuir.cpp ----

// Gives every listed document a destination, rebuilds each slot's files
// from the documents that point to it and applies to empty slots the
// readings their documents already have (one more pass when one was).
// Every reading applied is appended to leituras. outra is what the other
// window's table knows: a document that names one of its people or deeds
// goes there. A document the wizard placed whose reading turns out another
// person's or another deed is placed afresh by what was read; an unread
// one never joins a slot a read document is on, and a slot whose reading
// was another's takes its own document's reading, paid for already.
void distribuirDocumentos(std::vector<DocTriagem>& docs, std::vector<Cartao>& cartoes, bool proprietarios,
                          const OutraJanela& outra, std::vector<DocLido>& leituras, const Impressao& impressao);

// Why a drop on the slot is refused (rich text), or empty when it is taken.
// paginas holds each file's page count in order; impressao is the files'.
QString recusaDaVaga(const Vaga& vaga, const QStringList& arquivos, const QList<int>& paginas, const QString& impressao,
                     const CoresDoAssistente& cores);
// The list after files were dropped on the slot: each file's entry (found
// or new, with paginas for a new PDF) placed there by hand with no reading,
// and the entries of other files that pointed there left without slot.
void colocarNaVaga(std::vector<DocTriagem>& docs, const Vaga& vaga, const QStringList& arquivos,
                   const std::function<int(const QString&)>& paginas);

// ---- block "zelvarMais": records/MaisEstado.cpp ----

// The window's keys: "proprietarios"/"confrontantes",
// "docsProprietarios"/"docsConfrontantes",
// "leiturasProprietarios"/"leiturasConfrontantes".
QString chaveDosCartoes(bool proprietarios);
QString chaveDosDocumentos(bool proprietarios);
QString chaveDasLeituras(bool proprietarios);

// The stored card state put back onto the cards just built from the host's
// table, slot files the wizard may not send left out.
void restaurarCartoes(std::vector<Cartao>& cartoes, const QJsonObject& bloco, bool proprietarios);
// The cards of the other window (the neighbours' when proprietarios), built
// from the host's owner rows or segment rows and restored from the block,
// so that the names that window read count too.
std::vector<Cartao> cartoesDaOutraJanela(const QJsonArray& donos, const QJsonArray& trechos, const QJsonObject& bloco,
                                         bool proprietarios);

// The owners card that knows no deed number takes the drawing's (its
// identification block's "matricula"), slots rebuilt: a deed read in either
// window is held against it.
void matriculaDoDesenho(std::vector<Cartao>& cartoes, const QString& numero);

// The list kept in the block and the entries the other window handed over.
struct DocumentosGuardados
{
    std::vector<DocTriagem> docs;
    QJsonArray pendentesDaOutra; // hand-over entries for the other window, written back unchanged
    int recebidos = 0;           // entries (or readings of entries listed here) taken over from the other window
};
DocumentosGuardados documentosGuardados(const QJsonObject& bloco, const std::vector<Cartao>& cartoes,
                                        bool proprietarios);
// The readings not yet written into the record cards.
std::vector<DocLido> leiturasGuardadas(const QJsonObject& bloco, bool proprietarios);

// The block with this window's keys and the hand-over list replaced; the
// other window's keys as they were.
QJsonObject blocoComEstado(QJsonObject bloco, const std::vector<Cartao>& cartoes, const std::vector<DocTriagem>& docs,
                           const QJsonArray& pendentesDaOutra, const std::vector<DocLido>& leituras,
                           bool proprietarios);

// Readings paid for, by the fingerprint of the files read (Impressao):
// the list a request sent, and each of its files on its own. The block keeps
// them under "leiturasPagas" for both windows and every later opening, so
// that a file identified or read once, in either window, is found again by
// its content and never sent again.
using LeiturasPagas = QHash<QString, QJsonObject>;
LeiturasPagas leiturasPagas(const QJsonObject& bloco);
// The block with its readings paid for and these together.
QJsonObject blocoComLeiturasPagas(QJsonObject bloco, const LeiturasPagas& pagas);
// Keeps the reading of these files, each an existing file.
void guardarLeituraPaga(LeiturasPagas& pagas, const QStringList& arquivos, const QJsonObject& leitura,
                        const Impressao& impressao);
// Each listed document not read yet whose file was read before takes that
// reading, as if it had just been identified: its kind by what was read and,
// unless the user placed it, its destination chosen again. How many took one.
int usarLeiturasPagas(std::vector<DocTriagem>& docs, const LeiturasPagas& pagas, const Impressao& impressao,
                      bool proprietarios);
// The paths whose content is no document this window already handed over
// to the other one (pendentesDaOutra): dropped again, a document goes over
// once, with the reading it went with.
QStringList semOsJaEntregues(const QStringList& caminhos, const QJsonArray& pendentesDaOutra,
                             const Impressao& impressao);

// ---- reading queue: records/MaisLeitura.cpp ----

// The "tipo" of an automatic identification's request: "auto".
extern const QString kTipoDaIdentificacao;
// A slot a reading run sends: it holds files and is not read, or podeLer
// lets it be read with them.
bool vaiSerLida(const Vaga& vaga, const Impressao& impressao);
// (card key, slot key) of every slot vaiSerLida: first the unread slots with
// files, then the read ones whose files changed, each in card and slot order.
// The run, the header's count and the simulation all go by this one list.
std::vector<QPair<QString, QString>> filaDeLeitura(const std::vector<Cartao>& cartoes, const Impressao& impressao);
// The files of the listed documents the service is to identify (kind
// "auto", no status yet), in list order: the run sends them after the slots.
QStringList documentosAIdentificar(const std::vector<DocTriagem>& docs);
// The key under which a simulation keeps the price of identifying a file.
QString chaveDaIdentificacao(const QString& arquivo);
// The person a slot's reading is about: the holder's name, or for a spouse
// slot the spouse name given, else the one read; empty for the deed slot or a
// holder past the card's list.
QString pessoaDaVaga(const Cartao& cartao, const Vaga& vaga);
// The "dados" of a slot's "ler" request.
QJsonObject dadosDaLeitura(const Cartao& cartao, const Vaga& vaga, bool proprietarios);
// docLidoDaLeitura, with a deed slot's "titulares" joined by "; " into
// "proprietarios" when the reading names any.
DocLido docLidoDaVaga(const QString& cartao, int titular, bool conjuge, TipoVaga tipoVaga, const QJsonObject& leitura,
                      const QStringList& arquivos);

// A simulated cost stands for a box while it holds the very files that were
// priced, in any order; other files cost what they cost.
bool simulacaoVale(const QStringList& arquivos, const QStringList& precificados);

// The prices the service gave a simulation, by slot key (or
// chaveDaIdentificacao of a document to identify), and the files each price
// was for.
struct Simulacao
{
    QMap<QString, int> tokens;
    QMap<QString, QStringList> arquivos;
};
// What one reading of those files as that kind costs wherever the wizard
// shows it (a slot's box, the rows of its documents, the header's sum, the
// simulation's total): the simulated price of a slot of that kind that
// holds these very files, or of identifying that one file, else the
// estimate. One sum, so the header never adds estimates while the boxes show
// simulated prices.
int custoDaLeitura(const std::vector<Cartao>& cartoes, const Simulacao& simulacao, const QString& tipo,
                   const QStringList& arquivos, const EstimativaDaLeitura& estimativa);

// The "dados" of a "simular" request: exactly "tipo" (the kind the reading
// would send) and "papel".
QJsonObject dadosDaSimulacao(const QString& tipo, bool proprietarios);
// The "dados" of an automatic identification: exactly "tipo" "auto", "papel"
// and "paginasMax" 4.
QJsonObject dadosDaIdentificacao(bool proprietarios);
// The kind a listed document takes from the kind the identification read:
// one of tiposTriagem, else "auto"; in the neighbours window a deed of at
// most 3 pages is the final excerpt.
QString tipoIdentificado(const QString& tipoLido, bool proprietarios, int paginas);

// ---- marriage row: records/MaisCasamento.cpp ----

// Where the regime shown for a married holder comes from: typed in the host
// table, the certificate, the wedding date, chosen in the wizard, the deed;
// or a warning that it is missing.
QString origemDoRegime(const Titular& titular);
// The origin as the row shows it: in the warning colour when it warns, else
// in the note colour.
QString linhaDaOrigem(const Titular& titular, const CoresDoAssistente& cores);
// The regime the row selects: the given one, else the read one, as one of
// regimesDeBens; empty when neither fits one.
QString regimeMostrado(const Titular& titular);
// "sim" only for a stored pact of exactly "sim"; "não" for anything else.
QString pactoMostrado(const Titular& titular);
// "<b>CASAMENTO</b> &nbsp;holder + spouse · wedding date".
QString cabecalhoDoCasamento(const Titular& titular);
// A regime chosen in the row: given and read alike, its origin "escolhido".
void escolherRegime(Titular& titular, const QString& regime);

// ---- deed analysis: records/MaisCasamento.cpp ----

// The analysis panel's text: each card's findings on the reference date under
// its heading, marked by level, an empty line after each card; the long note
// of what will appear when no card has findings.
QString textoDaAnalise(const std::vector<Cartao>& cartoes, bool proprietarios, const QDate& referencia,
                       const CoresDoAssistente& cores);

} // namespace Zelvar
