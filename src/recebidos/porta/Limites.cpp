/*
 * Builds the Portuguese texts that name a size cap, all through textoDoLimite so the figure is
 * written one way.
 */
#include "recebidos/porta/Limites.h"

namespace Zelvar {

QString textoDoLimite(qint64 bytes)
{
    // Integer division drops any remainder: 12582912 bytes give "12 MB", and so would one byte
    // more.
    return QStringLiteral("%1 MB").arg(bytes / (1024 * 1024));
}

QString textoDoTamanhoMaximo()
{
    return QStringLiteral("tem mais de %1, o maior arquivo que o Zelvar guarda")
        .arg(textoDoLimite(kTamanhoMaximoRecebido));
}

QString recusaPeloTamanho(const QString& nome)
{
    return QStringLiteral("%1 tem mais de %2 — reduza a resolução ou separe as páginas")
        .arg(nome, textoDoLimite(kTamanhoMaximoDoArquivo));
}

QString passaDoLimiteDoPedido(const QString& nome)
{
    return QStringLiteral("%1 passa de %2").arg(nome, textoDoLimite(kTamanhoMaximoDoArquivo));
}

} // namespace Zelvar
