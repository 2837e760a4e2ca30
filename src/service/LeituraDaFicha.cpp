#include "service/LeituraDaFicha.h"

#include "service/Aplicadores.h"

namespace Zelvar {

QString linhaDaLeitura(const Documento& lido, const Resposta& resposta, const QString& creditos)
{
    const QStringList alertas = alertasDaLeitura(resposta.resultado);
    const QString avisos =
        alertas.isEmpty() ? QString() : QStringLiteral(" — ⚠ ") + alertas.join(QStringLiteral("; ")).toHtmlEscaped();
    const QString gasto = resposta.gasto >= 0
                              ? QStringLiteral(" Gastou %1 QuarvelTokens.").arg(textoQuarvelTokens(resposta.gasto))
                              : QString();
    return QStringLiteral("Lido: %1 dado(s)%2.%3 %4").arg(lido.campos.size()).arg(avisos, gasto, creditos);
}

} // namespace Zelvar
