#pragma once

// The benchmarks compare the program's work with the raw work it wraps, measured in the same
// run: they print as usual, then the ratios of wall-clock times and of CPU times (from the
// medians when run with --benchmark_repetitions, with the spread of each side's wall-clock
// times as their coefficient of variation). On a shared, loaded machine the wall-clock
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
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += '/' + run.run_name.args;
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median") {
                times[name].real = run.GetAdjustedRealTime();
                times[name].cpu = run.GetAdjustedCPUTime();
            } else if (run.aggregate_name == "cv") {
                times[name].spread = run.real_accumulated_time;
            }
        }
    }
    struct Times
    {
        double real = 0;
        double cpu = 0;
        double spread = -1; // the wall-clock times' coefficient of variation, when repeated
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
        if (!reporter.times.count(ours) || !reporter.times.count(raw))
            continue;
        const RatioReporter::Times& a = reporter.times[ours];
        const RatioReporter::Times& b = reporter.times[raw];
        std::printf("ratio %s / %s: %.3f (cpu %.3f)", ours.c_str(), raw.c_str(), a.real / b.real,
                    a.cpu / b.cpu);
        if (a.spread >= 0 && b.spread >= 0)
            std::printf(", spread %.1f%% / %.1f%%", 100 * a.spread, 100 * b.spread);
        std::printf("\n");
    }
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
