#pragma once

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "records/Documentos.h"

// What the record-card window shows and changes, without the window: which
// cards it lists and how, the documents' rows, the document dialog's kinds
// and fields, the reading request of one document, the card changes of its
// actions and how a card is found again in cards read anew.
namespace Zelvar {

// --- The card list ---------------------------------------------------------

// The cards of the window of that role, in list order: the property card
// then the owner cards for the owners (Detentor), the neighbour cards for the
// neighbours (Confrontante); none for the property role.
std::vector<Ficha*> sequenciaDeFichas(FichasDoDesenho& fichas, Papel janela);
std::vector<const Ficha*> sequenciaDeFichas(const FichasDoDesenho& fichas, Papel janela);

// The card's name in the list: its title, "(sem nome)" when empty, then
// " · fora da tabela do Quarvel" for a card whose person left the host's
// table, " · novo" for an owner card without a row of the owners table yet or
// " · sem trecho" for a neighbour card without a segment. The property card
// never has a suffix.
QString nomeNaLista(const Ficha& ficha);

// Cards by overall colour; any colour that is not green or yellow counts red.
struct ContagemDeCores
{
    int verdes = 0;
    int amarelas = 0;
    int vermelhas = 0;
};
ContagemDeCores contarCores(const QList<Cor>& cores);

// The "Dado" cell of a datum: its label, followed by " (opcional)" when the
// datum does not count.
QString rotuloNaTabela(const AvaliacaoDado& dado);

// The documents table's cells of a document: the kind's name (" (cônjuge)"
// for a spouse's document), the date as "dd/MM/yyyy" (empty when invalid),
// "lido com IA" for origem "leitura" and "digitado" for any other, and the
// name of the file the user gave (nomeOriginal, else the file's name
// without its folder; "—" without a file).
QStringList linhaDoDocumento(const Documento& documento);
// What the card says of its document's file when the path holds another
// file than the one read for it (mudancaDoArquivo, in the words of the
// wizard's rows); empty when it is the same, or when no identity was kept
// with it. A look at the file's metadata, nothing read.
QString mudancaDoDocumento(const Documento& documento);
// The identity to keep with the document's file (Documento::arquivoComo):
// the one the document opened with, while it names the same path; else the
// file's now, when this process knows it holds the document's fingerprint
// (its door read those bytes, and it is unchanged since); else unknown.
IdentidadeDeArquivo identidadeDoArquivoLido(const Documento& documento, const Documento& aberto);

// --- The document dialog ------------------------------------------------------

// Kinds offered on a card of that role, in the order shown.
QList<TipoDoc> tiposDoPapel(Papel papel);

// The fields the dialog shows: the five personal ones for a spouse's
// document whatever its kind, "descricao" alone for Outro, otherwise the
// kind's fields on that role.
QStringList camposDoDialogo(TipoDoc tipo, bool conjuge, Papel papel);

// A new document of a card of that role: the given id, the role's first
// kind, not the spouse's, no file, date, fields or doubts, typed.
Documento documentoNovo(Papel papel, const QString& id);

// Only RG, CPF, CNH and Matrícula are read by the online service.
bool lidoComIa(TipoDoc tipo);
// The tool tip of the dialog's reading button for that kind.
QString dicaDaLeitura(TipoDoc tipo);

// The dialog's rows (key, value as typed) into the document: a value kept
// as it was keeps its doubtful mark, a new or changed one loses it, an empty
// one removes the value and keeps the mark. Keys the rows do not hold stay.
void coletarCampos(Documento& documento, const QList<QPair<QString, QString>>& linhas);

// The slot key of a card's document reading:
// "ficha:<role word>:<normalised title, at most 40 characters>:<kind>[:conj]".
QString vagaDaFicha(Papel papel, const QString& titulo, TipoDoc tipo, bool conjuge);

// The "dados" of that reading: "tipo", "tipoDocumento", "vaga", "papel",
// "pessoa" (the title as written), "conjuge" and "campos".
QJsonObject dadosDaLeituraDaFicha(Papel papel, const QString& titulo, TipoDoc tipo, bool conjuge,
                                  const QStringList& campos);

// --- Changes of a card ----------------------------------------------------------

// A new document of these kinds also enters the office's document bank.
bool vaiParaOBanco(TipoDoc tipo);
// The field that holds the number the bank files the document under: the
// property's deed number on a neighbour card ("imovelNumero") or elsewhere
// ("matricula"), "codigoIncra", "nirf" or "car"; empty for other kinds.
QString campoDoNumeroNoBanco(TipoDoc tipo, Papel papel);

// Where the document stands in the card: by its id, or, for a document
// without one, the first document equal to it in everything; -1 when absent.
int indiceDoDocumento(const Ficha& ficha, const Documento& documento);

// Why the document may not enter its card; empty when it may. Every path that
// puts a document on a card asks it: the document dialog, "Do banco de
// documentos..." and the wizard's insertion (acrescentarNaFicha). outros are
// the card's other documents (the one edited left out). lidoSemNada: the last
// reading of the document's file brought nothing
// (LeituraDoDocumento::nadaLido); such a document is refused while it holds
// no value, since it would be listed with no data and, as a deed, enter the
// document bank with every field empty; once the engineer types its values it
// is kept as typed. A document the card already holds is not added again:
// another document of the same kind, of the same person (both the spouse's or
// neither), with the same file (the same path, the same fingerprint kept
// with both documents, which reads no file, or else two readable regular
// files of one size and the same bytes) or with the same date and the same
// values, at least one. A file
// alone does not make two documents one across kinds or people: one scan may
// hold an RG and a CPF, or a couple's identities.
QString recusaDaGravacao(const std::vector<Documento>& outros, const Documento& documento, bool lidoSemNada);

// A new document from the bank or from a reading of the wizard (one that
// brought values) at the end of the card, unless recusaDaGravacao refuses
// it there; whether the card took it.
bool acrescentarNaFicha(Ficha& ficha, const Documento& documento);

// Puts the document into the card in place of its earlier version, else at
// the end, and names a card still untitled or titled "Trecho …" after the
// holder's name read in it.
void guardarNaFicha(Ficha& ficha, const Documento& documento);

// The engineer's value for a field: confirmed and accepted; an empty value
// removes both. Either way a value the host changed under an earlier one
// (Ficha::alteradosNoQuarvel) has been seen. A name typed for "nome" also
// becomes the card's title.
void confirmarDado(Ficha& ficha, const QString& chave, const QString& valor);
void digitarDado(Ficha& ficha, const QString& chave, const QString& valor);

// Why a card's datum cannot be confirmed as the engineer's value, naming it
// by nomeDado (records/ValoresDigitados.h checks each of the values a card
// joins with ";": CPFs and CNPJs, identity cards, dates, the UF, the CNS and
// the numbers of deeds, protocols, CCIR and NIRF; a date after hoje fails);
// empty when it can, and for every datum of free text.
QString recusaDoDado(const QString& chave, const QString& valor, const QDate& hoje);

// A card created by hand: without row or segment, its name confirmed but not
// accepted.
Ficha fichaNova(Papel papel, const QString& nome);

// --- One neighbour along several segments ----------------------------------------

// The host keeps one row per segment, so a neighbour along several segments
// has one card per segment; they are one person's on one deed, and what is
// confirmed or read on one holds for all.

// Whether two cards are one neighbour's on one deed, for certain: both
// neighbour cards, neither a public way, the same holders (their confirmed
// names, else the titles, each written alike as mesmoNome has it) and the
// same deed number (the digits of the confirmed "imovelNumero"), or, both
// without one (a possession), the first holder's CPF or CNPJ in common; never
// two different CPFs or CNPJs. The same name alone is never enough: two
// people of one name may border the property.
bool mesmosTitularesEMatricula(const Ficha& a, const Ficha& b);

// Makes the change on the card and on every other card of the same neighbour
// and deed in the drawing's neighbour list (found before the change, which
// may rename the card).
void mudarComAsIrmas(FichasDoDesenho& fichas, Ficha& ficha, const std::function<void(Ficha&)>& mudanca);

// The other cards of the list of the same neighbour and deed as ficha, in list order.
std::vector<Ficha*> fichasIrmas(std::vector<Ficha>& lista, const Ficha& ficha);

// contarCores over the window's cards (cores[i] the colour of fichas[i]),
// each neighbour counted once: the cards of one neighbour and deed count as
// one card of the worst of their colours. A card whose person left the
// host's table (foraDaTabela) is nobody of this property: not counted.
ContagemDeCores contarCoresPorPessoa(const std::vector<const Ficha*>& fichas, const QList<Cor>& cores);

// The names of the window's cards in list order (nomeNaLista): the cards of
// one neighbour and deed, and any neighbour cards with a segment whose
// names would read alike, each say their segment, " · trecho 2", so that the rows of one
// name are told apart.
QStringList nomesNaLista(const std::vector<const Ficha*>& fichas);

// What the summary adds when contarCoresPorPessoa counted fewer people than
// the list has rows: " · 6 linhas para 5 confrontantes (Sebastião Prado nos
// trechos 2 e 3)"; empty when each row is one person.
QString linhasDeUmaPessoa(const std::vector<const Ficha*>& fichas);

// --- Finding a card again -------------------------------------------------------

// What tells one card from another when the cards are read again after
// another window or the host wrote them: role, row and title.
struct IdentidadeDaFicha
{
    Papel papel = Papel::Detentor;
    int indiceGeo = -1;
    QString titulo;
};
IdentidadeDaFicha identidadeDe(const Ficha& ficha);

// The card with that identity: the property card for the property role;
// else the card of the role's list with the same row and title, or, when
// none, the only card of the list with that title (the host renumbered its
// rows). Null when there is none or the title is ambiguous.
Ficha* acharFicha(FichasDoDesenho& fichas, const IdentidadeDaFicha& identidade);

// The card's row in the list of the window of that role; -1 when absent.
int linhaDaFicha(const FichasDoDesenho& fichas, Papel janela, const IdentidadeDaFicha& identidade);

// Whether two readings of the cards hold the same cards, field by field.
bool mesmasFichas(const FichasDoDesenho& a, const FichasDoDesenho& b);

// --- Opening a document's file ------------------------------------------------

// The file to hand to the system for a document's path, which came with a
// drawing anyone may have sent: the resolved absolute path of an existing
// regular file whose name, and whose resolved name, end in a suffix of
// extensaoAceita (a PDF or a picture); empty for anything else (a folder, a
// program, a missing file, an empty path).
QString arquivoQueAbre(const QString& caminho);

} // namespace Zelvar
