// A picture as a PNG file, for clipboards whose readers take PNG before a
// bitmap. zlib compresses it (linked statically into the Windows programs);
// a black-and-white picture, which every symbol picture is, goes one bit a
// pixel, which makes its rows a 24th of their size in RGB before compression.
#pragma once

#include <string>

#include "vellumark/PixelView.hpp"

namespace vellumark {

// The picture's pixels as a PNG of the same size that decodes to exactly
// their colours (alpha is ignored; the PNG is opaque): 1-bit greyscale when
// every pixel is pure black or pure white, 8-bit greyscale when every pixel
// is grey, 8-bit RGB otherwise. The same pixels give the same bytes.
// Throws std::length_error for a picture too large for one PNG data chunk,
// std::bad_alloc when zlib runs out of memory.
std::string encodePng(const PixelView& picture);

}  // namespace vellumark
