/*
 * Builds the two data objects for a return note by copying fields as they stand, with
 * cartorioParaOBanco supplying the office for the contribution.
 */
#include "service/PedidosDeNota.h"

#include <QJsonArray>

namespace Zelvar {

QJsonObject dadosDaLeituraDaNota(const NotaDevolutiva& nota)
{
    return {{"texto", nota.texto}, {"uf", nota.uf}, {"comarca", nota.comarca}};
}

QJsonObject dadosDaContribuicao(const NotaDevolutiva& nota, const std::vector<ExigenciaParaOBanco>& exigencias)
{
    QJsonArray lista;
    // The category travels as its enumerator's number, so renumbering the enumerators would change
    // what is sent.
    for (const ExigenciaParaOBanco& e : exigencias)
        lista.append(QJsonObject{
            {"chave", e.chave}, {"categoria", int(e.categoria)}, {"texto", e.texto}, {"solucao", e.solucao}});
    const CartorioParaOBanco cartorio = cartorioParaOBanco(nota);
    return {{"uf", cartorio.uf}, {"comarca", cartorio.comarca}, {"cns", cartorio.cns}, {"exigencias", lista}};
}

} // namespace Zelvar
