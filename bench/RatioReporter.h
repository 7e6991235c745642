#pragma once
// Console reporter that remembers each benchmark's CPU time per iteration (the median of its
// repetitions when it has several), so a program can print ratios between benchmarks measured in
// the same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>

namespace benchutil {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            // With repetitions, the median replaces the single runs (it is reported after them).
            if (!run.error_occurred &&
                (run.run_type == Run::RT_Iteration || (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median"))) {
                times[run.run_name.function_name] = run.GetAdjustedCPUTime();
                realTimes[run.run_name.function_name] = run.GetAdjustedRealTime();
                timesByFullName[run.benchmark_name()] = run.GetAdjustedCPUTime();
            }
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatio(const char* what, const char* over, const char* under) const {
        Print(times, what, over, under);
    }
    // On wall-clock time: for work that other threads share (the store's writer).
    void PrintRealRatio(const char* what, const char* over, const char* under) const {
        Print(realTimes, what, over, under);
    }
    std::map<std::string, double> times, realTimes;  // by function name (the last run of it)
    std::map<std::string, double> timesByFullName;   // by name with arguments ("BM_X/300/iterations:1")

private:
    static void Print(const std::map<std::string, double>& of, const char* what, const char* over,
                      const char* under) {
        auto top = of.find(over);
        auto bottom = of.find(under);
        if (top == of.end() || bottom == of.end() || bottom->second <= 0) return;
        std::printf("ratio %s: %.2f\n", what, top->second / bottom->second);
    }
};

// Runs every benchmark of the program with the reporter, then hands it back for the ratios.
template <class Fn>
int RunWithRatios(int argc, char** argv, Fn&& printRatios) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printRatios(reporter);
    return 0;
}

}  // namespace benchutil
