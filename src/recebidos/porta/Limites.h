#pragma once

#include <QString>
#include <QtGlobal>

// The caps on a file from outside, each in one place, and every text that
// names one built from it: a cap changed here changes what the engineer
// reads too. Code in recebidos/porta/Limites.cpp.
namespace Zelvar {

// The most bytes of any file the module takes from outside: what the
// document bank keeps. A reading's files are held to less
// (kTamanhoMaximoDoArquivo); nothing larger is ever read, not even for its
// fingerprint.
inline constexpr qint64 kTamanhoMaximoRecebido = qint64(64) * 1024 * 1024;

// The largest file a request to the online service may carry.
inline constexpr qint64 kTamanhoMaximoDoArquivo = qint64(12) * 1024 * 1024;

// A cap as the engineer reads it: "12 MB".
QString textoDoLimite(qint64 bytes);

// Why a file over kTamanhoMaximoRecebido is not copied, as a lower-case
// clause after its name: "tem mais de 64 MB, o maior arquivo que o Zelvar
// guarda".
QString textoDoTamanhoMaximo();

// Why a file too large for a request is refused, naming it: "x.pdf tem mais
// de 12 MB — reduza a resolução ou separe as páginas".
QString recusaPeloTamanho(const QString& nome);

// A file too large for a request in a list of them: "x.pdf passa de 12 MB".
QString passaDoLimiteDoPedido(const QString& nome);

} // namespace Zelvar
