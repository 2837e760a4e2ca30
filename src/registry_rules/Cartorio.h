#pragma once

#include <QDate>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <vector>

#include "formats/Recusa.h"

// The registry office's side of the work: the return note it issues when it
// refuses a filing, the requirements listed in it, and the rules that split
// a pasted note into requirements, classify each one, advise what to do,
// offer shortcuts to the tools that resolve it, compose the reply letter,
// strip personal data and count what each office asked before.
// Plain records and pure functions: no window, no host, no file. There is no
// Cartorio.cpp: each section names the source that implements it.
namespace Zelvar {

// ---- The return note and its requirements: registry_rules/NotasDevolutivas.cpp ----

// What kind of requirement the office made.
enum class CategoriaExig : int {
    DocumentoFaltando = 0,
    DivergenciaArea = 1,
    DivergenciaConfrontante = 2,
    CorrecaoPeca = 3,    // in the memorial or the plan
    Anuencia = 4,        // consent or signature
    CertidoesImovel = 5, // CCIR, ITR and certificates
    Retificacao = 6,
    Outra = 7,
};

// Who has to resolve a requirement.
enum class Responsavel : int {
    ResponsavelTecnico = 0,
    Proprietario = 1,
    Confrontante = 2,
    Cartorio = 3,
};

// The display label; a value outside the enumeration gives an empty text.
QString nomeCategoria(CategoriaExig categoria);
QString nomeResponsavel(Responsavel responsavel);

// A category or a responsible party written as a JSON number: a whole number
// in int range is held within the enumeration (below the first value gives
// the first, above the last gives the last); anything else gives padrao.
CategoriaExig categoriaDe(const QJsonValue& valor, CategoriaExig padrao);
Responsavel responsavelDe(const QJsonValue& valor, Responsavel padrao);

// The office as it goes to the collective bank with a note's requirements:
// its state, its comarca and its national code (CNS), as the note holds
// them (cartorioParaOBanco, registry_rules/BancoColetivo.h).
struct CartorioParaOBanco
{
    QString uf;
    QString comarca;
    QString cns;
};

// What the collective bank accepted of one requirement, and what the
// engineer decided on it. The key is the bank's name for the requirement:
// what goes of it later (its answer, or the office corrected) replaces what
// went, instead of being counted again; it reveals nothing of the note or
// its text (chaveNoBanco, registry_rules/BancoColetivo.h). Only what the
// service accepted is recorded as gone; a preview closed without a choice
// records nothing.
struct ExigenciaNoBanco
{
    QString chave;               // empty: never decided on
    QString texto;               // the text the bank accepted; empty when none was
    QString solucao;             // the answer the bank accepted; empty when none was
    bool encerrada = false;      // written by older versions only (below)
    CartorioParaOBanco cartorio; // the office the bank accepted it with
    // The requirement as it stood (a digest of its category, text, shared
    // answer and office) when the engineer last decided on it: sent it, or
    // declined it ("Não enviar", or left out). Put again only once it has
    // changed from that. Empty in the records of older versions.
    QString decidida;
};
// Older versions wrote "encerrada" true, and no "decidida", when the preview
// was closed, declined or a requirement left out, which they did not tell
// apart, and when its answer went. Such a record counts as decided on in a
// way no longer known: what it says went stands, and what did not go (the
// requirement itself when "texto" is empty, an answer typed since) is put to
// the engineer again under its key at the next save, nothing leaving without
// "Enviar". Only in a note answered before requirements had keys are such
// requirements taken as declined as they stand (encerrarNoBanco,
// registry_rules/BancoColetivo.h).

// One requirement of a return note.
struct Exigencia
{
    QString texto; // as the office wrote it
    CategoriaExig categoria = CategoriaExig::Outra;
    Responsavel responsavel = Responsavel::ResponsavelTecnico;
    QString peca;      // the document or piece concerned ("Carta de anuência", "Planta")
    QString solucao;   // the engineer's answer, quoted in the reply letter
    QString oQueFazer; // advice from the online service or the local rules
    bool resolvida = false;
    ExigenciaNoBanco noBanco; // what the collective bank was given of it

    // Seven keys, always all written, and "noBanco" ({"chave", "texto",
    // "solucao", "encerrada", "uf", "comarca", "cns", "decidida"}) once the
    // engineer decided on the requirement; one stored without it never was.
    QJsonObject paraJson() const;
    // From the defaults; a mistyped key gives its default, the category and
    // the responsible party are held within their enumerations.
    static Exigencia deJson(const QJsonObject& o);
};

// The value of "formato" in every stored return note.
inline constexpr char kFormatoDevolutiva[] = "QuarvelZelvarDevolutiva";

// One return note (nota devolutiva) of a registry office.
struct NotaDevolutiva
{
    QString id; // given by the store on the first save
    QString uf;
    QString comarca;
    QString cartorio;
    QString cns;        // national code of the office
    QString prenotacao; // protocol number of the filing
    QString imovel;
    QString matricula;
    QDate dataNota;   // invalid when unknown
    QDate vencimento; // deadline of the answer; invalid when unknown
    QString texto;    // the whole note as pasted or read
    QString arquivo;  // the note's PDF or image
    QString desenho;  // project identifier of the drawing
    std::vector<Exigencia> exigencias;
    QString minuta; // the reply letter as last edited

    // Requirements not yet resolved.
    int pendentes() const;
    // What pendentes() gives for deJson(o), without building the note (the
    // menu counts them over every stored note each time it opens).
    static int pendentesDoJson(const QJsonObject& o);

    // Sixteen keys, always all written ("formato" among them); an invalid
    // date is written as an empty string.
    QJsonObject paraJson() const;
    // From the defaults; never fails. Every element of "exigencias" gives one
    // requirement, a non-object one with all defaults.
    static NotaDevolutiva deJson(const QJsonObject& o);
};

// Why a note cannot be saved as it stands, empty when it can: the first
// refusal in the form's order, under the note's JSON key of the field. The
// office ("cartorio") must be named; "cns", "uf", "prenotacao" and
// "matricula", when filled, must be what they are (records/ValoresDigitados);
// the note needs at least one requirement ("exigencias", no row), and each
// requirement its text ("exigencias" at the requirement's row).
Recusa recusaDaNota(const NotaDevolutiva& nota);

bool operator==(const CartorioParaOBanco& a, const CartorioParaOBanco& b);
bool operator!=(const CartorioParaOBanco& a, const CartorioParaOBanco& b);
bool operator==(const ExigenciaNoBanco& a, const ExigenciaNoBanco& b);
bool operator!=(const ExigenciaNoBanco& a, const ExigenciaNoBanco& b);
bool operator==(const Exigencia& a, const Exigencia& b);
bool operator!=(const Exigencia& a, const Exigencia& b);
bool operator==(const NotaDevolutiva& a, const NotaDevolutiva& b);
bool operator!=(const NotaDevolutiva& a, const NotaDevolutiva& b);

// ---- Splitting, classification and advice: registry_rules/Classificacao.cpp ----

// The requirements of a pasted note, in order: the items that start with a
// marker ("1)", "2.", "a)", "•", "item 3:" ... followed by a blank), each
// with its continuation lines; what comes before the first marker is dropped.
// A note without any marker is split into its blank-line-separated
// paragraphs. An empty or all-blank text gives an empty list.
QStringList separarExigencias(const QString& texto);

// A requirement from its text by keywords: the text simplified, with its
// category, responsible party and piece; the other fields at their defaults.
Exigencia classificar(const QString& texto);

// One line of advice on what to do, from the requirement's text and category.
QString sugestaoLocal(const Exigencia& exigencia);

// ---- Shortcuts: registry_rules/Atalhos.cpp ----

// One "Ir para" button of a requirement: a host menu path to open or a
// SIGEF vertex to show in the drawing. Whether the path or the vertex exists
// is the window's to check.
struct IrPara
{
    QString rotulo;
    QString caminho; // menu titles joined by " › "; empty for a vertex
    QString vertice; // the vertex code; empty for a menu path
};

// The shortcuts of a requirement, in order: the tools of its category, those
// its keywords (in its text and piece) call for, a path never twice, then one
// per vertex its text cites.
std::vector<IrPara> irParaDaExigencia(const Exigencia& exigencia);

// The vertex codes a text cites, in upper case, each once, in order of first
// appearance: full SIGEF codes ("ABCD-M-0012") and short references ("P-3",
// "V12") standing as whole words.
QStringList verticesCitados(const QString& texto);

// The form in which a vertex code and a drawing point's name are compared:
// trimmed, upper case, every "-" removed, since SIGEF codes are written with
// and without their dashes (" abcd-m-0002 " and "ABCDM0002" meet).
QString formaDoVertice(const QString& codigo);

// ---- The reply letter: registry_rules/Minuta.cpp ----

// Who signs the reply letter: the technical manager the office settings name.
struct ProfissionalResp
{
    QString nome;
    QString crea;
    QString credenciamento; // INCRA accreditation code
};

// The reply to the office as plain text, lines ended by "\n": the filing,
// each requirement with its answer (or who still owes it), the request to go
// on, and the signature.
QString minutaResposta(const NotaDevolutiva& nota, const ProfissionalResp& resp);

// ---- Personal data stripped: registry_rules/Anonimizar.cpp ----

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
//    ("credenciado INCRA [credencial]") and the first part of a vertex code
//    ("[credencial]-M-0002"); a work's ART, TRT or RRT, and a council's
//    act cited ("Resolução CONFEA nº 1.073/2016"), stay;
// 4. e-mails; the number after matrícula (also "matr."), prenotação,
//    transcrição, protocolo, CCIR (not its year), CAR, NIRF, SNCR, "código
//    do imóvel", a voter's card, PIS, PASEP, NIS, NIT, CNH, CTPS, passport,
//    a foreigner's registration (RNM, CRNM, RNE, CIE), a health card of fifteen digits in any grouping, a bank's agency
//    and account, the word kept ("matrícula [nº]"); a date of birth, a
//    marriage or a death after the words that say so, in figures, with its
//    month in words or abbreviated ("12/mar/1961"), or all in words
//    ("falecido em [data]", "viúva desde [data]", "fal. [data]"); CNPJ, CPF, RG (with its issuer, a state's
//    letters before it, "M-8.123.456"), phones, also broken by blanks or a
//    line break: "[CNPJ]", "[CPF]", "[RG]", "[telefone]";
// 5. what locates the property or a person: a point's UTM or geographic
//    coordinates ("[coordenada]"; a bearing stays); a street with its name
//    and number (in capitals or typed in small letters, "r. das flores,
//    12, ap. 3"), with its complement (apartment, block, lot), district and
//    CEP; a unit alone where a person lives ("mora no apartamento 302 do
//    bloco C"); Brasília's blocks
//    ("QNM 12 Conjunto B Casa 15"); a country address ("sítio Boa Vista,
//    linha 7, lote 33, gleba Norte"); where a person lives; a post-office
//    box: "[endereço]"; a CEP: "[CEP]". A road without a number, a lot of a
//    subdivision ("Lote 5 da Quadra 12"), a count or a length after a
//    street stay;
// 6. any number of seven digits or more left: "[nº]"; a measure, an amount,
//    a coordinate's part, a date ("12.03.2024"), a citation with its year
//    or after its name ("Decreto nº 12345678"), a work's ART stay;
// 7. people's names: runs of capitalised words (initials, "d'Ávila",
//    "Jean-Luc" and foreign particles included) cut at the terms (the
//    requirement's words, documents' and acts' names, institutions,
//    agencies and their acronyms, a word in capitals without a vowel, a
//    hyphenated word with a term in it, "ICP-Brasil", "ENCONTRA-SE"); what
//    is left between terms is a name when it has two words or more, or one
//    where a person stands (after a treatment, a role, an act, "com", in a
//    list after another name, in parentheses after one), unless a place
//    (its first word begins a place's name, "São", "Vale", "Governador"; a
//    word places it, "comarca de", "em", "Rua"; a state follows it; a town
//    named after a person, "Teófilo Otoni") or an institution's name
//    ("Paróquia São Sebastião", "Escola Estadual Rui Barbosa"), or the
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
//    only where a person stands or before a surname. Each name, and each
//    "[nome]" an earlier pass left, goes on over the surnames and
//    capitalised words after it ("[nome] mendes da costa"): "[nome]";
// 8. a person's date after the tag of what named it ("Casamento de [nome]
//    celebrado em [data]", "[RG] expedido em [data]").
//
// What stays: the requirement's words, document kinds and names, roles,
// acronyms, the office's kind, towns and regions in their place, agencies,
// churches, legal citations, areas and measures, amounts, years, CNS
// numbers of offices, dates other than a person's, deadlines, roads without
// a number, bearings.
QString anonimizar(const QString& texto, const QStringList& nomes = {});

// ---- Recurrence by office: registry_rules/Recorrencia.cpp ----

// One category of requirement already made of an office, its comarca or its
// state.
struct ExigenciaRecorrente
{
    CategoriaExig categoria = CategoriaExig::Outra;
    int vezes = 0;        // requirements of the category counted
    QStringList exemplos; // up to 3 distinct anonymised texts, at most 160 characters each
    QString onde;         // the closest: "cartório", "comarca" or "estado"
};

// The categories already required in the notes of the office named by cns,
// comarca and uf: a note of the same CNS digits counts as "cartório", of the
// same comarca and UF (an empty UF equals an empty UF) as "comarca", of the
// same UF as "estado" (names compared in comparison form). Most frequent
// first, equal counts in category order.
std::vector<ExigenciaRecorrente> exigenciasRecorrentes(const std::vector<NotaDevolutiva>& notas, const QString& cns,
                                                       const QString& comarca, const QString& uf);

// One banner line of what the office of nota already asked in the other
// notes (those of another id; all of them for an unsaved note): up to limite
// items, at least one when there is any, joined by " · ". Empty when nothing
// was asked before.
QString resumoRecorrentes(const std::vector<NotaDevolutiva>& notas, const NotaDevolutiva& nota, int limite);

} // namespace Zelvar
