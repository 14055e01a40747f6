// The encoders of other QR tools on the same texts, for comparison: each
// peer's bare encoding call, its result made and freed as ours is.
#include <benchmark/benchmark.h>
#include <qrencode.h>
#include <zint.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "TextCases.hpp"
#include "vellumark/Utf.hpp"

namespace vellumark::bench {
namespace {

// libqrencode at level Medium, the smallest version, modes chosen over the
// text with 8-bit as the fallback, case kept. Null when it refuses the text.
std::unique_ptr<QRcode, void (*)(QRcode*)> qrencode(const std::string& utf8) {
    return {QRcode_encodeString(utf8.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), QRcode_free};
}

// zint's QR Code at level Medium (option_1 = 2), the text's bytes as they are.
class Zint {
public:
    Zint() : symbol_(ZBarcode_Create(), ZBarcode_Delete) {
        if (!symbol_) throw std::bad_alloc();
        symbol_->symbology = BARCODE_QRCODE;
        symbol_->option_1 = 2;
    }

    // False when zint refuses the text.
    bool encode(const std::string& utf8) {
        ZBarcode_Clear(symbol_.get());
        return ZBarcode_Encode(symbol_.get(), reinterpret_cast<const unsigned char*>(utf8.data()),
                               static_cast<int>(utf8.size())) < ZINT_ERROR;
    }

private:
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol_;
};

// The UTF-8 of the longest start of the case's text that accepts takes,
// whole characters only; says so when that is not the whole text.
template <class Accepts>
std::string longestTaken(const char* peer, const TextCase& c, Accepts accepts) {
    const std::string whole = toUtf8(c.text);
    if (accepts(whole)) return whole;
    std::size_t taken = 0, refused = c.text.size();  // in UTF-16 code units
    while (refused - taken > 1) {
        const std::size_t middle = (taken + refused) / 2;
        (accepts(toUtf8(c.text.substr(0, middle))) ? taken : refused) = middle;
    }
    const std::string utf8 = toUtf8(c.text.substr(0, taken));
    std::printf("%s/%s: %s refuses the whole text (%zu bytes); timed on its first %zu characters "
                "(%zu bytes), the longest it takes\n",
                peer, c.name.c_str(), peer, whole.size(), taken, utf8.size());
    return utf8;
}

void peerQrencode(benchmark::State& state, const std::string& utf8) {
    for (auto _ : state) {
        auto symbol = qrencode(utf8);
        benchmark::DoNotOptimize(symbol.get());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(utf8.size()));
}

void peerZint(benchmark::State& state, const std::string& utf8) {
    Zint zint;
    for (auto _ : state) benchmark::DoNotOptimize(zint.encode(utf8));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(utf8.size()));
}

const bool kRegistered = [] {
    Zint zint;
    for (const TextCase& c : textCases()) {
        const std::string forQrencode =
            longestTaken("PeerQrencode", c, [](const std::string& t) { return qrencode(t) != nullptr; });
        const std::string forZint =
            longestTaken("PeerZint", c, [&zint](const std::string& t) { return zint.encode(t); });
        benchmark::RegisterBenchmark(("PeerQrencode/" + c.name).c_str(), peerQrencode, forQrencode)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("PeerZint/" + c.name).c_str(), peerZint, forZint)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
}  // namespace vellumark::bench
