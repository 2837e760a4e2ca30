#pragma once

// Rules of the wizard's stored state (wizard/ZelvarMaisEstado.cpp and
// wizard/ZelvarMaisJanela.cpp): the wizard's part of the drawing block
// "zelvarMais". Code in records/assistente/MaisEstado.cpp, and in
// records/assistente/PessoasNoLugar.cpp for the holders' persons.

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <vector>

#include "records/assistente/MaisRegras.h"

namespace Zelvar {

// The drawing block the wizard keeps its state and its paid readings in.
inline const QString kBlocoDoAssistente = QStringLiteral("zelvarMais");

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

// ---- people, not row numbers: records/assistente/PessoasNoLugar.cpp ----

// The card state the block keeps (estadoDosCartoes), each card naming under
// "pessoas" the person of each of its holders, in order: the name, CPF, RG,
// parents and birth date the host's row gave (an object without them for a
// holder the deed brought).
QJsonObject estadoComAsPessoas(const std::vector<Cartao>& cartoes);
// The block as an opening finds it, with what both windows kept of each
// holder (read values, slots, documents placed on them, readings for the
// record cards) moved to the holder that is that person now, on the cards
// just built from the host's tables: cartoes of this window, the other's
// from donos or trechos. Rows inserted, deleted or moved since the block
// was saved never hand one person's documents to another: the position
// saved is only trusted when the row there still has the same person's
// evidence, and the person is found by evidence elsewhere (evidencia: a
// CPF, or the name with the RG, parents or birth date; a name alone only
// when no namesake is left). What belonged to a person no longer found
// leaves, its documents placed again by what they are. Blocks saved before
// the holders' persons were kept are read by their read values alone.
QJsonObject blocoComAsPessoasNoLugar(QJsonObject bloco, const std::vector<Cartao>& cartoes, const QJsonArray& donos,
                                     const QJsonArray& trechos, bool proprietarios);

// The list kept in the block and the entries the other window handed over.
struct DocumentosGuardados
{
    std::vector<DocTriagem> docs;
    QJsonArray pendentesDaOutra; // hand-over entries for the other window, written back unchanged
    int recebidos = 0;           // entries (or readings of entries listed here) taken over from the other window
};
DocumentosGuardados documentosGuardados(const QJsonObject& bloco, const std::vector<Cartao>& cartoes,
                                        bool proprietarios);
// Each listed file looked at by its metadata alone (identidadeDe: no byte
// read, so a file of gigabytes or a pipe costs nothing): one no longer as
// it was listed loses its reading, from its row, its slot (which is read no
// more) and the readings not yet written into the record cards, and stays
// listed, unplaced, as SituacaoDoDoc::Mudou until dropped again. One listed
// without its metadata (drawings saved before) takes it now. One unchanged
// has the content the drawing kept with it (DocTriagem::conteudo) taken as
// its own (lembrarConteudo), so that no later lookup of its fingerprint
// reads it. The files returned are those listed and regular whose content
// neither the drawing nor this process knows (drawings saved before): they
// are to be received at their door (recebidos/DocumentoNoArquivo.h), off the
// host's thread, before anything looks their fingerprint up.
QStringList marcarArquivosMudados(std::vector<DocTriagem>& docs, std::vector<Cartao>& cartoes,
                                  std::vector<DocLido>& leituras);
// The readings not yet written into the record cards.
std::vector<DocLido> leiturasGuardadas(const QJsonObject& bloco, bool proprietarios);

// The block with this window's keys and the hand-over list replaced; the
// other window's keys as they were. Each listed file keeps beside its
// metadata the content this process knows it held then
// (conteudoConhecido): nothing is read to know it.
QJsonObject blocoComEstado(QJsonObject bloco, const std::vector<Cartao>& cartoes, const std::vector<DocTriagem>& docs,
                           const QJsonArray& pendentesDaOutra, const std::vector<DocLido>& leituras,
                           bool proprietarios);

// Readings paid for, by the fingerprint of the files read (Impressao):
// the list a request sent, and each of its files on its own. The block keeps
// them under "leiturasPagas" for both windows, the record cards' dialog and
// every later opening, so that a file identified or read once, in any of
// them, is found again by its content and never sent again. The block keeps
// each reply's JSON, with what it cost under "gasto" when known
// (LeituraDoDocumento::gasto; blocks saved before keep no price). The block
// is the one store: the keeper of paid requests (service/PedidosPagos.h)
// writes each reply there as it comes, and every window reads it there when
// it needs it, none holding a copy.
using LeiturasPagas = QHash<QString, LeituraDoDocumento>;
LeiturasPagas leiturasPagas(const QJsonObject& bloco);
// The one reading the block keeps under that fingerprint, decoded alone;
// empty (LeituraDoDocumento::vazia) when it keeps none.
LeituraDoDocumento leituraPagaDoBloco(const QJsonObject& bloco, const QString& impressao);
// The block with its readings paid for and these together.
QJsonObject blocoComLeiturasPagas(QJsonObject bloco, const LeiturasPagas& pagas);
// The read slots whose fingerprint may be of the older form drawings saved
// before kept for several files: their files, each listed in docs and found
// as it was listed (not Mudou, its metadata unchanged: nothing read), whose
// current form (agora, which knows them unread) is not the slot's. Only
// these are worth reading for the older form, and never a changed file.
std::vector<QStringList> listasDeAntes(const std::vector<Cartao>& cartoes, const std::vector<DocTriagem>& docs,
                                       const Impressao& agora);
// Drawings saved before kept the fingerprint of several files in another
// form (antes): a read slot of listasDeAntes whose files still give it, and
// the reading paid for under it, take the current one (agora), so that
// nothing read then is sent again. antes is asked of those lists alone.
void impressoesDeAntes(std::vector<Cartao>& cartoes, LeiturasPagas& pagas, const std::vector<DocTriagem>& docs,
                       const Impressao& antes, const Impressao& agora);
// The block's readings paid for as an opening finds them, fingerprints of
// the older form (antes) taken to the current one (agora) with the read
// slots' (impressoesDeAntes); the opening writes them back when that added
// any, so that the drawing's store answers under the current form too.
LeiturasPagas leiturasPagasAoAbrir(const QJsonObject& bloco, std::vector<Cartao>& cartoes,
                                   const std::vector<DocTriagem>& docs, const Impressao& antes, const Impressao& agora);
// The fingerprints a reading of these files is kept under: each existing
// file's and, when there are several and each exists, the list's.
QStringList impressoesDaLeitura(const QStringList& arquivos, const Impressao& impressao);
// Each listed document not read yet whose file was read before takes that
// reading, as if it had just been identified: its kind by what was read and,
// unless the user placed it, its destination chosen again. How many took one.
int usarLeiturasPagas(std::vector<DocTriagem>& docs, const LeiturasPagas& pagas, const Impressao& impressao,
                      bool proprietarios);
// The files this window handed over to the other one (pendentesDaOutra),
// looked at as marcarArquivosMudados looks at the listed ones: an unchanged
// one has the content kept with its entry taken as its own. The files
// returned are those unchanged whose content neither the entry nor this
// process knows (entries saved before): to be received at their door.
QStringList entreguesAReceber(const QJsonArray& pendentesDaOutra);
// The paths whose content is no document this window already handed over
// to the other one (pendentesDaOutra): dropped again, a document goes over
// once, with the reading it went with. A handed-over file changed since
// (by its metadata) is no longer that document, and is not read for it.
QStringList semOsJaEntregues(const QStringList& caminhos, const QJsonArray& pendentesDaOutra,
                             const Impressao& impressao);

} // namespace Zelvar
