#pragma once

#include <QByteArray>
#include <QList>

// A well-formed PDF of these objects, numbered from 1 in their order (the
// first is the catalogue): the header, a comment line that makes each file's
// bytes its own, the objects, a cross-reference table and the trailer, with
// the entries of maisNoTrailer beside its /Size and /Root. What the tests'
// and the benchmarks' documents are written with.
inline QByteArray pdfDeObjetos(const QList<QByteArray>& objetos, const QByteArray& marca,
                               const QByteArray& maisNoTrailer = {})
{
    QByteArray pdf = "%PDF-1.4\n% " + marca + "\n";
    QList<qint64> posicoes;
    for (const QByteArray& corpo : objetos) {
        posicoes.append(pdf.size());
        pdf += QByteArray::number(posicoes.size()) + " 0 obj\n" + corpo + "\nendobj\n";
    }
    const qint64 xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(posicoes.size() + 1) + "\n0000000000 65535 f \n";
    for (qint64 p : posicoes)
        pdf += QByteArray::number(p).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(posicoes.size() + 1) + " /Root 1 0 R " + maisNoTrailer
           + ">>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}
