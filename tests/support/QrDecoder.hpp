// Reads pictures back with zxing-cpp, a decoder written outside this project.
#pragma once

#include <optional>
#include <string>

#include "vellumark/PixelView.hpp"

namespace vellumark::testing {

// Decodes the QR symbol in picture, after surrounding it with a white quiet
// zone of margin pixels on each side (the picture itself has none). Returns
// the symbol's raw data bytes, or nothing when no symbol is found.
std::optional<std::string> decodeQr(const PixelView& picture, int margin);

}  // namespace vellumark::testing
