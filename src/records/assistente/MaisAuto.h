#pragma once

// Rules of the automatic face of the import wizard: wizard/ZelvarMaisAuto.cpp
// and wizard/leitura/FaceAutomaticaDoMotor.cpp. They live here, apart from the widgets,
// so that they are tested without a screen.

#include <QDate>
#include <QPair>
#include <QString>
#include <QStringList>
#include <vector>

#include "records/Vagas.h"
#include "records/assistente/MaisRegras.h"
#include "records/assistente/Triagem.h"

// The rules of the wizard's automatic face ("Importar documentos..."): what
// each row of its table shows, when the owners are counted from identity
// documents, what is still pending between runs, the green summary, the
// list to check and the cost line. The window only puts them into widgets.
namespace Zelvar {

// A document of a kind the service reads, read or not yet, that no slot
// claims and the user has not yet sent anywhere, once the automatic runs are
// over: its row asks whose it is.
bool pedeEscolha(const DocTriagem& doc, const std::vector<Cartao>& cartoes, bool proprietarios, bool pronto);
// The items of that list, as (label, destination): "escolher..." with none,
// every slot that takes the kind, then "deixar de fora".
std::vector<QPair<QString, Destino>> itensDaEscolha(TipoDeDocumento tipo, const std::vector<Cartao>& cartoes);
// The note in the list to check for a row that asks; identificado is what
// the document was identified as.
QString notaDaEscolha(const DocTriagem& doc, const QString& identificado, bool proprietarios);

// The person column of a row that shows no list: where the document went.
QString pessoaDoDocumento(const DocTriagem& doc, const std::vector<Cartao>& cartoes, bool proprietarios);

// The symbol of a row and what it counts for.
struct SimboloDaLinha
{
    QString simbolo;
    QString cor;
    bool feito = false;  // the runs are done with it (the bar counts it)
    bool pronto = false; // it reached the host table's data
};
// nivel is the level of the document's status; escolha whether the row shows a list.
SimboloDaLinha simboloDaLinha(const DocTriagem& doc, NivelDaSituacao nivel, bool escolha, bool lendo,
                              bool proprietarios, const CoresDoAssistente& cores);

// The row's own notes for the list to check: a typed kind, a document too
// long to identify.
QStringList notasDaLinha(const DocTriagem& doc);

// Owners window with no deed listed and the identities still waiting for
// it: one owner per person named on identity documents read, neither kept
// for the neighbours' window nor left out (two documents of one person:
// mesmoDocumento). Whether the card was changed.
bool contarDonosPelasIdentidades(Cartao& cartao, const std::vector<DocTriagem>& docs);

// What one more automatic run would send: slots with files to read and
// documents to identify.
int pendentesDaFaceAutomatica(const std::vector<Cartao>& cartoes, const std::vector<DocTriagem>& docs,
                              const Impressao& impressao);

// The summary of what is ready for the host table and the notes it adds to
// the list to check. A box that read another person's document or another
// deed, and a listed file in which the service read nothing, reach no table:
// the summary then asks to check them, each named for what it is.
struct ResumoAutomatico
{
    QString texto; // the rich text of the green box
    QStringList notas;
};
ResumoAutomatico resumoAutomatico(const std::vector<Cartao>& cartoes, const std::vector<DocTriagem>& docs,
                                  bool proprietarios, bool quantidadePelasIdentidades, const QDate& hoje,
                                  const CoresDoAssistente& cores);

// The notes, then the runs' messages, each text once, in the order first seen.
QStringList listaParaConferir(const QStringList& notas, const QStringList& alertasTotais);
QString textoParaConferir(const QStringList& lista, const QString& corAlerta);
// The cost line: what the runs spent, when anything, then the credits;
// gastoEscrito is gastoTotal already written with its digit grouping.
QString textoDoGasto(int gastoTotal, const QString& gastoEscrito, const QString& creditos, const QString& corNota);
// The progress text. esperando: no run has started since the window opened
// or the user's last action, and none is going on.
QString textoDoProgresso(int documentos, int feitos, bool pronto, bool esperando);

} // namespace Zelvar
