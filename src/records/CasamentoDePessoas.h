#pragma once

#include <QMap>
#include <QString>
#include <vector>

#include "records/MesmaPessoa.h"

// Who is who across two versions of a table of people: the host's owner
// rows or boundary segments as they were when last seen, and as they are
// now. The record cards, the wizard's kept readings and choices and the
// neighbours' cards all ask it, so that no two places answer "who is this?"
// by rules of their own: records/CasamentoDePessoas.cpp.
//
// Record linkage's rule holds in every pass: a row pairs by evidence of
// who it is (a CPF, an RG, parents, a birth date, a deed) or by the place
// it kept among rows that did not change; a shared name is weak evidence
// that never decides alone while another of that name is left; a
// contradicting CPF, RG, deed or birth date separates; ties stay unpaired,
// for the engineer.
namespace Zelvar {

// One row of a version, as the matcher sees it.
struct LinhaDePessoa
{
    // The whole row, field key -> value: name, CPF, RG, parents, birth
    // date, share, marital state, address, spouse, a segment's vertex
    // codes. Of the earlier version, as the host held it when last seen;
    // empty for one that never met a row (a card made by hand).
    QMap<QString, QString> valores;
    Pessoa pessoa;   // who it is, from the row and what was read of it
    int numero = -1; // the row's number or segment's index; -1 for none
    // A segment's own title when it names nobody ("Trecho 1 (V2 a V3)"),
    // by which a segment the host gave no number is known.
    QString titulo;
};

// One pass of the matcher, an entry of its table: each pass pairs, in
// order of the present rows, the rows the passes before it left.
struct PassoDoCasamento
{
    const char* nome;    // short and unique: a test names a pass by it
    const char* toma;    // what it pairs, in a sentence
    const char* motivo;  // why that pair is one person
    const char* exemplo; // a case of the matcher's table of cases where it decides
};

// Every pass in the order casarPessoas runs them.
const std::vector<PassoDoCasamento>& passosDoCasamento();

// The two versions paired.
struct Casamento
{
    std::vector<int> deAgora;           // per present row: the earlier row it is, or -1
    std::vector<const char*> peloPasso; // per present row: the name of the pass that paired it, or null
};

// Each earlier row is paired with one present row at most, pass by pass.
Casamento casarPessoas(const std::vector<LinhaDePessoa>& antes, const std::vector<LinhaDePessoa>& agora);

} // namespace Zelvar
