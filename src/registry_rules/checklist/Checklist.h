#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QString>

#include <vector>

#include "registry_rules/Cartorio.h"

class QuarvelHost;

// The host keeps, per drawing, a checklist of the pieces and documents of a
// georeferencing project. The module marks ready what it holds in good order
// and adds, in the group "Cartório (CRI)", what the drawing's registry office
// (or its comarca) already required in earlier return notes. It never sets an
// item back to pending and never removes one.
namespace Zelvar {

// One item of the host's checklist. The module reads and writes these three
// keys of the item's JSON object and leaves every other key as it is.
struct ItemChecklist
{
    QString grupo;
    QString nome;
    int estado = 0; // 0 pending, 1 ready; other values occur and are left alone

    // Tolerant: a missing or mistyped text is empty, an "estado" that is not
    // a whole number is 0.
    static ItemChecklist deJson(const QJsonObject& o);
    QJsonObject paraJson() const;
};

// Comparison form of an item name (normalizarTexto) to whether the module
// holds it ready. The keys: "RG", "CPF", "CERTIDAO DE CASAMENTO",
// "MATRICULA", "ITR/CND", "CCIR", "CAR", "RECONSTITUICAO DA POLIGONAL".
using ProntosDoChecklist = QMap<QString, bool>;

// The checklist with every pending item whose name is ready set to 1 and, for
// each category already required, its item "<categoria> — já exigido N
// vez(es) neste cartório / nesta comarca / neste estado": an item whose name
// begins with "<categoria> — já exigido" takes the new name in place, else
// one is appended to "Cartório (CRI)" as pending. Items that are not objects
// are carried along unchanged. marcados and acrescentados, when given,
// receive the counts.
QJsonArray marcarChecklist(const QJsonArray& itens, const ProntosDoChecklist& prontos,
                           const std::vector<ExigenciaRecorrente>& recorrentes, int* marcados = nullptr,
                           int* acrescentados = nullptr);

// The checklist hook: brings the open drawing's checklist up to date with its
// record cards, its deed reconstitution and the stored return notes of its
// office, writes it back only when something changed and then says so on the
// host's message line. Without a drawing it does nothing.
void sincronizarChecklist(QuarvelHost* host);

} // namespace Zelvar
