#include "service/PedidosDeNota.h"

#include <QJsonArray>

namespace Zelvar {

QJsonObject dadosDaLeituraDaNota(const NotaDevolutiva& nota)
{
    return {{"texto", nota.texto}, {"uf", nota.uf}, {"comarca", nota.comarca}};
}

QJsonObject dadosDaContribuicao(const NotaDevolutiva& nota, const QStringList& nomes)
{
    QJsonArray exigencias;
    for (const Exigencia& e : nota.exigencias) {
        // An answer still being worked out is no answer to share.
        const QString solucao = e.resolvida ? anonimizar(e.solucao, nomes) : QString();
        exigencias.append(
            QJsonObject{{"categoria", int(e.categoria)}, {"texto", anonimizar(e.texto, nomes)}, {"solucao", solucao}});
    }
    return {{"uf", nota.uf}, {"comarca", nota.comarca}, {"cns", nota.cns}, {"exigencias", exigencias}};
}

} // namespace Zelvar
