#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "juiz/Julgamento.h"
#include "recebidos/Impressao.h"
#include "recebidos/porta/ArquivoNaPorta.h"

// A received file, known once: first by what the file system says of it,
// then, when that does not refuse it, read once at its door away from the
// host's thread (recebidos/porta/ArquivoNaPorta.h) into one private copy, which is
// fingerprinted, judged by the judge program (its verdict and pages), sent
// and kept in the bank: the path is never opened again, so a file replaced
// after it was read (by a pipe, by other bytes) changes nothing that was
// judged or paid. Every place that takes a file asks here before it lists, prices
// or sends it, and so does the client before any request carries one
// (pedirAoServidor): a file that holds no document is never paid for, and
// a file is never hashed, opened or judged twice while it is unchanged.
// Code in recebidos/DocumentoNoArquivo.cpp.
namespace Zelvar {

struct ArquivoRecebido
{
    QString caminho;
    QString tipo;          // its suffix in lower case: the kind the judge reads it as
    qint64 tamanho = -1;   // bytes, as the file system says; -1 when it cannot be looked at
    QString impressao;     // impressaoDoConteudo; empty when it was not read
    QString resumo;        // the digest of its bytes (ConteudoDoArquivo); empty when it was not read
    Julgamento julgamento; // the judge's, when it was judged
    QString recusa;        // why it holds no document, naming it; empty when it holds one
    QString copia;         // the private copy of the bytes read (0600, in the data folder); empty when unread

    // What it holds, known without reading it again.
    ConteudoDoArquivo conteudo() const { return {impressao, resumo}; }
};

// Why a file cannot be taken at its door, naming it: "x.pdf não pôde ser
// aberto: o arquivo não existe mais".
QString recusaNaPorta(const QString& nome, FalhaNaPorta falha);

// What a window says, naming each file, while receberArquivos checks them:
// "Verificando rg.png...", "Verificando 2 arquivos: rg.png, cpf.jpg...".
QString textoDaVerificacao(const QStringList& caminhos);

// Each file received, in order, told later from the event loop, never
// before this returns (not even when every one is known or refused by its
// metadata, nor for no file at all), and never when contexto, when given,
// was destroyed meanwhile. Refused unread, by the metadata: a
// format the service does not read (extensaoAceita); no regular file (a
// pipe or a device named x.pdf, a link to one: reading it would never end)
// or one that cannot be read; an empty one; one larger than a request
// carries (kTamanhoMaximoDoArquivo). The rest is read at its door off the
// host's thread, to the cap and no further (a file that grew past it
// meanwhile is refused by its size), into its private copy, which is
// fingerprinted and judged (recebidos/JuizDeArquivos.h): a PDF it does not
// find a Documento (damaged, asking a password, without pages), an image
// cut short, that does not decode, too small to hold a page or of one flat
// colour, and a file on which the judge hung or crashed or that no judge
// could read, are refused. A file whose
// metadata did not change since it was received is the value it was, unread
// (but not one the reader failed on, vereditoDoLeitor: the next may read it).
void receberArquivos(const QStringList& caminhos, QObject* contexto,
                     std::function<void(const QList<ArquivoRecebido>&)> aoReceber);

// impressaoDosArquivos of the files, never reading on this thread one that
// was received here and has changed since (its door has not read what it
// holds now): empty then, until it is received again. A file never received
// in this process is fingerprinted as impressaoDosArquivos does.
QString impressaoDasPortas(const QStringList& caminhos);

// What the bank copies of a file: its private copy, the bytes that were
// judged and read, when it was received in this process (the last time it
// was), even if the path holds something else by now, and even if the copy
// was removed from the data folder meanwhile (the copy then refuses by
// name: the path is not what was read); else the file itself, which the
// copy then takes at its door (a pipe or a device refused, never waited on).
QString arquivoParaGuardar(const QString& caminho);

// Why the bytes read of a file are not to be had any more: its private copy
// left the data folder, and the file is not taken in its place.
QString motivoDaCopiaPerdida();

// What the bank copies of a file whose bytes were read as impressao (empty:
// whatever was read of it in this process), told later from the event loop
// with a hold of it (seguro), kept until the copy is made: the private copy
// of those bytes while it is still in the data folder; else, its copy let go
// meanwhile (its window closed, or the drawing opened by a later process),
// the file received again at its door, taken only while it still holds those
// bytes. Else origem is empty and motivo says why, the file's own refusal at
// its door when it has one: never the path itself, whatever it holds by now.
// Always told, whatever went meanwhile: a copy begun ends.
void copiaDoQueFoiLido(
    const QString& caminho, const QString& impressao,
    std::function<void(const QString& origem, const QString& motivo, std::shared_ptr<const void> seguro)> aoTer);

} // namespace Zelvar
