// What the benchmark programs share: a console reporter that also keeps each result's time, so
// main can print figures against a reference measured in the same run.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

// Real seconds per iteration of each finished benchmark, by its reported name (aggregates such
// as "/repeats:7_median" included); failed runs are left out so a figure never uses them.
class Collect : public benchmark::ConsoleReporter {
public:
    explicit Collect(OutputOptions options = OO_Defaults) : ConsoleReporter(options) {}
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs)
            if (!r.error_occurred)
                seconds[r.benchmark_name()] =
                    r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
};

// Prints slow / fast against the target ratio; nothing when either did not run (a filter).
inline void Ratio(const Collect& c, const char* what, const char* slow, const char* fast, double target) {
    const auto s = c.seconds.find(slow), f = c.seconds.find(fast);
    if (s == c.seconds.end() || f == c.seconds.end() || f->second <= 0) return;
    const double r = s->second / f->second;
    std::printf("%-52s %10.1fx  (target >= %gx: %s)\n", what, r, target, r >= target ? "met" : "NOT MET");
}

} // namespace bench
