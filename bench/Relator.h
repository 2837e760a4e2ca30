#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Curto.h"

// The console report, keeping each run's real time by name so that main can
// set it against the budget: the time of a plain run, or the median when the
// run was repeated.
class Relator : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> tempos;
    std::vector<std::string> erros; // the runs that stopped with an error, by name

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.error_occurred)
                erros.push_back(r.benchmark_name() + ": " + r.error_message);
            const bool mediana = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (!r.error_occurred && (r.run_type == Run::RT_Iteration || mediana))
                tempos[r.run_name.str()] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The real time of the benchmark of that name; -1 when it did not run
    // (left out by the command line's filter, or failed).
    double tempo(const std::string& nome) const
    {
        const auto it = tempos.find(nome + "/real_time");
        return it == tempos.end() ? -1.0 : it->second;
    }

    // "<oQue>: 12.3 ms<porVez> (orçamento 50 ms: dentro)", for a benchmark
    // that ran, after a blank line below the table.
    void veredito(const std::string& nome, const std::string& oQue, double orcamentoMs, int casas = 1,
                  const char* porVez = "") const
    {
        const double t = tempo(nome);
        if (t < 0)
            return;
        separar();
        std::printf("%s: %.*f ms%s (orçamento %.0f ms: %s)\n", oQue.c_str(), casas, t, porVez, orcamentoMs,
                    t <= orcamentoMs ? "dentro" : "fora");
    }

    // "<oQue>: nosso/<deles> 1.87 (orçamento 2,50: dentro)": our time over
    // the reference program's, when both ran.
    void vereditoDaRazao(const std::string& oQue, const std::string& nosso, const std::string& deles,
                         double limite) const
    {
        const double a = tempo(nosso), b = tempo(deles);
        if (a <= 0 || b <= 0)
            return;
        separar();
        char orcamento[32];
        std::snprintf(orcamento, sizeof orcamento, "%.2f", limite);
        for (char* c = orcamento; *c; ++c)
            if (*c == '.')
                *c = ',';
        std::printf("%s: nosso/%s %.2f (orçamento %s: %s)\n", oQue.c_str(), deles.c_str(), a / b, orcamento,
                    a / b <= limite ? "dentro" : "fora");
    }

private:
    void separar() const
    {
        if (!separado)
            std::printf("\n");
        separado = true;
    }
    mutable bool separado = false;
};

// A benchmark timed in milliseconds of real time.
inline benchmark::internal::Benchmark* registrarEmMs(const char* nome, void (*funcao)(benchmark::State&))
{
    return benchmark::RegisterBenchmark(nome, funcao)->Unit(benchmark::kMillisecond)->UseRealTime();
}

// Runs the benchmarks the command line picks, on the console report, which
// vereditos then reads; in the short run (benchCurto) each benchmark once.
// What main returns: 1 when a benchmark stopped with an error (named on
// the error output), since its measure is then missing.
inline int rodarBenchmarks(int& argc, char** argv, const std::function<void(const Relator&)>& vereditos = {})
{
    std::vector<char*> argumentos(argv, argv + argc);
    char umaVez[] = "--benchmark_min_time=0";
    if (benchCurto())
        argumentos.push_back(umaVez);
    int n = int(argumentos.size());
    argumentos.push_back(nullptr);
    benchmark::Initialize(&n, argumentos.data());
    Relator relator;
    benchmark::RunSpecifiedBenchmarks(&relator);
    if (vereditos)
        vereditos(relator);
    benchmark::Shutdown();
    for (const std::string& erro : relator.erros)
        std::fprintf(stderr, "benchmark com erro: %s\n", erro.c_str());
    return relator.erros.empty() ? 0 : 1;
}
