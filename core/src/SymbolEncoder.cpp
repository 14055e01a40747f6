#include "vellumark/SymbolEncoder.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace vellumark {
namespace {

// No text of more bytes fits into version 40 at level Medium in any mode: the
// densest, numeric, holds 5,596 digits of one byte each. Refusing a longer
// text at once spares the encoder building its segment bit by bit, which for
// a pasted 16 MiB takes it about 0.4 s on every keystroke.
constexpr std::size_t kMostBytesThatFit = 5596;

}  // namespace

qrcodegen::QrCode encodeSymbol(const std::string& utf8) {
    if (utf8.size() > kMostBytesThatFit)
        throw qrcodegen::data_too_long("Data length = " + std::to_string(utf8.size()) +
                                       " bytes, more than any QR Code holds at level Medium");
    // encodeText reads a C string: it would stop at an embedded NUL, while the
    // text's own bytes, NUL included, are what must be encoded. Such a text
    // goes through the same segment choice on its whole byte string.
    if (utf8.find('\0') == std::string::npos)
        return qrcodegen::QrCode::encodeText(utf8.c_str(), qrcodegen::QrCode::Ecc::MEDIUM);
    const std::vector<std::uint8_t> bytes(utf8.begin(), utf8.end());
    return qrcodegen::QrCode::encodeBinary(bytes, qrcodegen::QrCode::Ecc::MEDIUM);
}

}  // namespace vellumark
