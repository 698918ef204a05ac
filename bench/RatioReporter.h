#pragma once

// The benchmarks compare the program's work with the raw work it wraps, measured in the same
// run: they print as usual, then the ratios of wall-clock times and of CPU times (from the
// medians when run with --benchmark_repetitions). On a shared, loaded machine the wall-clock
// ratio wanders with the other work; the CPU ratio holds better. Repeat a few times, with
// --benchmark_enable_random_interleaving so that both sides meet the same load.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// Prints as usual and keeps each benchmark's times ("name" or "name/argument").
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration && run.aggregate_name != "median")
                continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += '/' + run.run_name.args;
            times[name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
        }
    }
    struct Times
    {
        double real = 0;
        double cpu = 0;
    };
    std::map<std::string, Times> times;
};

// Runs the benchmarks and prints "ratio program / raw" for each pair measured.
inline int RunWithRatios(int argc, char** argv, const char* program,
                         const std::vector<std::pair<std::string, std::string>>& pairs)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    try {
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", program, e.what());
        return 1;
    }
    for (const auto& [ours, raw] : pairs) {
        if (reporter.times.count(ours) && reporter.times.count(raw))
            std::printf("ratio %s / %s: %.3f (cpu %.3f)\n", ours.c_str(), raw.c_str(),
                        reporter.times[ours].real / reporter.times[raw].real,
                        reporter.times[ours].cpu / reporter.times[raw].cpu);
    }
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
