#pragma once

#include <QJsonObject>
#include <QString>

#include "records/DocLido.h"
#include "records/Documentos.h"
#include "records/Vagas.h"
#include "storage/Banco.h"

// Between the record cards and the document bank: what a property document
// stored on a card leaves in the bank, and what a card takes back from it
// instead of buying the certificate again.
namespace Zelvar {

// The bank entry of a new document of a card of role papel titled titulo,
// in the drawing whose project id is imovel: its kind, its number (the
// field campoDoNumeroNoBanco names), CNS, the municipality as comarca, the
// card's title as description, its date, every field as text and the
// project (when known). Id, state, office, file and date added are left for
// the bank.
EntradaBanco entradaDaFicha(const Documento& documento, Papel papel, const QString& titulo, const QString& imovel);

// The bank version of a deed the import wizard read for the card: a
// Matrícula with the card's CNS and number, described "Imóvel · Zelvar +"
// on the owners card or "Confrontante <letter> · Zelvar +", the reading's
// date, every value read as text and the project (when known). Id, file
// and date added are left for the bank.
EntradaBanco entradaDaLeitura(const DocLido& leitura, const Cartao& cartao, const QString& imovel);

// An entry of the property's own office (its CNS digits are those of the
// drawing's identification block) that has no state or no comarca takes the
// block's ("estado", and comarcaDoBloco), so that the bank files the
// office's documents under one office.
void localDoCartorioDoBloco(EntradaBanco& entrada, const QJsonObject& bloco);

// The entry as the record-card window offers it: "<kind> <number> —
// <description> (<date dd/MM/yyyy>)", each part the entry lacks left out.
QString escolhaDoBanco(const EntradaBanco& entrada);

// The document a card of role papel takes from the entry: the given id, the
// entry's kind, date and stored file, origem "banco", and of the entry's
// fields only those the kind takes on that role (a number as
// textoDoNumeroLido writes it, any other value that is not text as empty
// text); a Matrícula gives its number as "imovelNumero" on a
// neighbour's card or "matricula" on the property's when the fields lack
// it; the entry's CNS, when it has one, replaces the fields' one.
Documento documentoDoBanco(const EntradaBanco& entrada, Papel papel, const QString& id);

} // namespace Zelvar
