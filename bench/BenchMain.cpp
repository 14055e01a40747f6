// Runs the benchmarks as Google Benchmark's own main would, then prints the
// ratios of their medians. Exits 0 whether or not the targets were met.
#include <benchmark/benchmark.h>

#include <iostream>

#include "MedianRatios.hpp"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    vellumark::bench::MedianCollector console;
    benchmark::RunSpecifiedBenchmarks(&console);
    benchmark::Shutdown();
    const int missed = vellumark::bench::printRatios(console, std::cout);
    if (missed > 0) std::cout << missed << " target(s) missed in this run\n";
    return 0;
}
