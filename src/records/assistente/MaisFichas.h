#pragma once

// Rules of the wizard's insertion: wizard/ZelvarMaisFichas.cpp and
// wizard/ZelvarMaisInsercao.cpp. They live here, apart from the widgets, so
// that they are tested without a screen.

#include <QDate>
#include <QJsonArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

#include "records/Documentos.h"
#include "records/Vagas.h"
#include "records/assistente/MaisRegras.h"

// What the wizard's insertion makes of its readings and cards: the record
// card documents, whose cards take them, and what the registry is told of
// each card. The window only reads and writes the stores around them.
namespace Zelvar {

// The record-card document a reading becomes: a deed is a Matrícula, a
// marriage certificate a Certidão de casamento, an identity a CNH or a CPF
// when the service said so (case ignored), else an RG; the spouse flag, the
// first file and its name (nomeOriginal), the date and the values as read;
// origem "leitura". The file (the one file a card keeps, of a reading of
// several) comes with what the wizard's list knows of it from its door: its
// identity as listed and read (DocTriagem::listadoComo, arquivoComo) and
// its fingerprint (the row's content, else the one this process knows for
// that identity), never the path looked at again, so that a file renamed
// over since the reading is marked on the card from the start. Both stay
// unknown when no row of listados names the file (by its exact path) or
// its row keeps no identity.
Documento documentoDaLeitura(const DocLido& leitura, const QString& id, const std::vector<DocTriagem>& listados);

// The slot of the reading is a deed (whole or final excerpt).
bool leituraDeMatricula(const DocLido& leitura);

// The holders (positions on the card) whose record cards take the reading:
// the slot's holder for an identity or a marriage certificate (none when
// the card has no such holder), each of the first min(holders, quantidade)
// for a deed.
QList<int> titularesDaLeitura(const Cartao& cartao, const DocLido& leitura);

// The record card the box of holder titular of the wizard's card stands
// for, the one the wizard showed: on the owners' card, the card of the
// host's owner row the holder came from (linhas: the rows the wizard was
// opened on, whose k-th row with a holder gave the k-th holder); on a
// neighbour's card, the card of its first segment the list holds. Never a
// card by its name while the holder has a row: two people of one name are
// two people. A holder without a row yet (one the deed brought) takes the
// only card without a row, of nobody who left the table, of its final name
// (valoresFinais with escolhas); with none, or two of that name, a new card
// of the card's role titled with the name is appended. Null for a holder
// past the card's list, or without a row and a name. The pointer lasts
// until the list grows again.
Ficha* fichaDoTitular(std::vector<Ficha>& fichas, const Cartao& cartao, int titular, const QJsonArray& linhas,
                      const QMap<QString, bool>& escolhas);

// The segment rows of a neighbour card the host gets (trechosDoCartao):
// the card's holders are written into the segment its boxes stand for (its
// first), and into another of its segments only where that segment names
// nobody yet, or its first holder is the card's person by evidence
// (evidencia, Certa: the CPF, or the name with the RG or the deed). A
// segment of a namesake, or of a name the engineer typed there, gets no row:
// the host keeps it as it is. doHost: the segment rows the wizard was opened on.
QJsonArray trechosParaOHost(const Cartao& cartao, const QMap<QString, bool>& escolhas, const QJsonArray& doHost);

// The date of every deed reading that has one, under its card's key; a later
// reading of the same card replaces an earlier one.
void datasDasCertidoes(const std::vector<DocLido>& leituras, QMap<QString, QDate>& datas);

// The registry origin of a card: "ia" when one of its slots was read by the
// service with its own document (not filled from the registry, not another's
// or nothing read), else "desenho".
QString origemNoCadastro(const Cartao& cartao);

// The "Pessoa" cell of a conflict row: the holder's name, after the card's
// letter and " · " in the neighbours window; a holder past the card's list
// has an empty name.
QString pessoaDoConflito(const Cartao& cartao, int titular, bool proprietarios);

} // namespace Zelvar
