#pragma once

// Random bank entries for the differential tests of the document bank: few
// values per field, so that groups repeat, clash in case and dots, and fall
// apart in bank order.

#include <QDate>
#include <QStringList>

#include <random>

#include "ApoioSorteio.h"
#include "storage/Banco.h"

inline Zelvar::EntradaBanco entradaAleatoria(std::mt19937& g, int k)
{
    Zelvar::EntradaBanco e;
    e.id = QStringLiteral("d%1").arg(k);
    e.tipo = umDe(g, {"m", "m", "c", "i"}) == "m" ? Zelvar::TipoDoc::Matricula : Zelvar::TipoDoc::Ccir;
    e.uf = umDe(g, {"GO", "SP", "", "go"});
    e.comarca = umDe(g, {"Silvânia", "SILVANIA", "Itu", "", "São Manuel"});
    e.cartorio = umDe(g, {"1º CRI", "Cartório de Itu", ""});
    e.cns = umDe(g, {"01.234-5", "012345", "", "9"});
    e.numero = umDe(g, {"12.345", "12345", "1.2", "", "٣٤"});
    e.descricao = umDe(g, {"certidão de inteiro teor", "Certidão; atualizada", ""});
    e.data = umDe(g, {"a", "b"}) == "a" ? QDate(2024, 1, 1).addDays(k) : QDate();
    e.campos.insert("proprietarios", umDe(g, {"Maria da Silva", "JOSÉ", ""}));
    return e;
}
