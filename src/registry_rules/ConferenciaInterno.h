#pragma once

#include <QDate>
#include <QJsonArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "records/Vagas.h"
#include "registry_rules/Conferencia.h"

// The building blocks of the check before protocol, shared by its group
// files. Not part of the unit's face: only the check and its tests see them.
// The group files: registry_rules/ConferenciaDocumentos.cpp (owners and
// documents), registry_rules/ConferenciaArea.cpp (area, neighbours, SIGEF
// sheet) and registry_rules/ConferenciaTextos.cpp (the pieces' texts and the
// office's requirements).
namespace Zelvar {

using LinhasConferencia = std::vector<ItemConferencia>;

// The one way a line joins the result: its six fields in order, the path
// one of the menu-path constants.
void adicionar(LinhasConferencia& linhas, const QString& grupo, EstadoDaConferencia estado, const QString& texto,
               const QString& detalhe, const QString& botao, const char* caminho);

// The "estado" of the first checklist item (in the checklist's order) whose
// normalised name equals one of nomes or begins with it; 0 when that item has
// no whole-number state; -1 when no item matches.
int estadoNoChecklist(const QJsonArray& itens, const QStringList& nomes);

// The number in Brazilian writing with exactly casas decimals ("1.234,50").
QString br(double valor, int casas);

// What every group reads: the input, the reference date settled once, and
// the owners card with what the wizard read from the deed, built once.
struct ContextoConferencia
{
    const EntradaConferencia& entrada;
    QDate hoje;    // hoje of the input, or today's date when it is invalid
    Cartao cartao; // from the owner rows and "zelvarMais"."proprietarios"
};

ContextoConferencia contextoDaConferencia(const EntradaConferencia& entrada);

// The groups in the check's order, each appending its lines.
// The deed certificate's age, and CCIR, ITR and CAR in the checklist.
void conferirDocumentos(LinhasConferencia& linhas, const ContextoConferencia& contexto);
// The owners table: shares, CPFs, the regime of the married.
void conferirProprietarios(LinhasConferencia& linhas, const ContextoConferencia& contexto);
// The wizard's analysis of the deed against the owners' documents.
void conferirAnaliseDaMatricula(LinhasConferencia& linhas, const ContextoConferencia& contexto);
// Area of the block against the deed's and the stamps'.
void conferirArea(LinhasConferencia& linhas, const ContextoConferencia& contexto);
// A name and a deed number per boundary segment, and the letters of consent.
void conferirConfrontantes(LinhasConferencia& linhas, const ContextoConferencia& contexto);
// The SIGEF codes of the points, unique, and the overlap reminder.
void conferirPlanilhaSigef(LinhasConferencia& linhas, const ContextoConferencia& contexto);
// The block's property data against the deed read, and the SIGEF pieces pending.
void conferirTextosDasPecas(LinhasConferencia& linhas, const ContextoConferencia& contexto);
// What registry offices of the same office, comarca or state asked before.
void conferirExigencias(LinhasConferencia& linhas, const ContextoConferencia& contexto);

} // namespace Zelvar
