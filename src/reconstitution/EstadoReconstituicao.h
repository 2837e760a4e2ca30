#pragma once

#include <QColor>
#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "QuarvelDesenho.h"
#include "budget/Divisas.h"
#include "reconstitution/Reconstituicao.h"
#include "reconstitution/ReconstituicaoEstudo.h"
#include "records/Documentos.h"

// The rules behind the reconstitution window: the state it keeps in the
// drawing, the surveyed ring and start vertex it is given by picks, the
// metres of its course table, what a run hands to the drawing and shows,
// where the deed file comes from, and the study it fills. The window only
// builds widgets, calls these and writes at once. The state, the deed file
// and the study in reconstitution/EstadoReconstituicao.cpp; the ring, the
// metres and what goes to the drawing in reconstitution/ReconstituicaoDesenho.cpp.
namespace Zelvar {

// ---- The state kept in the drawing ----

// Everything the window keeps, as the drawing block "zelvarReconstituicao"
// stores it; the window writes the whole block at its three store moments.
struct EstadoReconstituicao
{
    std::vector<Lance> lances; // the course table, top to bottom
    ParametrosReconstituicao parametros;
    std::vector<QPointF> levantamento; // the surveyed ring
    bool temPartida = false;           // a start vertex is known; (0, 0) is a point like any other
    QPointF partida;
    QString texto;                   // the pasted description, untrimmed
    QString conclusao;               // the study's conclusion as edited
    bool conclusaoAutomatica = true; // the conclusion is the model's and a run may replace it
    QStringList alertas;             // of the last reading by the online service
    // The courses as that reading filled the table: the reading's alerts
    // hold for these, not for courses edited since.
    std::vector<Lance> lancesLidos;
    QString pontoInicial;      // the start as the reading described it
    QString arquivo;           // the deed file; empty: none
    bool estudoGerado = false; // a study file was written at least once

    // The twelve keys, "lances" to "estudoGerado" and "lancesLidos";
    // "partida" is [] without a start vertex.
    QJsonObject paraJson() const;
    // Tolerant: an absent or mistyped key keeps the default; a course that is
    // no object is a default course; a ring point or a start is read only
    // from an array of exactly two values (a value that is no number reads
    // 0); alerts that are no text are skipped. A block written before the
    // courses read were kept takes its courses as the ones read, as its
    // alerts were always taken.
    static EstadoReconstituicao deJson(const QJsonObject& json);
};

// ---- The surveyed perimeter and the start vertex ----

// The ring of a picked perimeter: empty with fewer than 3 vertices; a last
// vertex repeating the first is dropped when more than 3 remain.
std::vector<QPointF> anelDoLevantamento(const std::vector<QPointF>& pontos);

// The start vertex once anel is the new perimeter: an earlier start that is
// a vertex of it stays, any other earlier start moves to its nearest vertex,
// and without an earlier start it is the ring's first vertex.
QPointF partidaNoAnel(const std::vector<QPointF>& anel, const QPointF& partida, bool temPartida);

// "perímetro: 4 vértices, 1,0000 ha · partida E 0,00 N 0,00", or
// "perímetro não escolhido" for fewer than 3 vertices.
QString textoDoLevantamento(const std::vector<QPointF>& anel, const QPointF& partida);

// ---- The course table ----

// What one row of the course table shows besides the course itself.
struct MetrosDaLinha
{
    // A course without measure: only the metres (empty) change, the bearing
    // cell keeps its colour and tip.
    bool semMedida = false;
    QString metros;            // "22,00", or "unidade?" for a unit no table knows
    bool rumoIlegivel = false; // a bearing typed that reads as none: red
    QString dica;              // "azimute 45°30'00\"" or "rumo não reconhecido"
};
MetrosDaLinha metrosDaLinha(const Lance& lance, double braca);

// ---- A run in the drawing and in the window ----

// What a successful run hands to the drawing: one dashed line per traced
// course and, for a closing gap above 1 cm, a dotted line from the last
// vertex to the first on its own layer; the labels L1…Ln at the end of each
// course (a course not traced puts its label on the previous one's).
struct DesenhoDaReconstituicao
{
    std::vector<QuarvelLinha> linhas;
    std::vector<QuarvelTexto> textos;
};
DesenhoDaReconstituicao desenhoDaReconstituicao(const ResultadoReconstituicao& resultado, const QString& camada,
                                                const QColor& cor, const QString& camadaFechamento,
                                                const QColor& corFechamento);

// The text colours of the three grades, as "#rrggbb".
struct CoresDasSituacoes
{
    QString coincide;
    QString atencao;
    QString diverge;
};

// The result's summary as rich text: closure, precision, perimeter and
// turns; the three areas; the deviations and the counts in their colours.
// escalaMarcada adds the scale found.
QString resumoDaReconstituicao(const ResultadoReconstituicao& resultado, bool escalaMarcada,
                               const CoresDasSituacoes& cores);

// The six cells of a course in the deviation table: "L1", the azimuth (or
// why it was not traced), metres, the two deviations and the grade.
QStringList celulasDoDesvio(const ResultadoLance& linha);

// ---- The deed file ----

// A stored document that may be the deed.
struct DocumentoCandidato
{
    TipoDoc tipo = TipoDoc::Outro;
    QString arquivo;
};

// A file the reconstitution can send as the deed: it exists and its suffix
// is one the module reads (a PDF or an image).
bool arquivoDeMatriculaAceito(const QString& caminho);

// Where the deed file comes from, in this order: the stored path, when it
// is still an accepted file; the first deed document of the property card
// with an accepted file, together with its "area" text; the first deed of
// the document bank (banco, asked only then) with an accepted file. Empty
// when none is.
struct ArquivoDaMatricula
{
    QString arquivo;
    QString area; // of the property card's document; empty otherwise
};
ArquivoDaMatricula arquivoDaMatricula(const QString& guardado, const std::vector<Documento>& documentosDoImovel,
                                      const std::function<std::vector<DocumentoCandidato>()>& banco);

// ---- The study ----

// Whether two course lists hold the same courses, field by field, in the
// same order.
bool mesmosLances(const std::vector<Lance>& a, const std::vector<Lance>& b);

// What the study prints under "Observações da leitura", true of the courses
// it prints: the start as the reading described it; then, while the courses
// are those the reading gave, the reading's own alerts. Once they were
// edited by hand (a course removed, moved, added or retyped), the reading's
// alerts speak of other courses: a line says they were left out, and each
// course without measure is named from the courses as they stand.
QStringList observacoesDaLeitura(const EstadoReconstituicao& estado);

// The study of the window's state and last result: the property, deed
// number and municipality of the drawing's identification block, the
// neighbours named in the host's segments (trimmed, one per segment), the
// notes of observacoesDaLeitura, and today's date. Without a drawing
// both JSON values are empty.
EstudoReconstituicao estudoDaJanela(const EstadoReconstituicao& estado, const ResultadoReconstituicao& resultado,
                                    const QJsonObject& identificacao, const QJsonArray& confrontantes,
                                    const QDate& hoje);

// "Reconstituição da matrícula 23.456.pdf": the deed number, else the
// property's name, made safe for a file name.
QString nomeDoEstudo(const EstudoReconstituicao& estudo, bool docx);

} // namespace Zelvar
