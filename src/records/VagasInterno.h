#pragma once

#include "records/Vagas.h"

#include <QJsonObject>
#include <QStringList>
#include <utility>
#include <vector>

// Helpers of the wizard cards that no window calls; declared here so that
// the unit's files share them and its tests can hold them to the rules.
namespace Zelvar {

// Keys of an owner row of the host's table: the holder object's, and the
// row's own.
inline const QStringList kDoTitular = {"nome", "cpf", "rg", "nacionalidade", "profissao", "filiacao"};
inline const QStringList kDaLinha = {"estadoCivil", "regimeBens", "endereco"};
// Keys of the row's spouse object, each with the holder key it is kept under.
inline constexpr std::pair<const char*, const char*> kDoConjuge[] = {{"nome", "conjugeNome"},
                                                                     {"cpf", "conjugeCpf"},
                                                                     {"rg", "conjugeRg"},
                                                                     {"nacionalidade", "conjugeNacionalidade"},
                                                                     {"profissao", "conjugeProfissao"},
                                                                     {"filiacao", "conjugeFiliacao"}};
// The person lists of a neighbour segment row, one entry per person.
inline const QStringList kListasDoTrecho = {"nome",      "cpf",         "rg",         "nacionalidade",
                                            "profissao", "estadoCivil", "regimeBens", "endereco"};

// A "; "-separated list of a neighbour segment, one entry per person: split
// at every ';', each entry trimmed, empty entries at the end dropped (those
// in front or between keep the positions).
QStringList posicional(const QString& texto);
// The inverse, for writing a segment back: empty entries at the end dropped,
// the rest joined with "; ". Not the merge of two record cards.
QString juntar(QStringList entradas);
// The holder an owner row gives the owners card: its non-blank values,
// trimmed; no value at all means the row gives no holder.
Titular titularDaLinha(const QJsonObject& linha);
// The holders of one segment row; a married entry right after a married one
// of the same regime is the spouse of the holder before it.
std::vector<Titular> titularesDoTrecho(const QJsonObject& trecho);

// The given value of a holder's field when it is not blank, else the read one.
QString informadoOuLido(const Titular& titular, const QString& chave);

} // namespace Zelvar
