// A picture as a PNG file, for clipboards whose readers take PNG before a
// bitmap. Uncompressed (stored deflate blocks): the picture is small, and no
// compression library is needed where there is none (Windows).
#pragma once

#include <string>

#include "vellumark/PixelView.hpp"

namespace vellumark {

// The picture's pixels as an 8-bit RGB PNG of the same size, exactly.
std::string encodePng(const PixelView& picture);

}  // namespace vellumark
