#pragma once

// A reading the import wizard made, kept in the drawing until the record
// cards take it; the document bank files it. Code in records/DocLido.cpp.

#include <QDate>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

#include "records/Vagas.h"

namespace Zelvar {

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
    // The document bank's entry its deed goes into, named when "Inserir"
    // first copies it: a later insertion finds it there and adds no other.
    // Empty until then.
    QString noBanco;

    QJsonObject paraJson() const;
    // Missing or mistyped keys give the defaults; "tipoVaga" is clamped to the four kinds.
    static DocLido deJson(const QJsonObject& o);
};

} // namespace Zelvar
