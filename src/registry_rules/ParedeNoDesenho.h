#pragma once

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

#include "QuarvelDesenho.h"
#include "records/Documentos.h"
#include "registry_rules/Parede.h"

// The boundary check as it meets the drawing: which points are the
// neighbour's certified vertices and which are field points, and what the
// check shows, stores and draws. Plain functions over the points the host
// reads; the window only carries the texts and shapes made here.
namespace Zelvar {

// The key of the drawing block that keeps the last check's counts.
inline constexpr char kBlocoParede[] = "zelvarParede";

// The points of one layer: how many are named with a SIGEF vertex code, and
// how many of those are the property's own perimeter vertices.
struct CamadaDePontos
{
    QString nome;
    int codificados = 0;
    int outros = 0;
    int doImovel = 0; // coded points that are vertices of the property itself
};

// The property's own perimeter vertices: the forms (formaDoVertice) of the
// "deCodigo" and "ateCodigo" of the drawing's neighbour segments.
QSet<QString> verticesDoImovel(const QJsonArray& trechos);

// Every layer that holds a point, in ascending order of the names (UTF-16
// code units, case counts); a coded point whose form is in doImovel also
// counts in doImovel.
std::vector<CamadaDePontos> camadasDosPontos(const std::vector<QuarvelPonto>& pontos,
                                             const QSet<QString>& doImovel = {});

// A layer starts ticked in exactly one list: as certified when it has a coded
// point, no fewer coded points than others, and coded points that are not
// all the property's own vertices (the property's own survey, as the farm's
// VERTICES layer, is no neighbour's SIGEF import), else as a field layer.
bool comecaCertificada(const CamadaDePontos& camada);
bool comecaDeCampo(const CamadaDePontos& camada);
QString rotuloCertificada(const CamadaDePontos& camada); // "CAMADA (3 vértice(s) SIGEF)"
QString rotuloDeCampo(const CamadaDePontos& camada);     // "CAMADA (6 ponto(s))"

struct PontosDaParede
{
    std::vector<VerticeCert> certificados; // in the drawing's order
    std::vector<PontoCampo> campo;         // in the drawing's order
};

// A point with a SIGEF code on a certified layer is a certified vertex (its
// whole name kept) and never also a field point; any other point on a field
// layer is a field point; the rest are left out.
PontosDaParede papeisDosPontos(const std::vector<QuarvelPonto>& pontos, const QSet<QString>& certificadas,
                               const QSet<QString>& deCampo);

// The colour of a vertex row: green for Confere and trusted, yellow for
// Atenção and without a field point, red beyond twice the precision.
Cor corDaSituacaoDoVertice(SituacaoVertice situacao);
// The bullet of the summary line: red when any vertex is beyond twice the
// precision, else yellow when any is in Atenção or without a field point,
// else green.
Cor corDaParede(const ResultadoParede& resultado);
// The summary line after its bullet: "5 vértice(s): 1 confere(m), …".
QString resumoDaParede(const ResultadoParede& resultado);

// The result table's cells of one vertex: vertex, professional, field point,
// deviation (3 decimals, "—" without a point), precision (2 decimals),
// situation.
QStringList celulasDoVertice(const ResultadoVertice& vertice);
// The summary table's cells of one professional: code (" (confiança)" when
// trusted), vertices, with a field point, Confere, Atenção, Fora, largest
// deviation ("—" when no vertex has a field point).
QStringList celulasDoCredenciado(const ResumoCredenciado& resumo);

// The block stored under kBlocoParede: the day and the five counts.
QJsonObject blocoDaParede(const ResultadoParede& resultado, const QDate& hoje);

// The table inserted into the drawing: every vertex, without the
// professional's column.
QString tituloDoQuadro();
QStringList cabecalhoDoQuadro();
std::vector<QStringList> linhasDoQuadro(const ResultadoParede& resultado);

// The squares around the vertices in Atenção or beyond twice the precision,
// each at the drawing point of the vertex's exact name (the last of equal
// names), half side four times the precision and at least 1 m, closed. A
// vertex no longer among the points is left out and counted: framing it at
// the origin would send the view far from the survey.
struct DestaqueDaParede
{
    std::vector<std::vector<QPointF>> contornos;
    int foraDoDesenho = 0;
};
DestaqueDaParede destaqueDaParede(const ResultadoParede& resultado, const std::vector<QuarvelPonto>& pontos);
// What the highlight adds to the summary line: " — nada a destacar" without
// a square, then " — N vértice(s) fora do desenho" when some were left out.
QString avisoDoDestaque(const DestaqueDaParede& destaque);

// The professionals of the check, for the trusted list: the summary rows'
// codes in their order, without the row of vertices that had no code.
QStringList credenciadosDaParede(const ResultadoParede& resultado);

} // namespace Zelvar
