#pragma once

#include <QPointF>

// WGS84 geographic coordinates to UTM, as the host converts them.
namespace QuarvelUtm {

// The UTM zone (1 to 60) of a longitude in degrees.
int fusoDaLongitude(double longitude);

// Longitude (x) and latitude (y) in degrees to easting (x) and northing (y)
// in metres in the given zone (0 = the longitude's own zone). Southern
// latitudes get the false northing of 10 000 000 m.
QPointF geograficasParaUtm(const QPointF& lonLat, int fuso);

} // namespace QuarvelUtm
