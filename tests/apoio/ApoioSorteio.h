#pragma once

// One of the options, drawn by the generator: the random registries and
// banks of the differential tests draw their values with it.

#include <QString>
#include <QStringList>

#include <random>

inline QString umDe(std::mt19937& g, const QStringList& opcoes)
{
    return opcoes[std::uniform_int_distribution<qsizetype>(0, opcoes.size() - 1)(g)];
}
