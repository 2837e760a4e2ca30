#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "storage/pasta/IdentidadeDeArquivo.h"

// The fingerprint of received files: the one identity by which drawings,
// the data folder and every store of paid readings know a file's content.
// Only a regular file is read (a link followed), at its door
// (formats/ArquivoNaPorta.h): a folder, a pipe or a device never, so a link
// to /dev/zero costs a look at its metadata, and nothing past
// kTamanhoMaximoRecebido bytes, so a file of gigabytes has no fingerprint. Each
// file read is remembered by its identity (IdentidadeDeArquivo: size,
// times, device and inode), as Git's index does, so an unchanged file is
// never read twice for it, from whatever thread. Code in
// storage/pasta/Impressao.cpp.
namespace Zelvar {

// The length of a fingerprint of files, in lower-case hexadecimal digits.
inline constexpr int kDigitosDaImpressao = 32;

// The fingerprint of a list of files: the first kDigitosDaImpressao
// hexadecimal digits of a SHA-256. One readable file: of its bytes followed
// by "|", as drawings keep it. Several files, or one that cannot be read: of
// each file's digest after "A" (a file not read: "X"), then "#"; so two
// different lists never share one, and a file not read is no empty file.
QString impressaoDosArquivos(const QStringList& arquivos);
// The one identity of a file's content: impressaoDosArquivos of that one
// file; empty, the one answer for "no fingerprint", when it names no
// readable regular file, so that two files that cannot be read are never
// the same content.
QString impressaoDoConteudo(const QString& arquivo);
// The fingerprint drawings saved before kept for several files: every
// file's bytes followed by "|", a file not read only the "|".
QString impressaoDosArquivosDeAntes(const QStringList& arquivos);

// The fingerprint of one file's bytes, read once at its door
// (impressaoDoConteudo of a file that holds them); they count among the
// bytes read for fingerprints.
QString impressaoDosBytes(const QByteArray& bytes);
// Remembers the file of that identity as holding the bytes of that
// fingerprint (impressaoDosBytes): the file they were read from, unchanged
// while it was read, or the private copy they were written to. It is not
// read again for its fingerprint while it keeps that identity.
void lembrarImpressao(const IdentidadeDeArquivo& id, const QString& impressao);

// The bytes read for fingerprints in this process's life: what a second
// look at an unchanged file must not add to.
qint64 bytesLidosPelasImpressoes();

} // namespace Zelvar
