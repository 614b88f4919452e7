// The table that the benchmarks end in: each piece of work beside its floor, their ratio, and its limit.
#pragma once

#include <benchmark/benchmark.h>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Only `Timed` counts; `Prepare` runs before each repetition of it.
struct TCase
{
    std::function<void()> Timed;
    std::function<void()> Prepare = [] {};
};

class TReport : public benchmark::BenchmarkReporter
{
public:
    void Compare(const std::string& title, const TCase& work, const TCase& floor, double limit, int iterations);

    // Runs the cases in turns, so that a busy machine slows work and floor alike, and prints their medians.
    // Returns whether every ratio is within its limit.
    bool RunAll();

private:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override;

    std::vector<std::pair<std::string, double>> Limits;
    std::map<std::string, double> Milliseconds;
};
