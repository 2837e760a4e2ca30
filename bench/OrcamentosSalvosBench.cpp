// The saved-budgets list and the planned-versus-actual window over 500
// stored budgets: opening the list (every budget read and priced again,
// budget 300 ms) and one keystroke in the real tracking hours (the selected
// budget read again and the suggestion redone, budget 16 ms, one frame).

#include "HostSimulado.h"
#include "budget/Orcamento.h"
#include "budget_windows/OrcamentoJanelas.h"
#include "storage/Listas.h"
#include "storage/Orcamentos.h"

#include <QDialog>
#include <QDoubleSpinBox>
#include <QTableWidget>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ProgramaDeJanelas.h"

namespace {

const int kOrcamentos = medida(500, 20);

// One budget object is written repeatedly with only its id, client and property changed, so every
// stored budget holds the same sections.
void guardarOrcamentos()
{
    Zelvar::Orcamento o;
    o.aplicarPerfil(Zelvar::PerfilRegiao());
    o.aplicarTipo(Zelvar::tiposPadrao().front());
    // One section of each type; the cast relies on the type values running from 0 without gaps.
    // Lengths grow with the type: 800, 900, 1000 and so on.
    for (int t = 0; t < Zelvar::kTiposTrecho; ++t) {
        Zelvar::Trecho trecho;
        trecho.tipo = static_cast<Zelvar::TipoTrecho>(t);
        trecho.comprimento = 800 + 100 * t;
        o.trechos.push_back(trecho);
    }
    for (int i = 0; i < kOrcamentos; ++i) {
        // Counting from 1000 keeps the ids distinct and equally long: 500 budgets end in 1000 to
        // 1499.
        o.id = QStringLiteral("20240101-000000-%1").arg(1000 + i);
        o.cliente = QStringLiteral("Cliente %1").arg(i);
        o.imovel = QStringLiteral("Fazenda %1").arg(i);
        Zelvar::gravarOrcamento(o);
    }
}

// Call it right after opening a window, since it takes the one shown last. The list must not be
// empty; a window that is no QDialog gives null.
QDialog* ultimaJanela(HostSimulado& host)
{
    return qobject_cast<QDialog*>(host.janelasMostradas().last().data());
}

void abrirALista(benchmark::State& estado)
{
    HostSimulado host;
    int linhas = 0;
    for (auto _ : estado) {
        Zelvar::abrirOrcamentosSalvos(&host);
        QDialog* janela = ultimaJanela(host);
        linhas = janela->findChild<QTableWidget*>(QStringLiteral("zelOrcamentosTabela"))->rowCount();
        // Destroying the window stays off the clock, but happens in every round so that windows do
        // not pile up.
        estado.PauseTiming();
        delete janela;
        estado.ResumeTiming();
    }
    if (linhas != kOrcamentos)
        estado.SkipWithError("a lista não tem todos os orçamentos");
}

void digitarHoras(benchmark::State& estado)
{
    HostSimulado host;
    Zelvar::abrirRealPrevisto(&host);
    QDialog* janela = ultimaJanela(host);
    auto* horas = janela->findChild<QDoubleSpinBox*>(QStringLiteral("zelRealHoras"));
    bool alterna = false;
    for (auto _ : estado) {
        alterna = !alterna;
        // The spin box signals only a changed value, so two values take turns; repeating one would
        // leave nothing to time.
        horas->setValue(alterna ? 12.5 : 13.0);
        QCoreApplication::processEvents();
    }
    delete janela;
}

} // namespace

int main(int argc, char** argv)
{
    // Comes before guardarOrcamentos because it points the data folder at a temporary one.
    ProgramaDeJanelas programa(argc, argv);
    if (!programa.pronta())
        return 1;
    guardarOrcamentos();
    registrarEmMs("zelvar/listaDe500", abrirALista);
    registrarEmMs("zelvar/horaDigitadaCom500", digitarHoras);
    return rodarBenchmarks(argc, argv, [](const Relator& relator) {
        relator.veredito("zelvar/listaDe500", "500 orçamentos, abrir a lista", 300, 2);
        relator.veredito("zelvar/horaDigitadaCom500", "500 orçamentos, uma tecla nas horas reais", 16, 2);
    });
}
