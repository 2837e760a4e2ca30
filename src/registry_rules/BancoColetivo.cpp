#include "registry_rules/BancoColetivo.h"

namespace Zelvar {

bool operator==(const ExigenciaParaOBanco& a, const ExigenciaParaOBanco& b)
{
    return a.categoria == b.categoria && a.texto == b.texto && a.solucao == b.solucao && a.vai == b.vai
           && a.resolvida == b.resolvida;
}

CartorioParaOBanco cartorioParaOBanco(const NotaDevolutiva& nota)
{
    return {nota.uf, nota.comarca, nota.cns};
}

QStringList conhecidosDaNota(const NotaDevolutiva& nota, const QStringList& nomes)
{
    QStringList conhecidos = nomes;
    if (!nota.imovel.trimmed().isEmpty() && !conhecidos.contains(nota.imovel.trimmed()))
        conhecidos << nota.imovel.trimmed();
    return conhecidos;
}

std::vector<ExigenciaParaOBanco> exigenciasParaOBanco(const NotaDevolutiva& nota, const QStringList& nomes)
{
    const QStringList conhecidos = conhecidosDaNota(nota, nomes);
    std::vector<ExigenciaParaOBanco> lista;
    for (const Exigencia& e : nota.exigencias) {
        ExigenciaParaOBanco p;
        p.categoria = e.categoria;
        p.texto = anonimizar(e.texto, conhecidos);
        p.resolvida = e.resolvida;
        if (e.resolvida)
            p.solucao = anonimizar(e.solucao, conhecidos);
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
