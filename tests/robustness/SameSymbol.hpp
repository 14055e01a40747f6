// Whether two QR symbols are the same, module for module.
#pragma once

#include <string>

#include "qrcodegen.hpp"

namespace vellumark::testing {

// What differs between made and expected: version, level, mask or the first
// differing module; empty when they are the same symbol.
inline std::string symbolDifference(const qrcodegen::QrCode& made, const qrcodegen::QrCode& expected) {
    if (made.getVersion() != expected.getVersion())
        return "version " + std::to_string(made.getVersion()) + ", expected " +
               std::to_string(expected.getVersion());
    if (made.getErrorCorrectionLevel() != expected.getErrorCorrectionLevel())
        return "level " + std::to_string(static_cast<int>(made.getErrorCorrectionLevel())) +
               ", expected " + std::to_string(static_cast<int>(expected.getErrorCorrectionLevel()));
    if (made.getMask() != expected.getMask())
        return "mask " + std::to_string(made.getMask()) + ", expected " +
               std::to_string(expected.getMask());
    const int size = made.getSize();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (made.getModule(x, y) != expected.getModule(x, y))
                return "module (" + std::to_string(x) + ", " + std::to_string(y) + ") differs";
    return {};
}

}  // namespace vellumark::testing
