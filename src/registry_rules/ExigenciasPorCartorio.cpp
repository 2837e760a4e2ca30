/*
 * Brings requirements from two sources, the engineer's stored notes and the reply of the
 * collective bank, into the same row type, so one table can list both. Each converter keeps the
 * order and count it receives and passes examples through anonimizar before they reach a row. The
 * other two functions serve the query: one checks the typed UF and CNS, the other builds the
 * request data; neither calls the other, so the caller has to check first.
 */
#include "registry_rules/ExigenciasPorCartorio.h"

#include <QJsonValue>

#include "records/ValoresDigitados.h"
#include "storage/pasta/ValoresJson.h"

namespace Zelvar {

std::vector<LinhaExigencias> linhasDasNotas(const std::vector<ExigenciaRecorrente>& recorrentes,
                                            const QStringList& nomes)
{
    std::vector<LinhaExigencias> linhas;
    linhas.reserve(recorrentes.size());
    // first() needs a non-empty list, so a category without examples gets an empty text.
    for (const ExigenciaRecorrente& r : recorrentes)
        linhas.push_back({nomeCategoria(r.categoria), r.vezes, r.onde, QStringLiteral("suas notas"),
                          r.exemplos.isEmpty() ? QString() : anonimizar(r.exemplos.first(), nomes)});
    return linhas;
}

std::vector<LinhaExigencias> linhasDoBanco(const QJsonArray& exigencias, const QStringList& nomes)
{
    std::vector<LinhaExigencias> linhas;
    linhas.reserve(size_t(exigencias.size()));
    for (const QJsonValue& valor : exigencias) {
        const QJsonObject e = valor.toObject();
        // The service may send a level or an example of another type; it is
        // shown only when it is a text, never converted.
        linhas.push_back({nomeCategoria(categoriaDe(e.value(QLatin1String("categoria")), CategoriaExig::Outra)),
                          inteiroDe(e.value(QLatin1String("vezes")), 1), e.value(QLatin1String("nivel")).toString(),
                          QStringLiteral("banco coletivo"),
                          anonimizar(e.value(QLatin1String("exemplo")).toString(), nomes)});
    }
    return linhas;
}

QJsonObject dadosDaConsultaDeExigencias(const QString& uf, const QString& comarca, const QString& cns)
{
    QJsonObject dados;
    dados.insert(QStringLiteral("uf"), uf.trimmed().toUpper());
    dados.insert(QStringLiteral("comarca"), comarca.trimmed());
    dados.insert(QStringLiteral("cns"), cns.trimmed());
    return dados;
}

Recusa recusaDaConsulta(const QString& uf, const QString& cns)
{
    // Listed in the form's order; with both fields wrong, the UF's refusal is the one returned.
    return primeiraRecusa({{QStringLiteral("uf"), -1, recusaDaUf(QStringLiteral("UF"), uf)},
                           {QStringLiteral("cns"), -1, recusaDoCns(QStringLiteral("CNS"), cns)}});
}

} // namespace Zelvar
