#pragma once

// The module's two ZIP readers held against each other: readZip, which
// takes an archive whole in memory (the KMZ, the documents), and LeitorZip,
// which streams one from its file (the backup). On an archive both accept
// they give the same names with the same bytes, in the same order. Both are
// held against the tests' plain reader too (zlib's inflate and CRC-32, none
// of the module's code), so that a fault the two share is seen.

#include "ApoioFormatos.h"
#include "Fuzz.h"
#include "formats/OdsWriter.h"
#include "formats/Zip.h"

namespace fuzz {

// An archive both readers accepted, as inteiras, reads alike in the plain
// reader, which looks for the end record only in the last 22 bytes: archives
// with a comment after it are left out. (readZip alone takes a deflated entry
// that declares no bytes without inflating it and a stored one whatever
// its uncompressed size claims; LeitorZip and the plain reader refuse both.)
inline void mesmasEntradasNoLeitorSimples(const QByteArray& zip, const OdsWriter::Entradas& inteiras)
{
    if (zip.size() < 22 || zip.mid(zip.size() - 22, 4) != QByteArray("PK\x05\x06", 4))
        return;
    const auto simples = ApoioFormatos::lerZipSimples(zip);
    if (!simples)
        falhar("os leitores do módulo aceitam um arquivo que o leitor simples recusa", zip.toBase64());
    exigir(*simples == inteiras, "os leitores do módulo e o leitor simples leem o arquivo de modos diferentes",
           zip.toBase64());
}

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
    mesmasEntradasNoLeitorSimples(zip, inteiras);
}

} // namespace fuzz
