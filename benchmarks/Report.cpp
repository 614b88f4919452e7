/*
 * Registers each piece of work and its floor as two benchmarks, runs them all, and prints one line
 * for each pair. The two are tied together by name: the floor has the title of the work plus a
 * suffix. RunAll passes this object as the reporter, so ReportRuns fills in the medians before the
 * table is printed.
 */
#include "Report.h"

#include <chrono>
#include <cstdio>

namespace {

constexpr int Repetitions = 11;
const std::string FloorSuffix = ", floor";

void Register(const std::string& name, const TCase& timed, int iterations)
{
    // The case is captured by value, because it runs in RunAll, long after the caller's
    // temporaries are gone.
    const auto run = [timed](benchmark::State& state) {
        // The clock starts after Prepare, so preparation is left out of every iteration's time.
        while (state.KeepRunning()) {
            timed.Prepare();
            const auto start = std::chrono::steady_clock::now();
            timed.Timed();
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
    };
    benchmark::RegisterBenchmark(name.c_str(), run)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(iterations)
        ->Repetitions(Repetitions);
}

} // namespace

void TReport::Compare(const std::string& title, const TCase& work, const TCase& floor, double limit, int iterations)
{
    Register(title, work, iterations);
    Register(title + FloorSuffix, floor, iterations);
    Limits.emplace_back(title, limit);
}

bool TReport::RunAll()
{
    benchmark::RunSpecifiedBenchmarks(this);
    bool within = true;
    std::printf("%-50s %10s %10s %6s %6s\n", "work", "time, ms", "floor, ms", "ratio", "limit");
    for (const auto& [title, limit] : Limits) {
        // A benchmark filter on the command line can leave either one out; such a pair is skipped
        // and does not count against the result.
        if (!Milliseconds.contains(title) || !Milliseconds.contains(title + FloorSuffix))
            continue;
        const double time = Milliseconds[title];
        const double floor = Milliseconds[title + FloorSuffix];
        const bool over = time / floor > limit;
        std::printf("%-50s %10.3f %10.3f %6.2f %6.1f%s\n", title.c_str(), time, floor, time / floor, limit,
                    over ? "  OVER" : "");
        within = within && !over;
    }
    return within;
}

void TReport::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        // The function name comes without the suffixes for iterations and repetitions, so it
        // equals the registered title. The time is per iteration, in the milliseconds set at
        // registration.
        if (run.aggregate_name == "median")
            Milliseconds[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
}
