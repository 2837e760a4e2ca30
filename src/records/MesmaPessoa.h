#pragma once

#include <QStringList>

#include "records/Documentos.h"

// Whether two record cards are about one person, by evidence: a stored card
// and one built from a host row, or two built from rows. Rural families
// share names (cousins named after one grandfather, a widow and her
// daughter-in-law), so a shared name is weak evidence that never decides
// alone: records/MesmaPessoa.cpp.
namespace Zelvar {

// Whom a card is about, in the comparison form; a segment of several
// holders is about its first one. A card may know its person by more than
// one of each: the value the engineer confirmed, the one the host held when
// they last met, its title, and for the identity, parents and deed, its own
// documents (not the spouse's).
struct Pessoa
{
    QStringList documentos;  // the digits of a valid CPF or CNPJ: a company is known by its CNPJ
    QStringList nomes;       // normalizarTexto
    QStringList rgs;         // digits
    QStringList matriculas;  // digits of a neighbour's deed ("imovelNumero")
    QStringList filiacoes;   // normalizarTexto
    QStringList nascimentos; // "yyyy-MM-dd"; a record cards' person knows none

    bool ninguem() const { return documentos.isEmpty() && nomes.isEmpty(); }
};

Pessoa pessoaDaFicha(const Ficha& ficha);
// The person a set of values names by the keys a record card, a host row
// and a reading share ("nome", "cpf", "rg", "filiacao", "imovelNumero"),
// with the birth date ("nascimento", "dd/MM/yyyy" or "yyyy-MM-dd") too:
// a wizard's holder, or a document read.
Pessoa pessoaDosValores(const QMap<QString, QString>& valores);

// How far the evidence ties two people together, from the weakest:
// - Contraria: two people: both hold a CPF or CNPJ and none in common, or,
//   with a name in common, both hold an RG (or both a deed, or both a birth
//   date) and none in common, or both name father and mother and neither
//   parent of one may be one of the other's;
// - Nenhuma: nothing ties them: no CPF or CNPJ on one side and no name in common;
// - SoONome: a name in common and nothing else either way, which never
//   decides alone (another of the same name may be the one);
// - Certa: a CPF or CNPJ in common, or a name in common with the RG, the
//   parents, the deed or the birth date in common too, nothing
//   contradicting (two birth dates, like two RGs, are two people).
// Parents are written in many ways ("Pai: José; Mãe: Maria", a surname
// left out, a typo): they confirm only as the same text, and separate only
// when both are named on each side and none of them may be the other's
// (the same name, a typo of it as nomeCorrigido allows, or one shortened to
// some of its words): father and son of one name.
enum class Evidencia { Contraria, Nenhuma, SoONome, Certa };
Evidencia evidencia(const Pessoa& a, const Pessoa& b);

// A neighbour card of a segment without a name is titled after the segment
// ("Trecho 1 (V2 a V3)"), which a name, from a document or the engineer,
// replaces: such a title, or none, names nobody.
bool semNomeProprio(const QString& titulo);
// Whether a name differs from another only as a typo corrected: in the
// comparison form they differ, by at most one letter added, dropped,
// changed or swapped with the next for every ten letters of the longer
// (one at least, three at most). Another person's name differs in more;
// it says nothing of whom a row is about without its place and its other
// columns.
bool nomeCorrigido(const QString& antes, const QString& depois);
// Whether some value of a is one of b.
bool algumEmComum(const QStringList& a, const QStringList& b);

} // namespace Zelvar
