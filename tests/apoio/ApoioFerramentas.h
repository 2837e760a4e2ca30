#pragma once

// A test that needs what this machine lacks and the continuous integration's
// has: skipped on a developer's machine, a failure in continuous integration
// (CI=true). FALTA_FERRAMENTA is for an outside program that judges the
// output (LibreOffice, poppler, python-docx, xmllint, ...), which
// scripts/dependencias.sh installs there; FALTA_NESTA_MAQUINA for the rest
// (the integration runs as root, which can switch to an unprivileged user).

#include <QString>
#include <QtGlobal>
#include <gtest/gtest.h>

#define FALTA_NESTA_MAQUINA(oQue, texto)                                                                               \
    do {                                                                                                               \
        if (qEnvironmentVariable("CI") == QLatin1String("true"))                                                       \
            FAIL() << "falta " << (oQue) << " que a integração contínua tem: " << (texto);                             \
        GTEST_SKIP() << (texto);                                                                                       \
    } while (false)

#define FALTA_FERRAMENTA(texto) FALTA_NESTA_MAQUINA("uma ferramenta", texto)
