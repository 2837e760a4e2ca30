#pragma once

#include <QString>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "registry_rules/anonimizacao/Anonimizar.h"

// What the tables of the masking tests are made of.

namespace Zelvar {

// A line of a return note and what the collective bank receives of it.
struct LinhaAnonimizada
{
    const char* texto;
    const char* anonimo;
};

// One form of a table both ways: the lines whose person's data goes
// ("sai", with what the bank receives of them) and those the bank receives
// word for word ("fica").
struct FormaAnonimizada
{
    const char* nome;
    std::vector<LinhaAnonimizada> sai;
    std::vector<const char*> fica;
};

inline void PrintTo(const FormaAnonimizada& f, std::ostream* os)
{
    *os << f.nome;
}

// Each line of the form as it says, and a second pass over what goes
// changes nothing (the windows clean again what a first pass cleaned).
inline void conferirForma(const FormaAnonimizada& forma)
{
    for (const LinhaAnonimizada& l : forma.sai) {
        SCOPED_TRACE(l.texto);
        const QString uma = anonimizar(QString::fromUtf8(l.texto), {});
        EXPECT_EQ(uma, QString::fromUtf8(l.anonimo));
        EXPECT_EQ(anonimizar(uma, {}), uma) << "segunda passada";
    }
    for (const char* texto : forma.fica) {
        SCOPED_TRACE(texto);
        EXPECT_EQ(anonimizar(QString::fromUtf8(texto), {}), QString::fromUtf8(texto));
    }
}

} // namespace Zelvar
