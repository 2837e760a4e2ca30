#pragma once

// Rules of the "Zelvar +" wizard: wizard/ZelvarMaisJanela.cpp and its step
// files wizard/ZelvarMais*.cpp. They live here, apart from the widgets, so that
// they are tested without a screen. The code is in records/assistente/MaisRegras.cpp;
// the placing is in records/assistente/MaisDistribuir.h, the drawing block in
// records/assistente/MaisEstado.h, the reading queue in records/assistente/MaisLeitura.h, the
// marriage row and the deed analysis in records/assistente/MaisCasamento.h, a
// reading folded into a card in records/assistente/MaisAplicar.h.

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

#include "recebidos/Impressao.h"
#include <vector>

#include "records/DocLido.h"
#include "records/Vagas.h"
#include "records/assistente/LeituraDoDocumento.h"
#include "records/assistente/Triagem.h"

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

// The reading as the wizard keeps it: its text fields, its date, the
// service's word for its kind.
DocLido docLidoDaLeitura(const QString& cartao, int titular, bool conjuge, TipoVaga tipoVaga,
                         const LeituraDoDocumento& leitura, const QStringList& arquivos);
// The service's word for what was read, when the slot takes another kind of
// document (vagaAceita): "rg" read on a marriage certificate's box, a deed
// on an identity box. Empty when it is of the slot's kind, or the reading
// says no kind.
QString outroTipoDaLeitura(const Vaga& vaga, const LeituraDoDocumento& leitura);
// Who an identity or marriage reading names when it is not the slot's
// person: the person has a name and the document names someone who cannot
// be them (podeSerAPessoa; a certificate: neither of the couple), or, on an
// identity slot, a namesake the evidence tells apart (leituraDeOutraPessoa),
// named with the CPF or RG that does (pessoaLidaComDocumento). Empty when
// it is the person's, names nobody, or the person has no name yet. For the
// deed slot: the holders the deed names, joined by " e ", when it cannot be
// the card's deed (matriculaPodeSerDoCartao).
QString outraPessoaDaLeitura(const Cartao& cartao, const Vaga& vaga, const LeituraDoDocumento& leitura);
// The deed number a reading of the deed slot names, as matriculaEscrita
// writes it, when the card knows its own number and it is another; empty
// otherwise.
QString outraMatriculaDaLeitura(const Cartao& cartao, const Vaga& vaga, const LeituraDoDocumento& leitura);
// The one rule of whether a reading belongs on a slot, for every path that
// puts a read document there: of the slot's kind, of its person, of its
// deed.
bool leituraCabeNaVaga(const Cartao& cartao, const Vaga& vaga, const LeituraDoDocumento& leitura);
// Puts a reading of the slot's files into the card (deed, marriage
// certificate or identity, by slot); whether the card took it. A reading
// that is not the slot's (leituraCabeNaVaga) puts nothing in: the slot keeps
// the kind read in outroTipo, the other deed's number in outraMatricula or
// the other person's name in outraPessoa, so it is never green, none of
// the document's values or holders is offered as the card's and no DocLido
// of it is kept. The vaga is one of the card's slots; the appliers add
// holders, never slots.
bool aplicarLeituraNaVaga(Cartao& cartao, Vaga& vaga, const LeituraDoDocumento& leitura);
// What the slot's last reading was when it was not the slot's
// (Vaga::deOutro): "A IA não leu nada em rg.png", "É um RG, não uma
// certidão de casamento", "A matrícula
// lida é a 8.910, não a 12.345", "A matrícula lida é de …, não de …" or "O
// documento lido é de …, não de …"; empty otherwise.
QString textoDeOutro(const Cartao& cartao, const Vaga& vaga);
// "um RG", "uma CNH", "uma certidão de casamento", "uma matrícula"…: what
// the service's word for a kind names, as a sentence says it.
QString documentoDoTipoLido(const QString& tipoLido);

// ---- files: records/assistente/MaisRegras.cpp ----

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

// Fingerprint of a list of files (impressaoDosArquivos).
using Impressao = std::function<QString(const QStringList& arquivos)>;

// What was computed from files, remembered by each file's path and
// identity (identidadeDe: size, modification and status-change times,
// device and inode), so that a file is read again only when it changed:
// another file put in its place (renamed over it, or copied with its times
// kept) has another inode and status-change time.
class MemoriaDeArquivos
{
public:
    // calcular gives a list's fingerprint; empty when it is not known yet
    // (then remembered nowhere, and asked again next time).
    explicit MemoriaDeArquivos(Impressao calcular = impressaoDosArquivos) : calcular(std::move(calcular)) {}

    // calcular of the files.
    QString impressao(const QStringList& arquivos);
    // calcular(arquivos), remembered under nome.
    int valor(const QString& nome, const QStringList& arquivos, const std::function<int(const QStringList&)>& calcular);
    // How many fingerprints were computed by reading the files.
    int calculadas() const { return calculadas_; }
    // Files being received at their door, off the host's thread: until
    // then no list that holds one has a fingerprint (impressao is empty,
    // remembered nowhere), so that none is taken by reading them here.
    void aguardar(const QStringList& arquivos) { aguardados = arquivos; }

private:
    static QString marca(const QStringList& arquivos);
    Impressao calcular;
    QStringList aguardados;
    QHash<QString, QString> impressoes;
    QHash<QString, int> valores;
    int calculadas_ = 0;
};

// ---- cards and slots: records/assistente/MaisRegras.cpp ----

// The neighbours' window's marker in the owners window, the owners' in the neighbours window.
Marca marcaDaOutraJanela(bool proprietarios);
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
// The look of a slot box. Fechada is the one box of a public way's card,
// which takes no file: never a slot's.
enum class AparenciaDaCaixa {
    Vazia,
    Pendente, // files waiting, or another person's document read
    Lida,     // its person's document read
    Fechada,
};
AparenciaDaCaixa aparenciaDaVaga(const Vaga& vaga);
// The rich text of a slot box; custo is the cost text shown after files not read yet.
QString textoDaVaga(const Cartao& cartao, const Vaga& vaga, const CoresDoAssistente& cores, const QString& custo);

// ---- the document list: records/assistente/MaisRegras.cpp ----

// E(kind, files): the credit text of the one reading that sends those files
// as that kind: a document in a slot is priced as its slot's reading, so that
// its row says what the slot's box says.
using EstimativaDoArquivo = std::function<QString(const QString& tipo, const QStringList& arquivos)>;
// The level of a document's status: its colour, and the automatic face's symbol.
enum class NivelDaSituacao {
    Ok,
    Alerta,
    Erro,
    Nota,
};
// The status of a listed document: its level and the text its row shows.
struct SituacaoNaLista
{
    NivelDaSituacao nivel = NivelDaSituacao::Nota;
    QString texto;

    bool operator==(const SituacaoNaLista& o) const { return nivel == o.nivel && texto == o.texto; }
};
// The status of a listed document: the first of its rules, in order, that holds.
SituacaoNaLista situacaoDoDocumento(const DocTriagem& doc, const std::vector<Cartao>& cartoes, bool proprietarios,
                                    const Impressao& impressao, const EstimativaDoArquivo& estimativa);
// The colour of a status level, each its own of the theme.
QString corDoNivel(NivelDaSituacao nivel, const CoresDoAssistente& cores);
// What the document was identified as, for the automatic window.
QString identificacaoDoDocumento(const DocTriagem& doc);

// Items of the pending list: kept entries "(de antes)", then the documents
// set aside now, each of the kind the other window lists it as.
QStringList itensGuardados(const QJsonArray& pendentesDaOutra, const std::vector<DocTriagem>& docs, bool proprietarios);
QString tituloDosCartoes(const std::vector<Cartao>& cartoes, bool proprietarios);
QString tituloDosGuardados(int guardados, bool proprietarios);

// ---- header: records/assistente/MaisRegras.cpp ----

// QuarvelTokens a reading of that kind of those files would cost.
using EstimativaDaLeitura = std::function<int(const QString& tipo, const QStringList& arquivos)>;

struct Espera
{
    int leituras = 0;
    int tokens = 0;
};
// Exactly what a reading run sends as it starts: planoDaRodada, each
// priced as the kind its request names (an identification as
// kTipoDaIdentificacao).
Espera leiturasEsperando(const std::vector<Cartao>& cartoes, const std::vector<DocTriagem>& docs,
                         const Impressao& impressao, const EstimativaDaLeitura& estimativa);
// "<b>Leituras: 2 de 5</b> · 1 esperando leitura (~9 QuarvelTokens) &nbsp;·&nbsp; credits";
// tokens is the estimate already written as text.
QString textoDoCabecalho(int lidas, int total, int esperando, const QString& tokens, const QString& creditos);

} // namespace Zelvar
