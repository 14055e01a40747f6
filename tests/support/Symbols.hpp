// QR symbols of a chosen size, for tests and benchmarks.
#pragma once

#include <string>

#include "qrcodegen.hpp"

namespace vellumark::testing {

// A symbol of exactly `modules` per side (21, 25, ... 177) holding text.
inline qrcodegen::QrCode symbolOfSize(int modules, const std::string& text = "Vellumark") {
    const int version = (modules - 17) / 4;
    return qrcodegen::QrCode::encodeSegments(qrcodegen::QrSegment::makeSegments(text.c_str()),
                                             qrcodegen::QrCode::Ecc::MEDIUM, version, version);
}

}  // namespace vellumark::testing
