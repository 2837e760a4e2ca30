#pragma once

// Rules of the wizard's insertion: wizard/ZelvarMaisFichas.cpp and
// wizard/ZelvarMaisInsercao.cpp. They live here, apart from the widgets, so
// that they are tested without a screen.

#include <QDate>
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
// origem "leitura".
Documento documentoDaLeitura(const DocLido& leitura, const QString& id);

// The slot of the reading is a deed (whole or final excerpt).
bool leituraDeMatricula(const DocLido& leitura);

// The final names of the holders whose record cards take the reading, with
// the card's own choices: the slot's holder for an identity or a marriage
// certificate (none when the card has no such holder), each of the first
// min(holders, quantidade) for a deed. A name may be blank.
QStringList nomesDaLeitura(const Cartao& cartao, const DocLido& leitura, const QMap<QString, bool>& escolhas);

// The record card kept under the name nome: the first card whose title, or
// else whose confirmed "nome", is that name (mesmoNome: a card is one
// person's, never a relative's who may share a word; each card tested for
// both before the next one); else the first card of several holders (a
// neighbour segment's, "; " between them) of which that name is one; with no
// such card a new one of that
// role, titled with the trimmed name, is appended. Null for a blank name.
// The pointer lasts until the list grows again.
Ficha* fichaDoMesmoNome(std::vector<Ficha>& fichas, const QString& nome, Papel papel);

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
