/*
 * Collects each benchmark's median CPU time and counters while the console reporter prints its
 * usual table, then divides named pairs of medians and checks some results against fixed targets.
 * ReportRuns fills two maps keyed by benchmark name, so printRatios has something to show only
 * after RunSpecifiedBenchmarks has returned. A pair whose benchmark did not run is left out rather
 * than reported.
 */
#include "MedianRatios.hpp"

#include <cstdio>
#include <vector>

#include "TextCases.hpp"

namespace vellumark::bench {
namespace {

// A run that failed or was skipped has no time worth keeping. Google Benchmark
// 1.8 replaced Run::error_occurred by Run::skipped; both are read.
template <typename R>
auto failedOrSkipped(const R& run, int) -> decltype(static_cast<bool>(run.skipped)) {
    return static_cast<bool>(run.skipped);
}
// This overload is used only when the int one drops out because R has no skipped member; otherwise
// the literal 0 in the call prefers int over long.
template <typename R>
bool failedOrSkipped(const R& run, long) {
    return run.error_occurred;
}

}  // namespace

void MedianCollector::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (failedOrSkipped(run, 0)) continue;
        // Without repetitions a benchmark reports one iteration run. With repetitions only the
        // median aggregate is kept, and the per-repetition runs and other aggregates such as the
        // mean are passed over.
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (!single && !median) continue;
        const std::string name = run.run_name.str();
        // The adjusted CPU time is in the run's own unit, and dividing by that unit's count per
        // second gives seconds: 250 in microseconds over 1e6 is 0.00025.
        medians_[name] = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        for (const auto& [counter, value] : run.counters)
            if (counter != "bytes_per_second") counters_[name + ":" + counter] = value;
    }
    ConsoleReporter::ReportRuns(runs);
}

namespace {

// A version-40 keystroke in at most a quarter of qrcodegen's encodeText.
constexpr double kVsEncodeText = 0.25;

struct Ratio {
    std::string numerator;
    std::string denominator;
    enum { AtMost, AtLeast, None } kind;
    double target;
};

std::vector<Ratio> ratios() {
    std::vector<Ratio> list;
    // A whole keystroke against qrcodegen's encodeText, and against the bare
    // encoder of each peer; targets for the version-40 texts only, where the
    // encoding outweighs painting the 1,040-pixel picture.
    for (const TextCase& c : textCases()) {
        // Only version-40 cases get a target: at most 0.25 of encodeText, and at most 1.0 of each
        // peer, which means no slower than that peer's bare encoder.
        const auto target = c.fullSize ? Ratio::AtMost : Ratio::None;
        list.push_back({"Keystroke/" + c.name, "EncodeOnly/" + c.name, target, kVsEncodeText});
        list.push_back({"Keystroke/" + c.name, "PeerQrencode/" + c.name, target, 1.0});
        list.push_back({"Keystroke/" + c.name, "PeerZint/" + c.name, target, 1.0});
    }
    for (const char* side : {"230", "1040"}) {
        const std::string s = side;
        list.push_back({"Paint/" + s + "/177", "Clear/" + s,
                        s == "1040" ? Ratio::AtMost : Ratio::None, 5.0});
        // An at-least target of 8 for RectFill over Paint means painting must be at least eight
        // times faster than one rectangle per module.
        list.push_back({"RectFill/" + s + "/177", "Paint/" + s + "/177",
                        s == "1040" ? Ratio::AtLeast : Ratio::None, 8.0});
        list.push_back({"Paint/" + s + "/21", "Clear/" + s, Ratio::None, 0});
        list.push_back({"RectFill/" + s + "/21", "Paint/" + s + "/21", Ratio::None, 0});
    }
    return list;
}

}  // namespace

int printRatios(const MedianCollector& results, std::ostream& out) {
    const std::map<std::string, double>& medians = results.medians();
    int missed = 0;
    out << "\nRatios of median CPU times\n";
    char line[160];
    for (const Ratio& r : ratios()) {
        const auto n = medians.find(r.numerator), d = medians.find(r.denominator);
        if (n == medians.end() || d == medians.end() || d->second <= 0) continue;
        // For example, 0.012 s over 0.060 s gives 0.200, which meets an at-most target of 0.25.
        const double value = n->second / d->second;
        std::string verdict;
        if (r.kind != Ratio::None) {
            const bool met = r.kind == Ratio::AtMost ? value <= r.target : value >= r.target;
            missed += !met;
            char target[32];
            std::snprintf(target, sizeof target, "%s %.2f", r.kind == Ratio::AtMost ? "<=" : ">=",
                          r.target);
            verdict = std::string(target) + (met ? "  met" : "  MISSED");
        }
        const std::string name = r.numerator + " / " + r.denominator;
        std::snprintf(line, sizeof line, "  %-56s %8.3f   %s\n", name.c_str(), value,
                      verdict.c_str());
        out << line;
    }

    out << "\nKeystroke against the encoder alone, paired change by change (median)\n";
    for (const TextCase& c : textCases()) {
        const auto paired = results.counters().find("Keystroke/" + c.name + ":vs_encoder");
        if (paired == results.counters().end()) continue;
        char target[32];
        std::snprintf(target, sizeof target, "<= %.2f  %s", kVsEncodeText,
                      paired->second <= kVsEncodeText ? "met" : "MISSED");
        // Only version-40 cases show a verdict here, and these verdicts are not added to the count
        // returned.
        const std::string verdict = c.fullSize ? target : "";
        std::snprintf(line, sizeof line, "  %-56s %8.3f   %s\n", ("Keystroke/" + c.name).c_str(),
                      paired->second, verdict.c_str());
        out << line;
    }
    return missed;
}

}  // namespace vellumark::bench
