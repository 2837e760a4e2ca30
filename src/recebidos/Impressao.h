#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "recebidos/porta/IdentidadeDeArquivo.h"

// The fingerprint of received files: the one identity by which drawings,
// the data folder and every store of paid readings know a file's content.
// Only a regular file is read (a link followed), at its door
// (recebidos/porta/ArquivoNaPorta.h): a folder, a pipe or a device never, so a link
// to /dev/zero costs a look at its metadata, and nothing past
// kTamanhoMaximoRecebido bytes, so a file of gigabytes has no fingerprint. Each
// file read is remembered by its identity (IdentidadeDeArquivo: size,
// times, device and inode), as Git's index does, so an unchanged file is
// never read twice for it, from whatever thread. Code in
// recebidos/Impressao.cpp.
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
// Whether two fingerprints of single files say one content: never when
// either names no content (empty, or impressaoDosArquivos of one file that
// could not be read), so that two files changed or gone since their doors
// read them are never taken for one.
bool mesmoConteudo(const QString& uma, const QString& outra);
// The fingerprint drawings saved before kept for several files: every
// file's bytes followed by "|", a file not read only the "|".
QString impressaoDosArquivosDeAntes(const QStringList& arquivos);

// The fingerprint of one file's bytes, read once at its door
// (impressaoDoConteudo of a file that holds them); they count among the
// bytes read for fingerprints. conteudoDosBytes gives their digest too.
QString impressaoDosBytes(const QByteArray& bytes);
// Remembers the file of that identity as holding the bytes of that
// fingerprint (impressaoDosBytes): the file they were read from, unchanged
// while it was read, or the private copy they were written to. It is not
// read again for its fingerprint while it keeps that identity.
void lembrarImpressao(const IdentidadeDeArquivo& id, const QString& impressao);

// What a drawing keeps of a listed file's content beside its metadata, so
// that a later process knows it without reading a byte: its fingerprint
// (impressaoDoConteudo) and the digest of its bytes in hexadecimal (64
// digits), of which the fingerprint of a list of files is made.
struct ConteudoDoArquivo
{
    QString impressao;
    QString resumo;

    // Both of their form: anything else a drawing holds there is no content.
    bool valido() const;
};
// The content of those bytes (impressaoDosBytes and their digest).
ConteudoDoArquivo conteudoDosBytes(const QByteArray& bytes);
// impressaoDosArquivos of files of those contents, without reading any: a
// content not valido stands for a file that could not be read.
QString impressaoDosConteudos(const QList<ConteudoDoArquivo>& conteudos);

// The content this process knows the file of that identity holds (read for
// a fingerprint, received at its door, or taken from a drawing), without
// reading it; empty when it knows none.
ConteudoDoArquivo conteudoConhecido(const IdentidadeDeArquivo& id);
// Takes the regular file of that identity as holding that content, as the
// drawing that listed it kept it: it is not read for its fingerprint while
// it keeps that identity (a rewrite moves its status-change time, a file
// renamed over it has another inode). A content not valido is ignored.
void lembrarConteudo(const IdentidadeDeArquivo& id, const ConteudoDoArquivo& conteudo);

// The bytes read for fingerprints in this process's life: what a second
// look at an unchanged file must not add to.
qint64 bytesLidosPelasImpressoes();
// The files opened by their path for a fingerprint in this process's life
// (not those read at their door): what an unchanged listed file must never
// cost.
qint64 arquivosLidosPeloCaminho();
// Forgets every content known, as a new process starts: for tests that
// open a drawing as the next session would.
void esquecerImpressoes();

} // namespace Zelvar
