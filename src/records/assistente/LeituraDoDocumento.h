#pragma once

// What the online service read from one document, read once from its reply
// into a value the rules take. Code in records/assistente/LeituraDoDocumento.cpp.

#include <QDate>
#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

#include "records/Vagas.h"
#include "records/assistente/TipoDeDocumento.h"

namespace Zelvar {

// A person a reading names: the bearer of an identity document, a holder of
// a deed, one of a marriage certificate's couple. Every value read of them
// by its key ("nome", "cpf", "conjugeNome", "percentual", "filiacao"...), as
// valorLido takes it.
struct PessoaLida
{
    QMap<QString, QString> valores;

    QString nome() const { return valores.value(QStringLiteral("nome")); }
    // The spouse's name a deed gives beside its holder.
    QString conjuge() const { return valores.value(QStringLiteral("conjugeNome")); }
};

// The "resultado" of a "ler" reply. The keys the service answers with:
//   "tipo"       what the document is, in the service's words ("rg",
//                "rg_cpf", "cpf", "cnh", "casamento", "matricula", ...);
//   "campos"     the values read, by field key; a certificate's couple in
//                "conjuges" ({"nome", "filiacao"} each);
//   "titulares"  a deed's holders, each with the person keys;
//   "analise"    a deed's remarks, {"nivel", "texto"} each;
//   "matricula"  a deed's number when "campos" has neither "imovelNumero"
//                nor "matricula";
//   "data"       the document's date (issue, or the certificate's),
//                "yyyy-MM-dd";
//   "duvidosos"  the field keys the service doubts, kept as written;
//   "alertas"    remarks in words.
// Anything mistyped reads as absent. The reply itself stays in json: it is
// what the drawing keeps, in its own layout, and what a later opening
// decodes again, once, into this value. Every record of the wizard holds
// this value, never the reply: the list's documents and the readings paid for.
struct LeituraDoDocumento
{
    QString tipoLido; // the service's word for the kind, trimmed and lower case
    // The kind of document that word names (tipoDaLeitura); Auto when the
    // service named none.
    TipoDeDocumento tipo = TipoDeDocumento::Auto;
    // The person of "campos": whom an identity document is of.
    PessoaLida pessoa;
    // A deed's holders in the order read, those without a name left out.
    std::vector<PessoaLida> titulares;
    // A certificate's couple in the order read, those without a name left out.
    std::vector<PessoaLida> conjuges;
    // The person of the fields, the holders and the couple: each name once,
    // in that order.
    std::vector<PessoaLida> pessoas;
    // One remark per item of "analise": its "nivel" as nivelDaAnaliseDaChave
    // takes it (blanks around and case aside), its "texto" trimmed; an item
    // that is no object, or without a text, is a remark with an empty text.
    std::vector<ItemAnalise> analise;
    QString matricula; // the deed number read, digits only
    QDate data;        // "data" as "yyyy-MM-dd", blanks around it aside
    // The values of "campos" as valorLido takes them ("area": 182.4 is
    // "182,4"; "municipio": "null" is no value).
    QMap<QString, QString> campos;
    QStringList duvidosos;
    QStringList alertas;
    QJsonObject json;
    // What the request that brought it spent, in QuarvelTokens: the price of
    // reading the same content again; -1 when unknown.
    int gasto = -1;

    bool vazia() const { return json.isEmpty(); }
    // The reading brought at least one value: a field, a person, a deed
    // number or a date (the kind alone is none).
    bool trouxeValor() const { return !campos.isEmpty() || !pessoas.empty() || !matricula.isEmpty() || data.isValid(); }
    // The service read nothing in the files: no kind and no value; alerts
    // at most.
    bool nadaLido() const { return tipoLido.isEmpty() && !trouxeValor(); }
    // The name of the one person an identity document is of: "campos"' "nome".
    QString nome() const { return pessoa.nome(); }
    // Every name the reading gives, holders and spouses, each once.
    QStringList nomes() const;
};

// A value of a reading as text: a string trimmed, a number as
// textoDoNumeroLido writes it; empty for any other type and for the word
// "null", which the service writes where it found nothing. The one rule of
// what a reading holds: every applier, the wizard's and the record cards',
// takes its values through it.
QString valorLido(const QJsonValue& valor);

// The reading of a reply's "resultado", which cost gasto.
LeituraDoDocumento leituraDoDocumento(const QJsonObject& resultado, int gasto = -1);

} // namespace Zelvar
