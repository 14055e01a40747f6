// The one encoding step of Vellumark: a UTF-8 text to a QR symbol.
#pragma once

#include <string>

#include "qrcodegen.hpp"

namespace vellumark {

// Encodes the whole UTF-8 text as one QR symbol at error-correction level
// Medium; the encoder picks the segment mode, the smallest version, the mask,
// and raises the level where the data still fits. The symbol is, module for
// module, the one qrcodegen::QrCode::encodeText makes of the text (for a text
// with an embedded NUL, the one encodeBinary makes of its bytes). Throws
// qrcodegen::data_too_long when the text does not fit into version 40, and
// passes on every other exception (std::bad_alloc among them).
qrcodegen::QrCode encodeSymbol(const std::string& utf8);

}  // namespace vellumark
