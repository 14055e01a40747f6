// The parts of the encoding step: one build of the symbol by qrcodegen with a
// fixed mask, and the mask choice on a built symbol. A keystroke pays one or
// two builds and one choice.
#include <benchmark/benchmark.h>

#include "TextCases.hpp"
#include "vellumark/MaskChooser.hpp"
#include "vellumark/Utf.hpp"

namespace vellumark::bench {
namespace {

using qrcodegen::QrCode;
using qrcodegen::QrSegment;

QrCode buildWithMask(const std::vector<QrSegment>& segments, int mask) {
    return QrCode::encodeSegments(segments, QrCode::Ecc::MEDIUM, QrCode::MIN_VERSION,
                                  QrCode::MAX_VERSION, mask, true);
}

void buildOnce(benchmark::State& state, const TextCase& c) {
    const std::vector<QrSegment> segments = QrSegment::makeSegments(toUtf8(c.text).c_str());
    for (auto _ : state) {
        QrCode symbol = buildWithMask(segments, 0);
        benchmark::DoNotOptimize(symbol);
    }
}

void chooseOnce(benchmark::State& state, const TextCase& c) {
    const QrCode symbol = buildWithMask(QrSegment::makeSegments(toUtf8(c.text).c_str()), 0);
    for (auto _ : state) benchmark::DoNotOptimize(chooseMask(symbol));
}

const bool kRegistered = [] {
    for (const TextCase& c : textCases()) {
        benchmark::RegisterBenchmark(("BuildWithMask/" + c.name).c_str(), buildOnce, c)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("ChooseMask/" + c.name).c_str(), chooseOnce, c)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
}  // namespace vellumark::bench
