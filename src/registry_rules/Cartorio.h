#pragma once

#include <QDate>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <vector>

#include "formats/Recusa.h"
#include "registry_rules/anonimizacao/Anonimizar.h"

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

// ---- Personal data stripped: anonimizar, registry_rules/anonimizacao/Anonimizar.h ----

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
