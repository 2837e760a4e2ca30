/*
 * Makes one streaming pass over a part's XML with a stack of the elements still open. Each start
 * tag is judged against its parent, on top of the stack, for its place in the parent's sequence;
 * each end tag is judged by what its element gathered while open. Faults are collected rather than
 * stopping the pass, so one call lists them in document order, and an empty list means none was
 * found.
 */
#pragma once

// The order Word insists on inside a WordprocessingML part, for the tests of
// every document the module writes.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <map>
#include <vector>

#include "formats/DocxSimples.h"

// Word refuses, as unreadable content, a package whose property elements are
// out of the schema's sequence, a table without a row or a cell without a
// paragraph, where LibreOffice and python-docx forgive them. The ranks below
// are the schema's sequences (equal ranks may come in any order), limited to
// the elements the module's documents use; the faults found are returned as text.
inline QStringList foraDoEsquemaWord(const QByteArray& xml)
{
    // The key is the parent and the list its direct children in order. A parent without an entry
    // has its children's order unchecked, but a listed parent reports any Word child its list
    // lacks, so an element newly used under it must be added here at its schema place.
    static const std::map<QString, QStringList> sequencias = {
        {"tbl", {"tblPr", "tblGrid", "tr"}},
        {"tblPr",
         {"tblStyle", "tblpPr", "tblOverlap", "bidiVisual", "tblStyleRowBandSize", "tblStyleColBandSize", "tblW", "jc",
          "tblCellSpacing", "tblInd", "tblBorders", "shd", "tblLayout", "tblCellMar", "tblLook"}},
        {"tblBorders", {"top", "left", "bottom", "right", "insideH", "insideV"}},
        {"tr", {"trPr", "tc"}},
        {"tcPr",
         {"cnfStyle", "tcW", "gridSpan", "hMerge", "vMerge", "tcBorders", "shd", "noWrap", "tcMar", "textDirection",
          "tcFitText", "vAlign", "hideMark"}},
        {"tcBorders", {"top", "left", "bottom", "right", "insideH", "insideV", "tl2br", "tr2bl"}},
        {"pPr",
         {"pStyle",
          "keepNext",
          "keepLines",
          "pageBreakBefore",
          "framePr",
          "widowControl",
          "numPr",
          "suppressLineNumbers",
          "pBdr",
          "shd",
          "tabs",
          "suppressAutoHyphens",
          "kinsoku",
          "wordWrap",
          "overflowPunct",
          "topLinePunct",
          "autoSpaceDE",
          "autoSpaceDN",
          "bidi",
          "adjustRightInd",
          "snapToGrid",
          "spacing",
          "ind",
          "contextualSpacing",
          "mirrorIndents",
          "suppressOverlap",
          "jc",
          "textDirection",
          "textAlignment",
          "textboxTightWrap",
          "outlineLvl",
          "divId",
          "cnfStyle",
          "rPr"}},
        {"pBdr", {"top", "left", "bottom", "right", "between", "bar"}},
        {"rPr",
         {"rStyle",  "rFonts",  "b",      "bCs",     "i",         "iCs",     "caps",       "smallCaps", "strike",
          "dstrike", "outline", "shadow", "emboss",  "imprint",   "noProof", "snapToGrid", "vanish",    "webHidden",
          "color",   "spacing", "w",      "kern",    "position",  "sz",      "szCs",       "highlight", "u",
          "effect",  "bdr",     "shd",    "fitText", "vertAlign", "rtl",     "cs",         "em",        "lang"}},
        {"style",
         {"name", "aliases", "basedOn", "next", "link", "autoRedefine", "uiPriority", "semiHidden", "unhideWhenUsed",
          "qFormat", "locked", "personal", "personalCompose", "personalReply", "rsid", "pPr", "rPr"}},
        {"sectPr", {"footerReference", "footnotePr", "endnotePr", "type", "pgSz", "pgMar"}},
    };
    const QString w = QString::fromLatin1(DocxSimples::kNsWord);
    struct Aberto
    {
        QString nome;
        // The furthest index reached by the children so far; -1 lets the first one stand anywhere
        // in the sequence.
        int posicao = -1;
        int linhas = 0;
        int blocos = 0;
    };
    QStringList faltas;
    std::vector<Aberto> pilha;
    QXmlStreamReader leitor(xml);
    while (!leitor.atEnd()) {
        leitor.readNext();
        if (leitor.isStartElement()) {
            // Names are compared by namespace, not prefix. An element of another namespace gets an
            // empty name, which is neither ranked nor counted and has no sequence for its own
            // children.
            const QString nome = leitor.namespaceUri() == w ? leitor.name().toString() : QString();
            if (!pilha.empty() && !nome.isEmpty()) {
                Aberto& pai = pilha.back();
                // Only direct children count, so the rows of a nested table never make up for an
                // outer table without any.
                pai.linhas += nome == QLatin1String("tr");
                pai.blocos += nome == QLatin1String("p") || nome == QLatin1String("tbl");
                const auto seq = sequencias.find(pai.nome);
                if (seq != sequencias.end()) {
                    const int posicao = static_cast<int>(seq->second.indexOf(nome));
                    // In tblPr, jc has index 7 and tblW 6: tblW then jc passes, jc then tblW gives
                    // "tblPr/tblW". An equal index passes, which lets tr and tc repeat.
                    if (posicao < 0 || posicao < pai.posicao)
                        faltas << pai.nome + QStringLiteral("/") + nome;
                    // The maximum keeps a misplaced or unlisted child from lowering the mark for
                    // those after it.
                    pai.posicao = std::max(pai.posicao, posicao);
                }
            }
            // Pushed even when the name is empty, because every end tag pops one entry. The push
            // may move the stack's storage, so pai must not be used after it.
            pilha.push_back(Aberto{nome});
        } else if (leitor.isEndElement()) {
            const Aberto& fim = pilha.back();
            if (fim.nome == QLatin1String("tbl") && fim.linhas == 0)
                faltas << QStringLiteral("tabela sem linha");
            if (fim.nome == QLatin1String("tc") && fim.blocos == 0)
                faltas << QStringLiteral("célula sem parágrafo");
            pilha.pop_back();
        }
    }
    // A parse error ends the loop, so its message comes last, and elements still open then are not
    // checked for missing rows or paragraphs.
    if (leitor.hasError())
        faltas << leitor.errorString();
    return faltas;
}
