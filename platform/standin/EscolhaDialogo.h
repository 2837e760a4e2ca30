#pragma once

#include "DesenhoSimulado.h"

#include <optional>
#include <vector>

class QWidget;

// The demo's stand-in for clicking in the drawing: the user ticks named
// points (taken in the drawing's order) or types coordinates, one
// "leste norte" pair per line. Nothing when the user cancels.
std::optional<std::vector<QPointF>> perguntarEscolha(QWidget* pai, const std::vector<QuarvelPonto>& pontos,
                                                     DesenhoSimulado::Escolha tipo, const QString& instrucao);

// Typed coordinates: one pair per line, separated by blanks, ";" or a tab,
// decimal point or comma. Empty lines are skipped; false with the line
// number in erro when a line is not a pair of numbers.
bool lerCoordenadasDigitadas(const QString& texto, std::vector<QPointF>* pontos, QString* erro);
