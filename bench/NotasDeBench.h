#pragma once

#include "storage/Notas.h"

#include <QString>

#include <functional>

// The stored return notes the benches run over, written to the data folder
// once before the benchmarks.

// The three requirements a sample note holds: texts a registry office
// writes, which the classification sorts into different categories.
inline const char* const kTextosDeExigencia[3] = {
    "Apresentar a certidão de ônus reais atualizada da matrícula nº 23.456, expedida há menos de 30 dias.",
    "A área do memorial descritivo diverge da área constante da matrícula; retificar ou justificar.",
    "Falta a anuência do confrontante JOÃO DA SILVA PEREIRA, CPF 123.456.789-09, com firma reconhecida.",
};

// Requirement i of note n: its sample text, the categories taken in turn
// so that together the notes cover all of them.
inline Zelvar::Exigencia exigenciaDeAmostra(int n, int i)
{
    Zelvar::Exigencia e;
    e.texto = QString::fromUtf8(kTextosDeExigencia[i]);
    e.categoria = Zelvar::CategoriaExig((n + i) % 8);
    return e;
}

// Stores quantas notes, "Nota devolutiva <n>", each with its office's data
// from dados and three requirements from exigencia; false at the first note
// that cannot be written.
inline bool guardarNotas(int quantas, const std::function<void(Zelvar::NotaDevolutiva&, int n)>& dados,
                         const std::function<Zelvar::Exigencia(int n, int i)>& exigencia = exigenciaDeAmostra)
{
    for (int n = 0; n < quantas; ++n) {
        Zelvar::NotaDevolutiva nota;
        dados(nota, n);
        nota.texto = QStringLiteral("Nota devolutiva %1").arg(n);
        for (int i = 0; i < 3; ++i)
            nota.exigencias.push_back(exigencia(n, i));
        if (!Zelvar::gravarNota(nota))
            return false;
    }
    return true;
}
