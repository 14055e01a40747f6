// libFuzzer target for the road of one text change: arbitrary bytes become a
// UTF-16 memo text and a panel size, the form counts, composes the status,
// converts to UTF-8, encodes, lays out and paints; then the held symbol must
// be the very one qrcodegen's own mask search makes of the text, and the
// picture must hold exactly its modules and decode, with a decoder written
// elsewhere, to the text's UTF-8 (U+FFFD for every unpaired surrogate).
//
// Input layout: bytes 0-1 and 2-3 the panel's width and height (little end
// first, modulo kPanelLimit), byte 4 bit 0 the Russian language, the rest the
// memo's text as UTF-16 code units, little end first (an odd last byte is
// dropped). Shorter inputs mean a zero panel and an empty text.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "HeadlessPlatform.hpp"
#include "Picture.hpp"
#include "QrDecoder.hpp"
#include "ReferencePicture.hpp"
#include "SameSymbol.hpp"
#include "Unit1.hpp"
#include "Utf8Reference.hpp"
#include "vellumark/SymbolPainter.hpp"
#include "vellumark/Texts.hpp"
#include "vellumark/Utf.hpp"

namespace {

using namespace vellumark;
using namespace vellumark::testing;

// Panels up to the size of a large screen; larger ones only slow the search.
constexpr int kPanelLimit = 1200;
// Any byte string up to this many bytes fits into version 40 at level Medium.
constexpr std::size_t kBytesThatAlwaysFit = 2331;
// No text of more bytes fits, in any mode (5,596 digits is the most).
constexpr std::size_t kBytesThatNeverFit = 5597;

void require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "ChangeFuzzer: %s\n", what);
    std::abort();
}

std::u16string ascii(const std::string& digits) { return {digits.begin(), digits.end()}; }

// Decodes picture with a quiet zone of four modules; nothing when unread.
std::optional<std::string> decode(const PixelView& picture, int modules) {
    return decodeQr(picture, 4 * std::max(1, picture.width / modules));
}

void checkUtf(const std::u16string& text, const std::string& utf8) {
    require(toUtf8(text) == utf8, "toUtf8 differs from the code-point reference");
    require(fromUtf8(utf8) == withoutUnpairedSurrogates(text),
            "fromUtf8 does not give the text back with U+FFFD for lone surrogates");
}

// Any bytes, an exception's message say, turn into a text that converts back
// and forth unchanged.
void checkAnyBytes(const std::uint8_t* data, std::size_t size) {
    const std::u16string text = fromUtf8({reinterpret_cast<const char*>(data), size});
    require(withoutUnpairedSurrogates(text) == text, "fromUtf8 made a lone surrogate");
    require(fromUtf8(toUtf8(text)) == text, "fromUtf8 and toUtf8 do not round-trip");
}

void checkLayout(const Bounds& place, Size panel) {
    const int smaller = std::max(0, std::min(panel.width, panel.height));
    require(place.width == place.height, "the picture is not square");
    require(place.width >= 0 && place.width <= smaller, "the picture does not fit its panel");
    require(std::abs(place.width - smaller * 95 / 100) <= 1, "the picture is not 95 %");
    require(place.left == (panel.width - place.width) / 2 &&
                place.top == (panel.height - place.height) / 2,
            "the picture is not centred");
}

// The symbol qrcodegen's own search over the eight masks makes of the text's
// UTF-8 (encodeText, or encodeBinary of the bytes for a text with an embedded
// NUL); nothing when it refuses the text.
std::optional<qrcodegen::QrCode> encodersOwnSymbol(const std::string& utf8) {
    using qrcodegen::QrCode;
    try {
        if (utf8.find('\0') == std::string::npos) return QrCode::encodeText(utf8.c_str(), QrCode::Ecc::MEDIUM);
        return QrCode::encodeBinary({utf8.begin(), utf8.end()}, QrCode::Ecc::MEDIUM);
    } catch (const qrcodegen::data_too_long&) {
        return std::nullopt;
    }
}

// The held symbol, or its absence, is the encoder's own: same version, level,
// mask and modules.
void checkIdentity(const TFormVellumark& form, const std::string& utf8) {
    if (utf8.empty()) return;
    const std::optional<qrcodegen::QrCode> expected = encodersOwnSymbol(utf8);
    if (!form.symbol()) {
        require(!expected, "a text that the encoder takes was refused");
        return;
    }
    require(expected.has_value(), "a text that the encoder refuses gave a symbol");
    const std::string difference = symbolDifference(*form.symbol(), *expected);
    if (!difference.empty()) std::fprintf(stderr, "ChangeFuzzer: %s\n", difference.c_str());
    require(difference.empty(), "the symbol is not the one encodeText makes");
}

void checkPicture(HeadlessPlatform& platform, const TFormVellumark& form,
                  const std::string& utf8) {
    const PixelView picture = platform.pictureView();
    const int side = platform.picturePlace.width;
    require(picture.width == side && picture.height == side, "the bitmap is not the picture's size");
    if (!form.symbol()) {
        for (const std::uint32_t pixel : platform.pixels())
            require(pixel == kLightPixel, "a picture without symbol is not white");
        return;
    }
    const qrcodegen::QrCode& symbol = *form.symbol();
    require(platform.pixels() == referencePixels(symbol, side),
            "the pixels differ from one rectangle per module");

    const int modules = symbol.getSize();
    if (side < modules) return;  // some modules have no pixels: unreadable by design
    const std::optional<std::string> read = decode(picture, modules);
    if (read) {
        require(*read == utf8, "the picture decodes to other bytes");
        return;
    }
    require(side % modules != 0, "a picture of even modules does not decode");
    // zxing-cpp misses some symbols with uneven module widths; the pixels are
    // proven exact above, so read the same symbol at whole pixels per module.
    Picture even(modules * 3);
    paintSymbol(symbol, even.view());
    const std::optional<std::string> evenRead = decode(even.view(), modules);
    require(evenRead.has_value(), "the symbol does not decode even at 3 pixels per module");
    require(*evenRead == utf8, "the symbol decodes to other bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto byteAt = [&](std::size_t i) -> int { return i < size ? data[i] : 0; };
    const Size panel{(byteAt(0) | byteAt(1) << 8) % kPanelLimit,
                     (byteAt(2) | byteAt(3) << 8) % kPanelLimit};
    const std::int32_t languageId = (byteAt(4) & 1) ? 0x419 : 0x409;
    std::u16string text;
    for (std::size_t i = 5; i + 1 < size; i += 2)
        text += static_cast<char16_t>(data[i] | data[i + 1] << 8);

    checkAnyBytes(data, size);
    const std::string utf8 = expectedUtf8(text);
    checkUtf(text, utf8);

    HeadlessPlatform platform;
    platform.languageId = languageId;
    platform.topPanel = panel;
    TFormVellumark form(platform);
    form.FormCreate();  // an empty clipboard: the prompt, no change
    platform.memo = text;
    form.Memo1Change();

    const std::int32_t lang = form.languageId();
    const std::u16string prefix = countLabel(lang) + ascii(std::to_string(text.size())) + widthLabel(lang);
    checkLayout(platform.picturePlace, panel);
    if (text.empty()) {
        require(!form.symbol() && platform.messageBoxCount == 0, "an empty text left a symbol or a box");
        require(platform.status == promptText(lang), "an empty text does not show the prompt");
    } else if (platform.messageBoxCount == 0) {
        require(form.symbol() != nullptr, "a text that encoded holds no symbol");
        require(utf8.size() < kBytesThatNeverFit, "a text too long for any mode encoded");
        require(platform.status == prefix + ascii(std::to_string(platform.picturePlace.width)),
                "the status is not the count prefix and the width");
    } else {
        require(platform.messageBoxCount == 1, "one failed change showed more than one box");
        require(platform.lastMessageBox == errorText(lang), "the box is not the encoding error");
        require(!form.symbol(), "a failed change kept a symbol");
        require(utf8.size() > kBytesThatAlwaysFit, "a text that fits in byte mode failed");
        require(platform.status == prefix, "a failed change does not leave the bare prefix");
    }
    checkIdentity(form, utf8);
    checkPicture(platform, form, utf8);
    form.FormDestroy();
    return 0;
}
