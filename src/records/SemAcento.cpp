/*
 * Strips accents in one pass over the decomposed text, whose size bounds the result, so the buffer
 * is reserved once.
 */
#include "records/SemAcento.h"

namespace Zelvar {

QString semAcento(const QString& texto)
{
    const QString decomposto = texto.normalized(QString::NormalizationForm_D);
    QString resultado;
    resultado.reserve(decomposto.size());
    for (const QChar c : decomposto) {
        if (c.category() != QChar::Mark_NonSpacing)
            resultado.append(c);
    }
    return resultado;
}

} // namespace Zelvar
