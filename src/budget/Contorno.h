#pragma once

#include "budget/Orcamento.h"

#include <QByteArray>
#include <QIODevice>
#include <QPointF>
#include <QString>

#include <functional>
#include <vector>

// What a budget takes from an outline file that the client or the engineer
// drew in a globe viewer: a KML document, or a KMZ (a ZIP holding KML
// documents). No window here: the editor reads the file, asks the zone and
// shows what these functions decide. The KML text is read in
// budget/ContornoKml.cpp, the plane's rings measured in budget/Contorno.cpp;
// the file, the KMZ and the import in budget/ContornoArquivo.cpp.
namespace Zelvar {

// Beyond these an import is refused whole: a file (or the KML entry of a
// KMZ) of more bytes, or more lines than a budget's table can hold.
constexpr qint64 kMaxBytesContorno = 64LL * 1024 * 1024;
constexpr int kMaxLinhasContorno = 5000;

// The outline in a KML file, or in the first entry of a KMZ whose name ends
// with ".kml" (names and the ".kmz" of caminho compared without case). Any
// other path is read as KML, a ".zip" too. Empty, with erro set to the
// message to show, when there is nothing to import: "O KMZ não tem um
// arquivo KML.", "O KMZ está danificado; o KML dentro dele não pôde ser
// lido.", "Nenhum polígono ou linha no arquivo." or, past the limits
// above, "Arquivo grande demais para importar (até 64 MB e 5.000 linhas).".
// erro is left alone otherwise. bytes may be cut after kMaxBytesContorno + 1
// bytes: a longer file is refused all the same.
ConteudoKml contornoDoArquivo(const QByteArray& bytes, const QString& caminho, QString* erro);
// The same from an open file, read from where it stands: a KML as it
// streams by, never whole in memory; a KMZ (or a device whose size is not
// known) through its first kMaxBytesContorno + 1 bytes.
ConteudoKml contornoDoArquivo(QIODevice* arquivo, const QString& caminho, QString* erro);

// What an import adds to a budget: the ring of largest area in the plane
// (the first of equal ones) and one "KML" section per line, in file order,
// every point converted by paraUtm. A line's section is a fence of its
// converted length, no monuments, a non-certified neighbour named as the
// line. A ring or line with a point that is no place on the globe
// (longitude beyond ±180°, latitude beyond ±90°), or whose area or length is
// not finite once converted, is left out; when that leaves nothing of a file
// that had some, erro says why. The content is taken by value and its
// points converted where they are: move it in when it is not needed again.
struct ImportacaoKml
{
    std::vector<QPointF> anel; // empty: the budget keeps its polygon
    std::vector<Trecho> trechos;
    QString erro; // set only when nothing is imported from what the file had
};
ImportacaoKml importacaoDoKml(ConteudoKml conteudo, const std::function<QPointF(QPointF)>& paraUtm);

// The UTM zone of a longitude in degrees: floor((longitude + 180) / 6) + 1,
// 60 at 180°; 0 (no zone) beyond ±180° or for NaN.
int fusoDaLongitude(double longitude);
// The zone proposed for the file: from the first point of the first
// polygon, else of the first line; 0 for an empty content or a longitude
// beyond ±180°.
int fusoSugerido(const ConteudoKml& conteudo);

} // namespace Zelvar
