#include "registry_rules/BancoColetivo.h"

namespace Zelvar {

bool operator==(const ExigenciaParaOBanco& a, const ExigenciaParaOBanco& b)
{
    return a.categoria == b.categoria && a.texto == b.texto && a.solucao == b.solucao && a.vai == b.vai
           && a.resolvida == b.resolvida;
}

std::vector<ExigenciaParaOBanco> exigenciasParaOBanco(const NotaDevolutiva& nota, const QStringList& nomes)
{
    std::vector<ExigenciaParaOBanco> lista;
    for (const Exigencia& e : nota.exigencias) {
        ExigenciaParaOBanco p;
        p.categoria = e.categoria;
        p.texto = anonimizar(e.texto, nomes);
        p.resolvida = e.resolvida;
        if (e.resolvida)
            p.solucao = anonimizar(e.solucao, nomes);
        lista.push_back(p);
    }
    return lista;
}

QString editadoParaOBanco(const QString& digitado, const QStringList& nomes)
{
    return anonimizar(digitado.trimmed(), nomes);
}

std::vector<ExigenciaParaOBanco> oQueVaiAoBanco(const std::vector<ExigenciaParaOBanco>& revistas)
{
    std::vector<ExigenciaParaOBanco> vao;
    for (const ExigenciaParaOBanco& e : revistas)
        if (e.vai && !e.texto.trimmed().isEmpty())
            vao.push_back(e);
    return vao;
}

} // namespace Zelvar
