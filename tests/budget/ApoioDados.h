#pragma once

// The files of the budget tests' data folder (tests/dados/budget).

#include <QByteArray>
#include <QString>

#include "ApoioArquivosTeste.h"

// The bytes of that file of the folder; empty when it cannot be read.
inline QByteArray dados(const QString& nome)
{
    return lerBytes(QStringLiteral(ZELVAR_DADOS_TESTE "/budget/") + nome);
}
