// The cost of one change of the text: the encoder alone, and the whole
// change handler of the form around it with a 1,040-pixel picture.
#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdint>

#include "HeadlessPlatform.hpp"
#include "TextCases.hpp"
#include "Unit1.hpp"
#include "vellumark/Utf.hpp"

namespace vellumark::bench {
namespace {

// 1,095 x 0.95 = 1,040.25: a 1,040-pixel picture.
constexpr Size kPanelFor1040{1095, 1095};
constexpr int kVersion40Modules = 177;

// The CPU time of this thread: time spent waiting for a core is not in it.
double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}

// The encoder alone: the symbol is made and destroyed, as a change replaces
// the held one.
void encodeAndDrop(const std::string& utf8) {
    qrcodegen::QrCode symbol =
        qrcodegen::QrCode::encodeText(utf8.c_str(), qrcodegen::QrCode::Ecc::MEDIUM);
    benchmark::DoNotOptimize(symbol);
}

void encodeOnly(benchmark::State& state, const TextCase& c) {
    const std::string utf8 = toUtf8(c.text);
    for (auto _ : state) encodeAndDrop(utf8);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(utf8.size()));
}

void keystroke(benchmark::State& state, const TextCase& c) {
    testing::HeadlessPlatform platform;
    platform.topPanel = kPanelFor1040;
    TFormVellumark form(platform);
    form.FormCreate();
    platform.memo = c.text;
    form.Memo1Change();  // the first change of a run also auto-scales: not timed
    const bool fits = form.symbol() != nullptr && platform.messageBoxCount == 0;
    if (!fits || (c.fullSize && form.symbol()->getSize() != kVersion40Modules) ||
        platform.pictureView().width != 1040) {
        state.SkipWithError("the case does not give its symbol in a 1,040-pixel picture");
        return;
    }
    // Each change is followed, untimed, by the same text through the encoder
    // alone; the two CPU times summed over the run give a paired ratio that
    // load from other processes, which drifts slowly, mostly cancels out of.
    const std::string utf8 = toUtf8(c.text);
    double handlerSeconds = 0, encoderSeconds = 0;
    for (auto _ : state) {
        const double start = threadCpuSeconds();
        form.Memo1Change();
        benchmark::DoNotOptimize(platform.pictureView().pixels[0]);
        benchmark::ClobberMemory();
        const double handled = threadCpuSeconds();
        state.PauseTiming();
        encodeAndDrop(utf8);
        encoderSeconds += threadCpuSeconds() - handled;
        handlerSeconds += handled - start;
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(utf8.size()));
    state.counters["vs_encoder"] = handlerSeconds / encoderSeconds;
}

const bool kRegistered = [] {
    for (const TextCase& c : textCases())
        benchmark::RegisterBenchmark(("EncodeOnly/" + c.name).c_str(), encodeOnly, c)
            ->Unit(benchmark::kMillisecond);
    for (const TextCase& c : textCases())
        benchmark::RegisterBenchmark(("Keystroke/" + c.name).c_str(), keystroke, c)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
}  // namespace vellumark::bench
