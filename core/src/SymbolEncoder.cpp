#include "vellumark/SymbolEncoder.hpp"

#include <cstddef>
#include <string>
#include <vector>

#include "vellumark/MaskChooser.hpp"

namespace vellumark {
namespace {

using qrcodegen::QrCode;
using qrcodegen::QrSegment;

// No text of more bytes fits into version 40 at level Medium in any mode: the
// densest, numeric, holds 5,596 digits of one byte each. Refusing a longer
// text at once spares the encoder building its segment bit by bit, which for
// a pasted 16 MiB takes it about 0.4 s on every keystroke.
constexpr std::size_t kMostBytesThatFit = 5596;

// The mask of the first build, whose modules the mask choice reads. Any does:
// the choice takes the symbol's own mask off before it tries each one.
constexpr int kFirstMask = 0;

// The segments encodeText would make. It reads a C string and would stop at
// an embedded NUL, while the text's own bytes, NUL included, are what must be
// encoded: such a text goes as one byte segment, as encodeBinary makes it.
std::vector<QrSegment> segmentsOf(const std::string& utf8) {
    if (utf8.find('\0') == std::string::npos) return QrSegment::makeSegments(utf8.c_str());
    const std::vector<std::uint8_t> bytes(utf8.begin(), utf8.end());
    return {QrSegment::makeBytes(bytes)};
}

// The symbol of segments at level Medium (raised where the data still fits)
// in the smallest version that holds them, with the given mask.
QrCode build(const std::vector<QrSegment>& segments, int mask) {
    return QrCode::encodeSegments(segments, QrCode::Ecc::MEDIUM, QrCode::MIN_VERSION,
                                  QrCode::MAX_VERSION, mask, true);
}

}  // namespace

// Kept out of line under link-time optimisation, so that a profile of a
// keystroke (scripts/bench --profile) shows the encoding step as one function.
[[gnu::noinline]] QrCode encodeSymbol(const std::string& utf8) {
    if (utf8.size() > kMostBytesThatFit)
        throw qrcodegen::data_too_long("Data length = " + std::to_string(utf8.size()) +
                                       " bytes, more than any QR Code holds at level Medium");
    // The encoder's own choice of mask builds and scores the whole symbol
    // eight times. The same choice is made here from one build, and the
    // symbol is built again only when another mask wins.
    const std::vector<QrSegment> segments = segmentsOf(utf8);
    QrCode symbol = build(segments, kFirstMask);
    const int mask = chooseMask(symbol);
    if (mask == symbol.getMask()) return symbol;
    return build(segments, mask);
}

}  // namespace vellumark
