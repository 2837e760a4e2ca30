#pragma once

// A test judged by an outside program (LibreOffice, poppler, python-docx,
// xmllint, ...) that this machine lacks: skipped on a developer's machine,
// a failure in continuous integration (CI=true), where
// scripts/dependencias.sh installs every one of them.

#include <QString>
#include <QtGlobal>
#include <gtest/gtest.h>

#define FALTA_FERRAMENTA(texto)                                                                                        \
    do {                                                                                                               \
        if (qEnvironmentVariable("CI") == QLatin1String("true"))                                                       \
            FAIL() << "falta uma ferramenta que a integração contínua instala: " << (texto);                           \
        GTEST_SKIP() << (texto);                                                                                       \
    } while (false)
