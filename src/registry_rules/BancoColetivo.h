#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "registry_rules/Cartorio.h"

// What a saved return note gives the collective bank of requirements. The
// engineer sees it before anything goes: each requirement as it would be
// sent, with what anonimizar masked shown as its tags; a text the engineer
// edits there goes through anonimizar again, and a requirement left out
// does not go. The bank counts what each office asks, so each requirement
// goes once, under a key of its own, and its answer, typed later, goes under
// the same key to replace what went. What the engineer declines is not put
// again until it changes; a preview closed without a choice decides nothing.
// The note records as gone only what the service accepted. Pure functions;
// the window that shows it is registry_windows/EnvioAoBancoJanela.cpp.
namespace Zelvar {

// What of a requirement was put to the engineer before: nothing; declined
// as it stood then, and changed since; gone without its answer, which goes
// now; gone with an office since corrected.
enum class AntesNoBanco { Nada, Recusada, SemAtendimento, OutroCartorio };

// One requirement as it would go to the bank.
struct ExigenciaParaOBanco
{
    CategoriaExig categoria = CategoriaExig::Outra;
    QString texto;          // as anonimizar leaves it
    QString solucao;        // the answer as anonimizar leaves it; empty while the requirement is not resolved
    bool vai = true;        // false once the engineer leaves it out
    bool resolvida = false; // whether it has an answer to share at all
    QString chave;          // the requirement's key in the bank
    int indice = -1;        // the requirement's place in the note
    QString forma;          // the requirement as it stands now (ExigenciaNoBanco::decidida)
    AntesNoBanco antes = AntesNoBanco::Nada;
    // The words of its text and answer that anonimizar masked on weak
    // evidence, as the note wrote them (anonimizarComDuvidas): the preview
    // shows them to the engineer, first; they never go.
    QStringList duvidosos;
};

bool operator==(const ExigenciaParaOBanco& a, const ExigenciaParaOBanco& b);

// The office as it goes with the requirements, each field as the note
// holds it. Nothing else of the note travels: no office name, property,
// registration or prenotation number, date or file.
CartorioParaOBanco cartorioParaOBanco(const NotaDevolutiva& nota);

// The names anonimizar masks in what goes: those given (the property's
// people, known from the drawing and the registry, and its name) and the
// property's name as the note holds it.
QStringList conhecidosDaNota(const NotaDevolutiva& nota, const QStringList& nomes);

// The key of a requirement in the bank: a digest keyed by sal, a secret of
// this data folder, of the note's id, the requirement's text in its
// comparison form and ordem, how many requirements before it in the note
// have that same text. The same requirement of the same note keeps its key
// when the note is split or read again; without sal nothing of the note or
// the text can be told from it.
QString chaveNoBanco(const QString& sal, const QString& idNota, const QString& texto, int ordem);

// What of the note would go now, in its order, leaving out each requirement
// the engineer decided on as it stands (its record's "decidida"): each
// requirement of which nothing went, with its category, its text through
// anonimizar and, when resolved, its answer through anonimizar (an answer
// still being worked out is no answer to share), under its key; and each
// requirement that went, with the text and the key it went with and the
// answer it has now, when it went without an answer and has one, or when the
// note's office is no longer the one it went with; each says which of these
// it is (antes). The names of conhecidosDaNota are masked however the note
// writes them.
std::vector<ExigenciaParaOBanco> exigenciasParaOBanco(const NotaDevolutiva& nota, const QStringList& nomes,
                                                      const QString& sal);

// The places in lista of the requirements with words masked on weak
// evidence, in order: the preview marks them and opens on the first, so
// that the engineer sees the doubtful ones first.
std::vector<size_t> duvidosasDaPrevia(const std::vector<ExigenciaParaOBanco>& lista);

// A text the engineer typed over a shown one, as it then goes: trimmed and
// through anonimizar again, so that an edit cannot put back what was masked.
QString editadoParaOBanco(const QString& digitado, const QStringList& nomes);

// What "Enviar" sends of the reviewed list: the requirements not left out
// whose text is not empty, in order, each as it stands.
std::vector<ExigenciaParaOBanco> oQueVaiAoBanco(const std::vector<ExigenciaParaOBanco>& revistas);

// The engineer declined what was put (postas, exigenciasParaOBanco's) and
// did not let go (vao, what oQueVaiAoBanco gave; empty for "Não enviar"):
// each such requirement of the note, found by its key, records that it was
// declined as it stood then; what went of it before stays as it went.
void recusarNoBanco(NotaDevolutiva& nota, const std::vector<ExigenciaParaOBanco>& postas,
                    const std::vector<ExigenciaParaOBanco>& vao, const QString& sal);

// What the service accepted (aceitas, sent with the office cartorio): each
// requirement of the note under the key of one of them records its text and
// answer as they went, the office, and that it was decided on as it stood
// when it went. True when the note changed.
bool registrarNoBanco(NotaDevolutiva& nota, const CartorioParaOBanco& cartorio,
                      const std::vector<ExigenciaParaOBanco>& aceitas, const QString& sal);

// Whether any requirement of the note was put to the engineer.
bool algumaNoBanco(const NotaDevolutiva& nota);

// A note answered before requirements had keys, whose requirements went
// without one, or were left out, in a way no longer known: the first time,
// every requirement, and after that each one an older version closed
// (ExigenciaNoBanco), recorded as declined as it stands under its key, so
// that nothing of it is put again unless it changes.
void encerrarNoBanco(NotaDevolutiva& nota, const QString& sal);

} // namespace Zelvar
