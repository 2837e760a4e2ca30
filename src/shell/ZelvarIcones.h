#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class QPainter;

namespace Zelvar {

// Draws one icon in a 40 x 40 design box (origin top left, y down) with the
// host's outline colour; leaves the painter's state as it found it.
using PintorDeIcone = std::function<void(QPainter&, const QColor&)>;

// The module's 19 icons, drawn in code, as (icon key, painter) pairs: one
// for each tool of the catalogue, then "zelconfig" and "zelsobre".
// Outlines follow the host colour; meaning is carried by a few fixed accent
// colours, and every tool that uses the AI carries the same orange badge.
std::vector<std::pair<QString, PintorDeIcone>> iconesZelvar();

} // namespace Zelvar
