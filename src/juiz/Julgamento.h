#pragma once

#include <QByteArray>
#include <optional>

// What the judge of a received file (the program zelvar_juiz) answers about
// it, and the line it answers in, which the host links: the host reads a
// file with Qt's PDF module or the toolkit's image reader only in that
// program of its own (juiz/leitura/LeituraNoJuiz.h, a library the build
// keeps out of the plug-in), since a hostile file may hang or crash either.
// Code in juiz/Julgamento.cpp.
namespace Zelvar {

enum class Veredito {
    Documento,  // a PDF that opens with at least one page, or a whole image
    Danificado, // a PDF no reader opens: not a PDF, cut short, broken; or no regular file
    ComSenha,   // a PDF that opens only with a password (or a protection the reader cannot undo)
    SemPaginas, // a PDF whose structure opens, but no page of it can be read
    NaoImagem,  // a photo cut short, or whose pixels do not decode within the judge's bounds
    Pequena,    // a picture too small to hold a legible page (a thumbnail, an icon)
    Lisa,       // a picture in which no region of text is found: nothing in it to read
    // Never written by the judge: the host's own, about the judge.
    Travou,       // two judges in turn spent the time bound's processor time on it and were ended
    Caiu,         // two judges in turn crashed on it by a fault of their own, without an answer
    SemJuiz,      // the judge program could not be started
    LeitorFalhou, // the judge failed, not on the file: ended from outside, no answer, starved, never started
};

// Whether the verdict speaks of the reader and not of the file: never kept
// as the file's, since the next judge may read it.
inline bool vereditoDoLeitor(Veredito v)
{
    return v == Veredito::SemJuiz || v == Veredito::LeitorFalhou;
}

struct Julgamento
{
    Veredito veredito = Veredito::Danificado;
    int paginas = 0; // a PDF's pages when Documento (an image: 1); else 0
};

// The judge's first line, once it has started: the host's time bound runs
// on its files only from then on, not on the loading of the toolkit.
inline constexpr char kJuizPronto[] = "pronto";

// The judge's answer about one file, one line: its word and pages,
// "documento 3\n".
QByteArray linhaDoJulgamento(const Julgamento& julgamento);
// The judgement of a line the judge wrote (its end of line already
// stripped); nothing for any other line, and for a host's own verdict.
std::optional<Julgamento> julgamentoDaLinha(const QByteArray& linha);

} // namespace Zelvar
