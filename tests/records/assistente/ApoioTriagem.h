#pragma once

// The listed documents of the wizard's rules' tests.

#include <QString>
#include <QStringList>

#include "ApoioDocumentos.h"
#include "records/assistente/Triagem.h"

namespace Zelvar {

// A fingerprint that reads no file: the text of the paths.
inline QString impressaoPeloTexto(const QStringList& arquivos)
{
    return QStringLiteral("H(%1)").arg(arquivos.join(','));
}

// A file dropped on the wizard, of that kind, going to that slot or marker;
// manual when the user chose where.
inline DocTriagem documento(const QString& arquivo, TipoDeDocumento tipo, const Destino& destino = {},
                            bool manual = false)
{
    DocTriagem d;
    d.arquivo = arquivo;
    d.tipo = tipo;
    d.destino = destino;
    d.manual = manual;
    return d;
}

} // namespace Zelvar
