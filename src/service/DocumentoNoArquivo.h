#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

// Whether a file holds a document the online service can read, asked by
// every place that takes a file before it lists, prices or sends it, and by
// the client before any request carries one (pedirAoServidor): a file that
// holds none is never paid for. Code in service/DocumentoNoArquivo.cpp.
namespace Zelvar {

// Why the file holds no document, naming it once ("vazio.pdf: arquivo
// vazio", "documento.pdf: arquivo incompleto ou danificado"); empty when it
// holds one. Refused here: a format the service does not read
// (extensaoAceita), a file that is not a regular one (a pipe or a device
// named x.pdf: reading it would block) or cannot be opened, an empty one.
// Taken unread: a file larger than a request carries (its size refuses it
// where it would be listed or sent). The rest is judged by the judge program
// (service/JuizDeArquivos.h): a PDF it does not find a Documento (damaged,
// asking a password, without pages), an image cut short or that the
// toolkit cannot decode, and a file on which the judge hung or crashed or
// that no judge could be started for, are refused.
QString semDocumento(const QString& caminho);
// The same for each file, in order, the files that need the judge judged
// at once, several at a time (a folder dropped); waited for as
// julgarArquivos waits.
QStringList semDocumentos(const QStringList& caminhos);
// The same, told later (or at once when no file needs the judge), never
// when contexto, when given, was destroyed meanwhile (julgarArquivos).
void semDocumentos(const QStringList& caminhos, QObject* contexto, std::function<void(const QStringList&)> aoJulgar);

} // namespace Zelvar
