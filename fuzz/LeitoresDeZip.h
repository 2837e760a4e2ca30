#pragma once

// The module's two ZIP readers held against each other: readZip, which
// takes an archive whole in memory (the KMZ, the documents), and LeitorZip,
// which streams one from its file (the backup). On an archive both accept
// they give the same names with the same bytes, in the same order.

#include "Fuzz.h"
#include "formats/OdsWriter.h"
#include "formats/Zip.h"

namespace fuzz {

// zip: the archive's bytes; caminho: the same bytes in a file.
inline void mesmasEntradasNosDoisLeitores(const QByteArray& zip, const QString& caminho)
{
    QString erro;
    const OdsWriter::Entradas inteiras = OdsWriter::readZip(zip, &erro);
    if (!erro.isEmpty())
        return;
    Zip::LeitorZip leitor;
    if (!leitor.abrir(caminho))
        return;
    OdsWriter::Entradas lidas;
    for (int i = 0; i < leitor.quantidade(); ++i) {
        QByteArray bytes;
        const auto guardar = [&](const char* pedaco, qint64 n) {
            bytes.append(pedaco, qsizetype(n));
            return true;
        };
        if (!leitor.ler(i, guardar))
            return;
        lidas.emplace_back(leitor.nome(i), bytes);
    }
    if (lidas.size() != inteiras.size())
        falhar("readZip e LeitorZip aceitam o arquivo com números de entradas diferentes", zip.toBase64());
    for (size_t i = 0; i < lidas.size(); ++i)
        exigir(lidas[i] == inteiras[i], "readZip e LeitorZip leem uma entrada de modos diferentes",
               lidas[i].first.toUtf8());
}

} // namespace fuzz
