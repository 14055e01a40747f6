#include "vellumark/SymbolEncoder.hpp"

namespace vellumark {

qrcodegen::QrCode encodeSymbol(const std::string& utf8) {
    // encodeText reads a C string: it would stop at an embedded NUL, while the
    // text's own bytes, NUL included, are what must be encoded. Such a text
    // goes through the same segment choice on its whole byte string.
    if (utf8.find('\0') == std::string::npos)
        return qrcodegen::QrCode::encodeText(utf8.c_str(), qrcodegen::QrCode::Ecc::MEDIUM);
    const std::vector<std::uint8_t> bytes(utf8.begin(), utf8.end());
    return qrcodegen::QrCode::encodeBinary(bytes, qrcodegen::QrCode::Ecc::MEDIUM);
}

}  // namespace vellumark
