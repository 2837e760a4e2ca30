#pragma once

// What the online service read from one document, read once from its reply
// into a value the rules take. Code in records/assistente/LeituraDoDocumento.cpp.

#include <QDate>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

#include "records/assistente/Triagem.h"

namespace Zelvar {

// A person a reading names: a holder of a deed, the bearer of an identity
// document, one of a marriage certificate's couple.
struct PessoaLida
{
    QString nome;
    QString documento; // the CPF or CNPJ as read; empty when none
    QString conjuge;   // the spouse's name a deed gives beside its holder
};

// The "resultado" of a "ler" reply. The keys the service answers with:
//   "tipo"       what the document is, in the service's words ("rg",
//                "rg_cpf", "cpf", "cnh", "casamento", "matricula", ...);
//   "campos"     the values read, by field key; a certificate's couple in
//                "conjuges" ({"nome", "filiacao"} each);
//   "titulares"  a deed's holders, each with the person keys;
//   "matricula"  a deed's number when "campos" has neither "imovelNumero"
//                nor "matricula";
//   "data"       the document's date (issue, or the certificate's),
//                "yyyy-MM-dd";
//   "duvidosos"  the field keys the service doubts, kept as written;
//   "alertas"    remarks in words.
// Anything mistyped reads as absent. The reply itself stays in json: it is
// what the drawing keeps and what a later opening reads again.
struct LeituraDoDocumento
{
    QString tipoLido; // the service's word for the kind, trimmed and lower case
    // The kind of document that word names (tipoDaLeitura); Auto when the
    // service named none.
    TipoDeDocumento tipo = TipoDeDocumento::Auto;
    std::vector<PessoaLida> pessoas;
    QString matricula; // the deed number read, digits only
    QDate data;
    // The values of "campos" as text: strings trimmed, numbers as
    // textoDoNumeroLido writes them ("area": 182.4 is "182,4"); empty ones,
    // and values of any other type, left out.
    QMap<QString, QString> campos;
    QStringList duvidosos;
    QStringList alertas;
    QJsonObject json;

    bool vazia() const { return json.isEmpty(); }
    // The service read nothing in the files: no kind, no field, no person,
    // no deed number, no date; alerts at most.
    bool nadaLido() const
    {
        return tipoLido.isEmpty() && campos.isEmpty() && pessoas.empty() && matricula.isEmpty() && !data.isValid();
    }
    // The name of the one person an identity document is of: "campos"' "nome".
    QString nome() const { return campos.value(QStringLiteral("nome")); }
    // Every name the reading gives, holders and spouses, each once.
    QStringList nomes() const;
};

LeituraDoDocumento leituraDoDocumento(const QJsonObject& resultado);

} // namespace Zelvar
