// A view of a caller-owned 32-bit picture: rows top-down, stride in pixels.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vellumark {

// Opaque black and white in the 0xAARRGGBB layout that both 32-bit device-
// independent bitmaps and QImage::Format_RGB32 read: RGB 0x000000 and 0xFFFFFF.
constexpr std::uint32_t kDarkPixel = 0xFF000000u;
constexpr std::uint32_t kLightPixel = 0xFFFFFFFFu;

struct PixelView {
    std::uint32_t* pixels = nullptr;  // first pixel of the top row
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;  // pixels from one row to the next, >= width

    std::uint32_t* row(int y) const { return pixels + y * stride; }
    std::uint32_t at(int x, int y) const { return row(y)[x]; }
};

}  // namespace vellumark
