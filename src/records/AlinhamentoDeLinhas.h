#pragma once

#include <QMap>
#include <QStringList>
#include <utility>
#include <vector>

// Which rows of a host table's present version are the rows the record
// cards last saw, matched as `diff --patience` matches two versions of a
// file: records/AlinhamentoDeLinhas.cpp. The engineer inserts, deletes and
// moves rows in the host; a row number says nothing of whom a row is about,
// an unchanged row does.
namespace Zelvar {

// The two versions of a table aligned. Each row is given as its whole
// content in one text (conteudoDaLinha); rows of equal text are unchanged.
struct Alinhamento
{
    // For every earlier row, the present row it is, unchanged, in its place
    // or moved; -1 when it changed or went.
    std::vector<int> depoisDe;
    // The unchanged rows that kept their order (both positions increasing):
    // the anchors between which the changed rows sit.
    std::vector<std::pair<int, int>> ancoras;
    int totalDepois = 0; // rows of the present version

    // Whether an earlier row and a present row, neither unchanged, sit in
    // the same place: between the same two anchors, as many rows after the
    // first of them or before the second. A row changed where it stood is
    // so; a row changed and moved is not.
    bool noMesmoLugar(int antes, int depois) const;
};

// The rows that appear once in each version and agree anchor the
// alignment (the longest run of them in one order). Equal rows at either
// end of a stretch pair from that end, so that a row changed in its place
// keeps its place beside an equal one; the rest of a stretch pairs as the
// longest common sequence, the earliest first: of two equal rows the
// first pairs with the first, and rows of equal content (namesakes without
// any other column) keep their relative order. The rows left over that
// agree, in their order, moved unchanged.
Alinhamento alinharLinhas(const QStringList& antes, const QStringList& depois);

// One text for the whole content of a row, as a card holds it (field key
// -> value): two rows of equal content give equal texts.
QString conteudoDaLinha(const QMap<QString, QString>& valores);

} // namespace Zelvar
