#pragma once

#include <QString>
#include <QStringList>

// The anonymiser: each of its rules is an entry of a table (what it takes,
// what it leaves, why, an example), in the order below, run by one loop
// (Anonimizar.cpp).
namespace Zelvar {

// The text as it may leave the office: shown as an example of what an
// office asked, or sent to the collective bank. Every such place calls this,
// and only this. When in doubt it masks: the collective bank loses little by
// a word too many, a person much by a name that leaves; a name is masked
// from its first word to its last, never in half.
//
// The passes, in order, each on the result of the one before (the word
// lists they read are data, anonimizar-palavras.txt):
// 1. one form: Unicode NFC (accents copied from a PDF as separate marks are
//    letters again), typographic apostrophes folded to "'";
//    then a link, parsed and decoded, its values masked by their key
//    ("nome=", "cpf=") or by these passes, its host and keys kept; an
//    e-mail in any written form ("joana ponto reis arroba gmail ponto com",
//    "jreis [at] gmail", "jreis at uol dot com", wrapped by a hyphen at a
//    line's end "ermelinda.dos-⏎santos@…"): "[e-mail]" whole;
// 2. the names in nomes, the drawing's: a person's of two words or more in
//    any case, with or without accents and particles, a word before the
//    last as its initial ("s. p. de almeida"), the surnames first
//    ("ALMEIDA, Sebastião Pereira de"): "[nome]", and its first name alone
//    where capitalised, save a company's, a term, or a word of a place's
//    name ("em Cândido Mota/SP", "Coronel Fabriciano"); a property's ("Fazenda
//    Boa Esperança", a name that begins with a kind of rural property), in
//    any case, also under another kind ("imóvel Boa Esperança"): "[imóvel]";
// 3. a person's professional registration, the council's word kept ("OAB/GO
//    [nº]", "CREA-GO [nº]", CRC, CAU, CFT, CRT), the INCRA credential
//    ("credenciado INCRA [credencial]", "código [credencial]") and the first part of a vertex code
//    ("[credencial]-M-0002"); a work's ART, TRT or RRT, and a council's
//    act cited ("Resolução CONFEA nº 1.073/2016"), stay;
// 4. the number after matrícula (also "matr."), prenotação,
//    transcrição, protocolo, CCIR (not its year), CAR, NIRF, SNCR, "código
//    do imóvel", a voter's card, PIS, PASEP, NIS, NIT, CNH, CTPS, passport,
//    a foreigner's registration (RNM, CRNM, RNE, CIE), a health card of fifteen digits in any grouping, a bank's agency
//    and account, the word kept ("matrícula [nº]"); a date of birth, a
//    marriage or a death after the words that say so, in figures, with its
//    month in words or abbreviated ("12/mar/1961"), or all in words
//    ("falecido em [data]", "viúva desde [data]", "fal. [data]"); a PIX random key
//    ("[nº]", with a copy's number after it, "…9b0c-2"); CNPJ, CPF (also misread by a scan, "3l4.5O6.789-O1"), RG (with
//    its issuer, a state's letters before it, "M-8.123.456"), phones, also broken by blanks or a line break or read
//    aloud in groups ("nove nove, sete três dois, oitenta e sete"): "[CNPJ]",
//    "[CPF]", "[RG]", "[telefone]";
// 5. what locates the property or a person: a point's UTM or geographic
//    coordinates, both of a pair ("[coordenada]"; a bearing stays); a street with its name
//    and number (in capitals or typed in small letters, "r. das flores,
//    12, ap. 3"), with its complement (apartment, block, lot), district and
//    CEP; a unit alone where a person lives ("mora no apartamento 302 do
//    bloco C"); Brasília's blocks
//    ("QNM 12 Conjunto B Casa 15"); a country address ("sítio Boa Vista,
//    linha 7, lote 33, gleba Norte"); where a person lives; a post-office
//    box, the house's number after a street masked already ("[endereço], nº
//    5.061"): "[endereço]"; a CEP: "[CEP]". A road without a number, a lot of a
//    subdivision ("Lote 5 da Quadra 12"), a count or a length after a
//    street stay;
// 6. any number of seven digits or more left: "[nº]"; a measure, an amount,
//    a coordinate's part, a date ("12.03.2024"), a citation with its year
//    or after its name ("Decreto nº 12345678"), a work's ART, a scan's
//    resolution ("600 dpi"), a day and a month without a year ("até
//    22/09"), a year after a grant or a register ("sesmaria de 1795")
//    stay; a date left, in doubt a person's: "[data]", save the note's own,
//    a transcription's, a short dotted one ("17.10.22") and one in a line
//    whose person's date was masked already ("Escritura de 10/05/2001;
//    nascido em [data]");
// 7. people's names: runs of capitalised words (initials, "d'Ávila",
//    "Jean-Luc" and foreign particles included) cut at the terms (the
//    requirement's words, documents' and acts' names, institutions,
//    agencies and their acronyms, a word in capitals without a vowel, a
//    hyphenated word with a term in it, "ICP-Brasil", "ENCONTRA-SE", a word
//    of the trade with a prefix, "ex-cônjuge"); what
//    is left between terms is a name only with evidence of a person: a
//    first name, a nickname or a surname among its words, a person standing
//    there (a treatment, a role, a title, an act before it: "com",
//    "Notificar", "assinado por"; a qualification, a CPF, an RG or a
//    person's act after it: "assinou"; in a list after another name, in
//    parentheses after one); being unknown to the dictionary is none
//    ("projeção de Lambert", "Especif.", "Trimble Business Center"); unless a place
//    (its first word begins a place's name, "São", "Vale", "Governador"; a
//    word places it, "comarca de", "em", "Rua", "Sto."; a state follows it; a town
//    named after a person, "Teófilo Otoni", save after a treatment or a
//    role or before a CPF) or an institution's, a landmark's or a road's
//    name ("Paróquia São Sebastião", "Hospital Municipal Dr. Otávio Lage",
//    "estrada vicinal Pedro Bortolo (VCN-020)", "Igarapé Santa Júlia",
//    "hospital dr. otávio lage" in any case), a work's, a settlement's, a
//    traditional land's or people's, a method's after its kind ("PCH
//    Ernestina", "Assentamento Oziel Alves", "povo Xerente", "elipsoide de
//    Bessel", an institute's name in quotes), a place's or a country's
//    ("povoado de Boa Sorte", "República do Paraguai"), a word elided
//    after "d'" that is no name ("olho d'água"), or the
//    ordinary words after a document or a law with a name of its own
//    ("Carteira de Trabalho", "Estatuto da Cidade"). A firm named after a
//    person goes to its kind ("[nome] EIRELI"). In
//    capitals, ordinary words of the dictionary are a name only where a
//    person stands or when one of them is a first name or a surname
//    ("Notificar MARIA ROSA FERREIRA"; "O IMÓVEL ENCONTRA-SE GRAVADO"
//    stays). Names in small letters after a treatment, a role or an act
//    ("sra. joana ferreira lopes"); the commonest first names and nicknames
//    in any case wherever they stand ("joão da silva", "Escrevente:
//    Juliana", "zé do carmo"), those that are also words ("rosa", "marcos")
//    only where a person stands or before a surname; a surname in small
//    letters after a party's role ("o vizinho [nome]"); a name's word cut
//    by a hyphen at a line's end (in capitals too, "ERMELIN-⏎DA"), its own
//    piece after a hyphen and its writing in another script in parentheses
//    ("PARK Ji-hoon (박지훈)"), and a name inside a file's name
//    ("RG_[nome]_frente.jpg", "MATRICULA_[nome]_[nº].pdf"); surnames in
//    capitals before a comma and the given names ("QUEVEDO, Joana"); a name
//    misread by a scan ("R0BERT0 V1DAL"); and, once a word is a person's
//    name in the text, each of its repeats there. Each name, and each
//    "[nome]" an earlier pass left, goes on over the surnames and
//    capitalised words after it ("[nome] mendes da costa"): "[nome]";
// 8. a person's date after the tag of what named it ("Casamento de [nome]
//    celebrado em [data]", "[RG] expedido em [data]").
//
// What stays: the requirement's words, document kinds and names, roles,
// professions ("Eng. Agrônomo"), acronyms, the office's kind, towns and
// regions in their place, places and countries, agencies, churches, legal citations, areas and measures, amounts,
// years, CNS numbers of offices, dates other than a person's (the filing's, ISO and ranges too, the same date
// again in parentheses, the town and date that close the note, "Anápolis-GO, 02/06/2025"), deadlines and terms
// ("prenotação: 30 dias"), roads without a number, bearings.
QString anonimizar(const QString& texto, const QStringList& nomes = {});

// The text as anonimizar leaves it, and the words it masked as a person's
// name on weak evidence, as the text wrote them, in order: a first name or
// a surname of the lists with nothing of a person beside it ("Ernestina
// confronta"), or only the repeat of a name masked elsewhere in the text;
// not a name the drawing knows, nor one a treatment, a role, an act, a
// qualification, a CPF or an RG stands beside. The preview shows these
// first, for the engineer to judge.
struct TextoAnonimizado
{
    QString texto;
    QStringList duvidosos;
};
TextoAnonimizado anonimizarComDuvidas(const QString& texto, const QStringList& nomes = {});

} // namespace Zelvar
