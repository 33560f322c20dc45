// Runs the benchmarks and sets each against its baseline from the same run:
// the medians of the repetitions are compared, and every ratio is printed with
// its target. The exit status is 1 when a target is missed.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

// One target: the ratio of the baseline's median time to the measured one's
// (so, for the same bytes, the ratio of their rates) must reach AtLeast, or
// the measured time over the baseline's must stay at most AtMost. A ratio
// with neither bound is printed for comparison only.
struct Target {
    const char *Measured;
    const char *Baseline;
    const char *What;
    double AtLeast;  // 0: no lower bound on the rate ratio
    double AtMost;   // 0: no upper bound on the time ratio
};

const std::vector<Target> kTargets = {
    {"BM_ImportText", "BM_MemcpyIntoANewBlock", "ImportText rate / memcpy-into-new rate", 0.25, 0},
    {"BM_ImportText", "BM_MemcpyOfTheTextFile", "ImportText rate / memcpy-into-used rate", 0, 0},
    {"BM_SplitTaglines", "BM_MemcpyOfTheTextFile", "splitting pass rate / memcpy rate", 0.5, 0},
    {"BM_SplitTaglinesBy/Runs32", "BM_MemcpyOfTheTextFile",
     "  by 32-byte runs (AVX2) / memcpy rate", 0, 0},
    {"BM_SplitTaglinesBy/Runs16", "BM_MemcpyOfTheTextFile",
     "  by 16-byte runs (SSE2) / memcpy rate", 0, 0},
    {"BM_SplitTaglinesBy/Bytes", "BM_MemcpyOfTheTextFile", "  by the byte rule / memcpy rate", 0,
     0},
    {"BM_LoadDataFile", "BM_ReadOfTheDataFile", "LoadDataFile time / plain read time", 0, 1.5},
    {"BM_FirstPaintOfAMillionCharacterTagline", "BM_FirstPaintOfAShortTagline",
     "first paint, 10^6 characters / short", 0, 2},
    {"BM_FirstPaintOfAMillionByteCyrillicTagline", "BM_FirstPaintOfAShortTagline",
     "first paint, 10^6 bytes of Cyrillic / short", 0, 0},
};

// The console's report, keeping each benchmark's median real time in seconds.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal.
    MedianReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" &&
                !run.error_occurred)
                medians_[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
    }
    const std::map<std::string, double> &Medians() const { return medians_; }

private:
    std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char **argv)
{
    std::vector<char *> arguments(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string aggregatesOnly = "--benchmark_report_aggregates_only=true";
    arguments.insert(arguments.begin() + 1, {repetitions.data(), aggregatesOnly.data()});
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::cout.flush();  // the report above went through std::cout

    bool allMet = true;
    printf("\nRatios against the baseline of the same run (medians of 5 repetitions):\n");
    for (const Target &target : kTargets) {
        auto measured = reporter.Medians().find(target.Measured);
        auto baseline = reporter.Medians().find(target.Baseline);
        if (measured == reporter.Medians().end() || baseline == reporter.Medians().end()) continue;
        double timeRatio = measured->second / baseline->second;
        bool met = true;
        if (target.AtLeast == 0 && target.AtMost == 0) {
            printf("  %-40s %6.3f  (for comparison)\n", target.What, 1 / timeRatio);
        } else if (target.AtLeast > 0) {
            met = 1 / timeRatio >= target.AtLeast;
            printf("  %-40s %6.3f  (target at least %.2f)  %s\n", target.What, 1 / timeRatio,
                   target.AtLeast, met ? "met" : "NOT MET");
        } else {
            met = timeRatio <= target.AtMost;
            printf("  %-40s %6.3f  (target at most %.2f)  %s\n", target.What, timeRatio,
                   target.AtMost, met ? "met" : "NOT MET");
        }
        allMet = allMet && met;
    }
    return allMet ? 0 : 1;
}
