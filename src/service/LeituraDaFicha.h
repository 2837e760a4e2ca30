#pragma once

#include <QString>
#include <QStringList>

#include "records/Documentos.h"
#include "records/assistente/LeituraDoDocumento.h"
#include "service/IaProtocolo.h"

// A reading of a record card's document: whether it is a document of the
// kind chosen for the card's person or property, and what the document
// dialog says after it came back.
namespace Zelvar {

// Whose a record card's documents are, as a reading is held against them.
struct DonoDaFicha
{
    Papel papel = Papel::Detentor;
    // The card's person: the confirmed name, else the title while it is no
    // placeholder ("Trecho …"); empty on the property card or when nobody
    // is named yet.
    QString pessoa;
    QString conjuge; // the spouse's confirmed name; empty when none
    // The deed number known: the neighbour's own deed ("imovelNumero"),
    // else the property's ("matricula" of the property card).
    QString matricula;
    // Who a deed of the card may name: the person, or on the property card
    // every owner card's person.
    QStringList titulares;
};
DonoDaFicha donoDaFicha(const FichasDoDesenho& fichas, const Ficha& ficha);

// Why the reading cannot be a document of that kind (the spouse's, with
// conjuge) on the card, by the wizard's rule for its boxes
// (leituraCabeNaVaga): another kind ("O serviço leu uma matrícula, não um
// RG: escolha Matrícula ou outro arquivo.", "escolha outro arquivo" when
// the card takes no document of the kind read), another person or another
// deed (textoDeOutro, then ": escolha outro arquivo."). An identity
// document is also held to the one of RG, CPF and CNH chosen: an "rg_cpf"
// is either of the first two. Empty when it fits, when the reading names no
// kind, and for the kinds that are typed, not read.
QString recusaDaLeitura(const DonoDaFicha& dono, TipoDoc tipo, bool conjuge, const LeituraDoDocumento& leitura);

// "Lido: N dado(s)[ — ⚠ alerts].[ Gastou G QuarvelTokens.] <credits>": N the
// values the document holds after the reading, the reading's alerts joined
// with "; " and escaped for rich text (the period after them is left out
// when the last one ends its own sentence), the amount spent when the reply
// says it (zero included) and the credits line as given.
QString linhaDaLeitura(const Documento& lido, const Resposta& resposta, const QString& creditos);
// The same for a reading this drawing had already paid for, taken without
// a request: "Lido: N dado(s)[ — ⚠ alerts]. Já lido neste desenho: nada gasto."
QString linhaDaLeituraPaga(const Documento& lido, const LeituraDoDocumento& leitura);

} // namespace Zelvar
