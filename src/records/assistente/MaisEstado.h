#pragma once

// Rules of the wizard's stored state (wizard/ZelvarMaisEstado.cpp and
// wizard/ZelvarMaisJanela.cpp): the wizard's part of the drawing block
// "zelvarMais". Code in records/assistente/MaisEstado.cpp.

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
// without its metadata (drawings saved before) takes it now.
void marcarArquivosMudados(std::vector<DocTriagem>& docs, std::vector<Cartao>& cartoes, std::vector<DocLido>& leituras);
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
// its content and never sent again. The block keeps each reply's JSON, with
// what it cost under "gasto" when known (LeituraDoDocumento::gasto; blocks
// saved before keep no price); the wizard holds it decoded, once, as the
// block is read.
using LeiturasPagas = QHash<QString, LeituraDoDocumento>;
LeiturasPagas leiturasPagas(const QJsonObject& bloco);
// The block with its readings paid for and these together.
QJsonObject blocoComLeiturasPagas(QJsonObject bloco, const LeiturasPagas& pagas);
// Drawings saved before kept the fingerprint of several files in another
// form (antes): a read slot whose files still give it, and the reading paid
// for under it, take the current one (agora), so that nothing read then is
// sent again.
void impressoesDeAntes(std::vector<Cartao>& cartoes, LeiturasPagas& pagas, const Impressao& antes,
                       const Impressao& agora);
// The readings paid for an opening starts with: all that earlier openings
// of either window kept in the block, fingerprints of the older form (antes)
// taken to the current one (agora) with the read slots' (impressoesDeAntes).
// This opening's readings join them, and the block saved keeps them all.
LeiturasPagas leiturasPagasAoAbrir(const QJsonObject& bloco, std::vector<Cartao>& cartoes, const Impressao& antes,
                                   const Impressao& agora);
// The fingerprints a reading of these files is kept under: each existing
// file's and, when there are several and each exists, the list's.
QStringList impressoesDaLeitura(const QStringList& arquivos, const Impressao& impressao);
// Keeps the reading of these files under impressoesDaLeitura, when it
// brought a value (LeituraDoDocumento::trouxeValor): a reading that brought
// nothing is kept nowhere, so the same files are read again.
void guardarLeituraPaga(LeiturasPagas& pagas, const QStringList& arquivos, const LeituraDoDocumento& leitura,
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

} // namespace Zelvar
