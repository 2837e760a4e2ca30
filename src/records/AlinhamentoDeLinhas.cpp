#include "records/AlinhamentoDeLinhas.h"

#include <QHash>
#include <QMap>

#include <algorithm>

namespace Zelvar {

namespace {

// A stretch of both versions still to align: rows [a0, a1) of the earlier
// one against rows [b0, b1) of the present one.
struct Faixa
{
    int a0, a1, b0, b1;
};

using Pares = std::vector<std::pair<int, int>>;

// A host table holds tens of rows, a long boundary a few hundred; past
// this many cells a stretch without anchors is left changed, and its cards
// meet their rows by the evidence alone.
constexpr qint64 kCelulasDaSequencia = qint64(1) << 22;

// The longest common sequence of equal rows in the stretch, taking the
// earliest pair wherever the length allows it: of two equal rows the first
// pairs with the first.
void sequenciaComum(const QStringList& antes, const QStringList& depois, const Faixa& f, Pares& pares)
{
    const int n = f.a1 - f.a0;
    const int m = f.b1 - f.b0;
    if (n <= 0 || m <= 0 || qint64(n + 1) * (m + 1) > kCelulasDaSequencia)
        return;
    // resto[i][j]: the length from row f.a0 + i and row f.b0 + j on.
    std::vector<std::vector<int>> resto(size_t(n) + 1, std::vector<int>(size_t(m) + 1, 0));
    for (int i = n - 1; i >= 0; --i)
        for (int j = m - 1; j >= 0; --j)
            resto[size_t(i)][size_t(j)] =
                antes[f.a0 + i] == depois[f.b0 + j]
                    ? resto[size_t(i) + 1][size_t(j) + 1] + 1
                    : std::max(resto[size_t(i) + 1][size_t(j)], resto[size_t(i)][size_t(j) + 1]);
    // Each next pair is the earliest row of the earlier version that still
    // pairs within the longest sequence, with the earliest present row it
    // may pair with: whichever version holds the two equal rows, the first
    // of them pairs.
    int i = 0;
    int j = 0;
    for (int falta = resto[0][0]; falta > 0; --falta) {
        bool achou = false;
        for (int a = i; !achou && resto[size_t(a)][size_t(j)] == falta; ++a)
            for (int b = j; !achou && resto[size_t(a)][size_t(b)] == falta; ++b)
                if (antes[f.a0 + a] == depois[f.b0 + b] && resto[size_t(a) + 1][size_t(b) + 1] == falta - 1) {
                    pares.emplace_back(f.a0 + a, f.b0 + b);
                    i = a + 1;
                    j = b + 1;
                    achou = true;
                }
    }
}

// The rows found exactly once in each side of the stretch and equal, the
// longest run of them in one order (patience's anchors).
Pares ancorasUnicas(const QStringList& antes, const QStringList& depois, const Faixa& f)
{
    QHash<QString, int> vezesAntes;
    QHash<QString, int> vezesDepois;
    QHash<QString, int> ondeDepois;
    for (int i = f.a0; i < f.a1; ++i)
        ++vezesAntes[antes[i]];
    for (int j = f.b0; j < f.b1; ++j) {
        ++vezesDepois[depois[j]];
        ondeDepois.insert(depois[j], j);
    }
    Pares unicas; // in the earlier order
    for (int i = f.a0; i < f.a1; ++i)
        if (vezesAntes.value(antes[i]) == 1 && vezesDepois.value(antes[i]) == 1)
            unicas.emplace_back(i, ondeDepois.value(antes[i]));
    // The longest run increasing in the present order too.
    std::vector<int> comprimento(unicas.size(), 1);
    std::vector<int> anterior(unicas.size(), -1);
    int fim = -1;
    for (size_t k = 0; k < unicas.size(); ++k) {
        for (size_t p = 0; p < k; ++p)
            if (unicas[p].second < unicas[k].second && comprimento[p] + 1 > comprimento[k]) {
                comprimento[k] = comprimento[p] + 1;
                anterior[k] = int(p);
            }
        if (fim < 0 || comprimento[k] > comprimento[size_t(fim)])
            fim = int(k);
    }
    Pares ancoras;
    for (int k = fim; k >= 0; k = anterior[size_t(k)])
        ancoras.push_back(unicas[size_t(k)]);
    std::reverse(ancoras.begin(), ancoras.end());
    return ancoras;
}

void alinhar(const QStringList& antes, const QStringList& depois, Faixa f, Pares& pares)
{
    while (f.a0 < f.a1 && f.b0 < f.b1 && antes[f.a0] == depois[f.b0])
        pares.emplace_back(f.a0++, f.b0++);
    Pares finais;
    while (f.a0 < f.a1 && f.b0 < f.b1 && antes[f.a1 - 1] == depois[f.b1 - 1])
        finais.emplace_back(--f.a1, --f.b1);
    const Pares ancoras = ancorasUnicas(antes, depois, f);
    if (ancoras.empty()) {
        sequenciaComum(antes, depois, f, pares);
    } else {
        int a = f.a0;
        int b = f.b0;
        for (const auto& [ai, bj] : ancoras) {
            alinhar(antes, depois, {a, ai, b, bj}, pares);
            pares.emplace_back(ai, bj);
            a = ai + 1;
            b = bj + 1;
        }
        alinhar(antes, depois, {a, f.a1, b, f.b1}, pares);
    }
    pares.insert(pares.end(), finais.rbegin(), finais.rend());
}

// Where a row sits among the changed rows: the anchors before it, and how
// many rows after the last of them and before the next.
struct Lugar
{
    size_t entre;
    int depoisDaAncora;
    int antesDaAncora;
};

Lugar lugarDe(const Pares& ancoras, int linha, int total, bool antes)
{
    const auto posicao = [antes](const std::pair<int, int>& p) { return antes ? p.first : p.second; };
    const auto proxima =
        std::find_if(ancoras.begin(), ancoras.end(), [&](const std::pair<int, int>& p) { return posicao(p) > linha; });
    const size_t entre = size_t(proxima - ancoras.begin());
    const int inicio = entre == 0 ? -1 : posicao(ancoras[entre - 1]);
    const int fim = proxima == ancoras.end() ? total : posicao(*proxima);
    return {entre, linha - inicio - 1, fim - linha - 1};
}

} // namespace

bool Alinhamento::noMesmoLugar(int antes, int depois) const
{
    const Lugar a = lugarDe(ancoras, antes, int(depoisDe.size()), true);
    const Lugar d = lugarDe(ancoras, depois, totalDepois, false);
    return a.entre == d.entre && (a.depoisDaAncora == d.depoisDaAncora || a.antesDaAncora == d.antesDaAncora);
}

Alinhamento alinharLinhas(const QStringList& antes, const QStringList& depois)
{
    Alinhamento r;
    r.depoisDe.assign(size_t(antes.size()), -1);
    r.totalDepois = int(depois.size());
    alinhar(antes, depois, {0, int(antes.size()), 0, int(depois.size())}, r.ancoras);
    std::vector<bool> tomada(size_t(depois.size()), false);
    for (const auto& [a, d] : r.ancoras) {
        r.depoisDe[size_t(a)] = d;
        tomada[size_t(d)] = true;
    }
    // What is left and agrees moved: aligned again, in its own order, until
    // nothing more pairs (rows that swapped places pair one per round).
    for (bool movida = true; movida;) {
        std::vector<int> deAntes;
        std::vector<int> deDepois;
        QStringList restoAntes;
        QStringList restoDepois;
        for (int a = 0; a < antes.size(); ++a)
            if (r.depoisDe[size_t(a)] < 0) {
                restoAntes << antes[a];
                deAntes.push_back(a);
            }
        for (int d = 0; d < depois.size(); ++d)
            if (!tomada[size_t(d)]) {
                restoDepois << depois[d];
                deDepois.push_back(d);
            }
        Pares movidas;
        alinhar(restoAntes, restoDepois, {0, int(restoAntes.size()), 0, int(restoDepois.size())}, movidas);
        for (const auto& [a, d] : movidas) {
            r.depoisDe[size_t(deAntes[size_t(a)])] = deDepois[size_t(d)];
            tomada[size_t(deDepois[size_t(d)])] = true;
        }
        movida = !movidas.empty();
    }
    return r;
}

QString conteudoDaLinha(const QMap<QString, QString>& valores)
{
    // Field keys and values never hold the control characters that join them.
    QStringList partes;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        partes << it.key() + QChar(0x1f) + it.value();
    return partes.join(QChar(0x1e));
}

} // namespace Zelvar
