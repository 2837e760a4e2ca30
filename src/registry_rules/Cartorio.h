#pragma once

#include <QDate>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <vector>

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

    // Seven keys, always all written.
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

// The fields of the return note's form that a save checks, in the form's
// order.
enum class CampoDaNota : int {
    Nenhum = 0,
    Cartorio,
    Cns,
    Uf,
    Prenotacao,
    Matricula,
    Exigencias, // the note has none
    Exigencia,  // one requirement, by its row
};

// Why a note cannot be saved as it stands; an empty motivo when it can.
struct RecusaDaNota
{
    CampoDaNota campo = CampoDaNota::Nenhum;
    int exigencia = -1; // the requirement's index when campo is Exigencia
    QString motivo;     // names the field by its label, as the form shows it
};

// The first refusal in the form's order: the office ("Cartório") must be
// named; CNS, UF, prenotação and matrícula, when filled, must be what they
// are (records/ValoresDigitados); the note needs at least one requirement,
// and each requirement its text.
RecusaDaNota recusaDaNota(const NotaDevolutiva& nota);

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
// and only this.
//
// The text is first brought to one form (Unicode NFC, so that accents copied
// from a PDF as separate marks are letters again; typographic apostrophes
// "’" folded to "'"). The technical responsible's professional numbers
// (after CREA, CFT, CAU, ART, TRT, RRT, the INCRA credential) are set aside
// and come back as written: no rule reads one as a phone or a CPF. Then, in
// this order:
// - the names in nomes (the people of the property, known from the drawing
//   and the registry) of two words or more, in any case, with or without
//   accents and particles, a word before the last as its initial ("S. P. de
//   Almeida"), the surnames first ("ALMEIDA, Sebastião Pereira de"), as
//   whole words: "[nome]"; and the first name of each alone
//   where written with a capital ("os herdeiros de Sebastião"), save a
//   company's or a term;
// - e-mail addresses: "[e-mail]";
// - the number after matrícula, prenotação, transcrição, protocolo, CCIR,
//   CAR, NIRF, SNCR or "código do imóvel" (a list of them too), the word
//   kept: "matrícula [nº]" ("CCIR 2022/2023" names years and stays); so too
//   after "título de eleitor", PIS, PASEP, NIS, NIT, CNH, "carteira
//   nacional de habilitação", CTPS (with its series), passport, RNM or
//   "Registro Nacional Migratório" ("CNH [nº]"), a health card of fifteen
//   digits ("cartão SUS", "CNS"), a bank's agency and account;
// - a date of birth, a marriage or a death after "nascido(a)", "nascida
//   aos", "data de nascimento", "nasc.", "DN", "D.N.", "casados em",
//   "falecido em", "óbito ocorrido em"..., in figures, with its month in
//   words or abbreviated, or all in words: "nascido em [data]";
// - CNPJ and CPF in every usual writing (points, dashes, blanks or none,
//   glued to "nº"), never digits of a code with letters ("BR2023…"):
//   "[CNPJ]", "[CPF]"; an RG, a "cédula (de identidade)", a "CI" or "C.I."
//   with its number and issuer, or a number with its issuer alone
//   ("34.567.890-2 SSP/GO") or in its shape alone ("12.345.678-9"): "[RG]";
//   phones with their area code, or after "tel."/"fone"/"celular", the
//   mobile's 9 joined or apart, a mobile's nine digits and a landline's
//   eight with their dash anywhere: "[telefone]";
// - a street (rua, avenida, av, travessa, alameda, praça, estrada, rodovia,
//   largo, via, beco, quadra..., in any case, an abbreviation with or
//   without its dot) with its name and a number, and the complement,
//   district and CEP after it, or with a block and lot for a number ("Rua 9,
//   Qd. 31, Lt. 12, Setor Sul"): "[endereço]"; not when the name is only
//   particles or holds a document's kind, nor when the number counts or
//   measures something ("a estrada de 6 m", "2ª via da Certidão de
//   Casamento, 30 dias", "via Correios, 2 vias", "Avenida Goiás, 12,50 m");
//   where a person lives without the street's kind ("residente na Sete de
//   Setembro, 123"), a post-office box: "[endereço]"; a CEP elsewhere:
//   "[CEP]";
// - in doubt, any number of seven digits or more left: "[nº]"; a measure,
//   an amount, a coordinate, a date or a citation with its year stays;
// - people's names: "[nome]".
//
// The rule for names, which errs toward masking: the collective bank loses
// little by a word too many, a person much by a name that leaves. A run is a
// sequence of words that begin with a capital (or initials, "J.", or a name
// an earlier pass tagged), joined by blanks and one particle at most: "da",
// "de", "do", "das", "dos", "e", or a foreign one, "de la", "van", "von",
// "di" (any case); "d'Ávila" and "Jean-Luc" are words. A word of a fixed
// list of terms (words a sentence opens with, "Juntar", "Apresentar";
// document kinds, "Certidão", "Casamento", "Matrícula", and the words of
// documents' and acts' names, "Reconhecimento", "Limites", "Usucapião";
// institutions, "Registro", "Imóveis", "Cartório", "Prefeitura", "INCRA";
// street kinds; the acronyms CCIR, ITR, CAR, CNS, ART, SIGEF, CNH, PIS...;
// offices, "Promotor", "Juiz"; roles, "Confrontante"; a person's
// qualification, "brasileiro"; states, directions, months; Roman numerals)
// splits a run and stays, and so does a verb that opens a sentence
// ("Assinou"). What is left between terms is a name when it holds two words
// or more, unless it is a place: its first word begins a place's name
// ("São", "Santa", "Boa", "Ribeirão", "Vila"...), it follows a word that
// places it ("comarca de", "Imóveis de", "Rua", "Córrego"; not "via", as
// often a preposition), or a state follows it ("Embu das Artes/SP"); a
// place's kind begins it too ("Bairro da Lagoinha"). In capitals, a part
// made only of ordinary words of Debian's pt_BR dictionary (classeDaPalavra)
// is no name in a note written all in capitals ("DEVERÁ SER APRESENTADA NO
// ORIGINAL"), save where a name stands: after a role, an act or a person's
// document ("O CONFRONTANTE ROCHA PEREIRA", "ANUÊNCIA DE", "RG de"), after
// "tratar com", or before a qualification (", BRASILEIRO"); a run in
// capitals inside a note in small letters stands where a name does too. In
// a name's place a verb opening the run makes it a sentence ("A
// PROPRIETÁRIA APRESENTOU"). One word alone is a name after a treatment
// ("Sr.", "Sra.", "Dona", "Seu"), a role or an act ("o vizinho Dito", "a
// assinatura de Maria"), in parentheses after a name ("Dito (Benedito)"),
// or, written with small letters inside a sentence, when the dictionary
// does not know it, save where a town stands ("tratar com Zuleide" goes,
// "em Sorocaba", ", Goiânia" stay); a word in capitals alone is an acronym.
// Written without capitals after a treatment, a role or an act, the words up
// to a term or a verb are a name when there are three, or when the
// dictionary does not know one of them ("a sra. joana ferreira lopes",
// "assinatura de josé carlos oliveira"). So "Certidão de Óbito de Maria
// Aparecida Souza" keeps "Certidão de Óbito de"; a town of two words
// outside those forms goes ("Itapecerica da Serra" alone), and a heading of
// unlisted words goes too. What stays: document kinds and names, roles,
// acronyms, the office's kind, towns in their place, rivers and mountains,
// legal citations, areas and measures, years, CNS numbers of offices, dates
// other than a person's, deadlines, roads without a number.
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
