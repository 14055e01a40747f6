// The ratios the benchmarks exist for, computed from the medians of one run
// and printed against their targets. The targets are reported, never enforced.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>

namespace vellumark::bench {

// The console's table as usual, and meanwhile the median CPU time of every
// benchmark (its only run when there are no repetitions), in seconds.
class MedianCollector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // Median CPU seconds by benchmark name ("Paint/1040/177"); a benchmark
    // that failed or was filtered out is missing.
    const std::map<std::string, double>& medians() const { return medians_; }

    // The median of each benchmark's counters, by "name:counter".
    const std::map<std::string, double>& counters() const { return counters_; }

private:
    std::map<std::string, double> medians_;
    std::map<std::string, double> counters_;
};

// Prints each ratio with its target and whether this run met it, and the
// paired ratio of each keystroke to its encoder; ratios whose benchmarks did
// not run are left out. Returns how many targets were missed.
int printRatios(const MedianCollector& results, std::ostream& out);

}  // namespace vellumark::bench
