// A picture as a PNG file, for clipboards whose readers take PNG before a
// bitmap. Compressed by a small deflate of its own, made for pictures of
// large areas of one colour: no compression library is needed where there is
// none (Windows).
#pragma once

#include <string>

#include "vellumark/PixelView.hpp"

namespace vellumark {

// The picture's pixels as an 8-bit RGB PNG of the same size, exactly.
std::string encodePng(const PixelView& picture);

}  // namespace vellumark
