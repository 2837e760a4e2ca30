#pragma once

// Rules of the wizard's document list and slots (wizard/ZelvarMaisDocs.cpp and
// wizard/ZelvarMaisVagas.cpp): the adding of files, the placing of documents
// and the drops on a slot box. Code in records/assistente/MaisDistribuir.cpp.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "records/assistente/MaisEstado.h"
#include "records/assistente/MaisRegras.h"

namespace Zelvar {

// A copy of a file listed under another name, set aside: the names of both;
// peloNome when the one kept came later and stands for the first because its
// name says more of the document (nomeDizMais).
struct CopiaDeixada
{
    QString deixada;
    QString mantida;
    bool peloNome = false;
};

// Files dropped together with the copies among them left out: of two files
// of the same content (the same fingerprint) the first stays, unless the
// other's name says more of the document (nomeDizMais).
struct SemCopias
{
    QStringList arquivos;
    std::vector<CopiaDeixada> copias;
};
SemCopias semCopias(const QStringList& arquivos, const Impressao& impressao);
// "DSC0001.pdf ficou de fora: é o mesmo arquivo que …", one sentence a copy.
QStringList textosDasCopias(const std::vector<CopiaDeixada>& copias);

// The outcome of one call that adds files to the list.
struct ResumoDaAdicao
{
    int adicionados = 0;
    int repetidos = 0;                // the same file, or the same content, is listed already
    QStringList recusados;            // names of the files of a suffix the wizard does not read
    QStringList grandes;              // names of the files over kTamanhoMaximoDoArquivo
    QStringList semDocumento;         // why each file that holds no document stays out, naming it
    int foraDoLimite = 0;             // new files left out because the list is full
    int deixadosDaPasta = 0;          // documents of the dropped folders past kArquivosPorPasta, never listed
    std::vector<CopiaDeixada> copias; // the same content under another name (counted in repetidos)
    int entregues = 0;                // of those added, the ones the placing handed to the other window
    bool nadaALer = false;            // once placed, no reading waits: every document listed is read
};
// Appends the new files to the list (at most kMaximoDeDocumentos entries,
// none larger than tamanhoMaximo bytes, none that holds no document), each
// with its pages (paginas, called for PDFs only) and the kind its name
// suggests, and tells what happened to the rest. semDocumento says why a
// file holds no document, empty when it holds one; it is asked only of a
// new file within the size limit. Of two copies of one file added in one
// call the better named stays (nomeDizMais); a copy of a file listed before
// stays out, since that entry may be placed or read already.
ResumoDaAdicao adicionarDocumentos(std::vector<DocTriagem>& docs, const QStringList& caminhos,
                                   const Impressao& impressao, const std::function<int(const QString&)>& paginas,
                                   qint64 tamanhoMaximo, const std::function<QString(const QString&)>& semDocumento);
// How many of the last adicionados entries of the list (those one call
// added) the placing handed to the other window.
int entreguesAOutra(const std::vector<DocTriagem>& docs, int adicionados, bool proprietarios);
// What the adding set aside, each file named with its reason, rich text:
// the copies, the files of a suffix the wizard does not read (a ZIP), those
// over kTamanhoMaximoDoArquivo, those that hold no document and those past the list's limit.
// Said by textoDaAdicao, and by the automatic face in its list to check.
QStringList textosDoQueFicouDeFora(const ResumoDaAdicao& resumo, const CoresDoAssistente& cores);
// The status line after adding, rich text: it asks for the reading only
// when something added stays in this window and a reading waits.
QString textoDaAdicao(const ResumoDaAdicao& resumo, const CoresDoAssistente& cores, bool proprietarios);

// ---- placing: records/assistente/MaisDistribuir.cpp ----

// Gives every listed document a destination, rebuilds each slot's files
// from the documents that point to it and applies to empty slots the
// readings their documents already have (one more pass when one was).
// Every reading applied is appended to leituras. outra is what the other
// window's table knows: a document that names one of its people or deeds
// goes there. A read identity box whose documents went elsewhere gives
// back what they gave its person (a choice corrected, or a reading that
// proved another). Each card is given everyone else of the drawing
// (Cartao::outrasPessoas) first, so that no box takes a reading that proves
// another person. A document the wizard placed whose reading turns out another
// person's or another deed is placed afresh by what was read; an unread
// one never joins a slot a read document is on, and a slot whose reading
// was another's takes its own document's reading, paid for already.
void distribuirDocumentos(std::vector<DocTriagem>& docs, std::vector<Cartao>& cartoes, bool proprietarios,
                          const OutraJanela& outra, std::vector<DocLido>& leituras, const Impressao& impressao);

// "×" on a listed document: it leaves the list, every slot it is on and the
// readings kept for the record cards; a slot that had read it forgets that
// reading (its exchanges stay counted). Readings paid for stay kept by
// fingerprint, so the file dropped again costs nothing.
void tirarDocumento(std::vector<DocTriagem>& docs, std::vector<Cartao>& cartoes, std::vector<DocLido>& leituras,
                    const QString& caminho);

// The files that hold no document, each as semDocumento named it and why,
// as one warning (rich text); empty when there is none.
QString textoSemDocumento(const QStringList& recusas, const CoresDoAssistente& cores);

// Why a drop on the slot is refused (rich text), or empty when it is taken;
// a slot whose reading brought nothing (Vaga::nadaLido) takes the same files
// again, to be read again, and one that read them with a reading kept in
// pagas takes them to ask whether to read them again (leituraPagaDaQueda).
// paginas holds each file's page count in order; impressao is the files'.
QString recusaDaVaga(const Vaga& vaga, const QStringList& arquivos, const QList<int>& paginas, const QString& impressao,
                     const LeiturasPagas& pagas, const CoresDoAssistente& cores);
// The paid reading a drop of the files of that fingerprint on the slot
// would pay for again: the slot read these very files and pagas keeps that
// reading. The drop then asks, "Usar a leitura paga" or "Ler de novo" at
// its price, instead of placing the files. Empty when the drop places them.
LeituraDoDocumento leituraPagaDaQueda(const Vaga& vaga, const QString& impressao, const LeiturasPagas& pagas);
// The list after files were dropped on the slot: each file's entry (found
// or new, with paginas for a new PDF) placed there by hand with no reading,
// and the entries of other files that pointed there left without slot.
void colocarNaVaga(std::vector<DocTriagem>& docs, const Vaga& vaga, const QStringList& arquivos,
                   const std::function<int(const QString&)>& paginas);

} // namespace Zelvar
