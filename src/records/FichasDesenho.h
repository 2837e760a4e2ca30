#pragma once

#include <QString>

#include "records/Documentos.h"

class QuarvelDesenho;

// What the module keeps about one project lives in the drawing, so it travels
// with the drawing file: the project identifier in the block "zelvarProjeto"
// and the record cards in the block "zelvarDocumentos". Every function takes
// a drawing that may be null and then does nothing or returns the empty result.
namespace Zelvar {

// The drawing's project identifier, created and stored on first use.
QString imovelDoDesenho(QuarvelDesenho* desenho);
// The identifier already stored, without creating one: empty when none is
// stored yet or without a drawing. It tells one open drawing from another.
QString imovelGuardado(const QuarvelDesenho* desenho);

// Whether the open drawing atual is still the one a window was opened on:
// the same object as origem (an address kept only to compare, never used)
// with the project identifier it had then (imovelDeOrigem). A drawing gets
// its identifier once and keeps it, so one that appeared since the opening
// is taken as the drawing's own and kept in imovelDeOrigem.
bool aindaODesenho(const QuarvelDesenho* atual, const void* origem, QString& imovelDeOrigem);

// The drawing a window was opened on, or bound to later: its address, kept
// only to compare with the host's open drawing and never followed (a closed
// drawing's address may be taken by another), and its project identifier as
// read then. Null until bound.
struct DesenhoDaJanela
{
    const void* endereco = nullptr;
    QString projeto;

    DesenhoDaJanela() = default;
    explicit DesenhoDaJanela(const QuarvelDesenho* desenho) : endereco(desenho), projeto(imovelGuardado(desenho)) {}
    // Whether atual is still this drawing, as aindaODesenho; an identifier
    // the drawing got since is kept as its own.
    bool aindaAberto(const QuarvelDesenho* atual) { return aindaODesenho(atual, endereco, projeto); }
};

// What a window says when aindaODesenho is false.
inline constexpr char kDesenhoTrocado[] =
    "O desenho desta janela foi fechado ou trocado: feche e abra a janela de novo.";

// Replaces the block "zelvarDocumentos" with the cards.
void gravarFichas(QuarvelDesenho* desenho, const FichasDoDesenho& fichas);

// The cards stored in the drawing; the property card always has papel 0 and
// the title "Imóvel".
FichasDoDesenho lerFichas(QuarvelDesenho* desenho);

// Brings a stored card up to date with one just built from a host row,
// block or segment (nova). The host's values win, and so does the row's kind
// (public way or not), with two exceptions:
// - a value the host gives back as the card sent it, in the host's own form
//   (a share's decimals, a holding's name, a state's two letters), is no
//   change: the card keeps its text;
// - a value the engineer accepted while the host held another stays,
//   accepted, as long as the host still holds what it held then (noQuarvel):
//   the send has yet to take it there.
// A value the engineer accepted that the host replaced since is no longer
// accepted: the card holds the host's, with the engineer's kept in
// alteradosNoQuarvel, so it is not green and no send writes over it unseen.
// A value the host held when they last met and holds no more was emptied
// there: accepted or not, the card holds none, with the one it had kept in
// alteradosNoQuarvel, so neither its documents nor a send bring it back.
// The title follows the name the card then holds from the host; a row that
// names nobody titles only a card without a name of its own. noQuarvel
// becomes what nova holds.
void juntar(Ficha& guardada, const Ficha& nova);

// The stored cards merged with the host's identification block, owner rows
// and neighbour segments by juntar: one card per row, in row order, then the
// stored cards no row took, detached (indiceGeo -1). A card follows its row
// through the host's edits: the table the cards last saw is aligned with the
// host's as diff aligns two versions of a file (records/AlinhamentoDeLinhas.h),
// each row's whole content its evidence, so a row inserted, deleted or moved
// takes no other row's card and namesakes of equal rows keep their order. A
// changed row keeps its card by evidence (records/MesmaPessoa.h): the
// holder's CPF or CNPJ when the row and the card both know a valid one, else
// the name with the RG, the parents or the deed, nothing contradicting; or
// by the place it kept among the unchanged rows, while it still holds its
// person (the name, CPF, RG or deed in common and at most one of the name,
// CPF and RG replaced: corrected in the host; or only the name changed, as a
// typo corrected, every other column as it was). A name alone takes a card
// to another row only when no other row or card left over holds that name:
// of two people of one name, neither ever gets the other's card. A card
// no row took whose person holds another row for certain (a neighbour along
// two segments) joins that row's card. Any other detached card that had met
// a row is its person's, who left the table (foraDaTabela): it keeps its
// documents and is never sent; one that holds nothing but what its row gave
// it (no document, no value of the engineer's) goes with the row. No card is
// ever repeated. The card of a row that met no stored card, for a holder an
// earlier row holds too for certain (a neighbour along several segments),
// starts with the documents of that earlier row's card. Nothing is written
// to the drawing: a window opens by it, and reads by it again before each
// write so that it keeps what other windows and the host wrote meanwhile.
FichasDoDesenho fichasAtualizadas(QuarvelDesenho* desenho);

// Sends the green values of the cards to the host's tables, as the record
// card window of that role does (the owners: the property card to the
// identification block and the owner cards to their rows, a card without a
// row appended when its name is green; the neighbours: each card with a
// segment to it; a card whose person left the table, never), and returns the report to show: "Enviado para o Quarvel
// (só os dados verdes): …", with the warnings after ". Atenção: ". The cards
// themselves are not written. Empty without a drawing.
QString enviarFichas(QuarvelDesenho* desenho, const FichasDoDesenho& fichas, Papel janela, const Regras& regras,
                     const QDate& hoje);

} // namespace Zelvar
