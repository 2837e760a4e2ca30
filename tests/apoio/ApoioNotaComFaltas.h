#pragma once

// A saved return note of one office that asks for documents: what the
// checklist's readiness reads back from the notes folder; and the lines and
// the message the host's checklist is expected to get.

#include <QJsonObject>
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

// The message of a synchronisation: %1 items marked ready, %2 requirements added.
inline const QString kMensagemDoChecklist = "Quarvel Zelvar \u2014 checklist: %1 item(ns) marcados como prontos, "
                                            "%2 exigência(s) do cartório acrescentada(s)";
inline const QString kGrupoDoCartorio = "Cartório (CRI)";
inline const QString kDocumentoFaltando = "Documento faltando \u2014 já exigido";

// A line of the host's checklist.
inline QJsonObject itemDoChecklist(const QString& grupo, const QString& nome, int estado)
{
    return QJsonObject{{"grupo", grupo}, {"nome", nome}, {"estado", estado}};
}
