// The cost of painting a symbol into the picture, against clearing the
// picture (the floor) and against one filled rectangle per module (the
// plain way a canvas would do it); and the cost of reading a symbol's modules,
// paid once per encoding.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Symbols.hpp"
#include "vellumark/ModuleGrid.hpp"
#include "vellumark/PixelView.hpp"
#include "vellumark/SymbolPainter.hpp"

namespace vellumark::bench {
namespace {

// A side x side picture that owns its pixels.
struct Buffer {
    explicit Buffer(int side)
        : pixels(static_cast<std::size_t>(side) * side, kLightPixel),
          view{pixels.data(), side, side, side} {}
    std::vector<std::uint32_t> pixels;
    PixelView view;
};

// FillRect: from (left, top) inclusive to (right, bottom) exclusive.
void fillRect(const PixelView& p, int left, int top, int right, int bottom, std::uint32_t colour) {
    for (int y = top; y < bottom; ++y) std::fill(p.row(y) + left, p.row(y) + right, colour);
}

// One white rectangle over the picture, then one rectangle per module.
void paintByRectangles(const qrcodegen::QrCode& symbol, const PixelView& p) {
    fillRect(p, 0, 0, p.width, p.height, kLightPixel);
    const int s = symbol.getSize();
    const double scale = static_cast<double>(p.width) / s;
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x)
            fillRect(p, static_cast<int>(scale * x), static_cast<int>(scale * y),
                     static_cast<int>(scale * (x + 1)), static_cast<int>(scale * (y + 1)),
                     symbol.getModule(x, y) ? kDarkPixel : kLightPixel);
}

// What each DrawQR does: the modules were read when the symbol was encoded.
void Paint(benchmark::State& state) {
    Buffer picture(static_cast<int>(state.range(0)));
    const ModuleGrid modules(testing::symbolOfSize(static_cast<int>(state.range(1))));
    for (auto _ : state) {
        paintSymbol(modules, picture.view);
        benchmark::ClobberMemory();
    }
}

void RectFill(benchmark::State& state) {
    Buffer picture(static_cast<int>(state.range(0)));
    const qrcodegen::QrCode symbol = testing::symbolOfSize(static_cast<int>(state.range(1)));
    for (auto _ : state) {
        paintByRectangles(symbol, picture.view);
        benchmark::ClobberMemory();
    }
}

void ReadModules(benchmark::State& state) {
    const qrcodegen::QrCode symbol = testing::symbolOfSize(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ModuleGrid modules(symbol);
        benchmark::DoNotOptimize(modules.row(0));
    }
}

void Clear(benchmark::State& state) {
    Buffer picture(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // 0xFF in every byte is kLightPixel in every pixel.
        std::memset(picture.pixels.data(), 0xFF, picture.pixels.size() * sizeof(std::uint32_t));
        benchmark::ClobberMemory();
    }
}

void sidesAndModules(benchmark::internal::Benchmark* b) {
    for (int side : {230, 1040})
        for (int modules : {21, 177}) b->Args({side, modules});
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(Paint)->Apply(sidesAndModules);
BENCHMARK(RectFill)->Apply(sidesAndModules);
BENCHMARK(Clear)->Arg(230)->Arg(1040)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadModules)->Arg(21)->Arg(177)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vellumark::bench
