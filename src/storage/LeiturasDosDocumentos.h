#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// Readings of documents already paid for, kept on this computer the moment
// each arrives. A drawing keeps its readings too, but a reply that arrives
// after its window went, a drawing closed without saving or an older copy
// of it opened again would lose what the service charged for, and the same
// content would be paid again: here it stays, by the content's own
// fingerprint (impressaoDosArquivos, recebidos/Impressao.h, the key the
// drawings keep readings under), whatever became of the drawing. One file
// per content in the data folder's "leituras" folder, "<fingerprint>.json":
// {"resultado": the service's "resultado", "gasto": the QuarvelTokens it
// cost, when the reply said}. They hold people's data as read from their
// documents: the user's alone (the folder 0700, each file 0600), carried by
// the backup like the registry, and taken away, with the private copies of
// those contents, when a person is erased under the LGPD. Code in
// storage/LeiturasDosDocumentos.cpp.
namespace Zelvar {

// The sub-folder of the data folder that holds them.
inline constexpr char kPastaDasLeituras[] = "leituras";

// The reading kept for that content; empty when none is, and for anything
// that is no fingerprint (kDigitosDaImpressao lower-case hexadecimal
// digits): a drawing's key never names another file.
QJsonObject leituraGuardadaDoDocumento(const QString& impressao);
// What that reading cost; -1 when not known.
int gastoDaLeituraDoDocumento(const QString& impressao);

// Keeps the reading under the fingerprint, with what it cost (gasto, -1
// when the reply did not say), replacing an older one, under the file's
// lock and through a file written beside it; false, with erro, when it
// cannot be written. An empty reading keeps nothing and is no failure; a
// key that is no fingerprint is refused.
bool guardarLeituraDoDocumento(const QString& impressao, const QJsonObject& resultado, QString* erro = nullptr,
                               int gasto = -1);

// Removes, for the erasure of a person under the LGPD, what was received
// of the person's documents: the readings of the bank's documents of those
// identifiers (their stored copies' content) and every reading whose values
// hold that CPF or CNPJ (its digits, 11 or 14; any other is none), so a
// deed read with the person among its holders goes too; and the private
// copies of the files received with those contents that no window holds
// (apagarCopiasDosConteudos, recebidos/GuardaDasCopias.h). To be called
// while the bank still holds those documents. False, with erro, when one
// could not be removed (the others are).
bool apagarRecebidosDaPessoa(const QStringList& documentosDoBanco, const QString& cpf, QString* erro = nullptr);

} // namespace Zelvar
