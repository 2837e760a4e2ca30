#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "juiz/Julgamento.h"

// Received files judged outside the host: each file is opened by the judge
// program (zelvar_juiz, juiz/Julgamento.h) in a process of its own, which is
// ended when it passes the time bound, so a PDF on which Qt's PDF module
// hangs or crashes costs that process and never the host. Code in
// recebidos/JuizDeArquivos.cpp.
namespace Zelvar {

// The time bound of the judge on one file, in milliseconds of the
// processor time it spends on it, from the moment it has the file and has
// said it started (kJuizPronto): the environment variable
// ZELVAR_JUIZ_LIMITE_MS when it holds a number above 0 (the tests shorten
// it), else kLimiteDoJuizPadraoMs. A judge starved by a busy machine is
// given up to twenty times the bound on the clock, and one that spends no
// processor time at all four times the bound, before it is given up as the
// reader's failure, never the file's.
// Measured on the sanitised Debug build, on a busy machine: each sample
// document under 0.06 s, a 12 MB scan of 40 pages 0.004 s, 12 MB of junk
// named x.pdf 0.5 s, a 12-megapixel PNG photo decoded 0.9 to 1.3 s; 10 s is
// far above what a real file takes.
inline constexpr int kLimiteDoJuizPadraoMs = 10000;
int limiteDoJuizMs();
// The bound on its start, until it says kJuizPronto: the environment
// variable ZELVAR_JUIZ_PARTIDA_MS when it holds a number above 0, else
// kLimiteDaPartidaDoJuizMs, as loading the toolkit takes a good part of a
// second on a busy machine, and several judges start at once. A judge that
// passes it failed itself, not on its file.
inline constexpr int kLimiteDaPartidaDoJuizMs = 30000;
int limiteDaPartidaDoJuizMs();

// The judge program: the environment variable ZELVAR_JUIZ when set (the
// tests' stand-ins), else zelvar_juiz beside the file that holds this code
// (the plug-in), else where this build put it (the tests and benchmarks,
// which link the libraries and not the plug-in).
QString programaDoJuiz();

// Each file judged, in the order given. A file that is no regular file or
// cannot be opened is Danificado without any process (a pipe named x.pdf
// would block its reader). The judgement of a file's bytes (its name's kind
// too: PDF or image) is kept for the life of the process, so the same bytes
// under another name start no judge again; a judge that could not be started
// (SemJuiz) is not kept. The bytes are known by their fingerprint
// (recebidos/Impressao.h), which receberArquivos took off the host's
// thread before it asks. The rest is judged by as many judges at once as
// the machine has cores, each given its share of the files; the judges are
// kept ready for the next call, so a drop starts none while they wait, and
// one is taken only while it still answers (not ended, not stopped). A
// judge that fails on a file is ended with every process it started (it
// leads a group of its own), and the file goes once more to another judge
// before the failure is its verdict. Only a judge that worked on the file to
// the end speaks of it: a second judge that spends the bound's processor
// time on it (or that the processor bound it sets on itself ends) makes it
// Travou, one that crashes on it by a fault of its own (a segmentation
// fault, an abort) Caiu. Any other failure is the reader's, LeitorFalhou, never kept: a judge
// that broke its protocol, was found stopped, was ended from outside by any
// other signal (SIGTERM at logout, SIGKILL from the out-of-memory killer),
// exited without an answer, or was starved on the clock. A judge that never
// says kJuizPronto within its start's bound costs the drop that bound once:
// its file and every one still queued are LeitorFalhou, no other judge
// started for them. The files after a failed judge are judged by another.
// aoJulgar runs once with the judgements, later from the event loop (never
// before this returns, not even when nothing needed a judge), and never when
// contexto (when given) was destroyed meanwhile.
void julgarArquivos(const QStringList& caminhos, QObject* contexto,
                    std::function<void(const QList<Julgamento>&)> aoJulgar);

} // namespace Zelvar
