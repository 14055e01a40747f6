/*
 * Tests paintSymbol against a module-by-module reference. The spans it fills must match
 * referencePixels whether the side divides the module count unevenly, exactly or not at all. It
 * must stay inside a view whose stride exceeds its width, and it must refuse non-square views. A
 * round trip encodes texts, paints them and reads them back to the same UTF-8 with an independent
 * decoder.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "QrDecoder.hpp"
#include "Picture.hpp"
#include "ReferencePicture.hpp"
#include "Symbols.hpp"
#include "vellumark/PictureLayout.hpp"
#include "vellumark/SymbolEncoder.hpp"
#include "vellumark/SymbolPainter.hpp"
#include "vellumark/Utf.hpp"

namespace vellumark {
namespace {

using testing::Picture;
using testing::symbolOfSize;

struct SpanCase {
    int side;
    int modules;
};

class SpanFill : public ::testing::TestWithParam<SpanCase> {};

TEST_P(SpanFill, EqualsOneRectanglePerModule) {
    const qrcodegen::QrCode symbol = symbolOfSize(GetParam().modules);
    Picture painted(GetParam().side);  // filled with a colour the painter never writes
    paintSymbol(symbol, painted.view());
    EXPECT_EQ(painted.pixels(), testing::referencePixels(symbol, GetParam().side));
}

// The sides cover uneven division, exact multiples (231 and 210 are 11 and 10 times 21), a side
// smaller than the module count, and empty or one-pixel pictures.
INSTANTIATE_TEST_SUITE_P(
    Sides, SpanFill,
    ::testing::Values(SpanCase{230, 21}, SpanCase{230, 25},  // the last column left white
                      SpanCase{231, 21}, SpanCase{210, 21},  // exact multiple
                      SpanCase{1040, 177}, SpanCase{1416, 177}, SpanCase{922, 97},
                      SpanCase{176, 177},                    // zero-width modules
                      SpanCase{1, 21}, SpanCase{0, 21}, SpanCase{21, 21}),
    [](const auto& info) {
        return std::to_string(info.param.side) + "px_" + std::to_string(info.param.modules);
    });

TEST(SymbolPainter, TwentyFiveModulesIn230LeaveTheLastRowAndColumnWhite) {
    Picture picture(230);
    paintSymbol(symbolOfSize(25), picture.view());
    for (int i = 0; i < 230; ++i) {
        EXPECT_EQ(picture.view().at(229, i), kLightPixel);
        EXPECT_EQ(picture.view().at(i, 229), kLightPixel);
    }
    EXPECT_EQ(picture.view().at(228, 0), kDarkPixel) << "the finder's corner ends at 228";
}

TEST(SymbolPainter, WritesOnlyInsideTheViewOfALargerBuffer) {
    // A view with a stride wider than its width: the gap must stay untouched.
    std::vector<std::uint32_t> buffer(300 * 230, 0x5A5A5A5Au);
    // The view is 230 by 230 but its rows lie 300 pixels apart, so columns 230 to 299 of every row
    // are outside it and must keep their fill.
    const PixelView view{buffer.data(), 230, 230, 300};
    paintSymbol(symbolOfSize(21), view);
    for (int y = 0; y < 230; ++y)
        for (int x = 230; x < 300; ++x) ASSERT_EQ(buffer[y * 300 + x], 0x5A5A5A5Au);
    fillWhite(view);
    EXPECT_EQ(view.at(0, 0), kLightPixel);
    // Index 230 is the first pixel past the view on row 0, so fillWhite must also respect the
    // stride.
    EXPECT_EQ(buffer[230], 0x5A5A5A5Au);
}

TEST(SymbolPainter, RefusesAPictureThatIsNotSquare) {
    Picture picture;
    // resize gives a 230 by 229 view; being one pixel short on one side is enough for it to be
    // refused.
    EXPECT_THROW(paintSymbol(symbolOfSize(21), picture.resize(230, 229)), std::invalid_argument);
}

std::u16string repeat(const std::u16string& unit, int times) {
    std::u16string text;
    for (int i = 0; i < times; ++i) text += unit;
    return text;
}

struct RoundTripCase {
    const char* name;
    std::u16string text;
    int side;
};

class RoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// The painted picture, given a quiet zone, reads back as the text's UTF-8 with
// a decoder written elsewhere.
TEST_P(RoundTrip, DecodesToTheTextsUtf8) {
    const RoundTripCase& c = GetParam();
    const std::string utf8 = toUtf8(c.text);
    const qrcodegen::QrCode symbol = encodeSymbol(utf8);
    Picture picture(c.side);
    paintSymbol(symbol, picture.view());
    // The quiet zone is four modules wide, rounded down after the multiply, plus four pixels. For
    // example, 230 pixels and 21 modules give 920 / 21 = 43, so the margin is 47.
    const int margin = 4 * c.side / symbol.getSize() + 4;
    EXPECT_EQ(testing::decodeQr(picture.view(), margin), utf8) << "modules: " << symbol.getSize();
}

// The texts cover each encoding mode, characters beyond the BMP, and a lone surrogate that toUtf8
// replaces before encoding. They also include each mode's largest text from the capacity tests, at
// sides that are not multiples of the module count.
INSTANTIATE_TEST_SUITE_P(
    Texts, RoundTrip,
    ::testing::Values(
        RoundTripCase{"numeric", u"0123456789", 230},
        RoundTripCase{"alphanumeric", u"HELLO WORLD $%*+-./:", 230},
        RoundTripCase{"byte", u"Hello, world! https://example.org/?q=1", 230},
        RoundTripCase{"cyrillic", u"Съешь же ещё этих мягких французских булок", 300},
        RoundTripCase{"emoji", u"\U0001F600 \U0001F680 smile", 230},
        RoundTripCase{"crlf", u"ab\r\ncd", 230},
        RoundTripCase{"unpaired_surrogate", std::u16string(1, char16_t(0xD83D)), 230},
        // A C string would end at the NUL; the symbol must hold all three bytes.
        RoundTripCase{"embedded_nul", std::u16string(u"a\0b", 3), 230},
        // Each mode at its largest, 177 modules in 1,200 pixels: widths of 6 and 7.
        RoundTripCase{"digits_max", repeat(u"9", 5596), 1200},
        RoundTripCase{"alphanumeric_max", repeat(u"A", 3391), 1200},
        RoundTripCase{"latin_max", repeat(u"z", 2331), 1200},
        RoundTripCase{"cyrillic_max", repeat(u"Ж", 1165), 1200},
        RoundTripCase{"uneven_modules", u"abcdefghijklmnopqrstuvwxyz0123456789", 230}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vellumark
