#pragma once

// A saved return note of one office that asks for documents: what the
// checklist's readiness reads back from the notes folder.

#include <QString>
#include <gtest/gtest.h>

#include "storage/Notas.h"

// Saves a note of that office (CNS, comarca, UF) with that many
// requirements of a missing document.
inline void guardarNotaComFaltas(const QString& cns, const QString& comarca, const QString& uf, int quantasFaltando)
{
    Zelvar::NotaDevolutiva nota;
    nota.cns = cns;
    nota.comarca = comarca;
    nota.uf = uf;
    for (int i = 0; i < quantasFaltando; ++i) {
        Zelvar::Exigencia e;
        e.texto = QString("Apresentar a certidão de ônus número %1.").arg(i);
        e.categoria = Zelvar::CategoriaExig::DocumentoFaltando;
        nota.exigencias.push_back(e);
    }
    ASSERT_TRUE(Zelvar::gravarNota(nota));
}
