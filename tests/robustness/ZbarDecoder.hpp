// Reads pictures back with zbar, a second decoder written outside this
// project, independent of zxing-cpp.
#pragma once

#include <optional>
#include <string>

#include "vellumark/PixelView.hpp"

namespace vellumark::testing {

// Decodes the one QR symbol in picture after surrounding it with a white quiet
// zone of margin pixels. Returns the symbol's data bytes exactly as stored
// (no character-set conversion), or nothing when no symbol is found.
std::optional<std::string> decodeQrWithZbar(const PixelView& picture, int margin);

}  // namespace vellumark::testing
