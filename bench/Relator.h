#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// The console report, keeping each run's real time by name so that main can
// set it against the budget: the time of a plain run, or the median when the
// run was repeated.
class Relator : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> tempos;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            const bool mediana = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (!r.error_occurred && (r.run_type == Run::RT_Iteration || mediana))
                tempos[r.run_name.str()] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};
