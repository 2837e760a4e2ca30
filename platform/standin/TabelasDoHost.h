#pragma once

#include <QJsonArray>
#include <QJsonObject>

// How the host applies what a module's table button answers. Pure functions,
// so the rules are tested without a window.

// Owners: a non-empty answer with a "detentores" array replaces every row;
// any other answer keeps the rows as they are.
QJsonArray proprietariosAposResposta(const QJsonArray& atuais, const QJsonObject& resposta);

// Neighbours: each object of the answer's "trechos" is merged onto the
// segment with the same "indice" (the segment at that position when its row
// has no "indice"), keeping the keys it does not send. Objects naming no
// segment are skipped and counted in ignorados.
QJsonArray confrontantesAposResposta(const QJsonArray& atuais, const QJsonObject& resposta, int* ignorados = nullptr);

class HostSimulado;
class QDialog;

// The host's own tool dialogs, top-level and deleted on close:
// "inserirProprietarios" and "inserirConfrontantes" show the table's rows and
// the buttons the module registered for that tool; "checklist" and "bloco"
// show the checklist and the identification block. Null for another tool.
QDialog* criarDialogoDoHost(HostSimulado* host, const QString& ferramenta);
