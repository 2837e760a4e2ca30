#pragma once

// What every reader's fuzz target shares: the input split into the reader
// chosen by its first byte and the rest, a failure that stops the run with
// the reason, and the check that a record written and read back is the same.

#include "storage/pasta/Armazem.h"

#include <QByteArray>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace fuzz {

// The bytes written whole to a file made anew.
inline bool gravar(const QString& caminho, const QByteArray& bytes)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The first byte picks the reader, the rest is what it reads.
struct Entrada
{
    unsigned char leitor = 0;
    QByteArray bytes;
};

inline Entrada entrada(const uint8_t* dados, size_t tamanho)
{
    if (tamanho == 0)
        return {};
    return {dados[0], QByteArray(reinterpret_cast<const char*>(dados + 1), qsizetype(tamanho - 1))};
}

[[noreturn]] inline void falhar(const char* porque, const QByteArray& detalhe = {})
{
    std::fprintf(stderr, "fuzz: %s\n%s\n", porque, detalhe.left(2000).constData());
    __builtin_trap();
}

inline void exigir(bool condicao, const char* porque, const QByteArray& detalhe = {})
{
    if (!condicao)
        falhar(porque, detalhe);
}

inline QJsonObject objeto(const QByteArray& bytes)
{
    return QJsonDocument::fromJson(bytes).object();
}

// A record read from any object is written, the text the stores write is
// read back, and the record read from it writes the same object: nothing a
// store wrote changes when it is read again.
template <typename Registro> void gravarELerDeNovo(const QJsonObject& lido)
{
    const QJsonObject gravado = Registro::deJson(lido).paraJson();
    const QByteArray texto = Zelvar::textoJson(gravado);
    const QJsonObject relido = Registro::deJson(QJsonDocument::fromJson(texto).object()).paraJson();
    if (relido != gravado)
        falhar("registro gravado e lido de novo mudou", texto + "\n--- relido:\n" + Zelvar::textoJson(relido));
}

} // namespace fuzz
