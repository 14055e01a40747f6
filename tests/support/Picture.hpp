// A picture that owns its pixels, for tests and benchmarks.
#pragma once

#include <vector>

#include "vellumark/PixelView.hpp"

namespace vellumark::testing {

class Picture {
public:
    explicit Picture(int side = 0, std::uint32_t fill = 0x12345678u) { resize(side, side, fill); }

    // Resizes, keeping the storage where it is large enough; every pixel is
    // set to fill, a colour the painter never writes, so unpainted pixels show.
    PixelView resize(int width, int height, std::uint32_t fill = 0x12345678u) {
        width_ = width;
        height_ = height;
        pixels_.assign(static_cast<std::size_t>(width) * height, fill);
        return view();
    }

    PixelView view() { return {pixels_.data(), width_, height_, width_}; }

    const std::vector<std::uint32_t>& pixels() const { return pixels_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace vellumark::testing
