#pragma once

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "QuarvelDesenho.h"
#include "records/Documentos.h"
#include "registry_rules/Cartorio.h"

// Following a return note up to its answer: how near the prenotation's
// deadline is, who still owes which requirement, how a note is named in a
// list of notes, and which shortcuts of a requirement can be offered now.
namespace Zelvar {

// The prenotation's deadline as the note's window shows it.
struct PrazoDaNota
{
    QString texto;
    Cor cor = Cor::Verde;
};

// The deadline a note's date gives when the note names none: 30 days after
// it; invalid without a date.
QDate vencimentoSugerido(const QDate& dataNota);

// Whole days from hoje to vencimento. Past: "vencida há %1 dia(s)", red.
// Otherwise "faltam %1 dia(s)", yellow up to 7 days (today included), green
// from 8. An invalid date gives an empty text, green.
PrazoDaNota prazoDaPrenotacao(const QDate& hoje, const QDate& vencimento);

// Why the reply letter cannot be written for the note, empty when it can:
// it answers the note of a day, so the note's date ("dataNota") must be
// known; a letter without it would name no note, or a wrong one.
Recusa recusaDaResposta(const NotaDevolutiva& nota);

// The name offered for the reply's file: "Resposta - prenotação N.docx",
// or, without a prenotation, "Resposta - nota de dd-MM-yyyy.docx" by the
// note's date ("Resposta.docx" without either). Not yet made safe as a
// file name (nomeArquivo).
QString nomeDaResposta(const NotaDevolutiva& nota);

// The unresolved requirements by who resolves them, numbered from 1 in the
// note's order: "Providências pendentes — Proprietário: itens 1, 3 ·
// Cartório: itens 2", parties in the order of Responsavel. "Todas as
// exigências atendidas." when every requirement is resolved; empty for a
// note without requirements.
QString providenciasPendentes(const NotaDevolutiva& nota);

// A note in the list of notes, two lines: "dd/MM/yyyy · property" (the
// office when there is no property; no date, and no " · " before the name,
// when it is invalid) and
// "prenotação N — P pendente(s)".
QString rotuloDaNota(const NotaDevolutiva& nota);
// Red while any requirement is pending, else green.
Cor corDaNota(const NotaDevolutiva& nota);

// The "Ir para" buttons of a requirement: the entries of irParaDaExigencia,
// in order, whose menu path temMenu finds and whose vertex temVertice finds
// (each asked only for an entry that has one), at most limite of them; no
// entry after the last one taken is looked at.
// The codes among codigos that name one of the drawing's points, each in
// formaDoVertice. One pass over the points that builds no text for a name
// unless it may be one of the codes, so that a drawing of many thousand
// points is read within a frame.
QSet<QString> verticesNoDesenho(const QStringList& codigos, const std::vector<QuarvelPonto>& pontos);

std::vector<IrPara> atalhosDisponiveis(const Exigencia& exigencia, const std::function<bool(const QString&)>& temMenu,
                                       const std::function<bool(const QString&)>& temVertice, int limite = 3);

} // namespace Zelvar
