/*
 * Makes what the shared AI request window sends and shows: the request's data, the test for having
 * anything to send, the closing status line and the Word body.
 */
#include "service/PedidoIa.h"

#include "formats/DocxSimples.h"
#include "service/IaCliente.h"

namespace Zelvar {

QJsonObject dadosDoPedido(const PedidoIa& pedido, const QString& texto)
{
    QJsonObject dados = pedido.dados;
    dados.insert(QStringLiteral("texto"), texto);
    dados.insert(QStringLiteral("contexto"), pedido.contexto);
    return dados;
}

bool temOQueEnviar(const PedidoIa& pedido, const QString& texto, const QStringList& arquivos)
{
    return !arquivos.isEmpty() || !texto.trimmed().isEmpty() || !pedido.contexto.isEmpty();
}

QString textoDePronto(const Resposta& resposta)
{
    const QString gasto = resposta.gasto >= 0
                              ? QStringLiteral(" Gastou %1 QuarvelTokens.").arg(textoQuarvelTokens(resposta.gasto))
                              : QString();
    const QString creditos = resposta.temCreditos ? textoCreditos() : QString();
    // Both values go into one arg call, so a percent sign in the credits text is not taken for a
    // placeholder.
    return QStringLiteral("Pronto.%1 %2").arg(gasto, creditos);
}

QString corpoWordDoTexto(const QString& texto)
{
    QString corpo;
    // The split keeps empty parts, so two lines with a blank one between them make three
    // paragraphs. The size 22 is in half-points.
    for (const QString& linha : texto.split(QLatin1Char('\n')))
        corpo += DocxSimples::par(linha, QStringLiteral("left"), false, 22, 160);
    return corpo;
}

} // namespace Zelvar
