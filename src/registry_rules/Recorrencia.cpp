/*
 * Counts which categories of requirement recur in the notes of an office and its surroundings.
 * Each note gets a closeness level from Consulta; the requirements of those counted gather in one
 * Grupo per category, which keeps the total, the closest level and a few anonymised examples. The
 * groups come out most frequent first, and resumoRecorrentes runs the same count over the other
 * notes to write one line of text.
 */
#include "registry_rules/Cartorio.h"

#include <algorithm>
#include <map>

#include "records/Textos.h"

namespace Zelvar {

namespace {

// --------------------------------------------------------------- recurrence

constexpr int kMaxExemplos = 3;
constexpr int kMaxExemplo = 160;

// How close a note is to the office asked about: 0 the same office, 1 the
// same comarca and UF, 2 the same UF; -1 not counted.
struct Consulta
{
    QString cns;     // digits only
    QString comarca; // comparison form
    QString uf;      // comparison form

    int nivel(const NotaDevolutiva& nota) const
    {
        // An empty cns must not match, or a query without one would put every note lacking a CNS
        // at level 0.
        if (!cns.isEmpty() && soDigitos(nota.cns) == cns)
            return 0;
        const QString ufNota = normalizarTexto(nota.uf);
        // The UF is compared too, since comarcas in different states can share a name.
        if (!comarca.isEmpty() && normalizarTexto(nota.comarca) == comarca && ufNota == uf)
            return 1;
        if (!uf.isEmpty() && ufNota == uf)
            return 2;
        return -1;
    }
};

struct Grupo
{
    int vezes = 0;
    // One past the farthest counted level, so the first std::min in contar always replaces it.
    int nivel = 3;
    QStringList exemplos;
};

void contar(Grupo& g, const Exigencia& e, int nivel)
{
    ++g.vezes;
    g.nivel = std::min(g.nivel, nivel);
    // Masked before the cut: a name or number sliced at 160 characters might no longer be
    // recognised. Texts that differ only in what was masked become one example.
    const QString exemplo = anonimizar(e.texto).left(kMaxExemplo);
    if (g.exemplos.size() < kMaxExemplos && !g.exemplos.contains(exemplo))
        g.exemplos.append(exemplo);
}

QString ondeDoNivel(int nivel)
{
    switch (nivel) {
    case 0:
        return QStringLiteral("cartório");
    case 1:
        return QStringLiteral("comarca");
    default:
        return QStringLiteral("estado");
    }
}

// --------------------------------------------------------------- summary

constexpr int kMaxNoResumo = 70;

// The first example as one short line: blanks simplified, the closing "."
// and ";" dropped, and past 70 characters cut to 69 and an ellipsis.
QString exemploDoResumo(const ExigenciaRecorrente& r)
{
    QString e = r.exemplos.value(0).simplified();
    while (e.endsWith(QLatin1Char('.')) || e.endsWith(QLatin1Char(';')))
        e.chop(1);
    if (e.size() > kMaxNoResumo)
        e = e.left(kMaxNoResumo - 1) + QStringLiteral("…");
    return e;
}

QString itemDoResumo(const ExigenciaRecorrente& r)
{
    QString longe;
    if (r.onde == QLatin1String("comarca"))
        longe = QStringLiteral(", na comarca");
    else if (r.onde == QLatin1String("estado"))
        longe = QStringLiteral(", no estado");
    const QString exemplo = exemploDoResumo(r);
    const QString citado = exemplo.isEmpty() ? QString() : QStringLiteral(": \"%1\"").arg(exemplo);
    return QStringLiteral("%1 (%2×%3)%4").arg(nomeCategoria(r.categoria), QString::number(r.vezes), longe, citado);
}

} // namespace

std::vector<ExigenciaRecorrente> exigenciasRecorrentes(const std::vector<NotaDevolutiva>& notas, const QString& cns,
                                                       const QString& comarca, const QString& uf)
{
    const Consulta consulta{soDigitos(cns), normalizarTexto(comarca), normalizarTexto(uf)};
    std::map<int, Grupo> grupos; // by category
    for (const NotaDevolutiva& nota : notas) {
        const int nivel = consulta.nivel(nota);
        if (nivel < 0)
            continue;
        // Counts requirements, not notes: two of the same category in one note add 2 to vezes.
        for (const Exigencia& e : nota.exigencias)
            contar(grupos[int(e.categoria)], e, nivel);
    }
    std::vector<ExigenciaRecorrente> recorrentes;
    // The place is that of the closest note: levels 2, 0 and 2 give "cartório" with vezes 3.
    for (const auto& [categoria, g] : grupos)
        recorrentes.push_back({CategoriaExig(categoria), g.vezes, g.exemplos, ondeDoNivel(g.nivel)});
    // Stable, so ties keep the map's ascending category order: categories 1, 3, 4 counted 2, 5, 2
    // come out 3, 1, 4.
    std::stable_sort(recorrentes.begin(), recorrentes.end(),
                     [](const ExigenciaRecorrente& a, const ExigenciaRecorrente& b) { return a.vezes > b.vezes; });
    return recorrentes;
}

QString resumoRecorrentes(const std::vector<NotaDevolutiva>& notas, const NotaDevolutiva& nota, int limite)
{
    std::vector<NotaDevolutiva> outras;
    for (const NotaDevolutiva& n : notas) {
        // The note itself is left out by its id; without an id, nothing is excluded.
        if (nota.id.isEmpty() || n.id != nota.id)
            outras.push_back(n);
    }
    QStringList itens;
    for (const ExigenciaRecorrente& r : exigenciasRecorrentes(outras, nota.cns, nota.comarca, nota.uf)) {
        itens.append(itemDoResumo(r));
        if (itens.size() >= limite)
            break;
    }
    return itens.join(QStringLiteral(" · "));
}

} // namespace Zelvar
