// The slow, obvious picture of a symbol: one filled rectangle per module over
// a white square, with the module edges written out as the painter's contract
// states them. The fast painter must give exactly these pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "qrcodegen.hpp"
#include "vellumark/PixelView.hpp"

namespace vellumark::testing {

// side x side pixels, rows top-down.
inline std::vector<std::uint32_t> referencePixels(const qrcodegen::QrCode& symbol, int side) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side) * side, kLightPixel);
    const int s = symbol.getSize();
    const double scale = static_cast<double>(side) / s;
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            if (!symbol.getModule(x, y)) continue;
            for (int py = int(scale * y); py < int(scale * (y + 1)); ++py)
                for (int px = int(scale * x); px < int(scale * (x + 1)); ++px)
                    pixels[static_cast<std::size_t>(py) * side + px] = kDarkPixel;
        }
    return pixels;
}

}  // namespace vellumark::testing
