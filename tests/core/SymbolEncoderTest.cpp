#include <gtest/gtest.h>

#include "vellumark/SymbolEncoder.hpp"
#include "vellumark/Utf.hpp"

namespace vellumark {
namespace {

std::string repeat(const std::string& unit, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += unit;
    return text;
}

struct CapacityCase {
    const char* name;
    std::string unit;  // UTF-8 of one character
    int fits;          // the most characters that still encode at Medium
};

class Capacity : public ::testing::TestWithParam<CapacityCase> {};

TEST_P(Capacity, LargestTextFitsVersion40AndOneMoreThrows) {
    const CapacityCase& c = GetParam();
    const qrcodegen::QrCode symbol = encodeSymbol(repeat(c.unit, c.fits));
    EXPECT_EQ(symbol.getVersion(), 40);
    EXPECT_EQ(symbol.getSize(), 177);
    EXPECT_THROW(encodeSymbol(repeat(c.unit, c.fits + 1)), qrcodegen::data_too_long);
}

INSTANTIATE_TEST_SUITE_P(Medium, Capacity,
                         ::testing::Values(CapacityCase{"digits", "7", 5596},
                                           CapacityCase{"alphanumeric", "A", 3391},
                                           CapacityCase{"latin", "z", 2331},
                                           CapacityCase{"cyrillic", "\xD0\x96", 1165}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SymbolEncoder, SmallTextsTakeVersion1AndRaiseTheLevel) {
    const qrcodegen::QrCode a = encodeSymbol("a");
    EXPECT_EQ(a.getSize(), 21);
    // One byte leaves room for level High in version 1.
    EXPECT_EQ(a.getErrorCorrectionLevel(), qrcodegen::QrCode::Ecc::HIGH);
    EXPECT_EQ(encodeSymbol("").getSize(), 21);
}

TEST(SymbolEncoder, ALevelIsNeverBelowMedium) {
    // 2,331 bytes fill version 40 at Medium exactly: no room to raise it.
    EXPECT_EQ(encodeSymbol(repeat("z", 2331)).getErrorCorrectionLevel(),
              qrcodegen::QrCode::Ecc::MEDIUM);
}

}  // namespace
}  // namespace vellumark
